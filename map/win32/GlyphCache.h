// Map text written straight into the pixels of a DIB section. GDI draws a
// label in some ten microseconds, most of it spent around the glyphs rather
// than on them, and a map has thousands of labels. So each character of a
// font is drawn by GDI once, white on black, and kept as its levels of
// coverage; a text is then put together glyph by glyph at GDI's advances,
// blending each level into the pixels below as the system's GDI does.
//
// Whether that gives GDI's own picture depends on how the system smooths
// text. Every font is checked once: probe texts are drawn both ways on a
// patterned background, and a font whose pixels differ anywhere is left to
// GDI (Draw returns false).
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "winui/Gdi.h"

namespace orvalink {

class TGlyphCache {
public:
    TGlyphCache();
    ~TGlyphCache();
    TGlyphCache(const TGlyphCache&) = delete;
    TGlyphCache& operator=(const TGlyphCache&) = delete;

    // Draws text in the font at (x, y) (top left, transparent background)
    // in color; false, with nothing drawn, when the font is GDI's to draw.
    bool Draw(HFONT font, const winui::DibPixels& dib, int x, int y, const std::string& text, COLORREF color);
    // How many fonts are drawn here rather than by GDI.
    int FontsDrawnHere() const;
    // The font handles seen so far are gone (a canvas ended); their values
    // may come back for other fonts.
    void ForgetHandles() { handles_.clear(); }

private:
    struct Glyph {
        int left = 0, top = 0;  // of the coverage box, from the pen position
        int width = 0, height = 0;
        std::vector<std::uint8_t> levels;  // 0 .. 16, row after row
    };
    struct Font {
        LOGFONTA key{};
        bool usable = false;
        std::array<int, 256> advance{};
        std::array<Glyph, 256> glyphs;
    };
    // What one text colour makes of a background channel value at each
    // coverage level: the blends worked out once per colour.
    struct Ranges {
        COLORREF color = CLR_INVALID;
        std::uint32_t pixel = 0;  // the colour as a DIB pixel
        std::uint8_t blend[17][3][256]{};  // level, channel (blue, green, red), background
    };

    // The font of a handle: FontOf once per handle, then remembered.
    Font* FontFor(HFONT font);
    Font* FontOf(HFONT font);
    bool Read(Font& font);
    bool MatchesGdi(Font& font);
    void Compose(const Font& font, const winui::DibPixels& dib, int x, int y, const std::string& text, COLORREF color);
    const Ranges& RangesFor(COLORREF color);

    std::vector<std::unique_ptr<Font>> fonts_;
    std::vector<std::pair<HFONT, Font*>> handles_;  // of the canvas now drawing
    // The colours a map uses are few; kept, the most recent first.
    std::vector<std::unique_ptr<Ranges>> ranges_;
};

}  // namespace orvalink
