// A synthetic network of thousands of clients: the tables grow past their
// first sizes, every row is numbered and counted, the analysis copes.
#include <gtest/gtest.h>

#include "tests/fakes/StatusGenerator.h"
#include "data/Analysis.h"
#include "data/GlobalUnit.h"
#include "data/StatusParser.h"
#include "tests/data/StatusTestSupport.h"

namespace {

using namespace orvalink;
using namespace statustest;

TEST(StatusParserScale, ThousandsOfClients)
{
    ASSERT_TRUE(LoadFixtureReference());
    // The generator's arguments matter here only through the bounds checked below: over 5000
    // pilots and over 500 controllers.
    const std::string text = bench::GenerateStatusFile(6000, 3);
    TNetworkData data;
    data.CurrentNetwork = 2;
    FakeView view;
    FakeHost host;
    FixedClock clock(FixedClock::At(DateTime{2026, 12, 12, 12, 0, 0, 0}));
    // The text reaches the parser through ParseStatusData, so no working file name is given.
    StatusParser parser{data, view, host, clock, StatusParseSettings{}, std::string()};
    int server = 1;
    ASSERT_EQ(parser.ParseStatusData(2, server, text), 0);
    EXPECT_GT(data.PilotCount, 5000);
    EXPECT_GT(data.AtcCount, 500);
    // Tables are indexed from 1 with row 0 left over, so each holds its count plus one rows.
    ASSERT_EQ(data.PilotData.size(), static_cast<size_t>(data.PilotCount) + 1);
    ASSERT_EQ(data.AtcData.size(), static_cast<size_t>(data.AtcCount) + 1);
    int prefiled = 0;
    for (int r = 1; r <= data.PilotCount; ++r) {
        // Row numbers are the index as text, e.g. row 4321 holds "4321", so numbering must carry
        // on past any growth of the table.
        ASSERT_EQ(data.PilotData[static_cast<size_t>(r)][pcRowNumber], std::to_string(r));
        // Status "6" marks a prefiled flight; at least one must be among the generated pilots.
        if (data.PilotData[static_cast<size_t>(r)][pcStatus] == "6") ++prefiled;
    }
    EXPECT_GT(prefiled, 0);
    EXPECT_EQ(data.AtcData[static_cast<size_t>(data.AtcCount)][acRowNumber], std::to_string(data.AtcCount));
    // Every connected client is on one of the servers; prefiled flights are not.
    int connections = 0;
    // Connection counts are stored as text and are summed here as integers.
    for (int r = 1; r <= data.ServerCount; ++r) connections += std::stoi(data.ServerData[static_cast<size_t>(r)][scConnections]);
    EXPECT_EQ(connections, data.PilotCount - prefiled + data.AtcCount);

    TWorkLists lists;
    IdentifyAtcPositions(data, lists, view);
    IdentifyFlights(data, lists, view);
    EXPECT_FALSE(lists.OverviewKeys.empty());
    // Each overview key needs its state, and each traffic country its mark, at the same index.
    EXPECT_EQ(lists.OverviewKeys.size(), lists.OverviewKeyStates.size());
    EXPECT_EQ(lists.TrafficCountries.size(), lists.TrafficCountryMarks.size());
    for (int r = 1; r <= data.AtcCount; ++r) EXPECT_FALSE(data.AtcData[static_cast<size_t>(r)][acPositionCode].empty());
}

}  // namespace
