/*
 * Builds the zoom-in, zoom-out and flat-hand cursors by painting 32 x 32 grids of clear, black and
 * white pixels in code and turning each grid into a monochrome cursor. TMapCursors owns the three
 * it made and destroys them with itself. It answers every other cursor kind with a shared system
 * cursor.
 */
#include "map/win32/MapCursors.h"

#include <array>
#include <cmath>

#include "winui/Module.h"

namespace orvalink {
namespace {

constexpr int kSize = 32;

// A 32 x 32 drawing: each pixel clear, black or white.
class Drawing {
public:
    enum Ink : unsigned char { Clear, Black, White };
    void Set(int x, int y, Ink ink)
    {
        // Points outside the grid are dropped, so a shape may run past the edges.
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) pixels_[static_cast<std::size_t>(y * kSize + x)] = ink;
    }
    void Disc(double cx, double cy, double r, Ink ink)
    {
        // A pixel is inked when its integer coordinates lie within r of the centre, the edge
        // included.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y, ink);
    }
    void Box(int left, int top, int right, int bottom, Ink ink)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) Set(x, y, ink);
    }
    // An outlined box: black edge, white inside.
    void Block(int left, int top, int right, int bottom)
    {
        Box(left, top, right, bottom, Black);
        // The white box is one pixel smaller on each side, leaving a one-pixel black outline;
        // later blocks paint over earlier ones where they overlap.
        Box(left + 1, top + 1, right - 1, bottom - 1, White);
    }
    HCURSOR Make(int hotX, int hotY) const
    {
        // AND 1 / XOR 0 leaves the screen; AND 0 gives the XOR colour.
        std::array<BYTE, kSize * kSize / 8> andPlane{}, xorPlane{};
        // Pixels go row by row with the leftmost in a byte's high bit, so 32 pixels fill four
        // whole bytes a row; black sets neither bit.
        for (int i = 0; i < kSize * kSize; ++i) {
            const BYTE bit = static_cast<BYTE>(0x80 >> (i % 8));
            const Ink ink = static_cast<Ink>(pixels_[static_cast<std::size_t>(i)]);
            if (ink == Clear) andPlane[static_cast<std::size_t>(i / 8)] |= bit;
            if (ink == White) xorPlane[static_cast<std::size_t>(i / 8)] |= bit;
        }
        return CreateCursor(winui::ModuleInstance(), hotX, hotY, kSize, kSize, andPlane.data(), xorPlane.data());
    }

private:
    std::array<unsigned char, kSize * kSize> pixels_{};
};

// A magnifying glass with a plus or a minus in its lens.
HCURSOR Magnifier(bool plus)
{
    Drawing d;
    for (int t = 0; t <= 9; ++t) {
        // Ten 3 x 3 boxes, each one pixel further down and right, make a diagonal handle from (17,
        // 17) to (28, 28).
        d.Box(17 + t, 17 + t, 19 + t, 19 + t, Drawing::Black);  // the handle
    }
    d.Disc(11, 11, 9, Drawing::Black);
    // The white disc of radius 7 inside the black one of radius 9 leaves a black ring about two
    // pixels wide.
    d.Disc(11, 11, 7, Drawing::White);
    // A 9 x 3 bar through the lens centre; the plus adds the same bar upright.
    d.Box(7, 10, 15, 12, Drawing::Black);
    if (plus) d.Box(10, 7, 12, 15, Drawing::Black);
    return d.Make(11, 11);
}

// An open hand, palm down, fingers up.
HCURSOR FlatHand()
{
    Drawing d;
    d.Block(6, 13, 25, 27);      // palm
    d.Block(8, 3, 11, 14);       // fingers
    d.Block(12, 1, 15, 14);
    d.Block(16, 2, 19, 14);
    d.Block(20, 5, 23, 14);
    d.Block(1, 12, 7, 17);       // thumb
    // Whitening row 13 from x 9 to 22 removes the palm's top outline between the outer fingers.
    d.Box(9, 13, 22, 13, Drawing::White);  // the fingers join the palm
    return d.Make(15, 15);
}

}  // namespace

TMapCursors::~TMapCursors()
{
    // Only the cursors made here are destroyed; the system cursors from LoadCursor are shared.
    for (HCURSOR cursor : {zoomIn_, zoomOut_, handFlat_})
        if (cursor) DestroyCursor(cursor);
}

bool TMapCursors::Create()
{
    // Only missing cursors are made, so calling again retries the ones that failed and keeps the
    // rest.
    if (!zoomIn_) zoomIn_ = Magnifier(true);
    if (!zoomOut_) zoomOut_ = Magnifier(false);
    if (!handFlat_) handFlat_ = FlatHand();
    return zoomIn_ && zoomOut_ && handFlat_;
}

HCURSOR TMapCursors::Get(TMapCursor cursor) const
{
    HCURSOR own = nullptr;
    LPCSTR system = IDC_ARROW;
    switch (cursor) {
    case TMapCursor::Default: break;
    case TMapCursor::Help: system = IDC_HELP; break;
    case TMapCursor::HandPoint: system = IDC_HAND; break;
    case TMapCursor::ZoomIn: own = zoomIn_; break;
    case TMapCursor::ZoomOut: own = zoomOut_; break;
    case TMapCursor::Cross: system = IDC_CROSS; break;
    case TMapCursor::SizeAll: system = IDC_SIZEALL; break;
    case TMapCursor::HandFlat: own = handFlat_; break;
    case TMapCursor::HourGlass: system = IDC_WAIT; break;
    }
    // An own cursor that could not be made falls back to the arrow, because system is still
    // IDC_ARROW for those kinds.
    return own ? own : LoadCursor(nullptr, system);
}

}  // namespace orvalink
