// Weather report lines in every decoder mode, rendered for each destination.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "weather/WeatherRender.h"
#include "weather/WeatherReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvalink;
    if (size < 1) return 0;
    // The first byte picks the day the report is read on (month ends, leap
    // days and year ends included); the rest is the report line.
    const uint8_t day = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    TDateTime now = 0;
    TryEncodeDate(2024, 1, 1, now);
    now += day * 1.5 + 0.25;

    TWeatherReport report;
    for (int mode = 0; mode < 4; ++mode) DecodeWeatherReport(text, (mode & 1) != 0, (mode & 2) != 0, report, now);

    std::vector<std::string> lines;
    for (int taf = 0; taf < 2; ++taf) {
        TWeatherRow row;
        row.ReportText = text;
        row.IsTaf = taf != 0;
        row.Name = "Name";
        row.Country = "Country";
        row.NowUtc = now;
        RenderWeatherToMemo(row, TMemoRenderCall{}, lines);
        RenderWeatherToPrint(row, lines);
        RenderWeatherToPopup(row, lines);
    }
    return 0;
}
