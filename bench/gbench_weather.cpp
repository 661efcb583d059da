// Decoding and rendering throughput on an hourly NOAA cycle file, or on a
// generated set of reports when the sample is not present.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "weather/WeatherFile.h"
#include "weather/WeatherRender.h"
#include "weather/WeatherReport.h"

namespace {

using namespace orvalink;

// Builds 30,000 report lines after one stamp line. Line k takes station k % 8, body k % 6 and a
// day-06 time with hour 10 + k % 8 and minute (k * 7) % 60. So k = 9 gives "KJFK 061103Z" followed
// by the fourth body.
std::string GeneratedReports() {
    static const char* const stations[] = {"EDDF", "KJFK", "EGLL", "LFPG", "RJTT", "YSSY", "KORD", "CYUL"};
    static const char* const bodies[] = {
        "27015G25KT 240V300 9999 -RA FEW020 BKN040CB 15/10 Q1013 NOSIG",
        "AUTO 18005KT 10SM CLR 22/12 A2992 RMK AO2 SLP132 T02220122",
        "00000KT CAVOK 12/08 Q1020",
        "VRB03KT 1 1/2SM R04R/1200FT/U BR OVC004 M02/M04 A2990 RMK AO2",
        "36010KT 0400 R24/0600U R06L/M0050V0300N FG VV002 05/05 Q1003",
        "31012KT 3SM -SN BR SCT008 BKN015 OVC030 M05/M07 A2981 RERA RMK AO2 SLP098",
    };
    std::string text = "2022/09/06 17:55\n";
    for (int k = 0; k < 30000; ++k) {
        char time[16];
        std::snprintf(time, sizeof time, " 06%02d%02dZ ", 10 + k % 8, (k * 7) % 60);
        text.append(stations[k % 8]).append(time).append(bodies[k % 6]).append("\n");
    }
    return text;
}

// The static initializer reads the text once per process, and both benchmarks share it. When the
// sample file cannot be opened, the generated reports are used instead, so timings depend on which
// source was found.
const std::string& ReportFileText() {
    static const std::string text = [] {
        std::ifstream in(ORVALINK_SHARED_DIR "/data/samples/noaa-cycle-19Z.TXT", std::ios::binary);
        if (!in) return GeneratedReports();
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return text;
}

void BM_DecodeCycleFull(benchmark::State& state) {
    // Splitting runs outside the timed loop, so only decoding is measured. One record is reused
    // for every report.
    const std::vector<TReportLine> reports = SplitReportFile(ReportFileText());
    TWeatherReport record;
    for (auto _ : state) {
        for (const TReportLine& report : reports) {
            // The benchmark argument, named quick, becomes the third argument of
            // DecodeWeatherReport. Arg(0) and Arg(1) run this loop with that flag false and then
            // true.
            DecodeWeatherReport(report.Text, false, state.range(0) != 0, record, report.Stamp);
            // Keeps the decoded wind speed observable so the decode call is not optimized away.
            benchmark::DoNotOptimize(record.WindSpeed);
        }
    }
    // Each item is one report, so the rate is reports decoded per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * reports.size()));
}
BENCHMARK(BM_DecodeCycleFull)->Arg(0)->Arg(1)->ArgName("quick")->Unit(benchmark::kMillisecond);

void BM_DecodeAndRenderCycle(benchmark::State& state) {
    const std::vector<TReportLine> reports = SplitReportFile(ReportFileText());
    std::vector<std::string> lines;
    for (auto _ : state) {
        for (const TReportLine& report : reports) {
            // A fresh row for each report, so nothing from the previous report reaches rendering.
            // Clearing lines keeps its storage between reports.
            TWeatherRow row;
            row.ReportText = report.Text;
            row.NowUtc = report.Stamp;
            lines.clear();
            benchmark::DoNotOptimize(RenderWeatherToPrint(row, lines));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * reports.size()));
}
BENCHMARK(BM_DecodeAndRenderCycle)->Unit(benchmark::kMillisecond);

}  // namespace
