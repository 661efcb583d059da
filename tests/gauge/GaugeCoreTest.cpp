/*
 * Tests of TGaugeModule run against FakeGaugeSurroundings, whose `files` map, `latitude` and
 * recorded broadcasts, key events, opened targets and toggled panels are both the input to the
 * gauge and the evidence of what it did. A station file is built from TGaugeRecord values with the
 * Header and Station helpers, serialised by GaugeRecordsBytes and placed in `io.files`. It is only
 * read when an update with argument 6 reaches a poll, so every test writes the file first and
 * polls after. The display is then checked through the string, colour and lamp getters, and the
 * actions through what the fake recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gauge/GaugeCore.h"
#include "tests/fakes/FakeGaugeSurroundings.h"
#include "simlink/GaugeFiles.h"

namespace orvalink::gauge {
namespace {

using FakeSurroundings = FakeGaugeSurroundings;

// Record 0 of a station file. Its Callsign field carries the status: "1" here, and "0" in
// ProgramClosedShowsNotRunning. Its Name becomes the title line, and Kind carries the LAN mode.
TGaugeRecord Header(const char* status = "1", std::int32_t lanMode = 0) {
    TGaugeRecord h = ZeroGaugeRecord();
    SetGaugeText(h.Callsign, status);
    SetGaugeText(h.Name, "VATSIM data of 22/03/2018 12:00");
    SetGaugeText(h.Position, "ATC and Pilots connected: 42");
    SetGaugeText(h.Voice, "1");
    h.Kind = lanMode;
    return h;
}

// Every text field is derived from the callsign, so a test can tell from any row, title or ATIS
// line which station is shown. Only the first ATIS line is filled, so ATIS rows 2 and later are
// empty.
TGaugeRecord Station(const std::string& callsign, const char* frequency = "119.900", std::int32_t kind = 0,
                     const char* voice = "") {
    TGaugeRecord s = ZeroGaugeRecord();
    SetGaugeText(s.Callsign, callsign);
    SetGaugeText(s.Name, "Controller " + callsign);
    SetGaugeText(s.Position, "Position of " + callsign);
    SetGaugeText(s.Frequency, frequency);
    SetGaugeText(s.Voice, voice);
    s.Kind = kind;
    SetGaugeText(s.Atis[0], "ATIS line one of " + callsign);
    SetGaugeText(s.RetrievedAt, "Retrieved at 12:34Z");
    return s;
}

// Header plus stations STN1 to STNn, so Stations(15) gives 16 records and a station count of 15.
std::vector<TGaugeRecord> Stations(int n, std::int32_t lanMode = 0) {
    std::vector<TGaugeRecord> records{Header("1", lanMode)};
    for (int i = 1; i <= n; ++i) records.push_back(Station("STN" + std::to_string(i)));
    return records;
}

// `io` is declared before `gauge`, so it is constructed first and the reference the gauge takes is
// to a live object.
struct GaugeFixture : ::testing::Test {
    // Runs updates until the next poll has happened.
    void Poll() {
        // Twenty updates always contain exactly one poll, because polls happen on every 20th
        // update.
        for (int i = 0; i < 20; ++i) gauge.ToggleGaugeCallback(6);
    }
    // The gauge removes the station file once it has taken it, so each Deliver is read exactly
    // once.
    void Deliver(const std::vector<TGaugeRecord>& records) {
        io.files[kGaugeStationFileName] = GaugeRecordsBytes(records);
        Poll();
    }
    FakeSurroundings io;
    TGaugeModule gauge{io};
};

TEST_F(GaugeFixture, NoFileIsNoDataAndTheFirstPollAsksForData) {
    EXPECT_EQ(gauge.TitleLineString(), "No Data" + std::string(33, ' '));
    EXPECT_EQ(gauge.SubtitleLineString(), " ");
    // The first poll measures from 0,0: moving there from far away asks.
    io.latitude = 40007000.0 / 8;  // 45 degrees north
    Poll();
    EXPECT_EQ(io.broadcasts, std::vector<std::int32_t>{1});
    EXPECT_TRUE(gauge.Requested());
    EXPECT_EQ(gauge.StatusString(), "    Data requested          ");
    // Polls happen on every 20th update only.
    for (int i = 0; i < 19; ++i) gauge.ToggleGaugeCallback(6);
    // The doubled latitude is only noticed at the 20th update, so the broadcast count stays 1
    // until the next call.
    io.latitude *= 2;
    EXPECT_EQ(io.broadcasts.size(), 1u);
    gauge.ToggleGaugeCallback(6);
    EXPECT_EQ(io.broadcasts.size(), 2u);
}

// The first update reads the configuration and sets network icon 1 and LAN mode 100. The
// configuration is rewritten with DefaultNetwork 3 and polled, and the icon staying 1 shows the
// file is not read again.
TEST_F(GaugeFixture, ConfigIsReadOnceAtTheFirstUpdate) {
    TGaugeConfig config{2, 100, 0, 1};
    io.files[kGaugeConfigFileName] = GaugeConfigBytes(config);
    gauge.ToggleGaugeCallback(6);
    EXPECT_EQ(gauge.NetworkIconIndex(), 1);
    EXPECT_EQ(gauge.LanMode(), 100);
    // In LAN mode a request goes into ollan.dat, CR LF lines.
    gauge.RequestData();
    // With LAN mode 100, RequestData writes the LAN file instead of broadcasting, so `broadcasts`
    // stays empty.
    EXPECT_EQ(io.files[kGaugeLanFileName], "2\r\n0\r\n");
    EXPECT_TRUE(io.broadcasts.empty());
    config.DefaultNetwork = 3;
    io.files[kGaugeConfigFileName] = GaugeConfigBytes(config);
    Poll();
    EXPECT_EQ(gauge.NetworkIconIndex(), 1);
}

TEST_F(GaugeFixture, HeaderOnlyFileGivesNoDataPageOneOfOne) {
    // A header without stations gives count 0 and selection 0, against -1 before any file. There
    // is still one page, and both lamps show 1.
    Deliver({Header()});
    EXPECT_EQ(gauge.StationCount(), 0);
    EXPECT_EQ(gauge.Selection(), 0);
    EXPECT_EQ(gauge.PageNumberString().substr(0, 8), "Page 1/1");
    EXPECT_EQ(gauge.RangeLampState(), 1);
    EXPECT_EQ(gauge.SelectionLampState(), 1);
    EXPECT_EQ(io.files.count(kGaugeStationFileName), 0u) << "each file is consumed once";
    // Mode 1 header: empty texts, so no "ATC" subtitle either.
    TGaugeRecord h = Header();
    // Clearing the header's Position leaves all its texts empty in this case, and the title falls
    // back to "No Data".
    std::memset(h.Position, 0, sizeof h.Position);
    Deliver({h});
    EXPECT_EQ(gauge.TitleLineString().substr(0, 7), "No Data");
}

// 15 stations at 14 per page give two pages. A row is 11 spaces, the callsign, the frequency and
// "[s]". The selected row is green (0x00FF00) and the others white.
TEST_F(GaugeFixture, StationsArePagedFourteenToAPage) {
    Deliver(Stations(15));
    EXPECT_EQ(gauge.StationCount(), 15);
    EXPECT_EQ(gauge.PageCount(), 2);
    EXPECT_EQ(gauge.Selection(), 1);
    EXPECT_EQ(gauge.TitleLineString(), "VATSIM data of 22/03/2018 12:00         ");
    EXPECT_EQ(gauge.ListRowString(1), "           STN1            119.900   [s]");
    EXPECT_EQ(gauge.ListRowColour(1), 0x00FF00u);
    EXPECT_EQ(gauge.ListRowColour(2), 0xFFFFFFu);
    // Turning the page selects that page's first station, 15. A row with no station reads "  ".
    gauge.NextPage();
    EXPECT_EQ(gauge.Page(), 2);
    EXPECT_EQ(gauge.Selection(), 15);
    EXPECT_NE(gauge.ListRowString(1).find("STN15"), std::string::npos);
    EXPECT_EQ(gauge.ListRowString(2), "  ");
    gauge.NextPage();  // already on the last page
    EXPECT_EQ(gauge.Page(), 2);
    // Turning back selects the first station of page 1.
    gauge.PreviousPage();
    EXPECT_EQ(gauge.Selection(), 1);
    // Selecting past a page's end turns the page.
    for (int i = 0; i < 14; ++i) gauge.SelectNextRow();
    EXPECT_EQ(gauge.Selection(), 15);
    EXPECT_EQ(gauge.Page(), 2);
    gauge.SelectNextRow();
    EXPECT_EQ(gauge.Selection(), 15);
    gauge.SelectPreviousRow();
    EXPECT_EQ(gauge.Page(), 1);
}

TEST(GaugeSelection, SelectPreviousAtTheTopChangesOnlyThePage) {
    // Selection 1 (stations), 0 (header only) and -1 (before any file).
    for (int stations : {3, 0, -1}) {
        SCOPED_TRACE(stations);
        FakeSurroundings io;
        TGaugeModule gauge{io};
        if (stations >= 0) {
            io.files[kGaugeStationFileName] = GaugeRecordsBytes(Stations(stations));
            for (int i = 0; i < 20; ++i) gauge.ToggleGaugeCallback(6);
        }
        const int before = gauge.Selection();
        gauge.SelectPreviousRow();
        EXPECT_EQ(gauge.Selection(), before);
        EXPECT_EQ(gauge.Page(), 1);
    }
}

TEST_F(GaugeFixture, SelectionFollowsItsCallsignIntoANewFile) {
    // Two steps from STN1 select STN3, which is position 3.
    Deliver(Stations(5));
    gauge.SelectNextRow();
    gauge.SelectNextRow();  // STN3
    // In the new file STN3 is record 4, so a selection that follows the callsign ends at 4, not 3.
    std::vector<TGaugeRecord> next{Header(), Station("NEW1"), Station("NEW2"), Station("NEW3"), Station("STN3")};
    // Every station in the new file has Kind 2, which leaves the range lamp at 0 and the selection
    // lamp at 1.
    next[1].Kind = 2;
    next[2].Kind = 2;
    next[3].Kind = 2;
    next[4].Kind = 2;
    Deliver(next);
    EXPECT_EQ(gauge.Selection(), 4);
    EXPECT_EQ(gauge.RangeLampState(), 0);
    EXPECT_EQ(gauge.SelectionLampState(), 1) << "no station is a selected one";
    // A file without the callsign selects the first station.
    Deliver(Stations(2));
    EXPECT_EQ(gauge.Selection(), 1);
}

TEST_F(GaugeFixture, AtisViewShowsTheSelectionsLines) {
    // STN2 is selected before switching views, so the ATIS page shows its lines, not STN1's.
    Deliver(Stations(2));
    gauge.SelectNextRow();
    gauge.ToggleAtisView();
    EXPECT_EQ(gauge.TitleLineString(), "ATIS for STN2                           ");
    EXPECT_EQ(gauge.SubtitleLineString(), "Retrieved at 12:34Z                     ");
    EXPECT_EQ(gauge.ListRowString(1), "ATIS line one of STN2                   ");
    // ATIS row 2 is empty in the record and shows as 40 spaces in white.
    EXPECT_EQ(gauge.ListRowString(2), std::string(40, ' '));
    EXPECT_EQ(gauge.ListRowColour(2), 0xFFFFFFu);
    gauge.ToggleAtisView();
    EXPECT_NE(gauge.ListRowString(1).find("STN1"), std::string::npos);
}

// Every field is filled to its end with no terminating NUL, so each displayed text must be cut to
// what its slot holds.
TEST_F(GaugeFixture, UnterminatedFieldsStayInsideTheirFields) {
    std::vector<TGaugeRecord> records = Stations(1);
    TGaugeRecord& s = records[1];
    std::memset(s.Callsign, 'C', sizeof s.Callsign);
    std::memset(s.Name, 'N', sizeof s.Name);
    std::memset(s.Position, 'P', sizeof s.Position);
    std::memset(s.Frequency, '1', sizeof s.Frequency);
    std::memset(s.Voice, 'V', sizeof s.Voice);
    std::memset(s.Atis, 'A', sizeof s.Atis);
    std::memset(s.RetrievedAt, 'R', sizeof s.RetrievedAt);
    std::memset(records[0].Name, 'H', sizeof records[0].Name);
    Deliver(records);
    // The title shows 40 H's, the callsign 15 C's, the name 29 N's plus " [on Voice]" (the voice
    // field is not empty), and the retrieval time 22 R's padded to 40.
    EXPECT_EQ(gauge.TitleLineString(), std::string(40, 'H'));
    EXPECT_EQ(gauge.SelectedTitleString(), std::string(40, 'P'));
    EXPECT_EQ(gauge.SelectedNameString(), std::string(29, 'N') + " [on Voice]");
    EXPECT_EQ(gauge.ListRowString(1), "           " + std::string(15, 'C') + " 1111111   [s]");
    gauge.ToggleAtisView();
    EXPECT_EQ(gauge.ListRowString(1), std::string(40, 'A'));
    EXPECT_EQ(gauge.SubtitleLineString(), std::string(22, 'R') + std::string(18, ' '));
    // A frequency without a decimal point tunes nothing.
    gauge.ConnectSelected();
    EXPECT_TRUE(io.keys.empty());
}

TEST_F(GaugeFixture, FileCutInsideARecordWaitsForItsWriter) {
    std::string bytes = GaugeRecordsBytes(Stations(3));
    // Two whole records and part of a third: the gauge leaves the file in place and keeps its
    // count at -1 until the complete file arrives.
    io.files[kGaugeStationFileName] = bytes.substr(0, 760 * 2 + 100);
    Poll();
    EXPECT_EQ(gauge.StationCount(), -1) << "still being written";
    EXPECT_EQ(io.files.count(kGaugeStationFileName), 1u);
    io.files[kGaugeStationFileName] = bytes;
    Poll();
    EXPECT_EQ(gauge.StationCount(), 3);
    // Short and unchanged at the next poll: taken as it stands.
    io.files[kGaugeStationFileName] = bytes.substr(0, 500);
    Poll();
    Poll();
    EXPECT_EQ(gauge.StationCount(), -1);
    EXPECT_EQ(gauge.TitleLineString().substr(0, 7), "No Data");
}

// For example, "123.45" gives 12345 and "122.8" gives 1228. A missing point, non-digits, a lone
// point or "1.5" all give 0.
TEST(GaugeRules, FrequencyAndBcd) {
    const struct {
        const char* text;
        int number;
    } cases[] = {{"123.45", 12345}, {"119.900", 11990}, {"122.8", 1228}, {"12345", 0}, {"", 0},
                 {"abc.de", 0},      {".", 0},            {"1.5", 0}};
    for (const auto& c : cases) EXPECT_EQ(FrequencyNumber(c.text), c.number) << c.text;
    // ToBcd turns each decimal digit into one hexadecimal nibble, so 12345 becomes 0x12345.
    EXPECT_EQ(ToBcd(12345), 0x12345u);
    EXPECT_EQ(ToBcd(0), 0u);
}

TEST(GaugeRules, DistanceIsClampedAndNeverNaN) {
    const double degree = 40007000.0 / 360;
    // Coordinates are in metres: one degree north of 0,0 is about 60 nautical miles.
    EXPECT_NEAR(DistanceNm(0, 0, degree, 0), 60.0, 0.05);
    EXPECT_FLOAT_EQ(DistanceNm(0, 0, 0, 0), 0.0f);
    // A distance far beyond the Earth clamps near 10800 nm, which is 180 degrees times 60. A NaN
    // input gives 0, and huge opposite values stay at or below the clamp.
    EXPECT_NEAR(DistanceNm(0, 0, 0, 281474976710656.0 / 2), 10800.0, 1.0);
    EXPECT_FLOAT_EQ(DistanceNm(std::nan(""), 0, 0, 0), 0.0f);
    EXPECT_LE(DistanceNm(1e300, -1e300, 0, 0), 10800.0f);
}

TEST(GaugeRules, TeamSpeakFragmentPositions) {
    // The ".ivao.aero" fragment must start at position 3 or later. As the cases show, it is
    // accepted when text follows ".ivao.ae" and rejected when the string ends there.
    EXPECT_TRUE(IsTeamSpeakVoice("ts.ivao.aero/EDDF_TWR"));
    EXPECT_FALSE(IsTeamSpeakVoice(".ivao.aero/X")) << "fragment before position 3";
    EXPECT_FALSE(IsTeamSpeakVoice("ab.ivao.ae")) << "fragment too near the end";
    EXPECT_TRUE(IsTeamSpeakVoice("ab.ivao.ae/x"));
    EXPECT_FALSE(IsTeamSpeakVoice("rw.example.net/eddf"));
    // The prefixes of "x.ivao.aero" from 6 to 9 characters are all rejected.
    for (std::size_t n = 6; n <= 9; ++n) EXPECT_FALSE(IsTeamSpeakVoice(std::string("x.ivao.aero").substr(0, n)));
}

// `tuneMode` is reached by calling NextTuneMode tuneMode - 1 times, and `lanMode` goes into the
// header's Kind. `tunes` says whether one COM radio key event is expected.
struct ConnectCase {
    int tuneMode;
    int lanMode;
    const char* voice;
    bool tunes;
    std::string opened;   // shell target, empty when none
    std::string lanFile;  // ollan.dat, empty when none
};

class GaugeConnect : public GaugeFixture, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(GaugeConnect, TunesAndJoinsByModes) {
    const ConnectCase& c = GetParam();
    io.files[kTeamSpeakConfigFileName] = TeamSpeakConfigBytes(MakeTeamSpeakConfig("login", "secret", "Nick"));
    std::vector<TGaugeRecord> records{Header("1", c.lanMode), Station("EDDF_TWR", "119.900", 0, c.voice)};
    Deliver(records);
    for (int i = 1; i < c.tuneMode; ++i) gauge.NextTuneMode();
    gauge.ConnectSelected();
    EXPECT_EQ(io.keys.size(), c.tunes ? 1u : 0u);
    if (c.tunes) {
        EXPECT_EQ(io.keys[0].first, kComRadioSetEvent);
        // "119.900" gives 11990, and ToBcd of that gives 0x11990.
        EXPECT_EQ(io.keys[0].second, 0x11990u);
    }
    EXPECT_EQ(io.opened.empty() ? std::string() : io.opened[0], c.opened);
    EXPECT_EQ(io.files.count(kGaugeLanFileName) ? io.files[kGaugeLanFileName] : std::string(), c.lanFile);
    // Every case ends with the same "Tuning" status, whether or not a key or a join happened.
    EXPECT_EQ(gauge.StatusString(), std::string(18, ' ') + "    Tuning");
    if (c.opened == "tmp.rwc") {
        // The join file holds the join command followed by the voice text unchanged.
        EXPECT_EQ(io.files["tmp.rwc"], std::string("/join1 ") + c.voice);
    }
}

// Mode 2 joins without tuning, and mode 3 tunes without joining. Voice text without a host and
// path, "short", joins nothing. TeamSpeak targets carry the login and percent-encode the channel:
// space %20, & %26, ' %27 and / %2F. Hosts with ?, # or an empty label, a ../ path, or a quote
// with a second command join nothing. A host that only starts with ts.ivao.aero is treated as a
// plain voice host. LAN mode 100 writes the LAN file instead of opening anything, and 101 opens
// tmp.rwc.
INSTANTIATE_TEST_SUITE_P(
    Modes, GaugeConnect,
    ::testing::Values(
        ConnectCase{1, 0, "rw.example.net/eddf_twr", true, "tmp.rwc", ""},
        ConnectCase{2, 0, "rw.example.net/eddf_twr", false, "tmp.rwc", ""},
        ConnectCase{3, 0, "rw.example.net/eddf_twr", true, "", ""},
        ConnectCase{1, 0, "short", true, "", ""},
        ConnectCase{1, 0, "ts.ivao.aero/EDDF_TWR", true,
                    "teamspeak://ts.ivao.aero?nickname=Nick?loginname=login?password=secret?channel=EDDF_TWR", ""},
        // Every value one value; a host only seeming to be in the domain
        // gets no login and, not being a plain host name, no join at all.
        ConnectCase{1, 0, "ts.ivao.aero/Tower & Ground", true,
                    "teamspeak://ts.ivao.aero?nickname=Nick?loginname=login?password=secret?channel=Tower%20%26%20Ground",
                    ""},
        // TeamSpeak channels as servers name them.
        ConnectCase{1, 0, "ts.ivao.aero/Pilot's Ground", true,
                    "teamspeak://ts.ivao.aero?nickname=Nick?loginname=login?password=secret?channel=Pilot%27s%20Ground",
                    ""},
        ConnectCase{1, 0, "ts.ivao.aero/Approach / Departure", true,
                    "teamspeak://ts.ivao.aero?nickname=Nick?loginname=login?password=secret"
                    "?channel=Approach%20%2F%20Departure",
                    ""},
        ConnectCase{1, 0, "evil.example?.ivao.aero/atc", true, "", ""},
        ConnectCase{1, 0, "evil.example#.ivao.aero/atc", true, "", ""},
        ConnectCase{1, 0, "ts.ivao.aero.evil.net/atc", true, "tmp.rwc", ""},
        // Empty labels or a channel that would add a command: no join.
        ConnectCase{1, 0, "evil.example..ivao.aero/atc", true, "", ""},
        ConnectCase{1, 0, "../../x/chan", true, "", ""},
        ConnectCase{1, 0, "rw.example.net/a\" /join2 b", true, "", ""},
        ConnectCase{1, 100, "rw.example.net/eddf_twr", true, "", "0\r\nrw.example.net/eddf_twr\r\n"},
        ConnectCase{1, 101, "rw.example.net/eddf_twr", true, "tmp.rwc", ""}));

TEST_F(GaugeFixture, AutoLoadModeSendsOnlyChanges) {
    // Starting at mode 3, stepping up changes nothing and sends nothing.
    gauge.NextAutoLoadMode();  // already 3
    EXPECT_TRUE(io.broadcasts.empty());
    gauge.PreviousAutoLoadMode();
    gauge.PreviousAutoLoadMode();
    gauge.PreviousAutoLoadMode();
    // Three steps down send only -2 and -1, so one of the steps changed nothing, and the icon ends
    // at 0.
    EXPECT_EQ(io.broadcasts, (std::vector<std::int32_t>{-2, -1}));
    EXPECT_EQ(gauge.AutoLoadIconIndex(), 0);
}

TEST_F(GaugeFixture, RemovalSaysGoodbyeAndCleansUp) {
    io.files["tmp.rwc"] = "x";
    io.files[kGaugeLanFileName] = "1\r\n0\r\n";
    // An update with argument 12 sends -3 and deletes both tmp.rwc and the LAN file.
    gauge.ToggleGaugeCallback(12);
    EXPECT_EQ(io.broadcasts, std::vector<std::int32_t>{-3});
    EXPECT_TRUE(io.files.empty());
    // In LAN mode the farewell goes into ollan.dat, which stays.
    FakeSurroundings lan;
    TGaugeModule g{lan};
    // LAN mode 100 in the configuration, read at the next update, sends the farewell into the LAN
    // file, which is kept.
    lan.files[kGaugeConfigFileName] = GaugeConfigBytes(TGaugeConfig{1, 100, 1, 1});
    g.ToggleGaugeCallback(6);
    g.ToggleGaugeCallback(12);
    EXPECT_EQ(lan.files[kGaugeLanFileName], "-3\r\n0\r\n");
    EXPECT_TRUE(lan.broadcasts.empty());
}

TEST_F(GaugeFixture, MovingFiftyMilesOrLessSendsNothing) {
    const double degree = 40007000.0 / 360;
    Poll();  // from 0,0 to 0,0
    // Just under 50 nautical miles north sends nothing.
    io.latitude = degree * 50.0 / 60.0 * 0.999;
    Poll();
    EXPECT_TRUE(io.broadcasts.empty());
    // Adding 51 nautical miles more sends exactly one broadcast.
    io.latitude += degree * 51.0 / 60.0;
    Poll();
    EXPECT_EQ(io.broadcasts.size(), 1u);
}

TEST_F(GaugeFixture, ProgramClosedShowsNotRunning) {
    std::vector<TGaugeRecord> records = Stations(1);
    // A "0" status in the header makes RequestData report "OL not running" instead of requesting.
    SetGaugeText(records[0].Callsign, "0");
    Deliver(records);
    gauge.RequestData();
    EXPECT_EQ(gauge.StatusString(), "    OL not running          ");
    gauge.ToggleListWindow();
    // ToggleListWindow records kListPanelIdent with the surroundings.
    EXPECT_EQ(io.toggled, std::vector<std::uint32_t>{kListPanelIdent});
}

}  // namespace
}  // namespace orvalink::gauge
