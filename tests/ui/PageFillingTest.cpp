/*
 * Tests the functions that turn parsed network rows into list pages: the controller and observer
 * lists, the booking view, the pilot lists with and without a flight plan, the data-status line
 * and the overview tree of countries, FIRs and airports. Each test builds a TNetworkData by hand
 * through the two row helpers, calls one fill function with the fixed kNoon clock, and then checks
 * the ListItem texts, icon indexes and counts that come back. The overview-tree tests read global
 * reference data, so each one first clears it or loads the shipped copy.
 */
#include <gtest/gtest.h>

#include "data/ReferenceData.h"
#include "tests/ui/ShippedReference.h"
#include "ui/PageFilling.h"

namespace orvalink {
namespace {

// This fixed "now" is passed to every fill call, so logged-on durations do not depend on the real
// clock; the logon stamps below are written as clock times against its 12:00.
constexpr std::int64_t kNoon = 1797076800;  // 2026-12-12 12:00 UTC

// AddAtcRow returns the new row's index, and that index counts from 1: the first row added in a
// test is row 1, which the later item.row check relies on. The tests finish setting one returned
// row before they add the next.
std::vector<std::string>& AtcRow(TNetworkData& data, const std::string& callsign, const std::string& positionCode) {
    const int r = data.AddAtcRow();
    auto& row = data.AtcData[static_cast<std::size_t>(r)];
    row[acCallsign] = callsign;
    row[acPositionCode] = positionCode;
    return row;
}

// This works like AtcRow but fills the four pilot cells that decide which pilot list a row lands
// in.
std::vector<std::string>& PilotRow(TNetworkData& data, const std::string& callsign, const std::string& dep,
                                   const std::string& dest, const std::string& status) {
    const int r = data.AddPilotRow();
    auto& row = data.PilotData[static_cast<std::size_t>(r)];
    row[pcCallsign] = callsign;
    row[pcDeparture] = dep;
    row[pcDestination] = dest;
    row[pcStatus] = status;
    return row;
}

// The '#OBS' and '#UNI' rows go to the observer list and the two airport rows to the active list,
// so each list holds two items.
TEST(FillControllersPage, ObserversApartIconsAndTexts) {
    TNetworkData data;
    // The network number decides how the rating cell is spelled out; with 2, rating "12" becomes
    // "ADM", as the formatter test also shows.
    data.CurrentNetwork = 2;
    auto& tower = AtcRow(data, "EDDF_TWR", "EDDF");
    tower[acFrequency] = "119.900";
    tower[acRating] = "12";
    tower[acPositionText] = "Frankfurt Tower";
    tower[acCountry] = "Germany";
    tower[acAtis] = "Frankfurt Tower";
    tower[acVoiceChannel] = "voice.example/eddf_twr";
    // This logon is at 11:30 against kNoon's 12:00, which is 30 minutes, so column 5 later reads "
    // 30 min", right-aligned like the short form in the formatter test.
    tower[acLogonTime] = "20261212113000";
    auto& sup = AtcRow(data, "ABC_SUP", "#OBS");
    sup[acRating] = "11";
    sup[acAtis] = "ATIS not available";
    AtcRow(data, "N123AB", "#UNI");
    auto& app = AtcRow(data, "ADAM_APP", "KADM");
    app[acPositionText] = "Adam Approach";
    app[acCountry] = "+extra";
    app[acRating] = "8";

    ControllersPage page = FillControllersPage(data, kNoon, nullptr);
    ASSERT_EQ(page.active.Count(), 2);
    ASSERT_EQ(page.observers.Count(), 2);
    EXPECT_EQ(page.observerCount, 2);

    // ADAM_APP was added last but is shown first, because the active list is ordered by callsign
    // and not by row.
    const ListItem& first = page.active.Item(0);  // sorted by callsign
    EXPECT_EQ(first.Text(0), "ADAM_APP");
    EXPECT_EQ(first.Text(4), "Adam Approach");  // "+..." is not appended
    EXPECT_EQ(first.image, 5);                   // instructor
    EXPECT_EQ(first.ImageOf(1), 4);              // no ATIS
    const ListItem& second = page.active.Item(1);
    EXPECT_EQ(second.Text(1), "119.900");
    EXPECT_EQ(second.Text(3), "ADM");
    // The position text and the country are joined with ", " when both are present.
    EXPECT_EQ(second.Text(4), "Frankfurt Tower, Germany");
    EXPECT_EQ(second.Text(5), "  30 min");
    EXPECT_EQ(second.image, 1);                  // administrator
    EXPECT_EQ(second.ImageOf(1), 2);             // voice channel known
    // item.row keeps the row's index in AtcData after sorting: EDDF_TWR was added first, so it is
    // row 1 although it is shown second.
    EXPECT_EQ(second.row, 1);

    // Observers: position described, "ATIS not available" counts as none.
    bool sawSupervisor = false;
    // The order of the observer list is not asserted, so each item is recognised by its callsign.
    for (const ListItem& item : page.observers.Items()) {
        if (item.Text(0) == "ABC_SUP") {
            sawSupervisor = true;
            EXPECT_EQ(item.Text(4), "VATSIM Supervisor");
            EXPECT_EQ(item.ImageOf(1), 4);
        } else {
            EXPECT_EQ(item.Text(4), "Unidentified Callsign");
        }
    }
    EXPECT_TRUE(sawSupervisor);
}

// In booking mode the ATC cells hold booking fields: the rating cell carries the booking date as
// YYYYMMDD, and the logon and server cells carry the start and end clock times. The row dated
// after BookingDateTo is dropped, so only one item is left.
TEST(FillControllersPage, BookingsFilteredByDateWithClockTimes) {
    TNetworkData data;
    data.CurrentNetwork = 4;
    data.BookingMode = true;
    data.BookingDateFrom = "20261212";
    data.BookingDateTo = "20261213";
    auto& inside = AtcRow(data, "LFPG_V_APP", "LFPG");
    inside[acRating] = "20261212";
    inside[acLogonTime] = "1400";
    inside[acServer] = "1600";
    inside[acVisualRange] = "0";
    inside[acFrequency] = "01";
    auto& outside = AtcRow(data, "EGLL_TWR", "EGLL");
    outside[acRating] = "20261214";

    ControllersPage page = FillControllersPage(data, kNoon, nullptr);
    ASSERT_EQ(page.active.Count(), 1);
    const ListItem& item = page.active.Item(0);
    // Column 1 shows the frequency in the live view, but it stays blank for a booking even though
    // acFrequency holds "01".
    EXPECT_EQ(item.Text(1), "");
    // The date in the rating cell is spelled out through FormatAtcLevel's booking form, as in the
    // formatter test.
    EXPECT_EQ(item.Text(3), "Sat 12 December 2026");
    EXPECT_EQ(item.Text(5), "14:00");
    EXPECT_EQ(item.Text(6), "16:00");
    EXPECT_EQ(item.image, 2);       // "0" but a virtual position
    EXPECT_EQ(item.ImageOf(1), 7);  // second flag set
    // Bookings are sorted on column 3, the date column, and not on the callsign.
    EXPECT_EQ(page.sortColumn, 3);
}

// Status 4 sends AFR1 to the no-plan list even though it has a departure code, and N1, which has
// no codes at all, goes there too; only DLH123 and BAW9 become flights.
TEST(FillPilotsPage, PlansStatusAndNoPlanList) {
    ClearReferenceData();  // unknown airports keep their bare codes
    TNetworkData data;
    data.CurrentNetwork = 3;
    PilotRow(data, "DLH123", "EDDF", "KJFK", "1");
    PilotRow(data, "AFR1", "LFPG", "", "4");  // status 4: no plan list, no icon
    PilotRow(data, "N1", "", "", "");
    PilotRow(data, "BAW9", "EGLL", "KBOS", "6");

    PilotsPage page = FillPilotsPage(data, kNoon);
    ASSERT_EQ(page.flights.Count(), 2);
    ASSERT_EQ(page.noPlan.Count(), 2);
    EXPECT_EQ(page.noPlanCount, 2);
    EXPECT_EQ(page.flights.Item(0).Text(1), "BAW9");  // sorted by callsign
    // With network 3, status "6" gives icon 5 and status "1" gives icon 0.
    EXPECT_EQ(page.flights.Item(0).image, 5);
    EXPECT_EQ(page.flights.Item(1).image, 0);
    EXPECT_EQ(page.flights.Item(1).Text(3), "EDDF");
    EXPECT_EQ(page.noPlan.Item(0).Text(1), "AFR1");
    EXPECT_EQ(page.noPlan.Item(0).image, kNoImage);

    data.CurrentNetwork = 1;  // web-page data have no status icons
    // The same rows are filled again under network 1, and the icon of the first flight becomes
    // kNoImage.
    EXPECT_EQ(FillPilotsPage(data, kNoon).flights.Item(0).image, kNoImage);
}

// The first argument picks the form. Mode 1 says "downloaded at" when the second argument is
// non-empty and "last updated at" when it is empty. Mode 2 upper-cases the file path, mode 3 names
// the last session, and mode 4 returns the given text unchanged. The unknown mode 7 falls back to
// "Data Loaded".
TEST(DataStatusText, EveryMode) {
    EXPECT_EQ(DataStatusText(1, "D", "VATSIM", "12/12/2026 13:05"), " VATSIM data (downloaded at 12/12/2026 13:05)");
    EXPECT_EQ(DataStatusText(1, "", "VATSIM", "12/12/2026 13:05"), " VATSIM data last updated at 12/12/2026 13:05");
    EXPECT_EQ(DataStatusText(2, "c:\\data\\x.srv", "IVAO", "S"), " IVAO data of S loaded from file C:\\DATA\\X.SRV");
    EXPECT_EQ(DataStatusText(3, "", "IVAO", "S"), " IVAO data of S loaded (last session)");
    EXPECT_EQ(DataStatusText(4, " given", "IVAO", "S"), " given");
    EXPECT_EQ(DataStatusText(7, "", "IVAO", "S"), "Data Loaded");
}

}  // namespace
}  // namespace orvalink

namespace orvalink {
namespace {

// Each key reads Country/FIR/kind/airport: "0/0" stands for the FIR itself and "1/CODE" for an
// airport under it, and states[i] belongs to keys[i]. France comes out as the first root although
// a Germany key is listed first, and the EDDF key is placed under EDGG although it comes before
// EDGG's own key.
TEST(FillOverviewTree, CountriesFirsAndAirportsFromSortedKeys) {
    ClearReferenceData();
    const std::vector<std::string> keys = {"Germany/EDGG/1/EDDF", "France/LFFF/0/0", "Germany/EDGG/0/0",
                                           "Germany/EDMM/0/0", "France/LFFF/1/LFPG"};
    const std::vector<std::string> states = {"15", "2", "1", "0", "6"};
    OverviewTree overview = FillOverviewTree(keys, states, {}, 10);
    EXPECT_EQ(overview.countries, 2);
    EXPECT_EQ(overview.firs, 3);
    const auto& roots = overview.tree.Roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].text, "France");
    ASSERT_EQ(roots[0].children.size(), 1u);
    const TreeNode& lfff = roots[0].children[0];
    EXPECT_EQ(lfff.text, "LFFF  above FL245, covered by  ()");  // names unknown without reference data
    EXPECT_EQ(lfff.image, 19);
    ASSERT_EQ(lfff.children.size(), 1u);
    EXPECT_EQ(lfff.children[0].text, "LFPG ");
    EXPECT_EQ(lfff.children[0].image, 13);  // approach and tower
    ASSERT_EQ(roots[1].children.size(), 2u);
    EXPECT_EQ(roots[1].children[0].image, 17);  // manned FIR
    EXPECT_EQ(roots[1].children[0].children[0].image, 16);
    EXPECT_EQ(roots[1].children[1].image, 18);
}

// A FIR in several UIRs names the one that is manned, else the first.
TEST(FillOverviewTree, CoveredFirsNameTheMannedUir) {
    // The UIR names in the expected texts come from the shipped reference data, so that data must
    // be loaded first.
    ASSERT_TRUE(reftest::EnsureShippedReference());
    const struct {
        const char* fir;
        std::vector<const char*> manned;
        const char* covered;
    } cases[] = {
        {"LIBB", {}, "Eurocontrol (EUC-ES)"},
        {"LIBB", {"LIUP"}, "Italy Radar (LIUP)"},
        {"LIPP", {"EURN", "LIUP"}, "Italy Radar (LIUP)"},
        {"LIPP", {"EUC-ES", "LIUP"}, "Eurocontrol (EUC-ES)"},
        {"EETT", {}, "Baltic Control (BALT)"},
        {"EETT", {"EURN"}, "EuroNorth (EURN)"},
        {"EETT", {"LIUP"}, "Baltic Control (BALT)"},  // a manned UIR elsewhere
    };
    // Each case turns its manned UIRs into their indexes in UirCodes, written as strings, which is
    // the form FillOverviewTree takes them in.
    for (const auto& c : cases) {
        std::vector<std::string> manned;
        for (const char* uir : c.manned) {
            const int index = FindInList(UirCodes, uir);
            ASSERT_GE(index, 0) << uir;
            manned.push_back(std::to_string(index));
        }
        // A single FIR key with state "2" gives one root with one child; the text of that child is
        // the subject of the check.
        const OverviewTree overview = FillOverviewTree({std::string("Somewhere/") + c.fir + "/0/0"}, {"2"}, manned, 0);
        ASSERT_EQ(overview.tree.Roots().size(), 1u);
        const std::string& text = overview.tree.Roots()[0].children.at(0).text;
        // Only the end of the text is compared, because the FIR's own name in front of " above
        // FL245" comes from the reference data.
        EXPECT_TRUE(EndsWith(text, std::string(" above FL245, covered by ") + c.covered)) << c.fir << ": " << text;
    }
}

}  // namespace
}  // namespace orvalink
