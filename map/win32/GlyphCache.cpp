/*
 * Draws single-byte text into a 32-bit DIB by hand, matching GDI's smoothed output. FontFor and
 * FontOf find or build a Font for a handle, keyed by its LOGFONT. Read renders every byte value
 * white on black in a DIB cell and turns each lit pixel back into a coverage level through kRamp.
 * MatchesGdi then draws probe texts both ways, and the font is kept only if the pixels agree
 * exactly. Fonts that fail stay cached as unusable and Draw returns false, so the caller uses GDI.
 * Compose places glyphs by GDI's advance widths and blends them through per-colour tables from
 * RangesFor.
 */
#include "map/win32/GlyphCache.h"

#include <algorithm>
#include <cstring>

namespace orvalink {
namespace {

// The intensity a smoothed glyph pixel of each coverage level (0 .. 16) gets
// when white text is drawn on black, and so the level such a pixel stands for.
constexpr std::uint8_t kRamp[17] = {0,    0x4d, 0x68, 0x7c, 0x8c, 0x9a, 0xa7, 0xb2, 0xbd,
                                    0xc7, 0xd0, 0xd9, 0xe1, 0xe9, 0xf0, 0xf8, 0xff};

std::uint32_t PixelOf(COLORREF color) {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) | (static_cast<std::uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

// One channel of a glyph pixel: the background moves towards the text colour
// within the range the level allows.
std::uint8_t Blend(std::uint32_t dst, std::uint32_t text, std::uint32_t low, std::uint32_t high) {
    // A value above the text colour is mapped linearly into text..high, and one below it into
    // low..text. Neither division is by zero: dst above text needs text below 0xFF, and dst below
    // text needs text above 0. With text 0, high 100 and dst 200, the result is 200 * 100 / 255 =
    // 78.
    if (dst == text) return static_cast<std::uint8_t>(dst);
    if (dst > text) return static_cast<std::uint8_t>(text + (dst - text) * (high - text) / (0xFF - text));
    return static_cast<std::uint8_t>(text - (text - dst) * (text - low) / text);
}

bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
    // Only size, weight, italic, character set, quality and face name are compared, so LOGFONTs
    // that differ only in other fields share one cached font.
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfCharSet == b.lfCharSet && a.lfQuality == b.lfQuality &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// A background that every channel value runs through, for the check.
void FillPattern(const winui::DibPixels& dib) {
    // Each channel is a different linear function of x and y modulo 256, so neighbouring pixels
    // differ in all three channels.
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x)
            dib.At(x, y) = static_cast<std::uint32_t>(((x * 37 + y * 91) & 0xFF) | (((x * 13 + y * 7) & 0xFF) << 8) |
                                                      (((x * 5 + y * 3 + 100) & 0xFF) << 16));
}

}  // namespace

TGlyphCache::TGlyphCache() = default;
TGlyphCache::~TGlyphCache() = default;

bool TGlyphCache::Draw(HFONT font, const winui::DibPixels& dib, int x, int y, const std::string& text,
                       COLORREF color) {
    Font* cached = FontFor(font);
    // A null font cannot be drawn here, and nothing is written.
    if (!cached) return false;
    Compose(*cached, dib, x, y, text, color);
    return true;
}

int TGlyphCache::FontsDrawnHere() const {
    // Counts only the fonts that passed both Read and MatchesGdi.
    return static_cast<int>(std::count_if(fonts_.begin(), fonts_.end(), [](const auto& font) { return font->usable; }));
}

TGlyphCache::Font* TGlyphCache::FontFor(HFONT handle) {
    // Handles are matched linearly. A handle whose font failed is stored too, with a null pointer,
    // so it is not examined again.
    for (const auto& [known, font] : handles_)
        if (known == handle) return font;
    Font* font = FontOf(handle);
    handles_.emplace_back(handle, font);
    return font;
}

TGlyphCache::Font* TGlyphCache::FontOf(HFONT handle) {
    LOGFONTA key{};
    // A null handle, or one that does not yield a whole LOGFONT, cannot be drawn.
    if (!handle || GetObjectA(handle, sizeof key, &key) != sizeof key) return nullptr;
    // A LOGFONT already tried returns its earlier verdict without being read again.
    for (const auto& font : fonts_)
        if (SameFont(font->key, key)) return font->usable ? font.get() : nullptr;
    // Fonts are held by pointer so that their addresses, kept in handles_, stay put as fonts_
    // grows. A failed font is kept as well.
    fonts_.push_back(std::make_unique<Font>());
    Font& font = *fonts_.back();
    font.key = key;
    font.usable = Read(font) && MatchesGdi(font);
    return font.usable ? &font : nullptr;
}

bool TGlyphCache::Read(Font& font) {
    // Read makes its own font from the LOGFONT and measures it on a memory DC compatible with the
    // screen; the screen DC is released at once.
    const winui::Font handle(CreateFontIndirectA(&font.key));
    if (!handle.Get()) return false;
    HDC screen = GetDC(nullptr);
    HDC probe = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!probe) return false;
    bool ok = false;
    {
        const winui::Selection selected(probe, handle.Get());
        TEXTMETRICA metrics{};
        if (GetTextMetricsA(probe, &metrics) && GetCharWidth32A(probe, 0, 255, font.advance.data())) {
            // Each character alone in a cell wide and tall enough for any
            // overhang, the pen at (pad, pad).
            const int pad = metrics.tmHeight + 2;
            const int width = metrics.tmMaxCharWidth + 2 * pad, height = metrics.tmHeight + 2 * pad;
            winui::DibSection cell(width, height);
            if (cell.Valid()) {
                const winui::Selection cellFont(cell.Dc(), handle.Get());
                SetBkMode(cell.Dc(), TRANSPARENT);
                SetTextColor(cell.Dc(), RGB(255, 255, 255));
                SetTextAlign(cell.Dc(), TA_TOP | TA_LEFT | TA_NOUPDATECP);
                std::uint8_t levelOf[256];
                std::fill(std::begin(levelOf), std::end(levelOf), std::uint8_t{255});
                // levelOf inverts kRamp, and 255 marks any value that no level produces.
                for (int level = 0; level <= 16; ++level) levelOf[kRamp[level]] = static_cast<std::uint8_t>(level);
                ok = true;
                for (int ch = 0; ch < 256 && ok; ++ch) {
                    std::uint32_t* bits = cell.Pixels();
                    // The cell is cleared for each character, and its pixels are fetched again
                    // after drawing.
                    std::fill(bits, bits + static_cast<std::size_t>(width) * height, 0u);
                    const char c = static_cast<char>(ch);
                    TextOutA(cell.Dc(), pad, pad, &c, 1);
                    bits = cell.Pixels();
                    int left = width, top = height, right = -1, bottom = -1;
                    // The bounding box of the lit pixels becomes the glyph. A character with none
                    // keeps empty levels but still advances the pen in Compose.
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x)
                            if (bits[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) {
                                left = std::min(left, x);
                                right = std::max(right, x);
                                top = std::min(top, y);
                                bottom = std::max(bottom, y);
                            }
                    Glyph& glyph = font.glyphs[static_cast<std::size_t>(ch)];
                    if (right < 0) continue;  // nothing to draw (a blank)
                    // The offsets are measured from the pen position, which was at (pad, pad).
                    glyph.left = left - pad;
                    glyph.top = top - pad;
                    glyph.width = right - left + 1;
                    glyph.height = bottom - top + 1;
                    glyph.levels.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
                    for (int y = 0; y < glyph.height && ok; ++y)
                        for (int x = 0; x < glyph.width; ++x) {
                            const std::uint32_t p = bits[static_cast<std::size_t>(top + y) * width + left + x];
                            // Grey levels of the ramp only: anything else
                            // (coloured fringes, another ramp) is not ours.
                            const std::uint8_t blue = p & 0xFF;
                            const std::uint8_t level = levelOf[blue];
                            // A single non-grey or off-ramp pixel makes the whole font unusable,
                            // and the outer loop stops once ok is false.
                            if (level == 255 || ((p >> 8) & 0xFF) != blue || ((p >> 16) & 0xFF) != blue) {
                                ok = false;
                                break;
                            }
                            glyph.levels[static_cast<std::size_t>(y) * glyph.width + x] = level;
                        }
                }
            }
        }
    }
    DeleteDC(probe);
    return ok;
}

bool TGlyphCache::MatchesGdi(Font& font) {
    static const char* const probes[] = {"NWA123 KJFK_APP Wij-", "LFFF Oceanic EGTT (y,g) q/j", "AFR8042 DLH4ZK %&@"};
    const winui::Font handle(CreateFontIndirectA(&font.key));
    if (!handle.Get()) return false;
    // Three lines, each placed the font height plus 12 pixels below the last, on a surface 320
    // pixels wide.
    const int width = 320, height = 3 * (std::abs(font.key.lfHeight) + 12);
    winui::DibSection gdi(width, height), ours(width, height);
    if (!gdi.Valid() || !ours.Valid()) return false;
    winui::DibPixels mine{ours.Pixels(), width, height};
    // Each of the two text colours is drawn on a freshly patterned background in both surfaces.
    for (const COLORREF color : {RGB(0x40, 0x00, 0x80), RGB(0xFF, 0x9D, 0x3C)}) {
        winui::DibPixels theirs{gdi.Pixels(), width, height};
        FillPattern(theirs);
        FillPattern(mine);
        const winui::Selection selected(gdi.Dc(), handle.Get());
        SetBkMode(gdi.Dc(), TRANSPARENT);
        SetTextColor(gdi.Dc(), color);
        int y = -2;  // a text cut by the top edge too
        for (const char* text : probes) {
            const int length = static_cast<int>(std::strlen(text));
            // The first line also starts at x 1 instead of 3.
            TextOutA(gdi.Dc(), 3 - 2 * (y < 0), y, text, length);
            Compose(font, mine, 3 - 2 * (y < 0), y, text, color);
            y += std::abs(font.key.lfHeight) + 12;
        }
        const std::uint32_t* a = gdi.Pixels();
        const std::uint32_t* b = ours.Pixels();
        // Every pixel must match in its low 24 bits; the top byte is not compared.
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
            if ((a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF)) return false;
    }
    return true;
}

const TGlyphCache::Ranges& TGlyphCache::RangesFor(COLORREF color) {
    // The most recent colour is checked first, and a hit further back is rotated to the front.
    if (!ranges_.empty() && ranges_.front()->color == color) return *ranges_.front();
    for (std::size_t i = 1; i < ranges_.size(); ++i)
        if (ranges_[i]->color == color) {
            std::rotate(ranges_.begin(), ranges_.begin() + static_cast<std::ptrdiff_t>(i),
                        ranges_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *ranges_.front();
        }
    constexpr std::size_t kKept = 16;
    // At most 16 colours are kept, and the least recently used one goes.
    if (ranges_.size() >= kKept) ranges_.pop_back();
    auto made = std::make_unique<Ranges>();
    made->color = color;
    made->pixel = PixelOf(color);
    // Channels are in DIB order, blue first, matching the pixel bytes that Compose indexes.
    const std::uint32_t channels[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    // Tables are built only for levels 2 to 15, because Compose leaves levels 0 and 1 alone and
    // writes level 16 as the plain colour.
    for (int level = 2; level < 16; ++level)
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t t = channels[c];
            // For text value t, the range runs from kRamp[level] scaled by t up to kRamp[16 -
            // level] raised towards 255 by t. So t = 0 gives low 0 and high kRamp[16 - level], and
            // t = 255 gives low kRamp[level] and high 255.
            const std::uint32_t low = kRamp[level] * t / 0xFF;
            const std::uint32_t high = kRamp[16 - level] + (0xFF - kRamp[16 - level]) * t / 0xFF;
            for (std::uint32_t dst = 0; dst < 256; ++dst) made->blend[level][c][dst] = Blend(dst, t, low, high);
        }
    ranges_.insert(ranges_.begin(), std::move(made));
    return *ranges_.front();
}

void TGlyphCache::Compose(const Font& font, const winui::DibPixels& dib, int x, int y, const std::string& text,
                          COLORREF color) {
    const Ranges& r = RangesFor(color);
    int pen = x;
    for (const char c : text) {
        const auto ch = static_cast<unsigned char>(c);
        const Glyph& g = font.glyphs[ch];
        const int gx = pen + g.left, gy = y + g.top;
        // The pen moves by GDI's advance width for every character, drawn or not, so the spacing
        // matches TextOutA.
        pen += font.advance[ch];
        // Blank glyphs and glyphs wholly off the surface are skipped.
        if (g.levels.empty() || gx >= dib.width || gy >= dib.height || gx + g.width <= 0 || gy + g.height <= 0)
            continue;
        // Columns and rows are clipped to the part of the glyph that lies on the surface.
        const int x0 = std::max(0, -gx), x1 = std::min(g.width, dib.width - gx);
        const int y0 = std::max(0, -gy), y1 = std::min(g.height, dib.height - gy);
        for (int row = y0; row < y1; ++row) {
            const std::uint8_t* levels = g.levels.data() + static_cast<std::size_t>(row) * g.width;
            std::uint32_t* out = &dib.At(0, gy + row);
            for (int col = x0; col < x1; ++col) {
                const int level = levels[col];
                // Levels 0 and 1 leave the pixel as it is.
                if (level <= 1) continue;
                std::uint32_t& p = out[gx + col];
                if (level >= 16) {
                    p = (p & 0xFF000000u) | r.pixel;
                    continue;
                }
                const auto& blend = r.blend[level];
                // Each channel goes through its own table, and the pixel's top byte is kept.
                p = (p & 0xFF000000u) | blend[0][p & 0xFF] | (static_cast<std::uint32_t>(blend[1][(p >> 8) & 0xFF]) << 8) |
                    (static_cast<std::uint32_t>(blend[2][(p >> 16) & 0xFF]) << 16);
            }
        }
    }
}

}  // namespace orvalink
