/*
 * Creates a page's sheet and its controls, and sets the list cursors for busy and idle states.
 */
#include "ui/win32/PageView.h"

namespace orvalink {

bool TSheet::CreateSheet(HWND parent) {
    return Create("TSheet", "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 0, 0, 10, 10,
                  parent);
}

bool TPageView::Create(HWND mainWindow) {
    if (!sheet_.CreateSheet(mainWindow)) return false;
    CreateControls(sheet_.Handle());
    return true;
}

void TPageView::SetBusy(bool busy, const TNetworkData& data) {
    // Details are offered unless CurrentNetwork is 1 or booking data are shown.
    const bool details = data.CurrentNetwork != 1 && !data.BookingMode;
    for (const PageList& list : Lists()) {
        HCURSOR cursor = nullptr;
        if (busy) cursor = LoadCursor(nullptr, IDC_WAIT);
        else if (details && list.view->Model().Count() > 0) cursor = LoadCursor(nullptr, IDC_HAND);
        list.view->SetCursor(cursor);
    }
}

}  // namespace orvalink
