// The country, FIR and airport pages in the real main window, on the real
// network sample: each way of navigating shows the right page with the rows
// the portable fillers give; and the "Customize Country Buttons" dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// The main window first: its data headers settle two names that the
// settings header would otherwise hide.
#include "ui/win32/MainUnit.h"

#include "base/Clock.h"
#include "base/TextUtils.h"
#include "data/Analysis.h"
#include "data/AuxiliaryUnit.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/PaintSteps.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/PlacePages.h"
#include "ui/win32/ButtonsUnit.h"

namespace orvalink {
namespace {

// Fixture that opens the real main window on a copy of the real network sample, for the place-page
// tests below and for PlaceChoiceSteps. It also builds what the pages should show, straight from
// the portable fillers, so the lists can be checked against it.
class PlaceWindowTest : public ::testing::Test {
protected:
    // Steps run in this order: make a run folder with an ini that turns the welcome screen off,
    // copy the sample into it, open the window, load the copy, then show the overview page. Each
    // test therefore begins on the overview page with data already loaded.
    void SetUp() override {
        const std::string sample = testsupport::SharedPath("data/samples/vatsim-2018-03-22.txt");
        // GTEST_SKIP only returns from SetUp, and TearDown still runs; main is still null at that
        // point, so TearDown's check on main covers this case.
        if (!testsupport::FileExists(sample)) GTEST_SKIP() << "no real samples here";
        folder = maintest::RunFolder("placewindow", "[DisplayParameters]\r\nShow welcome screen=0\r\n"
                                                    "[OtherParameters]\r\nVersion=202\r\n");
        // The file is loaded from the run folder, not from the shared samples folder.
        testsupport::WriteFileBytes(folder + "real.sat", testsupport::ReadFileBytes(sample));
        main = std::make_unique<TMainF>(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
        ASSERT_TRUE(main->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_EQ(main->Loader().LoadDataFile(folder + "real.sat"), LoadOutcome::Loaded);
        // The streamed text is only evaluated when the assertion fails, and prompt.shown is not
        // empty then, so reading index 0 is in range.
        ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
        // Tests that expect a switch to a place page can then tell it apart from the page that was
        // showing before.
        main->PageControl1().SetActivePage(kOverviewPage);
    }
    // Closes the window through its own WM_CLOSE handling, then calls maintest::DropQuit.
    void TearDown() override {
        if (main) SendMessageA(main->Handle(), WM_CLOSE, 0, 0);
        maintest::DropQuit();
    }
    // The list shows exactly the model's callsigns, in its order.
    void ExpectListShows(int listId, const ListModel& model, int callsignColumn) {
        // The count is checked with ASSERT, so if the counts differ the row loop never indexes
        // past the shorter of the two.
        winui::ListView& view = main->List(listId);
        ASSERT_EQ(view.ItemCount(), model.Count()) << listId;
        for (int i = 0; i < model.Count(); ++i)
            EXPECT_EQ(view.ItemText(i, callsignColumn), model.Text(i, callsignColumn)) << listId << " row " << i;
    }
    // What the pages must show for the current choices, built independently.
    void ExpectPagesAgree() {
        // Rebuilds the expected pages from the window's current choices with the same fillers. The
        // current clock is passed in as "now" so both sides use the same time.
        const TPlaceChoices& c = main->Places().Selection().Choices();
        const std::int64_t now = ToUnixSeconds(SystemClock().Now().utc);
        const CountryPage country = FillCountryPage(NetworkData, WorkLists, c.country, now);
        // Controller lists are compared on column 0. Pilot lists are compared on column 1, where
        // the fillers put the callsign.
        ExpectListShows(TCountryPage::kAtcLvCountryId, country.controllers, 0);
        ExpectListShows(TCountryPage::kPil1LvCountryId, country.domestic, 1);
        ExpectListShows(TCountryPage::kPil2LvCountryId, country.international, 1);
        const AirportPage airport = FillAirportPage(NetworkData, WorkLists, c.airportEdit, now);
        ExpectListShows(TAirportPage::kPil1LvAirportId, airport.outbound, 1);
        ExpectListShows(TAirportPage::kPil2LvAirportId, airport.inbound, 1);
    }
    // Sends the control's parent the same WM_COMMAND the control would send itself. The control's
    // id and the notification code go in wParam, and the control's handle goes in lParam.
    static void Command(winui::Control& control, int code) {
        SendMessageA(GetParent(control.Handle()), WM_COMMAND, MAKEWPARAM(control.Id(), code),
                     reinterpret_cast<LPARAM>(control.Handle()));
    }
    TCountryPage& Country() { return main->Places().Country(); }
    TFirPage& Fir() { return main->Places().Fir(); }
    TAirportPage& Airport() { return main->Places().Airport(); }
    // The first enabled button of a row, -1 when none.
    static int FirstEnabled(TQuickButtonRow& row) {
        for (int n = 0; n < TQuickButtonRow::kButtons; ++n)
            if (row.Button(n).Enabled()) return n;
        return -1;
    }

    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    std::string folder;
    std::unique_ptr<TMainF> main;
};

TEST_F(PlaceWindowTest, FirstLoadChoosesAQuickButtonCountryAndFillsThePages) {
    EXPECT_FALSE(main->Places().Selection().Country().empty());
    EXPECT_EQ(Country().CountryCB().SelectedText(), main->Places().Selection().Country());
    ExpectPagesAgree();
}

TEST_F(PlaceWindowTest, QuickButtonsShowTheirPages) {
    const int n = FirstEnabled(Country().CountryButtons());
    ASSERT_GE(n, 0);
    Country().CountryButtons().Button(n).Click();
    EXPECT_EQ(main->PageControl1().ActivePage(), kCountryPage);
    EXPECT_EQ(Country().CountryCB().SelectedText(), main->Settings().QuickButtonCountries[static_cast<std::size_t>(n)]);
    EXPECT_EQ(main->StatusBar1().PanelText(1), Country().Model().Summary(false).panel);
    const TCountryIndicator& indicator = Country().Indicator(n).State();
    // At least one of the two indicator colours has to leave button face, so the indicator shows
    // either controllers or traffic for the chosen country.
    EXPECT_TRUE(indicator.atcColor != kButtonFaceColor || indicator.trafficColor != kButtonFaceColor);
    ExpectPagesAgree();

    const int f = FirstEnabled(Fir().FirButtons());
    ASSERT_GE(f, 0);
    Fir().FirButtons().Button(f).Click();
    EXPECT_EQ(main->PageControl1().ActivePage(), kFirPage);
    EXPECT_EQ(Fir().FirE().Text(), main->Settings().QuickButtonFirs[static_cast<std::size_t>(f)]);
    EXPECT_GT(main->List(TFirPage::kPilLvFirId).ItemCount(), 0);
    // The FIR page has no independent filler check here. Its controller list is compared row by
    // row with the page's own model instead.
    for (int i = 0; i < main->List(TFirPage::kAtcLvFirId).ItemCount(); ++i)
        EXPECT_EQ(main->List(TFirPage::kAtcLvFirId).ItemText(i, 0), Fir().Model().controllers.Text(i, 0));

    const int a = FirstEnabled(Airport().AirportButtons());
    ASSERT_GE(a, 0);
    Airport().AirportButtons().Button(a).Click();
    EXPECT_EQ(main->PageControl1().ActivePage(), kAirportPage);
    EXPECT_EQ(Airport().AirportE().Text(), main->Settings().QuickButtonAirports[static_cast<std::size_t>(a)]);
    ExpectPagesAgree();
}

TEST_F(PlaceWindowTest, CombosShowTheirPages) {
    winui::ComboBox& countries = Country().CountryCB();
    const int uk = countries.FindExact("United Kingdom");
    ASSERT_GE(uk, 0);
    countries.SetSelectedIndex(uk);
    Command(countries, CBN_SELCHANGE);
    EXPECT_EQ(main->PageControl1().ActivePage(), kCountryPage);
    EXPECT_EQ(main->Places().Selection().Country(), "United Kingdom");
    EXPECT_GT(main->List(TCountryPage::kPil1LvCountryId).ItemCount(), 0);
    ExpectPagesAgree();

    ASSERT_GT(Fir().FIRCB().Count(), 0);
    Fir().FIRCB().SetSelectedIndex(0);
    Command(Fir().FIRCB(), CBN_SELCHANGE);
    EXPECT_EQ(main->PageControl1().ActivePage(), kFirPage);
    // The FIR edit takes the combo item's text from position 26 on, trimmed, and not the whole
    // item.
    EXPECT_EQ(Fir().FirE().Text(), Trim(CopyFrom(Fir().FIRCB().ItemText(0), 26)));

    ASSERT_GT(Airport().AirportCB().Count(), 0);
    Airport().AirportCB().SetSelectedIndex(0);
    Command(Airport().AirportCB(), CBN_SELCHANGE);
    EXPECT_EQ(main->PageControl1().ActivePage(), kAirportPage);
    // The airport edit takes Copy(…, 1, 4) of the combo item's text.
    EXPECT_EQ(Airport().AirportE().Text(), Copy(Airport().AirportCB().ItemText(0), 1, 4));
    ExpectPagesAgree();
}

// Countries chosen one after another: the header above the pages, the
// page's status panel and the page's three lists go from the old country to
// the new one in one step, never shown blank, half drawn or one ahead of
// the others, and look as the window draws them itself.
class PlaceChoiceSteps : public PlaceWindowTest {
protected:
    // The base SetUp can only return early from itself when it skips or fails. The return here
    // stops this SetUp from going on with a null window.
    void SetUp() override {
        PlaceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        main->PageControl1().SetActivePage(kCountryPage);
        const HWND window = main->Handle();
        // The order is fixed: the top label first, then the status bar, then the country page's
        // three lists. PaintSteps and PictureOf watch exactly these windows.
        parts = {GetDlgItem(window, TMainF::kTopLblId), main->StatusBar1().Handle()};
        for (int id : {TCountryPage::kAtcLvCountryId, TCountryPage::kPil1LvCountryId, TCountryPage::kPil2LvCountryId})
            parts.push_back(main->List(id).Handle());
        // GetDlgItem gives null if the window has no top label. Without it, the pictures would
        // leave out the header the tests mean to watch.
        ASSERT_NE(parts[0], nullptr);
    }
    // The country is chosen, shown in the header, and nothing waits.
    bool Settled(const std::string& country) {
        // PM_NOREMOVE leaves the queue alone. Peeking with no filter sees any message still due to
        // this thread, pending paints included, so "settled" also means fully painted.
        MSG waiting{};
        return main->Places().Selection().Country() == country && main->TopLbl() == country &&
               !PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE);
    }
    // Five choices made by choose, which gives the country it chose: no
    // picture of the watched parts but the one before and the one after.
    void ExpectEachChoiceInOneStep(const std::function<std::string()>& choose) {
        const HWND window = main->Handle();
        // Waits first for the state left by SetUp to settle, so the first "before" picture is not
        // taken while drawing is still going on.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return Settled(main->Places().Selection().Country()); }));
        testsupport::PaintSteps watch(window, parts);
        int between = 0;
        for (int step = 1; step <= 5; ++step) {
            SCOPED_TRACE("choice " + std::to_string(step));
            // A picture is taken before each choice. watch.Between later counts any other picture
            // seen between this one and the one taken after.
            const std::uint64_t before = testsupport::PictureOf(window, parts);
            watch.Start();
            const std::string country = choose();
            ASSERT_TRUE(testsupport::PumpUntil([&] { return Settled(country); })) << country;
            ExpectPagesAgree();
            const std::uint64_t after = testsupport::PictureOf(window, parts);
            // Each choice has to change what is seen. Otherwise a choose that did nothing would
            // pass with no steps between.
            EXPECT_NE(after, before);
            between += watch.Between(before, after);
            // A full synchronous repaint of the window and every child. If the picture still
            // matches "after", the updated parts look exactly as a fresh draw makes them.
            RedrawWindow(window, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            EXPECT_EQ(testsupport::PictureOf(window, parts), after) << "not as the window draws itself";
        }
        EXPECT_EQ(between, 0) << "pictures of the page blank, half drawn or mixed";
        EXPECT_TRUE(prompt.shown.empty());
    }

    std::vector<HWND> parts;  // the headers, then the page's lists
};

TEST_F(PlaceChoiceSteps, EachCountryOfTheBoxChangesThePageInOneStep) {
    winui::ComboBox& countries = Country().CountryCB();
    // The combo is brought to the front with the focus, so the real key presses below reach it.
    ASSERT_TRUE(testsupport::BringToFront(main->Handle(), countries.Handle()));
    ExpectEachChoiceInOneStep([&] {
        const int next = countries.SelectedIndex() + 1;
        // At the end of the list no item is left to choose, and an empty string is returned.
        if (next >= countries.Count()) return std::string();
        // One real down-arrow moves the selection by one item. The expected country is therefore
        // the next item's text.
        testsupport::PressKeys({VK_DOWN});
        return countries.ItemText(next);
    });
}

TEST_F(PlaceChoiceSteps, EachFlagClickedChangesThePageInOneStep) {
    TQuickButtonRow& flags = Country().CountryButtons();
    std::vector<int> enabled;
    for (int n = 0; n < TQuickButtonRow::kButtons; ++n)
        if (flags.Button(n).Enabled()) enabled.push_back(n);
    // Two enabled flags are the fewest that let every step switch to a country other than the one
    // shown.
    ASSERT_GE(enabled.size(), 2u);
    ASSERT_TRUE(testsupport::BringToFront(main->Handle(), flags.Button(enabled[0]).Handle()));
    std::size_t at = 0;
    ExpectEachChoiceInOneStep([&] {
        // The next flag of another country than the one shown.
        const std::string shown = main->Places().Selection().Country();
        std::string country;
        // Steps round the enabled flags from the last one used, passing over empty countries and
        // the one already shown. It tries at most as many times as there are enabled flags.
        // Example: enabled {0, 2, 5}, at 0, with flag 2 set to the shown country; the first try
        // moves to flag 2 and is rejected, the second moves to flag 5.
        for (std::size_t tried = 0; tried < enabled.size() && (country.empty() || country == shown); ++tried) {
            at = (at + 1) % enabled.size();
            country = main->Settings().QuickButtonCountries[static_cast<std::size_t>(enabled[at])];
        }
        RECT button{};
        GetClientRect(flags.Button(enabled[at]).Handle(), &button);
        // A real click at the centre of the button's client area, so the click travels through
        // input as a user's click does.
        testsupport::ClickClient(flags.Button(enabled[at]).Handle(), button.right / 2, button.bottom / 2);
        return country;
    });
}

TEST_F(PlaceWindowTest, EnterInTheCodeEditsShowsThePlace) {
    // A leading blank and lower case are given, and "EGLL" is expected back: the edit's text is
    // trimmed and raised to upper case before it is used.
    Airport().AirportE().SetText(" egll");
    SendMessageA(Airport().AirportE().Handle(), WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(main->PageControl1().ActivePage(), kAirportPage);
    EXPECT_EQ(main->Places().Selection().Choices().airportEdit, "EGLL");
    int departures = 0;
    // Pilot rows are read from 1 to PilotCount, and the departures are counted straight from the
    // raw network data.
    for (int r = 1; r <= NetworkData.PilotCount; ++r)
        if (Copy(NetworkData.PilotData[static_cast<std::size_t>(r)][pcDeparture], 1, 4) == "EGLL") ++departures;
    EXPECT_EQ(main->List(TAirportPage::kPil1LvAirportId).ItemCount(), departures);
    ExpectPagesAgree();

    // A wrong length is refused once, and nothing changes.
    main->PageControl1().SetActivePage(kOverviewPage);
    Airport().AirportE().SetText("EG");
    SendMessageA(Airport().AirportE().Handle(), WM_CHAR, VK_RETURN, 0);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Invalid ICAO code");
    EXPECT_EQ(main->Places().Selection().Choices().airportEdit, "EGLL");
    EXPECT_EQ(main->PageControl1().ActivePage(), kOverviewPage);
    // Four characters with a blank inside are no code either.
    Airport().AirportE().SetText("E GL");
    SendMessageA(Airport().AirportE().Handle(), WM_CHAR, VK_RETURN, 0);
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text, "Invalid ICAO code");
    EXPECT_EQ(main->Places().Selection().Choices().airportEdit, "EGLL");
    EXPECT_EQ(main->PageControl1().ActivePage(), kOverviewPage);

    // Leaving the edit with it: the same message once, and the focus back.
    SetForegroundWindow(main->Handle());
    SetFocus(Airport().AirportE().Handle());
    SetFocus(Fir().FirE().Handle());
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[2].text, "Invalid ICAO code");
    // After the warning, the focus is back on the bad edit and not on the FIR edit the user moved
    // to.
    EXPECT_EQ(GetFocus(), Airport().AirportE().Handle());
    Airport().AirportE().SetText("");

    Fir().FirE().SetText("EGTT");
    SendMessageA(Fir().FirE().Handle(), WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(main->PageControl1().ActivePage(), kFirPage);
    EXPECT_EQ(Fir().Model().fir, "EGTT");
    EXPECT_GT(main->List(TFirPage::kPilLvFirId).ItemCount(), 0);
    // The FIR edit refuses a four-character code with a blank in it just as the airport edit does,
    // and the FIR model stays as it was.
    Fir().FirE().SetText("E GT");
    SendMessageA(Fir().FirE().Handle(), WM_CHAR, VK_RETURN, 0);
    ASSERT_EQ(prompt.shown.size(), 4u);
    EXPECT_EQ(prompt.shown[3].text, "Invalid ICAO code");
    EXPECT_EQ(Fir().Model().fir, "EGTT");
}

TEST_F(PlaceWindowTest, OverviewTreeNodesShowTheirPlaces) {
    winui::TreeView& tree = main->OverviewTV();
    const std::vector<HTREEITEM> roots = tree.Roots();
    ASSERT_FALSE(roots.empty());
    // The first country with a manned airport.
    HTREEITEM airportNode = nullptr;
    for (HTREEITEM root : roots) {
        for (HTREEITEM fir : tree.Children(root)) {
            const std::vector<HTREEITEM> airports = tree.Children(fir);
            if (!airports.empty()) {
                airportNode = airports[0];
                break;
            }
        }
        if (airportNode) break;
    }
    ASSERT_NE(airportNode, nullptr);
    // Enter on the selected node chooses it; selecting alone does not.
    auto choose = [&](HTREEITEM node) {
        tree.Select(node);
        EXPECT_EQ(main->PageControl1().ActivePage(), kOverviewPage);
        SendMessageA(tree.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    };
    choose(airportNode);
    EXPECT_EQ(main->PageControl1().ActivePage(), kAirportPage);
    EXPECT_EQ(Airport().AirportE().Text(), Copy(tree.NodeText(airportNode), 1, 4));
    // The FIR edit is taken from the airport node's parent, and the country from its grandparent.
    EXPECT_EQ(Fir().FirE().Text(), Copy(tree.NodeText(tree.Parent(airportNode)), 1, 4));
    EXPECT_EQ(main->Places().Selection().Country(), tree.NodeText(tree.Parent(tree.Parent(airportNode))));
    ExpectPagesAgree();

    main->PageControl1().SetActivePage(kOverviewPage);
    choose(roots[0]);
    EXPECT_EQ(main->PageControl1().ActivePage(), kCountryPage);
    EXPECT_EQ(Country().CountryCB().SelectedText(), tree.NodeText(roots[0]));
    ExpectPagesAgree();
}

using Texts = TButtonsF::Texts;

// Fills the fixed Texts from a list of ten C strings. It indexes values by texts.size(), so Texts
// must hold no more than ten entries.
Texts Defaults(const std::array<const char*, 10>& values) {
    Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = values[i];
    return texts;
}

class ButtonsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = maintest::RunFolder("buttonsdialog", "");
        // The dialog checks rows against the codes read here. Clearing the prompts afterwards
        // means each test counts only the messages it causes itself.
        ASSERT_TRUE(ReadIcaoCodes(folder + "orvalink.dat", prompt, 300));
        prompt.shown.clear();
    }
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeHelp help;
    // The dialog object is built when the fixture is built, before SetUp reads the codes. Its
    // window is only made later, by each test's CreateModeless.
    TButtonsF dialog{prompt, help, Defaults(kDefaultQuickCountries), Defaults(kDefaultQuickFirs),
                     Defaults(kDefaultQuickAirports)};
};

TEST_F(ButtonsDialogTest, OkChecksEveryRowThenTakesTheChanges) {
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.Show();
    EXPECT_EQ(dialog.Caption(), "Customize Country Buttons");
    EXPECT_EQ(dialog.CountryCombo(0).SelectedText(), "Greece");
    EXPECT_EQ(dialog.FirNameText(0), FirName("LGGG", true));

    dialog.AirportEdit(0).SetText("lgts");
    // The FIR edits are indexed from 0, so index 4 is the fifth row.
    dialog.FirEdit(4).SetText("LGGG");  // row 5 is the Netherlands
    SendMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
    // A row that fails the check keeps the dialog open and shows one error, naming that row's
    // country.
    EXPECT_FALSE(dialog.Ended());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "This is not a FIR or ARTCC in Netherlands");

    // Stored rows pass as they are, even with codes the data do not know.
    dialog.FirEdit(4).SetText("ehaa");
    SendMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(dialog.Ended());
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(dialog.Airports()[0], "LGTS");
    EXPECT_EQ(dialog.Firs()[4], "EHAA");
    // Rows that were not edited come back unchanged in the results.
    EXPECT_EQ(dialog.Countries()[1], "United Kingdom");
}

TEST_F(ButtonsDialogTest, CancelKeepsEverything) {
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.Show();
    // "XX" is not a valid code, but Cancel checks nothing. No prompt is shown and the stored FIR
    // is kept.
    dialog.FirEdit(0).SetText("XX");
    SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog.Result(), IDCANCEL);
    EXPECT_FALSE(dialog.Changed());
    EXPECT_EQ(dialog.Firs()[0], "LGGG");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ButtonsDialogTest, TheCodesButtonOnlyWithABrowserToOpen) {
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    // The codes button stays hidden while no onIcaoCodes handler is set.
    EXPECT_FALSE(dialog.CodesButton().Visible());
    SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);

    int opened = 0;
    TButtonsF withCodes{prompt, help, Defaults(kDefaultQuickCountries), Defaults(kDefaultQuickFirs),
                        Defaults(kDefaultQuickAirports)};
    withCodes.onIcaoCodes = [&] { ++opened; };
    ASSERT_TRUE(withCodes.CreateModeless(nullptr));
    withCodes.Show();
    EXPECT_TRUE(withCodes.CodesButton().Visible());
    EXPECT_EQ(withCodes.CodesButton().Hint(), "Serach or browse ICAO codes");
    // A click calls the handler exactly once.
    withCodes.CodesButton().Click();
    EXPECT_EQ(opened, 1);
    SendMessageA(withCodes.Handle(), WM_COMMAND, IDCANCEL, 0);
}

TEST_F(ButtonsDialogTest, LeavingABadEditWarnsOnceAndTakesTheFocusBack) {
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.Show();
    SetForegroundWindow(dialog.Handle());
    // The bad FIR goes into the edit that has the focus, so moving the focus to another row's edit
    // makes it check its text as it is left.
    SetFocus(dialog.FirEdit(1).Handle());
    dialog.FirEdit(1).SetText("LGGG");  // row 2 is the United Kingdom
    SetFocus(dialog.AirportEdit(3).Handle());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "This is not a FIR or ARTCC in United Kingdom");
    EXPECT_EQ(GetFocus(), dialog.FirEdit(1).Handle());

    // A FIR that does not hold the row's airport empties the airport.
    dialog.FirEdit(0).SetText("lggg");
    dialog.AirportEdit(0).SetText("EGLL");
    SendMessageA(dialog.FirEdit(0).Handle(), WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(dialog.FirEdit(0).Text(), "LGGG");
    EXPECT_EQ(dialog.AirportEdit(0).Text(), "");
    SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
}

}  // namespace
}  // namespace orvalink
