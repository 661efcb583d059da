// Building and filtering the weather window's station list over every
// station of an hourly NOAA cycle file ("*ALL*"): quick decoding, icons,
// the filter and a sort, as a region request lists them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "weather/StationList.h"
#include "weather/WeatherText.h"

namespace {

using namespace orvalink;

// Answers Yes to any prompt, so the list never waits on a question during a pass.
class YesPrompt : public IPrompt {
public:
    PromptAnswer Show(PromptKind, PromptButtons, const std::string&) override { return PromptAnswer::Yes; }
};

// Discards all view updates; ProcessMessages returns true on every call.
class NullListView : public IStationListView {
public:
    void BeginWeatherDownload() override {}
    void EndWeatherDownload() override {}
    void SetStatusText(const std::string&) override {}
    void ShowProgress(bool) override {}
    void SetProgress(int, const std::string&) override {}
    void ClearMemo() override {}
    void SetAirportLabel(const std::string&) override {}
    bool ProcessMessages() override { return true; }
};

// Every station of the sample cycle, newest report each; a generated set
// when the sample is absent.
const std::vector<std::string>& CycleStations() {
    // The stations are built once per process and shared by every iteration and benchmark that
    // calls this.
    static const std::vector<std::string> stations = [] {
        std::ifstream in(ORVALINK_SHARED_DIR "/data/samples/noaa-cycle-19Z.TXT", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The fallback makes 4,600 reports with distinct codes, "K" followed by three letters
        // taken from k in base 26. Example: k = 0 gives "KAAA", and k = 27 gives "KABB". A blank
        // line follows each report.
        if (text.empty())
            for (int k = 0; k < 4600; ++k)
                text += std::string{'K', char('A' + k / 676), char('A' + k / 26 % 26), char('A' + k % 26)} +
                        " 061755Z AUTO 04004KT 10SM SCT018 OVC060 22/20 A3015 RMK AO2\n\n";
        TCycleReportCollector collector("*ALL*");
        collector.AddCycleFile(text);
        return collector.Take();
    }();
    return stations;
}

void BM_StationListFromCycle(benchmark::State& state) {
    const std::vector<std::string>& stations = CycleStations();
    YesPrompt prompt;
    NullListView view;
    // A fixed clock keeps report ages, and so any time-dependent icons and filtering, the same on
    // every run.
    const FixedClock clock(FixedClock::At({2022, 9, 6, 19, 10, 0}));
    for (auto _ : state) {
        // A new list and a fresh copy of the stations in each iteration make each pass start from
        // an empty list and the full set.
        TStationList list(prompt, view, clock);
        std::vector<std::string> pending = stations;
        list.RefreshMetarList(TRefreshMode::Append, pending, kSourceNoaaMetar, false, -1);
        // The order is append, sort by column 0, switch FilterDown on and run a Filter refresh,
        // then sort by column 2. This is the sequence a region request goes through.
        list.ColumnClick(0, 0);
        list.FilterDown = true;
        list.RefreshMetarList(TRefreshMode::Filter, pending, kSourceNoaaMetar, false, -1);
        list.ColumnClick(2, 0);
        benchmark::DoNotOptimize(list.Model.Count());
    }
    // Reports how many stations each pass handled, so the time can be read per station.
    state.counters["stations"] = static_cast<double>(stations.size());
}
BENCHMARK(BM_StationListFromCycle)->Unit(benchmark::kMillisecond);

void BM_CycleExtraction(benchmark::State& state) {
    // The file is read once, outside the timed loop. Unlike CycleStations, there is no generated
    // fallback here: a missing sample gives an empty text.
    std::ifstream in(ORVALINK_SHARED_DIR "/data/samples/noaa-cycle-19Z.TXT", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        TCycleReportCollector collector("*ALL*");
        collector.AddCycleFile(text);
        benchmark::DoNotOptimize(collector.Take().size());
    }
}
BENCHMARK(BM_CycleExtraction)->Unit(benchmark::kMillisecond);

}  // namespace
