// The socket core against the scripted socket library: argument and state
// errors, the send queue, the receive loop and closing.
#include <gtest/gtest.h>

#include "net/NetText.h"
#include "net/WSocket.h"
#include "tests/fakes/FakeNet.h"

namespace {

using namespace orvalink;
using nettest::FakePlatform;

// Returns the message of an ESocketException thrown by action, or an empty string when it returns
// normally.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ESocketException& e) {
        return e.what();
    }
    return "";
}

// Sets up a socket already connected to a scripted peer, recording connect and close events as
// text with their error codes.
struct Connected {
    FakePlatform platform;
    // platform is declared first, so it is built before the socket that takes it in its
    // constructor.
    TWSocket socket{platform};
    nettest::FakeConn* conn = nullptr;
    std::vector<std::string> events;

    explicit Connected(bool keepOpen = true) {
        nettest::FakeReply reply;
        reply.close = !keepOpen;
        // The scripted peer waits for a request that no test sends, so it sends nothing; keepOpen
        // false lets it close instead.
        reply.waitFor = "never";
        platform.api.replies.push_back(reply);
        socket.OnSessionConnected = [this](TCustomWSocket*, std::uint16_t e) { events.push_back("connected " + std::to_string(e)); };
        socket.OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { events.push_back("closed " + std::to_string(e)); };
        socket.SetAddr("10.0.0.1");
        socket.SetPort("80");
        socket.Connect();
        platform.Settle();
        // conn is the fake connection behind the socket's handle, where a test stages incoming
        // data and reads what was sent.
        conn = &platform.api.conns[socket.Handle()];
    }
    // Posts a socket notification as the socket library would, event bits low and error in the
    // high 16 bits, then runs the message loop so the handlers finish before this returns.
    void Notify(long events, int error = 0) {
        platform.Post(socket.WindowHandle(), wsmsg::kAsyncSelect, static_cast<std::uintptr_t>(socket.Handle()),
                      static_cast<std::intptr_t>(events | (error << 16)));
        platform.ProcessMessages();
    }
};

TEST(WSocket, ArgumentAndStateErrors) {
    FakePlatform platform;
    TWSocket s(platform);
    // Connect checks the port before the address, so each missing setting is reported in turn.
    EXPECT_EQ(ErrorOf([&] { s.Connect(); }), "Connect: No Port Specified");
    s.SetPort("80");
    EXPECT_EQ(ErrorOf([&] { s.Connect(); }), "Connect: No IP Address Specified");
    s.SetAddr("10.0.0.1");
    s.SetPort("99999");
    // A bad port is reported with the resolver's own text behind a connect prefix.
    EXPECT_EQ(ErrorOf([&] { s.Connect(); }), "connect: WSocketResolvePort: Invalid Port.");
    EXPECT_EQ(ErrorOf([&] { s.SetSendFlags(7); }), "Invalid SendFlags");
    EXPECT_EQ(ErrorOf([&] { s.DnsLookup(""); }), "DNS lookup: invalid host name.");

    Connected c;
    EXPECT_EQ(c.socket.State(), wsConnected);
    // The port can only change while closed, and the old value stays.
    EXPECT_EQ(ErrorOf([&] { c.socket.SetPort("81"); }), "Cannot change Port if not closed");
    EXPECT_EQ(c.socket.Port(), "80");
    EXPECT_EQ(ErrorOf([&] { c.socket.SetPort("80"); }), "");  // same value: nothing to do
    EXPECT_EQ(ErrorOf([&] { c.socket.Connect(); }), "Connect: Socket already in use");
    EXPECT_EQ(c.socket.PeerAddr(), "10.0.0.1");
    c.socket.Close();
    EXPECT_EQ(c.events, (std::vector<std::string>{"connected 0", "closed 0"}));
    // A close forgets address and port.
    EXPECT_EQ(ErrorOf([&] { c.socket.Connect(); }), "Connect: No Port Specified");
    // After a close the peer address reads "error".
    EXPECT_EQ(c.socket.PeerAddr(), "error");

    // Without an exception handler errors go to OnError, with LastError set.
    TWSocket quiet(platform);
    int reported = 0;
    quiet.OnError = [&](TCustomWSocket*) { ++reported; };
    std::uint16_t lookupError = 0;
    quiet.OnDnsLookupDone = [&](TCustomWSocket*, std::uint16_t e) { lookupError = e; };
    // Both the missing-port connect and the empty lookup go to OnError instead of throwing, so it
    // counts 2.
    quiet.Connect();
    quiet.DnsLookup("");
    EXPECT_EQ(reported, 2);
    // The lookup also finishes with error 10022 on OnDnsLookupDone.
    EXPECT_EQ(lookupError, 10022);
    // A dotted address completes the lookup at once with no error and a single result.
    quiet.DnsLookup("10.1.2.3");
    EXPECT_EQ(lookupError, 0);
    EXPECT_EQ(quiet.DnsResult(), "10.1.2.3");
    EXPECT_EQ(quiet.DnsResultList(), (std::vector<std::string>{"10.1.2.3"}));
}

TEST(WSocket, SendQueueChunksPartialSendsAndLateWrites) {
    Connected c;
    std::vector<int> sends;
    int dataSent = 0;
    c.socket.OnSendData = [&](TCustomWSocket*, int n) { sends.push_back(n); };
    c.socket.OnDataSent = [&](TCustomWSocket*, std::uint16_t) { ++dataSent; };
    std::string data(3000, 'x');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);

    // The fake takes at most 1000 bytes per send call. With 1460-byte chunks (as the unlimited
    // case shows) each short send stops the loop until the next write notification: 1000 | 460,
    // 1000 | 460, 80.
    c.platform.api.sendLimit = 1000;
    // Send queues all 3000 bytes and returns their count even when only part goes out.
    EXPECT_EQ(c.socket.Send(data.data(), 3000), 3000);
    // A short send waits for the write notification.
    EXPECT_EQ(sends, (std::vector<int>{1000}));
    c.Notify(sockc::kFdWrite);
    c.Notify(sockc::kFdWrite);
    EXPECT_EQ(sends, (std::vector<int>{1000, 460, 1000, 460, 80}));
    EXPECT_EQ(c.conn->sent, data);
    // OnDataSent fires once, only after the whole queue has gone out.
    EXPECT_EQ(dataSent, 1);

    // All sent at once: the data-sent event still comes through the loop.
    c.platform.api.sendLimit = 0;
    sends.clear();
    dataSent = 0;
    c.socket.Send(data.data(), 3000);
    EXPECT_EQ(sends, (std::vector<int>{1460, 1460, 80}));
    // Even with nothing left queued, the data-sent event waits for the message loop instead of
    // firing inside Send.
    EXPECT_EQ(dataSent, 0);
    c.platform.ProcessMessages();
    EXPECT_EQ(dataSent, 1);

    // Would block: nothing sent until the network says so.
    c.platform.api.sendWouldBlock = true;
    sends.clear();
    c.socket.Send("abc", 3);
    // A would-block send leaves the data queued; the write notification then sends it.
    EXPECT_TRUE(sends.empty());
    c.platform.api.sendWouldBlock = false;
    c.Notify(sockc::kFdWrite);
    EXPECT_EQ(sends, (std::vector<int>{3}));
}

TEST(WSocket, CloseDeliversEverythingFirstAndLoopNeverSpins) {
    Connected c;
    std::string got;
    // Each call reads at most 1024 bytes, so the loop must call again while data remains.
    c.socket.OnDataAvailable = [&](TCustomWSocket* s, std::uint16_t) {
        char buffer[1024];
        int n = s->Receive(buffer, sizeof(buffer));
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        c.events.push_back("data " + std::to_string(n));
    };
    c.conn->incoming = std::string(2500, 'z');
    c.conn->peerClosed = true;
    c.Notify(sockc::kFdClose);
    EXPECT_EQ(got, std::string(2500, 'z'));
    // Before the close event the loop delivers all 2500 bytes as 1024, 1024 and 452.
    EXPECT_EQ(c.events, (std::vector<std::string>{"connected 0", "data 1024", "data 1024", "data 452", "closed 0"}));
    // The socket ends closed once the data is drained and the close is reported.
    EXPECT_EQ(c.socket.State(), wsClosed);

    // A handler that reads nothing ends the loop instead of spinning on it.
    Connected idle;
    int calls = 0;
    idle.socket.OnDataAvailable = [&](TCustomWSocket*, std::uint16_t) { ++calls; };
    idle.conn->incoming = "waiting";
    idle.Notify(sockc::kFdRead);
    // The incoming data stays unread, yet the handler is called once and the loop does not repeat
    // it.
    EXPECT_EQ(calls, 1);
}

TEST(WSocket, NotificationsOfAClosedHandleNeverReachTheNext) {
    FakePlatform platform;
    // With handle reuse the new connection gets the first one's handle, so old notifications carry
    // a handle that is valid again.
    platform.api.reuseHandles = true;
    TWSocket s(platform);
    int closes = 0;
    s.OnSessionClosed = [&](TCustomWSocket*, std::uint16_t) { ++closes; };
    for (int i = 0; i < 2; ++i) {
        nettest::FakeReply reply;
        reply.close = false;
        reply.waitFor = "never";
        platform.api.replies.push_back(reply);
    }
    s.SetAddr("10.0.0.1");
    s.SetPort("80");
    s.Connect();
    platform.Settle();
    SocketHandle first = s.Handle();
    // The peer's last data and close are on their way when we close ourselves.
    platform.Post(s.WindowHandle(), wsmsg::kAsyncSelect, static_cast<std::uintptr_t>(first), sockc::kFdRead);
    platform.Post(s.WindowHandle(), wsmsg::kAsyncSelect, static_cast<std::uintptr_t>(first), sockc::kFdClose);
    // The two notifications were posted before the close and are still queued when the new
    // connection starts.
    s.Close();
    s.SetAddr("10.0.0.1");
    s.SetPort("80");
    s.Connect();
    ASSERT_EQ(s.Handle(), first);
    platform.Settle();
    // The stale read and close are dropped: the new session stays connected and only the explicit
    // close was counted.
    EXPECT_EQ(s.State(), wsConnected);
    EXPECT_EQ(closes, 1);
}

}  // namespace

namespace {

TEST(SyncLayer, WaitsForTheFlagOrTheTimeout) {
    nettest::FakePlatform platform;
    orvalink::TWSocket s(platform);
    bool flag = false;
    // Set from the message loop, as an event handler would.
    EXPECT_EQ(s.Synchronize(flag, [&] { platform.onIdle = [&] { flag = true; }; }), 0);
    EXPECT_TRUE(flag);
    bool never = false;
    s.SyncTimeout = 3000;
    // When the flag stays false past SyncTimeout, WaitUntilReady gives up and returns 12001.
    EXPECT_EQ(s.WaitUntilReady(never), 12001);
}

}  // namespace
