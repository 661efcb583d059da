/*
 * Tests the SOCKS 4, 4A and 5 client negotiation on its own and through the socket class.
 * Negotiate wires the negotiation's callbacks into an Outcome, sends the request and feeds
 * scripted server answers in fixed-size pieces, so each level is checked for every way its replies
 * can be split. A table maps each server failure to its error code and text, and two socket tests
 * cover the SOCKS setters, a connect through a fake server, and line mode with its length limit.
 */
#include <gtest/gtest.h>

#include "net/Socks.h"
#include "net/WSocket.h"
#include "tests/fakes/FakeNet.h"

namespace {

using namespace orvalink;

using nettest::Bytes;

// sent gathers every byte the client writes; leftover holds the bytes that followed the final
// reply; auth records each reported authentication state in order.
struct Outcome {
    std::string sent, leftover, error;
    int errorCode = 0;
    std::vector<int> auth;
    bool connected = false;
    std::string boundAddr, boundPort;
};

// Runs one negotiation; the server's bytes arrive in pieces of `piece` bytes.
Outcome Negotiate(SocksNegotiation::Settings settings, const std::vector<std::string>& answers, std::size_t piece) {
    // The callbacks capture r by reference, so they must not outlive this call.
    SocksNegotiation n;
    Outcome r;
    n.send = [&](const std::string& s) { r.sent += s; };
    n.error = [&](int code, const std::string& text) {
        r.errorCode = code;
        r.error = text;
    };
    n.authState = [&](int s) { r.auth.push_back(s); };
    // The connected callback receives any bytes left after the server's reply; they are kept as
    // leftover.
    n.connected = [&](const char* data, int len) {
        r.connected = true;
        r.leftover.assign(data, static_cast<std::size_t>(len));
    };
    // Begin takes the settings and Start writes the first request, so the answers fed below are
    // replies to it.
    n.Begin(settings);
    n.Start();
    for (const std::string& answer : answers) {
        // Feeding stops as soon as the state drops to 0, so with small pieces the bytes after the
        // final reply are never fed; that is why leftover is only checked for the 1000-byte piece.
        for (std::size_t i = 0; i < answer.size() && n.State() != 0; i += piece) {
            std::string part = answer.substr(i, piece);
            n.Feed(part.data(), static_cast<int>(part.size()));
        }
    }
    // Bound address and port are read after feeding, from the final reply's address part.
    r.boundAddr = n.BoundAddr();
    r.boundPort = n.BoundPort();
    return r;
}

// Every level uses the same destination and credentials, so the expected requests differ only by
// level.
SocksNegotiation::Settings Level(const char* level) {
    SocksNegotiation::Settings s;
    s.level = level;
    s.destHost = "dest.example";
    s.destAddr = 0x0403020A;  // 10.2.3.4
    s.destPort = 8080;
    s.usercode = "user";
    s.password = "pw";
    return s;
}

TEST(SocksNegotiation, EveryLevelAtEverySplit) {
    // Type 3 is a name: length 3, "abc", then the port 0x1F90, which is reported as "8080".
    const std::string v5ok = Bytes({5, 0, 0, 3, 3}) + "abc" + Bytes({0x1F, 0x90});
    for (std::size_t piece : {1, 2, 3, 1000}) {
        // A SOCKS 4 request is version, command, port, address, user code and a zero byte; reply
        // code 90 means granted.
        Outcome v4 = Negotiate(Level("4"), {Bytes({0, 90, 0x1F, 0x90, 127, 0, 0, 1}) + "data"}, piece);
        EXPECT_EQ(v4.sent, Bytes({4, 1, 0x1F, 0x90, 10, 2, 3, 4}) + "user" + Bytes({0}));
        EXPECT_TRUE(v4.connected);
        if (piece == 1000) {
            EXPECT_EQ(v4.leftover, "data");
        }

        Outcome v4a = Negotiate(Level("4A"), {Bytes({0, 90, 0, 0, 0, 0, 0, 0})}, piece);
        EXPECT_EQ(v4a.sent, Bytes({4, 1, 0x1F, 0x90, 0, 0, 0, 1}) + "user" + Bytes({0}) + "dest.example" + Bytes({0}));
        EXPECT_TRUE(v4a.connected);

        Outcome v5 = Negotiate(Level("5"), {Bytes({5, 0}), v5ok}, piece);
        // The greeting offers one method, no authentication; the request then sends the name with
        // its length, 12, and the port.
        EXPECT_EQ(v5.sent, Bytes({5, 1, 0}) + Bytes({5, 1, 0, 3, 12}) + "dest.example" + Bytes({0x1F, 0x90}));
        EXPECT_TRUE(v5.connected);
        EXPECT_EQ(v5.boundAddr, "abc");
        EXPECT_EQ(v5.boundPort, "8080");

        // The longest answer there is: a bound name of 255 bytes.
        Outcome longest = Negotiate(Level("5"), {Bytes({5, 0}), Bytes({5, 0, 0, 3, 255}) + std::string(255, 'n') + Bytes({0, 21}) + "x"}, piece);
        // 5 + 255 + 2 bytes fit in one reply, proving the receive buffer holds the largest
        // possible answer.
        EXPECT_TRUE(longest.connected);
        EXPECT_EQ(longest.boundAddr, std::string(255, 'n'));
        EXPECT_EQ(longest.boundPort, "21");
        if (piece == 1000) {
            EXPECT_EQ(longest.leftover, "x");
        }

        auto withAuth = Level("5");
        withAuth.authenticate = true;
        // The server picks method 2, so the client sends sub-version 1, the user and password each
        // prefixed by length; reply 1, 0 accepts them.
        Outcome a = Negotiate(withAuth, {Bytes({5, 2}), Bytes({1, 0}), Bytes({5, 0, 0, 1, 1, 2, 3, 4, 0, 80})}, piece);
        EXPECT_EQ(a.sent, Bytes({5, 1, 2}) + Bytes({1, 4}) + "user" + Bytes({2}) + "pw" + Bytes({5, 1, 0, 3, 12}) + "dest.example" +
                              Bytes({0x1F, 0x90}));
        // Authentication reports state 0 when it starts and 1 when the server accepts.
        EXPECT_EQ(a.auth, (std::vector<int>{0, 1}));
        // An address of type 1 is given back in dotted form.
        EXPECT_EQ(a.boundAddr, "1.2.3.4");
        EXPECT_TRUE(a.connected);
    }
}

TEST(SocksNegotiation, EveryFailureHasItsCode) {
    auto auth = Level("5");
    auth.authenticate = true;
    auto longName = Level("5");
    longName.destHost = std::string(300, 'h');
    auto unresolved = Level("4");
    // A resolve error recorded in the settings fails the negotiation with that text before any
    // answer is needed.
    unresolved.resolveError = "ESocketException no such host";
    struct Case {
        SocksNegotiation::Settings settings;
        std::vector<std::string> answers;
        int code;
        const char* text;
    };
    // Version 5 codes 5 and 1 map to their own texts, an unknown code gives a numbered text, and
    // address type 4 is refused; version 4 covers codes 91 to 94 and a reply version other than 0.
    const Case cases[] = {
        {Level("5"), {Bytes({4, 0})}, 20002, "socks version error"},
        {Level("5"), {Bytes({5, 255})}, 20003, "authentification method not acceptable"},
        {auth, {Bytes({5, 2}), Bytes({1, 1})}, 20015, "socks authentication failed"},
        {Level("5"), {Bytes({5, 0}), Bytes({5, 5, 0, 1})}, 20008, "connection refused"},
        {Level("5"), {Bytes({5, 0}), Bytes({5, 1, 0, 1})}, 20004, "general SOCKS server failure"},
        {Level("5"), {Bytes({5, 0}), Bytes({5, 9, 0, 1})}, 20012, "unassigned error #9"},
        {Level("5"), {Bytes({5, 0}), Bytes({5, 0, 0, 4, 0})}, 20011, "address type not supported"},
        {Level("4"), {Bytes({0, 91, 0, 0, 0, 0, 0, 0})}, 20016, "request rejected or failed"},
        {Level("4"), {Bytes({0, 92, 0, 0, 0, 0, 0, 0})}, 20008, "connection refused"},
        {Level("4"), {Bytes({0, 93, 0, 0, 0, 0, 0, 0})}, 20015, "authentification failed"},
        {Level("4"), {Bytes({0, 94, 0, 0, 0, 0, 0, 0})}, 20012, "unassigned error #94"},
        {Level("4"), {Bytes({1, 90, 0, 0, 0, 0, 0, 0})}, 20002, "socks version error"},
        {unresolved, {}, 20017, "ESocketException no such host"},
        {longName, {Bytes({5, 0})}, 20014, "socks destination name too long"},
    };
    for (const Case& c : cases) {
        // Feeding one byte at a time also proves that each error ends the feed loop.
        Outcome r = Negotiate(c.settings, c.answers, 1);
        EXPECT_EQ(r.errorCode, c.code) << c.text;
        EXPECT_EQ(r.error, c.text);
        EXPECT_FALSE(r.connected) << c.text;
    }
}

TEST(SocksLayer, SettersAndConnectThroughTheServer) {
    nettest::FakePlatform platform;
    TWSocket s(platform);
    // Levels are stored in upper case, and an unknown level throws.
    s.SetSocksLevel("4a");
    EXPECT_EQ(s.SocksLevel(), "4A");
    EXPECT_THROW(s.SetSocksLevel("6"), ESocketException);

    platform.api.hosts["socks.lan"] = 0x0900000A;
    s.SetSocksLevel("5");
    s.SetSocksServer("socks.lan");
    s.SetSocksPort("1080");
    s.SetAddr("dest.example");
    s.SetPort("80");
    std::vector<std::string> events;
    std::string data;
    s.OnSessionConnected = [&](TCustomWSocket*, std::uint16_t e) { events.push_back("connected " + std::to_string(e)); };
    s.OnDataAvailable = [&](TCustomWSocket* w, std::uint16_t) { data += w->ReceiveStr(); };
    nettest::FakeReply reply;
    reply.waitFor = "";
    reply.close = false;
    // The fake server answers the greeting and the request, then sends "hello" on the same
    // connection.
    reply.chunks = {Bytes({5, 0}), Bytes({5, 0, 0, 1, 1, 2, 3, 4, 0, 80}) + "hello"};
    platform.api.replies.push_back(reply);
    s.Connect();
    platform.Settle();
    // The first connection made goes to the SOCKS server's address and port, not to the
    // destination.
    const auto& conn = platform.api.conns[platform.api.order.at(0)];
    EXPECT_EQ(conn.to.addr, 0x0900000Au);
    EXPECT_EQ(conn.to.port, 0x3804);  // 1080
    // The session counts as connected once, after the negotiation, with no error, and the bytes
    // after the reply reach OnDataAvailable as data.
    EXPECT_EQ(events, (std::vector<std::string>{"connected 0"}));
    EXPECT_EQ(data, "hello");
    EXPECT_THROW(s.SetSocksServer("x"), ESocketException);  // only while closed
}

TEST(LineMode, LinesLimitAndTheLastLine) {
    nettest::FakePlatform platform;
    TWSocket s(platform);
    s.SetLineMode(true);
    s.LineLimit = 10;
    std::vector<std::string> lines;
    std::vector<int> exceeded;
    s.OnDataAvailable = [&](TCustomWSocket* w, std::uint16_t) { lines.push_back(w->ReceiveStr()); };
    s.OnLineLimitExceeded = [&](TCustomWSocket*, int len, bool&) { exceeded.push_back(len); };
    s.SetAddr("10.0.0.1");
    s.SetPort("23");
    nettest::FakeReply reply;
    reply.waitFor = "";
    // Lines split across reads are joined ("ha" + "lf"), and "0123456789A" is 11 bytes with no
    // line end, past the limit of 10.
    reply.chunks = {"one\r\ntwo\r\nthree\r\nha", "lf\r\n", "0123456789A", "tail"};
    platform.api.replies.push_back(reply);
    s.Connect();
    platform.Settle();
    // The over-long bytes never show up as a line, while "tail" is handed over when the session
    // ends, without a line end.
    EXPECT_EQ(lines, (std::vector<std::string>{"one\r\n", "two\r\n", "three\r\n", "half\r\n", "tail"}));
    // The handler gets the length that broke the limit.
    EXPECT_EQ(exceeded, (std::vector<int>{11}));
}

}  // namespace
