/*
 * Wraps a common-controls image list that owns its handle. The images are added as icons, as
 * masked bitmaps, or drawn into a strip by callbacks through a MemoryDc and DrawStrip, so many
 * images take one bitmap and one add.
 */
#include "winui/ImageList.h"

#include "winui/Control.h"
#include "winui/Gdi.h"

namespace winui {

ImageList::~ImageList() {
    if (list_) ImageList_Destroy(list_);
}

bool ImageList::Create(int width, int height, int initial) {
    InitCommonControlClasses();
    if (list_) ImageList_Destroy(list_);
    // Colour images with a mask, so a mask colour can stand for transparency; the list grows 8
    // images at a time.
    list_ = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, initial, 8);
    return list_ != nullptr;
}

int ImageList::Count() const { return list_ ? ImageList_GetImageCount(list_) : 0; }

int ImageList::AddIcon(HICON icon) { return list_ && icon ? ImageList_AddIcon(list_, icon) : -1; }

int ImageList::AddBitmap(HBITMAP bitmap, COLORREF maskColour) {
    return list_ && bitmap ? ImageList_AddMasked(list_, bitmap, maskColour) : -1;
}

int ImageList::AddDrawn(const std::function<void(HDC)>& draw, COLORREF maskColour) {
    return AddDrawnStrip(1, [&draw](HDC dc, int) { draw(dc); }, maskColour);
}

int ImageList::AddDrawnStrip(int count, const std::function<void(HDC, int)>& draw, COLORREF maskColour) {
    int width = 0, height = 0;
    // Each image takes the list's icon size, so the strip is count images wide.
    if (!list_ || count <= 0 || !ImageList_GetIconSize(list_, &width, &height)) return -1;
    HDC screen = GetDC(nullptr);
    MemoryDc memory(screen, width * count, height);
    // The screen context is needed only to make the compatible context and bitmap, so it is
    // released at once.
    ReleaseDC(nullptr, screen);
    if (!memory.Valid()) return -1;
    {
        const Brush mask(CreateSolidBrush(maskColour));
        RECT all{0, 0, width * count, height};
        // Pixels the callbacks leave untouched keep the mask colour and become transparent.
        FillRect(memory.Dc(), &all, mask.Get());
    }
    DrawStrip(memory.Dc(), width, height, count, draw);
    const int first = Count();
    const Bitmap strip = memory.TakeBitmap();
    // AddMasked splits a wide bitmap into images of the icon width, so a 48×16 strip for 16×16
    // images adds 3. Anything other than count new images from first is reported as -1.
    if (!strip || AddBitmap(strip.Get(), maskColour) != first || Count() != first + count) return -1;
    return first;
}

int ImageList::AppendFrom(const ImageList& other) {
    // Drawn over a colour the pictures leave alone, in one strip, rather than
    // taken out as icons one by one (each a handful of server trips under Wine).
    constexpr COLORREF kAppendMask = RGB(255, 0, 255);
    const int first = Count();
    if (other.Count() == 0) return first;
    const int added = AddDrawnStrip(
        other.Count(), [&other](HDC dc, int index) { ImageList_Draw(other.Handle(), index, dc, 0, 0, ILD_TRANSPARENT); },
        kAppendMask);
    // On failure the result is still where the copies would have started, the same as when nothing
    // is copied.
    return added < 0 ? first : added;
}

HICON ImageList::IconOf(int index) const {
    if (!list_ || index < 0 || index >= Count()) return nullptr;
    // ImageList_GetIcon makes a new icon that the caller must destroy.
    return ImageList_GetIcon(list_, index, ILD_NORMAL);
}

bool ImageList::Draw(HDC dc, int index, int x, int y) const {
    if (!list_ || index < 0 || index >= Count()) return false;
    return ImageList_Draw(list_, index, dc, x, y, ILD_NORMAL) != FALSE;
}

}  // namespace winui
