/*
 * Copies a window's pixels into a WindowPicture through a 32-bit top-down DIB section, compares
 * two pictures and writes one to a .bmp file. CaptureWindow runs pending paints and then calls
 * CopyWindowPixels, which reads the window's own device context. ScreenPixels reads the screen's
 * device context at the window's place instead. Both go through CopyPixels, so every picture is
 * top-down with the top byte cleared, the form PictureDifference and SavePicture expect.
 */
#include "tests/support/win32/WindowPixels.h"

#include <algorithm>
#include <climits>

namespace testsupport {

WindowPicture CaptureWindow(HWND window) {
    if (!window) return WindowPicture{};
    // Paints still due, without asking for any the window does not need:
    // what was never invalidated keeps its old pixels.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    UpdateWindow(window);
    return CopyWindowPixels(window);
}

namespace {

// The pixels of source's width x height rectangle at x, y.
WindowPicture CopyPixels(HDC source, int x, int y, int width, int height) {
    WindowPicture picture;
    // A zero or negative size returns an empty picture, which PictureDifference reports as "no
    // picture of the window".
    if (width <= 0 || height <= 0) return picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC memory = CreateCompatibleDC(source);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
        // The DIB bits are read straight from memory just below; GdiFlush makes sure the BitBlt
        // has finished writing them first.
        GdiFlush();
        // The bitmap is put back out of the memory DC before the cleanup below deletes it.
        SelectObject(memory, old);
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        picture.width = width;
        picture.height = height;
        // The size_t cast keeps width * height from overflowing int for large windows.
        picture.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
        // Clears the top byte so two pictures differ only where a colour differs.
        for (std::uint32_t& pixel : picture.pixels) pixel &= 0x00FFFFFF;
    }
    // Runs on every path; if the DIB section failed, the picture stays empty.
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    return picture;
}

}  // namespace

WindowPicture CopyWindowPixels(HWND window) {
    RECT rect{};
    if (!window || !GetWindowRect(window, &rect)) return WindowPicture{};
    // A blinking caret is in one picture and not in the other.
    const bool caretHidden = HideCaret(nullptr) != FALSE;
    HDC source = GetWindowDC(window);
    // The window DC's origin is the window's top-left corner, frame included, so the copy starts
    // at 0,0 and only GetWindowRect's size is used.
    const WindowPicture picture = CopyPixels(source, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(window, source);
    if (caretHidden) ShowCaret(nullptr);
    return picture;
}

WindowPicture ScreenPixels(HWND window) {
    RECT rect{};
    if (!window || !GetWindowRect(window, &rect)) return WindowPicture{};
    HDC screen = GetDC(nullptr);
    // The screen DC is addressed in screen coordinates, so the window's rectangle is copied where
    // it lies, together with anything drawn over it there.
    const WindowPicture picture = CopyPixels(screen, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(nullptr, screen);
    return picture;
}

std::string PictureDifference(const WindowPicture& shown, const WindowPicture& expected) {
    if (shown.pixels.empty() || expected.pixels.empty()) return "no picture of the window";
    if (shown.width != expected.width || shown.height != expected.height)
        return "size " + std::to_string(shown.width) + "x" + std::to_string(shown.height) + ", expected " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    // The INT_MAX and -1 starting values are replaced by the first differing pixel; with no
    // difference, the return below comes before they are used. For example, differences at (3,4)
    // and (7,2) give "2 pixels differ, within (3,2)-(7,4)".
    int count = 0, left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * shown.width + x;
            if (shown.pixels[at] == expected.pixels[at]) continue;
            ++count;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, within (" + std::to_string(left) + "," + std::to_string(top) +
           ")-(" + std::to_string(right) + "," + std::to_string(bottom) + ")";
}

bool SavePicture(const WindowPicture& picture, const std::string& path) {
    if (picture.pixels.empty()) return false;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = picture.width;
    // A negative height matches the picture's top-down rows; with 32 bits per pixel no row padding
    // is needed, so the pixel data is just the vector's bytes.
    header.biHeight = -picture.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    const DWORD size = static_cast<DWORD>(picture.pixels.size() * sizeof(std::uint32_t));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow straight after the two headers.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + size;
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    // The && chain stops at the first failed write; the handle is closed either way.
    const bool written = WriteFile(out, &file, sizeof file, &done, nullptr) &&
                         WriteFile(out, &header, sizeof header, &done, nullptr) &&
                         WriteFile(out, picture.pixels.data(), size, &done, nullptr);
    CloseHandle(out);
    return written;
}

}  // namespace testsupport
