// "World Clock" with a fixed clock: the views the settings switch on, their
// places and the window's height, the times on both hemispheres, the View
// menu, the "New Location" question, and the main window's launchers.
#include <windows.h>

#include <gtest/gtest.h>

#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedInputQuery.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/ui/ShippedReference.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/ClockUnit.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

// The outer height, frame and caption included, not just the client area.
int WindowHeight(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

class ClockWindowTest : public ::testing::Test {
protected:
    // The fixed July reading and the three stored airports (EGLL, YSSY, empty) are the same for
    // every test. Each test opens its own window with its own views.
    void SetUp() override {
        ASSERT_TRUE(reftest::EnsureShippedReference());
        ClockReading july = FixedClock::At(DateTime{2026, 7, 15, 12, 0, 30, 0}, -120, true);
        july.zoneName = "CEST";
        clock_.Set(july);
        settings_.WorldClockAirports = {"EGLL", "YSSY", ""};
    }
    // The views go into the settings before the window is built, because construction reads them.
    // A second Open replaces and destroys the previous window. EXPECT rather than ASSERT, so the
    // reference is returned even if creation failed.
    TClockF& Open(const std::string& views) {
        settings_.WorldClockViews = views;
        window_ = std::make_unique<TClockF>(ClockWindowParts{settings_, clock_, input_, prompt_, help_});
        EXPECT_TRUE(window_->CreateHidden(nullptr));
        return *window_;
    }
    TSettings settings_;
    FixedClock clock_;
    testsupport::ScriptedInputQuery input_;
    testsupport::ScriptedPrompt prompt_;
    testsupport::FakeHelp help_;
    std::unique_ptr<TClockF> window_;
};

TEST_F(ClockWindowTest, ViewsStackAndTheWindowFitsThem) {
    TClockF& clock = Open("100000");
    EXPECT_EQ(clock.Caption(), "World Clock");
    // One view gives a height of 60 + 65 = 125. Each further view adds 65.
    EXPECT_EQ(WindowHeight(clock.Handle()), 125);
    EXPECT_TRUE(clock.ViewVisible(1));
    for (int v = 2; v <= 6; ++v) EXPECT_FALSE(clock.ViewVisible(v)) << v;
    EXPECT_TRUE(clock.ViewMenu().Checked(TClockF::kViewCmd + 1));
    EXPECT_FALSE(clock.ViewMenu().Checked(TClockF::kViewCmd + 2));

    // The spaces around the code are dropped: the menu caption below names KJFK.
    clock.WorldClock1Click(" KJFK ");
    EXPECT_TRUE(clock.IsVisible());
    EXPECT_TRUE(clock.TimerRunning());
    // The UTC view shows the fixed time itself; the date label begins with a space.
    EXPECT_EQ(clock.ViewText(1, TClockF::kTimeLbl), "12:00:30");
    EXPECT_EQ(clock.ViewText(1, TClockF::kDateLbl), " Wed 15 Jul 2026");

    // The View menu switches the current airport's view on below UTC.
    SendMessageA(clock.Handle(), WM_COMMAND, TClockF::kViewCmd + 6, 0);
    EXPECT_EQ(settings_.WorldClockViews, "100001");
    EXPECT_TRUE(clock.ViewVisible(6));
    // View 6 takes the next slot under view 1, at top 65, and the window grows by one view to 60 +
    // 2 × 65 = 190.
    EXPECT_EQ(clock.ViewTop(6), 65);
    EXPECT_EQ(WindowHeight(clock.Handle()), 190);
    EXPECT_EQ(clock.ViewText(6, TClockF::kGroupBox), AirportName("KJFK") + ", USA");
    EXPECT_EQ(clock.ViewText(6, TClockF::kZoneLbl), "Eastern Daylight Time (UTC-4 )");
    // 12:00:30 UTC at UTC−4 is 08:00:30.
    EXPECT_EQ(clock.ViewText(6, TClockF::kTimeLbl), "08:00:30");
    EXPECT_EQ(clock.ViewMenu().Caption(TClockF::kViewCmd + 6), "Currently selected airport (KJFK)");

    // Esc hides the window and stops the clock.
    SendMessageA(clock.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(clock.IsVisible());
    EXPECT_FALSE(clock.TimerRunning());
}

TEST_F(ClockWindowTest, ShortStoredViewsAreTheDefaultsAndBothHemispheresShow) {
    // A stored string shorter than six characters is not read as given. Views 1, 2, 3 and 6 show,
    // so the height is 60 + 4 × 65 = 320.
    TClockF& clock = Open("1");
    EXPECT_EQ(WindowHeight(clock.Handle()), 60 + 4 * 65);
    for (int v : {1, 2, 3, 6}) EXPECT_TRUE(clock.ViewVisible(v)) << v;
    clock.WorldClock1Click("");
    // The computer's zone from the reading, UTC+2: 12:00:30 becomes 14:00:30.
    EXPECT_EQ(clock.ViewText(2, TClockF::kTimeLbl), "14:00:30");
    EXPECT_EQ(clock.ViewText(2, TClockF::kZoneLbl), "CEST (UTC+2 )");
    EXPECT_EQ(clock.ViewText(3, TClockF::kZoneLbl), "United Kingdom Daylight Time (UTC+1 )");
    EXPECT_EQ(clock.ViewText(3, TClockF::kTimeLbl), "13:00:30");
    // The second stored airport, YSSY, at UTC+10: 12:00:30 becomes 22:00:30.
    EXPECT_EQ(clock.ViewText(4, TClockF::kZoneLbl), "Australian Eastern Standard Time (UTC+10 )");
    EXPECT_EQ(clock.ViewText(4, TClockF::kTimeLbl), "22:00:30");
    // No current airport: an empty view.
    EXPECT_EQ(clock.ViewText(6, TClockF::kTimeLbl), "  :  :  ");
    EXPECT_EQ(clock.ViewText(6, TClockF::kGroupBox), "");

    // Six months on, the computer's zone is read again on showing.
    ClockReading january = FixedClock::At(DateTime{2027, 1, 15, 12, 0, 0, 0}, -60, false);
    january.zoneName = "CET";
    clock_.Set(january);
    clock.WorldClock1Click("");
    EXPECT_EQ(clock.ViewText(2, TClockF::kZoneLbl), "CET (UTC+1 )");
    EXPECT_EQ(clock.ViewText(3, TClockF::kZoneLbl), "United Kingdom Standard Time (UTC+0 )");
    EXPECT_EQ(clock.ViewText(4, TClockF::kZoneLbl), "Australian Eastern Daylight Time (UTC+11 )");
    // 12:00:00 UTC at UTC+11 is 23:00:00.
    EXPECT_EQ(clock.ViewText(4, TClockF::kTimeLbl), "23:00:00");
}

TEST_F(ClockWindowTest, NewLocationAsksUntilKnownOrCancelled) {
    TClockF& clock = Open("111001");
    clock.WorldClock1Click("");
    // The first answer names no airport. The second is trimmed and upper-cased before it is looked
    // up.
    input_.answers = {std::string("qqqq"), std::string(" lgav ")};
    clock.Button1Click(2);
    ASSERT_EQ(input_.asked.size(), 2u);
    EXPECT_EQ(input_.asked[0].caption, "New Location");
    EXPECT_EQ(input_.asked[0].prompt, "Enter airport ICAO code: ");
    // Both questions start from the stored YSSY, not from the rejected answer.
    EXPECT_EQ(input_.asked[0].value, "YSSY");
    EXPECT_EQ(input_.asked[1].value, "YSSY");
    ASSERT_EQ(prompt_.shown.size(), 1u);
    // The rejected code is shown in upper case.
    EXPECT_EQ(prompt_.shown[0].text, "Airport code QQQQ not found");
    // Button 2 stores into index 1, and its view is view 4.
    EXPECT_EQ(settings_.WorldClockAirports[1], "LGAV");
    EXPECT_EQ(clock.ViewText(4, TClockF::kGroupBox), AirportName("LGAV") + ", " + CountryOfIcao("LGAV"));

    // Cancel ends the question at once, also without a stored code.
    input_.asked.clear();
    // nullopt plays the Cancel button.
    input_.answers = {std::nullopt};
    clock.Button1Click(3);
    EXPECT_EQ(input_.asked.size(), 1u);
    EXPECT_EQ(settings_.WorldClockAirports[2], "");
    EXPECT_EQ(prompt_.shown.size(), 1u);
}

TEST(TMainF, WorldClockAndCodesFromTheMenu) {
    // Start-up page=1 and no welcome screen, so the window settles without a prompt.
    const std::string folder = maintest::RunFolder(
        "clockmain", "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=1\r\n[OtherParameters]\r\n"
                     "Version=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    testsupport::ScriptedInputQuery input;
    MainEnvironment environment{&prompt, &shell, folder + "Orvalink.exe"};
    environment.input = &input;
    TMainF main(environment);
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    ASSERT_TRUE(maintest::Settle(main));
    // Creation and settling must not have asked the program to end.
    ASSERT_FALSE(main.TerminationRequested());
    EXPECT_FALSE(main.ClockF().IsVisible());

    main.Places().Airport().AirportE().SetText("EGLL");
    SendMessageA(main.Handle(), WM_COMMAND, TMainF::kWorldClockCmd, 0);
    EXPECT_TRUE(main.ClockF().IsVisible());
    EXPECT_EQ(main.ClockF().Model().CurrentAirport(), "EGLL");
    EXPECT_EQ(main.ClockF().ViewText(6, TClockF::kGroupBox), "London Heathrow, United Kingdom");
    // Typing another airport into the edit follows it while the clock is shown.
    main.Places().Airport().AirportE().SetText("YSS");
    EXPECT_EQ(main.ClockF().Model().CurrentAirport(), "EGLL");
    main.Places().Airport().AirportE().SetText("YSSY");
    EXPECT_EQ(main.ClockF().Model().CurrentAirport(), "YSSY");
    // Once hidden, the clock no longer follows the edit.
    main.ClockF().Hide();
    main.Places().Airport().AirportE().SetText("EGLL");
    EXPECT_EQ(main.ClockF().Model().CurrentAirport(), "YSSY");

    // The codes browser's map mark shows the map page on the place.
    const TMapRect view{-1000, 52000, 1000, 51000};
    main.Map().ShowMapMark(10000 + AirportIndex("EGLL"), view);
    EXPECT_EQ(NetworkData.MapMark, 10000 + AirportIndex("EGLL"));
    EXPECT_EQ(main.PageControl1().ActivePage(), kMapPage);
    // The view (fitted to the paint box once painted) is centred on the place.
    const TMapRect shown = main.MapPage().MapSheet().View().MapView;
    // The centre of the given view is (−1000 + 1000) / 2 = 0 across and (52000 + 51000) / 2 =
    // 51500 down. The margin allows for fitting to the paint box.
    EXPECT_NEAR((shown.Left + shown.Right) / 2, 0, 1000);
    EXPECT_NEAR((shown.Top + shown.Bottom) / 2, 51500, 1000);

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
    // The streamed text is evaluated only when the expectation fails, so [0] is read only when the
    // list is not empty.
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
}

}  // namespace
}  // namespace orvalink
