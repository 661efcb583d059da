/*
 * Holds the flag strip as 0x00RRGGBB pixels read from a bitmap resource and produces each image at
 * a requested size. Letter and UIR images are drawn as framed text tiles in a DIB section. Flag
 * images are copied from the strip, scaled by a whole factor and centred vertically, and every
 * transparent pixel carries the magenta mask colour. Fill joins all images side by side into one
 * bitmap for an image list, and CreatePicture swaps the mask for a background colour. Load must
 * run first; FlagImages does that once.
 */
#include "ui/win32/FlagImages.h"

#include <cstring>
#include <string>

#include "winui/Gdi.h"

namespace orvalink {
namespace {

constexpr int kFirstLetterImage = 12;  // "A"
constexpr int kUirImage = 112;
// The same colour as kMask but in the 0x00RRGGBB layout of the strip, so strip pixels can be
// compared with it directly.
constexpr std::uint32_t kMaskPixel = 0xFF00FF;  // the strip's transparent colour
constexpr COLORREF kMask = RGB(255, 0, 255);

// Moves red from the low byte of a COLORREF to bits 16-23, matching the DIB pixel order of the
// strip.
std::uint32_t PixelOf(COLORREF colour) {
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}

// A framed tile with a text in its middle, drawn in DC where a flag of the
// same scale would stand (the rest of the picture stays as it is).
void DrawTile(HDC dc, const std::string& text, COLORREF fill, COLORREF ink, int height, int scale) {
    // Vertical centring: at 16 x 16 with scale 1, top = (16 - 11) / 2 = 2; at 32 x 22 with scale
    // 2, top = 0.
    const int top = (height - kFlagHeight * scale) / 2;
    const winui::Brush brush(CreateSolidBrush(fill));
    const winui::Pen pen(CreatePen(PS_SOLID, 1, RGB(64, 64, 64)));
    // Text height: 9 at scale 1; at scale 2 it is 11 for several letters such as "UIR" and 16 for
    // a single letter.
    const int size = scale == 1 ? 9 : text.size() > 1 ? 11 : 16;
    const winui::Font font(CreateFontA(-size, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    // Declared after the brush, pen and font, so by C++ destruction order these end before those
    // objects are destroyed.
    const winui::Selection brushIn(dc, brush.Get()), penIn(dc, pen.Get()), fontIn(dc, font.Get());
    Rectangle(dc, 0, top, kFlagWidth * scale, top + kFlagHeight * scale);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    RECT box{0, top, kFlagWidth * scale, top + kFlagHeight * scale};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The tile an image stands for, if it is one: its text and colours.
struct Tile {
    std::string text;
    COLORREF fill, ink;
};
bool TileOf(int image, int scale, Tile& tile) {
    // Images 12 to 37 are the 26 letter tiles; for example, image 14 gives 'A' + 2 = 'C'.
    if (image >= kFirstLetterImage && image < kFirstLetterImage + 26) {
        tile = {std::string(1, static_cast<char>('A' + image - kFirstLetterImage)), RGB(240, 240, 232), RGB(0, 0, 128)};
        return true;
    }
    if (image == kUirImage) {
        // At scale 1 only "U" fits, so the short text is used.
        tile = {scale == 1 ? "U" : "UIR", RGB(0, 51, 153), RGB(255, 204, 0)};
        return true;
    }
    return false;
}

// The tiles of images first..first+count-1 side by side on the mask colour,
// all drawn in one device context; the pixels of the rest are the mask.
bool DrawTiles(int first, int count, int width, int height, std::vector<std::uint32_t>& pixels) {
    // One DIB for the whole row, so every tile is drawn in the same device context.
    winui::DibSection dib(width * count, height);
    if (!dib.Valid()) return false;
    HDC dc = dib.Dc();
    {
        const winui::Brush mask(CreateSolidBrush(kMask));
        RECT all{0, 0, width * count, height};
        FillRect(dc, &all, mask.Get());
    }
    // Whole factor from the width: 16 gives 1 and 32 gives 2.
    const int scale = width / kFlagWidth;
    // Only tile images are drawn. Other columns keep the mask fill, and Fill later copies flag
    // pixels over them.
    winui::DrawStrip(dc, width, height, count, [&](HDC strip, int i) {
        Tile tile;
        if (TileOf(first + i, scale, tile)) DrawTile(strip, tile.text, tile.fill, tile.ink, height, scale);
    });
    const std::uint32_t* drawn = dib.Pixels();
    pixels.assign(drawn, drawn + static_cast<std::size_t>(width) * static_cast<std::size_t>(count) *
                                     static_cast<std::size_t>(height));
    // Clears the top byte so that untouched pixels compare equal to kMaskPixel whatever GDI left
    // there.
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return true;
}

// A 32-bit top-down bitmap of the pixels, not selected anywhere.
winui::Bitmap BitmapOf(const std::vector<std::uint32_t>& pixels, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top, matching the order of the pixel vector.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    winui::Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return winui::Bitmap();
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    GdiFlush();
    return bitmap;
}

}  // namespace

bool TFlagImages::Load(HMODULE module) {
    // Cleared first, so a failed load leaves an empty strip and a count of zero.
    strip_.clear();
    count_ = 0;
    winui::Bitmap loaded(
        static_cast<HBITMAP>(LoadImageA(module, "FLAGS", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP info{};
    if (!loaded || !GetObjectA(loaded.Get(), sizeof(info), &info)) return false;
    // The resource must be exactly one flag high and a whole number of flags wide; for example, a
    // width of 160 gives 10 images.
    if (info.bmHeight != kFlagHeight || info.bmWidth <= 0 || info.bmWidth % kFlagWidth != 0) return false;
    // Read back as 32-bit rows from the top, whatever the resource's depth.
    BITMAPINFO want{};
    want.bmiHeader.biSize = sizeof(want.bmiHeader);
    want.bmiHeader.biWidth = info.bmWidth;
    want.bmiHeader.biHeight = -kFlagHeight;
    want.bmiHeader.biPlanes = 1;
    want.bmiHeader.biBitCount = 32;
    want.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.bmWidth) * kFlagHeight);
    HDC screen = GetDC(nullptr);
    // Any result short of all 11 rows counts as failure, and the strip stays empty.
    const int rows = GetDIBits(screen, loaded.Get(), 0, kFlagHeight, pixels.data(), &want, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != kFlagHeight) return false;
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    strip_ = std::move(pixels);
    count_ = info.bmWidth / kFlagWidth;
    return true;
}

bool TFlagImages::HasFlag(int image) const {
    // Scans the image's 16 x 11 cell in the strip. Any pixel other than the mask means a flag; a
    // cell that is all mask means none.
    if (image < 0 || image >= count_) return false;
    const std::size_t width = static_cast<std::size_t>(count_) * kFlagWidth;
    for (int y = 0; y < kFlagHeight; ++y)
        for (int x = 0; x < kFlagWidth; ++x)
            if (strip_[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(image * kFlagWidth + x)] !=
                kMaskPixel)
                return true;
    return false;
}

bool TFlagImages::Render(int image, int width, int height, std::vector<std::uint32_t>& pixels) const {
    const int scale = width / kFlagWidth;
    Tile tile;
    // Tiles take priority: a letter or UIR number is always drawn, even where the strip has
    // pixels.
    if (TileOf(image, scale, tile)) return DrawTiles(image, 1, width, height, pixels);
    if (!HasFlag(image)) return false;
    // The flag's pixels, each a square of scale pixels, in the middle.
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kMaskPixel);
    // For 16 x 16 at scale 1, flag rows land on rows 2-12. Each target pixel (x, y) reads strip
    // pixel (x / scale, y / scale).
    const int top = (height - kFlagHeight * scale) / 2;
    const std::size_t stripWidth = static_cast<std::size_t>(count_) * kFlagWidth;
    for (int y = 0; y < kFlagHeight * scale; ++y)
        for (int x = 0; x < kFlagWidth * scale; ++x)
            pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                strip_[static_cast<std::size_t>(y / scale) * stripWidth +
                       static_cast<std::size_t>(image * kFlagWidth + x / scale)];
    return true;
}

bool TFlagImages::Fill(winui::ImageList& list, int width, int height) const {
    // An empty strip still creates a list with room for one image and succeeds with no images
    // added.
    if (!list.Create(width, height, count_ > 0 ? count_ : 1)) return false;
    if (count_ == 0) return true;
    // All images side by side in one bitmap, added in one go: the tiles
    // drawn first, then the flags' pixels.
    const std::size_t stripWidth = static_cast<std::size_t>(count_) * static_cast<std::size_t>(width);
    std::vector<std::uint32_t> all;
    if (!DrawTiles(0, count_, width, height, all)) return false;
    std::vector<std::uint32_t> one;
    Tile tile;
    for (int image = 0; image < count_; ++image) {
        // Skips tiles, which are already drawn, and numbers without a flag, whose column stays
        // mask.
        if (TileOf(image, width / kFlagWidth, tile) || !Render(image, width, height, one)) continue;
        for (int y = 0; y < height; ++y)
            std::memcpy(&all[static_cast<std::size_t>(y) * stripWidth + static_cast<std::size_t>(image * width)],
                        &one[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                        static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    const winui::Bitmap bitmap = BitmapOf(all, count_ * width, height);
    // Success needs a bitmap, AddBitmap returning 0 and the list then holding exactly count_
    // images, so list indexes match image numbers.
    return bitmap && list.AddBitmap(bitmap.Get(), kMask) == 0 && list.Count() == count_;
}

bool TFlagImages::FillSmall(winui::ImageList& list) const { return Fill(list, 16, 16); }

bool TFlagImages::FillPictures(winui::ImageList& list) const {
    return Fill(list, kFlagImageWidth, kFlagImageHeight);
}

bool TFlagImages::HasPicture(int image) const {
    return HasFlag(image) || (image >= kFirstLetterImage && image < kFirstLetterImage + 26) || image == kUirImage;
}

HBITMAP TFlagImages::CreatePicture(int image, COLORREF background, int scale) const {
    // Any scale other than 1 or 2 falls back to 2.
    if (scale < 1 || scale > 2) scale = 2;
    const int width = kFlagWidth * scale, height = kFlagHeight * scale;
    std::vector<std::uint32_t> pixels;
    if (!Render(image, width, height, pixels)) return nullptr;
    const std::uint32_t fill = PixelOf(background);
    for (std::uint32_t& p : pixels)
        if (p == kMaskPixel) p = fill;
    // Release passes the handle out of the wrapper, so the caller owns the bitmap.
    return BitmapOf(pixels, width, height).Release();
}

const TFlagImages& FlagImages() {
    // Initialised once, under the C++ rule for function statics. A failed Load leaves an empty
    // set, and no retry is made.
    static const TFlagImages images = [] {
        TFlagImages loaded;
        loaded.Load(GetModuleHandleA(nullptr));
        return loaded;
    }();
    return images;
}

}  // namespace orvalink
