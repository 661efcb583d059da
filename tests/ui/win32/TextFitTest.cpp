// Every window of the program at its default size, with data in it: no text
// is cut short, drawn over another or left without room.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/GlobalUnit.h"
#include "data/Settings.h"
#include "simlink/win32/GaugesUnit.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedColorDialog.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/TextFit.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/AboutUnit.h"
#include "ui/win32/ClockUnit.h"
#include "ui/win32/DetailsWindows.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/FDetailsUnit.h"
#include "ui/win32/HelpUnit.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainNotify.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/OpenSelUnit.h"
#include "ui/win32/WelUnit.h"
#include "weather/win32/MetarUnit.h"
#include "weather/win32/RmkUnit.h"

namespace orvalink {
namespace {

using testsupport::Pump;

// The help window's topics as it lays them out at its size: no text runs
// past the right edge and no line starts with the tail of a word (the comma
// after a link).
std::vector<std::string> CutHelpTexts(THelpF& help) {
    // Problems are returned as text instead of failing here, so the caller can prefix each one
    // with the window width it was found at.
    std::vector<std::string> problems;
    RECT client{};
    // The limit is the client width of the view, not of the whole window, and it is read once so
    // every topic is measured against the same edge.
    GetClientRect(help.View().Handle(), &client);
    for (const HelpTopic& topic : help.Book().Topics()) {
        // runs is taken after the move to the topic, so it refers to the page just laid out for
        // that topic.
        help.GoToTopic(topic.name);
        const std::vector<HelpRun>& runs = help.View().Page().runs;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const HelpRun& run = runs[i];
            // A run that starts at x 380 and is 60 px wide ends at 440, and in a 420 px client it
            // is reported.
            if (run.x + run.width > client.right)
                problems.push_back(topic.name + ": \"" + run.text + "\" ends at " + std::to_string(run.x + run.width) +
                                   " px of " + std::to_string(client.right));
            // A run starts a line when its y differs from the run before; the first run of a page
            // never counts as a line start.
            const bool lineStart = i > 0 && run.y != runs[i - 1].y;
            // An ellipsis is a word of its own (the "..." button), a stop is not.
            const bool tail = !run.text.empty() && std::strchr(",.;:)!?", run.text.front()) &&
                              run.text.compare(0, 3, "...") != 0;
            // Both tests are needed, because punctuation inside a line is normal and so is a word
            // at the start of a line. A lone "." differs from "..." in its first three characters,
            // so it still counts as a tail.
            if (lineStart && tail)
                problems.push_back(topic.name + ": a line starts with \"" + run.text + "\"");
        }
    }
    return problems;
}

// Check runs the shared text-fit finders on a window and turns each problem into a nonfatal
// failure, so one run lists every cut text; checked_ counts the windows looked at.
class TextFit : public ::testing::Test {
protected:
    // everyState: the window's switches are clicked to and fro, and the
    // window looked at in each state (dialogs, which are cancelled after).
    void Check(HWND window, const std::string& name, bool everyState = false) {
        // ASSERT_TRUE in a void helper returns only from Check, so the test goes on to its next
        // window.
        ASSERT_TRUE(window) << name;
        // ORVALINK_WINDOW_PICTURES=<folder> keeps a picture of each window
        // checked, to look at by eye.
        if (const char* folder = getenv("ORVALINK_WINDOW_PICTURES")) {
            // A name such as "Flight Details, airborne" becomes the file name
            // "Flight_Details__airborne", with every character that is not a letter or digit
            // turned into '_'.
            std::string file = name;
            for (char& c : file)
                if (!isalnum(static_cast<unsigned char>(c))) c = '_';
            // A hidden window is shown without activation only for its picture and is hidden again
            // afterwards, so taking the picture leaves its visibility as it was.
            const bool hidden = !IsWindowVisible(window);
            if (hidden) ShowWindow(window, SW_SHOWNOACTIVATE);
            // RDW_UPDATENOW with RDW_ALLCHILDREN paints the window and its children before the
            // bitmap is taken, so the picture shows what is on screen now.
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            testsupport::SaveWindowPicture(window, std::string(folder) + "\\" + file + ".bmp");
            if (hidden) ShowWindow(window, SW_HIDE);
        }
        // Problems from either finder are reported one by one with ADD_FAILURE, so the remaining
        // checks still run.
        const auto problems = everyState ? testsupport::FindCutTextsInEveryState(window, name)
                                         : testsupport::FindCutTexts(window, name);
        for (const auto& problem : problems) ADD_FAILURE() << problem.Describe();
        ++checked_;
    }
    // A modal dialog the main window opens for a menu command, checked while
    // it shows, then cancelled.
    void CheckModal(TMainF& main, int command, const char* caption) {
        // The driver is set up before the command is sent, because the modal dialog runs inside
        // the command's handling. The callback checks the dialog and then posts IDCANCEL, which
        // ends it and lets SendMessageA return.
        maintest::DialogDriver driver(caption, [this, caption](HWND dialog) {
            Check(dialog, caption, true);
            // The cancel is posted rather than sent, so the dialog handles it in its own loop
            // after the check has finished.
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        SendMessageA(main.Handle(), WM_COMMAND, command, 0);
        EXPECT_TRUE(driver.Done()) << caption;
    }
    int checked_ = 0;
};

// A fake network peer with 200 clients feeds the program its data. The main window is checked on
// every tab, then the details, weather, clock and notification windows, each settings dialog and
// finally the bookings view.
TEST_F(TextFit, MainWindowItsPagesAndItsWindows) {
    testsupport::PeerProcess peer;
    // The peer serves on a port of its own; peer.Port() below builds the loopback base URL from
    // it.
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "200", "--refdata",
                                            testsupport::SourcePath("refdata/orvalink.dat")}))
        << peer.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port());
    // The settings text, in ini lines ended by CR LF, turns off the welcome screen and points both
    // the VATSIM locator and network 0 (Bookings) at the peer.
    const std::string folder = maintest::RunFolder(
        "textfit", "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=1\r\n"
                   "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + base + "/vatsim\r\n"
                   "Outdated Data Warning=-1\r\nNetwork00 Name=Bookings\r\nNetwork00 Url=" + base +
                   "/bookings\r\nSelected Network=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    testsupport::ScriptedColorDialog colors;
    // The prompt records every message box the program would show, and the test ends by failing on
    // each one.
    MainEnvironment environment{&prompt, &shell, folder + "Orvalink.exe"};
    environment.colorDialog = &colors;
    TMainF main(environment);
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    // The load must succeed, because every later check needs pilots and controllers in the lists.
    ASSERT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);

    // Tabs are walked by position and mapped to logical pages with LogicalAt, because
    // SetActivePage and PageCaption take the logical page and the two numbers need not be equal.
    for (int position = 0; position < main.PageControl1().TabCount(); ++position) {
        const int page = main.PageControl1().LogicalAt(position);
        main.PageControl1().SetActivePage(page);
        // Pump lets the page switch lay out and repaint before the window is measured.
        Pump();
        Check(main.Handle(), "main window, page " + main.PageControl1().PageCaption(page));
    }

    // A pilot whose route and remarks run long.
    const int pilotRow = main.List(TMainF::kPilLv1Id).Model().Item(0).row;
    // pilot is a reference into the global table, so the edits below change what the program
    // itself shows for that row.
    auto& pilot = NetworkData.PilotData[static_cast<std::size_t>(pilotRow)];
    pilot[pcRoute] = "LOGAN4 LOGAN DCT GOLES DCT WELIN DCT ABBOT N57 BANEM N63 EVRIN UN57 TUDNU UN866 "
                     "RESMI UM616 DIK UM624 LEBGA UM624 TRA UN871 GERSO UL612 ZAG UM725 MAVAS DCT NIKOL";
    pilot[pcRemarks] = "+VFPS+/V/PBN/A1B1C1D1L1O1S1 DOF/231212 REG/DABCD EET/EGTT0012 LFFF0045 "
                       "SEL/ABCD RMK/TCAS EQUIPPED CHARTS ON BOARD FIRST FLIGHT ON THE NETWORK";
    ASSERT_TRUE(main.Details().ShowFlightDetailsOfRow(pilotRow, pilot[pcCallsign]));
    Check(main.Details().FDetails().Handle(), "Flight Details");

    // Every state the window shows a flight in, one after another in the
    // same window as a user clicks through the list.
    struct FlightState {
        // Each field is the text written into the pilot column of the same name; an empty string
        // leaves the column blank, as in "no flight plan".
        const char* name;
        const char* status;
        const char* departure;
        const char* destination;
        const char* groundSpeed;
        const char* cruiseSpeed;
        const char* callsign;
        // Every state that gives no aircraft field shows B744.
        const char* aircraft = "B744";
    };
    const FlightState states[] = {
        {"airborne", "1", "EGLL", "LFPG", "450", "N0450", "BAW123"},
        {"departing", "2", "EGLL", "KJFK", "0", "N0480", "BAW175"},
        {"departing, Mach cruise", "2", "LFPG", "KJFK", "0", "M084", "AFR006"},
        {"arrived", "3", "EGLL", "LFPG", "0", "N0450", "BAW304"},
        {"no flight plan", "4", "", "", "0", "", "GABCD"},
        {"prefiled", "6", "EDDF", "LEMD", "0", "N0440", "DLH1114"},
        {"unknown status and speed", "", "EGLL", "LFPG", "", "", "BAW999"},
        {"registration callsign", "1", "EDDT", "CYUL", "480", "N0480", "D-ABCD"},
        // The longest aircraft fields of the real data: IVAO's, of a known
        // type and of one the reference data do not know, and VATSIM's.
        {"IVAO aircraft field", "1", "KJFK", "EGLL", "480", "N0480", "AAL3455",
         "1/B77L/H-SDE1E2E3FGHIJ2J3J4J5M1RWXYZ/LB1U1"},
        {"IVAO unknown aircraft", "2", "LFPB", "EGLF", "0", "N0450", "FHBCD", "1/ULAC/-SDE2E3FGHIJ1RWY/LB1"},
        {"VATSIM aircraft field", "1", "KDEN", "KASE", "240", "N0250", "N123AB", "Epic E-1000/L"},
    };
    for (const FlightState& state : states) {
        pilot[pcStatus] = state.status;
        pilot[pcDeparture] = state.departure;
        pilot[pcDestination] = state.destination;
        pilot[pcGroundSpeed] = state.groundSpeed;
        pilot[pcCruiseSpeed] = state.cruiseSpeed;
        pilot[pcCallsign] = state.callsign;
        pilot[pcAircraft] = state.aircraft;
        // The distances stay fixed for every state, so only the fields in the table vary between
        // checks.
        pilot[pcDistFromDep] = "120";
        pilot[pcDistToDest] = "3010";
        // Each state is shown in the details window already open from the check above; a failed
        // ASSERT ends the test, because the remaining states reuse the same row.
        ASSERT_TRUE(main.Details().ShowFlightDetailsOfRow(pilotRow, pilot[pcCallsign])) << state.name;
        Pump();
        Check(main.Details().FDetails().Handle(), std::string("Flight Details, ") + state.name);
    }
    // A registration shows its country's flag.
    pilot[pcCallsign] = "D-ABCD";
    ASSERT_TRUE(main.Details().ShowFlightDetailsOfRow(pilotRow, pilot[pcCallsign]));
    // The callsign D-ABCD is taken as a registration, so the flag image must be visible and the
    // airline label names the country.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(main.Details().FDetails().Handle(), TFDetails::kImage1Id)));
    EXPECT_EQ(main.Details().FDetails().LabelText(TFDetails::kAairlineId), "Registration: Germany");
    ShowWindow(main.Details().FDetails().Handle(), SW_HIDE);

    // The controller row comes from the first ATC list when that list has items and from the
    // second list otherwise; the test relies on the data holding at least one controller in one of
    // them.
    const int atcRow = main.List(TMainF::kAtcLv1Id).ItemCount() > 0
                           ? main.List(TMainF::kAtcLv1Id).Model().Item(0).row
                           : main.List(TMainF::kAtcLv2Id).Model().Item(0).row;
    ASSERT_TRUE(main.Details().ShowAtcDetailsOfRow(atcRow, NetworkData.AtcData[static_cast<std::size_t>(atcRow)][acCallsign]));
    Check(main.Details().AtcDetailsF().Handle(), "ATC Details");
    ShowWindow(main.Details().AtcDetailsF().Handle(), SW_HIDE);

    // The weather window during a transfer.
    TMetarF* made = main.MakeMetarF();
    ASSERT_NE(made, nullptr);
    TMetarF& metar = *made;
    metar.Show();
    // The progress row is shown with a transfer caption, so its text is measured while the row is
    // visible.
    metar.ShowProgress(true);
    metar.SetProgress(18, "526 of 3008 KB (18%)");
    Pump();
    Check(metar.Handle(), "METAR and TAF Reports");
    // Progress is turned off again, returning the weather window to its layout without the
    // progress row.
    metar.ShowProgress(false);
    ShowWindow(metar.Handle(), SW_HIDE);

    // The clock is shown without taking activation from the main window, which the menu commands
    // below are sent to.
    ShowWindow(main.ClockF().Handle(), SW_SHOWNOACTIVATE);
    Check(main.ClockF().Handle(), "World Clock");
    ShowWindow(main.ClockF().Handle(), SW_HIDE);

    TNotifyMsgF& popup = main.Notify().NotifyMsgF();
    // The popup is checked as it stands; Check shows a hidden window only to take its picture.
    Check(popup.Handle(), "Orvalink Notification");

    // Each dialog is opened through its menu command, checked in every state and cancelled before
    // the next one opens.
    CheckModal(main, MainMenuIds::kConnectionParametersCmd, "Connection Parameters");
    CheckModal(main, MainMenuIds::kDisplayPreferencesCmd, "Display Preferences");
    CheckModal(main, MainMenuIds::kWeatherSettingsCmd, "Weather Display and Printing Settings");
    CheckModal(main, MainMenuIds::kPingParametersCmd, "Ping Parameters");
    CheckModal(main, MainMenuIds::kNoticationSettings1Cmd, "Notification settings");
    CheckModal(main, MainMenuIds::kGaugeSettingsCmd, "Gauge Settings");
    CheckModal(main, MainMenuIds::kCustomizeButtonsCmd, "Customize Country Buttons");
    CheckModal(main, MainMenuIds::kIcaoCodesCmd, "ICAO Codes");
    CheckModal(main, MainMenuIds::kMapDisplaySettingsCmd, "Map Display Settings");
    CheckModal(main, MainMenuIds::kAboutCmd, "About Orvalink");

    // The bookings view.
    ASSERT_EQ(main.VATSIMButtonClick(4), LoadOutcome::Loaded);
    ASSERT_TRUE(NetworkData.BookingMode);
    for (int position = 0; position < main.PageControl1().TabCount(); ++position) {
        const int page = main.PageControl1().LogicalAt(position);
        main.PageControl1().SetActivePage(page);
        Pump();
        Check(main.Handle(), "bookings view, page " + main.PageControl1().PageCaption(page));
    }
    // Any message box the program raised during the whole test counts as a failure.
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

// The custom-network button as a user steps it through the network presets
// with the arrows beside it: every name it shows fits it whole.
TEST_F(TextFit, TheCustomNetworkButtonShowsEveryPresetWhole) {
    // Only the welcome screen and network 0 are set, so the arrow starts at preset 0 and each
    // click moves one preset on.
    const std::string folder = maintest::RunFolder(
        "textfit-presets", "[DisplayParameters]\r\nShow welcome screen=0\r\n[ConnectionParameters]\r\n"
                           "Selected Network=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    // ClickClient below clicks with real input, so the main window must be settled and in front
    // for the click to land on the arrows.
    ASSERT_TRUE(maintest::Settle(main));
    ASSERT_TRUE(testsupport::BringToFront(main.Handle(), nullptr));
    HWND upDown = GetDlgItem(main.Handle(), TMainF::kCustomUpDwnId);
    HWND button = GetDlgItem(main.Handle(), TMainF::kCustomButtonId);
    RECT arrows{};
    GetClientRect(upDown, &arrows);
    std::vector<std::string> shown;
    // Presets 1 to kNetworkPresetCount - 1 are visited, one per click; with a count of 5, four
    // clicks check presets 1, 2, 3 and 4.
    for (int preset = 1; preset < kNetworkPresetCount; ++preset) {
        // A point at half the width and a quarter of the height lies in the upper half; in a 16 by
        // 22 client that point is (8, 5).
        testsupport::ClickClient(upDown, arrows.right / 2, arrows.bottom / 4);  // the upper arrow: the next preset
        // PumpUntil waits for the click to be handled, and the ASSERT after it stops the loop if
        // the selection did not move, so no stale button text is checked.
        testsupport::PumpUntil([&] { return main.Settings().SelectedNetwork == preset; });
        ASSERT_EQ(main.Settings().SelectedNetwork, preset);
        Pump();
        // The 64-byte buffer holds names of up to 63 characters; GetWindowTextA cuts longer text
        // and always ends it with a zero.
        char text[64] = {};
        GetWindowTextA(button, text, sizeof text);
        shown.push_back(text);
        Check(main.Handle(), std::string("main window, custom network ") + text);
    }
    // "IVAO Scheduling" must be among the names shown, so a preset list that stops early fails
    // here.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "IVAO Scheduling"), shown.end());
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

// These windows are made without the main window. Each has its own block, so its object goes out
// of scope before the next window is made.
TEST_F(TextFit, WindowsOfTheirOwn) {
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeHelp help;
    {
        TErrServF warning(prompt, help);
        ASSERT_TRUE(warning.CreateHidden(nullptr));
        // excluded holds one flag per server URL, two here, all zero.
        std::vector<std::uint8_t> excluded(2, 0);
        warning.SetDataServers({"http://one.example/a", "http://two.example/b"}, &excluded, "http://www.example.net/who");
        ServerErrorQuestion question;
        // The question carries long labels and options, so their fit is measured with text the
        // size the program shows.
        question.label1 = "The following error has occured while retreiving data from";
        question.label2 = "data.vatsim-servers.example server :";
        question.label3 = "\"Connection timed out\"";
        question.options = {"Try a different server:", "Retrieve data from the VATSIM site \"who is online\" web-page",
                            "Display these outdated data anyway", "Do not load any data"};
        // One host is offered out of the two servers, and item 0 is preselected.
        question.serverHosts = {"two.example"};
        question.preselectedServer = 0;
        warning.Prepare(question);
        Check(warning.Handle(), "Server Data Warning");
    }
    {
        // There are three URLs and three exclusion flags; the first URL is the longest.
        std::vector<std::uint8_t> excluded(3, 0);
        TDataServersListF list(prompt, {"http://data.vatsim-servers.example/x", "http://b.example/y",
                                        "http://c.example/z"}, excluded);
        ASSERT_TRUE(list.CreateModeless(nullptr));
        Check(list.Handle(), "Data Servers List");
    }
    {
        TRmkF remarks(TRmkF::Placement{});
        ASSERT_TRUE(remarks.CreateModeless(nullptr));
        Check(remarks.Handle(), "Abbreviations used in Remarks section");
    }
    {
        TOpenSelF open(prompt, {"Europe", "Asia and the Pacific, the whole of it"});
        ASSERT_TRUE(open.CreateModeless(nullptr));
        Check(open.Handle(), "Open");
    }
    {
        TWelF welcome;
        ASSERT_TRUE(welcome.CreateModeless(nullptr));
        Check(welcome.Handle(), "Welcome");
    }
    {
        // The help window reads its ini file from a fresh scratch folder that no other test
        // shares.
        THelpF window(testsupport::MakeScratchFolder("textfit_help") + "orvalink.ini");
        window.ShowContents();
        Check(window.Handle(), "Help");
        // The topics at every width a user may give the window.
        for (int width = 420; width <= 1000; width += 29) {
            // Only the size changes; the height stays at 520 px, and the position, z-order and
            // activation are kept.
            SetWindowPos(window.Handle(), nullptr, 0, 0, width, 520, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // CutHelpTexts reads the client width after the resize, and GoToTopic lays each topic
            // out again at that width.
            for (const std::string& problem : CutHelpTexts(window))
                ADD_FAILURE() << "Help, " << width << " px wide: " << problem;
        }
    }
}

}  // namespace
}  // namespace orvalink
