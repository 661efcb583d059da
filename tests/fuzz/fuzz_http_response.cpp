// HTTP response parser: any bytes as the server's answer, cut into pieces
// of any size, through the real client over a scripted socket library. The
// request always ends, and a success always means a whole document.
#include <cstdint>
#include <sstream>
#include <string>

#include "net/HttpProt.h"
#include "net/HttpUtils.h"
#include "tests/fakes/FakeNet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalink;
    if (size < 1) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    // Half the runs with a size limit small enough to meet.
    const long long limit = data[0] & 64 ? 100 : 0;
    const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The URL parser takes the answer's first line too.
    const std::string firstLine = answer.substr(0, answer.find('\n'));
    ParsedUrl url = ParseURL(firstLine, "/a/b/c");
    BuildDocName(url.path);
    UrlDirectory(firstLine);

    nettest::FakePlatform platform;
    platform.api.hosts["www.test"] = 0x0100000A;
    nettest::FakeReply reply;
    for (std::size_t i = 0; i < answer.size(); i += piece) reply.chunks.push_back(answer.substr(i, piece));
    for (int i = 0; i < 12; ++i) platform.api.replies.push_back(reply);

    THttpCli http(platform);
    std::ostringstream body;
    http.RcvdStream = &body;
    http.MaxDocumentBytes = limit;
    http.URL = "http://www.test/dir/file.txt";
    bool ok = true;
    try {
        http.Get();
    } catch (const EHttpException& e) {
        ok = false;
        if (e.ErrorCode < 400) __builtin_trap();
    }
    if (http.State() != HttpState::Ready) __builtin_trap();
    if (static_cast<long long>(body.str().size()) != http.RcvdCount) __builtin_trap();
    if (ok && http.StatusCode >= 400) __builtin_trap();
    if (limit > 0 && http.RcvdCount > limit) __builtin_trap();
    if (ok && http.ContentLength > 0 && http.RcvdCount < http.ContentLength) __builtin_trap();
    return 0;
}
