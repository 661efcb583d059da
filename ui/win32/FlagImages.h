// The flag image list (the main window's ImageList2). Its images are the
// country flags of the resource strip "FLAGS" (16 x 11 each, built from the
// reference data's flag table) and the pictures drawn here: the letter image
// of a country without a flag (images 12-37, "A"-"Z") and the UIR mark (112).
// Trees and lists take them small (16 x 16, the flag in the middle); the
// country buttons, the codes browser and the flight details take pictures
// twice the flag's size.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "winui/ImageList.h"

namespace orvalink {

inline constexpr int kFlagWidth = 16;
inline constexpr int kFlagHeight = 11;
inline constexpr int kFlagImageWidth = 2 * kFlagWidth;
inline constexpr int kFlagImageHeight = 2 * kFlagHeight;

class TFlagImages {
public:
    // Reads the strip from the module's resources; false when it is missing
    // or not a strip of flags (the list then has no images).
    bool Load(HMODULE module);
    // The number of images, the bound of the reference data's flag numbers.
    int Count() const { return count_; }
    // Whether the number has a flag picture of the strip.
    bool HasFlag(int image) const;

    // The images at 16 x 16, numbered as the list; false on a GDI failure.
    bool FillSmall(winui::ImageList& list) const;
    // The pictures at kFlagImageWidth x kFlagImageHeight.
    bool FillPictures(winui::ImageList& list) const;
    // Whether the number has a picture (a flag or a drawn one).
    bool HasPicture(int image) const;
    // One picture on the background colour, for a static control (the
    // caller owns it), at the flag's size times scale (1 or 2); nullptr when
    // the number has none.
    HBITMAP CreatePicture(int image, COLORREF background, int scale = 2) const;

private:
    // The image's pixels at the size (flag pixels or a drawn picture), the
    // transparent ones set to the mask colour; false when it has none.
    bool Render(int image, int width, int height, std::vector<std::uint32_t>& pixels) const;
    bool Fill(winui::ImageList& list, int width, int height) const;

    std::vector<std::uint32_t> strip_;  // 0x00RRGGBB, rows from the top
    int count_ = 0;
};

// The program's flag images, read from its resources on first use.
const TFlagImages& FlagImages();

}  // namespace orvalink
