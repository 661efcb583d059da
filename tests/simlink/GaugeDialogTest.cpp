/*
 * Tests the gauge settings dialog. Stored settings are split into radio-group indexes and joined
 * back, controls are enabled from the exchange flag, and a close is checked for a valid simulator
 * folder. A confirmed dialog writes olgauge.cfg, ts.cfg and olgauge.dat, and tells whether
 * ollan.dat is to be polled.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "simlink/GaugeDialog.h"
#include "simlink/GaugeFiles.h"
#include "simlink/GaugeLink.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

TEST(GaugeDialog, LanModeSplitsIntoTheTwoRadioGroupsAndBack) {
    struct Case {
        int lanMode, fs, rw;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {100, 1, 0}, {101, 1, 1}};
    for (const Case& c : cases) {
        TSettings settings;
        TGaugeLinkValues link;
        link.GaugeLanMode = c.lanMode;
        link.GaugeDefaultNetwork = 3;
        const auto values = GaugeDialogValuesFrom(settings, link);
        EXPECT_EQ(values.LanFsIndex, c.fs) << c.lanMode;
        EXPECT_EQ(values.LanRwIndex, c.rw) << c.lanMode;
        // NetworkIndex is zero-based, so network 3 shows as index 2 and is stored back as 3.
        EXPECT_EQ(values.NetworkIndex, 2);
        TGaugeLinkValues back;
        StoreGaugeDialogValues(values, settings, back);
        EXPECT_EQ(back.GaugeLanMode, c.lanMode);
        EXPECT_EQ(back.GaugeDefaultNetwork, 3);
    }
}

TEST(GaugeDialog, VoiceGroupNeedsTheExchangeAndDifferentComputers) {
    // The gauge controls follow only the first argument. The voice group also needs a nonzero
    // second argument.
    EXPECT_FALSE(GaugeDialogEnabling(false, 1).GaugeControls);
    EXPECT_FALSE(GaugeDialogEnabling(false, 1).VoiceGroup);
    EXPECT_TRUE(GaugeDialogEnabling(true, 0).GaugeControls);
    EXPECT_FALSE(GaugeDialogEnabling(true, 0).VoiceGroup);
    EXPECT_TRUE(GaugeDialogEnabling(true, 1).VoiceGroup);
}

TEST(GaugeDialog, OkNeedsASimulatorFolderOnlyWithTheExchangeOn) {
    const std::string fs = testsupport::MakeScratchFolder("gauge-dialog");
    std::filesystem::create_directory(fs + "aircraft");
    TGaugeDialogValues values;
    values.Path = fs;
    std::string warning;
    // The first argument is true for OK and false for cancel. With the exchange off, or on cancel,
    // the path is not checked.
    EXPECT_TRUE(GaugeDialogMayClose(true, values, warning));  // exchange off: any path
    values.GaugeEnabled = true;
    EXPECT_TRUE(GaugeDialogMayClose(false, values, warning));  // cancel
    // With the exchange on, OK needs a folder that has a "gauges" subfolder; "aircraft" alone is
    // refused. An empty path is also refused.
    EXPECT_FALSE(GaugeDialogMayClose(true, values, warning));  // no "gauges"
    EXPECT_EQ(warning, "The Flight Simulator path entered is not a valid FS directory\r\rPlease provide a valid FS path");
    std::filesystem::create_directory(fs + "gauges");
    EXPECT_TRUE(GaugeDialogMayClose(true, values, warning));
    EXPECT_TRUE(warning.empty());
    values.Path.clear();
    EXPECT_FALSE(GaugeDialogMayClose(true, values, warning));
}

}  // namespace
}  // namespace orvalink

namespace orvalink {
namespace {

TEST(GaugeDialog, OkWritesTheThreeFilesAndSetsTheLanPoll) {
    const std::string fs = testsupport::MakeScratchFolder("gauge-dialog-ok");
    TSettings settings;
    TGaugeLinkValues link;
    TGaugeDialogValues values;
    values.GaugeEnabled = true;
    values.Path = fs;
    values.NetworkIndex = 1;
    values.LanFsIndex = 1;
    // NetworkIndex 1 is stored as DefaultNetwork 2, and LanFsIndex 1 as LanMode 100.
    StoreGaugeDialogValues(values, settings, link);

    const auto outcome = GaugeSettingsConfirmed(settings, link, nullptr, nullptr);
    EXPECT_TRUE(outcome.PollLanFile);
    EXPECT_EQ(outcome.StationFile, TGaugeWriteResult::Written);
    TGaugeConfig cfg{};
    ASSERT_TRUE(ReadGaugeConfigFile(fs, cfg));
    EXPECT_EQ(cfg.DefaultNetwork, 2);
    EXPECT_EQ(cfg.LanMode, 100);
    EXPECT_EQ(cfg.ProgramRunning, 1);
    EXPECT_TRUE(testsupport::FileExists(fs + "ts.cfg"));
    EXPECT_EQ(ParseGaugeRecords(testsupport::ReadFileBytes(fs + "olgauge.dat")).size(), 1u);

    values.GaugeEnabled = false;
    values.LanFsIndex = 0;
    StoreGaugeDialogValues(values, settings, link);
    // The station file is removed first, so its absence afterward shows that a disabled confirm
    // did not write it.
    std::remove((fs + "olgauge.dat").c_str());
    const auto off = GaugeSettingsConfirmed(settings, link, nullptr, nullptr);
    EXPECT_FALSE(off.PollLanFile);
    EXPECT_EQ(off.StationFile, TGaugeWriteResult::Skipped);
    EXPECT_FALSE(testsupport::FileExists(fs + "olgauge.dat"));
}

}  // namespace
}  // namespace orvalink
