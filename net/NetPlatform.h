// What the transport components need from the system: the socket library,
// hidden message windows, the nested message pump and a clock. The Windows
// build supplies the real ones (net/win32); tests supply scripted fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvalink {

using SocketHandle = std::intptr_t;
constexpr SocketHandle kNoSocket = -1;

// Socket constants as the socket library defines them.
namespace sockc {
constexpr int kStream = 1, kDgram = 2, kRaw = 3;
constexpr int kSolSocket = 0xFFFF, kIpProtoIp = 0, kIpProtoTcp = 6;
constexpr int kSoReuseAddr = 0x0004, kSoKeepAlive = 0x0008, kSoBroadcast = 0x0020, kSoLinger = 0x0080;
constexpr int kTcpNoDelay = 1;
constexpr int kIpMulticastIf = 2, kIpMulticastTtl = 3, kIpAddMembership = 5;
constexpr long kFdRead = 1, kFdWrite = 2, kFdOob = 4, kFdAccept = 8, kFdConnect = 16, kFdClose = 32;
}  // namespace sockc

struct SockAddr {
    std::uint32_t addr = 0;  // network order
    std::uint16_t port = 0;  // network order
};

// The socket library, function by function (failures return -1 and leave the
// code in LastError).
class SocketApi {
public:
    virtual ~SocketApi() = default;
    virtual SocketHandle Socket(int family, int type, int protocol) = 0;
    virtual int Connect(SocketHandle s, const SockAddr& to) = 0;
    virtual int Bind(SocketHandle s, const SockAddr& at) = 0;
    virtual int GetSockName(SocketHandle s, SockAddr& name) = 0;
    virtual int GetPeerName(SocketHandle s, SockAddr& name) = 0;
    virtual int Listen(SocketHandle s, int backlog) = 0;
    virtual SocketHandle Accept(SocketHandle s, SockAddr* from) = 0;
    virtual int Send(SocketHandle s, const void* data, int len, int flags) = 0;
    virtual int SendTo(SocketHandle s, const void* data, int len, int flags, const SockAddr& to) = 0;
    virtual int Recv(SocketHandle s, void* buffer, int len, int flags) = 0;
    virtual int RecvFrom(SocketHandle s, void* buffer, int len, int flags, SockAddr* from) = 0;
    virtual int CloseSocket(SocketHandle s) = 0;
    virtual int Shutdown(SocketHandle s, int how) = 0;
    virtual int SetOpt(SocketHandle s, int level, int name, const void* value, int len) = 0;
    // FIONREAD.
    virtual int Available(SocketHandle s, unsigned long& count) = 0;
    virtual int AsyncSelect(SocketHandle s, std::uintptr_t window, unsigned msg, long events) = 0;
    // Asynchronous lookups answer with a message to window; 0 = not started.
    virtual std::uintptr_t AsyncGetHostByName(std::uintptr_t window, unsigned msg, const std::string& name,
                                              char* buffer, int len) = 0;
    virtual std::uintptr_t AsyncGetHostByAddr(std::uintptr_t window, unsigned msg, std::uint32_t addr,
                                              char* buffer, int len) = 0;
    virtual int CancelAsyncRequest(std::uintptr_t handle) = 0;
    // Reads a host entry that an asynchronous lookup left in buffer.
    virtual bool ReadHostEntry(const char* buffer, std::vector<std::uint32_t>& addrs, std::string& name) = 0;
    virtual bool GetHostByName(const std::string& name, std::vector<std::uint32_t>& addrs, std::string& official) = 0;
    virtual int GetServByName(const std::string& name, const std::string& proto) = 0;  // host order or -1
    virtual int GetProtoByName(const std::string& name) = 0;                            // -1 when unknown
    virtual int LastError() = 0;
    virtual void SetLastError(int code) = 0;
};

// Receives the messages posted to a hidden window.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void HandleMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

class HiddenWindow {
public:
    virtual ~HiddenWindow() = default;
    virtual std::uintptr_t Handle() const = 0;
    virtual void Post(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // Drops messages of this kind still waiting for the window.
    virtual void DiscardPending(unsigned msg) = 0;
};

class NetPlatform {
public:
    virtual ~NetPlatform() = default;
    // The socket library; throws ESocketException when it cannot be loaded.
    virtual SocketApi& Api() = 0;
    // className names the window class (one per component kind).
    virtual std::unique_ptr<HiddenWindow> CreateHiddenWindow(MessageTarget& target, const char* className) = 0;
    // Dispatches pending messages and returns; false when the program closes.
    virtual bool ProcessMessages() = 0;
    // Pumps, sleeping while idle, until done() or the program closes;
    // false when it closes.
    virtual bool PumpUntil(const std::function<bool()>& done) = 0;
    virtual std::uint64_t NowMs() = 0;
};

}  // namespace orvalink
