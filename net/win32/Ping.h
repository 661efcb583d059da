// Ping component: a TICMP with published settings and events, and an
// asynchronous host lookup answered on its own hidden window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/NetPlatform.h"
#include "net/win32/Icmp.h"

namespace orvalink {

// Receives its hidden window's messages through MessageTarget. It owns that window, so the window
// never outlives it.
class TPing : public MessageTarget {
public:
    // With the Winsock platform, it throws ESocketException instead when the hidden window cannot
    // be created.
    explicit TPing(NetPlatform& platform);  // throws TICMPException
    ~TPing() override;
    TPing(const TPing&) = delete;
    TPing& operator=(const TPing&) = delete;

    // The settings live in the TICMP. When it is absent the getters give 0 or empty text and the
    // setters do nothing.
    std::string Address() const { return icmp_ ? icmp_->Address() : std::string(); }
    void SetAddress(const std::string& v) { if (icmp_) icmp_->SetAddress(v); }
    int Size() const { return icmp_ ? icmp_->Size() : 0; }
    void SetSize(int v) { if (icmp_) icmp_->SetSize(v); }
    int Timeout() const { return icmp_ ? icmp_->Timeout : 0; }
    void SetTimeout(int v) { if (icmp_) icmp_->Timeout = v; }
    int TTL() const { return icmp_ ? icmp_->TTL : 0; }
    void SetTTL(int v) { if (icmp_) icmp_->TTL = v; }
    int Flags() const { return icmp_ ? icmp_->Flags : 0; }
    void SetFlags(int v) { if (icmp_) icmp_->Flags = v; }
    // Dotted text of the last successful lookup; cleared when a new lookup starts.
    const std::string& DnsResult() const { return dnsResult_; }

    std::function<void(TPing*, TICMP*, const std::string&)> OnDisplay;
    std::function<void(TPing*, TICMP*)> OnEchoRequest;
    std::function<void(TPing*, TICMP*, int)> OnEchoReply;
    // Gets 0 on success, the Winsock error carried by the reply, or 10004 when the lookup is
    // cancelled.
    std::function<void(TPing*, std::uint16_t)> OnDnsLookupDone;

    int SendEcho();
    TIcmpEchoReply GetReply() const;
    std::string GetErrorText() const;
    std::string GetHostIP() const;
    void DnsLookup(const std::string& host);
    void CancelDnsLookup();

    void HandleMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    NetPlatform& platform_;
    std::unique_ptr<TICMP> icmp_;
    std::unique_ptr<HiddenWindow> window_;
    // Handle of the pending lookup; 0 when none is pending.
    std::uintptr_t lookup_ = 0;
    // The asynchronous lookup writes its reply here, so the buffer must stay in place while a
    // lookup is pending.
    char lookupBuffer_[1025] = {};
    std::string dnsResult_;
};

}  // namespace orvalink
