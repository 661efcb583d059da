/*
 * Tests the FSUIPC link in FPCuser against fsim_peer, a fake simulator process whose faults are
 * chosen by its command line. Each test starts the simulator through the fixture, opens the link,
 * queues reads and writes, runs FsuipcProcess and then asks the simulator window for the values it
 * holds. BlockName and BlockStillMapped rebuild the name of the shared memory block from the
 * process id and FsuipcOpenCount. They check that no open, failed or successful, leaves that block
 * held once the link is closed. Short timings are set up front so that a hanging simulator ends
 * quickly, and the defaults are put back afterwards.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "simlink/GaugeFiles.h"
#include "simlink/win32/FPCuser.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

// A private message the fake simulator answers with the value stored at offset wParam, lParam
// bytes wide.
constexpr UINT kGetValue = WM_APP + 1;

// The fake simulator beside the test, with the faults given on its command line.
class FsuipcWineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Short waits so that a simulator that never answers costs about a second.
        FsuipcUseTimings(TFsuipcTimings{100, 10, 10});
    }
    // Closing here and putting the default timings back keeps one test's open link or short waits
    // from reaching the next test.
    void TearDown() override {
        FsuipcClose();
        FsuipcUseTimings(TFsuipcTimings{});
    }
    void StartSimulator(const std::vector<std::string>& args = {}) {
        ASSERT_TRUE(simulator.Start("fsim_peer", args)) << simulator.Error();
    }
    // Sends straight to the simulator's window, outside the link, and returns 0xDEADBEEF when no
    // window of that class exists.
    std::uint32_t SimulatorValue(std::uint32_t offset, int size, const char* windowClass = "UIPCMAIN") {
        HWND window = FindWindowA(windowClass, nullptr);
        return window ? static_cast<std::uint32_t>(SendMessageA(window, kGetValue, offset, size)) : 0xDEADBEEF;
    }
    // The block name of an open: the last one's, or the next one's (ahead 1).
    static std::string BlockName(unsigned ahead = 0) {
        char name[64];
        // Process id and open count are both written in hex; ahead 1 gives the name the next
        // FsuipcOpen will try.
        std::snprintf(name, sizeof name, "FSASMLIB:IPC:%lX:%X", GetCurrentProcessId(), FsuipcOpenCount() + ahead);
        return name;
    }
    // Whether anyone still holds the block of the last open.
    static bool BlockStillMapped() {
        // OpenFileMappingA only succeeds while some handle to the named mapping is still open, and
        // the test's own handle is closed right away.
        HANDLE h = OpenFileMappingA(FILE_MAP_READ, FALSE, BlockName().c_str());
        if (h) CloseHandle(h);
        return h != nullptr;
    }

    testsupport::PeerProcess simulator;
    DWORD result = 0xFFFF;
};

TEST_F(FsuipcWineTest, WithoutASimulatorOpenFailsAndHoldsNothing) {
    EXPECT_FALSE(FsuipcOpen(0, result));
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcNoFs));
    // A running simulator that shows no window is reported the same way as no simulator.
    StartSimulator({"--no-window"});
    EXPECT_FALSE(FsuipcOpen(0, result));
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcNoFs));
    EXPECT_FALSE(BlockStillMapped());
    std::int32_t v = 0;
    // Reads and Process calls before any successful open are refused with kFsuipcNotOpen rather
    // than queued.
    EXPECT_FALSE(FsuipcRead(kOffsetLatitude, 4, &v, result));
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcNotOpen));
    EXPECT_FALSE(FsuipcProcess(result));
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcNotOpen));
    FsuipcClose();
}

TEST_F(FsuipcWineTest, OpenReadWriteAndCloseAgainstTheSimulator) {
    StartSimulator({"--lat=40.6398", "--lon=-73.7789", "--sim-version=FADE0008"});
    ASSERT_TRUE(FsuipcOpen(8, result)) << result;
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcOk));
    EXPECT_EQ(FsuipcVersion(), 0x34000000u);
    EXPECT_EQ(FsuipcSimulatorVersion(), 8u);
    EXPECT_EQ(SimulatorValue(0x330A, 2), 1004u);

    EXPECT_FALSE(FsuipcOpen(0, result));  // busy, and left working
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcOpen));
    // Process with nothing queued reports kFsuipcNoData.
    EXPECT_FALSE(FsuipcProcess(result));
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcNoData));

    std::int32_t lat = 0, lon = 0;
    const char text[] = "EDDF_TWR is now online";
    const std::int16_t seconds = 12;
    // The reads and writes are queued, and their effects are checked only after FsuipcProcess has
    // run.
    ASSERT_TRUE(FsuipcRead(kOffsetLatitude, 4, &lat, result));
    ASSERT_TRUE(FsuipcRead(kOffsetLongitude, 4, &lon, result));
    ASSERT_TRUE(FsuipcWrite(kOffsetMessageText, sizeof text, text, result));
    ASSERT_TRUE(FsuipcWrite(kOffsetMessageTime, 2, &seconds, result));
    ASSERT_TRUE(FsuipcProcess(result)) << result;
    EXPECT_NEAR(LatitudeDegrees(lat), 40.6398, 1e-5);
    EXPECT_NEAR(LongitudeDegrees(lon), -73.7789, 1e-5);
    EXPECT_EQ(SimulatorValue(0x3380, 4), 0x46444445u);  // "EDDF"
    EXPECT_EQ(SimulatorValue(0x32FA, 2), 12u);

    FsuipcClose();
    EXPECT_FALSE(BlockStillMapped());
    // A second close with nothing open must not fail.
    FsuipcClose();
}

TEST_F(FsuipcWineTest, ASimulatorThatWentAwayIsASendErrorAndEmptiesTheQueue) {
    StartSimulator();
    ASSERT_TRUE(FsuipcOpen(0, result)) << result;
    // The simulator is stopped after a successful open, so only the next exchange can find out it
    // is gone.
    simulator.Stop();
    std::int32_t lat = 0;
    ASSERT_TRUE(FsuipcRead(kOffsetLatitude, 4, &lat, result));
    EXPECT_FALSE(FsuipcProcess(result));
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcSendMsg));
    // The second Process finds the queue empty, which shows the failed exchange dropped the queued
    // read.
    EXPECT_FALSE(FsuipcProcess(result));
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcNoData));
}

TEST_F(FsuipcWineTest, TuningComOneWritesTheBcdFrequency) {
    StartSimulator();
    // FsuipcTuneCom1 opens and closes the link by itself; 122.80 is written as the BCD digits
    // 2280, with the leading 1 left out.
    ASSERT_TRUE(FsuipcTuneCom1(122.80));
    EXPECT_EQ(SimulatorValue(0x034E, 2), 0x2280u);
    ASSERT_TRUE(FsuipcTuneCom1(118.005));  // 11800.5 rounds to even
    // 118.005 gives 11800.5 hundredths, rounded to 11800, whose last four digits 1800 are stored
    // as BCD.
    EXPECT_EQ(SimulatorValue(0x034E, 2), 0x1800u);
    // 99.0 is refused and leaves the stored frequency as it was.
    EXPECT_FALSE(FsuipcTuneCom1(99.0));
    EXPECT_EQ(SimulatorValue(0x034E, 2), 0x1800u);
    EXPECT_FALSE(BlockStillMapped());
}

TEST_F(FsuipcWineTest, EveryFaultOfTheSimulatorEndsInItsCodeWithNothingHeld) {
    struct Case {
        std::vector<std::string> args;
        int requested;
        int code;
    } cases[] = {
        {{"--class=FS98MAIN"}, 0, kFsuipcOk},
        {{"--no-version"}, 0, kFsuipcVersion},
        {{"--class=FS98MAIN", "--no-version"}, 0, kFsuipcRunning},
        {{"--fsuipc-version=19980004"}, 0, kFsuipcVersion},
        {{"--sim-version=12340008"}, 0, kFsuipcVersion},
        {{"--sim-version=FADE0007"}, 8, kFsuipcWrongFs},
        {{"--reply=0"}, 0, kFsuipcData},
        {{"--malformed=size"}, 0, kFsuipcData},
        {{"--malformed=type"}, 0, kFsuipcData},
        {{"--malformed=ones"}, 0, kFsuipcData},
        {{"--hang"}, 0, kFsuipcTimeout},
    };
    for (const Case& c : cases) {
        // Joins the first two arguments so a failing case can be told apart in the output.
        const std::string name = c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0];
        StartSimulator(c.args);
        // Open returns true only in the kFsuipcOk case, and every case must end with the block
        // released.
        EXPECT_EQ(FsuipcOpen(c.requested, result), c.code == kFsuipcOk) << name;
        EXPECT_EQ(result, static_cast<DWORD>(c.code)) << name;
        FsuipcClose();
        EXPECT_FALSE(BlockStillMapped()) << name;
        simulator.Stop();
    }
}

TEST_F(FsuipcWineTest, ABlockNameAlreadyInUseIsRefusedAndLeftToItsOwner) {
    StartSimulator();
    // Takes the name the next open will use, before the link can create it.
    HANDLE squatter = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0x8000, BlockName(1).c_str());
    ASSERT_NE(squatter, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(squatter, FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    view[0] = 'Q';

    EXPECT_FALSE(FsuipcOpen(0, result));
    EXPECT_EQ(result, static_cast<DWORD>(kFsuipcMap));
    EXPECT_EQ(view[0], 'Q');
    // The failed open still counts, so the last open's name is now the squatter's block, which the
    // link left alone.
    EXPECT_TRUE(BlockStillMapped());
    UnmapViewOfFile(view);
    CloseHandle(squatter);
    EXPECT_FALSE(BlockStillMapped());  // the link kept no handle of its own

    // The next open uses a new name and succeeds.
    ASSERT_TRUE(FsuipcOpen(0, result)) << result;
}

TEST_F(FsuipcWineTest, ASimulatorKeepingEarlierBlocksOpenIsOpenedAgainAndAgain) {
    // With --keep-blocks the simulator holds earlier blocks, so each open has to use a name of its
    // own.
    StartSimulator({"--keep-blocks"});
    for (int open = 0; open < 3; ++open) {
        ASSERT_TRUE(FsuipcOpen(0, result)) << open << ": " << result;
        FsuipcClose();
    }
    EXPECT_TRUE(FsuipcTuneCom1(122.80));
    EXPECT_EQ(SimulatorValue(0x034E, 2), 0x2280u);
}

TEST_F(FsuipcWineTest, TheAircraftPositionReachesTheStationFile) {
    StartSimulator({"--lat=50.0333", "--lon=8.5706"});
    // Row 0 is left blank, as the station rows count from 1.
    TTextTable atc(2, std::vector<std::string>(kAtcColumns));
    atc[1][acCallsign] = "EDDF_TWR";
    atc[1][acLatitude] = "50.03";
    atc[1][acLongitude] = "8.57";
    atc[1][acVisualRange] = "50";
    TGaugeStationSource source;
    source.AtcData = &atc;
    source.NetworkName = "IVAO";
    source.Controllers.push_back({1, "Frankfurt Tower"});

    TSettings settings;
    settings.GaugeOutput = 1;
    settings.FsPath = testsupport::MakeScratchFolder("gauge-fsuipc");
    TFsuipcPositionSource position;
    // The position comes through a live FSUIPC read; EDDF_TWR is in range of it and is only
    // listed, so it is written as kGaugeKindInRange.
    ASSERT_EQ(WriteGaugeData(2, settings, TGaugeLinkValues{}, &source, &position), TGaugeWriteResult::Written);
    const auto records = ParseGaugeRecords(testsupport::ReadFileBytes(settings.FsPath + "olgauge.dat"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(GaugeText(records[1].Callsign), "EDDF_TWR");
    EXPECT_EQ(records[1].Kind, kGaugeKindInRange);
    EXPECT_FALSE(BlockStillMapped());

    simulator.Stop();  // without the simulator only the header is written
    // With no position there is nothing in range and nothing is selected, so only the header
    // record is written.
    ASSERT_EQ(WriteGaugeData(2, settings, TGaugeLinkValues{}, &source, &position), TGaugeWriteResult::Written);
    EXPECT_EQ(ParseGaugeRecords(testsupport::ReadFileBytes(settings.FsPath + "olgauge.dat")).size(), 1u);
}

}  // namespace
}  // namespace orvalink
