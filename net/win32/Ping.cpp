/*
 * Wraps a TICMP for echoes and adds an asynchronous host lookup through WSAAsyncGetHostByName,
 * answered by a message to the component's hidden window. The constructor forwards TICMP's three
 * events with this component attached and then creates the window. DnsLookup starts a request,
 * HandleMessage completes it into DnsResult and OnDnsLookupDone, and CancelDnsLookup ends it
 * early. lookup_ holds the handle of the pending request.
 */
#include "net/win32/Ping.h"

#include <cstdio>
#include <vector>

#include "net/NetText.h"
#include "net/WSocket.h"

namespace orvalink {

namespace {
// At or above WM_USER, so the hidden window's procedure passes it on to HandleMessage.
constexpr unsigned kLookupDone = 1026;
}

TPing::TPing(NetPlatform& platform) : platform_(platform) {
    // Made first: if it throws, no window has been created yet.
    icmp_ = std::make_unique<TICMP>();
    icmp_->OnDisplay = [this](const std::string& text) {
        if (OnDisplay) OnDisplay(this, icmp_.get(), text);
    };
    icmp_->OnEchoRequest = [this] {
        if (OnEchoRequest) OnEchoRequest(this, icmp_.get());
    };
    icmp_->OnEchoReply = [this](int replies) {
        if (OnEchoReply) OnEchoReply(this, icmp_.get(), replies);
    };
    window_ = platform_.CreateHiddenWindow(*this, "PingWindowClass");
}

// Cancels a pending lookup without letting errors leave the destructor. The window is destroyed
// before the TICMP, so no lookup reply reaches an object that is half torn down.
TPing::~TPing() {
    try {
        if (lookup_ != 0) platform_.Api().CancelAsyncRequest(lookup_);
    } catch (...) {
    }
    window_.reset();
    icmp_.reset();
}

int TPing::SendEcho() { return icmp_ ? icmp_->SendEcho() : 0; }
TIcmpEchoReply TPing::GetReply() const { return icmp_ ? icmp_->Reply() : TIcmpEchoReply{}; }
std::string TPing::GetErrorText() const { return icmp_ ? icmp_->GetErrorText() : std::string(); }
std::string TPing::GetHostIP() const { return icmp_ ? icmp_->HostIP() : std::string(); }

void TPing::DnsLookup(const std::string& host) {
    // Only one lookup runs at a time: a new one cancels the earlier one quietly, without calling
    // OnDnsLookupDone.
    if (lookup_ != 0) {
        platform_.Api().CancelAsyncRequest(lookup_);
        lookup_ = 0;
    }
    dnsResult_.clear();
    // A dotted address is answered at once: success with code 0 is reported before DnsLookup
    // returns.
    if (auto dotted = ParseDottedAddress(host)) {
        dnsResult_ = DottedText(*dotted);
        if (OnDnsLookupDone) OnDnsLookupDone(this, 0);
        return;
    }
    SocketApi& api = platform_.Api();
    lookup_ = api.AsyncGetHostByName(window_->Handle(), kLookupDone, host, lookupBuffer_, sizeof(lookupBuffer_));
    if (lookup_ == 0) {
        char text[400];
        // The host is cut to 300 characters so the message fits the 400-byte buffer.
        std::snprintf(text, sizeof(text), "%s: can't start DNS lookup, error #%d", host.substr(0, 300).c_str(),
                      api.LastError());
        throw ESocketException(text);
    }
}

void TPing::CancelDnsLookup() {
    if (lookup_ == 0) return;
    if (platform_.Api().CancelAsyncRequest(lookup_) != 0) {
        char text[80];
        std::snprintf(text, sizeof(text), "WSACancelAsyncRequest failed, error #%d", platform_.Api().LastError());
        // Cleared before throwing, so a failed cancel still leaves no request pending.
        lookup_ = 0;
        throw ESocketException(text);
    }
    lookup_ = 0;
    if (OnDnsLookupDone) OnDnsLookupDone(this, 10004);
}

void TPing::HandleMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    // Exceptions stop here because this runs from window message dispatch.
    try {
        // Ignores other messages and replies to a request that was cancelled or replaced.
        if (msg != kLookupDone || lookup_ == 0 || wParam != lookup_) return;
        lookup_ = 0;
        // The error code is in the high 16 bits of lParam.
        auto error = static_cast<std::uint16_t>((static_cast<std::uintptr_t>(lParam) >> 16) & 0xFFFF);
        if (error == 0) {
            std::vector<std::uint32_t> addrs;
            std::string name;
            platform_.Api().ReadHostEntry(lookupBuffer_, addrs, name);
            // A success with no IPv4 address leaves DnsResult empty and still reports code 0.
            if (!addrs.empty()) dnsResult_ = DottedText(addrs.front());
        }
        if (OnDnsLookupDone) OnDnsLookupDone(this, error);
    } catch (...) {
    }
}

}  // namespace orvalink
