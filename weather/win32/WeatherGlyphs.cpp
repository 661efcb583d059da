/*
 * Draws the 16 by 16 pixel weather pictures with GDI into one image list, which is built on the
 * first call to WeatherImages and kept for the rest of the program. DrawPicture is handed to
 * AddDrawnStrip together with kImageCount and kMask, and it draws the picture for one index into a
 * device context. Index values that have no case draw nothing. The pictures are built from lines,
 * ellipses, arcs and polygons, and the three cloud pictures share Cloud.
 */
#include "weather/win32/WeatherGlyphs.h"

#include "weather/StationList.h"
#include "winui/Gdi.h"

namespace orvalink {
namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);
// The strip holds one image for each index from 0 up to kMarkDescending.
constexpr int kImageCount = kMarkDescending + 1;

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A cloud of three overlapping circles, its lower edge at y.
void Cloud(HDC dc, int y) {
    // With y = 11 the circles span rows 4 to 12, 1 to 9 and 4 to 12, and their bottoms meet near
    // row 11.
    Ellipse(dc, 1, y - 7, 9, y + 1);
    Ellipse(dc, 5, y - 10, 13, y - 2);
    Ellipse(dc, 7, y - 7, 15, y + 1);
}

void DrawPicture(HDC dc, int index) {
    // A new set of pens and brushes is made on every call; the dark outline and the grey fill stay
    // selected unless a block selects something else.
    const winui::Pen dark(CreatePen(PS_SOLID, 1, RGB(40, 40, 40)));
    const winui::Pen blue(CreatePen(PS_SOLID, 2, RGB(0, 70, 200)));
    const winui::Brush grey(CreateSolidBrush(RGB(170, 170, 180)));
    const winui::Brush yellow(CreateSolidBrush(RGB(250, 200, 0)));
    const winui::Brush black(CreateSolidBrush(RGB(40, 40, 40)));
    const winui::Selection pen(dc, dark.Get()), brush(dc, grey.Get());
    switch (index) {
        case kIconWind:  // a wind sock on its pole
            Line(dc, 2, 1, 2, 15);
            {
                // The sock is a four-point yellow polygon that narrows from 7 pixels tall at the
                // pole to 3 pixels tall at its tip.
                const POINT sock[] = {{3, 2}, {14, 4}, {14, 7}, {3, 9}};
                const winui::Selection red(dc, yellow.Get());
                Polygon(dc, sock, 4);
            }
            break;
        case kIconVisibility: {  // an eye
            // The lids are arcs of two circles whose centres are six pixels below and six pixels
            // above the eye's middle row, and the pupil is drawn as a filled black circle.
            Arc(dc, 0, 3, 16, 19, 16, 8, 0, 8);
            Arc(dc, 0, -3, 16, 13, 0, 8, 16, 8);
            const winui::Selection pupil(dc, black.Get());
            Ellipse(dc, 5, 5, 11, 11);
            break;
        }
        case kIconCeiling:  // a cloud over a low bar
            Cloud(dc, 11);
            Line(dc, 1, 14, 15, 14);
            break;
        case kIconThunderstorm: {
            Cloud(dc, 9);
            // The seven points outline a zig-zag bolt that starts inside the cloud and reaches
            // down to row 16.
            const POINT bolt[] = {{8, 8}, {5, 12}, {8, 12}, {6, 16}, {11, 11}, {8, 11}, {10, 8}};
            const winui::Selection flash(dc, yellow.Get());
            Polygon(dc, bolt, 7);
            break;
        }
        case kIconRain: {
            Cloud(dc, 9);
            const winui::Selection drops(dc, blue.Get());
            // Each drop is a short two-pixel blue stroke that leans one pixel to the left as it
            // falls.
            for (int x : {4, 8, 12}) Line(dc, x, 11, x - 1, 15);
            break;
        }
        case kIconSnow:
            Cloud(dc, 9);
            // Each flake is a small cross: a bar three pixels wide on row 13 across a stem that
            // runs from row 11 to row 15.
            for (int x : {4, 8, 12}) {
                Line(dc, x - 1, 13, x + 2, 13);
                Line(dc, x, 11, x, 16);
            }
            break;
        case kMarkAscending: {
            const POINT up[] = {{8, 4}, {13, 11}, {3, 11}};
            const winui::Selection mark(dc, black.Get());
            Polygon(dc, up, 3);
            break;
        }
        case kMarkDescending: {
            const POINT down[] = {{3, 5}, {13, 5}, {8, 12}};
            const winui::Selection mark(dc, black.Get());
            Polygon(dc, down, 3);
            break;
        }
        default: break;  // the indexes below are not used by this list
    }
}

}  // namespace

const winui::ImageList& WeatherImages() {
    // Function-local statics are initialised once, even when two threads make the first call
    // together, so the pictures are drawn only once.
    static winui::ImageList images;
    // made is true only when Create succeeds and AddDrawnStrip returns 0; it is computed once and
    // not retried, and the list is returned either way.
    static const bool made = images.Create(16, 16, kImageCount) &&
                             images.AddDrawnStrip(kImageCount, &DrawPicture, kMask) == 0;
    (void)made;
    return images;
}

}  // namespace orvalink
