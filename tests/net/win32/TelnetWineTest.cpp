// The telnet client for real, under Wine, against the negotiation peer and
// the voice-server query peer.
#include <gtest/gtest.h>

#include "net/TnCnx.h"
#include "net/win32/WinsockPlatform.h"
#include "tests/support/PeerProcess.h"

namespace {

using namespace orvalink;

// One telnet session on loopback and the text it received. A connectError of 0xFFFF means the
// connect has not been reported yet.
struct Session {
    NetPlatform& platform = WinsockPlatform();
    TTnCnx tn{platform};
    std::string text;
    bool closed = false;
    std::uint16_t connectError = 0xFFFF;

    explicit Session(int port) {
        tn.Host = "127.0.0.1";
        tn.Port = std::to_string(port);
        // Data passed on by the client is appended to text as it arrives.
        tn.OnDataAvailable = [this](TTnCnx*, const char* data, int len) { text.append(data, static_cast<std::size_t>(len)); };
        tn.OnSessionConnected = [this](TTnCnx*, std::uint16_t e) { connectError = e; };
        tn.OnSessionClosed = [this](TTnCnx*, std::uint16_t) { closed = true; };
    }
    bool Connect() {
        tn.Connect();
        // The connect is told once; a peer that answers and hangs up at once
        // may have closed the session again before the wait looks.
        platform.PumpUntil([this] {
            // Stops as soon as the connect is reported, or the state has moved past connecting and
            // opened.
            return connectError != 0xFFFF || (tn.State() != wsConnecting && tn.State() != wsOpened);
        });
        return connectError == 0;
    }
    // Waits, at most ms, until the last complete line of the text is "OK"
    // or the session ends.
    bool WaitForOk(int ms = 5000) {
        std::uint64_t deadline = platform.NowMs() + static_cast<std::uint64_t>(ms);
        auto ok = [this] {
            // Finds the last CRLF, then the one before it. For "a\r\nOK\r\n", end is 5, the
            // earlier CRLF is at 1, start becomes 3, and the line is "OK". With no earlier CRLF,
            // start is 0.
            std::size_t end = text.rfind("\r\n");
            if (end == std::string::npos) return false;
            std::size_t start = text.rfind("\r\n", end == 0 ? 0 : end - 1);
            start = start == std::string::npos || start >= end ? 0 : start + 2;
            return text.substr(start, end - start) == "OK";
        };
        // Stops on OK, on the session leaving the connected state, or at the deadline. The result
        // is checked again afterwards, so a timeout or a close gives false.
        platform.PumpUntil([&] { return ok() || tn.State() != wsConnected || platform.NowMs() > deadline; });
        return ok();
    }
};

TEST(TelnetWine, AnswersTheNegotiationByteForByte) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("telnet_peer")) << peer.Error();
    Session s(peer.Port());
    ASSERT_TRUE(s.Connect());
    EXPECT_EQ(s.connectError, 0);
    s.platform.PumpUntil([&] { return s.closed; });
    // The text must match exactly, so any option bytes leaking into the data would fail the check.
    EXPECT_EQ(s.text, "login: NEGOTIATION OK \xff\r\n");
    EXPECT_FALSE(s.tn.LocalEcho);  // the peer echoes
}

TEST(TelnetWine, QueriesAVoiceServer) {
    for (const char* mode : {"normal", "split"}) {
        testsupport::PeerProcess peer;
        ASSERT_TRUE(peer.Start("ts_peer", {mode})) << peer.Error();
        Session s(peer.Port());
        ASSERT_TRUE(s.Connect()) << mode;
        // The text is cleared between commands, so each check sees only that command's answer.
        s.tn.SendStr("frd 9014\r\n");
        EXPECT_TRUE(s.WaitForOk()) << mode;
        s.text.clear();
        s.tn.SendStr("cl\r\n");
        EXPECT_TRUE(s.WaitForOk()) << mode;
        EXPECT_NE(s.text.find("\"EDDF Approach\""), std::string::npos) << mode;
        s.text.clear();
        s.tn.SendStr("pl\r\n");
        EXPECT_TRUE(s.WaitForOk()) << mode;
        EXPECT_NE(s.text.find("\"Pilot One\""), std::string::npos) << mode;
        s.tn.Close();
        // Close takes effect at once: the state is wsClosed with no pumping.
        EXPECT_EQ(s.tn.State(), wsClosed);
    }
}

TEST(TelnetWine, PeerThatNeverSaysOkOrClosesMidAnswer) {
    testsupport::PeerProcess silent;
    ASSERT_TRUE(silent.Start("ts_peer", {"nook"})) << silent.Error();
    Session a(silent.Port());
    ASSERT_TRUE(a.Connect());
    a.tn.SendStr("cl\r\n");
    // The "nook" peer answers without ever sending OK. The wait gives up after 1 s, and the
    // session stays connected.
    EXPECT_FALSE(a.WaitForOk(1000));
    EXPECT_EQ(a.tn.State(), wsConnected);  // still waiting: only the user's abort ends it
    a.tn.Close();

    testsupport::PeerProcess cut;
    ASSERT_TRUE(cut.Start("ts_peer", {"cut"})) << cut.Error();
    Session b(cut.Port());
    std::vector<std::string> display;
    b.tn.OnDisplay = [&](TTnCnx*, const std::string& t) { display.push_back(t); };
    ASSERT_TRUE(b.Connect());
    b.tn.SendStr("cl\r\n");
    EXPECT_FALSE(b.WaitForOk());
    b.platform.PumpUntil([&] { return b.closed; });
    EXPECT_TRUE(b.closed);
    // The "cut" peer hangs up mid-answer. The client shows a single closing notice.
    EXPECT_EQ(display, (std::vector<std::string>{"\r\n**** Remote has closed ****\r\n"}));
}

TEST(TelnetWine, RefusedConnection) {
    // Nothing listens on loopback port 1. The refusal arrives through OnSessionConnected with
    // 10061.
    Session s(1);
    s.tn.Connect();
    s.platform.PumpUntil([&] { return s.connectError != 0xFFFF; });
    EXPECT_EQ(s.connectError, 10061);
}

}  // namespace
