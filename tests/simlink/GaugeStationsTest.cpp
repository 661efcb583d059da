/*
 * Tests how gauge station records are built and written, and the start-up and shut-down of the
 * gauge link. StationSource turns Controller rows into an ATC text table behind a
 * TGaugeStationSource, and its Select and List calls add entries that point at those rows by
 * number. BuildGaugeRecords always puts a header record first and then adds stations, taking the
 * aircraft position into account when one is given. The later tests write into a scratch folder as
 * the simulator folder. They check olgauge.dat, the gauge config file and ts.cfg as
 * GaugeSettingsLoaded and GaugeShutdown change them.
 */
#include <gtest/gtest.h>

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"
#include "simlink/GaugeFiles.h"
#include "simlink/GaugeLink.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

// One ATC row as the tests state it; positionCode defaults to "TWR", and the empty ATIS fields
// give a station with no ATIS and no retrieval time.
struct Controller {
    std::string callsign, lat, lon, range, positionCode = "TWR";
    std::string atis = "", atisTime = "";
};

class StationSource {
public:
    // Row 0 of the table is left blank, so the first controller is row 1; the numbers passed to
    // Select and List count from there.
    explicit StationSource(const std::vector<Controller>& controllers) {
        atc_.assign(1, std::vector<std::string>(kAtcColumns));
        for (const Controller& c : controllers) {
            std::vector<std::string> row(kAtcColumns);
            row[acCallsign] = c.callsign;
            row[acName] = "Name of " + c.callsign;
            row[acFrequency] = "118.500";
            row[acPositionCode] = c.positionCode;
            row[acLatitude] = c.lat;
            row[acLongitude] = c.lon;
            row[acVisualRange] = c.range;
            row[acAtis] = c.atis;
            row[acAtisTime] = c.atisTime;
            // The voice channel is built from the callsign so a test can see which row a record
            // came from, as the EDDF_GND check does.
            row[acVoiceChannel] = "vox.example.net/" + c.callsign;
            atc_.push_back(row);
        }
        // The source keeps a pointer to atc_, so it is only valid while this StationSource lives.
        source.AtcData = &atc_;
        source.NetworkName = "VATSIM";
        source.DataStamp = "01/02/2004 10:20";
        source.ConnectedCount = 42;
    }
    // Selected entries carry their own position text, which a record takes over the list text when
    // the station is in both lists (EDDF_TWR shows "Selected pos 1").
    void Select(int row) { source.Selected.push_back({row, "Selected pos " + IntToStr(row)}); }
    void List(int row) { source.Controllers.push_back({row, "List pos " + IntToStr(row)}); }

    TGaugeStationSource source;

private:
    TTextTable atc_;
};

const TAircraftPosition kAtFrankfurt{50.0333, 8.5706};

// GaugeReloadOnMove 0 is expected back as the Voice text "0", and GaugeLanMode 101 as the header's
// Kind.
TEST(GaugeStations, HeaderOnlyModesCarryStatusLanModeAndReloadFlag) {
    TGaugeLinkValues link;
    link.GaugeLanMode = 101;
    link.GaugeReloadOnMove = 0;
    for (int mode : {0, 1}) {
        // Modes 0 and 1 never look at stations, so neither a source nor a position is needed; the
        // header's Callsign carries the mode as text.
        const auto records = BuildGaugeRecords(mode, link, nullptr, std::nullopt);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(GaugeText(records[0].Callsign), IntToStr(mode));
        EXPECT_EQ(GaugeText(records[0].Name), "");
        EXPECT_EQ(GaugeText(records[0].Position), "");
        EXPECT_EQ(GaugeText(records[0].Voice), "0");
        EXPECT_EQ(records[0].Kind, 101);
    }
}

TEST(GaugeStations, SelectedAndInRangeStationsAreListedOnceWithTheirKind) {
    StationSource s({{"EDDF_TWR", "50.03", "8.57", "50", "TWR", "", "200402011234"},   // selected, in range
                     {"EDDF_GND", "50.04", "8.58", "30"},                                // in range only
                     {"KJFK_TWR", "40.6", "-73.8", "50"},                                // selected, far
                     {"EDDF_OBS", "50.03", "8.57", "50", "#OBS"},                        // never selected
                     {"EDDM_APP", "abc", "11.7", "50"},                                  // no position
                     {"EDDS_TWR", "50.03", "8.57", "x"}});                               // no range
    // Row 4 (#OBS) is selected but never listed and never written, while rows 5 and 6 are listed
    // but have a bad latitude or range and are dropped.
    for (int row : {1, 3, 4}) s.Select(row);
    for (int row : {3, 2, 1, 5, 6}) s.List(row);

    // Expected order: header, then the selected stations in selection order (EDDF_TWR, KJFK_TWR),
    // then the listed in-range ones not yet written (EDDF_GND); row 1 appears once although it is
    // both selected and listed.
    const auto records = BuildGaugeRecords(2, TGaugeLinkValues{}, &s.source, kAtFrankfurt);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(GaugeText(records[0].Callsign), "1");
    EXPECT_EQ(GaugeText(records[0].Name), "VATSIM data of 01/02/2004 10:20");
    EXPECT_EQ(GaugeText(records[0].Position), "ATC and Pilots connected: 42");
    EXPECT_EQ(GaugeText(records[1].Callsign), "EDDF_TWR");
    EXPECT_EQ(records[1].Kind, kGaugeKindSelectedInRange);
    EXPECT_EQ(GaugeText(records[1].Position), "Selected pos 1");
    // The ATIS time "200402011234" becomes "Retrieved at 12:34Z", its last four digits as hours
    // and minutes.
    EXPECT_EQ(GaugeText(records[1].RetrievedAt), "Retrieved at 12:34Z");
    EXPECT_EQ(GaugeText(records[2].Callsign), "KJFK_TWR");
    EXPECT_EQ(records[2].Kind, kGaugeKindSelected);
    EXPECT_EQ(GaugeText(records[2].RetrievedAt), " ");
    EXPECT_EQ(GaugeText(records[3].Callsign), "EDDF_GND");
    EXPECT_EQ(records[3].Kind, kGaugeKindInRange);
    EXPECT_EQ(GaugeText(records[3].Position), "List pos 2");
    EXPECT_EQ(GaugeText(records[3].Voice), "vox.example.net/EDDF_GND");

    // Without the simulator only the selected stations are written.
    EXPECT_EQ(BuildGaugeRecords(2, TGaugeLinkValues{}, &s.source, std::nullopt).size(), 3u);
}

// A station called "1" has the same callsign text as the header of mode 2 but must still be
// written as its own record.
TEST(GaugeStations, HeaderIsNeverTakenForAStationAndLongCallsignsMatchAsStored) {
    StationSource s({{"1", "50.03", "8.57", "50"},
                     {"EDDF_X_TWR_LONGNAME", "50.03", "8.57", "50"}});
    s.Select(2);
    s.List(1);
    s.List(2);
    TGaugeLinkValues link;
    link.GaugeLanMode = 100;
    const auto records = BuildGaugeRecords(2, link, &s.source, kAtFrankfurt);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Kind, 100);  // the LAN mode stays
    // The 19-character callsign is stored cut to its first 15 characters, and matching uses that
    // stored form.
    EXPECT_EQ(GaugeText(records[1].Callsign), "EDDF_X_TWR_LONG");
    EXPECT_EQ(records[1].Kind, kGaugeKindSelectedInRange);
    EXPECT_EQ(GaugeText(records[2].Callsign), "1");
    EXPECT_EQ(records[2].Kind, kGaugeKindInRange);
}

// 120 stations are offered, but the file holds the header plus at most 99 of them.
TEST(GaugeStations, NoMoreThanNinetyNineStations) {
    std::vector<Controller> many;
    for (int i = 0; i < 120; ++i) many.push_back({"S" + IntToStr(i), "50.03", "8.57", "50"});
    StationSource s(many);
    for (int i = 1; i <= 120; ++i) {
        s.Select(i);
        s.List(i);
    }
    const auto records = BuildGaugeRecords(2, TGaugeLinkValues{}, &s.source, kAtFrankfurt);
    ASSERT_EQ(records.size(), 100u);
    // 100 records in 76000 bytes makes 760 bytes for each record.
    EXPECT_EQ(GaugeRecordsBytes(records).size(), 76000u);
    // Record 99 is the 99th station, row 99, whose callsign is S98 because the callsigns count
    // from S0.
    EXPECT_EQ(GaugeText(records[99].Callsign), "S98");
}

// Formats into a zeroed record and returns the text of every ATIS line, blank ones included, so
// tests see all 14 lines.
std::vector<std::string> AtisLines(const std::string& atis) {
    TGaugeRecord r = ZeroGaugeRecord();
    FormatAtisLines(r, atis);
    std::vector<std::string> lines;
    for (const auto& line : r.Atis) lines.push_back(GaugeText(line));
    return lines;
}

TEST(GaugeStations, AtisLinesWrapAtFortyCharacters) {
    const std::vector<std::string> blanks(12, " ");
    auto lines = AtisLines("");
    EXPECT_EQ(lines[0], "ATIS not available");
    EXPECT_EQ(lines[1], "");

    lines = AtisLines(std::string(45, 'W'));
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(40, 'W'));

    lines = AtisLines("a\xA7 b");
    EXPECT_EQ(lines[0], "a ");
    EXPECT_EQ(lines[1], "b ");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), blanks);

    lines = AtisLines("one  two   " + std::string(35, 'c') + " four");
    EXPECT_EQ(lines[0], "one two ");
    EXPECT_EQ(lines[1], std::string(35, 'c') + " four");

    // Text past line 14 is dropped.
    std::string longAtis;
    for (int i = 0; i < 20; ++i) longAtis += std::string(39, static_cast<char>('a' + i)) + " ";
    lines = AtisLines(longAtis);
    EXPECT_EQ(lines[13], std::string(39, 'n') + " ");
}

TEST(GaugeLink, WritesNothingWithoutOutputAndReportsAMissingFolderOnlyForStations) {
    const std::string folder = testsupport::MakeScratchFolder("gauge-link");
    TSettings settings;
    settings.FsPath = folder;
    settings.GaugeOutput = 0;
    TGaugeLinkValues link;
    // GaugeOutput 0 skips writing whatever the folder, so no olgauge.dat appears.
    EXPECT_EQ(WriteGaugeData(1, settings, link, nullptr, nullptr), TGaugeWriteResult::Skipped);
    EXPECT_FALSE(testsupport::FileExists(folder + "olgauge.dat"));

    settings.GaugeOutput = 1;
    settings.FsPath = folder + "nowhere";
    // With a missing folder, mode 1 is quietly skipped, and only mode 2 (the stations) reports
    // FolderMissing.
    EXPECT_EQ(WriteGaugeData(1, settings, link, nullptr, nullptr), TGaugeWriteResult::Skipped);
    EXPECT_EQ(WriteGaugeData(2, settings, link, nullptr, nullptr), TGaugeWriteResult::FolderMissing);
    link.GaugeLanMode = 101;
    EXPECT_TRUE(GaugeSettingsLoaded(settings, link));  // the LAN poll follows the mode in every case
    // The message joins its two lines with a bare "\r".
    EXPECT_EQ(GaugeFolderMissingText("C:\\FS"), "The directory C:\\FS does not exist\rGauge output has been disabled");
}

TEST(GaugeLink, StartUpTakesTheStoredConfigAndShutDownMarksTheProgramClosed) {
    const std::string folder = testsupport::MakeScratchFolder("gauge-startup");
    TSettings settings;
    settings.FsPath = folder;
    settings.GaugeOutput = 1;
    settings.TeamSpeakLogin = "me";
    settings.TeamSpeakPassword = "secret";
    settings.TeamSpeakNickname = "Nick";
    // The stored config is written before start-up so that GaugeSettingsLoaded has values to read
    // back into the link.
    ASSERT_TRUE(WriteGaugeConfigFile(folder, TGaugeConfig{3, 100, 0, 0}));

    TGaugeLinkValues link;
    EXPECT_TRUE(GaugeSettingsLoaded(settings, link));
    EXPECT_EQ(link.GaugeDefaultNetwork, 3);
    EXPECT_EQ(link.GaugeLanMode, 100);
    EXPECT_EQ(link.GaugeReloadOnMove, 0);
    TGaugeConfig cfg{};
    ASSERT_TRUE(ReadGaugeConfigFile(folder, cfg));
    // Start-up marks the program as running in the config file, writes a header whose callsign is
    // "1" and creates ts.cfg from the TeamSpeak settings.
    EXPECT_EQ(cfg.ProgramRunning, 1);
    const auto header = ParseGaugeRecords(testsupport::ReadFileBytes(folder + "olgauge.dat"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(GaugeText(header[0].Callsign), "1");
    TTeamSpeakConfig ts{};
    ASSERT_TRUE(ParseTeamSpeakConfig(testsupport::ReadFileBytes(folder + "ts.cfg"), ts));
    EXPECT_EQ(GaugeText(ts.Password), "secret");

    // Shut-down sets the running flag back to 0 but keeps the LAN mode, removes ts.cfg and
    // rewrites the header with callsign "0".
    GaugeShutdown(settings, link);
    ASSERT_TRUE(ReadGaugeConfigFile(folder, cfg));
    EXPECT_EQ(cfg.ProgramRunning, 0);
    EXPECT_EQ(cfg.LanMode, 100);
    EXPECT_FALSE(testsupport::FileExists(folder + "ts.cfg"));
    EXPECT_EQ(GaugeText(ParseGaugeRecords(testsupport::ReadFileBytes(folder + "olgauge.dat"))[0].Callsign), "0");
}

}  // namespace
}  // namespace orvalink
