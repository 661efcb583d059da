// Fakes for the weather retrieval and the station list: views that record
// what the windows would show, and a helper that dates files.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "weather/StationList.h"
#include "weather/WeatherRetrieval.h"

namespace weathertest {

using namespace orvalink;

class FakeWeatherView : public IWeatherView {
public:
    int activity = 0;
    int networkBegins = 0, networkEnds = 0, weatherBegins = 0, weatherEnds = 0, trayCalls = 0;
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
    void BeginWeatherDownload() override { ++weatherBegins; }
    void EndWeatherDownload() override { ++weatherEnds; }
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

}  // namespace weathertest
