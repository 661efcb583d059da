// Who-is-online page parser: any bytes; a parsed page has tables whose
// widths and counts match their rows.
#include <cstdint>
#include <string>

#include "data/WhoIsOnline.h"

// Only pages ParseWebPageText accepts are checked. Each table holds row 0 plus one row per counted
// entry, and every later row has exactly 7, 18 or 23 cells.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvalink;
    const std::string page(reinterpret_cast<const char*>(data), size);
    WebPageData d;
    // A fixed reading of the clock makes any time-dependent parsing repeat from run to run.
    const ClockReading now = FixedClock::At({2026, 12, 12, 14, 0, 0}, -60);
    if (!ParseWebPageText(page, now, d)) return 0;
    const auto check = [](const TextTable& t, int count, std::size_t width) {
        if (count < 0 || t.size() != static_cast<std::size_t>(count) + 1) __builtin_trap();
        for (std::size_t i = 1; i < t.size(); ++i)
            if (t[i].size() != width) __builtin_trap();
    };
    check(d.servers, d.serverCount, 7);
    check(d.controllers, d.controllerCount, 18);
    check(d.pilots, d.pilotCount, 23);
    // Voice servers are capped at kMaxVoiceServers whatever the page lists.
    if (d.voiceServers.size() > static_cast<std::size_t>(kMaxVoiceServers)) __builtin_trap();
    return 0;
}
