// orvalink-mapbench-gdi [--refdata DIR] [--repeat N] [--layers 111111111] [--size WxH] [--pilots N,...] [--compare FILE] [--calls] [--gdi-only] [--canvas gdi|null]
//   The map paint benchmark through GDI: the program's map canvas and
//   pictures on a 32-bit DIB section, as the map page paints; --gdi-only
//   leaves every call to GDI (no pixels written by the canvas itself);
//   --canvas null times the painters alone, as orvalink-bench map does.
// First: it brings <windows.h> in without its TextOut macro.
#include "map/win32/GdiMapCanvas.h"

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTool.h"
#include "bench/MapBench.h"
#include "map/win32/MapIcons.h"
#include "winui/Gdi.h"

namespace {

using namespace orvalink;

class DibSurface : public bench::MapBenchSurface {
public:
    DibSurface(int width, int height, const TMapIcons& icons, bool direct)
        : dib_(width, height), canvas_(dib_.Dc(), icons, &glyphs_, direct) {}
    bool Valid() const { return dib_.Valid(); }
    IMapCanvas& Canvas() override { return canvas_; }
    void Clear(TMapColor background) override {
        TGdiMapCanvas::FillBackground(dib_.Dc(), dib_.Width(), dib_.Height(), background);
        GdiFlush();
    }

private:
    winui::DibSection dib_;
    TGlyphCache glyphs_;
    TGdiMapCanvas canvas_;
};

}  // namespace

int main(int argc, char** argv) {
    TMapIcons icons;
    if (!icons.Create()) return 1;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool direct = !bench::HasOption(args, "--gdi-only");
    const bool null = bench::OptionValue(args, "--canvas", "gdi") == "null";
    return bench::RunMapBench(args,
                              [&icons, direct, null](int width, int height) -> std::unique_ptr<bench::MapBenchSurface> {
                                  if (null) return std::make_unique<bench::NullSurface>();
                                  auto surface = std::make_unique<DibSurface>(width, height, icons, direct);
                                  if (!surface->Valid()) return nullptr;
                                  return surface;
                              });
}
