// One ICMP echo as the pages see it: an address, a payload size and a
// time-out in, the round-trip time or the layer's error text out. The
// Windows build answers it with icmp.dll; tests script it.
#pragma once

#include <functional>
#include <string>

namespace orvalink {

struct TEchoResult {
    bool replied = false;
    int roundTrip = 0;      // ms, when replied
    std::string errorText;  // the layer's text when not replied ("Request timed out", ...)
};

class IEcho {
public:
    virtual ~IEcho() = default;
    virtual void SetAddress(const std::string& host) = 0;
    virtual void SetSize(int bytes) = 0;
    virtual void SetTimeout(int milliseconds) = 0;
    // Sends one echo and waits for its answer. beforeSend runs once the
    // address is resolved, just before the request leaves; it does not run
    // when the address cannot be resolved.
    virtual TEchoResult SendEcho(const std::function<void()>& beforeSend) = 0;
    // The resolved address in dotted form (empty before a resolve).
    virtual std::string HostIP() const = 0;
};

}  // namespace orvalink
