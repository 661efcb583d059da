// The data loads' HTTP source on the program's HTTP client: one blocking
// GET into a file, progress from the client's header and data events, and
// its exceptions turned into results.
#pragma once

#include "data/HttpSource.h"
#include "net/HttpProt.h"

namespace orvalink {

class THttpCliSource : public IHttpSource {
public:
    explicit THttpCliSource(THttpCli& client) : client_(client) {}
    HttpGetResult Get(const std::string& url, const std::string& path, IHttpProgress* progress,
                      std::int64_t maxBytes) override;
    void Abort() override { client_.Abort(); }
    bool Busy() const override { return client_.State() != HttpState::Ready; }

private:
    THttpCli& client_;
};

}  // namespace orvalink
