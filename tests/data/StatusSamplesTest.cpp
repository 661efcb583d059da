// Real status files of both networks (when the shared samples are present):
// they parse without a question to the user and the tables hold exactly the
// records the parser's rules select.
#include <gtest/gtest.h>

#include "data/AuxiliaryUnit.h"
#include "data/GlobalUnit.h"
#include "data/StatusParser.h"
#include "tests/data/StatusTestSupport.h"

namespace {

using namespace orvalink;
using namespace statustest;

// Table sizes predicted from the raw text, to be compared with what the parser stored.
struct Expected {
    int pilots = 0, controllers = 0, servers = 0, voice = 0;
};

// Counted independently: the section of each line and field 4 of each record.
Expected CountRecords(const std::string& text)
{
    Expected e;
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
        // Either CR or LF ends a line; the empty piece between a CR and its LF is skipped below as
        // blank.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        // A line starting with '!' opens a section that applies to every record up to the next
        // such line.
        if (line[0] == '!') {
            section = line;
            continue;
        }
        std::vector<std::string> f;
        SplitFields(line, ':', f, 40);
        if (StartsWith(section, "!CLIENTS")) {
            if (f[4] == "PILOT") ++e.pilots;
            if (f[4] == "ATC") ++e.controllers;
        } else if (StartsWith(section, "!PREFILE")) {
            // A prefiled record counts as a controller when marked ATC and as a pilot otherwise,
            // whereas in the clients section other kinds count as neither.
            if (f[4] == "ATC") ++e.controllers;
            else ++e.pilots;
        } else if (StartsWith(section, "!SERVERS")) {
            ++e.servers;
        } else if (StartsWith(section, "!VOICE SERVERS")) {
            ++e.voice;
        }
    }
    return e;
}

TEST(StatusSamples, RealFilesOfBothNetworksParse)
{
    const std::string folder = testsupport::SharedPath("data/samples/");
    // The samples are optional: the test is skipped, not failed, when the first one is absent.
    if (!testsupport::FileExists(folder + "vatsim-2018-03-22.txt")) GTEST_SKIP() << "no shared samples";
    ASSERT_TRUE(LoadFixtureReference());
    const std::string work = testsupport::MakeScratchFolder("status_samples") + "orvalink.tmp";
    // Each sample is parsed with its own network number set as the current network.
    for (const auto& [name, network] : {std::pair<const char*, int>{"vatsim-2018-03-22.txt", 2}, {"ivao-2018-03-21.txt", 3}}) {
        SCOPED_TRACE(name);
        const std::string text = testsupport::ReadFileBytes(folder + name);
        ASSERT_FALSE(text.empty());
        // The parser reads the scratch working file, not the sample itself.
        ASSERT_TRUE(testsupport::WriteFileBytes(work, text));
        TNetworkData data;
        data.CurrentNetwork = network;
        FakeView view;
        FakeHost host;
        FixedClock clock;
        StatusParser parser{data, view, host, clock, StatusParseSettings{}, work};
        int server = 1;
        EXPECT_EQ(parser.ParseStatusFile(2, server), 0);
        EXPECT_TRUE(host.questions.empty());
        const Expected e = CountRecords(text);
        // Keeps an empty or truncated sample from passing on matching zero counts.
        EXPECT_GT(e.pilots, 100);
        EXPECT_EQ(data.PilotCount, e.pilots);
        EXPECT_EQ(data.AtcCount, e.controllers);
        EXPECT_EQ(data.ServerCount, e.servers);
        // Voice servers are kept per network and capped at 50, so a longer list compares as 50.
        EXPECT_EQ(data.VoiceServerCount[static_cast<size_t>(network)], std::min(e.voice, 50));
        int connections = 0;
        // Sums the connections column over stored server rows 1 to ServerCount; the total must be
        // positive and at most the number of pilots plus controllers.
        for (int r = 1; r <= data.ServerCount; ++r) connections += std::stoi(data.ServerData[static_cast<size_t>(r)][scConnections]);
        EXPECT_GT(connections, 0);
        EXPECT_LE(connections, data.PilotCount + data.AtcCount);
    }
}

}  // namespace
