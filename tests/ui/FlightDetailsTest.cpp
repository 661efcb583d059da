// The flight details texts: times to go, status and route display, names,
// the closest airport, the operator, and every pilot of the real samples.
#include <gtest/gtest.h>

#include "base/TextUtils.h"
#include "tests/ui/DetailsTestSupport.h"
#include "ui/FlightDetails.h"

namespace {

using namespace orvalink;
using detailstest::Row;

// Every test builds its texts from a row filled only with the cells it names; the program
// reference data are loaded once, before any test of the suite runs.
class FlightDetailsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(detailstest::LoadProgramReference()); }
    // The row is laid out by kPilotColumns and passed through BuildFlightDetails. The network
    // defaults to 2, the number the VATSIM sample is parsed with below. The program folder is a
    // fresh scratch folder, so nothing such as a Logos folder lies beside it.
    TFlightDetailsTexts Build(const std::map<int, std::string>& cells, int network = 2) {
        TFlightDetailsContext ctx;
        ctx.currentNetwork = network;
        ctx.memberPageUrl = "http://members.example/?id=";
        ctx.programFolder = testsupport::MakeScratchFolder("details_program");
        return BuildFlightDetails(Row(kPilotColumns, cells), ctx);
    }
};

TEST_F(FlightDetailsTest, TimesToGoNeverDivideByNothing)
{
    // All fields are raw cell texts; current and plan are the expected times, empty where none may
    // be shown.
    struct Case {
        const char* status;
        const char* toGo;
        const char* groundSpeed;
        const char* cruise;
        const char* current;
        const char* plan;
    };
    const Case cases[] = {
        {"1", "125", "250", "250", "30'", "30'"},
        {"1", "600", "450", "450", "1h 20'", "1h 20'"},
        {"1", "600", "60", "450", "", "1h 20'"},    // 60 kt or less: no current-speed time
        {"1", "600", "450", "0", "1h 20'", ""},     // no cruise speed filed
        {"1", "600", "450", "-20", "1h 20'", ""},   // a negative speed never divides
        {"1", "600", "-5", "0", "", ""},
        {"3", "2", "20", "450", "", ""},            // landed
        {"1", "N/A", "450", "450", "", ""},         // no distance, no time
        {"1", "600", "450", "fast", "1h 20'", ""},  // an unreadable filed speed drops the plan time only
        {"1", "3607", "453", "M0820", "7h 58'", ""},
        {"1", "3607", "453", "M82", "7h 58'", ""},
        {"1", "3607", "453", "N80", "7h 58'", ""},
        {"1", "600", "fast", "450", "", ""},        // an unreadable ground speed clears both
        // flight plan speed groups: knots, km/h, Mach at -56.5 C (573.6 kt)
        {"1", "600", "450", "N0450", "1h 20'", "1h 20'"},
        {"1", "600", "450", "N450", "1h 20'", "1h 20'"},
        {"1", "600", "450", "K0830", "1h 20'", "1h 20'"},  // 448.2 kt
        {"1", "600", "450", "M082", "1h 20'", "1h 17'"},   // 470.3 kt
        {"1", "600", "450", "n0300", "1h 20'", "2h 00'"},
        {"1", "600", "450", "N0000", "1h 20'", ""},
        {"1", "600", "450", "X0450", "1h 20'", ""},
        {"1", "600", "450", "N04A0", "1h 20'", ""},
        {"2", "600", "0", "M0079", "", ""},
        {"2", "10", "0", "300", "", "2'"},          // departing: plan only
    };
    for (const Case& c : cases) {
        // Names the failing case by its input cells.
        SCOPED_TRACE(std::string(c.status) + " " + c.toGo + " " + c.groundSpeed + " " + c.cruise);
        const auto t = Build({{pcCallsign, "ABC1"}, {pcDeparture, "EGLL"}, {pcDestination, "EDDF"}, {pcStatus, c.status},
                              {pcDistToDest, c.toGo}, {pcGroundSpeed, c.groundSpeed}, {pcCruiseSpeed, c.cruise}});
        EXPECT_EQ(t.currentTime, c.current);
        EXPECT_EQ(t.planTime, c.plan);
        // When there is a current time the captions stay in place. When there is only a plan time,
        // the ETA caption text moves into the current caption, shown in dark grey, and the ETA
        // caption is cleared.
        if (*c.current) {
            EXPECT_EQ(t.currentCaption, "Based on current speed :");
            EXPECT_EQ(t.etaCaption, "Estimated time to reach destination...");
        } else if (*c.plan) {
            EXPECT_EQ(t.currentCaption, "Estimated time to reach destination...");
            EXPECT_EQ(t.currentCaptionColour, kColourDarkGrey);
            EXPECT_EQ(t.etaCaption, "");
        }
        EXPECT_EQ(t.planCaption, *c.plan ? "Based on FP speed :" : "");
    }
    // Once an hour is shown, the minutes are padded to two digits; under an hour only the minutes
    // appear, even at zero.
    EXPECT_EQ(FormatMinutesToGo(65), "1h 05'");
    EXPECT_EQ(FormatMinutesToGo(0), "0'");
}

// Status 3 shows the route as "departure - destination" without a progress bar or distance. Status
// 2 shows the distance to go. Status 1 colours both airports and fills the progress bar from the
// two distances.
TEST_F(FlightDetailsTest, StatusDecidesRouteDisplayAndProgress)
{
    auto landed = Build({{pcStatus, "3"}, {pcDeparture, "EGLL"}, {pcDestination, "EDDF"}, {pcDistToDest, "2"}});
    EXPECT_EQ(landed.status, "Landed");
    EXPECT_EQ(landed.statusColour, kColourRed);
    EXPECT_EQ(landed.origin, "EGLL - EDDF");
    EXPECT_FALSE(landed.showProgress);
    EXPECT_FALSE(landed.showDestDistance);

    auto departing = Build({{pcStatus, "2"}, {pcDeparture, "EGLL"}, {pcDestination, "EDDF"}, {pcDistToDest, "330"}});
    EXPECT_EQ(departing.status, "Departing");
    EXPECT_TRUE(departing.showDestDistance);
    EXPECT_EQ(departing.toDistance, "330");

    auto airborne = Build({{pcStatus, "1"}, {pcDeparture, "EGLL"}, {pcDestination, "ZZZZ"}, {pcDistFromDep, "100"},
                           {pcDistToDest, "300"}, {pcCurrentFir, "EGTT"}});
    EXPECT_EQ(airborne.status, "Airborne");
    // Progress is the share of the distance flown: 100 x 100 / (100 + 300) = 25.
    EXPECT_EQ(airborne.progress, 25);
    EXPECT_EQ(airborne.originColour, kColourGreen);
    EXPECT_EQ(airborne.destinationColour, kColourRed);
    EXPECT_EQ(airborne.originHint, "Display " + AirportName("EGLL") + " details page");
    EXPECT_EQ(airborne.destinationHint, "");  // unknown airport: no link
    EXPECT_EQ(airborne.firCaption, "Currently in :");
    EXPECT_EQ(airborne.firText, FirName("EGTT", true) + " (EGTT)");

    auto unknown = Build({{pcStatus, "1"}, {pcDeparture, "EGLL"}, {pcDestination, "EDDF"}, {pcDistFromDep, "N/A"},
                          {pcDistToDest, "N/A"}});
    // Unreadable distances leave the bar at 0, and so does a zero total, which is never divided
    // by.
    EXPECT_EQ(unknown.progress, 0);
    auto zero = Build({{pcStatus, "1"}, {pcDeparture, "EGLL"}, {pcDestination, "EDDF"}, {pcDistFromDep, "0"},
                       {pcDistToDest, "0"}});
    EXPECT_EQ(zero.progress, 0);

    auto question = Build({{pcDeparture, "EGLL"}, {pcDestination, "EDDF"}});
    // A row with a departure but no status cell shows "?", while status 4 and a completely empty
    // row both count as having no flight plan.
    EXPECT_EQ(question.status, "?");
    EXPECT_TRUE(question.showProgress);
    auto noPlan = Build({{pcStatus, "4"}, {pcDeparture, "EGLL"}});
    EXPECT_EQ(noPlan.status, "On the ground - No FP filed");
    EXPECT_FALSE(noPlan.hasFlightPlan);
    EXPECT_EQ(Build({}).status, "On the ground - No FP filed");
}

TEST_F(FlightDetailsTest, NamesKeepWhatIsNotTheirWrapper)
{
    struct Case {
        const char* name;
        const char* status;
        const char* id;
        const char* shown;
    };
    // Names are title-cased and followed by a space. The bracket wrapper is removed only for
    // status 6 when the name is bracketed, and no name is shown when the member id is N/A.
    const Case cases[] = {
        {"[ Prefiled PID:123456 ]", "6", "123456", "Prefiled PID:123456"},
        {"JOHN SMITH", "6", "123456", "John Smith "},   // a prefiled flight with a real name is not cut
        {"john SMITH EGLL", "1", "1", "John Smith "},   // a trailing airport code is dropped
        {"JOHN EGLL", "1", "1", "John Egll "},          // only when more than two words
        {"Anyone", "1", "N/A", ""},
        {"[ x ]", "1", "5", "[ X ] "},                   // brackets of a flight that is not prefiled stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PilotDisplayName(Row(kPilotColumns, {{pcName, c.name}, {pcStatus, c.status}, {pcMemberId, c.id}})),
                  c.shown);
    }
    // A numeric member id makes the name a link and is kept as an integer tag; an N/A id does not
    // make a link.
    auto t = Build({{pcName, "A B"}, {pcMemberId, "123456"}, {pcServer, "EUR-A"}});
    EXPECT_TRUE(t.nameIsLink);
    EXPECT_EQ(t.memberTag, 123456);
    EXPECT_EQ(t.pid, "PID: 123456");
    EXPECT_EQ(t.server, "Connected to EUR-A server");
    EXPECT_FALSE(Build({{pcMemberId, "N/A"}}).nameIsLink);
}

TEST_F(FlightDetailsTest, FlightPlanAltitudeAndCategory)
{
    auto t = Build({{pcDeparture, "EGLL"}, {pcDestination, "EDDF"}, {pcFlightRules, "I"}, {pcAircraft, "H/B744/L"},
                    {pcAltitude, "100001"}, {pcRoute, "DVR UL9"}, {pcCruiseSpeed, "480"}});
    EXPECT_EQ(t.flightType, "IFR");
    EXPECT_EQ(t.aircraftName, "Boeing 747-400");
    EXPECT_EQ(t.category, "4 J H III 1500 3000");
    EXPECT_FALSE(t.categoryHint.empty());
    EXPECT_EQ(t.altitude, "");
    EXPECT_EQ(t.route, "DVR UL9");
    EXPECT_EQ(Build({{pcAltitude, "35000"}}).altitude, "35000");
    EXPECT_EQ(Build({{pcAltitude, "abc"}}).altitude, "");
    EXPECT_EQ(Build({{pcDeparture, "EGLL"}, {pcFlightRules, "Y"}}).flightType, "Y");
    // A twelve-character code is split into its fields, and a code as short as 4JH1 gives no text
    // at all.
    EXPECT_EQ(FormatPerformanceCategory("2JL425003500"), "2 J L  2500 3500");
    EXPECT_EQ(FormatPerformanceCategory("4JH1"), "");
}

TEST_F(FlightDetailsTest, ClosestAirportWithinHundredMiles)
{
    // A closest airport is shown only for an airborne pilot at a readable position within a
    // hundred miles. This position is close enough to its airport to round to 0 or 1 nm, and the
    // code shown has four letters.
    auto near = Build({{pcStatus, "1"}, {pcPosition, "51.48/-0.46"}});
    ASSERT_TRUE(near.showClosest);
    EXPECT_TRUE(Contains(near.closestAirport, "(0 nm)") || Contains(near.closestAirport, "(1 nm)"));
    EXPECT_EQ(near.closestCode.size(), 4u);
    EXPECT_FALSE(Build({{pcStatus, "1"}, {pcPosition, "45.0/-35.0"}}).showClosest);  // mid-Atlantic
    EXPECT_FALSE(Build({{pcStatus, "3"}, {pcDeparture, "EGLL"}, {pcPosition, "51.48/-0.46"}}).showClosest);
    EXPECT_FALSE(Build({{pcStatus, "1"}, {pcPosition, "x/y"}}).showClosest);
}

TEST_F(FlightDetailsTest, OperatorWithoutLogoShowsNoPicture)
{
    auto airline = Build({{pcCallsign, "BAW123"}});
    // The operator text is the airline name, a carriage return, then the callsign word in
    // brackets.
    EXPECT_EQ(airline.operatorText, "British Airways\r[SPEEDBIRD]");
    EXPECT_EQ(airline.logo, LogoKind::None);  // no Logos folder beside the program
    auto tr = Row(kPilotColumns, {{pcCallsign, "TR1234"}, {pcDeparture, "LGAV"}});
    // The second argument is the network number as used in Build, and the same row gives a
    // different key for 3 and for 2. An opr/ remark gives its code in upper case, and the name
    // "Avdf pilot" gives the callsign after a dollar sign.
    EXPECT_EQ(OperatorKey(tr, 3), "TR1234");
    EXPECT_EQ(OperatorKey(tr, 2), "%%%%");
    EXPECT_EQ(OperatorKey(Row(kPilotColumns, {{pcCallsign, "X"}, {pcRemarks, "opr/aur"}}), 2), "AUR");
    EXPECT_EQ(OperatorKey(Row(kPilotColumns, {{pcCallsign, "X1"}, {pcName, "Avdf pilot"}}), 2), "$X1");
}

// Real aircraft fields of both networks: VATSIM's wake prefix and equipment
// suffix around the type, IVAO's count, type, wake and equipment, and
// surveillance.
TEST_F(FlightDetailsTest, AircraftTypeOfEitherNetworksField)
{
    struct Case {
        const char* field;
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"H/B744/F", "B744", "Boeing 747-400"},
        {"B738/G", "B738", "Boeing 737-800"},
        {"T/C46/F", "C46", ""},
        {"B752", "B752", "Boeing 757-200"},
        {"777", "777", ""},
        {"738/L", "738", ""},
        {"Epic E-1000/L", "Epic E-1000", ""},
        {"1/B738/M-SDGHIRWXY/S", "B738", "Boeing 737-800"},
        {"1/B748/H-SDGRWY/S", "B748", "Boeing 747-8i"},
        {"1/B77L/H-SDE1E2E3FGHIJ2J3J4J5M1RWXYZ/LB1U1", "B77L", "Boeing 777-200LR-777F"},
        {"1/M20T/L-SDFGRY/S", "M20T", ""},
        {"2/B752", "B752", "Boeing 757-200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Each field is checked both through AircraftTypeInfo directly and through the built
        // texts, so both paths must agree.
        const TAircraftTypeInfo type = AircraftTypeInfo(c.field);
        EXPECT_EQ(type.code, c.code);
        EXPECT_EQ(type.name, c.name);
        const auto t = Build({{pcDeparture, "EGLL"}, {pcDestination, "LFPG"}, {pcAircraft, c.field}});
        EXPECT_EQ(t.aircraftName, c.name);
        // A category text is expected exactly when the expected type name is non-empty.
        EXPECT_EQ(t.category.empty(), std::string(c.name).empty());
    }
}

TEST(RowIdentity, ARemeberedRowOpensOnlyWhileItHoldsTheSameCallsign)
{
    TNetworkData data;
    data.AppendPilotRow(Row(kPilotColumns, {{pcCallsign, "BAW1"}}));
    data.AppendAtcRow(Row(kAtcColumns, {{acCallsign, "EGLL_TWR"}}));
    // Rows are numbered from 1, so 0, -1 and any index past the single row all fail. Pilot and ATC
    // rows are checked in separate lists, and row 1 of each holds its own callsign.
    EXPECT_TRUE(PilotRowHolds(data, 1, "BAW1"));
    EXPECT_FALSE(PilotRowHolds(data, 1, "BAW2"));
    EXPECT_FALSE(PilotRowHolds(data, 0, ""));
    EXPECT_FALSE(PilotRowHolds(data, 2, ""));
    EXPECT_FALSE(PilotRowHolds(data, -1, ""));
    EXPECT_TRUE(AtcRowHolds(data, 1, "EGLL_TWR"));
    EXPECT_FALSE(AtcRowHolds(data, 1, "EGLL_GND"));
    EXPECT_FALSE(AtcRowHolds(data, 7, "EGLL_TWR"));
}

TEST_F(FlightDetailsTest, EveryPilotOfTheRealSamples)
{
    // Parses the VATSIM sample as network 2 and the IVAO sample as network 3 and builds the texts
    // for every pilot. Rules that must hold for each row are checked per row, and counts that must
    // be non-zero are checked over the whole file.
    for (const auto& [name, network] : {std::pair<const char*, int>{"vatsim-2018-03-22.txt", 2}, {"ivao-2018-03-21.txt", 3}}) {
        SCOPED_TRACE(name);
        TNetworkData data;
        // When a sample cannot be parsed, the case is skipped rather than failed.
        if (!detailstest::ParseSample(name, network, data)) GTEST_SKIP() << "no shared samples";
        TFlightDetailsContext ctx;
        ctx.currentNetwork = network;
        int airborne = 0, withTimes = 0, categories = 0, plans = 0, named = 0;
        // Pilot rows run from 1 to PilotCount, the same 1-based numbering PilotRowHolds accepts.
        for (int r = 1; r <= data.PilotCount; ++r) {
            const auto& row = data.PilotData[static_cast<size_t>(r)];
            const auto t = BuildFlightDetails(row, ctx);
            ASSERT_EQ(t.caption, "Flight Details for " + row[pcCallsign]);
            ASSERT_GE(t.progress, 0);
            ASSERT_LE(t.progress, 100);
            if (row[pcStatus] == "1") {
                ++airborne;
                ASSERT_EQ(t.status, "Airborne");
                ASSERT_EQ(t.fromDistance, row[pcDistFromDep]);
                ASSERT_EQ(t.toDistance, row[pcDistToDest]);
                int from = 0, to = 0;
                // Progress is compared exactly only where both distances are numbers with a
                // positive sum; every other row only has to stay within 0 to 100.
                if (TryParseInt(row[pcDistFromDep], from) && TryParseInt(row[pcDistToDest], to) && from + to > 0) {
                    ASSERT_EQ(t.progress, RoundToInt(100.0 * from / (from + to)));
                }
            }
            if (row[pcStatus] == "3") {
                ASSERT_TRUE(t.currentTime.empty() && t.planTime.empty());
            }
            if (!t.planTime.empty()) ++withTimes;
            if (!t.category.empty()) ++categories;
            if (!row[pcAircraft].empty()) {
                ++plans;
                if (!t.aircraftName.empty()) ++named;
            }
            if (row[pcStatus] == "6") {
                ASSERT_FALSE(StartsWith(t.name, "[ "));
            }
        }
        EXPECT_GT(airborne, 0);
        // IVAO files cruise speeds as "N0450": they give times too.
        EXPECT_GT(withTimes, 0);
        EXPECT_GT(categories, 0);
        // Most aircraft fields of either network name a type the reference data know.
        EXPECT_GT(named * 10, plans * 7) << named << " of " << plans;
    }
}

}  // namespace
