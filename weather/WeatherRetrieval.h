// Fetching weather reports: single stations from the networks' weather
// pages and NOAA's station pages (DownloadWeather), whole regions from
// NOAA's hourly cycle files (DownloadNoaaCycles), the request of the weather
// window's edit that drives them, and the abort command's part.
//
// Everything runs on the GUI thread and blocks in the HTTP source, which
// pumps messages, so Esc and the abort button work meanwhile. The windows
// are reached through IWeatherView; files live in the program folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "data/HttpSource.h"
#include "base/Prompt.h"
#include "weather/WeatherRequest.h"
#include "weather/WeatherUrls.h"

namespace orvalink {

// Size limits of the weather downloads: a network's answer to "ALL" holds
// every METAR of the world (a few megabytes at most), a NOAA cycle file about
// three megabytes.
inline constexpr std::int64_t kMaxWeatherPageBytes = 16ll << 20;
inline constexpr std::int64_t kMaxCycleFileBytes = 32ll << 20;

class IWeatherView {
public:
    virtual ~IWeatherView() = default;

    // The main window: activity state and lock, status panel 0, the tray
    // (ShowActivityInTray(2), shown only while the main window is hidden)
    // and the airport page's report edit.
    virtual int ActivityState() const = 0;
    virtual void SetActivityState(int state) = 0;
    virtual void BeginNetworkActivity() = 0;
    virtual void EndNetworkActivity() = 0;
    virtual std::string MainStatusPanel() const = 0;
    virtual void SetMainStatusPanel(const std::string& text) = 0;
    virtual void ShowActivityInTray() = 0;
    virtual void AppendAirportReport(const std::string& line) = 0;

    // The weather window: control lock, status text and progress display.
    virtual void BeginWeatherDownload() = 0;
    virtual void EndWeatherDownload() = 0;
    virtual void ShowWeatherWindow() = 0;
    virtual void SetWeatherStatus(const std::string& text) = 0;
    virtual void ShowWeatherProgress(bool visible) = 0;
    virtual void SetWeatherProgress(int percent, const std::string& text) = 0;
    // Lets pending messages run; false when the program is closing.
    virtual bool ProcessMessages() = 0;
};

// State the weather window and the main window share.
struct TWeatherState {
    int ReportSource = 2;      // index of the source combo
    bool WeatherAbort = false; // the user aborted the request (Abort button or Esc)
    bool MetarAborted = false; // the abort command stopped a weather transfer
    bool FailureShown = false; // a failed transfer of the request has had its message
    std::vector<std::string> ReportList;  // downloaded lines waiting to be listed
    std::string TransferText;  // words of the progress display; "M" keeps it quiet
};

// The NOAA options of the weather settings.
struct TNoaaCycleSettings {
    int Cycles = 1;   // previous cycles searched besides the current one (0-23)
    int Refresh = 15; // minutes after which the current cycle's file is outdated
    int Confirm = 1;  // 1: ask before downloading
};

inline constexpr const char* kMetarTempFile = "metar.tmp";
inline constexpr const char* kMetarAbortedMessage = "METAR retrieval aborted";

// "C_07Z.noa": the cycle file of a cycle name.
std::string CycleFileName(const std::string& cycleName);

// Which download the window's request started.
struct TRequestOutcome {
    TMetarRequest Request;
    bool Fetched = false;  // downloads ran: the caller lists ReportList
};

class TWeatherRetrieval {
public:
    TWeatherRetrieval(IHttpSource& http, IPrompt& prompt, IWeatherView& view, const IClock& clock,
                      std::string programFolder);

    TWeatherState State;
    TWeatherUrls Urls = DefaultWeatherUrls();
    TNoaaCycleSettings Cycles;
    // Source combo texts, for the connecting message of the network pages.
    std::vector<std::string> SourceNames{"VATSIM", "IVAO", "NOAA (METAR)", "NOAA (TAF)", "NOAA (short term TAF)"};

    std::string ProgramPath(const std::string& name) const;

    // mode 1: for the airport page, page number airportNetwork; mode 2: for
    // the weather window, page ReportSource + 2. False only when the user
    // aborted the transfer.
    bool DownloadWeather(const std::string& code, int mode, int airportNetwork = 0);
    // The cycle files as needed, every matching METAR into ReportList.
    void DownloadNoaaCycles(const std::string& pattern);

    // Enter in the request edit: steps up to the downloads; ReportList is
    // sorted for a METAR source. The caller then lists ReportList.
    TRequestOutcome MetarE1KeyPress(const std::string& editText, const std::string& regionItem,
                                    const TStationNames& names);
    // Every prefix of a country in turn (the main window's country request),
    // until the abort command stops it; then ReportList is sorted.
    void RequestCountry(const std::string& country, const std::vector<std::string>& prefixes);

    // The abort command while a weather transfer runs; returns its message.
    std::string Abort();

private:
    class Progress;
    friend class Progress;

    HttpGetResult RunGet(const std::string& url, const std::string& path, std::int64_t maxBytes);
    // Another transfer runs on the client: the request is refused with the
    // client's reason and what could not be had, before it changes anything.
    bool RefusedWhileBusy(const std::string& what);
    bool CurrentCycleReload(const std::string& name0, const std::string& name1);
    bool FetchCycle(const std::string& name);
    bool PreviousCycleUsable(const std::string& path, int k) const;
    void ExtractCycle(const std::string& name, class TCycleReportCollector& collector);
    bool FileAgeMinutes(const std::string& path, int& minutes) const;
    void SortReportList();

    IHttpSource& http_;
    IPrompt& prompt_;
    IWeatherView& view_;
    const IClock& clock_;
    std::string folder_;
    std::int64_t contentLength_ = 0;
    bool abortRequested_ = false;
};

}  // namespace orvalink
