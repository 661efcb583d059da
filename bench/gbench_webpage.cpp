// The who-is-online page parser on pages of 1,000 and 10,000 clients.
#include <benchmark/benchmark.h>

#include <string>

#include "data/WhoIsOnline.h"

namespace {

using namespace orvalink;

// Wraps the text in one table cell with no escaping.
std::string Cell(const std::string& text) { return "<td>" + text + "</td>"; }

// Builds a page with a server table, an ATC table, a pilot table and a voice server table. Every
// eighth client (i % 8 == 0) becomes a controller and the rest become pilots, so 1,000 clients
// give 125 controllers and 875 pilots.
std::string MakePage(int clients) {
    std::string p = "<html><body><p>Last update: 12/12/2026 13:50:00 UTC</p>\r\n"
                    "<h2>SERVERS - Total: 1</h2><table><tr><th>Ident</th><th>Connections</th></tr>\r\n"
                    "<tr><td>EUROPE-C</td><td>1.2.3.4</td><td>Paris</td><td>Europe</td><td>9</td></tr>\r\n"
                    "<tr><td>Total</td><td></td><td></td><td></td><td>9</td></tr></table>\r\n";
    std::string atc = "<h2>ATC - Total</h2><table><tr><th>Callsign</th><th>Time logged on</th></tr>\r\n";
    std::string pilots = "<h2>PILOTS - Total</h2><table><tr><th>Callsign</th><th>Time logged on</th></tr>\r\n";
    for (int i = 0; i < clients; ++i) {
        const std::string id = std::to_string(800000 + i);
        if (i % 8 == 0)
            atc += "<tr>" + Cell("EGLL_" + id + "_TWR") + Cell("118.700") + Cell("Controller " + id) + Cell("4") +
                   Cell(id) + Cell("EUROPE-C") + Cell("12/12/2026 12:30:45") + "</tr>\r\n";
        else {
            // A pilot row has 22 cells: five named ones, then 17 filler cells x6 to x22.
            pilots += "<tr>" + Cell("TST" + id) + Cell("Pilot " + id) + Cell("EGLL") + Cell("KJFK") + Cell(id);
            for (int k = 6; k <= 22; ++k) pilots += Cell("x" + std::to_string(k));
            pilots += "</tr>\r\n";
        }
    }
    // The ATC and pilot tables are closed here, after all their rows are appended.
    p += atc + "</table>\r\n" + pilots + "</table>\r\n";
    p += "<h2>VOICE SERVERS - Total: 1</h2><table><tr><th>Name</th><th>Location</th></tr>\r\n"
         "<tr><td>UK</td><td>rw.example</td><td>London</td></tr></table></body></html>\r\n";
    return p;
}

void BM_ParseWebPage(benchmark::State& state) {
    const std::string page = MakePage(static_cast<int>(state.range(0)));
    // The clock is fixed at 14:00 UTC on the page's date, ten minutes after its Last update line,
    // so the result does not vary with the real time.
    const ClockReading now = FixedClock::At({2026, 12, 12, 14, 0, 0});
    for (auto _ : state) {
        WebPageData data;
        // A failed parse marks the benchmark as errored instead of reporting a time.
        if (!ParseWebPageText(page, now, data)) state.SkipWithError("page did not parse");
        benchmark::DoNotOptimize(data.pilotCount);
    }
    // Throughput is reported as bytes of page parsed per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_ParseWebPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
