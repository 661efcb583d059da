// The main window's tool bar on the real window: each button runs its
// command, the bar is off while data are processed and the weather button
// while a weather download runs (watched from inside the download's wait).
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/win32/MainUnit.h"

#include "base/TextUtils.h"
#include "data/GlobalUnit.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "weather/StationList.h"

namespace orvalink {
namespace {

// A press of a tool button, as the bar reports it to the main window.
void Press(TMainF& main, int command) {
    SendMessageA(main.Handle(), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                 reinterpret_cast<LPARAM>(main.ToolBar1().ToolBar1().Handle()));
}

// Looks at the weather button now and then while a wait pumps messages.
class MetarBtnWatch {
public:
    explicit MetarBtnWatch(TMainF& main) {
        main_ = &main;
        seenBusy_ = seenOnWhileBusy_ = false;
        timer_ = SetTimer(nullptr, 0, 20, Tick);
    }
    ~MetarBtnWatch() { KillTimer(nullptr, timer_); }
    bool SeenBusy() const { return seenBusy_; }
    bool SeenOnWhileBusy() const { return seenOnWhileBusy_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (main_->ActivityState() == 0) return;
        seenBusy_ = true;
        if (main_->ToolBar1().ToolBar1().ButtonEnabled(TMainToolBar::kMetarBtn)) seenOnWhileBusy_ = true;
    }
    static inline TMainF* main_ = nullptr;
    static inline bool seenBusy_ = false, seenOnWhileBusy_ = false;
    UINT_PTR timer_ = 0;
};

TEST(MainToolBar, ButtonsRunTheirCommandsAndFollowTheWork) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "40", "--refdata",
                                            testsupport::SourcePath("refdata/orvalink.dat")}))
        << peer.Error();
    const std::string folder = maintest::RunFolder("main_toolbar", maintest::FakeVatsimIni(peer.Port()));
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    ASSERT_TRUE(maintest::Settle(main));
    winui::ToolBar& bar = main.ToolBar1().ToolBar1();

    // The notification button runs the notification settings; without a
    // handler it is not shown.
    EXPECT_TRUE(bar.ButtonVisible(TMainToolBar::kNotifyBtn));
    const int wide = main.ToolBar1().Width();
    main.ToolBar1().SetNotifyHandler(nullptr);
    EXPECT_FALSE(bar.ButtonVisible(TMainToolBar::kNotifyBtn));
    EXPECT_LT(main.ToolBar1().Width(), wide);
    int notified = 0;
    main.ToolBar1().SetNotifyHandler([&] { ++notified; });
    EXPECT_TRUE(bar.ButtonVisible(TMainToolBar::kNotifyBtn));
    EXPECT_EQ(bar.ButtonHint(TMainToolBar::kNotifyBtn), "Set notification options");
    Press(main, TMainToolBar::kNotifyBtn);
    EXPECT_EQ(notified, 1);
    // The bar stands right of the top label, inside the window.
    RECT client{};
    GetClientRect(main.Handle(), &client);
    main.ArrangeLayout();
    const RECT barBox = bar.Bounds();
    EXPECT_LE(barBox.right, client.right);
    EXPECT_GE(barBox.left, 300 + 100);

    // The clock shows the airport of the airport edit.
    main.Places().Airport().AirportE().SetText("EGLL");
    Press(main, TMainToolBar::kClockBtn);
    EXPECT_TRUE(main.ClockF().IsVisible());
    EXPECT_EQ(main.ClockF().Model().CurrentAirport(), "EGLL");
    main.ClockF().Hide();

    // The codes browser opens modally.
    {
        maintest::DialogDriver driver("ICAO Codes", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
        Press(main, TMainToolBar::kIcaoBtn);
        EXPECT_TRUE(driver.Done());
    }

    // Data processing: the whole bar is off, and a press does nothing.
    main.BeginDataProcessing();
    for (int command : {TMainToolBar::kMetarBtn, TMainToolBar::kIcaoBtn, TMainToolBar::kClockBtn,
                        TMainToolBar::kNotifyBtn, TMainToolBar::kOptColBtn})
        EXPECT_FALSE(bar.ButtonEnabled(command)) << command;
    Press(main, TMainToolBar::kClockBtn);
    EXPECT_FALSE(main.ClockF().IsVisible());
    main.EndDataProcessing();
    EXPECT_TRUE(bar.ButtonEnabled(TMainToolBar::kClockBtn));

    // The weather button opens the weather window for a request of its own.
    ASSERT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    TMetarF* made = main.MakeMetarF();
    ASSERT_NE(made, nullptr);
    TMetarF& metar = *made;
    metar.SetRequestText("LFPG");
    Press(main, TMainToolBar::kMetarBtn);
    EXPECT_TRUE(IsWindowVisible(metar.Handle()));
    EXPECT_EQ(metar.RequestText(), "");

    // While the request runs (slowly) the button is off; a parse inside an
    // activity does not bring it back; after it, it is on again.
    testsupport::HttpGetText(peer.Port(), "/control/slow/on");
    metar.SetRequestText("EGLL");
    {
        MetarBtnWatch watch(main);
        metar.MetarE1KeyPress();
        EXPECT_TRUE(watch.SeenBusy());
        EXPECT_FALSE(watch.SeenOnWhileBusy());
    }
    ASSERT_EQ(metar.MetarLstVw().ItemCount(), 1);
    const std::string report = metar.MetarLstVw().ItemText(0, kReportColumn);
    EXPECT_TRUE(StartsWith(report, "EGLL ")) << report;
    EXPECT_TRUE(bar.ButtonEnabled(TMainToolBar::kMetarBtn));
    main.BeginNetworkActivity();
    main.BeginDataProcessing();
    main.EndDataProcessing();
    EXPECT_FALSE(bar.ButtonEnabled(TMainToolBar::kMetarBtn));
    EXPECT_TRUE(bar.ButtonEnabled(TMainToolBar::kIcaoBtn));
    main.EndNetworkActivity();
    EXPECT_TRUE(bar.ButtonEnabled(TMainToolBar::kMetarBtn));

    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

}  // namespace
}  // namespace orvalink
