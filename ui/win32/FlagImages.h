// Pictures for the flag image numbers of the reference data. The program
// carries no flag bitmaps: a country without a flag of its own shows the
// letter image of its name's first letter (images 12-37, "A"-"Z"), drawn
// here, and the UIRs have their own image (112). Other numbers have none.
#pragma once

#include <windows.h>

namespace orvalink {

inline constexpr int kFlagImageWidth = 40;
inline constexpr int kFlagImageHeight = 27;

// A new bitmap for the image (the caller owns it), nullptr when the number
// has no picture.
HBITMAP CreateFlagBitmap(int image);

}  // namespace orvalink
