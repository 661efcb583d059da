// A small blocking HTTP/1.0 GET over our loopback peer sockets, for tests
// that talk to the fake network natively: a text fetch, and an HTTP source
// with the core's failure rules (status 400 and above as sent, local
// failures as 404, a cut-off body as a failure, abort as the abort reason,
// a body past its size limit stopped, no file left by a failed transfer).
// Only 127.0.0.1 and localhost addresses are fetched, unless a proxy on
// loopback is set: then every address goes to it.
#pragma once

#include <functional>
#include <string>

#include "data/HttpSource.h"

namespace testsupport {

// The body of http://127.0.0.1:port + path; empty on any failure.
std::string HttpGetText(int port, const std::string& path);

class LoopbackHttpSource : public orvalink::IHttpSource {
public:
    orvalink::HttpGetResult Get(const std::string& url, const std::string& path,
                                orvalink::IHttpProgress* progress, std::int64_t maxBytes) override;
    void Abort() override { aborted_ = true; }
    bool Busy() const override { return running_; }

    // Called after every received block, as a message pump would run
    // between socket events (a test may press Esc here).
    std::function<void()> onBlock;
    // Set, every request goes to the proxy on 127.0.0.1:proxyPort with its
    // whole address on the request line, as the program's client sends it.
    int proxyPort = 0;

private:
    orvalink::HttpGetResult Fetch(const std::string& url, const std::string& filePath,
                                  orvalink::IHttpProgress* progress, std::int64_t maxBytes);

    bool aborted_ = false;
    bool running_ = false;
};

}  // namespace testsupport
