/*
 * Draws each set of small pictures into a 16 x 16 image list the first time it is asked for, and
 * keeps that list in a function-local static for the rest of the run. Each public function hands
 * Shared a lambda that holds its table of glyphs. Shared runs that lambda once. Fill creates the
 * list with room for the whole table and has the list draw a strip, calling DrawGlyph once per
 * index with a small bold font. The strip is drawn on the mask colour, which is passed to the list
 * along with it.
 */
#include "ui/win32/Glyphs.h"

#include "winui/Gdi.h"

#include <array>
#include <string>

namespace orvalink {
namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);
// None draws nothing, which leaves an empty place so that the indices of the later entries in a
// table stay fixed (controller index 4, and most voice places).
enum class Shape { Circle, Square, Triangle, None };

// letters may be null or empty; then only the shape is drawn.
struct Glyph {
    Shape shape;
    COLORREF fill;
    const char* letters;
};

// One 16 x 16 picture on the mask colour.
void DrawGlyph(HDC dc, HFONT letterFont, const Glyph& glyph) {
    const winui::Brush fill(CreateSolidBrush(glyph.fill));
    const winui::Pen pen(CreatePen(PS_SOLID, 1, RGB(64, 64, 64)));
    // Both selections live to the end of the function, so the shape and its outline use this brush
    // and pen.
    const winui::Selection brush(dc, fill.Get()), outline(dc, pen.Get());
    switch (glyph.shape) {
        // GDI excludes the right and bottom edges, so every shape stays inside the 16 x 16 cell.
        case Shape::Circle: Ellipse(dc, 1, 1, 15, 15); break;
        case Shape::Square: Rectangle(dc, 2, 2, 14, 14); break;
        case Shape::Triangle: {
            const POINT points[] = {{8, 1}, {15, 14}, {1, 14}};
            Polygon(dc, points, 3);
            break;
        }
        case Shape::None: break;
    }
    if (glyph.letters && *glyph.letters) {
        const winui::Selection letters(dc, letterFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        // The box starts one row down, so the text is centred in the lower 15 rows.
        RECT box{0, 1, 16, 16};
        DrawTextA(dc, glyph.letters, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

bool Fill(winui::ImageList& images, const Glyph* glyphs, std::size_t count) {
    const int total = static_cast<int>(count);
    // If Create fails, false is returned and Shared keeps the empty list.
    if (!images.Create(16, 16, total)) return false;
    const winui::Font font(CreateFontA(-10, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    // The fill counts as a success only when AddDrawnStrip returns 0.
    return images.AddDrawnStrip(
               total, [&](HDC dc, int index) { DrawGlyph(dc, font.Get(), glyphs[index]); }, kMask) == 0;
}

// Deduces the count from the array itself, so a table and its size cannot drift apart.
template <std::size_t N>
bool Fill(winui::ImageList& images, const Glyph (&glyphs)[N]) {
    return Fill(images, glyphs, N);
}

// One list of a set for the whole program, made when first asked for.
template <typename Make>
const winui::ImageList& Shared(Make make) {
    // Each lambda has its own type, so each public function gets its own list. The static bool
    // runs make exactly once, even if it failed, and its initialisation is thread-safe.
    static winui::ImageList images;
    static const bool made = make(images);
    (void)made;
    return images;
}

}  // namespace

const winui::ImageList& ControllerImages() {
    return Shared([](winui::ImageList& images) {
    static const Glyph kGlyphs[] = {
        {Shape::Circle, RGB(200, 30, 30), "S"},   {Shape::Circle, RGB(120, 40, 160), "A"},
        {Shape::Circle, RGB(30, 150, 50), ""},    {Shape::Circle, RGB(230, 190, 30), ""},
        {Shape::None, 0, ""},                     {Shape::Circle, RGB(30, 80, 200), "I"},
        {Shape::Square, RGB(120, 170, 230), ""},  {Shape::Square, RGB(30, 60, 150), ""},
    };
    return Fill(images, kGlyphs);
    });
}

const winui::ImageList& PilotImages() {
    return Shared([](winui::ImageList& images) {
    static const Glyph kGlyphs[] = {
        {Shape::Triangle, RGB(30, 80, 200), ""},  {Shape::Triangle, RGB(30, 150, 50), ""},
        {Shape::Triangle, RGB(230, 130, 30), ""}, {Shape::Circle, RGB(150, 150, 150), ""},
        {Shape::Triangle, RGB(150, 60, 170), "O"}, {Shape::Square, RGB(170, 170, 170), "P"},
    };
    return Fill(images, kGlyphs);
    });
}

const winui::ImageList& PositionTypeImages() {
    return Shared([](winui::ImageList& images) {
    static const Glyph kGlyphs[] = {
        {Shape::Circle, RGB(200, 60, 60), "A"},    {Shape::Circle, RGB(60, 120, 200), "T"},
        {Shape::Circle, RGB(60, 160, 60), "G"},    {Shape::Circle, RGB(150, 60, 160), "AT"},
        {Shape::Circle, RGB(160, 110, 40), "AG"},  {Shape::Circle, RGB(40, 140, 140), "TG"},
        {Shape::Circle, RGB(40, 40, 40), "3"},     {Shape::Square, RGB(30, 150, 50), ""},
        {Shape::Square, RGB(190, 190, 190), ""},   {Shape::Square, RGB(60, 90, 200), "U"},
    };
    return Fill(images, kGlyphs);
    });
}

const winui::ImageList& VoiceImages() {
    return Shared([](winui::ImageList& images) {
    static const auto glyphs = [] {
        // There are 41 places, all empty except 8, 9 and 40, so a voice tree index picks its
        // picture directly.
        std::array<Glyph, 41> all{};
        for (Glyph& g : all) g = {Shape::None, 0, ""};
        all[8] = {Shape::Circle, RGB(200, 110, 30), "R"};
        all[9] = {Shape::Square, RGB(90, 150, 90), ""};
        all[40] = {Shape::Circle, RGB(40, 110, 190), "T"};
        return all;
    }();
    return Fill(images, glyphs.data(), glyphs.size());
    });
}

}  // namespace orvalink
