/*
 * Draws every map picture with GDI into strips of equal-sized cells on a magenta background, then
 * turns the magenta pixels into a separate AND mask. A strip can then be shown with two blits, or
 * the same AND/OR can be done directly on a DIB's pixels. TMapIcons builds three strips: 36
 * aircraft headings, the ground-count symbols and the toolbar pictures. It also builds the
 * toolbar's image list from the same drawing code. Weather icons come from an image list handed in
 * later, and only GDI draws them.
 */
#include "map/win32/MapIcons.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "winui/Gdi.h"

namespace orvalink {
namespace {

// The colour key: any pixel left exactly this colour after drawing becomes transparent, so no
// drawing may use it.
constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr double kPi = 3.14159265358979323846;

struct Shape {
    const POINT* points;
    int count;
};

// An aircraft seen from above, nose up, about its centre.
constexpr POINT kAircraft[] = {{0, -9}, {1, -8}, {1, -2}, {8, 2},  {8, 4},  {1, 2},   {1, 6},   {3, 8},   {3, 9},
                               {0, 8},  {-3, 9}, {-3, 8}, {-1, 6}, {-1, 2}, {-8, 4}, {-8, 2}, {-1, -2}, {-1, -8}};

// A filled polygon of the points turned clockwise by the angle about the
// centre (cx, cy), scaled.
void DrawTurned(HDC dc, const POINT* shape, int count, double degrees, double cx, double cy, double scale,
                COLORREF fill) {
    // With y pointing down, x' = x cos - y sin and y' = x sin + y cos turn clockwise: at 90
    // degrees the nose (0, -9) goes to (9, 0), pointing right.
    const double a = degrees * kPi / 180;
    const double c = std::cos(a), s = std::sin(a);
    std::vector<POINT> points;
    for (int i = 0; i < count; ++i) {
        const double x = shape[i].x * scale, y = shape[i].y * scale;
        // Each point is rounded to the nearest pixel after rotation and scaling.
        points.push_back({static_cast<LONG>(std::lrint(cx + x * c - y * s)),
                          static_cast<LONG>(std::lrint(cy + x * s + y * c))});
    }
    const winui::Brush brush(CreateSolidBrush(fill));
    const winui::Pen pen(CreatePen(PS_SOLID, 1, fill));
    // The selections are declared after the brush and pen, so they end first, while both objects
    // still exist; the pen matches the fill, so the outline adds no other colour.
    const winui::Selection b(dc, brush.Get()), p(dc, pen.Get());
    Polygon(dc, points.data(), count);
}

void DrawLetters(HDC dc, const char* text, RECT box, COLORREF colour, int height) {
    // Non-antialiased text gives solid pixels; smoothed edges would blend with the magenta into
    // colours that the key would not clear.
    const winui::Font font(CreateFontA(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    const winui::Selection selected(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawBox(HDC dc, RECT box, COLORREF fill, COLORREF outline) {
    const winui::Brush brush(CreateSolidBrush(fill));
    const winui::Pen pen(CreatePen(PS_SOLID, 1, outline));
    const winui::Selection b(dc, brush.Get()), p(dc, pen.Get());
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

// A departure or arrival symbol: a small aircraft climbing or descending.
void DrawGroundCount(HDC dc, bool departure) {
    const COLORREF colour = departure ? RGB(0, 128, 0) : RGB(255, 0, 0);
    // At scale 0.55 the nose is about 5 pixels out; at 45 degrees it sits about 3.5 right and 3.5
    // up of the centre (climbing). At 135 degrees it sits 3.5 right and 3.5 down (descending).
    DrawTurned(dc, kAircraft, static_cast<int>(std::size(kAircraft)), departure ? 45 : 135, departure ? 14 : 10, 5,
               0.55, colour);
}

// The tower: a cab on a mast. Ground: a vehicle.
void DrawTower(HDC dc) {
    DrawBox(dc, {6, 6, 10, 15}, RGB(128, 128, 128), RGB(64, 64, 64));
    DrawBox(dc, {3, 1, 13, 7}, RGB(0, 128, 128), RGB(0, 64, 64));
}
void DrawGroundVehicle(HDC dc) {
    DrawBox(dc, {1, 6, 15, 12}, RGB(0, 128, 128), RGB(0, 64, 64));
    DrawBox(dc, {8, 3, 14, 7}, RGB(0, 128, 128), RGB(0, 64, 64));
    const winui::Brush wheel(CreateSolidBrush(RGB(32, 32, 32)));
    const winui::Selection b(dc, wheel.Get());
    // The wheels keep the default pen and take the dark brush; they are drawn last, so they
    // overlap the body's lower edge.
    Ellipse(dc, 2, 10, 7, 15);
    Ellipse(dc, 9, 10, 14, 15);
}

// The toolbar's other buttons: letters and arrows on plain shapes.
void DrawToolImage(HDC dc, int image) {
    const RECT all{0, 0, 16, 16};
    switch (image) {
        case kBackImage:
        case kForwardImage: {
            static const POINT arrow[] = {{-6, 0}, {0, -6}, {0, -2}, {6, -2}, {6, 2}, {0, 2}, {0, 6}};
            // The arrow's tip is at (-6, 0), so 0 degrees points left for Back, and 180 points it
            // right for Forward.
            DrawTurned(dc, arrow, 7, image == kBackImage ? 0 : 180, 8, 8, 1, RGB(0, 96, 0));
            break;
        }
        case kHomeImage: {
            static const POINT house[] = {{0, -7}, {7, 0}, {5, 0}, {5, 6}, {-5, 6}, {-5, 0}, {-7, 0}};
            DrawTurned(dc, house, 7, 0, 8, 8, 1, RGB(160, 80, 0));
            break;
        }
        case kFitImage: DrawBox(dc, {2, 3, 14, 13}, RGB(238, 238, 221), RGB(0, 0, 255)); break;
        case kFitWorldImage: {
            const winui::Brush sea(CreateSolidBrush(RGB(149, 202, 255)));
            const winui::Selection b(dc, sea.Get());
            Ellipse(dc, 1, 1, 15, 15);
            DrawLetters(dc, "W", all, RGB(0, 0, 128), 10);
            break;
        }
        case kAircraftImage:
        case kAircraftLabelsImage:
            DrawTurned(dc, kAircraft, static_cast<int>(std::size(kAircraft)), 45, 8, 8, 0.8, RGB(0, 0, 128));
            if (image == kAircraftLabelsImage) DrawLetters(dc, "A", {8, 8, 16, 16}, RGB(128, 0, 64), 8);
            break;
        case kGroundImage: DrawGroundCount(dc, true); break;
        case kAtcImage: DrawLetters(dc, "ATC", all, RGB(0, 128, 128), 8); break;
        case kAtcLabelsImage: DrawLetters(dc, "Ab", all, RGB(0, 128, 128), 10); break;
        case kFirImage: {
            const winui::Pen dotted(CreatePen(PS_DOT, 1, RGB(234, 117, 0)));
            // A stock null brush leaves the rectangle unfilled, so only its dotted outline shows.
            const winui::Selection p(dc, dotted.Get()), b(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, 2, 2, 14, 14);
            break;
        }
        case kFirLabelsImage: DrawLetters(dc, "F", all, RGB(234, 117, 0), 11); break;
        case kTowerImage: DrawTower(dc); break;
        case kGroundAtcImage: DrawGroundVehicle(dc); break;
        case kAirportImage: DrawBox(dc, {5, 5, 11, 11}, RGB(255, 255, 255), RGB(128, 128, 128)); break;
        case kAirportLabelsImage: DrawLetters(dc, "Ap", all, RGB(128, 128, 128), 9); break;
        case kSelectImage: DrawLetters(dc, "?", all, RGB(0, 0, 160), 13); break;
        case kZoomInImage:
        case kZoomOutImage: {
            const winui::Pen pen(CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
            const winui::Selection p(dc, pen.Get()), b(dc, GetStockObject(WHITE_BRUSH));
            // The handle is drawn before the white-filled lens, which then covers the handle's end
            // inside the circle.
            MoveToEx(dc, 10, 10, nullptr);
            LineTo(dc, 15, 15);
            Ellipse(dc, 1, 1, 12, 12);
            MoveToEx(dc, 4, 6, nullptr);
            LineTo(dc, 9, 6);
            if (image == kZoomInImage) {
                MoveToEx(dc, 6, 4, nullptr);
                LineTo(dc, 6, 9);
            }
            break;
        }
        case kZoomWinImage: {
            const winui::Pen dashed(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
            const winui::Selection p(dc, dashed.Get()), b(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, 1, 3, 15, 13);
            DrawLetters(dc, "+", all, RGB(0, 0, 0), 10);
            break;
        }
        case kMoveImage: {
            static const POINT arrow[] = {{0, -7}, {3, -4}, {1, -4}, {1, -1}, {4, -1}, {4, -3}, {7, 0},
                                          {4, 3},  {4, 1},  {1, 1},  {1, 4},  {3, 4},  {0, 7},  {-3, 4},
                                          {-1, 4}, {-1, 1}, {-4, 1}, {-4, 3}, {-7, 0}, {-4, -3}, {-4, -1},
                                          {-1, -1}, {-1, -4}, {-3, -4}};
            DrawTurned(dc, arrow, static_cast<int>(std::size(arrow)), 0, 8, 8, 1, RGB(0, 0, 0));
            break;
        }
        case kFontImage: DrawLetters(dc, "Aa", all, RGB(0, 0, 0), 11); break;
        case kFontUpImage: DrawLetters(dc, "A+", all, RGB(0, 0, 0), 10); break;
        case kFontDownImage: DrawLetters(dc, "A-", all, RGB(0, 0, 0), 10); break;
        case kRepaintImage: {
            const winui::Pen pen(CreatePen(PS_SOLID, 2, RGB(0, 128, 0)));
            const winui::Selection p(dc, pen.Get());
            // The arrowhead drawn next sits at (8, 3), by the arc's end point (8, 2).
            Arc(dc, 2, 2, 14, 14, 14, 8, 8, 2);
            static const POINT head[] = {{-3, -2}, {3, -2}, {0, 2}};
            DrawTurned(dc, head, 3, 0, 8, 3, 1, RGB(0, 128, 0));
            break;
        }
        case kMapSettingsImage: DrawBox(dc, {1, 3, 15, 13}, RGB(238, 238, 221), RGB(0, 0, 0));
            DrawLetters(dc, "S", all, RGB(0, 0, 160), 9);
            break;
        case kWxImage:
        case kGetWxImage: {
            const winui::Brush sun(CreateSolidBrush(RGB(255, 200, 0)));
            const winui::Brush cloud(CreateSolidBrush(RGB(160, 160, 176)));
            // The null pen stays selected for every shape below, so none of them gets an outline.
            const winui::Selection p(dc, GetStockObject(NULL_PEN));
            {
                const winui::Selection b(dc, sun.Get());
                Ellipse(dc, 6, 1, 15, 10);
            }
            const winui::Selection b(dc, cloud.Get());
            Ellipse(dc, 1, 6, 9, 14);
            Ellipse(dc, 5, 5, 13, 13);
            Rectangle(dc, 4, 9, 12, 14);
            if (image == kGetWxImage) {
                static const POINT down[] = {{-3, -3}, {3, -3}, {0, 2}};
                DrawTurned(dc, down, 3, 0, 12, 12, 1, RGB(0, 96, 0));
            }
            break;
        }
        case kWxLabelsImage: DrawLetters(dc, "Wx", all, RGB(255, 0, 0), 9); break;
        case kFilterImage: {
            static const POINT funnel[] = {{-7, -6}, {7, -6}, {1, 1}, {1, 7}, {-1, 7}, {-1, 1}};
            DrawTurned(dc, funnel, 6, 0, 8, 8, 1, RGB(0, 0, 128));
            break;
        }
        case kWxSettingsImage: DrawLetters(dc, "W", all, RGB(0, 0, 160), 10);
            DrawLetters(dc, "s", {8, 6, 16, 16}, RGB(128, 0, 0), 8);
            break;
        // Unknown images draw nothing, so their cells stay magenta and come out fully transparent.
        default: break;
    }
}

}  // namespace

bool TIconStrip::Create(int width, int height, int count, const std::function<void(HDC, int)>& draw) {
    width_ = width;
    height_ = height;
    count_ = count;
    // Both DIBs hold all the pictures side by side, count cells across.
    pictures_ = std::make_unique<winui::DibSection>(width * count, height);
    masks_ = std::make_unique<winui::DibSection>(width * count, height);
    // On failure the pixel pointers stay null, so DrawInto keeps returning false.
    if (!pictures_->Valid() || !masks_->Valid()) return false;
    HDC dc = pictures_->Dc();
    {
        const winui::Brush mask(CreateSolidBrush(kMask));
        RECT all{0, 0, width * count, height};
        FillRect(dc, &all, mask.Get());
    }
    winui::DrawStrip(dc, width, height, count, draw);
    // The mask is white where the picture is transparent, and the picture
    // black there, so that AND then OR leaves the map showing through.
    constexpr std::uint32_t kMaskPixel = (GetRValue(kMask) << 16) | (GetGValue(kMask) << 8) | GetBValue(kMask);
    std::uint32_t* picture = pictures_->Pixels();
    std::uint32_t* mask = masks_->Pixels();
    // The product is taken in size_t, so large strips do not overflow int; the rows are treated as
    // count x width pixels with no gap between them.
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(count) * static_cast<std::size_t>(height);
    for (std::size_t p = 0; p < n; ++p) {
        // The top byte is ignored, so only the colour takes part in the comparison.
        const bool clear = (picture[p] & 0x00FFFFFF) == kMaskPixel;
        mask[p] = clear ? 0x00FFFFFF : 0;
        if (clear) picture[p] = 0;
    }
    picturePixels_ = picture;
    maskPixels_ = mask;
    return true;
}

bool TIconStrip::Draw(HDC dc, int index, int x, int y) const {
    if (!pictures_ || index < 0 || index >= count_) return false;
    // Picture i starts i x width pixels into both strips.
    const int sx = index * width_;
    // The mask goes in first with SRCAND, then the picture with SRCPAINT; if the first blit fails,
    // the second is not made.
    return BitBlt(dc, x, y, width_, height_, masks_->Dc(), sx, 0, SRCAND) &&
           BitBlt(dc, x, y, width_, height_, pictures_->Dc(), sx, 0, SRCPAINT);
}

bool TIconStrip::DrawInto(const winui::DibPixels& dib, int index, int x, int y) const {
    if (!picturePixels_ || index < 0 || index >= count_) return false;
    // As the two blits: the mask ANDed in, then the picture ORed in.
    const std::uint32_t* pictures = picturePixels_;
    const std::uint32_t* masks = maskPixels_;
    const int stride = width_ * count_, sx = index * width_;
    // The box is clipped to the DIB. For example, width 20 at x = -5 writes columns 5 to 19 at DIB
    // x 0 to 14; at x = 90 in a 100-wide DIB it writes columns 0 to 9. A box wholly outside writes
    // nothing but still returns true.
    const int x0 = std::max(0, -x), x1 = std::min(width_, dib.width - x);
    const int y0 = std::max(0, -y), y1 = std::min(height_, dib.height - y);
    for (int row = y0; row < y1; ++row) {
        // A source row spans every cell of the strip, so it steps by width x count.
        const std::size_t from = static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(sx);
        std::uint32_t* out = &dib.At(0, y + row);
        for (int col = x0; col < x1; ++col) {
            std::uint32_t& p = out[x + col];
            p = (p & masks[from + static_cast<std::size_t>(col)]) | pictures[from + static_cast<std::size_t>(col)];
        }
    }
    return true;
}

bool TMapIcons::DrawInto(const winui::DibPixels& dib, TMapIconSet set, int index, int x, int y) const {
    switch (set) {
        case TMapIconSet::Aircraft: return aircraft_.DrawInto(dib, index, x, y);
        case TMapIconSet::GroundCount: return groundCounts_.DrawInto(dib, index, x, y);
        case TMapIconSet::Toolbar: return toolbar_.DrawInto(dib, index, x, y);
        // Weather icons live in an image list, and only Draw can show them.
        case TMapIconSet::Weather: break;
    }
    return false;
}

bool TMapIcons::Create() {
    // Cell k shows the aircraft turned k x 10 degrees about the cell centre (10, 10): k = 9 points
    // the nose right. At scale 1 the turned shape stays within about 9.1 pixels of the centre,
    // inside the 20 x 20 cell.
    bool ok = aircraft_.Create(20, 20, 36, [](HDC dc, int k) {
        DrawTurned(dc, kAircraft, static_cast<int>(std::size(kAircraft)), k * 10.0, 10, 10, 1, RGB(0, 0, 128));
    });
    // Cell 0 is left blank (all transparent), cell 1 shows departures and cell 2 shows arrivals.
    ok = groundCounts_.Create(25, 10, 3, [](HDC dc, int image) {
        if (image > 0) DrawGroundCount(dc, image == 1);
    }) && ok;
    ok = toolbar_.Create(16, 16, kMapToolImageCount, [](HDC dc, int image) { DrawToolImage(dc, image); }) && ok;
    // The tool bar's own list, from the same drawings.
    return toolbarImages_.Create(16, 16, kMapToolImageCount) &&
           toolbarImages_.AddDrawnStrip(kMapToolImageCount, &DrawToolImage, kMask) == 0 && ok;
}

bool TMapIcons::Draw(HDC dc, TMapIconSet set, int index, int x, int y) const {
    switch (set) {
        case TMapIconSet::Aircraft: return aircraft_.Draw(dc, index, x, y);
        case TMapIconSet::GroundCount: return groundCounts_.Draw(dc, index, x, y);
        case TMapIconSet::Toolbar: return toolbar_.Draw(dc, index, x, y);
        case TMapIconSet::Weather:
            // Without a handed-in list this returns false and draws nothing.
            return weatherImages_ && ImageList_Draw(weatherImages_, index, dc, x, y, ILD_TRANSPARENT);
    }
    return false;
}

}  // namespace orvalink
