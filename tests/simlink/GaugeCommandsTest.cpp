/*
 * Tests how the program turns a gauge request into an action. A code and a voice text become a
 * TGaugeCommand, and the current activity decides whether a message or a LAN file is acted on,
 * deferred or dropped. TGaugeRequestQueue holds deferred messages in order, and the poller reads
 * ollan.dat, waits on an unfinished or deferred file, and deletes it once consumed. The remaining
 * tests cover the auto-load timer and the parser for the two-line file.
 */
#include <gtest/gtest.h>

#include "simlink/GaugeLanFile.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

// Codes 1..3 load a network, -1..-3 set the auto-load mode, and 0 joins the voice text after
// trimming. Blank or "0" text does nothing. The 54-character channel is refused and the
// 53-character one joined, which fits the 54-byte voice field of the station record with its
// terminator.
TEST(GaugeCommands, EachCodeHasItsAction) {
    struct Case {
        std::int32_t code;
        const char* voice;
        TGaugeAction action;
        int network, autoLoad;
        const char* channel;
    } cases[] = {
        {1, "0", TGaugeAction::LoadNetwork, 1, 0, ""},
        {2, "0", TGaugeAction::LoadNetwork, 2, 0, ""},
        {3, "0", TGaugeAction::LoadNetwork, 3, 0, ""},
        {-1, "0", TGaugeAction::SetAutoLoad, 0, 1, ""},
        {-2, "0", TGaugeAction::SetAutoLoad, 0, 2, ""},
        {-3, "0", TGaugeAction::SetAutoLoad, 0, 3, ""},
        {0, " vox.example.net/eddf ", TGaugeAction::JoinVoice, 0, 0, "vox.example.net/eddf"},
        {0, "  ", TGaugeAction::None, 0, 0, ""},
        {0, "0", TGaugeAction::None, 0, 0, ""},
        // Only a plausible host/channel that fits the station file is joined.
        {0, "rw.example.net/", TGaugeAction::None, 0, 0, ""},
        {0, "evil.example?.ivao.aero/atc", TGaugeAction::None, 0, 0, ""},
        {0, "rw.example.net/a\x01" "b", TGaugeAction::None, 0, 0, ""},
        {0, "rw.example.net/012345678901234567890123456789012345678", TGaugeAction::None, 0, 0, ""},  // 54
        {0, "rw.example.net/01234567890123456789012345678901234567", TGaugeAction::JoinVoice, 0, 0,
         "rw.example.net/01234567890123456789012345678901234567"},
        {4, "0", TGaugeAction::None, 0, 0, ""},
        {-4, "0", TGaugeAction::None, 0, 0, ""},
        {INT32_MIN, "0", TGaugeAction::None, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const TGaugeCommand command = GaugeCommandOf(c.code, c.voice);
        EXPECT_EQ(command.Action, c.action) << c.code;
        EXPECT_EQ(command.Network, c.network) << c.code;
        EXPECT_EQ(command.AutoLoad, c.autoLoad) << c.code;
        EXPECT_EQ(command.Voice, c.channel) << c.code;
    }
    // The low 32 bits of wParam are read as a signed code, so 0xFFFFFFFE is -2.
    EXPECT_EQ(GaugeCodeOfWParam(0xFFFFFFFEu), -2);
}

TEST(GaugeCommands, LoadsWaitForActivitiesAndMessagesAreDroppedDuringADownload) {
    const auto load = GaugeCommandOf(2);
    const auto autoOff = GaugeCommandOf(-1);
    // With activity 0 a load acts. Under activity 1 a message is dropped, and under activity 3 it
    // is deferred. An auto-load change acts even under activity 1.
    EXPECT_EQ(GaugeMessageDisposition(load, 0), TGaugeDisposition::Act);
    EXPECT_EQ(GaugeMessageDisposition(load, 1), TGaugeDisposition::Drop);
    EXPECT_EQ(GaugeMessageDisposition(load, 3), TGaugeDisposition::Defer);
    EXPECT_EQ(GaugeMessageDisposition(autoOff, 1), TGaugeDisposition::Act);
    // The LAN file path defers a load under activity 1 instead of dropping it, and a voice join
    // acts even under activity 3.
    EXPECT_EQ(GaugeLanDisposition(load, 1), TGaugeDisposition::Defer);
    EXPECT_EQ(GaugeLanDisposition(load, 0), TGaugeDisposition::Act);
    EXPECT_EQ(GaugeLanDisposition(GaugeCommandOf(0, "a/b"), 3), TGaugeDisposition::Act);
}

// Receive returns the command to run now, or nothing. Deferred commands come back from
// TakeDeferred in arrival order.
TEST(GaugeCommands, MessagesDuringAnActivityAreDoneInTurnAfterIt) {
    TGaugeRequestQueue queue;
    EXPECT_FALSE(queue.Receive(GaugeCommandOf(2), 1));  // during a download: lost
    EXPECT_FALSE(queue.Receive(GaugeCommandOf(1), 3));  // during a ping: kept
    EXPECT_FALSE(queue.Receive(GaugeCommandOf(3), 3));
    const auto now = queue.Receive(GaugeCommandOf(-2), 3);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->AutoLoad, 2);
    // Code 9 maps to no action, so it is neither run nor kept.
    EXPECT_FALSE(queue.Receive(GaugeCommandOf(9), 0));
    EXPECT_EQ(queue.TakeDeferred()->Network, 1);
    EXPECT_EQ(queue.TakeDeferred()->Network, 3);
    EXPECT_FALSE(queue.TakeDeferred());
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Receive(GaugeCommandOf(2), 0)->Network, 2);
}

TEST(GaugeCommands, ARequestEqualToAWaitingOneIsDropped) {
    TGaugeRequestQueue queue;
    // Ten equal loads leave one entry, and a later 2 is still a duplicate. The queue yields 2 then
    // 1.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(queue.Receive(GaugeCommandOf(2), 7));
    EXPECT_FALSE(queue.Receive(GaugeCommandOf(1), 7));
    EXPECT_FALSE(queue.Receive(GaugeCommandOf(2), 7));
    EXPECT_EQ(queue.TakeDeferred()->Network, 2);
    EXPECT_EQ(queue.TakeDeferred()->Network, 1);
    EXPECT_FALSE(queue.TakeDeferred());
    // Once taken, the same request may wait again.
    EXPECT_FALSE(queue.Receive(GaugeCommandOf(2), 7));
    EXPECT_EQ(queue.TakeDeferred()->Network, 2);
}

// Mode 1 is off and mode 2 is on at 5 minutes × 60000 = 300000 ms. Mode 3 runs only with
// AutoloadWhenRestored set. An interval of 0 disables both, and 1 << 30 minutes is clamped to
// INT32_MAX ms.
TEST(GaugeCommands, AutoLoadTimerFollowsTheReportedMode) {
    TSettings s;
    s.AutoloadInterval = 5;
    s.AutoloadWhenMinimized = 0;
    s.AutoloadWhenRestored = 0;
    EXPECT_FALSE(AutoLoadTimerFor(1, s).Enabled);
    EXPECT_TRUE(AutoLoadTimerFor(2, s).Enabled);
    EXPECT_EQ(AutoLoadTimerFor(2, s).IntervalMs, 300000);
    EXPECT_FALSE(AutoLoadTimerFor(3, s).Enabled);
    s.AutoloadWhenRestored = 1;
    EXPECT_TRUE(AutoLoadTimerFor(3, s).Enabled);
    s.AutoloadInterval = 0;
    EXPECT_FALSE(AutoLoadTimerFor(2, s).Enabled);
    EXPECT_FALSE(AutoLoadTimerFor(3, s).Enabled);
    s.AutoloadInterval = 1 << 30;  // a hostile settings file
    EXPECT_EQ(AutoLoadTimerFor(2, s).IntervalMs, INT32_MAX);
}

TEST(GaugeLanFile, ParsesCompleteTornAndGarbageFiles) {
    struct Case {
        const char* bytes;
        bool complete;
        bool valid;
        int code;
        const char* line2;
    } cases[] = {
        {"2\r\n0\r\n", true, true, 2, "0"},
        {"-3\n0\n", true, true, -3, "0"},
        {"0\r\nvox.example.net/eddf\r\n", true, true, 0, "vox.example.net/eddf"},
        {"2", false, true, 2, ""},
        {"2\r\n", false, true, 2, ""},
        {"0\r\nvox.exa", false, true, 0, "vox.exa"},
        {"junk\r\n0\r\n", true, false, 0, "0"},
        {"99999999999\r\n0\r\n", true, false, 0, "0"},
        {"", false, false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto content = ParseGaugeLanFile(c.bytes);
        EXPECT_EQ(content.Complete, c.complete) << c.bytes;
        EXPECT_EQ(content.CodeValid, c.valid) << c.bytes;
        EXPECT_EQ(content.Code, c.code) << c.bytes;
        EXPECT_EQ(content.Line2, c.line2) << c.bytes;
    }
}

class LanPollerTest : public ::testing::Test {
protected:
    // The test stops through ASSERT_TRUE if the scratch file cannot be written.
    void Write(const std::string& bytes) { ASSERT_TRUE(testsupport::WriteFileBytes(file, bytes)); }
    std::string folder = testsupport::MakeScratchFolder("gauge-lan");
    std::string file = folder + "ollan.dat";
    TGaugeLanPoller poller;
};

TEST_F(LanPollerTest, LoadWaitsForTheActivityThenRunsOnce) {
    // NoFile when ollan.dat is absent. Wait under activity 3 leaves the file in place for a later
    // poll.
    EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::NoFile);
    Write("2\r\n0\r\n");
    EXPECT_EQ(poller.Poll(folder, 3), TGaugeLanPoller::TOutcome::Wait);
    EXPECT_TRUE(testsupport::FileExists(file));
    // Act consumes the file: it is deleted, and Command() holds the parsed request until the next
    // Act.
    EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::Act);
    EXPECT_EQ(poller.Command().Action, TGaugeAction::LoadNetwork);
    EXPECT_EQ(poller.Command().Network, 2);
    EXPECT_FALSE(testsupport::FileExists(file));
    EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::NoFile);
}

TEST_F(LanPollerTest, AnUnfinishedFileWaitsOneTickThenCountsAsWritten) {
    Write("0\r\nvox.exa");
    // An unfinished file gets one Wait. If it is complete by the next poll, it is acted on in
    // full.
    EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::Wait);
    Write("0\r\nvox.example.net/eddf\r\n");
    EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::Act);
    EXPECT_EQ(poller.Command().Voice, "vox.example.net/eddf");

    Write("-1");  // a writer that stopped half way
    // If it is still unfinished one tick later, it is taken as written; "-1" alone becomes
    // auto-load 1.
    EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::Wait);
    EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::Act);
    EXPECT_EQ(poller.Command().AutoLoad, 1);
}

TEST_F(LanPollerTest, GarbageIsConsumedWithoutAction) {
    // Unreadable codes, a junk code line, and an overlong voice line are each consumed without
    // action. The file is still deleted, so it cannot block later requests.
    for (const std::string& garbage :
         {std::string(10000, '\xFF') + "\r\n", std::string("junk\r\nrw.example.net/eddf_twr\r\n"),
          "\x01\x02\r\n" + std::string(4096, 'A') + "\r\n", "0\r\n" + std::string(4000, 'A') + "/x\r\n"}) {
        Write(garbage);
        EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::Act) << garbage.substr(0, 20);
        EXPECT_EQ(poller.Command().Action, TGaugeAction::None) << garbage.substr(0, 20);
        EXPECT_FALSE(testsupport::FileExists(file));
    }
}

}  // namespace
}  // namespace orvalink
