// The echo the pages use, on the ping component over icmp.dll. The component
// is made on first use; when the system cannot give it, every echo fails
// with the layer's reason instead of the program failing to start.
#pragma once

#include <memory>
#include <string>

#include "net/Echo.h"
#include "net/win32/Ping.h"

namespace orvalink {

class TIcmpEcho : public IEcho {
public:
    TIcmpEcho();
    ~TIcmpEcho() override;

    void SetAddress(const std::string& host) override;
    void SetSize(int bytes) override;
    void SetTimeout(int milliseconds) override;
    TEchoResult SendEcho(const std::function<void()>& beforeSend) override;
    std::string HostIP() const override;

private:
    TPing* Ping();

    std::unique_ptr<TPing> ping_;
    std::string failure_;  // why the component could not be made
    std::string address_;
    int size_ = 32;
    int timeout_ = 4000;
};

}  // namespace orvalink
