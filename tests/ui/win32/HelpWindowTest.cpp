// The help window with the topics built into the program's resources, and
// F1 in real windows reaching it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/GlobalUnit.h"
#include "data/Settings.h"
#include "simlink/win32/GaugesUnit.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedColorDialog.h"
#include "tests/support/ScriptedFolderDialog.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/ConnectOptions.h"
#include "ui/DisplayPrefs.h"
#include "ui/SheetSummaries.h"
#include "ui/win32/AtcDetailsUnit.h"
#include "ui/win32/CodesUnit.h"
#include "ui/win32/ConnectUnit.h"
#include "ui/win32/HelpUnit.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/PingUnit.h"
#include "ui/win32/PrefUnit.h"
#include "weather/win32/MetarSetUnit.h"

namespace orvalink {
namespace {

using testsupport::Pump;

// A key as the keyboard gives it (F1 becomes a help request only on the way
// from the keyboard), to the window with the focus, read by the program's
// pump until done() holds.
void PressKey(HWND window, WORD key, const std::function<bool()>& done) {
    // Injected keys reach the focused window of the foreground window, so the top-level window is
    // brought forward before its child takes the focus. Otherwise F1 or Esc could land in whatever
    // window last held the keyboard.
    SetForegroundWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
    testsupport::PressKeys({key});
    // The pump's result is not returned: each caller checks its own condition again after the call
    // and fails there.
    testsupport::PumpUntil(done);
}

// Loads the help book from the resources and requires the following: no parse faults (each one is
// reported with its line), a topic for every context in kHelpContexts (a negative FindContext
// means none), no broken links, and "contents" as the first topic.
TEST(HelpBookResource, ServesEveryContextAndEveryLink) {
    const HelpBook book = LoadHelpBook(nullptr);
    ASSERT_GT(book.Topics().size(), 30u);
    for (const HelpFault& fault : book.Faults()) ADD_FAILURE() << "line " << fault.line << ": " << fault.message;
    for (HelpContext context : kHelpContexts)
        EXPECT_GE(book.FindContext(HelpContextNumber(context)), 0) << "no topic for context " << HelpContextNumber(context);
    EXPECT_TRUE(book.BrokenLinks().empty());
    EXPECT_EQ(book.Topics().front().name, "contents");
}

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ini_ = testsupport::MakeScratchFolder("helpwindow") + "orvalink.ini"; }
    std::string ini_;
};

// One THelpF keeps a single window and a history. The window is created on the first ShowContext,
// and later requests reuse the same handle.
TEST_F(HelpWindowTest, OneWindowFollowsContextsLinksBackAndSearch) {
    THelpF help(ini_);
    EXPECT_FALSE(help.Shown());
    help.ShowContext(HelpContext::kFlightDetails);
    ASSERT_TRUE(help.Shown());
    const HWND window = help.Handle();
    EXPECT_EQ(help.CurrentTopic(), "flight-details");
    EXPECT_EQ(help.Caption(), "Orvalink Help - Flight Details window");
    EXPECT_EQ(help.ListedTitles().size(), help.Book().Topics().size());

    // A second request moves the same window.
    help.ShowContext(HelpContext::kWeatherWindow);
    EXPECT_EQ(help.Handle(), window);
    EXPECT_EQ(help.CurrentTopic(), "metar-window");
    // An unknown context falls back to the contents topic. Back then returns to metar-window, so
    // the fallback still counts as a step in the history.
    help.ShowContext(static_cast<HelpContext>(999));  // no topic: the contents
    EXPECT_EQ(help.CurrentTopic(), "contents");
    help.BackBtnClick();
    EXPECT_EQ(help.CurrentTopic(), "metar-window");

    // A click on a link of the topic shown.
    const HelpRun* link = nullptr;
    // Takes the first link whose run ends above y 300, so the click just inside its top-left
    // corner lands on the part of the page on show.
    for (const HelpRun& run : help.View().Page().runs)
        if (!run.link.empty() && run.y + run.height < 300) {
            link = &run;
            break;
        }
    ASSERT_NE(link, nullptr);
    // The target is copied before the click, because the click changes the topic and with it the
    // page whose runs the pointer refers to.
    const std::string target = link->link;
    help.View().ClickAt(link->x + 1, link->y + 1);
    EXPECT_EQ(help.CurrentTopic(), target);
    help.BackBtnClick();
    EXPECT_EQ(help.CurrentTopic(), "metar-window");

    // Search lists the topics holding the words and shows the best one.
    help.Search("squawk");
    ASSERT_FALSE(help.ListedTitles().empty());
    EXPECT_EQ(help.ListedTitles().front(), "Flight Details window");
    EXPECT_EQ(help.CurrentTopic(), "flight-details");
    help.Search("");
    EXPECT_EQ(help.ListedTitles().size(), help.Book().Topics().size());

    // Esc hides the window and keeps its place.
    SetWindowPos(window, nullptr, 40, 30, 600, 450, SWP_NOZORDER);
    PressKey(help.View().Handle(), VK_ESCAPE, [&] { return !help.Shown(); });
    EXPECT_FALSE(help.Shown());
    const std::string settings = testsupport::ReadFileBytes(ini_);
    EXPECT_NE(settings.find("[HelpWindow]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Width=600"), std::string::npos) << settings;

    THelpF again(ini_);
    again.ShowContents();
    RECT place{};
    GetWindowRect(again.Handle(), &place);
    EXPECT_EQ(place.left, 40);
    EXPECT_EQ(place.top, 30);
    EXPECT_EQ(place.right - place.left, 600);
    EXPECT_EQ(place.bottom - place.top, 450);
}

TEST_F(HelpWindowTest, APlaceOffEveryScreenIsNotTaken) {
    // A saved place far off every screen must not be used as it stands: the window has to overlap
    // the primary screen's rectangle.
    testsupport::WriteFileBytes(ini_, "[HelpWindow]\r\nLeft=-30000\r\nTop=-30000\r\nWidth=500\r\nHeight=400\r\n");
    THelpF help(ini_);
    help.ShowContents();
    RECT place{};
    GetWindowRect(help.Handle(), &place);
    RECT common{};
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(IntersectRect(&common, &place, &screen));
}

// F1 in each window opens the help window at that window's topic.
TEST_F(HelpWindowTest, F1InTheWindowsOpensTheirTopics) {
    THelpF help(ini_);
    // Shows the dialog and focuses its first tab stop, or the dialog itself when it has none, then
    // presses F1. The help window is hidden again afterwards, so the next dialog's wait for
    // Shown() sees a fresh change.
    auto pressF1 = [&](winui::Dialog& dialog, const char* topic) {
        dialog.Show();
        HWND focus = GetNextDlgTabItem(dialog.Handle(), nullptr, FALSE);
        PressKey(focus ? focus : dialog.Handle(), VK_F1, [&] { return help.Shown(); });
        EXPECT_TRUE(help.Shown()) << topic;
        EXPECT_EQ(help.CurrentTopic(), topic);
        help.Hide();
    };
    testsupport::ScriptedPrompt prompt;
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is created
        // and F1 cannot reach an older window.
        TPingF ping(prompt, help, TPingParameters{3, 32, 2000, 250, 500});
        ASSERT_TRUE(ping.CreateModeless(nullptr));
        pressF1(ping, "ping-parameters");
    }
    {
        testsupport::ScriptedColorDialog colors;
        TPrefF prefs(colors, help, PrefValuesFrom(TSettings{}));
        ASSERT_TRUE(prefs.CreateModeless(nullptr));
        pressF1(prefs, "display-preferences");
    }
    {
        testsupport::ScriptedFolderDialog folders;
        TConnectF connect(prompt, folders, help, "c:\\program\\", ConnectValuesFrom(TSettings{}, TAutosaveState{}));
        ASSERT_TRUE(connect.CreateModeless(nullptr));
        pressF1(connect, "connection-parameters");
    }
    {
        testsupport::FakeShell shell;
        TCodesF codes(&shell, "", help);
        ASSERT_TRUE(codes.CreateModeless(nullptr));
        pressF1(codes, "icao-codes");
    }
    {
        TMetarSetF weather(&help);
        ASSERT_TRUE(weather.CreateModeless(nullptr));
        pressF1(weather, "weather-settings");
    }
    {
        testsupport::ScriptedFolderDialog folders;
        TGaugeF gauge(prompt, folders, help, TGaugeDialogValues{});
        ASSERT_TRUE(gauge.CreateModeless(nullptr));
        pressF1(gauge, "gauge-settings");
        // After a normal dialog the help window is not topmost. After the ATC details below, it
        // must be.
        EXPECT_FALSE(GetWindowLongA(help.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
    {
        // The ATC details stay on top: so does their help, or it would open
        // behind them.
        testsupport::FakeShell shell;
        TAtcDetailsF details(&shell, nullptr, help);
        ASSERT_TRUE(details.CreateModeless(nullptr));
        pressF1(details, "atc-details");
        EXPECT_TRUE(GetWindowLongA(help.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
}

// A search the user left behind is gone when the window opens at a topic:
// the box is empty and the list holds the contents again.
TEST_F(HelpWindowTest, OpeningAtATopicClearsALeftSearch) {
    THelpF help(ini_);
    testsupport::FakeShell shell;
    TCodesF codes(&shell, "", help);
    ASSERT_TRUE(codes.CreateModeless(nullptr));
    auto searchText = [&] {
        char text[64] = {};
        GetDlgItemTextA(help.Handle(), THelpF::kSearchEditId, text, sizeof(text));
        return std::string(text);
    };
    // Types a word no topic holds, so Enter leaves the list empty. Esc then hides the window with
    // the search box still filled. This is the state that opening at a topic has to clear.
    auto leaveASearch = [&] {
        help.ShowContents();
        ASSERT_TRUE(testsupport::MakeForeground(help.Handle(), Pump));
        SetFocus(GetDlgItem(help.Handle(), THelpF::kSearchEditId));
        testsupport::TypeText("zzqx");
        testsupport::PumpUntil([&] { return searchText() == "zzqx"; });
        testsupport::PressKeys({VK_RETURN});
        testsupport::PumpUntil([&] { return help.ListedTitles().empty(); });
        ASSERT_EQ(searchText(), "zzqx");
        ASSERT_TRUE(help.ListedTitles().empty());
        testsupport::PressKeys({VK_ESCAPE});
        testsupport::PumpUntil([&] { return !help.Shown(); });
        ASSERT_FALSE(help.Shown());
    };
    leaveASearch();
    const std::size_t topics = help.Book().Topics().size();
    // F1 from the codes dialog opens its topic. The box must be empty and the list must hold all
    // the topics counted before.
    codes.Show();
    ASSERT_TRUE(testsupport::MakeForeground(codes.Handle(), Pump));
    SetFocus(GetNextDlgTabItem(codes.Handle(), nullptr, FALSE));
    testsupport::PressKeys({VK_F1});
    testsupport::PumpUntil([&] { return help.Shown(); });
    ASSERT_TRUE(help.Shown());
    EXPECT_EQ(help.CurrentTopic(), "icao-codes");
    EXPECT_EQ(searchText(), "");
    EXPECT_EQ(help.ListedTitles().size(), topics);
    help.Hide();

    leaveASearch();
    // The same clearing holds when the contents are opened directly, as the Help menu does.
    help.ShowContents();  // the Help menu's "Help topics"
    EXPECT_EQ(help.CurrentTopic(), "contents");
    EXPECT_EQ(searchText(), "");
    EXPECT_EQ(help.ListedTitles().size(), topics);
}

// The main window's F1 asks for the topic of the page on show; without data
// only the map has one, every other page opens the contents, as the Help menu
// does.
TEST(TMainFHelp, F1AsksForThePageOnShow) {
    const std::string folder = maintest::RunFolder(
        "mainhelp", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    testsupport::FakeHelp help;
    // FakeHelp records each requested context number in shown, so the test reads which context a
    // key or menu command asked for.
    MainEnvironment environment{&prompt, &shell, folder + "Orvalink.exe"};
    environment.help = &help;
    TMainF main(environment);
    // The window stays hidden. F1 goes straight to FormKeyDown, so no real keyboard input is
    // needed.
    ASSERT_TRUE(main.CreateWindowAndShow(SW_HIDE, nullptr));
    // Shows the page and returns the one context F1 requested, or -1 when none or more than one
    // was recorded.
    auto contextOf = [&](int page) {
        main.PageControl1().SetActivePage(page);
        help.shown.clear();
        EXPECT_TRUE(main.FormKeyDown(VK_F1, false));
        return help.shown.size() == 1 ? help.shown[0] : -1;
    };
    EXPECT_EQ(contextOf(kMapPage), 27);
    EXPECT_EQ(contextOf(kControllersPage), 0);
    help.shown.clear();
    SendMessageA(main.Handle(), WM_COMMAND, MainMenuIds::kHelpTopicsCmd, 0);  // "Help topics"
    EXPECT_EQ(help.shown, std::vector<int>{0});
    // NetworkData is global, so the network is set for the page checks and put back before the
    // window closes. The expected contexts are listed by page index 0 to 9.
    const int before = NetworkData.CurrentNetwork;
    NetworkData.CurrentNetwork = 2;
    const int expected[10] = {14, 1, 2, 3, 15, 4, 18, 5, 6, 27};
    for (int page = 0; page < 10; ++page) EXPECT_EQ(contextOf(page), expected[page]) << "page " << page;
    NetworkData.CurrentNetwork = before;
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

}  // namespace
}  // namespace orvalink
