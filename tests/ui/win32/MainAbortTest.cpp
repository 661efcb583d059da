// Esc and closing against a download that does not end, with real input: a
// server that streams without end and one that stalls after its first bytes.
// The download is started by a click on the network button (which is then
// disabled for the load, so nothing has the focus); Esc aborts it, focus
// comes back to the button, and a close request ends the window without any
// message about the download it stopped. The weather window's Go the same.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/GlobalUnit.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/MainUnit.h"
#include "weather/WeatherRetrieval.h"
#include "weather/WeatherText.h"
#include "weather/win32/MetarUnit.h"
#include "winui/LoopState.h"

namespace orvalink {
namespace {

// Runs from a timer of the load's own waits: once the status data are on
// their way, the input is sent, as a user would.
struct WhenDownloading {
    TMainF* main = nullptr;
    std::function<void()> input;
    bool sent = false;
    DWORD sentAt = 0;
    DWORD endedAt = 0;  // when the test saw the input's effect
    bool gaveUp = false;  // the input did not stop the load; the test did
    std::vector<std::string> warnings;  // captions of windows that should not have opened
    // When the download is on its way; by default the status data's.
    std::function<bool()> downloading;
};
WhenDownloading gWhen;
// Far longer than a working abort takes, well short of the stream's size limit.
constexpr DWORD kGiveUpMs = 8000;

BOOL CALLBACK ClickLoadNothing(HWND child, LPARAM) {
    char text[64] = {};
    GetWindowTextA(child, text, sizeof text);
    if (std::string(text) != "Do not load any data") return TRUE;
    SendMessageA(child, BM_CLICK, 0, 0);
    return FALSE;
}

void CALLBACK DuringDownload(HWND, UINT, UINT_PTR, DWORD) {
    // The stream ran to its limit: the server warning that follows must not
    // block the test.
    HWND warning = FindWindowA(nullptr, "Server Data Warning");
    if (warning && IsWindowVisible(warning)) {
        gWhen.warnings.push_back("Server Data Warning");
        EnumChildWindows(warning, &ClickLoadNothing, 0);
        PostMessageA(warning, WM_COMMAND, TErrServF::kOkId, 0);
    }
    if (!gWhen.main || !IsWindow(gWhen.main->Handle())) return;
    if (gWhen.sent) {
        // The load runs inside the click, so only a timer can end a load
        // the input did not stop, and let the test go on to report it.
        if (!gWhen.gaveUp && GetTickCount() - gWhen.sentAt > kGiveUpMs) {
            gWhen.gaveUp = true;
            EndMenu();  // a menu left open by input that never got through
            if (gWhen.main->ActivityState() > 0) gWhen.main->Session().Abort();
        }
        return;
    }
    if (gWhen.downloading) {
        if (!gWhen.downloading()) return;
    } else {
        const std::string status = gWhen.main->StatusPanel(0);
        if (gWhen.main->ActivityState() != 1 ||
            (status.find("(ESC to abort)") == std::string::npos && status.rfind(" Receiving data", 0) != 0))
            return;
    }
    gWhen.sent = true;
    gWhen.sentAt = GetTickCount();
    gWhen.input();
}

using testsupport::PumpUntil;

class MainAbort : public ::testing::Test {
protected:
    void Start(const std::string& fault) {
        idleCloseMs_ = IdleCloseMs();
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "200"})) << peer_.Error();
        folder_ = maintest::RunFolder("mainabort-" + fault, maintest::FakeVatsimIni(peer_.Port()));
        main_ = std::make_unique<TMainF>(MainEnvironment{&prompt_, &shell_, folder_ + "Orvalink.exe"});
        ASSERT_TRUE(main_->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        // Data on show first, so the servers are known and the fault hits the status data.
        ASSERT_EQ(main_->VATSIMButtonClick(2), LoadOutcome::Loaded);
        shownPilots_ = NetworkData.PilotCount;
        prompt_.shown.clear();
        testsupport::HttpGetText(peer_.Port(), "/control/" + fault + "/on");
        button_ = GetDlgItem(main_->Handle(), TMainF::kVatsimButtonId);
        ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), nullptr));
        gWhen = WhenDownloading{};
        gWhen.main = main_.get();
        timer_ = SetTimer(nullptr, 0, 50, &DuringDownload);
    }
    void TearDown() override {
        KillTimer(nullptr, timer_);
        gWhen = WhenDownloading{};
        if (main_ && IsWindow(main_->Handle())) SendMessageA(main_->Handle(), WM_CLOSE, 0, 0);
        main_.reset();
        maintest::DropQuit();
        // A close that reached the program's pump marked the program closing.
        winui::LoopState().closing = false;
    }

    // A click on the button (the network button by default) starts the
    // load; true when the input ended it and done() holds.
    bool ClickAndWait(const std::function<bool()>& done, HWND button = nullptr) {
        testsupport::ClickCenter(button ? button : button_);
        const bool ended = PumpUntil([&] { return gWhen.sent && (done() || gWhen.gaveUp); }, 60000) && !gWhen.gaveUp;
        gWhen.endedAt = GetTickCount();
        return ended;
    }

    // What "at once" takes on this machine, as loaded as it is now: the same
    // window with nothing running, closed with Alt+F4, from the keys to its
    // end (the system's own work of taking a window down included). -1: it
    // did not close.
    static long IdleCloseMs() {
        testsupport::ScriptedPrompt prompt;
        testsupport::FakeShell shell;
        const std::string folder = maintest::RunFolder(
            "mainabort-idle", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
        TMainF idle(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
        if (!idle.CreateWindowAndShow(SW_SHOWNORMAL, nullptr) || !maintest::Settle(idle) ||
            !testsupport::BringToFront(idle.Handle(), nullptr))
            return -1;
        const DWORD start = GetTickCount();
        testsupport::TypeKeys({VK_F4}, {VK_MENU});
        const bool closed = PumpUntil([&] { return !IsWindow(idle.Handle()); });
        const DWORD took = GetTickCount() - start;
        maintest::DropQuit();
        winui::LoopState().closing = false;
        return closed ? static_cast<long>(took) : -1;
    }
    // Esc and closing act at once, not after a time-out of the download: a
    // close within the idle close and half as much again, Esc within half an
    // idle close, each with a second to spare, whatever the machine's load.
    void ExpectAtOnce(bool close) const {
        ASSERT_GE(idleCloseMs_, 0) << "the idle window did not close";
        if (!gWhen.sent) return;  // no input was sent: the test has failed already
        const long took = static_cast<long>(gWhen.endedAt - gWhen.sentAt);
        const long bound = 1000 + (close ? idleCloseMs_ * 3 / 2 : idleCloseMs_ / 2);
        EXPECT_LE(took, bound) << (close ? "the close" : "Esc") << " took effect after " << took
                               << " ms; the idle window closed after " << idleCloseMs_ << " ms";
    }

    testsupport::PeerProcess peer_;
    std::string folder_;
    testsupport::ScriptedPrompt prompt_;
    testsupport::FakeShell shell_;
    std::unique_ptr<TMainF> main_;
    int shownPilots_ = 0;
    HWND button_ = nullptr;
    UINT_PTR timer_ = 0;
    long idleCloseMs_ = -1;
};

class EscAbort : public MainAbort, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscAbort, StopsADownloadStartedWithTheMouse) {
    Start(GetParam());
    gWhen.input = [] { testsupport::TypeKeys({VK_ESCAPE}); };
    // The data on show stay in the data file until a download replaces them.
    const std::string dataFile = main_->Loader().DataFilePath();
    const std::string shownData = testsupport::ReadFileBytes(dataFile);
    EXPECT_TRUE(ClickAndWait([&] { return main_->ProgramIdle(); })) << "the download ran on after Esc";
    ExpectAtOnce(false);
    EXPECT_TRUE(gWhen.warnings.empty());
    ASSERT_EQ(prompt_.shown.size(), 1u);
    EXPECT_EQ(prompt_.shown[0].text, "Data downloading aborted");
    EXPECT_EQ(NetworkData.PilotCount, shownPilots_);
    // The aborted download left nothing behind (Esc before the transfer
    // began leaves the file of the data on show as it was), and the button
    // has the focus again.
    if (testsupport::FileExists(dataFile)) {
        EXPECT_TRUE(testsupport::ReadFileBytes(dataFile) == shownData) << "a partial download was left behind";
    }
    EXPECT_EQ(GetFocus(), button_);
}

INSTANTIATE_TEST_SUITE_P(Servers, EscAbort, ::testing::Values("endless", "stall"));

// Go in the weather window, clicked, against a weather server that stalls:
// Esc aborts it, and Go has the focus again.
TEST_F(MainAbort, EscStopsAWeatherDownloadStartedWithTheMouse) {
    Start("stall");
    main_->Weather().ICAOReq1Click();
    TMetarF* made = main_->MakeMetarF();
    ASSERT_NE(made, nullptr);
    TMetarF& metar = *made;
    metar.ComboBox1Change(kSourceVatsim);
    metar.SetRequestText("EDDF");
    HWND go = GetDlgItem(metar.Handle(), TMetarF::kGoButtonId);
    ASSERT_TRUE(testsupport::BringToFront(metar.Handle(), metar.Memo().Handle()));
    gWhen.downloading = [] { return gWhen.main->ActivityState() == 4; };
    gWhen.input = [] { testsupport::TypeKeys({VK_ESCAPE}); };
    EXPECT_TRUE(ClickAndWait([&] { return main_->ActivityState() == 0; }, go)) << "the download ran on after Esc";
    ExpectAtOnce(false);
    ASSERT_EQ(prompt_.shown.size(), 1u);
    EXPECT_EQ(prompt_.shown[0].text, kMetarAbortedMessage);
    EXPECT_TRUE(IsWindowVisible(metar.Handle()));
    EXPECT_EQ(GetFocus(), go);
}

// Esc at the edges of a transfer, as the first key of its own pumps. Typed
// as it begins (the controls just gone off) it aborts it; typed as it has
// ended (its bytes in, the controls coming back) it finds nothing to abort:
// no abort box, and the data shown are labelled with their own network.
WNDPROC gStatusProc = nullptr;
std::function<void(const std::string&)> gOnStatusText;  // panel 0's new text

LRESULT CALLBACK WatchStatus(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == SB_SETTEXTA && (wParam & 0xFF) == 0 && lParam && gOnStatusText)
        gOnStatusText(reinterpret_cast<const char*>(lParam));
    return CallWindowProcA(gStatusProc, hwnd, msg, wParam, lParam);
}

// A real Esc, waiting in the thread's queue for the next pump.
bool EscWaiting() {
    testsupport::TypeKeys({VK_ESCAPE});
    const DWORD start = GetTickCount();
    while (!(HIWORD(GetQueueStatus(QS_KEY)) & QS_KEY)) {
        if (GetTickCount() - start > testsupport::kEffectWaitMs) return false;
        Sleep(1);
    }
    return true;
}

class EscAtTheEdges : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "80", "--loopback", "--refdata",
                                                 testsupport::SourcePath("refdata/orvalink.dat")}))
            << peer_.Error();
        NetworkData = TNetworkData{};
        const std::string ivao =
            "IVAO Servers Locator Url=http://127.0.0.1:" + std::to_string(peer_.Port()) + "/ivao\r\n";
        const std::string folder = maintest::RunFolder("mainabort-edges", maintest::FakeVatsimIni(peer_.Port(), "", ivao));
        main_ = std::make_unique<TMainF>(MainEnvironment{&prompt_, &shell_, folder + "Orvalink.exe"});
        ASSERT_TRUE(main_->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_EQ(main_->VATSIMButtonClick(2), LoadOutcome::Loaded);
        ASSERT_TRUE(PumpUntil([&] { return main_->ProgramIdle(); }));
        ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), nullptr));
        HWND bar = GetDlgItem(main_->Handle(), TMainF::kStatusBarId);
        ASSERT_NE(bar, nullptr);
        gStatusProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchStatus)));
        prompt_.shown.clear();
    }
    void TearDown() override {
        gOnStatusText = nullptr;
        if (main_ && IsWindow(main_->Handle())) SendMessageA(main_->Handle(), WM_CLOSE, 0, 0);
        main_.reset();
        maintest::DropQuit();
        winui::LoopState().closing = false;
    }

    testsupport::PeerProcess peer_;
    testsupport::ScriptedPrompt prompt_;
    testsupport::FakeShell shell_;
    std::unique_ptr<TMainF> main_;
};

TEST_F(EscAtTheEdges, EscAsATransferBeginsAbortsIt) {
    const int pilots = NetworkData.PilotCount;
    const int fetches = maintest::DataFetches(peer_.Port());
    TAirportPage& airport = main_->Places().Airport();
    airport.AirportE().SetText("EGLL");
    const struct {
        const char* name;
        const char* message;
        std::function<void()> run;
    } transfers[] = {
        {"status data", "Data downloading aborted",
         [&] { EXPECT_EQ(main_->VATSIMButtonClick(2), LoadOutcome::Aborted); }},
        {"airport page's METAR", kMetarAbortedMessage, [&] { airport.MetarB().Click(); }},
    };
    for (const auto& transfer : transfers) {
        SCOPED_TRACE(transfer.name);
        ASSERT_TRUE(EscWaiting());
        transfer.run();
        ASSERT_TRUE(PumpUntil([&] { return main_->ProgramIdle(); }));
        ASSERT_EQ(prompt_.shown.size(), 1u);
        EXPECT_EQ(prompt_.shown[0].text, transfer.message);
        prompt_.shown.clear();
    }
    const std::string log = testsupport::HttpGetText(peer_.Port(), "/control/log");
    EXPECT_EQ(maintest::DataFetches(peer_.Port()), fetches);
    EXPECT_EQ(log.find("metar"), std::string::npos) << log;
    EXPECT_EQ(NetworkData.PilotCount, pilots);
}

TEST_F(EscAtTheEdges, EscAsATransferHasEndedAbortsNothing) {
    // The status data of another network, and an ATIS.
    const struct {
        const char* name;
        std::function<bool()> atTheEnd;  // the transfer's bytes are in
        std::function<void()> run;
    } transfers[] = {
        {"status data", [&] { return main_->Loader().State.TransferText == " Receiving data"; },
         [&] { EXPECT_EQ(main_->VATSIMButtonClick(3), LoadOutcome::Loaded); }},
        {"ATIS", [&] { return main_->ActivityState() == 5; },
         [&] {
             winui::ListView& controllers = main_->List(TMainF::kAtcLv1Id);
             ASSERT_GT(controllers.ItemCount(), 0);
             const std::string callsign =
                 NetworkData.AtcData[static_cast<std::size_t>(controllers.Model().Item(0).row)][acCallsign];
             controllers.SelectIndex(0);
             controllers.onDoubleClick(0);
             main_->Details().RequestAtis(callsign);
         }},
    };
    for (const auto& transfer : transfers) {
        SCOPED_TRACE(transfer.name);
        bool typed = false;
        gOnStatusText = [&](const std::string& text) {
            if (typed || text.rfind(" Received ", 0) != 0 || !transfer.atTheEnd()) return;
            typed = true;
            EXPECT_TRUE(EscWaiting());
        };
        transfer.run();
        gOnStatusText = nullptr;
        ASSERT_TRUE(typed);
        ASSERT_TRUE(PumpUntil([&] { return main_->ProgramIdle(); }));
        for (const auto& shown : prompt_.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
        prompt_.shown.clear();
    }
    // The IVAO data are on show as IVAO's, and kept as IVAO's last session.
    EXPECT_EQ(NetworkData.CurrentNetwork, 3);
    EXPECT_EQ(main_->Loader().State.ShownNetwork, 3);
}

// The ways a user closes the window: Alt+F4 (the close box's command) and
// File > Exit from the keyboard.
enum class CloseBy { AltF4, FileExit };

class CloseAbort : public MainAbort,
                   public ::testing::WithParamInterface<std::tuple<const char*, CloseBy>> {};

TEST_P(CloseAbort, EndsTheWindowWithoutAMessage) {
    Start(std::get<0>(GetParam()));
    if (std::get<1>(GetParam()) == CloseBy::AltF4) gWhen.input = [] { testsupport::TypeKeys({VK_F4}, {VK_MENU}); };
    else gWhen.input = [] { testsupport::TypeKeys({'F'}, {VK_MENU}), testsupport::TypeKeys({'E'}); };
    EXPECT_TRUE(ClickAndWait([&] { return !IsWindow(main_->Handle()); })) << "the window outlived its close";
    ExpectAtOnce(true);
    EXPECT_TRUE(gWhen.warnings.empty());
    for (const auto& shown : prompt_.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    EXPECT_FALSE(testsupport::FileExists(main_->Loader().DataFilePath()));
}

INSTANTIATE_TEST_SUITE_P(Servers, CloseAbort,
                         ::testing::Combine(::testing::Values("endless", "stall"),
                                            ::testing::Values(CloseBy::AltF4, CloseBy::FileExit)));

}  // namespace
}  // namespace orvalink
