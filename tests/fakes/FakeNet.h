// A scripted stand-in for the socket library and the message loop, so the
// transport components run natively, deterministically, byte by byte.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/NetPlatform.h"

namespace nettest {

using namespace orvalink;

// Bytes from a list of numbers, for protocol bytes in tests.
inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// What one accepted connection of the fake server does.
struct FakeReply {
    std::vector<std::string> chunks;  // delivered one read notification each, after the request
    bool close = true;                // peer closes after the last chunk
    int closeError = 0;               // error reported with the close (10054 = reset)
    bool refuse = false;              // the connect fails with 10061
    std::string waitFor = "\r\n\r\n";   // chunks follow once the client sent this (empty: at once)
};

struct FakeConn {
    SockAddr to;
    std::string sent;
    std::string incoming;
    bool connectReported = false;
    bool peerClosed = false;
    bool closeReported = false;
    bool closedByUs = false;
    FakeReply reply;
    std::size_t nextChunk = 0;
    bool writeArmed = false;
    // A read left data behind: the library notifies again, as Winsock does.
    bool readRearmed = false;
};

class FakePlatform;

class FakeApi : public SocketApi {
public:
    explicit FakeApi(FakePlatform& p) : platform_(p) {}
    SocketHandle Socket(int, int, int) override;
    int Connect(SocketHandle s, const SockAddr& to) override;
    int Bind(SocketHandle, const SockAddr&) override { return 0; }
    int GetSockName(SocketHandle, SockAddr& name) override { name = SockAddr{0x0100007F, 0x5000}; return 0; }
    int GetPeerName(SocketHandle s, SockAddr& name) override;
    int Listen(SocketHandle, int) override { return 0; }
    SocketHandle Accept(SocketHandle, SockAddr*) override { return kNoSocket; }
    int Send(SocketHandle s, const void* data, int len, int flags) override;
    int SendTo(SocketHandle s, const void* data, int len, int flags, const SockAddr&) override {
        return Send(s, data, len, flags);
    }
    int Recv(SocketHandle s, void* buffer, int len, int flags) override;
    int RecvFrom(SocketHandle s, void* buffer, int len, int flags, SockAddr*) override {
        return Recv(s, buffer, len, flags);
    }
    int CloseSocket(SocketHandle s) override;
    int Shutdown(SocketHandle, int) override { return 0; }
    int SetOpt(SocketHandle, int, int, const void*, int) override { return 0; }
    int Available(SocketHandle s, unsigned long& count) override;
    int AsyncSelect(SocketHandle s, std::uintptr_t window, unsigned msg, long events) override;
    std::uintptr_t AsyncGetHostByName(std::uintptr_t window, unsigned msg, const std::string& name, char* buffer,
                                      int len) override;
    std::uintptr_t AsyncGetHostByAddr(std::uintptr_t, unsigned, std::uint32_t, char*, int) override { return 0; }
    int CancelAsyncRequest(std::uintptr_t handle) override;
    bool ReadHostEntry(const char* buffer, std::vector<std::uint32_t>& addrs, std::string& name) override;
    bool GetHostByName(const std::string& name, std::vector<std::uint32_t>& addrs, std::string& official) override;
    int GetServByName(const std::string& name, const std::string&) override { return name == "http" ? 80 : -1; }
    int GetProtoByName(const std::string& name) override { return name == "tcp" ? 6 : name == "udp" ? 17 : -1; }
    int LastError() override { return lastError_; }
    void SetLastError(int code) override { lastError_ = code; }

    std::map<SocketHandle, FakeConn> conns;
    std::vector<SocketHandle> order;  // connections in the order they were made
    std::map<std::string, std::uint32_t> hosts;
    std::deque<FakeReply> replies;    // one per connection, in order
    std::map<std::uintptr_t, std::string> pendingLookups;
    bool sendWouldBlock = false;
    int sendLimit = 0;  // most bytes one send takes (0 = all)
    bool reuseHandles = false;  // a new socket gets the handle of a closed one, as systems do

private:
    friend class FakePlatform;
    FakePlatform& platform_;
    int lastError_ = 0;
    SocketHandle nextHandle_ = 100;
    std::uintptr_t nextLookup_ = 7000;
    std::map<SocketHandle, std::pair<std::uintptr_t, unsigned>> select_;
};

class FakePlatform : public NetPlatform {
public:
    FakePlatform();
    SocketApi& Api() override { return api; }
    std::unique_ptr<HiddenWindow> CreateHiddenWindow(MessageTarget& target, const char* className) override;
    bool ProcessMessages() override;
    bool PumpUntil(const std::function<bool()>& done) override;
    std::uint64_t NowMs() override { return now; }

    void Post(std::uintptr_t window, unsigned msg, std::uintptr_t w, std::intptr_t l);
    // Advances the scripted peer by one step; false when it has nothing left to do.
    bool Step();
    // Runs steps and messages until nothing happens any more.
    void Settle();

    FakeApi api;
    std::uint64_t now = 1000000;
    std::function<void()> onIdle;  // runs once per idle round while waiting
    int steps = 0;

    struct Msg {
        std::uintptr_t window;
        unsigned msg;
        std::uintptr_t w;
        std::intptr_t l;
    };
    std::deque<Msg> queue;
    std::map<std::uintptr_t, MessageTarget*> windows;
    std::uintptr_t nextWindow = 1;
};

}  // namespace nettest
