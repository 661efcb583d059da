// The HTTP client taking in a status-file-sized document (2 MB) in network
// segments of 1460 bytes, over the scripted socket library: header parsing,
// the receive loop and the copy into the caller's stream.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "net/HttpProt.h"
#include "tests/fakes/FakeNet.h"

namespace {

void HttpDownload(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(size) +
                         "\r\n\r\n" + std::string(size, 'x');
    nettest::FakeReply reply;
    for (std::size_t i = 0; i < answer.size(); i += 1460) reply.chunks.push_back(answer.substr(i, 1460));
    for (auto _ : state) {
        nettest::FakePlatform platform;
        platform.api.replies.push_back(reply);
        orvalink::THttpCli http(platform);
        std::ostringstream body;
        http.RcvdStream = &body;
        http.URL = "http://10.0.0.1/status.txt";
        http.Get();
        benchmark::DoNotOptimize(body.str().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}
BENCHMARK(HttpDownload)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
