// Locator file reader: any bytes, every network, cached or not; the tables
// never hold more than they can and a learned address stops the reading.
#include <cstdint>
#include <string>

#include "data/LocatorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvalink;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int network = 0; network <= 5; ++network) {
        for (bool cached : {false, true}) {
            TNetworkUrls urls;
            const LocatorParseResult r = ParseLocatorText(text, network, cached, 3, urls);
            if (network < 1 || network > 4) {
                if (r.writeCache || r.movedTo) __builtin_trap();
                continue;
            }
            const auto n = static_cast<std::size_t>(network);
            if (urls.DataServerCount[n] < 0 || urls.DataServerCount[n] > kMaxDataServers) __builtin_trap();
            if (urls.VoiceListCount[n] < 0 || urls.VoiceListCount[n] > kMaxVoiceLists) __builtin_trap();
            if (r.movedTo && (cached || urls.NewLocatorUrls[n].empty() || r.writeCache)) __builtin_trap();
            if (r.writeCache && urls.DataServerCount[n] == 0) __builtin_trap();
        }
    }
    return 0;
}
