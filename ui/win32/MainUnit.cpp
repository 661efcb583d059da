#include "ui/win32/MainUnit.h"

#include "data/Version.h"

namespace orvalink {

bool TMainF::CreateWindowAndShow(int showCommand) {
    if (!Create(kClassName, kMainCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0,
                CW_USEDEFAULT, CW_USEDEFAULT, kDesignWidth, kDesignHeight))
        return false;
    FormCreate();
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    return true;
}

void TMainF::FormCreate() {
    SetCaption(kMainCaption);
}

void TMainF::FormClose() {}

LRESULT TMainF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = kMinWidth;
            info->ptMinTrackSize.y = kMinHeight;
            return 0;
        }
        case WM_CLOSE:
            FormClose();
            DestroyWindow(Handle());
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefaultHandler(msg, wParam, lParam);
}

}  // namespace orvalink
