/*
 * Tests the byte layouts the program shares with the gauge. A station record is fixed-width
 * NUL-padded text plus one little-endian integer, 760 bytes in all. The config file holds four
 * little-endian integers, and ts.cfg holds three 21-byte texts. The tests also check range checks
 * on reading, whole-file replacement, and folder checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "simlink/GaugeFiles.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

// Little-endian bytes of a 32-bit value, as the gauge reads them.
std::string Le32(std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// Pads with NULs, or cuts, to the field's full width, including room for its terminator.
std::string Field(const std::string& text, std::size_t width) {
    std::string f = text;
    f.resize(width, '\0');
    return f;
}

TEST(GaugeFiles, StationRecordIsLaidOutByteForByte) {
    TGaugeRecord r = ZeroGaugeRecord();
    SetGaugeText(r.Callsign, "EDDF_TWR_AND_MORE_THAN_FIFTEEN");
    SetGaugeText(r.Name, "Jos\xE9 Example");
    SetGaugeText(r.Position, "Frankfurt Tower");
    SetGaugeText(r.Frequency, "119.9000");
    SetGaugeText(r.Voice, "voice.example.net/eddf_twr");
    r.Kind = 0x01020304;
    SetGaugeText(r.Atis[0], "Line one");
    SetGaugeText(r.Atis[13], std::string(60, 'x'));
    SetGaugeText(r.RetrievedAt, "Retrieved at 12:34Z");

    std::string expected = Field("EDDF_TWR_AND_MO", 16) + Field("Jos\xE9 Example", 41) +
                           Field("Frankfurt Tower", 41) + Field("119.900", 8) +
                           Field("voice.example.net/eddf_twr", 54) + Le32(0x01020304) + Field("Line one", 41);
    for (int i = 1; i < 13; ++i) expected += std::string(41, '\0');
    expected += Field(std::string(40, 'x'), 41) + Field("Retrieved at 12:34Z", 22);
    // 16 + 41 + 41 + 8 + 54 + 4 + 14 × 41 + 22 = 760.
    ASSERT_EQ(expected.size(), 760u);
    EXPECT_EQ(GaugeRecordsBytes({r}), expected);

    const auto back = ParseGaugeRecords(expected + std::string(100, 'z'));  // a partial record is ignored
    ASSERT_EQ(back.size(), 1u);
    // memcmp over the whole record shows that the padding bytes round-trip too.
    EXPECT_EQ(std::memcmp(&back[0], &r, sizeof r), 0);
    EXPECT_EQ(GaugeText(back[0].Callsign), "EDDF_TWR_AND_MO");
}

TEST(GaugeFiles, TextOfAFieldWithoutTerminatorStopsAtItsWidth) {
    char field[4] = {'a', 'b', 'c', 'd'};
    // With no NUL, the text stops at the array width, 4 here.
    EXPECT_EQ(GaugeText(field), "abcd");
}

TEST(GaugeFiles, ConfigIsFourLittleEndianIntegersAndIsRangeCheckedOnRead) {
    const TGaugeConfig config{2, 101, 0, 1};
    const std::string bytes = GaugeConfigBytes(config);
    EXPECT_EQ(bytes, Le32(2) + Le32(101) + Le32(0) + Le32(1));

    TGaugeConfig back{};
    ASSERT_TRUE(ParseGaugeConfig(bytes, back));
    EXPECT_EQ(back.DefaultNetwork, 2);
    EXPECT_EQ(back.LanMode, 101);
    EXPECT_EQ(back.ReloadOnMove, 0);

    // Out-of-range values are replaced. Network 0 becomes 1, LAN mode 50 becomes 0, and 7 and
    // 0x80000000 become 1.
    ASSERT_TRUE(ParseGaugeConfig(Le32(0) + Le32(50) + Le32(7) + Le32(0x80000000u), back));
    EXPECT_EQ(back.DefaultNetwork, 1);
    EXPECT_EQ(back.LanMode, 0);
    EXPECT_EQ(back.ReloadOnMove, 1);
    EXPECT_EQ(back.ProgramRunning, 1);

    // Fifteen bytes, one short of four integers, are refused.
    EXPECT_FALSE(ParseGaugeConfig(bytes.substr(0, 15), back));
}

TEST(GaugeFiles, TeamSpeakConfigCutsEachTextToTwentyCharacters) {
    const auto config = MakeTeamSpeakConfig("login", std::string(25, 'p'), "");
    // 25 characters are cut to 20, and each field takes 21 bytes with its terminator.
    EXPECT_EQ(TeamSpeakConfigBytes(config), Field("login", 21) + Field(std::string(20, 'p'), 21) + Field("", 21));

    std::string hostile(63, 'Q');  // no terminators at all
    TTeamSpeakConfig back{};
    // 63 bytes are three 21-byte fields. Read back without terminators, the text still stops at 20
    // characters; 62 bytes are refused.
    ASSERT_TRUE(ParseTeamSpeakConfig(hostile, back));
    EXPECT_EQ(GaugeText(back.Nickname), std::string(20, 'Q'));
    EXPECT_FALSE(ParseTeamSpeakConfig(hostile.substr(1), back));
}

TEST(GaugeFiles, FilesAreReplacedWholeAndLeaveNoTemporaryBehind) {
    const std::string folder = testsupport::MakeScratchFolder("gauge-files");
    ASSERT_TRUE(WriteGaugeConfigFile(folder, TGaugeConfig{3, 100, 1, 1}));
    // A second write replaces the first whole and leaves no olgauge.cfg.tmp.
    ASSERT_TRUE(WriteGaugeConfigFile(folder, TGaugeConfig{2, 0, 0, 0}));
    TGaugeConfig back{};
    ASSERT_TRUE(ReadGaugeConfigFile(folder, back));
    EXPECT_EQ(back.DefaultNetwork, 2);
    EXPECT_EQ(back.ProgramRunning, 0);
    EXPECT_FALSE(testsupport::FileExists(folder + "olgauge.cfg.tmp"));

    EXPECT_TRUE(FolderExists(folder));
    // A folder is found with or without its trailing separator. A file, a missing name, or an
    // empty path is not a folder, and writing into a missing folder fails.
    EXPECT_TRUE(FolderExists(folder.substr(0, folder.size() - 1)));
    EXPECT_FALSE(FolderExists(folder + "olgauge.cfg"));
    EXPECT_FALSE(FolderExists(folder + "missing"));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(WriteGaugeConfigFile(folder + "missing", TGaugeConfig{1, 0, 1, 1}));
}

}  // namespace
}  // namespace orvalink
