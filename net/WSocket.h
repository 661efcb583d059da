// Event-driven, non-blocking socket. The socket library's notifications
// arrive as messages to a hidden window the socket owns and become events;
// outgoing data waits in a queue of fixed-size chunks until the network takes
// it. Layers: TCustomWSocket, SOCKS, line mode, synchronous wait, TWSocket.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/NetPlatform.h"
#include "net/Socks.h"
#include "net/WSockBuf.h"

namespace orvalink {

// Carries only a message; its constructors are inherited from std::runtime_error, so it is built
// from a string.
class ESocketException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every socket starts in wsClosed (the default of state_), and OnChangeState receives the old
// state first and then the new one.
enum TSocketState { wsInvalidState, wsOpened, wsBound, wsConnecting, wsConnected, wsAccepting, wsListening, wsClosed };
enum TSocketSendFlags { wsSendNormal = 0, wsSendUrgent = 1 };
enum TSocketLingerOnOff { wsLingerOff, wsLingerOn, wsLingerNoSet };
// The values are distinct bits, so several can be combined in the int ComponentOptions, whose
// default of 0 sets none of them.
enum TWSocketOption { wsoNoReceiveLoop = 1, wsoTcpNoDelay = 2 };

// Messages of the socket's hidden window.
namespace wsmsg {
// Each constant is a separate message number that reaches the socket through HandleMessage;
// kLineBuffered is set apart from the contiguous block 1025 to 1030.
constexpr unsigned kAsyncSelect = 1025, kHostLookup = 1026, kAddrLookup = 1027, kClose = 1028, kRelease = 1029,
                   kTestException = 1030, kLineBuffered = 1044;
}

// These helpers take the socket library as a parameter rather than reading it from a socket, so
// they can run without any socket object; the results are a 32-bit host value, a 16-bit port and
// an int protocol number.
std::uint32_t WSocketResolveHost(SocketApi& api, const std::string& text);
std::uint16_t WSocketResolvePort(SocketApi& api, const std::string& port, const std::string& proto);
int WSocketResolveProto(SocketApi& api, const std::string& text);

// Copying is deleted because each object owns a single socket handle and a single hidden window
// through a unique_ptr, and two copies would share both.
class TCustomWSocket : public MessageTarget {
public:
    using TNotify = std::function<void(TCustomWSocket*)>;
    using TErrorEvent = std::function<void(TCustomWSocket*, std::uint16_t)>;

    // The platform is kept as a reference in platform_, so it must outlive the socket.
    explicit TCustomWSocket(NetPlatform& platform);
    ~TCustomWSocket() override;
    TCustomWSocket(const TCustomWSocket&) = delete;
    TCustomWSocket& operator=(const TCustomWSocket&) = delete;

    // Properties.
    const std::string& Addr() const { return addr_; }
    void SetAddr(const std::string& value);
    const std::string& Port() const { return port_; }
    virtual void SetPort(const std::string& value);
    const std::string& Proto() const { return proto_; }
    virtual void SetProto(const std::string& value);
    const std::string& LocalAddr() const { return localAddr_; }
    void SetLocalAddr(const std::string& value);
    const std::string& LocalPort() const { return localPort_; }
    void SetLocalPort(const std::string& value);
    std::string PeerAddr();
    std::string PeerPort();
    std::string GetXPort();  // local port text
    std::string GetXAddr();  // local address text
    const std::string& DnsResult() const { return dnsResult_; }
    const std::vector<std::string>& DnsResultList() const { return dnsResultList_; }
    TSocketState State() const { return state_; }
    long long ReadCount() const { return readCount_; }
    int LastError() const { return lastError_; }
    // Text of the last error reported through OnError.
    const std::string& LastErrorText() const { return lastErrorText_; }
    void ClearLastErrorText() { lastErrorText_.clear(); }
    void SetLastErrorValue(int code) { lastError_ = code; }
    TSocketSendFlags SendFlags() const { return sendFlags_; }
    // Takes a plain int even though SendFlags returns the TSocketSendFlags enum.
    void SetSendFlags(int flags);
    int ComponentOptions = 0;
    int FlushTimeout = 60;
    bool MultiThreaded = false;
    bool MultiCast = false;
    std::string MultiCastAddrStr;
    int MultiCastIpTTL = 1;
    bool ReuseAddr = false;
    // By default linger is on with a timeout of 0.
    TSocketLingerOnOff LingerOnOff = wsLingerOn;
    int LingerTimeout = 0;
    SocketHandle Handle() const { return handle_; }
    bool Terminated() const { return terminated_; }
    NetPlatform& Platform() { return platform_; }

    // Events.
    TErrorEvent OnDataAvailable, OnDataSent, OnSessionClosed, OnSessionAvailable, OnSessionConnected,
        OnSocksConnected, OnDnsLookupDone;
    std::function<void(TCustomWSocket*, int)> OnSendData;
    std::function<void(TCustomWSocket*, TSocketState, TSocketState)> OnChangeState;
    TNotify OnError;
    std::function<void(TCustomWSocket*, const std::exception&, bool&)> OnBgException;
    // Fired by the release message; the owner frees the component then.
    TNotify OnRelease;

    // Operations.
    virtual void Connect();
    virtual void Listen();
    SocketHandle Accept();
    void Dup(SocketHandle handle);
    void Close();
    void CloseDelayed();
    void Release();
    void Abort();
    void Shutdown(int how);
    void Flush();
    void WaitForClose();
    void Pause();
    void Resume();
    bool MessagePump();

    int Send(const void* data, int len);
    int SendStr(const std::string& text);
    int SendTo(const SockAddr& to, const void* data, int len);
    int Receive(void* buffer, int len);
    std::string ReceiveStr();
    int ReceiveFrom(void* buffer, int len, SockAddr* from);
    virtual int RcvdCount();

    void DnsLookup(const std::string& host);
    void ReverseDnsLookup(const std::string& address);
    void CancelDnsLookup();

    // Overrides MessageTarget so that messages sent to the hidden window arrive here; the virtual
    // WndProc is the point where derived layers can intercept them.
    void HandleMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    // Returns 0 while no hidden window exists.
    std::uintptr_t WindowHandle() const { return window_ ? window_->Handle() : 0; }

protected:
    virtual void WndProc(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
    void InitDefaults();
    std::optional<SockAddr> NameOf(bool peer, const char* function);
    bool PrepareLookup(bool valid, const char* invalidText);
    void LookupNotStarted(const std::string& name);
    bool AssignWhileClosed(std::string& field, bool& assigned, bool& resolved, const std::string& value,
                           const char* name);
    // shut selects whether a shutdown step is part of the close, and error is the code that
    // accompanies it.
    void InternalClose(bool shut, std::uint16_t error);
    void Bind();
    virtual int RealSend(const void* data, int len);
    void RaiseException(const std::string& text);
    void HandleBackGroundException(const std::exception& e);
    void SocketError(const std::string& function);
    void ChangeState(TSocketState state);
    void TryToSend();
    void SetLingerOption();
    // Reads what a data notification announced. drain: the peer has closed,
    // read everything left; otherwise at most kMostBytesPerNotification, and
    // the socket library notifies again for the rest, so a peer sending
    // without pause cannot hold the message loop.
    void AsyncReceive(std::uint16_t error, int options, bool drain = false);
    void ResolveForConnect();

    virtual bool TriggerDataAvailable(std::uint16_t error);
    virtual void TriggerSessionAvailable(std::uint16_t error);
    virtual void TriggerSessionConnected(std::uint16_t error);
    virtual void TriggerSessionClosed(std::uint16_t error);
    virtual void TriggerDataSent(std::uint16_t error);
    virtual void TriggerDnsLookupDone(std::uint16_t error);
    void TriggerChangeState(TSocketState oldState, TSocketState newState);
    // Derived layers override DoRecv and RcvdCount to add their own buffering, while BaseRecv
    // always reads straight from the library.
    virtual int DoRecv(void* buffer, int len, int flags);
    virtual void OnClosedDefaults() {}

    SocketApi& Api();
    // Straight from the library, below every layer.
    int BaseRecv(void* buffer, int len, int flags);

    NetPlatform& platform_;
    std::unique_ptr<HiddenWindow> window_;
    SocketHandle handle_ = kNoSocket;
    // Outgoing data waits in this deque of TBuffer chunks until it can be sent.
    std::deque<TBuffer> queue_;
    int bufSize_ = 1460;
    SockAddr sin_{};
    // The defaults describe a TCP socket bound to any local address on port 0.
    std::string addr_, port_, proto_ = "tcp", localAddr_ = "0.0.0.0", localPort_ = "0";
    // Each endpoint field has an assigned flag and a resolved flag. protoAssigned_ starts true
    // because proto_ already has the value "tcp", and protoNumber_ 6 with a stream socket type
    // matches that default.
    bool addrAssigned_ = false, addrResolved_ = false, portAssigned_ = false, portResolved_ = false;
    bool protoAssigned_ = true, protoResolved_ = false, localPortResolved_ = false;
    int protoNumber_ = 6, socketType_ = sockc::kStream;
    std::uint16_t localPortNumber_ = 0;
    long selectEvents_ = 0;
    std::uintptr_t dnsLookupHandle_ = 0;
    // This zero-filled buffer of 1025 bytes stays in the object for as long as an asynchronous
    // lookup is in progress.
    char dnsLookupBuffer_[1025] = {};
    // These fields store the wParam and lParam of a lookup message, and savedLookupValid_ tells
    // whether the stored pair is current.
    bool savedLookupValid_ = false;
    std::uintptr_t savedLookupW_ = 0;
    std::intptr_t savedLookupL_ = 0;
    // allSent_ starts true because the queue starts empty.
    bool allSent_ = true, paused_ = false, closeInvoked_ = false, terminated_ = false, bufferFilled_ = false;
    bool destroying_ = false;
    std::string dnsResult_;
    std::vector<std::string> dnsResultList_;
    TSocketState state_ = wsClosed;
    // readCount_ and socketBytesRead_ are 64-bit, so long sessions do not overflow them.
    long long readCount_ = 0;
    long long socketBytesRead_ = 0;
    int lastError_ = 0;
    std::string lastErrorText_;
    TSocketSendFlags sendFlags_ = wsSendNormal;
};

// The SOCKS layer replaces Connect, Listen and the receive hooks, so while a negotiation runs it
// can handle the traffic before the application sees any of it.
class TCustomSocksWSocket : public TCustomWSocket {
public:
    explicit TCustomSocksWSocket(NetPlatform& platform);

    const std::string& SocksServer() const { return socksServer_; }
    void SetSocksServer(const std::string& value);
    const std::string& SocksPort() const { return socksPort_; }
    void SetSocksPort(const std::string& value);
    const std::string& SocksLevel() const { return socksLevel_; }
    void SetSocksLevel(const std::string& value);
    std::string SocksUsercode, SocksPassword;
    bool SocksAuthenticateUsercode = false;
    const SocksNegotiation& Negotiation() const { return socks_; }

    std::function<void(TCustomWSocket*, int, const std::string&)> OnSocksError;
    std::function<void(TCustomWSocket*, int)> OnSocksAuthState;

    void Connect() override;
    void Listen() override;
    int RcvdCount() override;

protected:
    void TriggerSessionConnected(std::uint16_t error) override;
    void TriggerSessionClosed(std::uint16_t error) override;
    bool TriggerDataAvailable(std::uint16_t error) override;
    int DoRecv(void* buffer, int len, int flags) override;
    void OnClosedDefaults() override;
    // Any nonzero state of socks_ means a negotiation is still in progress.
    bool Negotiating() const { return socks_.State() != 0; }

private:
    void SocksError(int code, const std::string& text);

    // The default SOCKS level is "5", and server and port start empty.
    std::string socksServer_, socksPort_, socksLevel_ = "5";
    SocksNegotiation socks_;
    std::string afterReply_;  // application bytes that came with the answer
};

// The line layer overrides DoRecv, RcvdCount and the data and close triggers, so that in line mode
// received bytes collect in rcvdBuf_ and are offered as lines.
class TCustomLineWSocket : public TCustomSocksWSocket {
public:
    explicit TCustomLineWSocket(NetPlatform& platform);

    bool LineMode() const { return lineMode_; }
    void SetLineMode(bool on);
    // LineLimit defaults to 65536 and LineEnd to CR LF; OnLineLimitExceeded gets an int and a bool
    // reference that the handler can set.
    int LineLimit = 65536;
    std::string LineEnd = "\r\n";
    bool LineEcho = false, LineEdit = false;
    std::function<void(TCustomWSocket*, int, bool&)> OnLineLimitExceeded;

    int RcvdCount() override;
    // Applies backspace and tab editing to the bytes from position from on.
    void EditLine(std::string& buffer, std::size_t from);

protected:
    void WndProc(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool TriggerDataAvailable(std::uint16_t error) override;
    void TriggerSessionClosed(std::uint16_t error) override;
    int DoRecv(void* buffer, int len, int flags) override;

private:
    // OfferLines and OfferLine both take the notification's error code and return a bool, as
    // TriggerDataAvailable does.
    bool OfferLines(std::uint16_t error);
    bool OfferLine(std::uint16_t error);

    bool lineMode_ = false;
    std::string rcvdBuf_;
    // rcvdBuf_ can hold more than the line on offer; lineReady_ records whether a line is
    // currently waiting.
    std::size_t rcvdLen_ = 0;  // length of the line on offer
    bool lineReady_ = false, lineLimitExceeded_ = false;
};

// The synchronous layer adds blocking waits on top of the line layer.
class TCustomSyncWSocket : public TCustomLineWSocket {
public:
    explicit TCustomSyncWSocket(NetPlatform& platform) : TCustomLineWSocket(platform) {}
    int SyncTimeout = 0;  // ms, 0 = none
    // 0 when flag was set, 12001 on timeout or when the program closes.
    int WaitUntilReady(const bool& flag);
    // The flag is passed by reference together with a procedure to run, which lets the procedure
    // start an operation whose completion sets the flag.
    int Synchronize(bool& flag, const std::function<void()>& proc);
};

// TWSocket only passes the platform to the synchronous layer and adds no members of its own.
class TWSocket : public TCustomSyncWSocket {
public:
    explicit TWSocket(NetPlatform& platform) : TCustomSyncWSocket(platform) {}
};

}  // namespace orvalink
