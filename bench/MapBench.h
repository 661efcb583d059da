// The map paint benchmark, shared by the native tool (our raster canvas) and
// the Windows one (GDI on a DIB section): the shipped world map, fir.dat and
// airports, generated networks of 1,000 and 5,000 pilots and 300
// controllers, the whole world and Europe; prints the median ms_per_paint of
// each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/MapCanvas.h"

namespace orvalink::bench {

// What the benchmark paints on.
class MapBenchSurface {
public:
    virtual ~MapBenchSurface() = default;
    virtual IMapCanvas& Canvas() = 0;
    // Fills the whole surface (between paints, not timed).
    virtual void Clear(TMapColor background) = 0;
};

// Draws nothing; measures text as the raster canvas does, so the labels land
// where they would: the painters, label placer and hit grid alone.
class NullSurface : public MapBenchSurface {
public:
    NullSurface();
    ~NullSurface() override;
    IMapCanvas& Canvas() override { return *canvas_; }
    void Clear(TMapColor) override {}

private:
    std::unique_ptr<IMapCanvas> canvas_;
};

using MapBenchSurfaceMaker = std::function<std::unique_ptr<MapBenchSurface>(int width, int height)>;

// Options: --refdata DIR, --repeat N, --layers 111111111, --size WxH,
// --pilots 1000,5000 (the networks painted); --calls prints the count and
// time of each kind of canvas call of a paint; --compare FILE (the output of
// a run on another canvas, orvalink-bench map say) adds this run's ratio to
// its figures.
int RunMapBench(const std::vector<std::string>& args, const MapBenchSurfaceMaker& makeSurface);

inline constexpr const char* kMapBenchUsage = "[--refdata DIR] [--repeat N] [--layers 111111111] [--size WxH] [--pilots N,...] [--calls] [--compare FILE]";

}  // namespace orvalink::bench
