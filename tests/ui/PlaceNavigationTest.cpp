// The three place selections, the quick buttons' looks and the checks of the
// button dialog, over the small reference fixture.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/TextUtils.h"
#include "data/Analysis.h"
#include "tests/data/StatusTestSupport.h"
#include "tests/ui/ShippedReference.h"
#include "ui/PlaceNavigation.h"

namespace orvalink {
namespace {

// SetUp loads the fixture reference, adds four controllers with facility "4" and one flight from
// LGAV to LFPG, then runs both identification passes so that lists holds the places with traffic.
// The quick buttons pair one country, FIR and airport per index, and the fourth set ("Atlantis",
// "XXXX") serves the unknown-place cases.
class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(statustest::LoadFixtureReference());
        for (const char* callsign : {"LON_CTR", "EGLL_TWR", "EGKK_GND", "EDDF_TWR"}) {
            auto& row = data.AtcData[static_cast<std::size_t>(data.AddAtcRow())];
            row[acCallsign] = callsign;
            row[acFacility] = "4";
        }
        auto& flight = data.PilotData[static_cast<std::size_t>(data.AddPilotRow())];
        flight[pcDeparture] = "LGAV";
        flight[pcDestination] = "LFPG";
        statustest::FakeView view;
        IdentifyAtcPositions(data, lists, view);
        IdentifyFlights(data, lists, view);
        buttons.countries = {"Greece", "United Kingdom", "Germany", "Atlantis"};
        buttons.firs = {"LGGG", "EGTT", "EDGG", "XXXX"};
        buttons.airports = {"LGAV", "EGKK", "EDDF", "XXXX"};
        selection.SetQuickButtons(buttons);
    }

    // The combos agree with the edits and the chosen country.
    void ExpectConsistent() {
        const TPlaceChoices& c = selection.Choices();
        EXPECT_EQ(selection.CountrySelected() >= 0 ? selection.CountryItems()[selection.CountrySelected()] : "",
                  c.country);
        if (c.firSelected >= 0) {
            EXPECT_EQ(Trim(CopyFrom(c.firItems[c.firSelected], 26)), c.firEdit);
        }
        if (c.airportSelected >= 0) {
            EXPECT_EQ(Copy(c.airportItems[c.airportSelected], 1, 4), c.airportEdit);
        }
        for (const std::string& item : c.firItems) EXPECT_EQ(CountryOfIcao(CopyFrom(item, 26)), c.country);
    }

    TNetworkData data;
    TWorkLists lists;
    TQuickButtons buttons;
    PlaceSelection selection;
};

TEST_F(SelectionTest, FirstLoadTakesTheFirstQuickCountryWithTraffic) {
    // On the first load the stored country is ignored and a quick-button country with traffic is
    // taken, so Greece and its quick FIR LGGG are chosen.
    ASSERT_TRUE(selection.AfterLoad(lists, true, ""));
    EXPECT_EQ(selection.Country(), "Greece");
    EXPECT_EQ(selection.Choices().firEdit, "LGGG");
    ExpectConsistent();
    // A later load keeps the chosen country, or none when it has gone.
    EXPECT_TRUE(selection.AfterLoad(lists, false, "United Kingdom"));
    EXPECT_EQ(selection.Country(), "United Kingdom");
    // AfterLoad returns false when the stored country has no place in the new data.
    EXPECT_FALSE(selection.AfterLoad(lists, false, "Atlantis"));
    ExpectConsistent();
}

TEST_F(SelectionTest, EveryWayOfNavigatingKeepsTheSelectionsConsistent) {
    selection.AfterLoad(lists, true, "");

    // Quick button 1 chooses its FIR, switches the country to that FIR's country and picks the
    // button's airport. With false the result names a page to show; with true, as in the next
    // call, showPage is -1 and a map focus is returned instead.
    NavigationResult r = selection.FirButton(lists, 1, false);
    EXPECT_EQ(r.showPage, kFirPage);
    EXPECT_EQ(selection.Country(), "United Kingdom");
    EXPECT_EQ(selection.Choices().firEdit, "EGTT");
    EXPECT_EQ(selection.Choices().airportEdit, "EGKK");
    ExpectConsistent();

    r = selection.CountryButton(lists, 0, true);
    EXPECT_EQ(r.showPage, -1);
    EXPECT_EQ(r.mapFocus, MapFocus::Country);
    EXPECT_EQ(r.place, "Greece");
    ExpectConsistent();

    // An unknown stored country: no country chosen, its codes still shown.
    r = selection.AirportButton(lists, 3, false);
    EXPECT_EQ(r.showPage, kAirportPage);
    EXPECT_EQ(selection.CountrySelected(), -1);
    EXPECT_EQ(selection.Choices().airportEdit, "XXXX");
    EXPECT_EQ(selection.Choices().airportSelected, -1);
    ExpectConsistent();

    // The position of United Kingdom in the country combo is looked up, because the test does not
    // fix the combo's order.
    const int uk = static_cast<int>(std::find(selection.CountryItems().begin(), selection.CountryItems().end(),
                                              "United Kingdom") - selection.CountryItems().begin());
    r = selection.CountryChanged(lists, uk, true);
    EXPECT_EQ(r.showPage, kCountryPage);
    EXPECT_EQ(selection.Choices().firEdit, "EGTT");  // the country's quick-button FIR
    ExpectConsistent();

    // Choosing the first FIR of the combo shows the FIR page and keeps the airport combo in step
    // with it.
    r = selection.FirComboChanged(lists, 0);
    EXPECT_EQ(r.showPage, kFirPage);
    ExpectConsistent();

    ASSERT_GT(selection.Choices().airportItems.size(), 1u);
    // The ASSERT_GT above guarantees that item 1 exists; choosing it copies its code into the
    // airport edit.
    r = selection.AirportComboChanged(1);
    EXPECT_EQ(selection.Choices().airportEdit, Copy(selection.Choices().airportItems[1], 1, 4));
    ExpectConsistent();

    // EGLL belongs to the current country, so typing it also selects its entry in the airport
    // combo.
    r = selection.AirportEntered("EGLL", true);
    EXPECT_EQ(r.showPage, kAirportPage);
    EXPECT_GE(selection.Choices().airportSelected, 0);
    ExpectConsistent();
    selection.AirportEntered("EDDF", false);  // another country's airport: no combo entry
    EXPECT_EQ(selection.Choices().airportSelected, -1);

    // A FIR typed into the edit (true) does not ask to refill the airport.
    r = selection.FirEntered(lists, "EGTT", true);
    EXPECT_FALSE(r.fillAirport);
    EXPECT_GE(selection.Choices().firSelected, 0);
    r = selection.FirEntered(lists, "EDGG", false);  // asked by another part: the airport follows
    EXPECT_TRUE(r.fillAirport);
    EXPECT_EQ(r.showPage, -1);
    // EDGG has no entry in the current FIR combo, so it is shown unselected.
    EXPECT_EQ(selection.Choices().firSelected, -1);
    ExpectConsistent();
}

TEST_F(SelectionTest, OverviewNodesChooseTheirCountryFirAndAirport) {
    selection.AfterLoad(lists, true, "");
    // The path runs from the root node down; the FIR and airport codes are read from the start of
    // their node texts.
    NavigationResult r = selection.OverviewNode(lists, {"United Kingdom", "EGTT London FIR", "EGKK London Gatwick"}, false);
    EXPECT_EQ(r.showPage, kAirportPage);
    EXPECT_EQ(selection.Country(), "United Kingdom");
    EXPECT_EQ(selection.Choices().firEdit, "EGTT");
    EXPECT_EQ(selection.Choices().airportEdit, "EGKK");
    ExpectConsistent();
    // A path that ends at a FIR focuses the map on it when true is passed, and an airport inside
    // that FIR is chosen again.
    r = selection.OverviewNode(lists, {"Germany", "EDGG Langen FIR"}, true);
    EXPECT_EQ(r.mapFocus, MapFocus::Fir);
    EXPECT_EQ(r.place, "EDGG");
    EXPECT_EQ(selection.Choices().airportEdit, "EDDF");  // chosen anew in the FIR
    ExpectConsistent();
}

// From the flight details: the airport with its own FIR and country; a
// country without traffic leaves the country combo as it was.
TEST_F(SelectionTest, AirportLinksChooseTheAirportItsFirAndCountry) {
    selection.AfterLoad(lists, true, "");
    // An airport link asks to refill all three selections at once.
    NavigationResult r = selection.AirportLink(lists, "EGKK");
    EXPECT_EQ(r.showPage, kAirportPage);
    EXPECT_TRUE(r.fillCountry && r.fillFir && r.fillAirport);
    EXPECT_EQ(selection.Country(), "United Kingdom");
    EXPECT_EQ(selection.Choices().firEdit, "EGTT");
    EXPECT_EQ(selection.Choices().airportEdit, "EGKK");
    ExpectConsistent();
    r = selection.AirportLink(lists, "ZZZZ");
    EXPECT_EQ(selection.Country(), "United Kingdom");
    EXPECT_EQ(selection.Choices().airportEdit, "ZZZZ");
    EXPECT_EQ(r.showPage, kAirportPage);
}

// The typed text is trimmed and upper-cased, and the result is kept even when it is invalid. Only
// exactly four letters or digits are valid, so inner spaces, tabs and dashes fail, while "K1V4"
// passes.
TEST(NormaliseCode, TypedCodesAreCheckedBeforeAnyLookup) {
    struct Case {
        const char* typed;
        const char* code;
        bool valid;
    } cases[] = {{"egll", "EGLL", true}, {"  egll ", "EGLL", true}, {"EGL", "EGL", false},
                 {"EGLLX", "EGLLX", false}, {"", "", false}, {"EG LL", "EG LL", false},
                 // four characters, but not four letters or digits
                 {"E GL", "E GL", false}, {"e gt", "E GT", false}, {"EG\tL", "EG\tL", false}, {"EG-L", "EG-L", false},
                 {"K1V4", "K1V4", true}};
    for (const Case& c : cases) {
        const TypedCode typed = NormaliseCode(c.typed);
        EXPECT_EQ(typed.code, c.code) << c.typed;
        EXPECT_EQ(typed.valid, c.valid) << c.typed;
    }
}

// Every button is set to Greece, LGGG and LGAV, except the country of index 2 and the FIR of index
// 3.
TEST(QuickButtons, LooksAndUnknownCountries) {
    ASSERT_TRUE(statustest::LoadFixtureReference());
    TSettings settings;
    settings.QuickButtonCountries.fill("Greece");
    settings.QuickButtonFirs.fill("LGGG");
    settings.QuickButtonAirports.fill("LGAV");
    settings.QuickButtonCountries[2] = "Atlantis";
    settings.QuickButtonFirs[3] = "KZNY";
    const QuickButtonSetup setup = SetupQuickButtons(settings);
    // Warnings number the buttons from 1, so index 2 appears as "button 3", and that button gets
    // an empty country hint.
    ASSERT_EQ(setup.warnings, (std::vector<std::string>{"Could not assign Atlantis to button 3"}));
    EXPECT_EQ(setup.buttons[0].countryHint, "Greece\rShift-click to focus on map");
    // Each hint is the place name, then "\r", then the map tip; CountryOfHint reads back the part
    // before "\r".
    EXPECT_EQ(CountryOfHint(setup.buttons[0].countryHint), "Greece");
    EXPECT_EQ(setup.buttons[2].countryHint, "");
    EXPECT_EQ(setup.buttons[0].firHint, "Athens FIR\rShift-click to focus on map");
    // KZNY has no name in the fixture, so its hint starts right at the "\r".
    EXPECT_EQ(setup.buttons[3].firHint, "\rShift-click to focus on map");
    EXPECT_EQ(setup.buttons[0].airportCaption, "LGAV");
    EXPECT_EQ(setup.buttons[0].airportHint, "Athens\rShift-click to focus on map");
}

// On a fresh start every quick button names a place of the shipped data.
TEST(QuickButtons, DefaultsAreInTheShippedData) {
    // This test checks the defaults against the full shipped reference data and not against the
    // small fixture.
    ASSERT_TRUE(reftest::EnsureShippedReference());
    TSettings settings;
    for (int n = 0; n < kQuickButtonCount; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        settings.QuickButtonCountries[i] = kDefaultQuickCountries[i];
        settings.QuickButtonFirs[i] = kDefaultQuickFirs[i];
        settings.QuickButtonAirports[i] = kDefaultQuickAirports[i];
    }
    const QuickButtonSetup setup = SetupQuickButtons(settings);
    EXPECT_TRUE(setup.warnings.empty());
    for (int n = 0; n < kQuickButtonCount; ++n) {
        const std::string fir = kDefaultQuickFirs[static_cast<std::size_t>(n)];
        SCOPED_TRACE(fir);
        // For each default FIR: it has a boundary, it has a name (so its hint does not start with
        // "\r"), and its default airport is known and lies inside it.
        EXPECT_TRUE(std::any_of(FirBoundaries.begin(), FirBoundaries.end(),
                                [&](const TFirBoundary& b) { return b.code == fir; }));
        EXPECT_NE(setup.buttons[static_cast<std::size_t>(n)].firHint.substr(0, 1), "\r");
        EXPECT_EQ(AirportFir(kDefaultQuickAirports[static_cast<std::size_t>(n)]), fir);
        EXPECT_GE(AirportIndex(kDefaultQuickAirports[static_cast<std::size_t>(n)]), 0);
    }
}

// Empty input is accepted with no name, and lower case is accepted. A FIR of the country that does
// not contain the chosen airport is accepted but asks to clear the airport. A FIR of another
// country, a three-letter code or an unknown code is rejected.
TEST(ButtonDialogChecks, FirAndAirportEdits) {
    ASSERT_TRUE(statustest::LoadFixtureReference());
    struct FirCase {
        const char* typed;
        const char* airport;
        bool ok;
        const char* error;
        const char* name;
        bool clearAirport;
    } firs[] = {
        {"", "LGAV", true, "", "", false},
        {"lggg", "LGAV", true, "", "Athens FIR", false},
        {"LGGG", "EGLL", true, "", "Athens FIR", true},
        {"EGTT", "LGAV", false, "This is not a FIR or ARTCC in Greece", "", false},
        {"LGG", "LGAV", false, "Invalid ICAO code", "", false},
        {"LGXX", "LGAV", false, "Invalid ICAO code", "", false},
    };
    for (const FirCase& c : firs) {
        SCOPED_TRACE(c.typed);
        const ButtonRowCheck check = CheckFirEdit("Greece", c.typed, c.airport);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.error, c.error);
        EXPECT_EQ(check.name, c.name);
        EXPECT_EQ(check.clearAirport, c.clearAirport);
    }
    // The code returned is the trimmed, upper-cased input.
    EXPECT_EQ(CheckFirEdit("Greece", " lggg", "").code, "LGGG");

    EXPECT_EQ(CheckAirportEdit("lgav", "LGGG").name, "Athens");
    EXPECT_EQ(CheckAirportEdit("lgav", "LGGG").code, "LGAV");
    // The error names the airport's own FIR first and the given FIR second.
    EXPECT_EQ(CheckAirportEdit("EGLL", "LGGG").error, "Airport and FIR/ARTCC not compatible (EGTT/LGGG)");
    EXPECT_EQ(CheckAirportEdit("EGLL", "").name, "London Heathrow");
    EXPECT_EQ(CheckAirportEdit("ZZZZ", "LGGG").error, "Invalid ICAO code");
    EXPECT_EQ(CheckAirportEdit("EG", "LGGG").error, "Invalid ICAO code");
}

}  // namespace
}  // namespace orvalink
