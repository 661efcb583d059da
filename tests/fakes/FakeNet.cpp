/*
 * Implements an in-memory socket layer and message loop for the network tests. FakeApi keeps a
 * FakeConn per socket handle, holding its scripted reply, the bytes sent and the bytes waiting to
 * be read. FakePlatform queues window messages and delivers them to the registered MessageTarget.
 * Nothing happens on its own: Step releases at most one socket event per call, and PumpUntil or
 * Settle alternate between delivering queued messages and stepping. A socket reaches Step only
 * after Connect adds it to order and AsyncSelect registers a window and message for it.
 */
#include "tests/fakes/FakeNet.h"

#include <algorithm>
#include <cstring>

namespace nettest {
namespace {

// Messages posted to this window go through the shared queue. Its destructor removes the handle
// from the windows map, so messages still queued for it are dropped on delivery.
class FakeWindow : public HiddenWindow {
public:
    FakeWindow(FakePlatform& p, std::uintptr_t handle) : platform_(p), handle_(handle) {}
    ~FakeWindow() override { platform_.windows.erase(handle_); }
    std::uintptr_t Handle() const override { return handle_; }
    void Post(unsigned msg, std::uintptr_t w, std::intptr_t l) override { platform_.Post(handle_, msg, w, l); }
    // Removes only this window's queued messages of the given kind and keeps the rest in order.
    void DiscardPending(unsigned msg) override {
        auto& q = platform_.queue;
        for (auto it = q.begin(); it != q.end();)
            it = it->window == handle_ && it->msg == msg ? q.erase(it) : it + 1;
    }

private:
    FakePlatform& platform_;
    std::uintptr_t handle_;
};

// Packs the event into the low bits and the error into the bits from 16 up, forming the l argument
// of a select message. Select(16 | 2, 0) gives 18.
std::intptr_t Select(long event, int error) { return static_cast<std::intptr_t>(event | (error << 16)); }

}  // namespace

SocketHandle FakeApi::Socket(int, int, int) {
    SocketHandle h = nextHandle_++;
    // With reuseHandles, a handle closed by us is handed out again (the last one the loop meets).
    // It is dropped from order until Connect appends it, and its FakeConn is replaced by an empty
    // one. nextHandle_ still advances.
    if (reuseHandles) {
        for (auto& [handle, conn] : conns)
            if (conn.closedByUs) h = handle;
        std::erase(order, h);
    }
    conns[h] = FakeConn{};
    return h;
}

int FakeApi::Connect(SocketHandle s, const SockAddr& to) {
    FakeConn& c = conns[s];
    c.to = to;
    // Each connect consumes the next scripted reply in call order. When none are left, the
    // connection is set to be refused.
    if (!replies.empty()) {
        c.reply = replies.front();
        replies.pop_front();
    } else {
        c.reply.refuse = true;
    }
    order.push_back(s);
    // Connect never completes at once: it returns -1 with 10035, and Step reports the outcome as
    // the socket's first event.
    lastError_ = 10035;
    return -1;
}

int FakeApi::GetPeerName(SocketHandle s, SockAddr& name) {
    name = conns[s].to;
    return 0;
}

int FakeApi::Send(SocketHandle s, const void* data, int len, int) {
    auto it = conns.find(s);
    if (it == conns.end() || it->second.closedByUs) {
        lastError_ = 10038;
        return -1;
    }
    if (sendWouldBlock) {
        lastError_ = 10035;
        // Arming makes Step post a write event for this socket once sendWouldBlock is cleared.
        it->second.writeArmed = true;
        return -1;
    }
    // A positive sendLimit makes sends partial: with sendLimit 4, a 10-byte send stores and
    // returns 4.
    int take = sendLimit > 0 ? std::min(len, sendLimit) : len;
    it->second.sent.append(static_cast<const char*>(data), static_cast<std::size_t>(take));
    return take;
}

int FakeApi::Recv(SocketHandle s, void* buffer, int len, int) {
    auto it = conns.find(s);
    if (it == conns.end() || it->second.closedByUs) {
        lastError_ = 10038;
        return -1;
    }
    FakeConn& c = it->second;
    // When nothing is buffered, the result is 0 once the peer has closed, and otherwise -1 with
    // 10035.
    if (c.incoming.empty()) {
        if (c.peerClosed) return 0;
        lastError_ = 10035;
        return -1;
    }
    int count = std::min(len, static_cast<int>(c.incoming.size()));
    std::memcpy(buffer, c.incoming.data(), static_cast<std::size_t>(std::max(count, 0)));
    c.incoming.erase(0, static_cast<std::size_t>(std::max(count, 0)));
    // Leftover bytes ask Step for another read event. For example, with 10 bytes buffered and len
    // 4, Recv returns 4 and leaves 6 with readRearmed set.
    c.readRearmed = !c.incoming.empty();
    return count;
}

int FakeApi::CloseSocket(SocketHandle s) {
    auto it = conns.find(s);
    if (it == conns.end()) {
        lastError_ = 10038;
        return -1;
    }
    // The entry stays, marked as closed, so Step skips it and Socket can reuse the handle. Only
    // its select registration is removed.
    it->second.closedByUs = true;
    select_.erase(s);
    return 0;
}

int FakeApi::Available(SocketHandle s, unsigned long& count) {
    auto it = conns.find(s);
    if (it == conns.end() || it->second.closedByUs) {
        lastError_ = 10038;
        return -1;
    }
    count = static_cast<unsigned long>(it->second.incoming.size());
    return 0;
}

int FakeApi::AsyncSelect(SocketHandle s, std::uintptr_t window, unsigned msg, long) {
    if (msg == 0)
        select_.erase(s);
    else
        select_[s] = {window, msg};
    return 0;
}

std::uintptr_t FakeApi::AsyncGetHostByName(std::uintptr_t window, unsigned msg, const std::string& name, char* buffer,
                                           int) {
    std::uintptr_t handle = nextLookup_++;
    pendingLookups[handle] = name;
    auto it = hosts.find(name);
    // An unknown name writes address 0 into the buffer and puts 11001 in the high half of the
    // reply's l.
    std::uint32_t addr = it == hosts.end() ? 0 : it->second;
    std::memcpy(buffer, &addr, 4);
    // The reply is queued immediately and reaches the window on the next ProcessMessages or
    // PumpUntil round.
    platform_.Post(window, msg, handle, it == hosts.end() ? (11001 << 16) : 0);
    return handle;
}

int FakeApi::CancelAsyncRequest(std::uintptr_t handle) {
    // Only the pendingLookups record is removed; a reply already queued stays in the queue.
    pendingLookups.erase(handle);
    return 0;
}

bool FakeApi::ReadHostEntry(const char* buffer, std::vector<std::uint32_t>& addrs, std::string& name) {
    std::uint32_t addr;
    std::memcpy(&addr, buffer, 4);
    addrs.assign(1, addr);
    name = "fake.host";
    return true;
}

bool FakeApi::GetHostByName(const std::string& name, std::vector<std::uint32_t>& addrs, std::string& official) {
    auto it = hosts.find(name);
    if (it == hosts.end()) {
        lastError_ = 11001;
        return false;
    }
    addrs.assign(1, it->second);
    official = name;
    return true;
}

FakePlatform::FakePlatform() : api(*this) {}

std::unique_ptr<HiddenWindow> FakePlatform::CreateHiddenWindow(MessageTarget& target, const char*) {
    std::uintptr_t handle = nextWindow++;
    windows[handle] = &target;
    return std::make_unique<FakeWindow>(*this, handle);
}

void FakePlatform::Post(std::uintptr_t window, unsigned msg, std::uintptr_t w, std::intptr_t l) {
    queue.push_back(Msg{window, msg, w, l});
}

bool FakePlatform::ProcessMessages() {
    // Messages posted while handling are drained in the same call.
    while (!queue.empty()) {
        Msg m = queue.front();
        queue.pop_front();
        auto it = windows.find(m.window);
        if (it != windows.end()) it->second->HandleMessage(m.msg, m.w, m.l);
    }
    return true;
}

bool FakePlatform::Step() {
    ++steps;
    // Sockets are visited in connect order, and at most one event is posted per call, so the
    // earliest socket with pending work goes first.
    for (SocketHandle h : api.order) {
        FakeConn& c = api.conns[h];
        if (c.closedByUs) continue;
        auto sel = api.select_.find(h);
        if (sel == api.select_.end()) continue;
        auto [window, msg] = sel->second;
        // A registered socket's first event is its connect result: a connect with error 10061 if
        // refused, otherwise connect and write together.
        if (!c.connectReported) {
            c.connectReported = true;
            if (c.reply.refuse) {
                Post(window, msg, static_cast<std::uintptr_t>(h), Select(16, 10061));
            } else {
                Post(window, msg, static_cast<std::uintptr_t>(h), Select(16 | 2, 0));
            }
            return true;
        }
        if (c.writeArmed && !api.sendWouldBlock) {
            c.writeArmed = false;
            Post(window, msg, static_cast<std::uintptr_t>(h), Select(2, 0));
            return true;
        }
        // The flag is cleared even if the buffer has since been emptied, so no read event is
        // posted for an empty buffer.
        if (c.readRearmed) {
            c.readRearmed = false;
            if (!c.incoming.empty()) {
                Post(window, msg, static_cast<std::uintptr_t>(h), Select(1, 0));
                return true;
            }
        }
        // A reply with waitFor holds back its chunks until the client has sent that text.
        if (!c.reply.waitFor.empty() && c.sent.find(c.reply.waitFor) == std::string::npos) continue;
        if (c.nextChunk < c.reply.chunks.size()) {
            c.incoming += c.reply.chunks[c.nextChunk++];
            Post(window, msg, static_cast<std::uintptr_t>(h), Select(1, 0));
            return true;
        }
        // The close event is posted once, after the last chunk, and carries closeError. From then
        // on, Recv on an empty buffer returns 0.
        if (c.reply.close && !c.closeReported && c.nextChunk >= c.reply.chunks.size()) {
            c.closeReported = true;
            c.peerClosed = true;
            Post(window, msg, static_cast<std::uintptr_t>(h), Select(32, c.reply.closeError));
            return true;
        }
    }
    return false;
}

bool FakePlatform::PumpUntil(const std::function<bool()>& done) {
    // Runs at most 200000 rounds before returning false. done is checked before each round.
    for (int round = 0; round < 200000; ++round) {
        if (done()) return true;
        if (!queue.empty()) {
            Msg m = queue.front();
            queue.pop_front();
            auto it = windows.find(m.window);
            if (it != windows.end()) it->second->HandleMessage(m.msg, m.w, m.l);
            continue;
        }
        // The hook runs only when no message is queued, and it is cleared first so it can install
        // a new one.
        if (onIdle) {
            auto hook = onIdle;
            onIdle = nullptr;
            hook();
            continue;
        }
        if (!Step()) now += 1000;  // nothing to do: time passes
    }
    return false;
}

// Unlike PumpUntil, it neither runs onIdle nor advances now. It stops once the queue is empty and
// Step finds nothing, or after 100000 rounds.
void FakePlatform::Settle() {
    for (int i = 0; i < 100000; ++i) {
        if (!queue.empty()) {
            ProcessMessages();
            continue;
        }
        if (!Step()) return;
    }
}

}  // namespace nettest
