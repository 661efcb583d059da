// orvalink-mapbench-gdi [--refdata DIR] [--repeat N] [--layers 111111111] [--size WxH]
//   The map paint benchmark through GDI: the program's map canvas and
//   pictures on a 32-bit DIB section.
// First: it brings <windows.h> in without its TextOut macro.
#include "map/win32/GdiMapCanvas.h"

#include <memory>
#include <string>
#include <vector>

#include "bench/MapBench.h"
#include "map/win32/MapIcons.h"
#include "winui/Gdi.h"

namespace {

using namespace orvalink;

class DibSurface : public bench::MapBenchSurface {
public:
    DibSurface(int width, int height, const TMapIcons& icons) : dib_(width, height), canvas_(dib_.Dc(), icons) {}
    bool Valid() const { return dib_.Valid(); }
    IMapCanvas& Canvas() override { return canvas_; }
    void Clear(TMapColor background) override {
        TGdiMapCanvas::FillBackground(dib_.Dc(), dib_.Width(), dib_.Height(), background);
        GdiFlush();
    }

private:
    winui::DibSection dib_;
    TGdiMapCanvas canvas_;
};

}  // namespace

int main(int argc, char** argv) {
    TMapIcons icons;
    if (!icons.Create()) return 1;
    return bench::RunMapBench(std::vector<std::string>(argv + 1, argv + argc),
                              [&icons](int width, int height) -> std::unique_ptr<bench::MapBenchSurface> {
                                  auto surface = std::make_unique<DibSurface>(width, height, icons);
                                  if (!surface->Valid()) return nullptr;
                                  return surface;
                              });
}
