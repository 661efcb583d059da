/*
 * Checks the main window's layout and startup rules as plain functions, with no window involved.
 * ArrangeMainLayout turns a window width and sheet sizes into status panel widths and group box
 * sizes. The startup helpers map stored codes to a page index, a window state, an autoload network
 * and the region list.
 */
#include <gtest/gtest.h>

#include "ui/MainLayout.h"
#include "ui/StartupRules.h"

namespace orvalink {
namespace {

TEST(ArrangeMainLayout, StatusPanelsShareExtraWidthInProportion) {
    struct Case {
        int width;
        std::array<int, 4> panels;
    };
    // The 1475 case is 680 wider than 795, the sum of the first three base widths, and those three
    // double while the last panel stays at 70. At 1024 the 229 extra pixels split as 98, 81 and
    // 51, each share rounded on its own.
    for (const Case& c : {Case{795, {290, 240, 150, 70}}, Case{1475, {580, 480, 300, 70}},
                          Case{798, {291, 241, 151, 70}}, Case{1024, {388, 321, 201, 70}}}) {
        MainLayoutInput in;
        in.windowWidth = c.width;
        EXPECT_EQ(ArrangeMainLayout(in).statusPanels, c.panels) << c.width;
    }
}

TEST(ArrangeMainLayout, FlightsAndControllersShareSheetsUnlessBookings) {
    MainLayoutInput in;
    in.countrySheetWidth = 700;
    in.countrySheetHeight = 401;
    in.selSheetHeight = 401;
    in.controllersSheetHeight = 450;
    MainLayoutResult normal = ArrangeMainLayout(in);
    EXPECT_EQ(normal.pilGB1Width, 348);  // (700 - 3) / 2 = 348.5, half to even
    EXPECT_EQ(normal.pilGB0Height, 241); // 240.6
    EXPECT_EQ(normal.atcGB1Height, 241);
    EXPECT_EQ(normal.atcGB2Height, 134); // 133.67
    EXPECT_EQ(normal.atcGB5Height, 170); // 170.5, half to even

    // In booking mode the controller boxes take the full sheet heights (450 and 401), and the
    // pilots width comes back as -1.
    in.bookingMode = true;
    MainLayoutResult bookings = ArrangeMainLayout(in);
    EXPECT_EQ(bookings.atcGB1Height, 450);
    EXPECT_EQ(bookings.atcGB2Height, 401);
    EXPECT_EQ(bookings.pilGB1Width, -1);
}

TEST(StartupRules, PagesWindowStateAndFirstLoad) {
    // Stored codes do not map to page indexes in order: 7 gives 0, 10 gives 9 and 4 gives 5, while
    // 0 and 11 fall outside and give -1.
    EXPECT_EQ(StartupPageIndex(7), 0);
    EXPECT_EQ(StartupPageIndex(10), 9);
    EXPECT_EQ(StartupPageIndex(4), 5);
    EXPECT_EQ(StartupPageIndex(0), -1);
    EXPECT_EQ(StartupPageIndex(11), -1);

    // With 3 as the first value, a second value of -1 maximizes and 800 gives a normal window;
    // with 2 the window is maximized even at 800.
    EXPECT_EQ(StartupWindowStateFor(3, -1), StartupWindowState::Maximized);
    EXPECT_EQ(StartupWindowStateFor(3, 800), StartupWindowState::Normal);
    EXPECT_EQ(StartupWindowStateFor(2, 800), StartupWindowState::Maximized);

    EXPECT_EQ(AutoloadNetworkAtStart(3, 1), 3);
    EXPECT_EQ(AutoloadNetworkAtStart(1, 1), 0);
    EXPECT_EQ(AutoloadNetworkAtStart(2, 0), 0);
}

TEST(StartupRules, RegionListStartsWithTheWorldThenRegions) {
    // The input is unsorted and holds a lowercase duplicate. The list starts with the world entry
    // (two spaces after the dashes), then the region headers at 1 to 7, then the countries.
    auto list = MapRegionList({"Zambia", "Austria", "austria", "Brazil"});
    ASSERT_GE(list.size(), 11u);
    EXPECT_EQ(list[0], "--  the World");
    EXPECT_EQ(list[1], "-- Africa");
    EXPECT_EQ(list[7], "-- South America");
    EXPECT_EQ(list[8], "Austria");
    EXPECT_EQ(list[9], "Brazil");
    EXPECT_EQ(list.back(), "Zambia");
}

}  // namespace
}  // namespace orvalink
