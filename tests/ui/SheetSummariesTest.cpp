/*
 * Checks the summary texts of each sheet. Every summary call returns both a panel line and a top
 * label, and most word things differently when bookings are shown instead of live connections. The
 * table pairs each call with both expected strings. The second test covers the autoload mode text,
 * the connected-count line and the fallback order for FIR place names.
 */
#include <gtest/gtest.h>

#include "ui/SheetSummaries.h"

namespace orvalink {
namespace {

TEST(SheetSummaries, TextsAsShownWithAndWithoutBookings) {
    struct Case {
        SummaryText got;
        const char* panel;
        const char* top;
    };
    // Some counts are derived. For controllers, 40 with 7 observers show 33 active, and the
    // booking form uses the same 33. For pilots, 300 with 120 give 180 flight plans. Booking place
    // and selection summaries show only the first count.
    const Case cases[] = {
        {OverviewSummary(false, 12, 30), "ATC services provided in 12 countries (30 FIRs)", "ATC coverage overview"},
        {OverviewSummary(true, 2, 3), "ATC services booked in 2 countries (3 FIRs)", "ATC coverage overview"},
        {PlaceSummary(false, 3, 17, "Germany"), " 3 controllers, 17 flights in Germany", "Germany"},
        {PlaceSummary(false, 0, 0, ""), " 0 controllers, 0 flights", ""},
        {PlaceSummary(true, 4, 9, "Frankfurt"), " 4 bookings in Frankfurt", "Frankfurt"},
        {SelectedSummary(false, 2, 5), " 2 controllers and 5 pilots found", "Selected details"},
        {SelectedSummary(true, 2, 5), " 2 controllers found", "Selected details"},
        {ServersSummary(false, 6, 812, "VATSIM", ""), " 6 servers online, 812 connections", "VATSIM network servers"},
        {ServersSummary(true, 6, 0, "VATSIM", "Euroland"), " 6 vACCs in Euroland", "Euroland vACCs"},
        {VoiceServersSummary(14, 5, ""), " 14 connected in 5 channels", "RW server not selected"},
        {VoiceServersSummary(1, 1, "voice.example"), " 1 connected in 1 channels", "voice.example Voice Server"},
        {ControllersSummary(false, 40, 7), " 33 active controllers and 7 observers worldwide", "All controllers"},
        {ControllersSummary(true, 40, 7), " 33 bookings worldwide", "All controllers"},
        {PilotsSummary(300, 120), " 300 pilots / 180 flight plans filed worldwide", "All pilots"},
    };
    // Both the panel line and the top label must match for each case.
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.panel, c.panel);
        EXPECT_EQ(c.got.topLabel, c.top);
    }
}

TEST(SheetSummaries, AutoloadModeAndCounts) {
    // Each switch adds its word, min before norm. With neither on, the mode reads MANUAL.
    EXPECT_EQ(AutoloadModeText(1, 1), " AUTO min norm");
    EXPECT_EQ(AutoloadModeText(1, 0), " AUTO min");
    EXPECT_EQ(AutoloadModeText(0, 1), " AUTO norm");
    EXPECT_EQ(AutoloadModeText(0, 0), " MANUAL");
    // Booking mode swaps the connected line for a booking total.
    EXPECT_EQ(ConnectedCountText(false, 0), " ATC & Pilots connected: 0");
    EXPECT_EQ(ConnectedCountText(true, 12), " Total Bookings: 12");
    // The second argument is used first, then the third, and the code itself only when both are
    // empty. All three empty gives an empty name.
    EXPECT_EQ(FirPlaceName("EDGG", "Langen FIR", ""), "Langen FIR");
    EXPECT_EQ(FirPlaceName("EURM", "", "Euro Middle UIR"), "Euro Middle UIR");
    EXPECT_EQ(FirPlaceName("XXXX", "", ""), "XXXX");
    EXPECT_EQ(FirPlaceName("", "", ""), "");
}

}  // namespace
}  // namespace orvalink
