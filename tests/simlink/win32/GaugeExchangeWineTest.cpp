/*
 * Tests the two ways another process sends commands to the program: a broadcast window message and
 * a LAN command file. A hidden top-level window of this process receives the message; ReceiverProc
 * decodes wParam with GaugeCommandOfMessage and stores the command in received. The olgauge_peer
 * process sends a broadcast or writes the LAN file, depending on its arguments. TGaugeLanPoller
 * reads the file back and reports whether to act, to wait or that no file is there.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "simlink/GaugeLanFile.h"
#include "simlink/win32/GaugeMessage.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

// Global because ReceiverProc is a free window procedure that cannot reach the fixture; SetUp
// clears it.
std::vector<TGaugeCommand> received;

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message id is taken from GaugeCommandMessageId at each call rather than from a constant.
    if (message == GaugeCommandMessageId()) {
        received.push_back(GaugeCommandOfMessage(wParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A top-level window that hears the gauge's broadcast, as the main window does.
class GaugeExchangeWineTest : public ::testing::Test {
protected:
    void SetUp() override {
        received.clear();
        WNDCLASSA cls{};
        cls.lpfnWndProc = ReceiverProc;
        cls.hInstance = GetModuleHandleA(nullptr);
        cls.lpszClassName = "OrvalinkGaugeReceiverTest";
        // The result is not checked, so a class left registered by an earlier test does not stop
        // SetUp; window creation is checked instead.
        RegisterClassA(&cls);
        window = CreateWindowExA(0, cls.lpszClassName, "receiver", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 cls.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    // Pumps until the messages arrived or the shared bounded wait ended.
    void PumpUntilReceived(std::size_t count) {
        // Messages arrive only while this thread pumps, so the test has to pump before it looks at
        // received.
        testsupport::PumpUntil([&] { return received.size() >= count; });
    }

    HWND window = nullptr;
    testsupport::PeerProcess gauge;
};

TEST_F(GaugeExchangeWineTest, ABroadcastFromAnotherProcessCarriesItsCode) {
    const struct {
        const char* code;
        TGaugeAction action;
        int network, autoLoad;
    } cases[] = {{"2", TGaugeAction::LoadNetwork, 2, 0},
                 {"-1", TGaugeAction::SetAutoLoad, 0, 1},
                 {"-3", TGaugeAction::SetAutoLoad, 0, 3},
                 {"-7", TGaugeAction::None, 0, 0},
                 {"0", TGaugeAction::None, 0, 0}};
    // A new peer is started for each code; "-1" and "-3" set auto-load to 1 and 3, while "-7" and
    // "0" decode to no action.
    for (const auto& c : cases) {
        ASSERT_TRUE(gauge.Start("olgauge_peer", {std::string("--broadcast=") + c.code})) << gauge.Error();
        const std::size_t before = received.size();
        PumpUntilReceived(before + 1);
        ASSERT_EQ(received.size(), before + 1) << c.code;
        EXPECT_EQ(received.back().Action, c.action) << c.code;
        EXPECT_EQ(received.back().Network, c.network) << c.code;
        EXPECT_EQ(received.back().AutoLoad, c.autoLoad) << c.code;
        gauge.Stop();
    }
}

TEST_F(GaugeExchangeWineTest, TheLanFileOfAnotherProcessIsPickedUpOnce) {
    const std::string folder = testsupport::MakeScratchFolder("gauge-lan-wine");
    TGaugeLanPoller poller;
    ASSERT_TRUE(gauge.Start("olgauge_peer", {"--lan=" + folder, "--code=0", "--voice=vox.example.net/eddf_twr"}))
        << gauge.Error();
    // The second argument 0 lets the poll act on the file at once.
    ASSERT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::Act);
    EXPECT_EQ(poller.Command().Action, TGaugeAction::JoinVoice);
    EXPECT_EQ(poller.Command().Voice, "vox.example.net/eddf_twr");
    // A second poll finds no file, so a command is picked up only once.
    EXPECT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::NoFile);
    gauge.Stop();

    ASSERT_TRUE(gauge.Start("olgauge_peer", {"--lan=" + folder, "--code=3"})) << gauge.Error();
    EXPECT_EQ(poller.Poll(folder, 6), TGaugeLanPoller::TOutcome::Wait);  // a voice query runs
    ASSERT_EQ(poller.Poll(folder, 0), TGaugeLanPoller::TOutcome::Act);
    // The code 3 written by the peer comes back as network 3.
    EXPECT_EQ(poller.Command().Network, 3);
}

}  // namespace
}  // namespace orvalink
