// A window whose content changes while it is open looks, after the change,
// as the same window opened fresh with the new content: nothing of the old
// content left, no control half-drawn where a re-layout moved it.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The main window first: its data headers settle two names that the
// settings header would otherwise hide.
#include "ui/win32/MainUnit.h"

#include "base/TextUtils.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedInputQuery.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/ChangedWindow.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/DetailsTestSupport.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/AtcDetailsUnit.h"
#include "ui/win32/ClockUnit.h"
#include "ui/win32/CodesUnit.h"
#include "ui/win32/FDetailsUnit.h"

namespace orvalink {
namespace {

using testsupport::Pump;

// The focus on the first control a Tab reaches: a window opened with other
// controls on show put it elsewhere, which is no fault of its drawing.
void FocusFirst(HWND dialog) {
    // GetNextDlgTabItem with no starting control and FALSE gives the first tab stop; WM_NEXTDLGCTL
    // with TRUE as the last argument moves the focus to that handle, as a dialog does. With no tab
    // stop, the focus stays where it is.
    if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE))
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

// Each test hands a ChangedWindowCheck to ExpectChangesLookFresh. The check has open (a new window
// for some content), fill (change an open window's content), shown (the HWND compared) and pump.
// It also gets a named chain of contents.
class ChangedWindows : public ::testing::Test {
protected:
    // The reference data is loaded once, before any test of the suite runs; if it fails to load,
    // the assertion fails the suite's setup.
    static void SetUpTestSuite() { ASSERT_TRUE(detailstest::LoadProgramReference()); }
    // Given by reference to each window a test opens, so it must outlive them; as a fixture member
    // it does.
    testsupport::FakeHelp help;
};

// The same context goes into every build, with a fixed "now", so any text derived from the time
// comes out alike whether a window is opened fresh or changed to it.
TFlightDetailsTexts Flight(const std::map<int, std::string>& cells) {
    TFlightDetailsContext ctx;
    ctx.currentNetwork = 2;
    ctx.memberPageUrl = "http://members.example/?id=";
    ctx.programFolder = testsupport::MakeScratchFolder("changed_windows");
    ctx.nowUtcSeconds = 1700000000;
    // Unset columns stay empty in the row, as in the sparse "no flight plan" cells.
    return BuildFlightDetails(detailstest::Row(kPilotColumns, cells), ctx);
}

TEST_F(ChangedWindows, FlightDetails) {
    // The base airborne flight. Most entries below copy it and override a few columns.
    const std::map<int, std::string> airborne = {
        {pcCallsign, "BAW117"}, {pcName, "John Smith EGLL"}, {pcMemberId, "1234567"}, {pcServer, "UK-1"},
        {pcAircraft, "B744"},   {pcFiledAltitude, "35000"},  {pcFlightRules, "I"},    {pcCruiseSpeed, "N0490"},
        {pcAltitude, "35012"},  {pcGroundSpeed, "482"},      {pcTransponder, "2200"}, {pcDeparture, "EGLL"},
        {pcDestination, "KJFK"}, {pcDistFromDep, "1200"},    {pcDistToDest, "1800"},  {pcStatus, "1"},
        {pcPosition, "54.1/-30.2"}, {pcLogonTime, "20231114201500"}};
    // Takes the cells by value, so airborne is left intact. Later entries win: "registration"
    // replaces the callsign BAW117 with D-EABC and the aircraft B744 with C172.
    auto with = [](std::map<int, std::string> cells, const std::map<int, std::string>& more) {
        for (const auto& [column, text] : more) cells[column] = text;
        return cells;
    };
    // Keyed by name; flights.at throws on a name that is not here, so the chain below can only use
    // these four.
    const std::map<std::string, TFlightDetailsTexts> flights = {
        {"short route", Flight(with(airborne, {{pcRoute, "DCT"}, {pcRemarks, "/v/"}}))},
        {"long route and remarks",
         Flight(with(airborne,
                     {{pcRoute, "CPT3F CPT UL9 KENET UN14 NUMPO UL18 SPY N25 MALOT NATB 53N020W 52N030W 50N040W "
                                "49N050W PORTI N238A COLIN J581 PUT J581 BOS CAMRN4 AND THEN SOME MORE WAYPOINTS DCT "
                                "KJFK ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN TWELVE THIRTEEN"},
                      {pcRemarks, "+VFPS+/V/PBN/A1B1C1D1L1O1S1 DOF/231212 REG/GBYGA EET/EGTT0012 EISN0045 "
                                  "SEL/ABCD RMK/TCAS EQUIPPED CHARTS ON BOARD FIRST FLIGHT ON THE NETWORK "
                                  "OPR/BAW PER/D RALT/EINN CYQX"}}))},
        {"registration",
         Flight(with(airborne, {{pcCallsign, "D-EABC"}, {pcRoute, "DCT"}, {pcAircraft, "C172"}, {pcStatus, "2"}}))},
        {"no flight plan", Flight({{pcCallsign, "N123AB"}, {pcName, "Jane Doe"}, {pcMemberId, "7654321"},
                                   {pcStatus, "4"}, {pcPosition, "51.47/-0.45"}})},
    };
    // open returns an empty pointer when the modeless window cannot be created.
    testsupport::ChangedWindowCheck<TFDetails, TFlightDetailsTexts> check;
    check.open = [this](const TFlightDetailsTexts& texts) {
        auto window = std::make_unique<TFDetails>(nullptr, help);
        if (!window->CreateModeless(nullptr)) return std::unique_ptr<TFDetails>();
        // Every window opened is moved to the same spot on screen without resizing it, activating
        // it or changing its z-order.
        SetWindowPos(window->Handle(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Called with the same extra arguments as in fill, so a fresh window and a changed one get
        // their content by the same call.
        window->ShowFlight(texts, "", 10);
        return window;
    };
    check.fill = [](TFDetails& window, const TFlightDetailsTexts& texts) { window.ShowFlight(texts, "", 10); };
    check.shown = [](TFDetails& window) { return window.Handle(); };
    check.pump = Pump;
    // With and without a flag, a route of one line and of several.
    ASSERT_EQ(flights.at("registration").logo, LogoKind::Flag);
    // The two guards make sure the chain really crosses between a flag logo and no flag, and not
    // just between routes.
    ASSERT_NE(flights.at("short route").logo, LogoKind::Flag);
    // Eight steps. Names come back after others, so each content is also reached from a longer, a
    // shorter, a flagged and a plan-less one. For example, "long route and remarks" is followed by
    // "no flight plan".
    std::vector<std::pair<std::string, TFlightDetailsTexts>> chain;
    for (const char* name : {"short route", "long route and remarks", "short route", "registration",
                             "long route and remarks", "no flight plan", "registration", "short route"})
        chain.emplace_back(name, flights.at(name));
    testsupport::ExpectChangesLookFresh("Flight Details", check, chain);
}

// A tower with every field filled, a long name, a link and seven ATIS lines, against a centre with
// a short name and only a few fields.
TEST_F(ChangedWindows, AtcDetails) {
    TAtcDetailsTexts tower;
    tower.callsign = "EGLL_TWR";
    tower.caption = "ATC Details for EGLL_TWR";
    tower.name = "Heathrow Tower Controller With A Long Name";
    tower.memberTag = 1234567;
    tower.nameIsLink = true;
    tower.timeLogged = "Logged 2h 05'";
    tower.atisLines = {"Heathrow Tower", "Information K, runway 27R in use", "QNH 1013", "Expect ILS approach",
                       "Report information K on first contact", "Landing 27L departures 27R", "Bird activity"};
    tower.voiceServer = "Server: voice.example.net";
    tower.voiceChannel = "Channel: /egll_twr";
    tower.joinEnabled = true;
    tower.atisTime = "14/11/2023 20:15";
    tower.atisAgo = "12' ago";
    tower.server = "Server: UK-1";
    tower.cid = "PID: 1234567";
    TAtcDetailsTexts centre;
    centre.callsign = "LON_CTR";
    centre.caption = "ATC Details for LON_CTR";
    centre.name = "Jo";
    centre.timeLogged = "Logged 5'";
    centre.atisTime = "N/A";
    centre.server = "Server: EU";
    centre.cid = "PID: 9";
    // tower, centre, tower: the window must both drop the ATIS and long texts and then bring them
    // back.
    const std::vector<std::pair<std::string, TAtcDetailsTexts>> controllers = {
        {"tower with ATIS", tower}, {"centre without", centre}, {"tower with ATIS", tower}};
    testsupport::ChangedWindowCheck<TAtcDetailsF, TAtcDetailsTexts> check;
    check.open = [this](const TAtcDetailsTexts& texts) {
        // This window is not moved after creation, unlike the flight window.
        auto window = std::make_unique<TAtcDetailsF>(nullptr, nullptr, help);
        if (!window->CreateModeless(nullptr)) return std::unique_ptr<TAtcDetailsF>();
        window->ShowController(texts, "", true);
        return window;
    };
    check.fill = [](TAtcDetailsF& window, const TAtcDetailsTexts& texts) { window.ShowController(texts, "", true); };
    check.shown = [](TAtcDetailsF& window) { return window.Handle(); };
    check.pump = Pump;
    testsupport::ExpectChangesLookFresh("ATC Details", check, controllers);
}

// The world clock's views switched on and off from its menu, and the current
// airport changed, at a fixed time.
TEST_F(ChangedWindows, WorldClock) {
    // views holds one '0' or '1' for each of six views, in view order; airport is the current
    // airport.
    struct Clock {
        std::string views, airport;
    };
    TSettings settings;
    // Three stored airports, the last one empty.
    settings.WorldClockAirports = {"EGLL", "YSSY", ""};
    FixedClock clock;
    // One fixed reading for the whole test, so the fresh window and the changed one show the same
    // times.
    ClockReading july = FixedClock::At(DateTime{2026, 7, 15, 12, 0, 30, 0}, -120, true);
    july.zoneName = "CEST";
    clock.Set(july);
    testsupport::ScriptedInputQuery input;
    testsupport::ScriptedPrompt prompt;
    testsupport::ChangedWindowCheck<TClockF, Clock> check;
    // Captures by reference: the views are written into the shared settings before construction,
    // so a fresh window starts with exactly those views switched on.
    check.open = [&](const Clock& c) {
        settings.WorldClockViews = c.views;
        auto window = std::make_unique<TClockF>(ClockWindowParts{settings, clock, input, prompt, help});
        // Created hidden; WorldClock1Click then shows it with the airport.
        if (!window->CreateHidden(nullptr)) return std::unique_ptr<TClockF>();
        SetWindowPos(window->Handle(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        window->WorldClock1Click(c.airport);
        FocusFirst(window->Handle());
        return window;
    };
    check.fill = [](TClockF& window, const Clock& c) {
        // Fill goes through the View menu, as a user would. A command is sent only for a view
        // whose visibility differs from the wanted '1' or '0'. From "100001" to "111111" that is
        // views 2 to 5. c.views needs at least six characters.
        for (int view = 1; view <= 6; ++view)
            if (window.ViewVisible(view) != (c.views[static_cast<std::size_t>(view - 1)] == '1'))
                SendMessageA(window.Handle(), WM_COMMAND, TClockF::kViewCmd + view, 0);
        // The airport is changed after the views, so the airport view's text is set with the new
        // layout already in place.
        window.AirportEChange(c.airport);
        FocusFirst(window.Handle());
    };
    check.shown = [](TClockF& window) { return window.Handle(); };
    check.pump = Pump;
    // The chain ends where it began, after the full layout and after the shortest one.
    testsupport::ExpectChangesLookFresh<TClockF, Clock>(
        "World Clock", check,
        {{"UTC and KJFK", {"100001", "KJFK"}}, {"every view and EGLL", {"111111", "EGLL"}},
         {"UTC only", {"100000", "YSSY"}}, {"UTC and KJFK", {"100001", "KJFK"}}});
}

// The codes browser's search page with an airport, a FIR and an airline, and
// its browse page with two countries.
TEST_F(ChangedWindows, CodesBrowser) {
    // browse chooses the page. text is matched exactly against the country list, or typed into the
    // code edit.
    struct Codes {
        bool browse = false;
        std::string text;  // the code searched, or the country browsed
    };
    // Passed to every codes window as its shell.
    testsupport::FakeShell shell;
    testsupport::ChangedWindowCheck<TCodesF, Codes> check;
    // Setting the selection does not call the change handler here, so it is called directly. The
    // code search runs on the Return character sent to the edit, as on a key press.
    check.fill = [](TCodesF& window, const Codes& c) {
        window.PageControl().SetActivePage(c.browse ? TCodesF::kBrowsePage : TCodesF::kSearchPage);
        if (c.browse) {
            window.CountryCbBx().SetSelectedIndex(window.CountryCbBx().FindExact(c.text));
            window.CountryCbBxChange();
        } else {
            window.CodeEdtBx().SetText(c.text);
            SendMessageA(window.CodeEdtBx().Handle(), WM_CHAR, VK_RETURN, 0);
        }
    };
    // Captures check by reference and reuses its fill, so a fresh window reaches its content by
    // the same steps as a changed one.
    check.open = [&](const Codes& c) {
        auto window = std::make_unique<TCodesF>(&shell, "", help);
        if (!window->CreateModeless(nullptr)) return std::unique_ptr<TCodesF>();
        SetWindowPos(window->Handle(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        window->Show();
        check.fill(*window, c);
        return window;
    };
    check.shown = [](TCodesF& window) { return window.Handle(); };
    check.pump = Pump;
    // Seven steps. They go from search to browse and back, and between countries within the browse
    // page. Codes are typed in lower case, which the search accepts.
    testsupport::ExpectChangesLookFresh<TCodesF, Codes>(
        "ICAO Codes", check,
        {{"airport EGLL", {false, "egll"}}, {"FIR EGTT", {false, "egtt"}}, {"airline BAW", {false, "baw"}},
         {"airport EGLL", {false, "egll"}}, {"browse United Kingdom", {true, "United Kingdom"}},
         {"browse Japan", {true, "Japan"}}, {"FIR EGTT", {false, "egtt"}}});
}

// The country, FIR and airport pages of the main window on a real network
// file, each changed to another place and from one page to the next.
TEST_F(ChangedWindows, PlacePages) {
    // The sample is a real network data file, kept in the shared folder.
    const std::string sample = testsupport::SharedPath("data/samples/vatsim-2018-03-22.txt");
    // Without the sample the test is skipped rather than failed.
    if (!testsupport::FileExists(sample)) GTEST_SKIP() << "no real samples here";
    // A page with a country chosen, then one of its FIRs or airports.
    struct Place {
        // page is one of kCountryPage, kFirPage or kAirportPage; code is left empty for the
        // country page.
        int page;
        std::string country, code;
    };
    // Owns one started main window with the prompt and shell it points to. Members are destroyed
    // in reverse order, so prompt and shell outlive main.
    struct Started {
        testsupport::ScriptedPrompt prompt;
        testsupport::FakeShell shell;
        std::unique_ptr<TMainF> main;
        // Closes the main window the way a user would, destroys it, and then calls DropQuit, as
        // the clock test does after its own WM_CLOSE.
        ~Started() {
            if (main && main->Handle()) SendMessageA(main->Handle(), WM_CLOSE, 0, 0);
            main.reset();
            maintest::DropQuit();
        }
    };
    testsupport::ChangedWindowCheck<Started, Place> check;
    // Always chooses the country first; the FIR and airport lists are only filled in for that
    // country.
    check.fill = [](Started& started, const Place& place) {
        TPlaceNavigator& places = started.main->Places();
        // Sets the selection and then sends CBN_SELCHANGE to the list's parent. That is the
        // notification a user's pick raises, and the pages act on it.
        auto choose = [](winui::ComboBox& list, int index) {
            list.SetSelectedIndex(index);
            SendMessageA(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(list.Id(), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list.Handle()));
        };
        choose(places.Country().CountryCB(), places.Country().CountryCB().FindExact(place.country));
        // The list is picked before the country-page return. Only the FIR and airport pages search
        // it.
        winui::ComboBox& list = place.page == kFirPage ? places.Fir().FIRCB() : places.Airport().AirportCB();
        if (place.page == kCountryPage) return;
        for (int i = 0; i < list.Count(); ++i) {
            const std::string item = list.ItemText(i);
            // An item is matched by the code within its text: for a FIR, what follows a fixed
            // column, trimmed; for an airport, the four characters Copy takes from the start.
            if ((place.page == kFirPage ? Trim(CopyFrom(item, 26)) : Copy(item, 1, 4)) == place.code) {
                choose(list, i);
                return;
            }
        }
        // Non-fatal: the window is left on the country just chosen, and the chain goes on.
        ADD_FAILURE() << place.code << " is not in the list";
    };
    // Each fresh window gets a run folder whose settings turn off the welcome screen. The sample
    // is copied into it as real.sat.
    check.open = [&](const Place& place) {
        auto started = std::make_unique<Started>();
        const std::string folder = maintest::RunFolder(
            "changed_places", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
        testsupport::WriteFileBytes(folder + "real.sat", testsupport::ReadFileBytes(sample));
        started->main =
            std::make_unique<TMainF>(MainEnvironment{&started->prompt, &started->shell, folder + "Orvalink.exe"});
        // Creating, settling and loading the file must all succeed. Otherwise the empty pointer is
        // returned, and the Started built so far is destroyed, which closes its window.
        if (!started->main->CreateWindowAndShow(SW_SHOWNORMAL, nullptr) || !maintest::Settle(*started->main) ||
            started->main->Loader().LoadDataFile(folder + "real.sat") != LoadOutcome::Loaded)
            return std::unique_ptr<Started>();
        check.fill(*started, place);
        return started;
    };
    // Only the active page's sheet is compared, not the whole main window.
    check.shown = [](Started& started) {
        return started.main->Pages().Page(started.main->PageControl1().ActivePage())->Sheet();
    };
    check.pump = Pump;
    check.moment = testsupport::ClockMinute;
    // The chain covers country to country, country to FIR, FIR to FIR, FIR to airport, airport to
    // airport, and airport back to FIR.
    testsupport::ExpectChangesLookFresh<Started, Place>(
        "place pages", check,
        {{"United Kingdom", {kCountryPage, "United Kingdom", ""}}, {"Germany", {kCountryPage, "Germany", ""}},
         {"United Kingdom", {kCountryPage, "United Kingdom", ""}}, {"EGTT", {kFirPage, "United Kingdom", "EGTT"}},
         {"EGPX", {kFirPage, "United Kingdom", "EGPX"}}, {"EGKK", {kAirportPage, "United Kingdom", "EGKK"}},
         {"EGLL", {kAirportPage, "United Kingdom", "EGLL"}}, {"EGTT", {kFirPage, "United Kingdom", "EGTT"}}});
}

}  // namespace
}  // namespace orvalink
