// The socket through our SOCKS server, for real, under Wine.
#include <gtest/gtest.h>

#include "net/WSocket.h"
#include "net/win32/WinsockPlatform.h"
#include "tests/support/PeerProcess.h"

namespace {

using namespace orvalink;

// The result of one attempt. A connectError of 0xFFFF means OnSessionConnected never ran.
struct Attempt {
    std::string greeting;
    std::uint16_t connectError = 0xFFFF;
    int socksError = 0;
};

// Connects through the SOCKS server at the given level to port 8080, and collects text until the
// first CRLF, a close or 5 s. It returns even on timeout, so callers check the greeting or the
// error codes.
Attempt ConnectThrough(int socksPort, const char* level, bool authenticate, const char* password = "pw") {
    NetPlatform& platform = WinsockPlatform();
    TWSocket s(platform);
    Attempt a;
    s.SetSocksLevel(level);
    s.SetSocksServer("127.0.0.1");
    s.SetSocksPort(std::to_string(socksPort));
    s.SocksUsercode = "user";
    s.SocksPassword = password;
    s.SocksAuthenticateUsercode = authenticate;
    // SOCKS 4 needs an address it can resolve itself; the others pass the name on.
    s.SetAddr(std::string(level) == "4" ? "127.0.0.2" : "far.away.test");
    s.SetPort("8080");
    s.OnSessionConnected = [&](TCustomWSocket*, std::uint16_t e) { a.connectError = e; };
    s.OnSocksError = [&](TCustomWSocket*, int code, const std::string&) { a.socksError = code; };
    s.OnDataAvailable = [&](TCustomWSocket* w, std::uint16_t) { a.greeting += w->ReceiveStr(); };
    s.Connect();
    // A 5 s deadline on the platform clock is part of the wait condition, so a silent server
    // cannot hold the test.
    std::uint64_t deadline = platform.NowMs() + 5000;
    platform.PumpUntil([&] {
        return a.greeting.find("\r\n") != std::string::npos || s.State() == wsClosed || platform.NowMs() > deadline;
    });
    return a;
}

// The destination peer greets with what it was asked to reach. SOCKS 4 shows the address, while 4A
// and 5 show the name. The user code appears only with 4 and 4A.
TEST(SocksWine, EveryLevelReachesTheDestination) {
    testsupport::PeerProcess socks;
    ASSERT_TRUE(socks.Start("socks_peer")) << socks.Error();
    Attempt v4 = ConnectThrough(socks.Port(), "4", false);
    EXPECT_EQ(v4.connectError, 0);
    EXPECT_EQ(v4.greeting, "HELLO 127.0.0.2:8080 user\r\n");
    Attempt v4a = ConnectThrough(socks.Port(), "4A", false);
    EXPECT_EQ(v4a.greeting, "HELLO far.away.test:8080 user\r\n");
    Attempt v5 = ConnectThrough(socks.Port(), "5", false);
    EXPECT_EQ(v5.greeting, "HELLO far.away.test:8080\r\n");
}

TEST(SocksWine, AuthenticationAndRefusals) {
    testsupport::PeerProcess auth;
    ASSERT_TRUE(auth.Start("socks_peer", {"auth"})) << auth.Error();
    EXPECT_EQ(ConnectThrough(auth.Port(), "5", true).greeting, "HELLO far.away.test:8080\r\n");
    // A wrong password reports the same code through OnSocksError and OnSessionConnected.
    Attempt wrong = ConnectThrough(auth.Port(), "5", true, "bad");
    EXPECT_EQ(wrong.socksError, 20015);
    EXPECT_EQ(wrong.connectError, 20015);

    testsupport::PeerProcess reject;
    ASSERT_TRUE(reject.Start("socks_peer", {"reject"})) << reject.Error();
    // The same refusing server gives a different code for level 4 than for level 5.
    EXPECT_EQ(ConnectThrough(reject.Port(), "4", false).socksError, 20016);
    EXPECT_EQ(ConnectThrough(reject.Port(), "5", false).socksError, 20008);

    testsupport::PeerProcess nomethod;
    ASSERT_TRUE(nomethod.Start("socks_peer", {"nomethod"})) << nomethod.Error();
    EXPECT_EQ(ConnectThrough(nomethod.Port(), "5", false).socksError, 20003);
}

}  // namespace
