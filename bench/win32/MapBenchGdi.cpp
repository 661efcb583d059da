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

namespace {

using namespace orvalink;

class DibSurface : public bench::MapBenchSurface {
public:
    DibSurface(int width, int height, const TMapIcons& icons) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.Reset(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        previous_ = SelectObject(dc_, bitmap_.Get());
        canvas_ = std::make_unique<TGdiMapCanvas>(dc_, icons);
    }
    ~DibSurface() override {
        canvas_.reset();
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    bool Valid() const { return dc_ && bitmap_; }
    IMapCanvas& Canvas() override { return *canvas_; }
    void Clear(TMapColor background) override {
        TGdiMapCanvas::FillBackground(dc_, width_, height_, background);
        GdiFlush();
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    winui::Bitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
    std::unique_ptr<TGdiMapCanvas> canvas_;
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
