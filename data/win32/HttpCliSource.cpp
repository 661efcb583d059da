#include "data/win32/HttpCliSource.h"

#include <fstream>

#include "base/FileUtils.h"

namespace orvalink {

HttpGetResult THttpCliSource::Get(const std::string& url, const std::string& path, IHttpProgress* progress,
                                  std::int64_t maxBytes) {
    // The client and the working file belong to the transfer that runs: a
    // second request changes neither.
    if (Busy()) return {false, 1, kBusyReason};
    // The working file's name is fixed: whatever sits there (a link among
    // them) is replaced by a new file of our own before a byte is written.
    if (!PutNewEmptyFile(path)) return {false, 404, "Cannot create file " + path};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        DeleteFileAt(path);
        return {false, 404, "Cannot create file " + path};
    }
    // The client's events are ours for this request only.
    const THttpCli::TNotify oldHeaderEnd = client_.OnHeaderEnd;
    const THttpCli::TDocData oldDocData = client_.OnDocData;
    client_.OnHeaderEnd = [progress](THttpCli* c) {
        if (progress) progress->HeaderEnd(c->RcvdHeader);
    };
    client_.OnDocData = [progress](THttpCli* c, const char*, int) {
        if (progress) progress->DocData(c->RcvdCount);
    };
    client_.URL = url;
    client_.RcvdStream = &out;
    client_.MaxDocumentBytes = maxBytes;
    HttpGetResult result{true, 200, "OK"};
    try {
        client_.Get();
        result.statusCode = client_.StatusCode;
        result.reason = client_.ReasonPhrase;
    } catch (const EHttpException& e) {
        result = {false, e.ErrorCode, e.what()};
    } catch (const std::exception& e) {
        result = {false, 404, e.what()};
    }
    const bool tooLarge = client_.DocumentTooLarge;
    client_.RcvdStream = nullptr;
    client_.MaxDocumentBytes = 0;
    client_.OnHeaderEnd = oldHeaderEnd;
    client_.OnDocData = oldDocData;
    out.close();
    if (tooLarge) result = {false, 404, TooLargeReason(maxBytes)};
    else if (result.ok && !out) result = {false, 404, "Cannot write file " + path};
    // A failed transfer (cut short, refused, stopped at its limit or by the
    // user) leaves half a document or an error page: nobody's data.
    if (!result.ok) DeleteFileAt(path);
    return result;
}

}  // namespace orvalink
