// orvalink-bench metar FILE [--taf] [--repeat N]: decodes every report of a
// weather file in full and renders it in plain language.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BenchCommand.h"
#include "weather/WeatherFile.h"
#include "weather/WeatherRender.h"

namespace {

// Arguments are read in order. --taf and --repeat N may appear anywhere, the first other word is
// the file, and any further word is a usage error with exit code 2.
int RunMetar(const std::vector<std::string>& args) {
    std::string path;
    bool taf = false;
    long repeat = 1;
    for (size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--taf") {
            taf = true;
        } else if (args[k] == "--repeat" && k + 1 < args.size()) {
            // A non-numeric or below-1 count becomes 1. A trailing --repeat with no value falls
            // through and is taken as the path if none is set yet.
            repeat = std::strtol(args[++k].c_str(), nullptr, 10);
            if (repeat < 1) repeat = 1;
        } else if (path.empty()) {
            path = args[k];
        } else {
            std::fprintf(stderr, "usage: orvalink-bench metar FILE [--taf] [--repeat N]\n");
            return 2;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: orvalink-bench metar FILE [--taf] [--repeat N]\n");
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<orvalink::TReportLine> reports = orvalink::SplitReportFile(text);
    // Reports without their own stamp (Stamp 0) use this single reading of the current UTC time.
    const orvalink::TDateTime now = orvalink::UtcNow(orvalink::SystemClock());

    long decoded = 0;
    std::vector<std::string> lines;
    const auto start = std::chrono::steady_clock::now();
    for (long pass = 0; pass < repeat; ++pass) {
        // decoded is reset on each pass, so the printed count covers one pass, while reports_per_s
        // counts all passes.
        decoded = 0;
        for (const orvalink::TReportLine& report : reports) {
            orvalink::TWeatherRow row;
            row.ReportText = report.Text;
            row.IsTaf = taf;
            row.NowUtc = report.Stamp != 0 ? report.Stamp : now;
            lines.clear();
            // A report counts as decoded when rendering returns true. The timed span covers
            // decoding and rendering together.
            if (orvalink::RenderWeatherToPrint(row, lines)) ++decoded;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("reports %zu\n", reports.size());
    std::printf("decoded %ld\n", decoded);
    // For example, 4,000 reports with repeat 5 in 2 s print 10000.
    std::printf("reports_per_s %.0f\n", seconds > 0 ? static_cast<double>(reports.size()) * repeat / seconds : 0.0);
    return 0;
}

// Registers the command under the name metar during static initialization.
const orvalink::bench::Command reg("metar", "FILE [--taf] [--repeat N]", &RunMetar);

}  // namespace
