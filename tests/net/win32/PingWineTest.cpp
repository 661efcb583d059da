// A real ICMP echo of 127.0.0.1 through icmp.dll, under Wine.
#include <gtest/gtest.h>

#include "net/win32/IcmpEcho.h"
#include "net/win32/Ping.h"
#include "net/win32/WinsockPlatform.h"

namespace {

using namespace orvalink;

// Sends one 56-byte echo to loopback. The request event runs once, and the reply event gets the
// same count that SendEcho returns.
TEST(PingWine, EchoesLoopback) {
    TPing ping(WinsockPlatform());
    ping.SetSize(56);
    ping.SetTimeout(2000);
    ping.SetAddress("127.0.0.1");
    int requests = 0, replyEvent = -1;
    ping.OnEchoRequest = [&](TPing*, TICMP*) { ++requests; };
    ping.OnEchoReply = [&](TPing*, TICMP*, int n) { replyEvent = n; };
    int replies = ping.SendEcho();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(replyEvent, replies);
    EXPECT_EQ(ping.GetHostIP(), "127.0.0.1");
    // Zero replies means this machine does not allow ICMP echo. The test then skips instead of
    // failing, after the request checks above have already run.
    if (replies == 0) GTEST_SKIP() << "ICMP echo is not allowed on this machine: " << ping.GetErrorText();
    EXPECT_EQ(ping.GetErrorText(), "No error");
    EXPECT_EQ(ping.GetReply().Address, 0x0100007Fu);
    EXPECT_EQ(ping.GetReply().DataSize, 56);
}

// The pages' echo names the host it could not resolve.
TEST(PingWine, EchoOfAnUnknownHostNamesIt) {
    // TIcmpEcho is used on its own here. Resolving fails before anything is sent, so the callback
    // given to SendEcho never runs.
    TIcmpEcho echo;
    echo.SetAddress("no-such-host.invalid");
    bool sent = false;
    const TEchoResult result = echo.SendEcho([&] { sent = true; });
    EXPECT_FALSE(result.replied);
    EXPECT_FALSE(sent);
    EXPECT_EQ(result.errorText, "Unable to resolve no-such-host.invalid");
}

TEST(PingWine, UnknownHostAndOversizedRequest) {
    TPing ping(WinsockPlatform());
    std::vector<std::string> display;
    bool replied = false;
    ping.OnDisplay = [&](TPing*, TICMP*, const std::string& t) { display.push_back(t); };
    ping.OnEchoReply = [&](TPing*, TICMP*, int) { replied = true; };
    ping.SetAddress("no-such-host.invalid");
    EXPECT_EQ(ping.SendEcho(), 0);
    // A failed resolve shows two lines in order, the resolver text and then the invalid-address
    // notice, and fires no reply event.
    EXPECT_EQ(display, (std::vector<std::string>{"Unable to resolve no-such-host.invalid", "Invalid host address"}));
    EXPECT_FALSE(replied);
    EXPECT_EQ(ping.GetErrorText(), "Bad Destination");

    // An oversized request size is clamped to 65500.
    ping.SetSize(1000000);
    EXPECT_EQ(ping.Size(), 65500);

    std::uint16_t done = 0xFFFF;
    ping.OnDnsLookupDone = [&](TPing*, std::uint16_t e) { done = e; };
    // A dotted address needs no lookup. DnsLookup reports success through the callback before it
    // returns.
    ping.DnsLookup("10.1.2.3");
    EXPECT_EQ(done, 0);  // answered before returning
    EXPECT_EQ(ping.DnsResult(), "10.1.2.3");
}

}  // namespace
