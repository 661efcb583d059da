// An owned image list (small icons for lists, trees and legends).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>

namespace winui {

class ImageList {
public:
    ImageList() = default;
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;
    ~ImageList();

    bool Create(int width, int height, int initial = 8);
    HIMAGELIST Handle() const { return list_; }
    int Count() const;
    // Each returns the new image's index, -1 on failure.
    int AddIcon(HICON icon);
    int AddBitmap(HBITMAP bitmap, COLORREF maskColour);
    // A picture drawn by draw(dc) on the list's image size, over the mask
    // colour, which becomes transparent.
    int AddDrawn(const std::function<void(HDC)>& draw, COLORREF maskColour);
    // COUNT pictures, each drawn by draw(dc, index) as AddDrawn draws one,
    // side by side in one bitmap (DrawStrip) added in one go. Returns the
    // first one's index, -1 on failure.
    int AddDrawnStrip(int count, const std::function<void(HDC, int index)>& draw, COLORREF maskColour);
    // Appends every image of another list of the same image size; returns
    // the index of the first appended one (the offset callers add to the
    // other list's numbers).
    int AppendFrom(const ImageList& other);
    // A copy of one image as an icon (the caller destroys it); nullptr for a bad index.
    HICON IconOf(int index) const;
    bool Draw(HDC dc, int index, int x, int y) const;

private:
    HIMAGELIST list_ = nullptr;
};

}  // namespace winui
