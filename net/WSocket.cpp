/*
 * Implements an asynchronous socket in layers over a SocketApi and a hidden message window. The
 * core class resolves the address, port and protocol strings, opens, connects or listens, and then
 * reacts to the select notifications that the window delivers to WndProc. Outgoing data is copied
 * into a queue of TBuffer chunks and sent as far as the system accepts; the rest goes out on later
 * write notifications. The SOCKS layer redirects Connect to a proxy and runs SocksNegotiation
 * between the TCP connect and the owner's connect event, hiding the negotiation bytes. The line
 * layer offers received data one LineEnd-terminated line at a time, and the sync layer pumps
 * messages until a flag is set.
 */
#include "net/WSocket.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/TextUtils.h"
#include "net/NetText.h"

namespace orvalink {
namespace {

// The format must take a string and then an int, in that order; the result is cut at 511
// characters.
std::string Fmt(const char* format, const std::string& text, int code) {
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), format, text.c_str(), code);
    return buffer;
}

// A select notification packs the events into the low 16 bits of lParam and the error into the
// high 16 bits; WndProc splits it with these two helpers.
std::uint16_t HiWord(std::intptr_t l) { return static_cast<std::uint16_t>((static_cast<std::uintptr_t>(l) >> 16) & 0xFFFF); }
std::uint16_t LoWord(std::intptr_t l) { return static_cast<std::uint16_t>(static_cast<std::uintptr_t>(l) & 0xFFFF); }
// Stores the high byte first whatever the host byte order. Example: 1080 = 0x0438 is laid out in
// memory as the bytes 04 38.
std::uint16_t HostToNet16(std::uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v & 0xFF)};
    std::uint16_t out;
    std::memcpy(&out, b, 2);
    return out;
}
// The reverse of HostToNet16: the first byte in memory becomes the high byte.
std::uint16_t NetToHost16(std::uint16_t v) {
    unsigned char b[2];
    std::memcpy(b, &v, 2);
    return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
}

}  // namespace

std::uint32_t WSocketResolveHost(SocketApi& api, const std::string& text) {
    if (text.empty() || text.size() > 256)
        throw ESocketException("WSocketResolveHost: '" + text + "' Invalid Hostname.");
    std::string trimmed = Trim(text);
    if (auto dotted = ParseDottedAddress(trimmed)) {
        if (*dotted == 0xFFFFFFFFu && trimmed != "255.255.255.255")
            throw ESocketException("WSocketResolveHost: '" + text + "' Invalid IP address.");
        return *dotted;
    }
    std::vector<std::uint32_t> addrs;
    std::string official;
    if (!api.GetHostByName(trimmed, addrs, official) || addrs.empty())
        throw ESocketException(Fmt("WSocketResolveHost: Cannot convert host address '%s', Error #%d", text, api.LastError()));
    return addrs.front();
}

// Returns the port in network order. Text that starts with a digit is read as a decimal number, so
// "8080" becomes 0x1F90, stored as 1F 90. Any other text is looked up as a service name for proto,
// and every failure throws.
std::uint16_t WSocketResolvePort(SocketApi& api, const std::string& port, const std::string& proto) {
    if (port.empty() || port.size() >= 32) throw ESocketException("WSocketResolvePort: Invalid Port.");
    if (proto.empty() || proto.size() >= 32) throw ESocketException("WSocketResolvePort: Invalid Proto.");
    if (port[0] >= '0' && port[0] <= '9') {
        // A port number must fit in 16 bits.
        auto value = ReadDecimal(port);
        if (!value || *value > 65535) throw ESocketException("WSocketResolvePort: Invalid Port.");
        return HostToNet16(static_cast<std::uint16_t>(*value));
    }
    int number = api.GetServByName(Trim(port), Trim(proto));
    if (number < 0 || number > 65535)
        throw ESocketException(Fmt("WSocketResolvePort: Cannot convert port '%s', Error #%d", port, api.LastError()));
    return HostToNet16(static_cast<std::uint16_t>(number));
}

// A number up to 255 is taken as the protocol number; any other text goes through the system's
// protocol lookup, and failure throws.
int WSocketResolveProto(SocketApi& api, const std::string& text) {
    if (text.empty() || text.size() >= 32) throw ESocketException("WSocketResolveProto: Invalid Protocol.");
    std::string trimmed = Trim(text);
    if (!trimmed.empty() && trimmed[0] >= '0' && trimmed[0] <= '9') {
        auto value = ReadDecimal(trimmed);
        if (!value || *value > 255) throw ESocketException("WSocketResolveProto: Invalid Protocol.");
        return static_cast<int>(*value);
    }
    int number = api.GetProtoByName(trimmed);
    if (number < 0)
        throw ESocketException(Fmt("WSocketResolveProto: Cannot convert protocol '%s', Error #%d", text, api.LastError()));
    return number;
}

// ---------------------------------------------------------------- core

TCustomWSocket::TCustomWSocket(NetPlatform& platform) : platform_(platform) {
    // The hidden window must exist before the socket can register for notifications, which are all
    // delivered to it.
    window_ = platform_.CreateHiddenWindow(*this, "XSocketWindowClass");
    InitDefaults();
}

// destroying_ is set first so that closing and cancelling fire no owner events. Exceptions are
// swallowed because a destructor must not throw.
TCustomWSocket::~TCustomWSocket() {
    destroying_ = true;
    try {
        if (dnsLookupHandle_ != 0) Api().CancelAsyncRequest(dnsLookupHandle_);
        dnsLookupHandle_ = 0;
        if (state_ != wsClosed || handle_ != kNoSocket) InternalClose(false, 0);
    } catch (...) {
    }
    window_.reset();
}

SocketApi& TCustomWSocket::Api() { return platform_.Api(); }

// Runs after every close. Addr and Port become unassigned, so they must be set again before the
// next Connect. When called from the constructor, the virtual OnClosedDefaults resolves to this
// class's own version, as the language requires.
void TCustomWSocket::InitDefaults() {
    sin_ = SockAddr{};
    proto_ = "tcp";
    protoAssigned_ = true;
    protoResolved_ = false;
    protoNumber_ = 6;
    socketType_ = sockc::kStream;
    addrAssigned_ = addrResolved_ = portAssigned_ = portResolved_ = false;
    localPort_ = "0";
    localPortResolved_ = false;
    localAddr_ = "0.0.0.0";
    LingerOnOff = wsLingerOn;
    LingerTimeout = 0;
    handle_ = kNoSocket;
    selectEvents_ = 0;
    state_ = wsClosed;
    allSent_ = true;
    paused_ = false;
    readCount_ = 0;
    closeInvoked_ = false;
    FlushTimeout = 60;
    OnClosedDefaults();
}

// When OnError is set, the text is only recorded and no exception is thrown. Callers therefore
// return right after calling this, and code after a failed step may still run when a handler is
// present.
void TCustomWSocket::RaiseException(const std::string& text) {
    lastErrorText_ = text;
    if (OnError) {
        OnError(this);
        return;
    }
    throw ESocketException(text);
}

// The owner's handler may set canClose to false to keep the socket open; otherwise the socket is
// aborted. Exceptions from either step are swallowed because this runs inside message handling.
void TCustomWSocket::HandleBackGroundException(const std::exception& e) {
    bool canClose = true;
    if (OnBgException) {
        try {
            OnBgException(this, e, canClose);
        } catch (...) {
        }
    }
    if (canClose) {
        try {
            Abort();
        } catch (...) {
        }
    }
}

// Two codes, 10054 and 10057, are treated as a lost connection: the handle is closed, a
// session-closed event carrying the code fires once, and the state becomes Closed before the error
// is raised. lastError_ is set first so an OnError handler can read it.
void TCustomWSocket::SocketError(const std::string& function) {
    int code = Api().LastError();
    std::string text = "Error " + std::to_string(code) + " in function " + function + "\r\n" + WSocketErrorDesc(code);
    if (code == 10054 || code == 10057) {
        if (handle_ != kNoSocket) Api().CloseSocket(handle_);
        handle_ = kNoSocket;
        if (state_ != wsClosed) {
            closeInvoked_ = true;
            TriggerSessionClosed(static_cast<std::uint16_t>(code));
        }
        ChangeState(wsClosed);
    }
    lastError_ = code;
    RaiseException(text);
}

// OnChangeState may itself close or change the socket; Connect checks the state afterwards for
// that reason.
void TCustomWSocket::ChangeState(TSocketState state) {
    TSocketState old = state_;
    state_ = state;
    TriggerChangeState(old, state);
}

void TCustomWSocket::TriggerChangeState(TSocketState oldState, TSocketState newState) {
    if (OnChangeState) OnChangeState(this, oldState, newState);
}

// Assigning the same value to an already assigned field does nothing, even on an open socket.
// Otherwise a change is allowed only while closed. A blank value leaves the field unassigned, and
// clearing resolved makes the next Connect resolve it again. Returns whether the field was
// changed.
bool TCustomWSocket::AssignWhileClosed(std::string& field, bool& assigned, bool& resolved, const std::string& value,
                                       const char* name) {
    if (assigned && value == field) return false;
    if (state_ != wsClosed) {
        RaiseException(std::string("Cannot change ") + name + " if not closed");
        return false;
    }
    field = Trim(value);
    assigned = !field.empty();
    resolved = false;
    return true;
}

void TCustomWSocket::SetAddr(const std::string& value) {
    AssignWhileClosed(addr_, addrAssigned_, addrResolved_, value, "Addr");
}

void TCustomWSocket::SetPort(const std::string& value) {
    AssignWhileClosed(port_, portAssigned_, portResolved_, value, "Port");
}

void TCustomWSocket::SetProto(const std::string& value) {
    AssignWhileClosed(proto_, protoAssigned_, protoResolved_, value, "Proto");
}

void TCustomWSocket::SetLocalPort(const std::string& value) {
    if (state_ != wsClosed) {
        RaiseException("Cannot change LocalPort if not closed");
        return;
    }
    localPort_ = Trim(value);
    localPortResolved_ = false;
}

void TCustomWSocket::SetLocalAddr(const std::string& value) {
    if (state_ != wsClosed) {
        RaiseException("Cannot change LocalAddr if not closed");
        return;
    }
    localAddr_ = value.empty() ? std::string("0.0.0.0") : Trim(value);
}

// Only the normal and urgent flags are accepted.
void TCustomWSocket::SetSendFlags(int flags) {
    if (flags != wsSendNormal && flags != wsSendUrgent) {
        RaiseException("Invalid SendFlags");
        return;
    }
    sendFlags_ = static_cast<TSocketSendFlags>(flags);
}

// The peer name is available only while Connected, and a failure to read it goes through
// SocketError. The local name requires Bound, Connected or Listening, and a failure returns
// nothing without raising.
std::optional<SockAddr> TCustomWSocket::NameOf(bool peer, const char* function) {
    SockAddr name;
    if (peer) {
        if (state_ != wsConnected) return std::nullopt;
        if (Api().GetPeerName(handle_, name) == 0) return name;
        SocketError(function);
        return std::nullopt;
    }
    if (state_ != wsBound && state_ != wsConnected && state_ != wsListening) return std::nullopt;
    if (Api().GetSockName(handle_, name) != 0) return std::nullopt;
    return name;
}

// These four getters return the text "error" when the name cannot be read.
std::string TCustomWSocket::PeerAddr() {
    auto name = NameOf(true, "GetPeerName");
    return name ? DottedText(name->addr) : "error";
}

std::string TCustomWSocket::PeerPort() {
    auto name = NameOf(true, "GetPeerPort");
    return name ? std::to_string(NetToHost16(name->port)) : "error";
}

std::string TCustomWSocket::GetXPort() {
    auto name = NameOf(false, "");
    return name ? std::to_string(NetToHost16(name->port)) : "error";
}

std::string TCustomWSocket::GetXAddr() {
    auto name = NameOf(false, "");
    return name ? DottedText(name->addr) : "error";
}

// Resolves only the fields whose resolved flag is clear, and throws on failure so callers can wrap
// the message. Protocol 6 maps to a stream socket, 17 to a datagram socket and anything else to
// raw. The local port is kept in host order; Connect uses it to decide whether it must Bind.
void TCustomWSocket::ResolveForConnect() {
    SocketApi& api = Api();
    if (!protoResolved_) {
        protoNumber_ = WSocketResolveProto(api, proto_);
        socketType_ = protoNumber_ == 6 ? sockc::kStream : protoNumber_ == 17 ? sockc::kDgram : sockc::kRaw;
        protoResolved_ = true;
    }
    if (!portResolved_) {
        sin_.port = WSocketResolvePort(api, port_, proto_);
        portResolved_ = true;
    }
    if (!localPortResolved_) {
        localPortNumber_ = NetToHost16(WSocketResolvePort(api, localPort_, proto_));
        localPortResolved_ = true;
    }
    if (!addrResolved_) {
        sin_.addr = WSocketResolveHost(api, addr_);
        addrResolved_ = true;
    }
}

// SO_LINGER is passed as two 16-bit values, on/off then timeout. wsLingerNoSet skips the call, and
// the option needs an open handle.
void TCustomWSocket::SetLingerOption() {
    if (LingerOnOff == wsLingerNoSet) return;
    if (handle_ == kNoSocket) {
        RaiseException("Cannot set linger option at this time");
        return;
    }
    std::uint16_t value[2] = {static_cast<std::uint16_t>(LingerOnOff), static_cast<std::uint16_t>(LingerTimeout)};
    if (Api().SetOpt(handle_, sockc::kSolSocket, sockc::kSoLinger, value, sizeof(value)) != 0)
        SocketError("setsockopt(SO_LINGER)");
}

// Binds to LocalAddr and LocalPort, then reads back the bound port, so a LocalPort of "0" becomes
// the number the system chose.
void TCustomWSocket::Bind() {
    SockAddr local;
    try {
        local.addr = WSocketResolveHost(Api(), localAddr_);
        local.port = WSocketResolvePort(Api(), localPort_, proto_);
    } catch (const std::exception& e) {
        RaiseException(std::string("bind: ") + e.what());
        return;
    }
    if (Api().Bind(handle_, local) != 0) {
        char text[64];
        std::snprintf(text, sizeof(text), "winsock.bind failed, error #%d", Api().LastError());
        RaiseException(text);
        return;
    }
    SockAddr bound;
    if (Api().GetSockName(handle_, bound) != 0) {
        char text[64];
        std::snprintf(text, sizeof(text), "winsock.getsockname failed, error #%d", Api().LastError());
        RaiseException(text);
        return;
    }
    localPort_ = std::to_string(NetToHost16(bound.port));
}

// Connect works in a fixed order: checks, name resolution, socket creation, the Opened state,
// options, an optional bind, select registration, and finally the connect call.
void TCustomWSocket::Connect() {
    if (handle_ != kNoSocket && state_ != wsClosed) return RaiseException("Connect: Socket already in use");
    if (!portAssigned_) return RaiseException("Connect: No Port Specified");
    if (!addrAssigned_) return RaiseException("Connect: No IP Address Specified");
    if (!protoAssigned_) return RaiseException("Connect: No Protocol Specified");
    try {
        ResolveForConnect();
    } catch (const std::exception& e) {
        return RaiseException(std::string("connect: ") + e.what());
    }
    SocketApi& api = Api();
    // Data left from a previous session is dropped.
    queue_.clear();
    allSent_ = true;
    handle_ = api.Socket(2, socketType_, protoNumber_);
    if (handle_ == kNoSocket) return SocketError("Connect (socket)");
    ChangeState(wsOpened);
    // An OnChangeState handler that closed or changed the socket stops the connect here.
    if (state_ != wsOpened) {
        api.SetLastError(10022);
        return SocketError("Connect (Invalid operation in OnChangeState)");
    }
    int on = 1;
    // Datagram sockets are always bound, and broadcast is enabled when the destination is
    // all-ones.
    if (socketType_ == sockc::kDgram) {
        Bind();
        if (MultiCast) {
            if (MultiCastIpTTL != 1 &&
                api.SetOpt(handle_, sockc::kIpProtoIp, sockc::kIpMulticastTtl, &MultiCastIpTTL, sizeof(int)) != 0)
                return SocketError("setsockopt(IP_MULTICAST_TTL)");
            if (localAddr_ != "0.0.0.0") {
                std::uint32_t iface = ParseDottedAddress(localAddr_).value_or(0);
                if (api.SetOpt(handle_, sockc::kIpProtoIp, sockc::kIpMulticastIf, &iface, sizeof(iface)) != 0)
                    return SocketError("setsockopt(IP_MULTICAST_IF)");
            }
        }
        if (sin_.addr == 0xFFFFFFFFu &&
            api.SetOpt(handle_, sockc::kSolSocket, sockc::kSoBroadcast, &on, sizeof(on)) != 0)
            return SocketError("setsockopt(SO_BROADCAST)");
    } else {
        if (api.SetOpt(handle_, sockc::kSolSocket, sockc::kSoReuseAddr, &on, sizeof(on)) != 0)
            return SocketError("setsockopt(SO_REUSEADDR)");
        if ((ComponentOptions & wsoTcpNoDelay) &&
            api.SetOpt(handle_, sockc::kIpProtoTcp, sockc::kTcpNoDelay, &on, sizeof(on)) != 0)
            return SocketError("setsockopt(IPPROTO_TCP, TCP_NODELAY)");
        SetLingerOption();
        if (api.SetOpt(handle_, sockc::kSolSocket, sockc::kSoKeepAlive, &on, sizeof(on)) != 0)
            return SocketError("setsockopt(SO_KEEPALIVE)");
        // A stream socket binds only when a local port or address was given.
        if (localPortNumber_ != 0 || localAddr_ != "0.0.0.0") Bind();
    }
    selectEvents_ = sockc::kFdRead | sockc::kFdWrite | sockc::kFdAccept | sockc::kFdConnect | sockc::kFdClose;
    if (api.AsyncSelect(handle_, WindowHandle(), wsmsg::kAsyncSelect, selectEvents_) != 0)
        return SocketError("WSAAsyncSelect");
    // A datagram socket needs no handshake: it becomes Connected and fires the connect event
    // before Connect returns.
    if (socketType_ == sockc::kDgram) {
        ChangeState(wsConnected);
        TriggerSessionConnected(0);
        return;
    }
    // The connect is non-blocking. Code 10035 counts as in progress, and the state stays
    // Connecting until the connect notification arrives in WndProc.
    if (api.Connect(handle_, sin_) == 0 || api.LastError() == 10035) {
        ChangeState(wsConnecting);
    } else {
        lastError_ = api.LastError();
        SocketError("Connect");
    }
}

// Listen binds to the resolved Addr and Port in sin_, not to the local fields. A stream socket
// listens with a backlog of 5. Datagram and raw sockets pass through Listening to Connected and
// fire the connect event at once.
void TCustomWSocket::Listen() {
    SocketApi& api = Api();
    if (!portAssigned_) {
        api.SetLastError(10022);
        return RaiseException("listen: port not assigned");
    }
    if (!protoAssigned_) {
        api.SetLastError(10022);
        return RaiseException("listen: protocol not assigned");
    }
    if (!addrAssigned_) {
        api.SetLastError(10022);
        return RaiseException("listen: address not assigned");
    }
    try {
        ResolveForConnect();
    } catch (const std::exception& e) {
        return RaiseException(std::string("listen: ") + e.what());
    }
    handle_ = api.Socket(2, socketType_, protoNumber_);
    if (handle_ == kNoSocket) return SocketError("socket");
    int on = 1;
    if (socketType_ == sockc::kDgram && ReuseAddr)
        api.SetOpt(handle_, sockc::kSolSocket, sockc::kSoReuseAddr, &on, sizeof(on));
    if (api.Bind(handle_, sin_) != 0) {
        SocketError("Bind");
        Close();
        return;
    }
    ChangeState(wsBound);
    if (socketType_ == sockc::kDgram && MultiCast) {
        // The membership request is the group address followed by the interface address taken from
        // sin_.
        std::uint32_t mreq[2] = {ParseDottedAddress(MultiCastAddrStr).value_or(0), sin_.addr};
        if (api.SetOpt(handle_, sockc::kIpProtoIp, sockc::kIpAddMembership, mreq, sizeof(mreq)) != 0)
            return SocketError("setsockopt(IP MULTICAST)");
    }
    if (socketType_ == sockc::kStream) {
        if (api.Listen(handle_, 5) != 0) return SocketError("Listen");
        ChangeState(wsListening);
    } else if (socketType_ == sockc::kDgram || socketType_ == sockc::kRaw) {
        ChangeState(wsListening);
        ChangeState(wsConnected);
        TriggerSessionConnected(0);
    } else {
        return RaiseException("Listen: unexpected protocol.");
    }
    selectEvents_ = sockc::kFdRead | sockc::kFdWrite | sockc::kFdAccept | sockc::kFdClose;
    if (api.AsyncSelect(handle_, WindowHandle(), wsmsg::kAsyncSelect, selectEvents_) != 0)
        return SocketError("WSAASyncSelect");
}

// The accepted handle is returned to the caller, which can hand it to Dup on another socket.
SocketHandle TCustomWSocket::Accept() {
    if (state_ != wsListening) {
        Api().SetLastError(10022);
        SocketError("not a listening socket");
        return kNoSocket;
    }
    SocketHandle accepted = Api().Accept(handle_, nullptr);
    if (accepted == kNoSocket) SocketError("Accept");
    return accepted;
}

// Adopts a handle accepted elsewhere; both 0 and kNoSocket are rejected. Any handle this socket
// already holds is closed first. The registered events leave out accept, since the adopted socket
// is already a connection.
void TCustomWSocket::Dup(SocketHandle handle) {
    if (handle == 0 || handle == kNoSocket) {
        Api().SetLastError(10022);
        return SocketError("Dup");
    }
    if (state_ != wsClosed && handle_ != kNoSocket) {
        if (Api().CloseSocket(handle_) != 0) return SocketError("Dup (closesocket)");
        ChangeState(wsClosed);
    }
    handle_ = handle;
    SetLingerOption();
    selectEvents_ = sockc::kFdRead | sockc::kFdWrite | sockc::kFdConnect | sockc::kFdClose;
    if (Api().AsyncSelect(handle_, WindowHandle(), wsmsg::kAsyncSelect, selectEvents_) != 0)
        return SocketError("WSAAsyncSelect");
    ChangeState(wsConnected);
}

// shut sends a shutdown of the sending side, but only while the state is not yet Closed. The close
// call is retried while it reports 10035, with messages pumped between tries. Code 10093 is taken
// as already closed, and any other code is raised with the handle already cleared.
void TCustomWSocket::InternalClose(bool shut, std::uint16_t error) {
    if (handle_ != kNoSocket) {
        SocketApi& api = Api();
        if (shut && state_ != wsClosed) api.Shutdown(handle_, 1);
        for (;;) {
            if (api.CloseSocket(handle_) == 0) break;
            int code = api.LastError();
            if (code == 10035) {
                platform_.ProcessMessages();
                continue;
            }
            handle_ = kNoSocket;
            if (code != 10093) {
                api.SetLastError(code);
                SocketError("Disconnect (closesocket)");
                return;
            }
            break;
        }
        handle_ = kNoSocket;
        queue_.clear();
        // Notifications of the closed handle must not reach a later socket
        // that the system gives the same handle.
        if (window_) window_->DiscardPending(wsmsg::kAsyncSelect);
        if (state_ != wsClosed) {
            ChangeState(wsClosed);
            // closeInvoked_ makes the session-closed event fire once per session, whether the
            // close comes from the close notification, a failed send or this method. No event
            // fires during destruction.
            if (!closeInvoked_ && !destroying_) {
                closeInvoked_ = true;
                TriggerSessionClosed(error);
            }
        }
        // Resetting defaults also clears closeInvoked_ for the next session, which is why it runs
        // after the event.
        try {
            InitDefaults();
        } catch (...) {
        }
    } else if (state_ != wsClosed) {
        ChangeState(wsClosed);
        try {
            InitDefaults();
        } catch (...) {
        }
    }
}

void TCustomWSocket::Close() { InternalClose(true, 0); }
// CloseDelayed and Release post a message, so the handler that calls them can return before the
// close, or OnRelease, happens in WndProc.
void TCustomWSocket::CloseDelayed() { if (window_) window_->Post(wsmsg::kClose, 0, 0); }
void TCustomWSocket::Release() { if (window_) window_->Post(wsmsg::kRelease, 0, 0); }

// Abort drops unsent data and cancels any lookup. On a connected stream it sets linger off, so the
// close does not wait for queued bytes. No shutdown is sent.
void TCustomWSocket::Abort() {
    CancelDnsLookup();
    queue_.clear();
    allSent_ = true;
    if (handle_ != kNoSocket && state_ == wsConnected && socketType_ == sockc::kStream) {
        LingerOnOff = wsLingerOff;
        try {
            SetLingerOption();
        } catch (...) {
        }
    }
    InternalClose(false, 0);
}

void TCustomWSocket::Shutdown(int how) {
    if (handle_ != kNoSocket) Api().Shutdown(handle_, how);
}

// Keeps sending and pumping messages until the queue is empty, the handle is gone or the message
// loop ends; write notifications handled during the pump also send.
void TCustomWSocket::Flush() {
    while (handle_ != kNoSocket && !allSent_) {
        TryToSend();
        if (!MessagePump()) break;
    }
}

// Polls until the close notification, handled during the pump, moves the state to Closed. Pending
// data is handed to the owner, and a zero-length read probes the connection. Any read or
// availability error ends the wait.
void TCustomWSocket::WaitForClose() {
    while (handle_ != kNoSocket && state_ != wsClosed) {
        if (!MessagePump()) break;
        unsigned long count = 0;
        if (Api().Available(handle_, count) != 0) break;
        if (count > 0) TriggerDataAvailable(0);
        char probe;
        if (Api().Recv(handle_, &probe, 0, 0) < 0 && Api().LastError() != 10035) break;
        if (!MessagePump()) break;
    }
}

// Registering with no events stops notifications, and paused_ makes WndProc ignore any that are
// already queued. Resume registers the saved events again.
void TCustomWSocket::Pause() {
    paused_ = true;
    if (handle_ != kNoSocket) Api().AsyncSelect(handle_, WindowHandle(), 0, 0);
}

void TCustomWSocket::Resume() {
    paused_ = false;
    if (handle_ != kNoSocket) Api().AsyncSelect(handle_, WindowHandle(), wsmsg::kAsyncSelect, selectEvents_);
}

// A message loop that has ended is recorded in terminated_, which ends the sync waits.
bool TCustomWSocket::MessagePump() {
    bool alive = platform_.ProcessMessages();
    if (!alive) terminated_ = true;
    return alive;
}

// A datagram socket always sends to the address resolved at Connect.
int TCustomWSocket::RealSend(const void* data, int len) {
    if (socketType_ == sockc::kDgram) return Api().SendTo(handle_, data, len, sendFlags_, sin_);
    return Api().Send(handle_, data, len, sendFlags_);
}

// Sends the front chunk. A partial send returns and waits for the next write notification. Drained
// chunks are popped except the last, which Remove has already reset, so the next Send reuses it.
// allSent_ becomes true only when that last chunk is empty.
void TCustomWSocket::TryToSend() {
    if (handle_ == kNoSocket || queue_.empty()) return;
    while (!queue_.empty()) {
        TBuffer& chunk = queue_.front();
        int pending = 0;
        const char* data = chunk.Peek(pending);
        if (pending > 0) {
            int sent = RealSend(data, pending);
            if (sent > 0) {
                if (OnSendData) OnSendData(this, sent);
                chunk.Remove(sent);
                if (sent < pending) return;
            } else {
                int code = Api().LastError();
                // These codes are taken as a lost connection. closeInvoked_ is set before Close so
                // InternalClose fires no event of its own; the event then carries this code. Code
                // 10035 only means wait for the next write notification.
                if (code == 10022 || code == 10038 || code == 10053 || code == 10054 || code == 10057) {
                    closeInvoked_ = true;
                    Close();
                    TriggerSessionClosed(static_cast<std::uint16_t>(code));
                } else if (code != 10035) {
                    SocketError("TryToSend failed");
                }
                return;
            }
        }
        if (queue_.size() > 1) {
            queue_.pop_front();
        } else {
            allSent_ = true;
            return;
        }
    }
}

// Always queues the whole input and returns len, even when nothing has left the socket yet. If
// bufSize_ were 1000, a 2500-byte Send on an empty queue would fill chunks of 1000, 1000 and 500;
// a partly filled last chunk is topped up first. Sending on a socket that is not connected raises
// and returns -1.
int TCustomWSocket::Send(const void* data, int len) {
    if (state_ != wsConnected) {
        Api().SetLastError(10057);
        SocketError("Send");
        return -1;
    }
    if (len <= 0) return 0;
    allSent_ = false;
    const char* p = static_cast<const char*>(data);
    int left = len;
    while (left > 0) {
        if (queue_.empty() || queue_.back().Full()) queue_.emplace_back(bufSize_);
        int written = queue_.back().Write(p, left);
        p += written;
        left -= written;
    }
    TryToSend();
    // Even when everything went out at once, OnDataSent is not called from inside Send: a posted
    // write notification makes WndProc call it later.
    if (allSent_ && window_) {
        // Data sent is always reported through the message loop.
        window_->Post(wsmsg::kAsyncSelect, static_cast<std::uintptr_t>(handle_), sockc::kFdWrite);
    }
    return len;
}

// An empty string returns 0 without checking the state.
int TCustomWSocket::SendStr(const std::string& text) {
    if (text.empty()) return 0;
    return Send(text.data(), static_cast<int>(text.size()));
}

// Bypasses the queue: one direct send to the given address, with the system's result returned as
// is.
int TCustomWSocket::SendTo(const SockAddr& to, const void* data, int len) {
    int sent = Api().SendTo(handle_, data, len, sendFlags_, to);
    if (sent > 0 && OnSendData) OnSendData(this, sent);
    return sent;
}

// socketBytesRead_ counts every byte read through here; AsyncReceive uses it to tell whether the
// owner's handler read anything.
int TCustomWSocket::BaseRecv(void* buffer, int len, int flags) {
    if (handle_ == kNoSocket) {
        lastError_ = 10038;
        return -1;
    }
    int got = Api().Recv(handle_, buffer, len, flags);
    if (got > 0) socketBytesRead_ += got;
    return got;
}

// bufferFilled_ records that the read filled the whole buffer, so more data may be waiting.
int TCustomWSocket::DoRecv(void* buffer, int len, int flags) {
    int got = BaseRecv(buffer, len, flags);
    bufferFilled_ = got >= len;
    return got;
}

// Goes through the virtual DoRecv, so SOCKS leftovers and buffered line data are served before the
// socket.
int TCustomWSocket::Receive(void* buffer, int len) {
    int got = DoRecv(buffer, len, 0);
    if (got < 0)
        lastError_ = handle_ == kNoSocket ? 10038 : Api().LastError();
    else
        readCount_ += got;
    return got;
}

// Sizes the read from RcvdCount; when that is 0 it still tries 255 bytes. Example: with 3 bytes
// available, at most 3 are read and the string is cut to what arrived.
std::string TCustomWSocket::ReceiveStr() {
    int count = RcvdCount();
    if (count < 0) return std::string();
    if (count == 0) count = 255;
    std::string text(static_cast<std::size_t>(count), '\0');
    int got = Receive(text.data(), count);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

int TCustomWSocket::ReceiveFrom(void* buffer, int len, SockAddr* from) {
    int got = Api().RecvFrom(handle_, buffer, len, 0, from);
    if (got < 0)
        lastError_ = Api().LastError();
    else
        readCount_ += got;
    return got;
}

// The number of bytes the system reports as readable; a failed query raises and returns -1.
int TCustomWSocket::RcvdCount() {
    if (handle_ == kNoSocket) return -1;
    unsigned long count = 0;
    if (Api().Available(handle_, count) != 0) {
        SocketError("ioctlSocket");
        return -1;
    }
    return static_cast<int>(count);
}

// Returns false when no handler is set, so AsyncReceive reads and discards the data itself and the
// notification does not come back forever.
bool TCustomWSocket::TriggerDataAvailable(std::uint16_t error) {
    if (!OnDataAvailable) return false;
    OnDataAvailable(this, error);
    return true;
}
void TCustomWSocket::TriggerSessionAvailable(std::uint16_t error) {
    if (OnSessionAvailable) OnSessionAvailable(this, error);
}
void TCustomWSocket::TriggerSessionConnected(std::uint16_t error) {
    if (OnSessionConnected) OnSessionConnected(this, error);
}
void TCustomWSocket::TriggerSessionClosed(std::uint16_t error) {
    if (OnSessionClosed) OnSessionClosed(this, error);
}
void TCustomWSocket::TriggerDataSent(std::uint16_t error) {
    if (OnDataSent) OnDataSent(this, error);
}
void TCustomWSocket::TriggerDnsLookupDone(std::uint16_t error) {
    if (OnDnsLookupDone) OnDnsLookupDone(this, error);
}

namespace {
// The most bytes handled per read notification before control returns to the message loop.
constexpr long long kMostBytesPerNotification = 64 * 1024;
}

// Calls the data handler repeatedly while bytes remain. The loop stops on the no-loop option, an
// error, a closed handle, nothing available, a handler that read nothing, or, unless drain is set,
// 64 KiB read. Example: a handler reading 8 KiB at a time with 100 KiB waiting stops after 8
// calls, and the rest waits for the next notification.
void TCustomWSocket::AsyncReceive(std::uint16_t error, int options, bool drain) {
    const long long start = socketBytesRead_;
    for (;;) {
        lastError_ = 0;
        long long before = socketBytesRead_;
        try {
            if (!TriggerDataAvailable(error)) {
                char scratch[1024];
                int got = DoRecv(scratch, sizeof(scratch), 0);
                if (got < 0) {
                    int code = Api().LastError();
                    if (code == 10035) {
                        lastError_ = 0;
                        break;
                    }
                    lastError_ = code;
                }
            }
        } catch (...) {
            // An exception from the handler stops the loop here, so it does not reach
            // HandleBackGroundException.
            break;
        }
        if (options & wsoNoReceiveLoop) break;
        if (lastError_ != 0 || handle_ == kNoSocket) break;
        unsigned long count = 0;
        if (Api().Available(handle_, count) != 0 || count == 0) break;
        // A handler that reads nothing would make this loop spin forever.
        if (socketBytesRead_ == before) break;
        if (!drain && socketBytesRead_ - start >= kMostBytesPerNotification) break;
    }
}

// Every posted message goes through WndProc. Any exception, including non-standard ones, goes to
// HandleBackGroundException, which aborts the socket by default.
void TCustomWSocket::HandleMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    try {
        WndProc(msg, wParam, lParam);
    } catch (const std::exception& e) {
        HandleBackGroundException(e);
    } catch (...) {
        HandleBackGroundException(std::runtime_error("unknown exception"));
    }
}

void TCustomWSocket::WndProc(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (msg) {
    case wsmsg::kAsyncSelect: {
        // Notifications for another handle, such as one left over from a closed socket, are
        // ignored, and so is everything while paused.
        if (handle_ == kNoSocket || static_cast<SocketHandle>(wParam) != handle_ || paused_) return;
        std::uint16_t events = LoWord(lParam), error = HiWord(lParam);
        // A failed connect still reaches the owner as a connect event carrying the error; the
        // socket is then closed.
        if ((events & sockc::kFdConnect) && state_ != wsConnected) {
            ChangeState(wsConnected);
            TriggerSessionConnected(error);
            if (error != 0 && state_ != wsClosed) Close();
        }
        // A read that arrives before the connect event first fires the connect event, so the owner
        // always sees connect before data.
        if ((events & sockc::kFdRead) && handle_ != kNoSocket) {
            if (state_ != wsConnected) {
                ChangeState(wsConnected);
                TriggerSessionConnected(error);
            }
            AsyncReceive(error, ComponentOptions);
        }
        // Write notifications drive the queued sends, including the one Send posts itself.
        // OnDataSent fires only once the queue is empty.
        if ((events & sockc::kFdWrite) && handle_ != kNoSocket) {
            TryToSend();
            if (allSent_) TriggerDataSent(error);
        }
        if ((events & sockc::kFdAccept) && handle_ != kNoSocket) TriggerSessionAvailable(error);
        // Close notifications are ignored while Connecting. Before the close is reported, the
        // remaining data is drained in one go regardless of the no-loop option; the event then
        // fires once and the socket is closed.
        if ((events & sockc::kFdClose) && handle_ != kNoSocket && state_ != wsConnecting) {
            AsyncReceive(0, ComponentOptions & ~wsoNoReceiveLoop, true);
            if (!closeInvoked_) {
                closeInvoked_ = true;
                TriggerSessionClosed(error);
            }
            if (state_ != wsClosed) Close();
        }
        return;
    }
    case wsmsg::kHostLookup:
    case wsmsg::kAddrLookup: {
        // A host answer that arrives before DnsLookup has stored its request handle is kept, and
        // DnsLookup replays it.
        if (dnsLookupHandle_ == 0 && msg == wsmsg::kHostLookup) {
            savedLookupValid_ = true;
            savedLookupW_ = wParam;
            savedLookupL_ = lParam;
            return;
        }
        // Answers that do not match the current request, such as one that was cancelled, are
        // dropped.
        if (dnsLookupHandle_ == 0 || wParam != dnsLookupHandle_) return;
        dnsLookupHandle_ = 0;
        std::uint16_t error = HiWord(lParam);
        if (error == 0) {
            std::vector<std::uint32_t> addrs;
            std::string name;
            // A reverse lookup yields the host name; a forward lookup yields every address as
            // dotted text. dnsResult_ is the first entry.
            Api().ReadHostEntry(dnsLookupBuffer_, addrs, name);
            dnsResultList_.clear();
            if (msg == wsmsg::kAddrLookup) {
                dnsResultList_.push_back(name);
            } else {
                for (std::uint32_t a : addrs) dnsResultList_.push_back(DottedText(a));
            }
            dnsResult_ = dnsResultList_.empty() ? std::string() : dnsResultList_.front();
        }
        TriggerDnsLookupDone(error);
        return;
    }
    case wsmsg::kClose:
        Close();
        return;
    case wsmsg::kRelease:
        if (OnRelease) OnRelease(this);
        return;
    // Throws so the background exception path can be exercised.
    case wsmsg::kTestException:
        throw ESocketException("Test exception in WSocket");
    default:
        return;
    }
}

// Invalid input raises and, if RaiseException returns, reports the lookup as done with 10022.
// Otherwise any outstanding lookup is cancelled without a done event, and a saved early answer is
// forgotten.
bool TCustomWSocket::PrepareLookup(bool valid, const char* invalidText) {
    if (!valid) {
        RaiseException(invalidText);
        TriggerDnsLookupDone(10022);
        return false;
    }
    if (dnsLookupHandle_ != 0) {
        Api().CancelAsyncRequest(dnsLookupHandle_);
        dnsLookupHandle_ = 0;
    }
    savedLookupValid_ = false;
    return true;
}

// The name is cut to 300 characters so the message fits the 400-byte buffer.
void TCustomWSocket::LookupNotStarted(const std::string& name) {
    char text[400];
    std::snprintf(text, sizeof(text), "%s: can't start DNS lookup, error #%d", name.substr(0, 300).c_str(),
                  Api().LastError());
    RaiseException(text);
}

// Dotted text is answered at once, with the done event firing before DnsLookup returns. Any other
// name starts an asynchronous lookup whose answer arrives in WndProc.
void TCustomWSocket::DnsLookup(const std::string& host) {
    if (!PrepareLookup(!host.empty(), "DNS lookup: invalid host name.")) return;
    dnsResult_.clear();
    dnsResultList_.clear();
    if (auto dotted = ParseDottedAddress(host)) {
        dnsResult_ = DottedText(*dotted);
        dnsResultList_.push_back(dnsResult_);
        TriggerDnsLookupDone(0);
        return;
    }
    if (!window_) return RaiseException("DnsLookup: Window not assigned");
    dnsLookupHandle_ = Api().AsyncGetHostByName(WindowHandle(), wsmsg::kHostLookup, host, dnsLookupBuffer_,
                                                sizeof(dnsLookupBuffer_));
    if (dnsLookupHandle_ == 0) return LookupNotStarted(host);
    // Replays an answer that arrived before the start call returned.
    if (savedLookupValid_ && savedLookupW_ == dnsLookupHandle_) {
        // The answer came before the start returned.
        savedLookupValid_ = false;
        WndProc(wsmsg::kHostLookup, savedLookupW_, savedLookupL_);
    }
}

// Always asynchronous; the host name arrives in WndProc through the address-lookup message.
void TCustomWSocket::ReverseDnsLookup(const std::string& address) {
    if (!PrepareLookup(!address.empty() && address.size() <= 256, "ReverseDnsLookup: Invalid host name.")) return;
    if (!window_) return RaiseException("ReverseDnsLookup: Window not assigned");
    std::uint32_t addr = ParseDottedAddress(address).value_or(0xFFFFFFFFu);
    dnsLookupHandle_ = Api().AsyncGetHostByAddr(WindowHandle(), wsmsg::kAddrLookup, addr, dnsLookupBuffer_,
                                                sizeof(dnsLookupBuffer_));
    if (dnsLookupHandle_ == 0) LookupNotStarted(address);
}

// A cancelled lookup is reported as done with 10004, except during destruction. A failed cancel
// raises through SocketError.
void TCustomWSocket::CancelDnsLookup() {
    if (dnsLookupHandle_ == 0) return;
    if (Api().CancelAsyncRequest(dnsLookupHandle_) != 0) {
        dnsLookupHandle_ = 0;
        SocketError("WSACancelAsyncRequest");
        return;
    }
    dnsLookupHandle_ = 0;
    if (!destroying_) TriggerDnsLookupDone(10004);
}

// ---------------------------------------------------------------- SOCKS

TCustomSocksWSocket::TCustomSocksWSocket(NetPlatform& platform) : TCustomWSocket(platform) {
    // Negotiation bytes go through the base class Send, and send exceptions are swallowed so the
    // negotiation itself never throws.
    socks_.send = [this](const std::string& bytes) {
        try {
            TCustomWSocket::Send(bytes.data(), static_cast<int>(bytes.size()));
        } catch (...) {
        }
    };
    socks_.authState = [this](int state) {
        if (OnSocksAuthState) OnSocksAuthState(this, state);
    };
    socks_.error = [this](int code, const std::string& text) { SocksError(code, text); };
    // Bytes that arrived behind the proxy's answer are kept in afterReply_. The owner's connect
    // event is fired through the base class, bypassing this class's override. A data event follows
    // at once, because those kept bytes will produce no notification of their own.
    socks_.connected = [this](const char* data, int len) {
        afterReply_.assign(data, static_cast<std::size_t>(len));
        TCustomWSocket::TriggerSessionConnected(0);
        if (!afterReply_.empty() || RcvdCount() > 0) TriggerDataAvailable(0);
    };
}

// After each close the SOCKS server and port are cleared and the level returns to "5", so proxy
// settings must be given again for every connection.
void TCustomSocksWSocket::OnClosedDefaults() {
    socksServer_.clear();
    socksPort_.clear();
    socksLevel_ = "5";
    afterReply_.clear();
}

void TCustomSocksWSocket::SetSocksServer(const std::string& value) {
    if (state_ != wsClosed) return RaiseException("Can't change socks server if not closed");
    socksServer_ = Trim(value);
}

void TCustomSocksWSocket::SetSocksPort(const std::string& value) {
    if (state_ != wsClosed) return RaiseException("Can't change socks port if not closed");
    socksPort_ = Trim(value);
}

void TCustomSocksWSocket::SetSocksLevel(const std::string& value) {
    if (state_ != wsClosed) return RaiseException("Can't change socks level if not closed");
    if (value != "4" && value != "5" && value != "4A" && value != "4a")
        return RaiseException("Invalid socks level. Must be 4, 4A or 5.");
    // The level is stored in upper case, so "4a" becomes "4A".
    socksLevel_ = UpperCase(value);
}

// Without a SOCKS server this is a plain connect. Through a proxy only tcp is allowed. The
// destination goes into the negotiation settings, while sin_ is pointed at the proxy, on port 1080
// when none is given.
void TCustomSocksWSocket::Connect() {
    if (socksServer_.empty()) return TCustomWSocket::Connect();
    if (LowerCase(proto_) != "tcp") return RaiseException("tcp is the only protocol supported thru socks server");
    SocksNegotiation::Settings settings;
    try {
        settings.level = socksLevel_;
        settings.authenticate = SocksAuthenticateUsercode;
        settings.usercode = SocksUsercode;
        settings.password = SocksPassword;
        settings.destHost = addr_;
        std::uint16_t destPort = WSocketResolvePort(Api(), port_, proto_);
        settings.destPort = NetToHost16(destPort);
        // For level 4 the destination address is resolved here. A failure is stored in
        // resolveError instead of stopping the connect.
        if (socksLevel_ == "4") {
            try {
                settings.destAddr = WSocketResolveHost(Api(), addr_);
            } catch (const std::exception& e) {
                // Reported once connected to the server: the request cannot be built.
                settings.resolveError = std::string("ESocketException ") + e.what();
            }
        }
        sin_.addr = WSocketResolveHost(Api(), socksServer_);
        sin_.port = WSocketResolvePort(Api(), socksPort_.empty() ? std::string("1080") : socksPort_, "tcp");
        // Marking both as resolved keeps the base Connect from overwriting sin_ with Addr and
        // Port.
        addrResolved_ = portResolved_ = true;
    } catch (const std::exception& e) {
        return RaiseException(std::string("connect: ") + e.what());
    }
    // The negotiation must be prepared before the base Connect, because a datagram-free connect
    // completes through the overridden connect event.
    socks_.Begin(settings);
    afterReply_.clear();
    TCustomWSocket::Connect();
}

void TCustomSocksWSocket::Listen() {
    if (!socksServer_.empty()) return RaiseException("Listening is not supported thru socks server");
    TCustomWSocket::Listen();
}

// The owner gets OnSocksError, then a connect event carrying the code, then a close that fires
// session-closed with the code unless a close event was already reported.
void TCustomSocksWSocket::SocksError(int code, const std::string& text) {
    if (OnSocksError) OnSocksError(this, code, text);
    TCustomWSocket::TriggerSessionConnected(static_cast<std::uint16_t>(code));
    InternalClose(true, static_cast<std::uint16_t>(code));
}

// While the negotiation is in its first state, the TCP connect to the proxy is intercepted. On
// success Start sends the greeting, and the owner's connect event comes later through
// socks_.connected. On failure the negotiation is closed and the owner gets the error.
void TCustomSocksWSocket::TriggerSessionConnected(std::uint16_t error) {
    if (socks_.State() != 1) return TCustomWSocket::TriggerSessionConnected(error);
    if (OnSocksConnected) OnSocksConnected(this, error);
    if (error != 0) {
        socks_.Closed();
        return TCustomWSocket::TriggerSessionConnected(error);
    }
    socks_.Start();
}

// A close during the negotiation is reported to the negotiation before the owner.
void TCustomSocksWSocket::TriggerSessionClosed(std::uint16_t error) {
    if (socks_.State() != 0) socks_.Closed();
    TCustomWSocket::TriggerSessionClosed(error);
}

// While negotiating, up to kReplySize bytes are read here and fed to the negotiation instead of
// the owner. The method returns true so AsyncReceive does not discard data. Code 10035 is ignored;
// other errors end the negotiation.
bool TCustomSocksWSocket::TriggerDataAvailable(std::uint16_t error) {
    if (socks_.State() == 0) return TCustomWSocket::TriggerDataAvailable(error);
    char buffer[SocksNegotiation::kReplySize];
    int got = BaseRecv(buffer, sizeof(buffer), 0);
    if (got < 0) {
        int code = Api().LastError();
        if (code != 10035) SocksError(code, "data receive error");
        return true;
    }
    if (got > 0) socks_.Feed(buffer, got);
    return true;
}

// Bytes kept from behind the proxy answer are reported and served before anything the socket
// holds.
int TCustomSocksWSocket::RcvdCount() {
    if (!afterReply_.empty()) return static_cast<int>(afterReply_.size());
    return TCustomWSocket::RcvdCount();
}

int TCustomSocksWSocket::DoRecv(void* buffer, int len, int flags) {
    if (!afterReply_.empty() && len > 0) {
        int count = std::min(len, static_cast<int>(afterReply_.size()));
        std::memcpy(buffer, afterReply_.data(), static_cast<std::size_t>(count));
        afterReply_.erase(0, static_cast<std::size_t>(count));
        return count;
    }
    return TCustomWSocket::DoRecv(buffer, len, flags);
}

// ---------------------------------------------------------------- line mode

TCustomLineWSocket::TCustomLineWSocket(NetPlatform& platform) : TCustomSocksWSocket(platform) {}

// When data is already buffered, a posted message delivers it later in the new mode.
void TCustomLineWSocket::SetLineMode(bool on) {
    if (on == lineMode_) return;
    lineMode_ = on;
    if (!rcvdBuf_.empty() && window_) window_->Post(wsmsg::kLineBuffered, 0, 0);
}

// Delivers buffered data after a mode switch. In line mode it offers lines; otherwise the owner's
// reads take the buffer first through DoRecv. Without a handler the buffer is dropped, and the
// loop stops once a pass makes no progress.
void TCustomLineWSocket::WndProc(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg != wsmsg::kLineBuffered) return TCustomSocksWSocket::WndProc(msg, wParam, lParam);
    // Deliver what was buffered when line mode was switched.
    while (!rcvdBuf_.empty()) {
        std::size_t before = rcvdBuf_.size();
        if (lineMode_) {
            if (!OfferLines(0)) break;
        } else if (!TCustomSocksWSocket::TriggerDataAvailable(0)) {
            rcvdBuf_.clear();
        }
        if (rcvdBuf_.size() == before) break;
    }
}

// Edits only the bytes from `from` on. Backspace removes the previous character and echoes "\b
// \b". Tab pads to the next multiple of 8, counted from the start of the buffer: with 5 characters
// before it, 3 spaces. The echo goes out only with LineEcho on a connected socket.
void TCustomLineWSocket::EditLine(std::string& buffer, std::size_t from) {
    std::string out = buffer.substr(0, from);
    std::string echo;
    for (std::size_t i = from; i < buffer.size(); ++i) {
        char c = buffer[i];
        if (c == '\b') {
            if (out.size() > from || (!out.empty() && from > 0)) {
                out.pop_back();
                echo += "\b \b";
            }
        } else if (c == '\t') {
            std::size_t spaces = 8 - out.size() % 8;
            out.append(spaces, ' ');
            echo.append(spaces, ' ');
        } else {
            out += c;
            echo += c;
        }
    }
    buffer = out;
    if (LineEcho && !echo.empty() && state_ == wsConnected) TCustomWSocket::SendStr(echo);
}

// lineReady_ is set while the handler runs, so RcvdCount and DoRecv expose exactly the first
// rcvdLen_ bytes. Those bytes are removed afterwards whether the handler read them or not, so a
// line must be read inside the handler.
bool TCustomLineWSocket::OfferLine(std::uint16_t error) {
    lineReady_ = true;
    bool handled = TCustomSocksWSocket::TriggerDataAvailable(error);
    lineReady_ = false;
    rcvdBuf_.erase(0, rcvdLen_);
    rcvdLen_ = 0;
    return handled;
}

// Offers each LineEnd-terminated line in turn. Example: with LineEnd "\r\n", "ab\r\ncd" offers
// "ab\r\n" (rcvdLen_ 4) and keeps "cd". After that, LineLimitExceeded lets the owner keep
// over-long data by clearing its flag.
bool TCustomLineWSocket::OfferLines(std::uint16_t error) {
    std::size_t pos;
    while ((pos = rcvdBuf_.find(LineEnd)) != std::string::npos) {
        rcvdLen_ = pos + LineEnd.size();
        OfferLine(error);
    }
    if (LineLimit > 0 && rcvdBuf_.size() > static_cast<std::size_t>(LineLimit)) {
        bool clear = true;
        if (OnLineLimitExceeded) OnLineLimitExceeded(this, static_cast<int>(rcvdBuf_.size()), clear);
        if (clear) rcvdBuf_.clear();
        // Over-long data kept by the owner is not offered as a last line.
        lineLimitExceeded_ = !clear;
    }
    return true;
}

// Passes straight through when not in line mode, when LineEnd is empty, or while Negotiating() is
// true. Otherwise it appends what the socket holds to rcvdBuf_ and then edits or echoes only the
// new bytes.
bool TCustomLineWSocket::TriggerDataAvailable(std::uint16_t error) {
    if (!lineMode_ || LineEnd.empty() || Negotiating()) return TCustomSocksWSocket::TriggerDataAvailable(error);
    // The SOCKS-level count is used so the size of data already buffered here is not counted
    // again.
    int count = TCustomSocksWSocket::RcvdCount();
    if (count <= 0) count = 255;
    std::size_t old = rcvdBuf_.size();
    rcvdBuf_.resize(old + static_cast<std::size_t>(count));
    int got = TCustomSocksWSocket::DoRecv(rcvdBuf_.data() + old, count, 0);
    rcvdBuf_.resize(old + static_cast<std::size_t>(std::max(got, 0)));
    if (got <= 0) return true;
    if (LineEdit)
        EditLine(rcvdBuf_, old);
    else if (LineEcho)
        TCustomWSocket::Send(rcvdBuf_.data() + old, got);
    OfferLines(error);
    return true;
}

// An unterminated last line is offered once before the close is reported, unless it is over-long
// data the owner chose to keep.
void TCustomLineWSocket::TriggerSessionClosed(std::uint16_t error) {
    if (lineMode_ && !rcvdBuf_.empty() && !lineLimitExceeded_) {
        rcvdLen_ = rcvdBuf_.size();
        OfferLine(error);
    }
    rcvdBuf_.clear();
    rcvdBuf_.shrink_to_fit();
    lineLimitExceeded_ = false;
    TCustomSocksWSocket::TriggerSessionClosed(error);
}

// Inside a line handler the count is the line's length; in raw mode, data left in the buffer is
// reported before the socket.
int TCustomLineWSocket::RcvdCount() {
    if (lineMode_ && lineReady_) return static_cast<int>(rcvdLen_);
    if (!lineMode_ && !rcvdBuf_.empty()) return static_cast<int>(rcvdBuf_.size());
    return TCustomSocksWSocket::RcvdCount();
}

// A line may be read in several parts: each read removes what it copied, and the line ends once
// rcvdLen_ reaches zero.
int TCustomLineWSocket::DoRecv(void* buffer, int len, int flags) {
    if (lineMode_ && lineReady_) {
        int count = std::min(len, static_cast<int>(rcvdLen_));
        std::memcpy(buffer, rcvdBuf_.data(), static_cast<std::size_t>(std::max(count, 0)));
        if (count == static_cast<int>(rcvdLen_)) {
            rcvdBuf_.erase(0, rcvdLen_);
            rcvdLen_ = 0;
            lineReady_ = false;
        } else if (count > 0) {
            rcvdBuf_.erase(0, static_cast<std::size_t>(count));
            rcvdLen_ -= static_cast<std::size_t>(count);
        }
        return count;
    }
    if (!lineMode_ && !rcvdBuf_.empty()) {
        int count = std::min(len, static_cast<int>(rcvdBuf_.size()));
        std::memcpy(buffer, rcvdBuf_.data(), static_cast<std::size_t>(count));
        rcvdBuf_.erase(0, static_cast<std::size_t>(count));
        return count;
    }
    return TCustomSocksWSocket::DoRecv(buffer, len, flags);
}

// ---------------------------------------------------------------- sync

int TCustomSyncWSocket::WaitUntilReady(const bool& flag) {
    // SyncTimeout is in the same milliseconds as NowMs; zero or negative means no timeout.
    // Example: SyncTimeout 5000 at time 1000 gives a deadline of 6000. Returns 0 only when the
    // flag was set without a timeout, and 12001 otherwise, including when the message loop ends.
    std::uint64_t deadline = platform_.NowMs() + static_cast<std::uint64_t>(std::max(SyncTimeout, 0));
    bool timedOut = false;
    bool alive = platform_.PumpUntil([&] {
        if (flag || terminated_) return true;
        if (SyncTimeout > 0 && platform_.NowMs() >= deadline) {
            timedOut = true;
            return true;
        }
        return false;
    });
    if (!alive) terminated_ = true;
    return flag && !timedOut ? 0 : 12001;
}

// The flag is cleared before proc runs, so a handler that sets it during the operation proc starts
// ends the wait.
int TCustomSyncWSocket::Synchronize(bool& flag, const std::function<void()>& proc) {
    flag = false;
    if (proc) proc();
    return WaitUntilReady(flag);
}

}  // namespace orvalink
