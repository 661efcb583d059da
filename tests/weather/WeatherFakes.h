// Fakes for the weather retrieval and the station list: views that record
// what the windows would show, and a helper that dates files.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Clock.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "weather/StationList.h"
#include "weather/WeatherRetrieval.h"

namespace weathertest {

using namespace orvalink;

class FakeWeatherView : public IWeatherView {
public:
    int activity = 0;
    int networkBegins = 0, networkEnds = 0, weatherBegins = 0, weatherEnds = 0, trayCalls = 0;
    int lockDepth = 0, unlocks = 0;  // the window's lock, and how often it came off
    std::string mainPanel = " shown";
    std::vector<std::string> airportReports, weatherStatus, mainPanels;
    bool closing = false;

    int ActivityState() const override { return activity; }
    void SetActivityState(int state) override { activity = state; }
    void BeginNetworkActivity() override { ++networkBegins; }
    void EndNetworkActivity() override { ++networkEnds; }
    std::string MainStatusPanel() const override { return mainPanel; }
    void SetMainStatusPanel(const std::string& text) override {
        mainPanel = text;
        mainPanels.push_back(text);
    }
    void ShowActivityInTray() override { ++trayCalls; }
    void AppendAirportReport(const std::string& line) override { airportReports.push_back(line); }
    void BeginWeatherDownload() override {
        ++weatherBegins;
        ++lockDepth;
    }
    void EndWeatherDownload() override {
        ++weatherEnds;
        if (--lockDepth == 0) ++unlocks;
    }
    void ShowWeatherWindow() override {}
    void SetWeatherStatus(const std::string& text) override { weatherStatus.push_back(text); }
    void ShowWeatherProgress(bool) override {}
    void SetWeatherProgress(int, const std::string&) override {}
    bool ProcessMessages() override { return !closing; }
};

class FakeListView : public IStationListView {
public:
    std::string status, airportLabel = "label";
    int memoClears = 0, begins = 0, ends = 0, pumps = 0;
    bool visible = true;
    std::function<void()> onPump;  // runs inside the refresh, as a message would

    void BeginWeatherDownload() override { ++begins; }
    void EndWeatherDownload() override { ++ends; }
    void SetStatusText(const std::string& text) override { status = text; }
    void ShowProgress(bool) override {}
    void SetProgress(int, const std::string&) override {}
    void ClearMemo() override { ++memoClears; }
    void SetAirportLabel(const std::string& text) override { airportLabel = text; }
    bool ProcessMessages() override {
        ++pumps;
        if (onPump) onPump();
        return visible;
    }
};

// Dates a file minutes before the clock's UTC time.
inline void SetFileAge(const std::string& path, const IClock& clock, int minutes) {
    using namespace std::chrono;
    const sys_seconds written{seconds{ToUnixSeconds(clock.Now().utc) - minutes * 60}};
    std::filesystem::last_write_time(std::filesystem::path(path), file_clock::from_sys(written));
}

// The shared NOAA sample cycle, empty when it is not there.
inline std::string SampleCycle() {
    const std::string path = testsupport::SharedPath("data/samples/noaa-cycle-19Z.TXT");
    return testsupport::FileExists(path) ? path : std::string();
}

// Suites that share one fake network, serving the sample cycle when it
// is there, and its weather pages' addresses.
class WeatherPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        peer_ = new testsupport::PeerProcess;
        std::vector<std::string> args = {"--clients", "10"};
        if (!SampleCycle().empty()) args.insert(args.end(), {"--cycle", SampleCycle()});
        ASSERT_TRUE(peer_->Start("fakenet_peer", args)) << peer_->Error();
    }
    static void TearDownTestSuite() {
        delete peer_;
        peer_ = nullptr;
    }
    static TWeatherUrls PeerUrls() {
        const std::string base = "http://127.0.0.1:" + std::to_string(peer_->Port());
        TWeatherUrls urls;
        urls.Pages = {"", base + "/metar.php?id=", base + "/metar.php?id=", base + "/network/metar.asp?id=",
                      base + "/cgi-bin/mgetmetar.pl?cccc=", base + "/cgi-bin/mgettaf.pl?cccc=",
                      base + "/cgi-bin/mgetstaf.pl?cccc="};
        urls.CycleDirectory = base + "/pub/data/observations/metar/cycles/";
        return urls;
    }

    inline static testsupport::PeerProcess* peer_ = nullptr;
};

}  // namespace weathertest
