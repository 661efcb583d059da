// What the weather services answer: network pages, NOAA station pages,
// TAFs to cut and cycle files, each read as the retrieval reads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "weather/WeatherRequest.h"
#include "weather/WeatherText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvalink;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    NetworkAnswerLines(text);
    for (const bool taf : {false, true}) {
        const std::string report = ExtractNoaaReport(text, text.substr(0, 4), taf);
        CutTafReport(report);
    }
    CutTafReport(text);
    TCycleReportCollector collector(size > 0 && data[0] & 1 ? "*ALL*" : "*E*K*LF*");
    collector.AddCycleFile(text);
    collector.Take();
    ParseMetarRequest(text.substr(0, 64), size > 0 ? data[0] % 5 : 0, "", {});
    return 0;
}
