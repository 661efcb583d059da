/*
 * Adapts TPing to the IEcho interface the pages use. Settings are kept here and also pushed into
 * the component once it exists, so values set before the first echo still apply when Ping makes
 * it. SendEcho installs short-lived callbacks, runs one blocking echo and turns the reply into a
 * TEchoResult.
 */
#include "net/win32/IcmpEcho.h"

#include "base/TextUtils.h"
#include "net/win32/WinsockPlatform.h"

namespace orvalink {

TIcmpEcho::TIcmpEcho() = default;
TIcmpEcho::~TIcmpEcho() = default;

TPing* TIcmpEcho::Ping() {
    // The component is made at most once. After a failure, failure_ is non-empty and no new
    // attempt is made, so every later echo fails with the same text.
    if (!ping_ && failure_.empty()) {
        try {
            ping_ = std::make_unique<TPing>(WinsockPlatform());
            ping_->SetAddress(address_);
            ping_->SetSize(size_);
            ping_->SetTimeout(timeout_);
        } catch (const std::exception& e) {
            failure_ = e.what();
        }
    }
    return ping_.get();
}

void TIcmpEcho::SetAddress(const std::string& host) {
    address_ = host;
    if (ping_) ping_->SetAddress(host);
}

void TIcmpEcho::SetSize(int bytes) {
    size_ = bytes;
    if (ping_) ping_->SetSize(bytes);
}

void TIcmpEcho::SetTimeout(int milliseconds) {
    timeout_ = milliseconds;
    if (ping_) ping_->SetTimeout(milliseconds);
}

TEchoResult TIcmpEcho::SendEcho(const std::function<void()>& beforeSend) {
    TPing* ping = Ping();
    if (!ping) return TEchoResult{false, 0, failure_};
    // The callbacks hold locals by reference and are cleared right after the echo, so they are not
    // left pointing at this call's locals.
    ping->OnEchoRequest = [&beforeSend](TPing*, TICMP*) {
        if (beforeSend) beforeSend();
    };
    // A host name that does not resolve is named, not left to the layer's
    // "Bad Destination".
    std::string unresolved;
    ping->OnDisplay = [&unresolved](TPing*, TICMP*, const std::string& text) {
        // Keeps only the first text about a failed resolution.
        if (unresolved.empty() && StartsWith(text, kUnableToResolve)) unresolved = text;
    };
    const int replies = ping->SendEcho();
    ping->OnEchoRequest = nullptr;
    ping->OnDisplay = nullptr;
    TEchoResult result;
    // A reply counts only with status 0; a reply record that carries an ICMP error is reported as
    // a failure with its text.
    result.replied = replies > 0 && ping->GetReply().Status == 0;
    if (result.replied) result.roundTrip = static_cast<int>(ping->GetReply().RTT);
    else result.errorText = unresolved.empty() ? ping->GetErrorText() : unresolved;
    return result;
}

std::string TIcmpEcho::HostIP() const { return ping_ ? ping_->GetHostIP() : std::string(); }

}  // namespace orvalink
