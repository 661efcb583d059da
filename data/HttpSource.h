// The blocking HTTP GET the data loads use, as an interface: the Windows
// build plugs in the program's HTTP client, tests a fake or a loopback
// client. A failure is a result, never an exception: status 400 and above as
// the server sent it, every local failure (no connection, bad host, cut-off
// transfer) as status 404 with its reason, and a user abort with the reason
// kAbortReason, which callers treat as a silent stop. Every download has a
// size limit fitting its kind, checked as the data come in: a document that
// grows past it is stopped at once. A failed download leaves no file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvalink {

inline constexpr const char* kAbortReason = "Connection aborted on request";
// The reason of a Get refused because another transfer runs on the client.
inline constexpr const char* kBusyReason = "HTTP component is busy";

// The reason of a transfer stopped at its size limit: "Document too large
// (more than 64 MB)".
std::string TooLargeReason(std::int64_t maxBytes);

struct HttpGetResult {
    bool ok = false;
    int statusCode = 0;
    std::string reason;

    bool Aborted() const { return !ok && reason == kAbortReason; }
};

// Progress of one transfer, called on the thread that called Get.
class IHttpProgress {
public:
    virtual ~IHttpProgress() = default;
    // Once the response header is complete, with its lines as received.
    virtual void HeaderEnd(const std::vector<std::string>& headerLines) = 0;
    // After every received block, with the body bytes received so far.
    virtual void DocData(std::int64_t received) = 0;
};

class IHttpSource {
public:
    virtual ~IHttpSource() = default;
    // Fetches url and writes the body to the file at path, a new file put in
    // place of whatever file or link had the name (PutNewEmptyFile). A body
    // announced or received longer than maxBytes ends the transfer with
    // TooLargeReason(maxBytes). A failed transfer (refused, cut short, too
    // large or aborted) leaves no file at path. Returns when the transfer is
    // over.
    virtual HttpGetResult Get(const std::string& url, const std::string& path, IHttpProgress* progress,
                              std::int64_t maxBytes) = 0;
    // A transfer runs: a Get now is refused with kBusyReason (status 1),
    // and the running one goes on untouched.
    virtual bool Busy() const = 0;
    // Ends a running Get, which then returns with kAbortReason and leaves no
    // file at its path: a half-received document is nobody's data.
    virtual void Abort() = 0;
};

}  // namespace orvalink
