// The country, FIR and airport pages: a small fixture for the relations and
// marks, a table of arrival times, and the real network sample checked
// against the all-controllers and all-pilots lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/Clock.h"
#include "base/TextUtils.h"
#include "data/Analysis.h"
#include "data/StatusParser.h"
#include "tests/data/StatusTestSupport.h"
#include "ui/PlacePages.h"

namespace orvalink {
namespace {

using statustest::FakeView;

// The remaining time is distance divided by speed, added to the clock time of the data stamp, and
// rounded to whole minutes half to even; a "+" marks a result past midnight. For example, 70 NM at
// 420 kt takes 10 minutes, so 23:55 gives "00:05+". Only status "1", a speed above 60 kt, a
// numeric non-negative distance and a non-empty stamp give a time.
TEST(EstimatedArrival, FollowsStatusSpeedDistanceAndRollsOverMidnight) {
    struct Case {
        const char* stamp;
        const char* status;
        const char* speed;
        const char* distance;
        const char* expected;
    } cases[] = {
        {"12/12/2026 23:55", "1", "420", "70", "00:05+"},
        {"12/12/2026 10:20", "1", "420", "70", "10:30"},
        {"12/12/2026 10:20", "1", "61", "1", "10:21"},     // 0.98 minutes rounds to 1
        {"12/12/2026 10:20", "1", "480", "4", "10:20"},    // 0.5 minutes rounds to even 0
        {"12/12/2026 10:20", "1", "120", "3", "10:22"},    // 1.5 minutes rounds to even 2
        {"12/12/2026 22:00", "1", "100", "9000", "16:00+"},  // days ahead still show a clock time
        {"12/12/2026 10:20", "1", "60", "70", ""},         // not above 60 kt
        {"12/12/2026 10:20", "1", "420", "N/A", ""},
        {"12/12/2026 10:20", "2", "420", "70", ""},        // not airborne
        {"", "1", "420", "70", ""},                       // no data stamp
        {"12/12/2026 10:20", "1", "abc", "70", ""},
        {"12/12/2026 10:20", "1", "420", "-70", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stamp) + " " + c.speed + " kt " + c.distance + " NM");
        EXPECT_EQ(EstimatedArrival(c.stamp, c.status, c.speed, c.distance), c.expected);
    }
}

// Every controller gets facility "4" and rating "5", and every flight 420 kt with 70 NM to go.
// With the 23:55 DataStamp, each airborne inbound flight therefore reads "00:05+".
class PlaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(statustest::LoadFixtureReference());
        data.CurrentNetwork = 2;
        data.DataStamp = "12/12/2026 23:55";
    }
    std::vector<std::string>& Atc(const std::string& callsign, const std::string& frequency) {
        auto& row = data.AtcData[static_cast<std::size_t>(data.AddAtcRow())];
        row[acCallsign] = callsign;
        row[acFrequency] = frequency;
        row[acFacility] = "4";
        row[acRating] = "5";
        return row;
    }
    std::vector<std::string>& Flight(const std::string& callsign, const std::string& dep, const std::string& dest,
                                     const std::string& currentFir, const std::string& status = "1") {
        auto& row = data.PilotData[static_cast<std::size_t>(data.AddPilotRow())];
        row[pcCallsign] = callsign;
        row[pcDeparture] = dep;
        row[pcDestination] = dest;
        row[pcCurrentFir] = currentFir;
        row[pcStatus] = status;
        row[pcGroundSpeed] = "420";
        row[pcDistToDest] = "70";
        return row;
    }
    // lists is cleared so that each Analyse starts fresh. Positions are identified before the
    // pilots page is filled and flights after it, and the controllers page comes last; the sample
    // test below repeats the same order.
    void Analyse() {
        lists.Clear();
        IdentifyAtcPositions(data, lists, view);
        pilots = FillPilotsPage(data, 0);
        IdentifyFlights(data, lists, view);
        controllers = FillControllersPage(data, 0, nullptr);
    }
    // Collects one column of every item in display order, so a whole list can be compared in one
    // assertion.
    static std::vector<std::string> Column(const ListModel& model, int column) {
        std::vector<std::string> texts;
        for (const ListItem& item : model.Items()) texts.push_back(item.Text(column));
        return texts;
    }

    TNetworkData data;
    TWorkLists lists;
    FakeView view;
    ControllersPage controllers;
    PilotsPage pilots;
};

TEST_F(PlaceFixture, CountryPageSplitsDomesticInternationalAndOverflights) {
    Atc("EGLL_TWR", "118.500");
    Atc("EURM_CTR", "132.600");  // the UIR covers EGTT and EDGG, neither manned
    // DOM1 stays inside the country and OUT1 leaves it; OVR1 only crosses EGTT; FAR1 neither
    // starts nor ends in the country nor flies through it, so it is on no list of this page.
    Flight("DOM1", "EGLL", "EGKK", "EGTT");
    Flight("GND1", "EGLL", "LGAV", "EGTT", "4");  // on the ground: domestic whatever its destination
    Flight("OUT1", "EGLL", "LGAV", "LFFF");
    Flight("OVR1", "LFPG", "EDDF", "EGTT");
    Flight("FAR1", "LFPG", "LGAV", "LFFF");
    Analyse();

    const CountryPage page = FillCountryPage(data, lists, "United Kingdom", 0);
    EXPECT_EQ(Column(page.controllers, 0), (std::vector<std::string>{"EGLL_TWR", "EURM_CTR"}));
    EXPECT_EQ(page.controllers.Item(1).Text(4), "Euro Upper (above FL245)");
    EXPECT_EQ(Column(page.domestic, 1), (std::vector<std::string>{"DOM1", "GND1"}));
    EXPECT_EQ(page.domestic.Item(1).image, 3);
    EXPECT_EQ(Column(page.international, 1), (std::vector<std::string>{"OUT1", "OVR1"}));
    EXPECT_EQ(page.international.Item(0).Text(4), "LGAV Athens, Greece");
    EXPECT_EQ(page.international.Item(0).Text(3), "EGLL London Heathrow");
    EXPECT_EQ(page.international.Item(1).image, 4);  // overflight
    // The summary counts the two controllers and all four flights, domestic and international
    // together.
    EXPECT_EQ(page.Summary(false).panel, " 2 controllers, 4 flights in United Kingdom");

    // An empty country name gives a page with every list empty.
    const CountryPage none = FillCountryPage(data, lists, "", 0);
    EXPECT_TRUE(none.controllers.Empty() && none.domestic.Empty() && none.international.Empty());
}

TEST_F(PlaceFixture, FirPageRelationsUpperMarksAndFrequencyOrder) {
    Atc("LON_CTR", "127.100");
    Atc("EGLL_TWR", "118.500");
    Atc("EURM_CTR", "132.600");  // EGTT has its own centre: the UIR is left out for EGTT
    Atc("EDDF_TWR", "119.900");
    Flight("INT1", "EGLL", "EGKK", "LFFF");
    Flight("INT2", "EGLL", "EGKK", "EGTT");
    Flight("OVR1", "LFPG", "EDDF", "EGTT");
    Flight("INB1", "LGAV", "EGLL", "EGTT");
    Flight("PRE1", "EGLL", "LFPG", "", "6");
    Flight("GND1", "EGKK", "", "EGTT", "4");
    Analyse();
    // FillFirPage takes the country page together with the controllers and pilots pages, so the
    // country page is built first.
    const CountryPage country = FillCountryPage(data, lists, "United Kingdom", 0);

    const FirPage page = FillFirPage(data, lists, "EGTT", controllers, country, pilots);
    EXPECT_EQ(Column(page.controllers, 0), (std::vector<std::string>{"EGLL_TWR", "LON_CTR"}));  // by frequency
    std::map<std::string, std::pair<std::string, std::string>> airspace;
    // Each flight is mapped by callsign to its airspace text (column 5) and its arrival time
    // (column 6).
    for (const ListItem& item : page.flights.Items()) airspace[item.Text(1)] = {item.Text(5), item.Text(6)};
    // INT1 flies between two UK airports but is now in LFFF, so it is marked as internal with the
    // FIR it is in.
    EXPECT_EQ(airspace["INT1"].first, "Internal (in LFFF)");
    EXPECT_EQ(airspace["INT2"].first, " Inside EGTT");
    EXPECT_EQ(airspace["OVR1"].first, " Overflying EGTT");
    EXPECT_EQ(airspace["INB1"], (std::pair<std::string, std::string>{" Inside EGTT", "00:05+"}));
    // PRE1 has status "6" and no current FIR, so its airspace text is blank.
    EXPECT_EQ(airspace["PRE1"].first, "");
    EXPECT_EQ(airspace["GND1"].first, " Inside EGTT");

    // Germany's FIR without a centre of its own: the UIR controller covers
    // it above the tower.
    const FirPage langen = FillFirPage(data, lists, "EDGG", controllers, country, pilots);
    EXPECT_EQ(Column(langen.controllers, 4),
              (std::vector<std::string>{"Frankfurt Main Tower", "Euro Upper (above FL245)"}));

    // An empty FIR code gives empty controller and flight lists.
    const FirPage none = FillFirPage(data, lists, "", controllers, country, pilots);
    EXPECT_TRUE(none.controllers.Empty() && none.flights.Empty());
}

TEST_F(PlaceFixture, AirportPageOutboundInboundAndControllers) {
    Atc("EGLL_TWR", "118.500");
    Atc("EGLL_OBS", "199.998");
    Atc("LON_CTR", "127.100");
    Atc("EGKK_GND", "121.800");
    Flight("OUT1", "EGLL", "LGAV", "EGTT");
    Flight("INB1", "LGAV", "EGLL", "EGTT");
    Flight("INB2", "EGKK", "EGLL", "EGTT", "3");
    Flight("GND1", "EGLL", "", "EGTT", "4");
    Analyse();

    const AirportPage page = FillAirportPage(data, lists, "EGLL", 0);
    // EGLL_OBS and EGKK_GND are left out, while LON_CTR is listed with the EGLL tower.
    EXPECT_EQ(Column(page.controllers, 0), (std::vector<std::string>{"EGLL_TWR", "LON_CTR"}));
    // By callsign, then by icon: airborne before on the ground.
    EXPECT_EQ(Column(page.outbound, 1), (std::vector<std::string>{"OUT1", "GND1"}));
    EXPECT_EQ(page.outbound.Item(0).Text(3), "LGAV Athens, Greece");
    EXPECT_EQ(Column(page.inbound, 1), (std::vector<std::string>{"INB1", "INB2"}));  // "+" sorts before empty
    EXPECT_EQ(page.inbound.Item(0).Text(4), "00:05+");
    EXPECT_EQ(page.inbound.Item(1).Text(3), "EGKK London Gatwick");
    // Four flights are counted: two outbound and two inbound.
    EXPECT_EQ(page.Summary(false).panel, " 2 controllers, 4 flights in London Heathrow");

    // With the number 1 the hint names the network passed in; with 4 it names noaa whatever name
    // is given; with 0 the button is disabled.
    EXPECT_EQ(MetarButtonFor("EGLL", 1, 0, "VATSIM").hint, "Get METAR from VATSIM network");
    EXPECT_EQ(MetarButtonFor("EGLL", 4, 0, "Custom").hint, "Get METAR from noaa");
    EXPECT_FALSE(MetarButtonFor("EGLL", 0, 0, "").enabled);
}

// The third argument 0 disables both items. A blank airport edit disables the airport item and an
// empty country disables the country item, while the captions still show whatever text was given.
TEST(MetarMenu, PlaceItemsFollowTheEditTheComboAndTheData) {
    const MetarMenuState shown = MetarMenuFor("EGLL", "United Kingdom", 2);
    EXPECT_EQ(shown.airportCaption, "Request for &Airport: EGLL");
    EXPECT_EQ(shown.countryCaption, "Request for &Country: United Kingdom");
    EXPECT_TRUE(shown.airportEnabled);
    EXPECT_TRUE(shown.countryEnabled);
    const MetarMenuState blank = MetarMenuFor("  ", "", 2);
    EXPECT_FALSE(blank.airportEnabled);
    EXPECT_FALSE(blank.countryEnabled);
    EXPECT_EQ(blank.countryCaption, "Request for &Country: ");
    const MetarMenuState noData = MetarMenuFor("EGLL", "United Kingdom", 0);
    EXPECT_FALSE(noData.airportEnabled);
    EXPECT_FALSE(noData.countryEnabled);
}

// The real VATSIM sample with the real reference data: every row of the
// place pages is a row of the all-controllers or all-pilots lists, and each
// flight stands in the list its relation to the place says.
TEST(PlacePagesOnSample, RowsAgreeWithTheAllLists) {
    const std::string sample = testsupport::SharedPath("data/samples/vatsim-2018-03-22.txt");
    // The test is skipped, not failed, when the shared sample file is not there.
    if (!testsupport::FileExists(sample)) GTEST_SKIP() << "no shared samples";
    const std::string folder = testsupport::MakeScratchFolder("place_sample");
    // The real reference file is copied into a scratch folder and read from there, so the test
    // works on its own copy.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "orvalink.dat",
                                            testsupport::ReadFileBytes(testsupport::SourcePath("refdata/orvalink.dat"))));
    statustest::OkPrompt prompt;
    ASSERT_TRUE(ReadIcaoCodes(folder + "orvalink.dat", prompt, 300));
    // The sample is written as orvalink.tmp, which is the file the parser is given.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "orvalink.tmp", testsupport::ReadFileBytes(sample)));
    TNetworkData data;
    data.CurrentNetwork = 2;
    FakeView view;
    statustest::FakeHost host;
    FixedClock clock;
    StatusParser parser{data, view, host, clock, StatusParseSettings{}, folder + "orvalink.tmp"};
    int server = 1;
    // A result of 0 is what a successful parse is expected to return.
    ASSERT_EQ(parser.ParseStatusFile(2, server), 0);
    TWorkLists lists;
    IdentifyAtcPositions(data, lists, view);
    const PilotsPage pilots = FillPilotsPage(data, 0);
    IdentifyFlights(data, lists, view);
    const ControllersPage controllers = FillControllersPage(data, 0, nullptr);

    // These sets hold every row that the all-controllers and all-pilots lists show; the place
    // pages must use no other rows.
    std::set<int> activeRows, flightRows;
    for (const ListItem& item : controllers.active.Items()) activeRows.insert(item.row);
    for (const ListItem& item : pilots.flights.Items()) flightRows.insert(item.row);
    for (const ListItem& item : pilots.noPlan.Items()) flightRows.insert(item.row);
    auto pilotCell = [&](int row, int column) { return data.PilotData[static_cast<std::size_t>(row)][column]; };

    // The busiest country by flights.
    std::map<std::string, int> flightsByCountry;
    // The first two letters of the departure code give the country; flights whose prefix names no
    // country count under "", which the next line removes.
    for (int r = 1; r <= data.PilotCount; ++r) ++flightsByCountry[CountryOfIcao(Copy(pilotCell(r, pcDeparture), 1, 2))];
    flightsByCountry.erase("");
    const auto busiest = std::max_element(flightsByCountry.begin(), flightsByCountry.end(),
                                          [](auto& a, auto& b) { return a.second < b.second; });
    ASSERT_NE(busiest, flightsByCountry.end());
    const std::string c = busiest->first;
    const CountryPage country = FillCountryPage(data, lists, c, 0);
    EXPECT_GT(country.domestic.Count() + country.international.Count(), 20) << c;
    EXPECT_GT(country.controllers.Count(), 0) << c;
    for (const ListItem& item : country.domestic.Items())
        EXPECT_EQ(CountryOfIcao(Copy(pilotCell(item.row, pcDeparture), 1, 2)), c);
    for (const ListItem& item : country.controllers.Items()) EXPECT_TRUE(activeRows.count(item.row));

    // Every FIR with traffic in the sample: its controllers are active ATC
    // (the samples hold no upper-airspace position), its flights are pilots.
    int firsWithFlights = 0;
    // Each TrafficFirs entry is an index into ControlCodes, written as a string.
    for (const std::string& entry : lists.TrafficFirs) {
        const std::string fir = ControlCodes[static_cast<std::size_t>(std::stoi(entry))];
        const CountryPage firCountry = FillCountryPage(data, lists, CountryOfIcao(fir), 0);
        const FirPage page = FillFirPage(data, lists, fir, controllers, firCountry, pilots);
        for (const ListItem& item : page.controllers.Items()) EXPECT_TRUE(activeRows.count(item.row)) << fir;
        for (const ListItem& item : page.flights.Items()) EXPECT_TRUE(flightRows.count(item.row)) << fir;
        if (page.flights.Count() > 0) ++firsWithFlights;
        // The controllers of each FIR page must be in order of column 1, the frequency, as
        // CompareText orders it.
        for (int i = 1; i < page.controllers.Count(); ++i)
            EXPECT_LE(CompareText(page.controllers.Text(i - 1, 1), page.controllers.Text(i, 1)), 0) << fir;
    }
    EXPECT_GT(firsWithFlights, 10);

    // The busiest departure airport has departures, arrivals and a controller.
    std::map<std::string, int> departures;
    // Only departures from airports known to the reference data are counted, so the busiest
    // airport has a page of its own.
    for (int r = 1; r <= data.PilotCount; ++r)
        if (AirportIndex(pilotCell(r, pcDeparture)) >= 0) ++departures[pilotCell(r, pcDeparture)];
    const auto airport = std::max_element(departures.begin(), departures.end(),
                                          [](auto& a, auto& b) { return a.second < b.second; });
    ASSERT_NE(airport, departures.end());
    const AirportPage page = FillAirportPage(data, lists, airport->first, 0);
    // Every flight leaving that airport must appear as outbound, so the count matches exactly.
    EXPECT_EQ(page.outbound.Count(), airport->second);
    EXPECT_GT(page.inbound.Count(), 0) << airport->first;
    for (const ListItem& item : page.inbound.Items()) EXPECT_EQ(pilotCell(item.row, pcDestination), airport->first);
}

}  // namespace
}  // namespace orvalink
