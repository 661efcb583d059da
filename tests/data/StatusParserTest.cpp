#include <gtest/gtest.h>

#include <random>

#include "data/AuxiliaryUnit.h"
#include "data/GlobalUnit.h"
#include "data/StatusParser.h"
#include "tests/data/StatusTestSupport.h"
#include "tests/support/ZoneClock.h"

namespace {

using namespace orvalink;
using namespace statustest;

// Now: 2026-12-12 12:00:00 UTC, one hour east of Greenwich.
const ClockReading kNow = FixedClock::At(DateTime{2026, 12, 12, 12, 0, 0, 0}, -60);

class StatusParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadFixtureReference());
        folder = ::testsupport::MakeScratchFolder("status_parser");
        host.dataFile = folder + "orvalink.tmp";
        data.CurrentNetwork = 2;
        data.ShownNetwork = 2;
    }

    int Parse(const std::string& text, int mode = 2, int network = 2)
    {
        EXPECT_TRUE(::testsupport::WriteFileBytes(host.dataFile, text));
        data.CurrentNetwork = network;
        StatusParser parser{data, view, host, zone ? *zone : clock, settings, host.dataFile};
        int server = 1;
        const int result = parser.ParseStatusFile(mode, server);
        lastServer = server;
        return result;
    }

    // Status data with an UPDATE stamp, the given clients and servers.
    static std::string Downloaded(const std::string& update, const std::vector<std::string>& clients,
                                  const std::vector<std::string>& servers = {})
    {
        std::string text = "; comment\r\n!GENERAL:\r\nVERSION = 8\r\nUPDATE = " + update + "\r\n!CLIENTS:\r\n";
        for (const auto& c : clients) text += c + "\r\n";
        text += "!SERVERS:\r\n";
        for (const auto& s : servers) text += s + "\r\n";
        return text;
    }

    const std::vector<std::string>& PilotRow(int r) { return data.PilotData[static_cast<size_t>(r)]; }

    std::string folder;
    TNetworkData data;
    FakeView view;
    FakeHost host;
    FixedClock clock{kNow};
    const IClock* zone = nullptr;  // a clock with zone rules instead of the fixed one
    StatusParseSettings settings;
    int lastServer = 0;
};

// Status, FIR and departure of pilots by speed and distance to the airports.
TEST_F(StatusParserTest, PilotStatusFirAndGroundAirport)
{
    // EGLL is at 51.4775 / -0.461389; 1/60 degree of latitude is 1 NM.
    const struct {
        std::string record;
        const char* status;
        const char* fir;
        const char* departure;
    } cases[] = {
        {Pilot("AIR1", "51.0", "-1.0", "61", "EGLL", "EDDF"), "1", "EGTT", "EGLL"},
        {Pilot("AIR2", "53.0", "4.0", "300", "EGLL", "EDDF"), "1", "", "EGLL"},  // between the boundaries
        {Pilot("DEP1", "51.5275", "-0.461389", "60", "EGLL", "EDDF"), "2", "EGTT", "EGLL"},
        {Pilot("ARR1", "50.0833", "8.570556", "0", "EGLL", "EDDF"), "3", "EDGG", "EGLL"},
        {Pilot("BAD1", "51.0", "-1.0", "abc", "EGLL", "EDDF"), "", "EGTT", "EGLL"},
        {Pilot("BAD2", "north", "-1.0", "400", "EGLL", "EDDF"), "1", "", "EGLL"},
        {Pilot("GND4", "51.544167", "-0.461389", "0"), "4", "EGTT", "EGLL"},  // 4 NM: at the airport
        {Pilot("GND5", "51.560833", "-0.461389", "0"), "", "EGTT", ""},       // 5 NM: not
        // The airport is looked for at the position text cut to 20 characters
        // either side of its first '/': 51.0 here, 28 NM off.
        {Pilot("CUT1", "00000000000000000051.544167", "-0.461389", "0"), "", "EGTT", ""},
        // A latitude holding a '/' moves the cut: EGLL's own position is read.
        {Pilot("CUT2", "51.544167/-0.46138900000000000", "1", "0"), "4", "", "EGLL"},
    };
    std::vector<std::string> clients;
    for (const auto& c : cases) clients.push_back(c.record);
    ASSERT_EQ(Parse(Downloaded("20261212115900", clients)), 0);
    ASSERT_EQ(data.PilotCount, static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& row = PilotRow(static_cast<int>(i) + 1);
        SCOPED_TRACE(row[pcCallsign]);
        EXPECT_EQ(row[pcRowNumber], std::to_string(i + 1));
        EXPECT_EQ(row[pcStatus], cases[i].status);
        EXPECT_EQ(row[pcCurrentFir], cases[i].fir);
        EXPECT_EQ(row[pcDeparture], cases[i].departure);
    }
    EXPECT_EQ(PilotRow(3)[pcDistFromDep], "3");
    EXPECT_EQ(PilotRow(1)[pcPosition], "51.0/-1.0");
    EXPECT_EQ(PilotRow(8)[pcDistFromDep], "N/A");
    EXPECT_EQ(data.PilotData.size(), std::size(cases) + 1);  // cut to count + 1
}

TEST_F(StatusParserTest, PilotColumnsRobotsAndPrefiledFlights)
{
    std::map<int, std::string> full;
    for (int i = 1; i <= 40; ++i) full[i] = "f" + std::to_string(i);
    full[4] = "PILOT";
    full[6] = "10";
    full[7] = "10";
    full[18] = "123";
    const std::string text = "!CLIENTS\r\n" + Record(full) + "\r\n" +
                             Record({{1, "ROB1"}, {3, "Robot Pilot"}, {4, "PILOT"}}) + "\r\n" +
                             Record({{1, "T4"}, {4, "PILOT"}, {18, "1234"}}) + "\r\n" +
                             "!PREFILE\r\n" + Record({{1, "PRE1"}, {2, "777"}, {12, "EGLL"}, {14, "EDDF"}}) +
                             "\r\n" + Record({{1, "PRE2"}, {2, "778"}, {3, "Named"}, {4, "PILOT"}}) + "\r\n";
    ASSERT_EQ(Parse(text), 0);
    ASSERT_EQ(data.PilotCount, 5);
    const auto& r = PilotRow(1);
    const std::vector<std::pair<int, std::string>> columns = {
        {pcCallsign, "f1"},  {pcName, "f3"},         {pcDeparture, "f12"},   {pcDestination, "f14"},
        {pcMemberId, "f2"},  {pcServer, "f15"},      {pcAircraft, "f10"},    {pcFiledAltitude, "f13"},
        {pcFlightRules, "f22"}, {pcRoute, "f31"},    {pcCruiseSpeed, "f11"}, {pcAltitude, "f8"},
        {pcGroundSpeed, "f9"}, {pcTransponder, "0123"}, {pcRemarks, "f30"}, {pcLogonTime, ""},
        {pcDistFromDep, "N/A"}, {pcPosition, "10/10"}};
    for (const auto& [col, text] : columns) EXPECT_EQ(r[static_cast<size_t>(col)], text) << "column " << col;
    EXPECT_EQ(PilotRow(2)[pcName], "Robot Pilot");
    EXPECT_EQ(PilotRow(3)[pcTransponder], "1234");
    EXPECT_EQ(PilotRow(4)[pcName], "[ Prefiled PID:777 ]");
    EXPECT_EQ(PilotRow(4)[pcStatus], "6");
    EXPECT_EQ(PilotRow(4)[pcCurrentFir], "");
    EXPECT_EQ(PilotRow(5)[pcName], "Named");
    EXPECT_EQ(PilotRow(5)[pcStatus], "6");

    settings.ShowRobotPilots = 0;
    settings.ShowPrefiled = 0;
    ASSERT_EQ(Parse(text), 0);
    ASSERT_EQ(data.PilotCount, 3);  // robot and the prefiled flight without "PILOT" dropped
    EXPECT_EQ(PilotRow(3)[pcCallsign], "PRE2");
}

TEST_F(StatusParserTest, ControllersServersAndConnections)
{
    const std::string atc = Record({{1, "EGLL_TWR"}, {2, "9"}, {3, "Name"}, {4, "ATC"}, {5, "118.700"}, {6, "51.4"},
                                    {7, "-0.4"}, {15, "A"}, {17, "5"}, {19, "4"}, {20, "50"},
                                    {36, "^Heathrow^ voice vox.example.net/egll_twr. ok"}, {37, "20261212"},
                                    {38, "20261212100000"}});
    const std::string text = Downloaded("20261212115900",
                                        {atc, Pilot("P1", "1", "1", "0", "", "", "A"),
                                         Pilot("P2", "1", "1", "0", "", "", "A"), Pilot("P3", "1", "1", "0", "", "", "Z")},
                                        {"A:host-a:London:Server A:1", "B:host-b:Paris:Server B:0"});
    ASSERT_EQ(Parse(text, 1), 0);
    ASSERT_EQ(data.AtcCount, 1);
    const auto& c = data.AtcData[1];
    EXPECT_EQ(c[acCallsign], "EGLL_TWR");
    EXPECT_EQ(c[acFrequency], "118.700");
    EXPECT_EQ(c[acRating], "5");
    EXPECT_EQ(c[acFacility], "4");
    EXPECT_EQ(c[acVisualRange], "50");
    EXPECT_EQ(c[acAtis], "Heathrow voice vox.example.net/egll_twr. ok");
    EXPECT_EQ(c[acVoiceChannel], "vox.example.net/egll_twr");
    EXPECT_EQ(c[acLogonTime], "20261212100000");
    EXPECT_EQ(c[acPositionCode], "");
    ASSERT_EQ(data.ServerCount, 2);
    EXPECT_EQ(data.ServerData[1][scConnections], "3");
    EXPECT_EQ(data.ServerData[2][scConnections], "0");
    EXPECT_EQ(data.ServerData[2][scHost], "host-b");
    EXPECT_EQ(data.ServerData[2][scName], "Server B");
    EXPECT_EQ(data.ServerData[2][scClientsAllowed], "0");

    EXPECT_EQ(PilotRow(1)[pcLogonTime], "");  // not in the record
    EXPECT_EQ(data.LastUpdateStamp, "20261212115900");
    // Servers listed before the client list are dropped with their idents.
    ASSERT_EQ(Parse("!SERVERS\r\nX:h:l:n:1\r\nY:h:l:n:1\r\n!CLIENTS\r\n" + Pilot("P1", "1", "1", "0", "", "", "A") +
                        "\r\n!SERVERS\r\nA:h:l:n:1\r\n",
                    2),
              0);
    ASSERT_EQ(data.ServerCount, 1);
    EXPECT_EQ(data.ServerData[1][scConnections], "1");
}

TEST_F(StatusParserTest, BookingsAndAtisMinimum)
{
    const std::string text = "!GENERAL\r\nATIS ALLOW MIN = 5\r\nBOOKINGS = 1\r\n!CLIENTS\r\n" +
                             Record({{1, "EGLL_TWR"}, {4, "ATC"}, {17, "20261214"}, {15, "1800"}, {38, "1600"}}) +
                             "\r\n" + Record({{1, "EDDF_TWR"}, {4, "ATC"}, {17, "20261213"}, {38, "0900"}}) + "\r\n";
    ASSERT_EQ(Parse(text, 2), 0);
    EXPECT_TRUE(data.BookingMode);
    EXPECT_EQ(data.BookingFirstDate, "20261213");
    EXPECT_EQ(data.BookingLastDate, "20261214");
    EXPECT_EQ(data.AtcData[1][acLogonTime], "1600");  // booking start, kept outside downloads too
    EXPECT_EQ(data.AtisRefreshMinimum, 5);
    EXPECT_EQ(view.atisLabel, "ATIS refreshing allowed only if ATIS is more than 5' old");

    ASSERT_EQ(Parse("!CLIENTS\r\n" + Pilot("P1", "1", "1", "0") + "\r\n", 2), 0);
    EXPECT_FALSE(data.BookingMode);
    EXPECT_EQ(data.AtisRefreshMinimum, 0);
    EXPECT_EQ(view.atisLabel, "");
}

// Outdated data: asked at 11 minutes, not at 10; a refusal keeps what is shown.
TEST_F(StatusParserTest, AgeCheckAndDataStamp)
{
    ASSERT_EQ(Parse(Downloaded("20261212115000", {Pilot("OLD1", "1", "1", "0")}), 1), 0);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(data.DataStamp, "12/12/2026 12:50");  // local time, one hour east
    const TTextTable shown = data.PilotData;

    host.answers = {2};
    EXPECT_EQ(Parse(Downloaded("20261212114900", {Pilot("NEW1", "1", "1", "0")}), 1), 2);
    EXPECT_EQ(host.questions, std::vector<std::string>{"#11"});
    // The warning shows the time of the data just read, not of those shown.
    EXPECT_EQ(host.stamps, std::vector<std::string>{"12/12/2026 12:49"});
    EXPECT_EQ(data.PilotData, shown);
    EXPECT_EQ(data.DataStamp, "12/12/2026 12:50");
    EXPECT_EQ(data.LastUpdateStamp, "20261212115000");
    EXPECT_EQ(view.begins, view.ends + 1);  // the successful load's end belongs to page filling

    host.answers = {0};  // show them anyway (older than shown: refused as not newer for network 2)
    EXPECT_EQ(Parse(Downloaded("20261212114900", {Pilot("NEW1", "1", "1", "0")}), 1, 4), 0);
    EXPECT_EQ(PilotRow(1)[pcCallsign], "NEW1");

    settings.OutdatedDataWarning = -1;
    host.questions.clear();
    EXPECT_EQ(Parse(Downloaded("20200101000000", {Pilot("ANC1", "1", "1", "0")}), 1, 4), 0);
    EXPECT_TRUE(host.questions.empty());
    // A stamp that is not a date: age 0, and no time of their own (the load
    // dates them by the download, not by the data shown before).
    EXPECT_EQ(Parse(Downloaded("2026131299", {Pilot("ANC2", "1", "1", "0")}), 1, 4), 0);
    EXPECT_EQ(data.DataStamp, "");
}

TEST_F(StatusParserTest, DataNotNewerThanShownAreRefusedForTheBigNetworks)
{
    ASSERT_EQ(Parse(Downloaded("20261212115900", {Pilot("A1", "1", "1", "0")}), 1), 0);
    view.hidden = true;
    view.status = " Received 100 bytes";
    EXPECT_EQ(Parse(Downloaded("20261212115900", {Pilot("B1", "1", "1", "0")}), 1), 2);
    EXPECT_EQ(PilotRow(1)[pcCallsign], "A1");
    EXPECT_EQ(view.trayTips.size(), 1u);

    data.ShownNetwork = 4;
    data.CurrentNetwork = 4;
    EXPECT_EQ(Parse(Downloaded("20261212115900", {Pilot("C1", "1", "1", "0")}), 1, 4), 0);
    EXPECT_EQ(PilotRow(1)[pcCallsign], "C1");
    EXPECT_EQ(Parse(Downloaded("20261212115900", {Pilot("D1", "1", "1", "0")}), 1, 4), 0);
    EXPECT_EQ(PilotRow(1)[pcCallsign], "D1");
}

TEST_F(StatusParserTest, NoDataFoundAndRetryOnAnotherServer)
{
    ASSERT_EQ(Parse(Downloaded("20261212115900", {Pilot("A1", "1", "1", "0")}), 1), 0);
    host.answers = {2};
    EXPECT_EQ(Parse("!GENERAL\r\n!SERVERS\r\nA:h:l:n:1\r\n", 2), 2);
    EXPECT_EQ(host.questions.back(), "No data found");
    EXPECT_EQ(data.PilotCount, 1);
    EXPECT_EQ(data.ServerCount, 0);
    EXPECT_EQ(view.begins - view.ends, 1);  // only the accepted load's processing is still open

    host.answers = {2};
    EXPECT_EQ(Parse("!CLIENTS\r\n", 2), 2);
    EXPECT_EQ(host.questions.back(), "No data found");
    EXPECT_EQ(PilotRow(1)[pcCallsign], "A1");

    // The user picks server 3 (answer 5): downloaded and parsed in its place.
    host.answers = {5};
    host.nextFile = Downloaded("20261212115930", {Pilot("R1", "1", "1", "0")});
    EXPECT_EQ(Parse("nothing here\r\n", 2), 0);
    EXPECT_EQ(host.downloads, std::vector<int>{3});
    EXPECT_EQ(lastServer, 3);
    EXPECT_EQ(PilotRow(1)[pcCallsign], "R1");
}

// A working file that cannot be read, or a program closing in the middle of
// a parse, loads nothing and leaves the data on show.
TEST_F(StatusParserTest, UnreadableFileOrClosingLoadsNothing)
{
    ASSERT_EQ(Parse(Downloaded("20261212115900", {Pilot("A1", "1", "1", "0")}), 1), 0);
    StatusParser parser{data, view, host, clock, settings, folder + "missing.tmp"};
    int server = 1;
    EXPECT_EQ(parser.ParseStatusFile(2, server), 2);
    EXPECT_EQ(view.begins, view.ends + 1);

    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) many.push_back(Pilot("M" + std::to_string(i), "1", "1", "0"));
    view.closing = true;
    EXPECT_EQ(Parse(Downloaded("20261212115930", many), 1), 2);
    EXPECT_EQ(data.PilotCount, 1);
    EXPECT_EQ(PilotRow(1)[pcCallsign], "A1");
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(StatusParserTest, VoiceServersAreReadOnceAndCapped)
{
    settings.ExtraRW = "extra.example.net:Home:Mine:1";
    std::string text = "!VOICE SERVERS\r\n";
    for (int i = 1; i <= 60; ++i) text += "v" + std::to_string(i) + ".net:Loc:Name:1:T\r\n";
    text += "!CLIENTS\r\n" + Pilot("P1", "1", "1", "0") + "\r\n";
    ASSERT_EQ(Parse(text, 2), 0);
    ASSERT_EQ(data.VoiceServerCount[2], 50);
    EXPECT_EQ(data.VoiceServers[2][1][vsAddress], "extra.example.net");
    EXPECT_EQ(data.VoiceServers[2][1][vsType], "R");
    EXPECT_EQ(data.VoiceServers[2][2][vsAddress], "v1.net");
    EXPECT_EQ(data.VoiceServers[2][2][vsType], "T");
    EXPECT_EQ(data.VoiceServers[2][50][vsAddress], "v49.net");

    ASSERT_EQ(Parse("!VOICE SERVERS\r\nother.net:L:N:1:R\r\n!CLIENTS\r\n" + Pilot("P1", "1", "1", "0") + "\r\n", 2), 0);
    EXPECT_EQ(data.VoiceServers[2][2][vsAddress], "v1.net");
    EXPECT_EQ(data.VoiceServerCount[2], 50);
}

TEST_F(StatusParserTest, AVoiceSectionAfterAnEmptyOneIsRead)
{
    const std::string text = "!VOICE SERVERS\r\n!CLIENTS\r\n" + Pilot("P1", "1", "1", "0") +
                             "\r\n!VOICE SERVERS\r\nrw.net:Loc:Name:1:R\r\n!VOICE SERVERS\r\nlate.net:L:N:1:T\r\n";
    ASSERT_EQ(Parse(text, 2), 0);
    ASSERT_EQ(data.VoiceServerCount[2], 1);  // the third section finds entries and is skipped
    EXPECT_EQ(data.VoiceServers[2][1][vsAddress], "rw.net");
}

// A data file is dated by its stamp line; without one (or with an empty one)
// by its own update time; with neither it is of an unknown date, never of
// the data shown before.
TEST_F(StatusParserTest, DataFilesAreDatedByTheirOwnTime)
{
    const std::string clients = "!CLIENTS\r\n" + Pilot("P1", "1", "1", "0") + "\r\n";
    const struct {
        std::string text;
        int mode;
        const char* stamp;
    } cases[] = {
        {"![DateStamp]01/02/2025 10:30\r\n!GENERAL\r\nUPDATE = 20261212093000\r\n" + clients, 2, "01/02/2025 10:30"},
        {"!GENERAL\r\nUPDATE = 20261212093000\r\n" + clients, 2, "12/12/2026 10:30"},
        {"![DateStamp]\r\n!GENERAL\r\nUPDATE = 20261212093000\r\n" + clients, 3, "12/12/2026 10:30"},
        {"!GENERAL\r\nUPDATE = 2026x212093000\r\n" + clients, 2, "unknown date"},
        {clients, 2, "unknown date"},
    };
    for (const auto& c : cases) {
        data.DataStamp = "05/05/2005 05:05";
        ASSERT_EQ(Parse(c.text, c.mode), 0) << c.text;
        EXPECT_EQ(data.DataStamp, c.stamp) << c.text;
        EXPECT_EQ(data.LastUpdateStamp, "");  // a file's time never blocks the next download
    }
}

// Fields in UTF-8 are recoded to Windows-1252; Windows-1252 bytes stay.
TEST_F(StatusParserTest, Utf8FieldsAreRecoded)
{
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"J\xC3\xBCrgen M\xC3\xBCller", "J\xFCrgen M\xFCller"},  // valid UTF-8
        {"J\xFCrgen Ren\xE9", "J\xFCrgen Ren\xE9"},                  // Windows-1252 as before
        {"\xE2\x82\xAC \xE5\x8C\x97 \xF0\x9F\x98\x80", "\x80 ? ?"},  // euro, a CJK and an emoji
        {"Ren\xC3\xA9 \xE9", "Ren\xC3\xA9 \xE9"},                  // mixed: not UTF-8, kept
        {"\xC0\xAF overlong", "\xC0\xAF overlong"},
    };
    std::string text = "!CLIENTS\r\n";
    for (const auto& c : cases)
        text += Record({{1, "X"}, {3, c.name}, {4, "ATC"}, {5, "118.500"}, {36, "Caf\xC3\xA9 ^voice.net/ch"}}) + "\r\n";
    text += "!SERVERS\r\nS1:host:Z\xC3\xBCrich:name:1\r\n";
    ASSERT_EQ(Parse(text, 2), 0);
    ASSERT_EQ(data.AtcCount, 5);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(data.AtcData[static_cast<size_t>(r)][acName], cases[r - 1].shown) << r;
        EXPECT_EQ(data.AtcData[static_cast<size_t>(r)][acAtis], "Caf\xE9 voice.net/ch");
    }
    EXPECT_EQ(data.ServerData[1][scLocation], "Z\xFCrich");
}

// Data times shown in local time take the offset in force at their own
// date: a summer file read in winter shows summer time.
TEST_F(StatusParserTest, DataStampWithTheOffsetOfItsOwnDate)
{
    const orvalink::testsupport::CentralEuropeClock berlin(DateTime{2026, 12, 12, 12, 0, 0, 0});
    const orvalink::testsupport::NewYorkClock newYork(DateTime{2026, 12, 12, 12, 0, 0, 0});
    const struct {
        const IClock* clock;
        DateTime utc;
        const char* stamp;
    } cases[] = {
        {&berlin, {2012, 7, 15, 14, 50, 0, 0}, "15/07/2012 16:50"},
        {&berlin, {2020, 5, 1, 21, 30, 0, 0}, "01/05/2020 23:30"},
        {&newYork, {2020, 5, 1, 21, 30, 0, 0}, "01/05/2020 17:30"},
        {&berlin, {2026, 12, 12, 11, 50, 0, 0}, "12/12/2026 12:50"},
        {&newYork, {2026, 1, 1, 3, 0, 0, 0}, "31/12/2025 22:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalDataStamp(c.utc, *c.clock), c.stamp);

    // the status bar's stamp and the outdated-data warning
    zone = &berlin;
    settings.OutdatedDataWarning = 60;
    host.answers = {0};
    data.CurrentNetwork = data.ShownNetwork = 4;
    ASSERT_EQ(Parse(Downloaded("20120715145000", {Pilot("OLD1", "1", "1", "0")}), 1, 4), 0);
    EXPECT_EQ(data.DataStamp, "15/07/2012 16:50");
    EXPECT_EQ(host.stamps, std::vector<std::string>{"15/07/2012 16:50"});
    // a file without a stamp line of its own
    ASSERT_EQ(Parse("!GENERAL\r\nUPDATE = 20200501213000\r\n!CLIENTS\r\n" + Pilot("P1", "1", "1", "0") + "\r\n", 2), 0);
    EXPECT_EQ(data.DataStamp, "01/05/2020 23:30");
}

TEST_F(StatusParserTest, HeaderLinesByModeAndLineEnds)
{
    const std::string text = "![DateStamp] 01/02/2025 10:30\n![Network] My Network\n!CLIENTS\n" +
                             Pilot("P1", "1", "1", "0") + "\n" + Pilot("P2", "1", "1", "0") + "\r";
    ASSERT_EQ(Parse(text, 2), 0);  // LF-only and CR-only line ends both read as lines
    EXPECT_EQ(data.PilotCount, 2);
    EXPECT_EQ(data.DataStamp, "01/02/2025 10:30");
    EXPECT_EQ(data.LoadedNetworkName, "My Network");

    data.DataStamp = "x";
    ASSERT_EQ(Parse(text, 3), 0);
    EXPECT_EQ(data.DataStamp, "01/02/2025 10:30");
    EXPECT_EQ(data.LoadedNetworkName, "");

    // Downloaded, the header lines are not the data's own time: without an
    // update time the load dates them by the download.
    data.DataStamp = "x";
    data.CurrentNetwork = data.ShownNetwork = 4;
    ASSERT_EQ(Parse(text, 1, 4), 0);
    EXPECT_EQ(data.DataStamp, "");
}

// A reload of the network on show remembers the pilots of the previous load
// (only those) and finds the marked pilot again.
TEST_F(StatusParserTest, PreviousPilotsAndMapMark)
{
    ASSERT_EQ(Parse(Downloaded("20261212115000", {Pilot("A1", "1", "1", "0"), Pilot("B1", "2", "2", "0")}), 1), 0);
    data.MapMark = 2;
    ASSERT_EQ(Parse(Downloaded("20261212115100", {Pilot("B1", "3", "3", "0"), Pilot("C1", "4", "4", "0")}), 1), 0);
    EXPECT_EQ(data.PreviousPilotCallsigns, (std::vector<std::string>{"A1", "B1"}));
    EXPECT_EQ(data.PreviousPilotPositions, (std::vector<std::string>{"1/1", "2/2"}));
    EXPECT_EQ(data.MapMark, 1);
    ASSERT_EQ(Parse(Downloaded("20261212115200", {Pilot("D1", "5", "5", "0")}), 1), 0);
    EXPECT_EQ(data.PreviousPilotCallsigns, (std::vector<std::string>{"B1", "C1"}));
    EXPECT_EQ(data.MapMark, 0);

    data.MapMark = 1;
    ASSERT_EQ(Parse(Downloaded("20261212115300", {Pilot("D1", "5", "5", "0")}), 2), 0);
    EXPECT_TRUE(data.PreviousPilotCallsigns.empty());
    EXPECT_EQ(data.MapMark, 0);
}

TEST(StatusParser, ExtractVoiceChannel)
{
    const struct {
        const char* atis;
        const char* channel;
    } cases[] = {
        {"abc.def/ghi.", "abc.def/ghi"},
        {"rw.server.net/EGLL_TWR", "rw.server.net/EGLL_TWR"},
        {"see http://x/y first ts.net/ch", "ts.net/ch"},
        {"no/dot here.a/b", "here.a/b"},
        {"a.b/c..", "a.b/c."},
        {"", ""},
        {"nothing here", ""},
        {"\xa7line one\xa7vox.net/x\xa7", "vox.net/x"},
        {"\r\nsay\tv.n/x\t", "say\tv.n/x"},  // control characters trimmed off words, not split at
    };
    for (const auto& c : cases) EXPECT_EQ(ExtractVoiceChannel(c.atis), c.channel) << c.atis;
    // Only the first 200 words count.
    std::string filler;
    for (int i = 0; i < 199; ++i) filler += "a ";
    EXPECT_EQ(ExtractVoiceChannel(filler + "v.n/x"), "v.n/x");
    EXPECT_EQ(ExtractVoiceChannel(filler + "a v.n/x"), "");
}

// The word scan against the literal rule: blanks become section signs, the
// text is split at them into at most 200 trimmed words, the first word with a
// '.' before its first '/' (not at its start) is the channel.
TEST(StatusParser, ExtractVoiceChannelMatchesTheLiteralRule)
{
    auto literal = [](const std::string& atis) {
        std::vector<std::string> words;
        const int count = SplitFields(ReplaceAll(atis, " ", "\xA7"), '\xA7', words, 200);
        for (int i = 1; i <= count; ++i) {
            const std::string& word = words[static_cast<size_t>(i)];
            const size_t slash = word.find('/');
            if (slash == std::string::npos || slash == 0 || word.find('.') >= slash) continue;
            return word.back() == '.' ? word.substr(0, word.size() - 1) : word;
        }
        return std::string();
    };
    std::mt19937 rng(7);
    const char alphabet[] = {' ', '\xA7', '.', '/', 'a', '\t', '\r', '\x01'};
    for (int n = 0; n < 20000; ++n) {
        std::string atis(rng() % (n < 19000 ? 12 : 700), ' ');
        for (char& c : atis) c = alphabet[rng() % sizeof alphabet];
        ASSERT_EQ(ExtractVoiceChannel(atis), literal(atis)) << atis;
    }
}

}  // namespace
