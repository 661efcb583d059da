/*
 * Checks how network rows become work lists: each test fills a `TNetworkData` with controller and
 * pilot rows, then `Run` rebuilds `lists` from them through `IdentifyAtcPositions` and
 * `IdentifyFlights`. The results are read back through the key, country and airport lists, and
 * through the cells the identification writes into each ATC row. `IdentifyAtcPosition` is also
 * tested alone on single callsigns. `SetCountryIndicators`, `FillFirCombo` and `FillAirportCombo`
 * then turn filled lists into button states and combo contents.
 */
#include <gtest/gtest.h>

#include "data/Analysis.h"
#include "data/GlobalUnit.h"
#include "tests/data/StatusTestSupport.h"

namespace {

using namespace orvalink;
using namespace statustest;

// `data`, `lists` and `view` are shared by the helpers; a test can reset `data` and call `Run`
// again within the same fixture.
class AnalysisTest : public ::testing::Test {
protected:
    // Each test needs the fixture reference loaded; a failed load stops the test before any row is
    // added.
    void SetUp() override { ASSERT_TRUE(LoadFixtureReference()); }

    // Defaults give facility "4" and rating "5"; `ObserversAndCountryMarks` passes facility "0" or
    // rating "Observer" to get observer rows.
    void AddController(const std::string& callsign, const std::string& facility = "4",
                       const std::string& rating = "5")
    {
        const int r = data.AddAtcRow();
        data.AtcData[static_cast<size_t>(r)][acCallsign] = callsign;
        data.AtcData[static_cast<size_t>(r)][acFacility] = facility;
        data.AtcData[static_cast<size_t>(r)][acRating] = rating;
    }
    // A flight row gets only its departure and destination cells.
    void AddFlight(const std::string& dep, const std::string& dest)
    {
        const int r = data.AddPilotRow();
        data.PilotData[static_cast<size_t>(r)][pcDeparture] = dep;
        data.PilotData[static_cast<size_t>(r)][pcDestination] = dest;
    }
    std::string State(const std::string& key)
    {
        const int at = lists.KeyPosition(key);
        return at < 0 ? "<none>" : lists.OverviewKeyStates[static_cast<size_t>(at)];
    }
    std::string Mark(const std::string& country)
    {
        const int at = lists.CountryPosition(country);
        return at < 0 ? "<none>" : lists.TrafficCountryMarks[static_cast<size_t>(at)];
    }
    // `lists` is cleared first, so a second `Run` after more rows are added rebuilds the lists
    // instead of appending to the last ones.
    void Run()
    {
        lists.Clear();
        IdentifyAtcPositions(data, lists, view);
        IdentifyFlights(data, lists, view);
    }

    TNetworkData data;
    TWorkLists lists;
    FakeView view;
};

// An airport is listed with the country record of its code's prefix, whoever
// lists it first: LF (record 3) and TF (record 4) are both named France.
TEST_F(AnalysisTest, AirportCountryIsTheRecordOfItsPrefix)
{
    // With the controller first, TFFR is listed from the ATC row before the flight lists it;
    // either way its country record must be the same.
    for (bool controllerFirst : {true, false}) {
        data = TNetworkData();
        if (controllerFirst) AddController("TFFR_TWR");
        AddFlight("TFFR", "LFPG");
        Run();
        // Airports keep listing order: TFFR first, LFPG second.
        ASSERT_EQ(lists.TrafficAirports.size(), 2u) << controllerFirst;
        EXPECT_EQ(lists.TrafficAirportCountries[0], "4") << controllerFirst;
        EXPECT_EQ(lists.TrafficAirportCountries[1], "3") << controllerFirst;
    }
}

TEST_F(AnalysisTest, CallsignsGivePositions)
{
    const struct {
        const char* callsign;
        const char* text;
        const char* country;
        const char* code;
    } cases[] = {
        {"EGLL_TWR", "London Heathrow Tower", "United Kingdom", "EGLL"},
        {"EGLL1_TWR2", "London Heathrow Tower", "United Kingdom", "EGLL"},
        {"LGW_DEL", "London Gatwick Clearance Delivery", "United Kingdom", "EGKK"},
        {"EGTT_CTR", "London Center", "United Kingdom", "EGTT"},
        {"LON_CTR", "London Center", "United Kingdom", "EGTT"},
        {"EDGG_CTR", "Langen Radar", "Germany", "EDGG"},
        {"EGTT_FSS", "London Flight Service Station", "United Kingdom", "EGTT"},
        {"EURM_CTR", "Euro Upper", "+0", "EURM"},
        {"EG_TWR", "", "", "#UNI"},
        {"A_B", "", "", "#UNI"},
        {"_EGLL_TWR", "", "", "#UNI"},
        {"EGLL", "", "", "#UNI"},
        {"EGLL_XYZ", "", "", "#UNI"},
        {"XXXX_CTR", "", "", "#UNI"},
    };
    // Callsigns that cannot be identified give empty text and country and the code "#UNI".
    for (const auto& c : cases) {
        const TAtcPosition p = IdentifyAtcPosition(c.callsign, nullptr);
        EXPECT_EQ(p.positionText, c.text) << c.callsign;
        EXPECT_EQ(p.country, c.country) << c.callsign;
        EXPECT_EQ(p.code, c.code) << c.callsign;
    }
}

TEST_F(AnalysisTest, OverviewKeysAndStates)
{
    AddController("EGLL_TWR");
    AddController("EGLL_APP");
    AddController("EGLL_TWR");
    AddController("EGKK_DEL");
    AddController("EGKK_GND");
    AddController("EDWW_CTR");  // Bremen, recorded under its alternative code EDGG
    Run();
    EXPECT_EQ(State("United Kingdom/EGTT/1/EGLL"), "6");
    EXPECT_EQ(State("United Kingdom/EGTT/1/EGKK"), "9");
    EXPECT_EQ(State("United Kingdom/EGTT/0/0"), "0");  // only its airports have ATC
    EXPECT_EQ(State("Germany/EDGG/0/0"), "1");
    // The sixth controller added sits at index 6, so added rows here start at 1.
    EXPECT_EQ(data.AtcData[6][acPositionText], "Bremen Radar");
    EXPECT_EQ(data.AtcData[6][acPositionCode], "EDWW");
    EXPECT_EQ(lists.TrafficAirports.size(), 2u);
    // Four UK controllers still list EGTT only once.
    EXPECT_EQ(lists.TrafficFirs.size(), 2u);  // EGTT and EDGG, once each

    // A center over the same FIR makes the area itself manned.
    AddController("EGTT_CTR");
    Run();
    EXPECT_EQ(State("United Kingdom/EGTT/0/0"), "1");
}

TEST_F(AnalysisTest, ObserversAndCountryMarks)
{
    AddController("EGLL_OBS");
    AddController("EGLL_TWR", "0");
    AddController("EGLL_APP", "5", "Observer");
    AddController("LGAV_TWR");
    AddFlight("LGAV", "LFPG");  // Greece has ATC and flights, France only flights
    AddFlight("EDDF", "XX");
    Run();
    // Rows 1 to 3 are the three observer forms: an OBS suffix, facility "0" and rating "Observer".
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(data.AtcData[static_cast<size_t>(r)][acPositionCode], "#OBS");
    EXPECT_EQ(Mark("United Kingdom"), "<none>");
    EXPECT_EQ(Mark("Greece"), "11");
    EXPECT_EQ(Mark("France"), "01");
    EXPECT_EQ(Mark("Germany"), "01");
    // Countries follow first listing. Greece comes from its ATC row, France and Germany from
    // flights. "XX" adds none, and the United Kingdom has only observers, so it is absent.
    EXPECT_EQ(lists.TrafficCountries, (std::vector<std::string>{"Greece", "France", "Germany"}));

    // A UIR controller covers its member FIRs' countries.
    data = TNetworkData();
    AddController("EURM_CTR");
    AddFlight("EGLL", "LGAV");
    Run();
    EXPECT_EQ(data.AtcData[1][acCountry], "+0");
    EXPECT_EQ(lists.MannedUirs, std::vector<std::string>{"0"});
    // After the reset, the UK is marked through the EURM member FIRs even though no UK callsign is
    // present.
    EXPECT_EQ(Mark("United Kingdom"), "21");
    EXPECT_EQ(Mark("Germany"), "20");
    EXPECT_EQ(Mark("Greece"), "01");
    EXPECT_EQ(State("United Kingdom/EGTT/0/0"), "2");
}

TEST_F(AnalysisTest, IndicatorsAndPlaceChoices)
{
    AddController("EGLL_TWR");
    AddFlight("LGAV", "EGKK");
    Run();
    // Three parallel lists: one country, one FIR and one airport per button.
    const TQuickButtons buttons{{"Greece", "United Kingdom", "Italy"}, {"LGGG", "EGTT", "LIRR"}, {"LGAV", "EGLL", "LIRF"}};
    const std::vector<TCountryIndicator> ind = SetCountryIndicators(lists, buttons, view);
    ASSERT_EQ(ind.size(), 3u);
    EXPECT_TRUE(ind[0].countryEnabled);
    EXPECT_EQ(ind[0].atcColor, kButtonFaceColor);
    EXPECT_EQ(ind[0].trafficColor, 0x0000FFFF);
    EXPECT_TRUE(ind[0].firEnabled);
    EXPECT_TRUE(ind[1].airportEnabled);
    EXPECT_EQ(ind[1].atcColor, 0x0000FF00);
    // Italy has neither ATC nor flights, so both its country and FIR are disabled.
    EXPECT_FALSE(ind[2].countryEnabled);
    EXPECT_FALSE(ind[2].firEnabled);

    TPlaceChoices choices;
    choices.country = "United Kingdom";
    FillFirCombo(lists, buttons, choices, true);
    // The FIR item pads its name so the code lines up in a column.
    EXPECT_EQ(choices.firItems, std::vector<std::string>{"London                   EGTT"});
    EXPECT_EQ(choices.firEdit, "EGTT");
    FillAirportCombo(lists, buttons, 0, choices, true, true);
    // EGLL, the airport on the UK button, is put in the edit box and selected at index 0.
    EXPECT_EQ(choices.airportItems, (std::vector<std::string>{"EGLL London Heathrow", "EGKK London Gatwick"}));
    EXPECT_EQ(choices.airportEdit, "EGLL");
    EXPECT_EQ(choices.airportSelected, 0);

    FillAirportCombo(lists, buttons, 1, choices, true, false);
    EXPECT_EQ(choices.airportItems.size(), 3u);
    EXPECT_EQ(choices.airportItems[1], "LGAV Athens, Greece");
    EXPECT_EQ(choices.airportSelected, 0);

    // A country without a quick button takes its first choices.
    const TQuickButtons none{{}, {}, {}};
    TPlaceChoices greek;
    greek.country = "Greece";
    FillFirCombo(lists, none, greek, false);
    EXPECT_EQ(greek.firEdit, "LGGG");
    EXPECT_EQ(greek.firSelected, 0);
    FillAirportCombo(lists, none, 2, greek, true, false);
    EXPECT_EQ(greek.airportEdit, "LGAV");
    TPlaceChoices empty;
    empty.country = "Peru";
    FillFirCombo(lists, none, empty, true);
    EXPECT_EQ(empty.firEdit, "");
    EXPECT_EQ(empty.firSelected, -1);
}

}  // namespace
