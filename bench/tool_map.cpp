// orvalink-bench map [--refdata DIR] [--repeat N] [--layers 111111111] [--size WxH]
//   The map paint benchmark on our raster canvas.
#include <memory>

#include "bench/BenchCommand.h"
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
    return bench::RunMapBench(args, [](int width, int height) {
        return std::make_unique<RasterSurface>(width, height);
    });
}

const bench::Command regMap("map", bench::kMapBenchUsage, &RunMap);

}  // namespace
