// The main window's end of the gauge exchange: the gauge files at start-up
// and shut-down, commands by broadcast from another process and by the LAN
// file, the aircraft position from the fake simulator, and the settings
// dialog opened from the menu; and the whole exchange with the gauge module
// itself running in our gauge host.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "data/GlobalUnit.h"
#include "simlink/GaugeFormats.h"
#include "simlink/VoiceHandOver.h"
#include "simlink/win32/GaugeExchange.h"
#include "simlink/win32/GaugesUnit.h"
#include "tests/fakes/StatusGenerator.h"
#include "tests/peers/win32/GaugeHost.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedFolderDialog.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/MainTray.h"
#include "ui/win32/MainUnit.h"
#include "weather/WeatherText.h"
#include "weather/win32/MetarUnit.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

// A simulator folder as the gauge settings accept it, without a trailing separator.
std::string SimulatorFolder(const std::string& name) {
    std::string folder = testsupport::MakeScratchFolder(name);
    CreateDirectoryA((folder + "aircraft").c_str(), nullptr);
    CreateDirectoryA((folder + "gauges").c_str(), nullptr);
    folder.pop_back();
    return folder;
}

std::string InFolder(const std::string& folder, const char* name) { return folder + "\\" + name; }

void WriteConfig(const std::string& folder, TGaugeConfig config) {
    testsupport::WriteFileBytes(InFolder(folder, kGaugeConfigFileName),
                                std::string(reinterpret_cast<const char*>(&config), sizeof config));
}

TGaugeConfig ReadConfig(const std::string& folder) {
    TGaugeConfig config{};
    const std::string bytes = testsupport::ReadFileBytes(InFolder(folder, kGaugeConfigFileName));
    EXPECT_EQ(bytes.size(), sizeof config);
    std::memcpy(&config, bytes.data(), std::min(bytes.size(), sizeof config));
    return config;
}

std::vector<TGaugeRecord> ReadStations(const std::string& folder) {
    const std::string bytes = testsupport::ReadFileBytes(InFolder(folder, kGaugeStationFileName));
    EXPECT_EQ(bytes.size() % sizeof(TGaugeRecord), 0u);
    std::vector<TGaugeRecord> records(bytes.size() / sizeof(TGaugeRecord));
    if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(TGaugeRecord));
    return records;
}

using testsupport::PumpUntil;

std::string RunFolder(const std::string& name, const std::string& fakeNet, const std::string& fsFolder,
                      int gaugeOutput) {
    return maintest::RunFolder(name, "[DisplayParameters]\r\nShow welcome screen=0\r\n"
                                     "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + fakeNet + "/vatsim\r\n"
                                     "Outdated Data Warning=-1\r\nAutoload interval=5\r\n"
                                     "TeamSpeak Nickname=Pilot\r\n"
                                     "[GaugeSettings]\r\nFS Path=" + fsFolder + "\r\nGauge output=" +
                                     std::to_string(gaugeOutput) + "\r\n"
                                     "[OtherParameters]\r\nVersion=202\r\n");
}

class MainGaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(network.Start("fakenet_peer", NetworkArgs())) << network.Error();
        fakeNet = "http://127.0.0.1:" + std::to_string(network.Port());
        NetworkData = TNetworkData{};
    }
    virtual std::vector<std::string> NetworkArgs() const { return {"--clients", "80"}; }
    void Open(const std::string& folder) {
        main = std::make_unique<TMainF>(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe", nullptr, &folders});
        ASSERT_TRUE(main->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_FALSE(main->TerminationRequested());
    }
    void Close() {
        SendMessageA(main->Handle(), WM_CLOSE, 0, 0);
        maintest::DropQuit();
    }
    void Broadcast(const std::string& code) {
        testsupport::PeerProcess gauge;
        ASSERT_TRUE(gauge.Start("olgauge_peer", {"--broadcast=" + code})) << gauge.Error();
    }
    int DataFetches() { return maintest::DataFetches(network.Port()); }
    bool LoadDone() {
        return main->ActivityState() == 0 && !main->Session().LoadRunning();
    }

    testsupport::PeerProcess network;
    std::string fakeNet;
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    testsupport::ScriptedFolderDialog folders;
    std::unique_ptr<TMainF> main;
};

TEST_F(MainGaugeTest, BroadcastsReloadAndSwitchTheTimerAndThePositionReachesTheStationFile) {
    const std::string fs = SimulatorFolder("maingauge-fs");
    WriteConfig(fs, TGaugeConfig{2, 1, 0, 0});
    Open(RunFolder("maingauge-run", fakeNet, fs, 1));

    // Start-up: the stored gauge values kept, the program running, the
    // header alone, the voice login.
    const TGaugeConfig running = ReadConfig(fs);
    EXPECT_EQ(running.DefaultNetwork, 2);
    EXPECT_EQ(running.LanMode, 1);
    EXPECT_EQ(running.ReloadOnMove, 0);
    EXPECT_EQ(running.ProgramRunning, 1);
    ASSERT_EQ(ReadStations(fs).size(), 1u);
    EXPECT_STREQ(ReadStations(fs)[0].Callsign, "1");
    EXPECT_EQ(testsupport::ReadFileBytes(InFolder(fs, kTeamSpeakConfigFileName)).size(), sizeof(TTeamSpeakConfig));
    EXPECT_FALSE(main->Timer5().Enabled());

    // "Load VATSIM" from another process; the gauge has taken the header away.
    DeleteFileA(InFolder(fs, kGaugeStationFileName).c_str());
    Broadcast("1");
    ASSERT_TRUE(PumpUntil([] { return NetworkData.CurrentNetwork == 2; }));
    ASSERT_TRUE(PumpUntil([&] { return main->ActivityState() == 0 && !main->Session().LoadRunning(); }));
    std::vector<TGaugeRecord> records = ReadStations(fs);
    ASSERT_GE(records.size(), 1u);
    EXPECT_EQ(std::string(records[0].Name).rfind("VATSIM data of ", 0), 0u) << records[0].Name;

    // Automatic reload on and off as the gauge reports it.
    Broadcast("-2");
    ASSERT_TRUE(PumpUntil([&] { return main->Gauge().Link().GaugeFsState == 2; }));
    EXPECT_TRUE(main->Timer2().Enabled());
    EXPECT_EQ(main->Timer2().Interval(), 5 * 60000);
    Broadcast("-1");
    ASSERT_TRUE(PumpUntil([&] { return main->Gauge().Link().GaugeFsState == 1; }));
    EXPECT_FALSE(main->Timer2().Enabled());

    // With the simulator's aircraft at a controller's position, that
    // controller is listed as within range (data of real positions, which
    // the reference data identify).
    const std::string dataFile = testsupport::MakeScratchFolder("maingauge-data") + "generated.sat";
    std::string generated = bench::GenerateStatusFile(200);
    const std::size_t stamp = generated.find("UPDATE = 2026");
    ASSERT_NE(stamp, std::string::npos);
    generated.replace(stamp, 13, "UPDATE = 2027");  // newer than the data on show
    testsupport::WriteFileBytes(dataFile, generated);
    ASSERT_EQ(main->Session().LoadDataFile(dataFile), LoadOutcome::Loaded)
        << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    ASSERT_GT(main->ControllersModel().active.Count(), 0);
    const ListItem& first = main->ControllersModel().active.Item(0);
    const std::vector<std::string>& row = NetworkData.AtcData[static_cast<std::size_t>(first.row)];
    const std::string callsign = row[acCallsign].substr(0, 15);
    testsupport::PeerProcess simulator;
    ASSERT_TRUE(simulator.Start("fsim_peer", {"--lat=" + row[acLatitude], "--lon=" + row[acLongitude]}))
        << simulator.Error();
    main->FillAllPages(4, "refill");
    records = ReadStations(fs);
    bool listed = false;
    for (std::size_t i = 1; i < records.size(); ++i)
        if (callsign == records[i].Callsign) listed = records[i].Kind == kGaugeKindInRange;
    EXPECT_TRUE(listed) << callsign;
    simulator.Stop();

    // Shut-down: not running, no voice login left, status "0".
    Close();
    EXPECT_EQ(ReadConfig(fs).ProgramRunning, 0);
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kTeamSpeakConfigFileName)));
    records = ReadStations(fs);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].Callsign, "0");
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

TEST_F(MainGaugeTest, Timer5TakesTheLanFileOfAnotherProcess) {
    const std::string fs = SimulatorFolder("maingauge-lan");
    WriteConfig(fs, TGaugeConfig{1, 100, 1, 0});
    Open(RunFolder("maingauge-lan-run", fakeNet, fs, 1));
    ASSERT_TRUE(main->Timer5().Enabled());

    const auto writeLanFile = [&](const char* code) {
        testsupport::PeerProcess gauge;
        ASSERT_TRUE(gauge.Start("olgauge_peer", {"--lan=" + fs + "/", std::string("--code=") + code}))
            << gauge.Error();
    };
    writeLanFile("-2");
    ASSERT_TRUE(PumpUntil([&] { return main->Gauge().Link().GaugeFsState == 2; }));
    EXPECT_TRUE(main->Timer2().Enabled());
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kGaugeLanFileName)));

    writeLanFile("1");
    ASSERT_TRUE(PumpUntil([] { return NetworkData.CurrentNetwork == 2; }));
    ASSERT_TRUE(PumpUntil([&] { return main->ActivityState() == 0 && !main->Session().LoadRunning(); }));
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kGaugeLanFileName)));
    Close();
}

// The gauge asks for a load while another activity runs: the load waits
// for it and runs when it ends, whichever activity it is and however it
// ends (the weather window's requests through their own lock, the ATIS with
// its state left last).
class MainGaugeActivitiesTest : public MainGaugeTest {
protected:
    // Servers and voice servers on loopback, which answer a ping.
    std::vector<std::string> NetworkArgs() const override {
        return {"--clients", "80", "--loopback", "--refdata", testsupport::SourcePath("refdata/orvalink.dat")};
    }
};

TEST_F(MainGaugeActivitiesTest, ALoadAskedDuringAnActivityRunsWhenItEnds) {
    Open(RunFolder("maingauge-activities", fakeNet, "", 0));
    ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    ASSERT_TRUE(PumpUntil([&] { return LoadDone(); }));
    TAirportPage& airport = main->Places().Airport();
    airport.AirportE().SetText("EGLL");
    SendMessageA(airport.AirportE().Handle(), WM_CHAR, VK_RETURN, 0);
    winui::ListView& controllers =
        main->List(main->List(TMainF::kAtcLv1Id).ItemCount() > 0 ? TMainF::kAtcLv1Id : TMainF::kAtcLv2Id);
    ASSERT_GT(controllers.ItemCount(), 0);
    const std::string callsign =
        NetworkData.AtcData[static_cast<std::size_t>(controllers.Model().Item(0).row)][acCallsign];

    const struct {
        const char* name;
        std::vector<int> states;  // of the activity
        const char* path;         // of its request; none: it asks no web server
        std::function<void()> run;
    } activities[] = {
        {"weather window request", {4}, "/metar.php",
         [&] { SendMessageA(main->Handle(), WM_COMMAND, TMainF::kAirport2Cmd, 0); }},
        {"airport page's METAR", {4}, "/metar.php", [&] { airport.MetarB().Click(); }},
        {"ATIS", {5}, "/atis.php",
         [&] {
             controllers.SelectIndex(0);
             controllers.onDoubleClick(0);
             main->Details().RequestAtis(callsign);
         }},
        {"ping", {3}, nullptr, [&] { main->ServersPage().PingBtnClick(); }},
        {"voice page", {2, 6}, nullptr,
         [&] {
             main->VoicePage().RWServerCB().SetSelectedIndex(0);
             main->VoicePage().RWServerCBChange(true);
         }},
    };
    for (const auto& activity : activities) {
        SCOPED_TRACE(activity.name);
        const int fetches = DataFetches();
        bool asked = false;
        // The gauge's "load VATSIM", as the activity's first message goes.
        winui::MessagePump::SetBeforeDispatch([&](const MSG&) {
            if (asked || std::find(activity.states.begin(), activity.states.end(), main->ActivityState()) ==
                             activity.states.end())
                return;
            asked = true;
            SendMessageA(main->Handle(), main->GaugeCommandMessage(), 1, 0);
        });
        PostMessageA(main->Handle(), WM_NULL, 0, 0);
        testsupport::HttpGetText(network.Port(), "/control/slow/on");
        activity.run();
        winui::MessagePump::SetBeforeDispatch(nullptr);
        testsupport::HttpGetText(network.Port(), "/control/slow/off");
        ASSERT_TRUE(asked);
        EXPECT_TRUE(PumpUntil([&] { return DataFetches() == fetches + 1 && LoadDone(); }))
            << "the load asked for did not run";
        // After the activity's own request, not in the middle of it.
        if (activity.path) {
            const std::string log = testsupport::HttpGetText(network.Port(), "/control/log");
            EXPECT_GT(log.rfind("/vatsim/data"), log.rfind(activity.path)) << log;
        }
        main->CloseDetailsWindows();
    }
    Close();
}

// The weather window's run over the cycle files is one activity from its
// question to its last download: the gauge's load asked while the question
// is open runs after the run, and a reload tick then is skipped.
TEST_F(MainGaugeActivitiesTest, AWeatherRunIsOneActivityForWhatWaitsOnIt) {
    const std::string folder = RunFolder("maingauge-weather-run", fakeNet, "", 0);
    Open(folder);
    ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    ASSERT_TRUE(PumpUntil([&] { return LoadDone(); }));
    main->Settings().AutoloadWhenRestored = 1;
    main->Weather().ICAOReq1Click();
    TMetarF* metar = main->MakeMetarF();
    ASSERT_NE(metar, nullptr);
    metar->Retrieval().Urls.CycleDirectory = fakeNet + "/pub/data/observations/metar/cycles/";
    // The last cycle's file is there, the new one's not: the run asks first.
    const int hour = CurrentCycleHour(SystemClock().Now().utc);
    testsupport::WriteFileBytes(folder + CycleFileName(CycleName(hour, 1)), "");
    const int fetches = DataFetches();
    bool asked = false;
    prompt.whileOpen = [&](const testsupport::ScriptedPrompt::Shown& shown) {
        if (shown.text.rfind("A new NOAA metar cycle file", 0) != 0) return;
        asked = true;
        SendMessageA(main->Handle(), main->GaugeCommandMessage(), 1, 0);
        main->Tray().Timer2Timer();
        EXPECT_EQ(DataFetches(), fetches) << "a load ran in the middle of the weather run";
    };
    metar->ComboBox1Change(kSourceNoaaMetar);
    metar->SetRequestText("ED");
    metar->MetarE1KeyPress();
    prompt.whileOpen = nullptr;
    ASSERT_TRUE(asked);
    EXPECT_GT(metar->MetarLstVw().ItemCount(), 0);
    // The gauge's load once, after the run's downloads; the tick's none.
    EXPECT_TRUE(PumpUntil([&] { return DataFetches() == fetches + 1 && LoadDone(); }))
        << "the load asked for did not run";
    testsupport::Pump();
    EXPECT_EQ(DataFetches(), fetches + 1);
    const std::string log = testsupport::HttpGetText(network.Port(), "/control/log");
    EXPECT_GT(log.rfind("/vatsim/data"), log.rfind("/cycles/")) << log;
    Close();
}

// The gauge module in our host beside the real main window, the simulator's
// folder being the gauge's current one.
class MainWithGaugeBase : public MainGaugeTest {
protected:
    // Controllers at real positions, which the program identifies.
    std::vector<std::string> NetworkArgs() const override {
        return {"--clients", "200", "--refdata", testsupport::SourcePath("refdata/orvalink.dat")};
    }
    // Enough frames for one poll of the station file and the list's next update.
    void Poll() {
        for (int i = 0; i < 21; ++i) host.Frame();
    }
    // A load, with the simulator's aircraft at the first controller's
    // position so that the station file lists it; the station file.
    std::vector<TGaugeRecord> LoadWithAircraftAtAController(const std::string& fs) {
        EXPECT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
        EXPECT_TRUE(PumpUntil([&] { return LoadDone(); }));
        EXPECT_EQ(DataFetches(), 1);
        if (main->ControllersModel().active.Count() == 0) return {};
        const std::vector<std::string>& row =
            NetworkData.AtcData[static_cast<std::size_t>(main->ControllersModel().active.Item(0).row)];
        EXPECT_TRUE(simulator.Start("fsim_peer", {"--lat=" + row[acLatitude], "--lon=" + row[acLongitude]}))
            << simulator.Error();
        main->FillAllPages(4, "refill");
        return ReadStations(fs);
    }

    peers::TGaugeHost host;
    testsupport::PeerProcess simulator;
};

// Over the broadcast or over the LAN file, with the host in this process:
// the list shows what the program loaded, and its data-request button makes
// the program load again.
class MainWithGaugeTest : public MainWithGaugeBase, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        if (!previous_.empty()) SetCurrentDirectoryA(previous_.c_str());
    }
    void EnterFolder(const std::string& folder) {
        char previous[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, previous);
        previous_ = previous;
        ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    }

    std::string previous_;
};

TEST_P(MainWithGaugeTest, TheListShowsTheProgramsStationsAndItsRequestReloads) {
    const bool lan = GetParam();
    const std::string fs = SimulatorFolder(lan ? "maingauge-host-lan" : "maingauge-host");
    WriteConfig(fs, TGaugeConfig{2, lan ? 100 : 0, 0, 0});
    Open(RunFolder(lan ? "maingauge-host-lan-run" : "maingauge-host-run", fakeNet, fs, 1));
    EXPECT_EQ(main->Timer5().Enabled(), lan);
    const std::vector<TGaugeRecord> records = LoadWithAircraftAtAController(fs);
    ASSERT_GE(records.size(), 2u);

    EnterFolder(fs);
    ASSERT_TRUE(host.Load(testsupport::BinaryPath("gauge/fs2004/orvalink.gau"))) << host.Error();
    host.Install();
    Poll();
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kGaugeStationFileName))) << "the gauge took the file";
    std::vector<std::string> texts = host.Texts("list");
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts[0].rfind(records[0].Name, 0), 0u) << texts[0];
    EXPECT_NE(texts[2].find(records[1].Callsign), std::string::npos) << records[1].Callsign << " in " << texts[2];

    // The data-request button: a broadcast that reaches the main window, or
    // the LAN file its timer takes.
    ASSERT_TRUE(host.Click("list", 210, 435));
    if (lan) {
        EXPECT_TRUE(testsupport::FileExists(InFolder(fs, kGaugeLanFileName)));
    }
    ASSERT_TRUE(PumpUntil([&] { return DataFetches() == 2 && LoadDone(); }));
    ASSERT_TRUE(PumpUntil([&] { return testsupport::FileExists(InFolder(fs, kGaugeStationFileName)); }));
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kGaugeLanFileName)));
    Poll();
    texts = host.Texts("list");
    EXPECT_NE(texts[2].find(records[1].Callsign), std::string::npos) << texts[2];

    host.Kill();
    Close();
    EXPECT_EQ(DataFetches(), 2);
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

INSTANTIATE_TEST_SUITE_P(Exchange, MainWithGaugeTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "LanFile" : "Broadcast"); });

// The program and the simulator on two computers: the FS2000 gauge runs in
// our host in a second Wine prefix (its own wineserver, so no broadcast
// crosses), which sees the simulator's folder as its drive S:, shared with
// the program's computer, where the program knows it by its own path. Only
// the files in that folder join them.
class MainWithRemoteGaugeTest : public MainWithGaugeBase {
protected:
    // Our host runs the gauge there; a control folder of this computer
    // carries the clicks and the texts.
    bool StartRemoteGauge(const std::string& fs) {
        control_ = testsupport::MakeScratchFolder("maingauge-remote-control");
        std::string command = "\"" + testsupport::SourcePath("tests/peers/win32/second_prefix.sh") + "\"";
        for (const std::string& arg :
             {"--share=S:=" + fs, testsupport::PeerProcess::PeerProgramPath("gauge_host_peer"),
              testsupport::BinaryPath("gauge/fs2000/orvalink.gau"), std::string("--folder=S:/"),
              "--control=" + control_})
            command += " \"" + arg + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            return false;
        // Wine starts a Unix program without a Windows process: it gives no
        // process handle and leaves stray values in the rest, and closing
        // those would close some other handle of ours (named objects then
        // fail for the rest of the run).
        if (process.hProcess) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        // The first run makes the second prefix, which takes a while.
        return PumpUntil([&] { return testsupport::FileExists(control_ + "ready"); }, 60000);
    }
    // Pumps the program's messages until the remote list shows text.
    bool RemoteListShows(const std::string& text) {
        return PumpUntil([&] {
            return testsupport::ReadFileBytes(control_ + "texts").find(text) != std::string::npos;
        });
    }
    bool RemoteClick(int x, int y) {
        if (!PumpUntil([&] { return !testsupport::FileExists(control_ + "commands"); })) return false;
        testsupport::WriteFileBytes(control_ + "commands",
                                    "CLICK list " + std::to_string(x) + " " + std::to_string(y) + "\n");
        return true;
    }
    bool StopRemoteGauge() {
        testsupport::WriteFileBytes(control_ + "stop", "");
        return PumpUntil([&] { return testsupport::FileExists(control_ + "stopped"); });
    }
    void TearDown() override {
        if (!control_.empty() && !testsupport::FileExists(control_ + "stopped")) StopRemoteGauge();
    }

    std::string control_;
};

TEST_F(MainWithRemoteGaugeTest, TheLanFileCarriesRequestsBetweenTwoComputers) {
    const std::string fs = SimulatorFolder("maingauge-remote");
    WriteConfig(fs, TGaugeConfig{1, 100, 0, 0});
    Open(RunFolder("maingauge-remote-run", fakeNet, fs, 1));
    ASSERT_TRUE(main->Timer5().Enabled());
    const std::vector<TGaugeRecord> records = LoadWithAircraftAtAController(fs);
    ASSERT_GE(records.size(), 2u);

    ASSERT_TRUE(StartRemoteGauge(fs)) << "see the log beside the second Wine prefix";
    ASSERT_TRUE(RemoteListShows(records[1].Callsign)) << records[1].Callsign;
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kGaugeStationFileName))) << "the gauge took the file";

    // The data-request button writes the LAN file on the simulator's side;
    // the program's timer takes it and loads.
    ASSERT_TRUE(RemoteClick(210, 435));
    ASSERT_TRUE(PumpUntil([&] { return DataFetches() == 2 && LoadDone(); }));
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kGaugeLanFileName)));
    ASSERT_TRUE(RemoteListShows(records[1].Callsign));

    // Connecting to the selected station hands its voice channel to the
    // program, which joins it on its own computer.
    ASSERT_TRUE(RemoteClick(315, 435));
    ASSERT_TRUE(PumpUntil([&] { return !shell.requests.empty(); }));
    EXPECT_EQ(shell.requests[0].target.substr(shell.requests[0].target.size() - 7), kRogerWilcoJoinFileName);
    EXPECT_EQ(testsupport::ReadFileBytes(shell.requests[0].target), std::string("/join1 ") + records[1].Voice + "\r\n");

    // Closing the panel leaves the farewell, automatic reload as configured.
    ASSERT_TRUE(RemoteClick(135, 460));  // automatic reload on at the interval first
    ASSERT_TRUE(PumpUntil([&] { return main->Gauge().Link().GaugeFsState == 2; }));
    ASSERT_TRUE(StopRemoteGauge());
    ASSERT_TRUE(PumpUntil([&] { return main->Gauge().Link().GaugeFsState == 3; }));
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kGaugeLanFileName)));
    Close();
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

// The settings dialog as a user fills it: exchange on, a folder from the
// picker, the program on another computer, OK.
void CALLBACK FillGaugeSettings(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Gauge Settings");
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    SendMessageA(GetDlgItem(dialog, TGaugeF::kGaugeCBId), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, TGaugeF::kGaugePathBtnId), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, TGaugeF::kLanFsDifferentId), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, TGaugeF::kOKButtonId), BM_CLICK, 0, 0);
}

TEST_F(MainGaugeTest, TheSettingsDialogFromTheMenuWritesTheGaugeFiles) {
    const std::string fs = SimulatorFolder("maingauge-dialog");
    Open(RunFolder("maingauge-dialog-run", fakeNet, "", 0));
    EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kGaugeConfigFileName)));

    folders.answers.push_back(fs);
    SetTimer(nullptr, 0, 50, &FillGaugeSettings);
    SendMessageA(main->Handle(), WM_COMMAND, TMainF::kGaugeSettingsCmd, 0);

    ASSERT_EQ(folders.captions.size(), 1u);
    EXPECT_EQ(folders.captions[0], "Please select the directory of the Flight Simulator");
    EXPECT_EQ(main->Settings().GaugeOutput, 1);
    EXPECT_EQ(main->Settings().FsPath, fs);
    EXPECT_TRUE(main->Timer5().Enabled());
    const TGaugeConfig config = ReadConfig(fs);
    EXPECT_EQ(config.DefaultNetwork, 1);
    EXPECT_EQ(config.LanMode, 100);
    EXPECT_EQ(config.ReloadOnMove, 1);
    EXPECT_EQ(config.ProgramRunning, 1);
    EXPECT_TRUE(testsupport::FileExists(InFolder(fs, kTeamSpeakConfigFileName)));
    ASSERT_EQ(ReadStations(fs).size(), 1u);  // no data loaded: the header alone
    EXPECT_STREQ(ReadStations(fs)[0].Callsign, "1");
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    Close();
}

// The settings dialog with some controls clicked, then OK.
std::vector<int> gGaugeClicks;
void CALLBACK ClickGaugeSettings(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Gauge Settings");
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    for (int id : gGaugeClicks) SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, TGaugeF::kOKButtonId), BM_CLICK, 0, 0);
}

// Output turned off, or another folder named: the folder left behind says
// the program is gone and keeps no voice login; the new folder takes over.
TEST_F(MainGaugeTest, TheFolderLeftBehindIsToldTheProgramIsGone) {
    const std::string first = SimulatorFolder("maingauge-left-first");
    const std::string second = SimulatorFolder("maingauge-left-second");
    Open(RunFolder("maingauge-left-run", fakeNet, first, 1));
    ASSERT_EQ(ReadConfig(first).ProgramRunning, 1);
    ASSERT_TRUE(testsupport::FileExists(InFolder(first, kTeamSpeakConfigFileName)));
    const auto expectLeft = [&](const std::string& fs) {
        EXPECT_EQ(ReadConfig(fs).ProgramRunning, 0) << fs;
        EXPECT_FALSE(testsupport::FileExists(InFolder(fs, kTeamSpeakConfigFileName))) << fs;
        const std::vector<TGaugeRecord> records = ReadStations(fs);
        ASSERT_EQ(records.size(), 1u) << fs;
        EXPECT_STREQ(records[0].Callsign, "0") << fs;
    };

    folders.answers.push_back(second + "\\");
    gGaugeClicks = {TGaugeF::kGaugePathBtnId};
    SetTimer(nullptr, 0, 50, &ClickGaugeSettings);
    SendMessageA(main->Handle(), WM_COMMAND, TMainF::kGaugeSettingsCmd, 0);
    ASSERT_EQ(main->Settings().FsPath, second + "\\");
    expectLeft(first);
    EXPECT_EQ(ReadConfig(second).ProgramRunning, 1);
    EXPECT_TRUE(testsupport::FileExists(InFolder(second, kTeamSpeakConfigFileName)));

    gGaugeClicks = {TGaugeF::kGaugeCBId};  // the exchange off
    SetTimer(nullptr, 0, 50, &ClickGaugeSettings);
    SendMessageA(main->Handle(), WM_COMMAND, TMainF::kGaugeSettingsCmd, 0);
    ASSERT_EQ(main->Settings().GaugeOutput, 0);
    expectLeft(second);
    Close();
    expectLeft(second);
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

// A LAN command's error box holds back the next command, which the timer
// meets while the box is open: one box at a time, the command done after.
TEST_F(MainGaugeTest, AnErrorBoxOfTheLinkHoldsBackTheNextLanCommand) {
    const std::string fs = SimulatorFolder("maingauge-lan-box");
    WriteConfig(fs, TGaugeConfig{1, 100, 1, 0});
    Open(RunFolder("maingauge-lan-box-run", fakeNet, fs, 1));
    const std::string lanFile = InFolder(fs, kGaugeLanFileName);
    shell.succeed = false;
    int nested = 0;
    bool open = false;
    prompt.whileOpen = [&](const testsupport::ScriptedPrompt::Shown&) {
        if (open) {
            ++nested;
            return;
        }
        open = true;
        testsupport::WriteFileBytes(lanFile, "0\r\nrw.example.net/eddf_app\r\n");
        main->Gauge().Timer5Timer();
        main->Gauge().Timer5Timer();
        open = false;
    };
    testsupport::WriteFileBytes(lanFile, "0\r\nrw.example.net/eddf_twr\r\n");
    main->Gauge().Timer5Timer();
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(shell.requests.size(), 1u);
    EXPECT_TRUE(testsupport::FileExists(lanFile)) << "kept until the box is closed";

    prompt.whileOpen = nullptr;
    main->Gauge().Timer5Timer();
    EXPECT_EQ(prompt.shown.size(), 2u);
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(testsupport::ReadFileBytes(shell.requests[1].target), "/join1 rw.example.net/eddf_app\r\n");
    EXPECT_FALSE(testsupport::FileExists(lanFile));
    Close();
}

}  // namespace
}  // namespace orvalink
