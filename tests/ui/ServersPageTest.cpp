// The servers page model: rows from real status files, whole-entry check
// states, the colour thresholds, the ping tally and the clamped parameters.
#include <gtest/gtest.h>

#include "data/StatusParser.h"
#include "tests/data/StatusTestSupport.h"
#include "ui/ServersPage.h"

namespace {

using namespace orvalink;

// Parses a real status sample into TNetworkData and builds the page from it. The test is skipped
// when the shared sample folder is absent.
TEST(ServersPage, RowsFromTheRealSamples)
{
    const std::string folder = testsupport::SharedPath("data/samples/");
    if (!testsupport::FileExists(folder + "ivao-2018-03-21.txt")) GTEST_SKIP() << "no shared samples";
    ASSERT_TRUE(statustest::LoadFixtureReference());
    // The parser works on a copy in a scratch folder, not on the shared sample itself.
    const std::string work = testsupport::MakeScratchFolder("servers_page") + "orvalink.tmp";
    ASSERT_TRUE(testsupport::WriteFileBytes(work, testsupport::ReadFileBytes(folder + "ivao-2018-03-21.txt")));
    TNetworkData data;
    data.CurrentNetwork = 3;
    statustest::FakeView view;
    statustest::FakeHost host;
    FixedClock clock;
    StatusParser parser{data, view, host, clock, StatusParseSettings{}, work};
    int server = 1;
    // A zero return is success. At least three servers must come out for the row checks below.
    ASSERT_EQ(parser.ParseStatusFile(2, server), 0);
    ASSERT_GT(data.ServerCount, 2);

    // The unchecked list holds whole entries, each an ident followed by a colon, so "EU2:" names
    // EU2 alone.
    const TServersPage page = BuildServersPage(data, "EU2:");
    ASSERT_EQ(static_cast<int>(page.rows.size()), data.ServerCount);
    EXPECT_EQ(page.rows[0].ident, "EU2");
    EXPECT_EQ(page.rows[0].host, "185.34.216.31");
    EXPECT_EQ(page.rows[0].location, "Europe");
    EXPECT_FALSE(page.rows[0].checked);
    EXPECT_EQ(page.rows[1].ident, "EU21");
    EXPECT_TRUE(page.rows[1].checked);  // "EU2:" is not an entry for EU21
    // The hint names the row's own ident.
    EXPECT_EQ(page.rows[1].hint, "Press to display EU21 response times");
    int total = 0;
    for (const auto& row : page.rows) {
        // No row shows "0". An empty count adds nothing, and the page total must equal the sum of
        // the rows' counts.
        EXPECT_NE(row.connections, "0");
        if (!row.connections.empty()) total += std::stoi(row.connections);
    }
    EXPECT_EQ(page.totalConnections, total);
}

// An entry only matches with its colon and from its own start. A longer ident ending in the name,
// or a name without its colon, does not count.
TEST(ServersPage, UncheckedEntriesAreMatchedWhole)
{
    EXPECT_FALSE(IsServerUnchecked("XEU1:", "EU1"));
    EXPECT_FALSE(IsServerUnchecked("EU10:", "EU1"));
    EXPECT_FALSE(IsServerUnchecked("EU1", "EU1"));  // no colon: no entry
    // A match is found at any position in the list, not only the first entry.
    EXPECT_TRUE(IsServerUnchecked("EU10:EU1:", "EU1"));

    std::string unchecked = "EU10:";
    // Unchecking appends the ident and a colon at the end of the list.
    unchecked = SetServerChecked(unchecked, "EU1", false);
    EXPECT_EQ(unchecked, "EU10:EU1:");
    EXPECT_EQ(SetServerChecked(unchecked, "EU1", false), unchecked);  // already there
    // Checking removes exactly that entry and leaves the other entries as they were.
    EXPECT_EQ(SetServerChecked(unchecked, "EU1", true), "EU10:");
    EXPECT_EQ(SetServerChecked("EU10:", "EU1", true), "EU10:");  // never cuts into another entry
}

// Booking rows are read from ServerData starting at index 1. Index 0 is left empty, and
// ServerCount says how many rows follow.
TEST(ServersPage, BookingRows)
{
    TNetworkData data;
    data.BookingMode = true;
    data.ServerData.assign(3, std::vector<std::string>(kServerColumns));
    data.ServerData[1] = {"", "VACC-A", " www.vacc-a.org ", "Somewhere", "0", "A"};
    data.ServerData[2] = {"", "VACC-B", "a.bc", "", "", "B"};
    data.ServerCount = 2;
    const TServersPage page = BuildServersPage(data, "");
    ASSERT_EQ(page.rows.size(), 2u);
    EXPECT_TRUE(page.bookingMode);
    // Booking rows offer the site in the hint and show no connection count.
    EXPECT_EQ(page.rows[0].hint, "Press to visit website");
    EXPECT_EQ(page.rows[0].connections, "");
    EXPECT_EQ(BookingSiteUrl(page.rows[0].host), "http://www.vacc-a.org");
    EXPECT_EQ(BookingSiteUrl(page.rows[1].host), "");  // four characters open nothing
}

// Each bound belongs to the higher colour. Below 250 is lime, 250 up to 499 is yellow, and 500 or
// more is red.
TEST(ServersPage, ColourThresholds)
{
    struct Case { int ms; std::uint32_t colour; };
    for (const Case& c : {Case{0, kPingLime}, {249, kPingLime}, {250, kPingYellow}, {499, kPingYellow},
                          {500, kPingRed}, {4000, kPingRed}})
        EXPECT_EQ(PingTimeColor(c.ms, 250, 500), c.colour) << c.ms;
}

// Average rounds the mean of one server's answers, so 100, 101 and 102 give 101.
TEST(ServersPage, TallyAveragesAndLostTries)
{
    TPingParameters p;
    p.Tries = 3;
    TPingRun run(p);
    run.StartServer();
    EXPECT_EQ(run.Result("100").color, kPingLime);
    run.Result("101");
    run.Result("102");
    const TPingPanel average = run.Average();
    EXPECT_EQ(average.text, "101");
    EXPECT_FALSE(average.buttonFace);

    p.Tries = 2;
    TPingRun halves(p);
    halves.StartServer();
    halves.Result("250");
    halves.Result("251");
    EXPECT_EQ(halves.Average().text, "250");  // 250.5 rounds to even

    // A new server starts a new tally. One lost answer among its tries makes the average N/A in
    // white instead of a mean of the rest.
    run.StartServer();
    run.Result("100");
    const TPingPanel lost = run.Result("Lost");
    EXPECT_EQ(lost.color, kPingWhite);
    run.Result("100");
    const TPingPanel na = run.Average();
    EXPECT_EQ(na.text, "N/A");
    EXPECT_EQ(na.color, kPingWhite);
}

TEST(ServersPage, ParametersClampedToTheEchoLayer)
{
    // The fields are Tries, PacketSize, TimeOut, ColorRange1 and ColorRange2. Tries is kept to
    // 1..5, the packet size to 0..65500, the time-out to at least 1 and the first colour range to
    // at least 0.
    const TPingParameters p = ClampPingParameters({0, -5, 0, -1, -1});
    EXPECT_EQ(p.Tries, 1);
    EXPECT_EQ(p.PacketSize, 0);
    EXPECT_EQ(p.TimeOut, 1);
    EXPECT_EQ(p.ColorRange1, 0);
    const TPingParameters q = ClampPingParameters({9, 70000, 4000, 250, 500});
    EXPECT_EQ(q.Tries, 5);
    EXPECT_EQ(q.PacketSize, 65500);
}

TEST(ServersPage, StatusTexts)
{
    // Without an ident the bracketed part is left out, and "(Try n)" follows the address with no
    // space.
    EXPECT_EQ(PingSendingText(32, "127.0.0.1", "EU2", 3), " Sending 32 bytes to 127.0.0.1 (EU2) Try 3");
    EXPECT_EQ(PingSendingText(32, "127.0.0.1", "", 1), " Sending 32 bytes to 127.0.0.1(Try 1)");
    // A lost ping puts the reason after a colon, with the ident in brackets only when one is
    // given.
    EXPECT_EQ(PingLostText("10.0.0.1", "EU2", kRequestTimedOut), " 10.0.0.1 (EU2) :Request timed out");
    EXPECT_EQ(PingLostText("10.0.0.1", "", kRequestTimedOut), " 10.0.0.1 :Request timed out");
}

}  // namespace
