// orvalink-bench map [--refdata DIR] [--repeat N] [--layers 111111111] [--size WxH] [--pilots N,...] [--compare FILE] [--canvas raster|null]
//   The map paint benchmark on our raster canvas, or on a canvas that only
//   measures text (the painters, label placer and hit grid alone).
#include <memory>

#include "bench/BenchCommand.h"
#include "bench/BenchTool.h"
#include "bench/MapBench.h"
#include "tests/fakes/MapTestCanvas.h"

namespace {

using namespace orvalink;

class RasterSurface : public bench::MapBenchSurface {
public:
    RasterSurface(int width, int height) : canvas_(width, height, 0, false) {}
    IMapCanvas& Canvas() override { return canvas_; }
    void Clear(TMapColor background) override { canvas_.Clear(background); }

private:
    test::TMapTestCanvas canvas_;
};

int RunMap(const std::vector<std::string>& args)
{
    const bool null = bench::OptionValue(args, "--canvas", "raster") == "null";
    return bench::RunMapBench(args, [null](int width, int height) -> std::unique_ptr<bench::MapBenchSurface> {
        if (null) return std::make_unique<bench::NullSurface>();
        return std::make_unique<RasterSurface>(width, height);
    });
}

const bench::Command regMap("map", "[--refdata DIR] [--repeat N] [--layers 111111111] [--size WxH] [--canvas raster|null]", &RunMap);

}  // namespace
