// What a window shows on screen, as pixels, and how two such pictures
// differ. A window whose content changes while it is open must look as the
// same window opened fresh with the new content: pixels a re-layout leaves
// behind, or a picture drawn over the previous one, show up as a difference.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct WindowPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows from the top
};

// Runs the window's pending paints (its own and its children's), then copies
// what its device context holds, frame included: pixels nobody repainted
// stay in the copy as they stay on screen.
WindowPicture CaptureWindow(HWND window);
// The same without running any paint: what the window's device context holds
// at this moment, the pixels the screen gets when the system next copies them.
WindowPicture CopyWindowPixels(HWND window);
// What the screen shows where the window lies, the window of another
// process too (whose device context this one cannot read).
WindowPicture ScreenPixels(HWND window);

// "" when the pictures are the same; otherwise how many pixels differ and
// where (the box around them, in window coordinates).
std::string PictureDifference(const WindowPicture& shown, const WindowPicture& expected);

// Writes the picture to a .bmp file, to look at by eye; false when it cannot.
bool SavePicture(const WindowPicture& picture, const std::string& path);

}  // namespace testsupport
