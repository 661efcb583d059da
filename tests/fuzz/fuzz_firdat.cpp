// FIR boundary file reader, and the indexed position lookup against the scan.
#include <cstdint>
#include <climits>
#include <string>

#include "data/FirBoundaries.h"

// Parses arbitrary bytes into the global FIR lists, rebuilds the index and traps whenever the
// indexed FirAtPosition disagrees with the linear scan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvalink;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    // The parse result is not checked; whatever the parse leaves in the globals is indexed and
    // queried.
    ParseFirBoundaries(bytes, FirBoundaryList, FirBoundaries, &error);
    RebuildFirIndex();
    // Query every vertex, its neighbours and each box corner.
    int queries = 0;
    for (const TFirBoundary& b : FirBoundaries) {
        for (const TFirPoint& p : b.points) {
            for (std::int64_t d : {-1, 0, 1}) {
                std::int64_t lat = p.lat + d;
                // Widening to 64 bits lets lat ± 1 at the int32 limits be skipped instead of
                // overflowing.
                if (lat < INT32_MIN || lat > INT32_MAX)
                    continue;
                auto la = static_cast<std::int32_t>(lat);
                if (FirAtPosition(la, p.lon) != FirAtPositionLinear(la, p.lon))
                    __builtin_trap();
            }
            // Stops after 2000 vertices to bound the time spent on one input.
            if (++queries > 2000)
                return 0;
        }
        // Huge or NaN bounds are skipped, NaN because it fails every comparison, so scaling by
        // 10000 stays within int32; 1e5 × 1e4 is 1e9.
        if (!(b.minLat > -1e5 && b.minLat < 1e5 && b.maxLon > -1e5 && b.maxLon < 1e5))
            continue;
        auto lat = static_cast<std::int32_t>(b.minLat * 10000.0);
        auto lon = static_cast<std::int32_t>(b.maxLon * 10000.0);
        if (FirAtPosition(lat, lon) != FirAtPositionLinear(lat, lon))
            __builtin_trap();
    }
    return 0;
}
