// The Options menu's launchers on the real main window, and the bookings
// view after a schedule loaded through the fake network.
#include <windows.h>

#include <gtest/gtest.h>

#include "data/GlobalUnit.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedColorDialog.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/ConnectUnit.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/PrefUnit.h"

namespace orvalink {
namespace {

std::string MenuText(HWND window, int id) {
    char text[128] = {};
    GetMenuStringA(GetMenu(window), static_cast<UINT>(id), text, sizeof(text), MF_BYCOMMAND);
    return text;
}

// Drives the three Options launchers through their real modal dialogs and checks that only an OK
// press moves the edited values into the settings, the network tables, the custom button and the
// lists.
TEST(TMainF, OptionsMenuDialogsApplyOnOkOnly) {
    const std::string folder = maintest::RunFolder(
        "mainoptions", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    testsupport::ScriptedColorDialog colors;
    // The scripted colour dialog goes in through the environment, so a swatch click later takes
    // its colour from colors.answers instead of opening a real colour chooser.
    MainEnvironment env{&prompt, &shell, folder + "Orvalink.exe"};
    env.colorDialog = &colors;
    TMainF main(env);
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    // The main window is allowed to settle before the menus are read, so the dialogs below start
    // from a quiet window.
    ASSERT_TRUE(maintest::Settle(main));
    EXPECT_EQ(MenuText(main.Handle(), TMainF::kConnectionParametersCmd), "&Connection Parameters");
    EXPECT_EQ(MenuText(main.Handle(), TMainF::kDisplayPreferencesCmd), "&Display Preferences");
    EXPECT_EQ(MenuText(main.Handle(), TMainF::kWeatherSettingsCmd), "&Weather Display and Printing Settings");
    // No custom network is configured yet, so the custom download button starts disabled.
    EXPECT_FALSE(main.CustomButton().Enabled());

    // Cancel changes nothing.
    const TSettings before = main.Settings();
    {
        // The driver waits for a window with this title and runs the callback on it. The callback
        // posts IDCANCEL rather than sending it, so the dialog's own modal loop handles the close
        // after the callback has returned.
        maintest::DialogDriver driver("Connection Parameters", [](HWND dialog) {
            SetDlgItemTextA(dialog, TConnectF::kProxyPortId, "3128");
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        // The click blocks in the modal dialog until the driver's posted command ends it.
        main.Options().ConnectionParameters1Click();
        // Done is only true if the callback really ran; a dialog that never showed up fails here
        // instead of hanging unnoticed.
        EXPECT_TRUE(driver.Done());
    }
    // The proxy port was typed into the dialog before the cancel, so the unchanged value shows
    // that Cancel discards edits.
    EXPECT_EQ(main.Settings().ProxyPort, before.ProxyPort);

    // OK: a named custom network with an address becomes the custom button.
    {
        maintest::DialogDriver driver("Connection Parameters", [](HWND dialog) {
            HWND selector = GetDlgItem(dialog, TConnectF::kCNImageId);
            // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand to let the
            // dialog react to the new network choice before the name and address are filled.
            SendMessageA(selector, CB_SETCURSEL, 1, 0);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(TConnectF::kCNImageId, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(selector));
            SetDlgItemTextA(dialog, TConnectF::kNetworkNameId, "Club");
            SetDlgItemTextA(dialog, TConnectF::kNetworkUrlId, "http://club.example/feed");
            SetDlgItemTextA(dialog, TConnectF::kProxyPortId, "3128");
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        main.Options().ConnectionParameters1Click();
        EXPECT_TRUE(driver.Done());
    }
    // After OK, every edit lands: the proxy port, the selector position and the preset name.
    EXPECT_EQ(main.Settings().ProxyPort, "3128");
    EXPECT_EQ(main.Settings().SelectedNetwork, 1);
    EXPECT_EQ(main.Settings().PresetNames[1], "Club");
    // Preset position 1 is stored in slot 4 of the locator and name tables, the slot the custom
    // button and its menu item are built from.
    EXPECT_EQ(main.Urls().LocatorUrls[4], "http://club.example/feed");
    EXPECT_EQ(main.Urls().NetworkNames[4], "Club");
    EXPECT_TRUE(main.CustomButton().Enabled());
    EXPECT_EQ(main.CustomButton().Text(), "Club");
    EXPECT_EQ(main.CustomButton().Hint(), "Press to download the current data from the Club server");
    EXPECT_EQ(MenuText(main.Handle(), TMainF::kDownloadCustomCmd), "Club");

    // The selector refuses a position beyond the presets and keeps the choice.
    EXPECT_FALSE(main.CustomUpDwnChangingEx(9));
    EXPECT_EQ(main.Settings().SelectedNetwork, 1);
    // Position 0 is accepted and has no network behind it, so the button goes back to its
    // disabled, not-set state.
    EXPECT_TRUE(main.CustomUpDwnChangingEx(0));
    EXPECT_FALSE(main.CustomButton().Enabled());
    EXPECT_EQ(main.CustomButton().Hint(), "Custom Network (not set)");

    // Display preferences: the controllers' colour reaches their lists.
    colors.answers.push_back(0x00336699);
    {
        maintest::DialogDriver driver("Display Preferences", [](HWND dialog) {
            // The first swatch id is the controllers' background; clicking it consumes the one
            // scripted colour answer queued just above.
            const int swatch = TPrefF::kFirstSwatchId;  // controllers' background
            // This is sent rather than posted, so the colour pick finishes before the posted OK
            // closes the dialog.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(swatch, STN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, swatch)));
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        main.Options().DisplayPreferences1Click();
        EXPECT_TRUE(driver.Done());
    }
    // The colour reaches the settings, the controllers' list and the overview tree, while the
    // pilots' list keeps its own colour.
    EXPECT_EQ(main.Settings().ControllersBackColor, 0x00336699);
    EXPECT_EQ(main.List(TMainF::kAtcLv1Id).BackgroundColor(), 0x00336699);
    EXPECT_EQ(main.OverviewTV().BackgroundColor(), 0x00336699);
    EXPECT_NE(main.List(TMainF::kPilLv1Id).BackgroundColor(), 0x00336699);

    // This run expects no prompt at all, so any message shown is a failure.
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    // Closing posts a quit message. DropQuit is called right after the close so that the message
    // does not reach the shared pump used by later tests.
    maintest::DropQuit();
}

// A schedule loaded from the fake network turns the main window into its booking view. Filtering,
// opening event pages and local times are checked, and then live data restore the ordinary view.
TEST(TMainF, BookingScheduleThroughTheFakeNetwork) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "40"})) << peer.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port());
    // Network00 is the preset named Bookings, pointing at the peer's bookings feed, and it is
    // selected, so it fills the custom slot that button 4 downloads.
    const std::string folder = maintest::RunFolder(
        "mainbookings", "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=2\r\n"
                        "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + base + "/vatsim\r\n"
                        "Outdated Data Warning=-1\r\nNetwork00 Name=Bookings\r\nNetwork00 Url=" + base +
                        "/bookings\r\nSelected Network=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    ASSERT_TRUE(maintest::Settle(main));
    EXPECT_FALSE(main.BookingPanel().Visible());
    // The live width of the date column is kept so that the end of the test can check that the
    // booking layout gave it back.
    const int liveDateWidth = main.List(TMainF::kAtcLv1Id).ColumnWidth(3);

    // Button 4 is the custom network slot, here the Bookings preset.
    EXPECT_EQ(main.VATSIMButtonClick(4), LoadOutcome::Loaded);
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    // BookingMode is the global flag that the booking view is built on; the later checks depend on
    // it.
    ASSERT_TRUE(NetworkData.BookingMode);
    EXPECT_TRUE(main.BookingPanel().Visible());
    EXPECT_FALSE(main.PageControl1().PageVisible(kFlightsPage));
    EXPECT_FALSE(main.PageControl1().PageVisible(kVoicePage));
    EXPECT_EQ(main.PageControl1().PageCaption(kServersPage), "VACCs");
    // vACC rows go without the servers' headings; the rows take their room.
    EXPECT_FALSE(main.ServersPage().HeadingsVisible());
    EXPECT_EQ(main.StatusBar1().PanelText(2), " Total Bookings: 3");
    // The flights page was on show; its tab went away with it.
    EXPECT_NE(main.PageControl1().ActivePage(), kFlightsPage);
    // SheetShow is called after the page switch so that the controllers page's status text is
    // produced for the check below.
    main.PageControl1().SetActivePage(kControllersPage);
    main.SheetShow(kControllersPage);
    EXPECT_EQ(main.StatusBar1().PanelText(1), " 3 bookings worldwide");
    winui::ListView& atc = main.List(TMainF::kAtcLv1Id);
    EXPECT_EQ(atc.ColumnCaption(3), "Date");
    // In booking mode the date column gets its own width, which differs from the live width saved
    // above.
    EXPECT_EQ(atc.ColumnWidth(3), 139);
    EXPECT_EQ(atc.ColumnCaption(5), "Start (UTC)");
    EXPECT_EQ(atc.ItemCount(), 3);

    // Three days, all of them chosen; one day shows its one booking.
    TBookingPanel& panel = main.BookingPanel();
    // The peer's three bookings span three days. The From box starts at the first day and the To
    // box at the last, so every booking is listed.
    ASSERT_EQ(panel.EbFromCmbBx().Count(), 3);
    EXPECT_EQ(panel.EbFromCmbBx().SelectedIndex(), 0);
    EXPECT_EQ(panel.EbToCmbBx().SelectedIndex(), 2);
    // To is moved to the middle day first and then From is moved to it, which leaves the single
    // booking of that day.
    panel.EbToCmbBx().SetSelectedIndex(1);
    panel.EbFromCmbBxChange(false);
    panel.EbFromCmbBx().SetSelectedIndex(1);
    panel.EbFromCmbBxChange(true);
    ASSERT_EQ(atc.ItemCount(), 1);
    EXPECT_EQ(atc.ItemText(0, 0), "LFPG_APP");

    // The event booking opens its page, at every double click; bookings
    // have no details window.
    atc.SelectIndex(0);
    ASSERT_TRUE(atc.onDoubleClick);
    // Each double click on the event booking opens its page again, so two clicks give two shell
    // requests for the same address.
    atc.onDoubleClick(0);
    atc.onDoubleClick(0);
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[0].target, "http://events.fakenet.test/paris");
    EXPECT_EQ(shell.requests[1].target, "http://events.fakenet.test/paris");
    EXPECT_FALSE(IsWindowVisible(main.Details().AtcDetailsF().Handle()));
    // One request is dropped so that the count check after the next loop shows that
    // double-clicking the EGLL booking adds no request.
    shell.requests.pop_back();
    // Reset brings back all three days and bookings.
    panel.EbResetBtnClick();
    ASSERT_EQ(atc.ItemCount(), 3);
    for (int i = 0; i < atc.ItemCount(); ++i) {
        if (atc.ItemText(i, 0) != "EGLL_TWR") continue;
        atc.SelectIndex(i);
        // The Bookings handler is called directly with the list, as a double click on the EGLL_TWR
        // row would do.
        main.Bookings().AtcLV1DblClick(atc);
    }
    EXPECT_EQ(shell.requests.size(), 1u);

    // Local times rename the columns and convert the rows; UTC brings them back.
    const std::string utcStart = atc.ItemText(0, 5);
    // SetSelectedIndex does not notify the panel, so CBN_SELCHANGE is sent to the panel to make it
    // apply local times.
    panel.EbTimesCmbBx().SetSelectedIndex(1);
    SendMessageA(panel.Handle(), WM_COMMAND, MAKEWPARAM(TBookingPanel::kTimesCmbId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(panel.EbTimesCmbBx().Handle()));
    EXPECT_EQ(atc.ColumnCaption(5), "Start (Local)");
    // The choice is kept both in the network data and in the saved settings.
    EXPECT_EQ(NetworkData.BookingTimesLocal, 1);
    EXPECT_EQ(main.Settings().EurobookTimes, 1);
    panel.EbTimesCmbBx().SetSelectedIndex(0);
    SendMessageA(panel.Handle(), WM_COMMAND, MAKEWPARAM(TBookingPanel::kTimesCmbId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(panel.EbTimesCmbBx().Handle()));
    EXPECT_EQ(atc.ColumnCaption(5), "Start (UTC)");
    // Switching back to UTC restores the exact start text saved before the round trip.
    EXPECT_EQ(atc.ItemText(0, 5), utcStart);

    // Live data put the ordinary view back.
    EXPECT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    // Live data clear booking mode. The hidden pages, the servers caption and headings, the time
    // column caption and the live date width all come back.
    EXPECT_FALSE(NetworkData.BookingMode);
    EXPECT_FALSE(main.BookingPanel().Visible());
    EXPECT_TRUE(main.PageControl1().PageVisible(kFlightsPage));
    EXPECT_EQ(main.PageControl1().PageCaption(kServersPage), "Network Servers");
    EXPECT_TRUE(main.ServersPage().HeadingsVisible());
    EXPECT_EQ(atc.ColumnCaption(5), "Time Logged");
    EXPECT_EQ(atc.ColumnWidth(3), liveDateWidth);

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

// A schedule from a file; closing while it is shown keeps the live widths.
TEST(TMainF, ClosingOnTheScheduleKeepsTheLiveColumnWidths) {
    // The settings turn default column widths off and give explicit ATC1 widths; the fourth value,
    // 66, is the date column's live width.
    const std::string folder = maintest::RunFolder(
        "mainbookingfile", "[DisplayParameters]\r\nShow welcome screen=0\r\nDefault Column Widths=0\r\n"
                           "ATC1 columns=100,83,155,66,170,95,75\r\n[OtherParameters]\r\nVersion=202\r\n");
    // The schedule file is built by hand: a general section marked as bookings, one client line
    // per date, then an empty servers section.
    std::string file = "!GENERAL:\r\nUPDATE = 20261212120000\r\nBOOKINGS = 1\r\n!CLIENTS:\r\n";
    // The two dates are two calendar days apart. Counting from the first to the last, that is
    // three selectable days.
    for (const char* date : {"20261212", "20261214"}) {
        // The vector holds 41 slots so that fields can be addressed by their 1-based position;
        // slot 0 is never written out.
        std::vector<std::string> f(41);
        f[1] = "EGLL_TWR", f[4] = "ATC", f[5] = "00", f[15] = "1200", f[17] = date, f[38] = "1000";
        // Fields 1 to 40 are joined with 39 colons, and a CRLF follows field 40.
        for (int i = 1; i <= 40; ++i) file += f[static_cast<std::size_t>(i)] + (i < 40 ? ":" : "\r\n");
    }
    testsupport::WriteFileBytes(folder + "schedule.cus", file + "!SERVERS:\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    ASSERT_TRUE(maintest::Settle(main));
    EXPECT_EQ(main.Session().LoadDataFile(folder + "schedule.cus"), LoadOutcome::Loaded);
    ASSERT_TRUE(NetworkData.BookingMode);
    // Two dates a day apart: three days to choose from.
    EXPECT_EQ(main.BookingPanel().EbFromCmbBx().Count(), 3);
    // While the schedule is shown, the date column has the booking width rather than 66.
    EXPECT_EQ(main.List(TMainF::kAtcLv1Id).ColumnWidth(3), 139);
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
    const std::string ini = testsupport::ReadFileBytes(folder + "orvalink.ini");
    // Closing in booking mode saves the live widths from the settings, so the date column is still
    // 66 in the saved ini and not the booking width.
    EXPECT_NE(ini.find("ATC1 columns=100,83,155,66,170,95,75"), std::string::npos);
}

}  // namespace
}  // namespace orvalink
