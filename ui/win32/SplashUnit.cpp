#include "ui/win32/SplashUnit.h"

#include "ui/win32/FormHelpers.h"

namespace orvalink {
namespace {
std::string TextOf(HWND control) {
    char text[256] = {};
    GetWindowTextA(control, text, sizeof(text));
    return text;
}
}  // namespace

bool TSplashF::CreateAndShow() {
    if (!Create("TSplashF", "OL", WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW, 0, 0, 300, 174)) return false;
    CentreOnScreen(Handle());
    titleFont_ = CreateFontA(-28, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    AddChild(Handle(), "STATIC", "Orvalink", SS_CENTER, 0, 0, 36, 298, 40, titleFont_);
    dateLabel_ = AddChild(Handle(), "STATIC", "December 2003", SS_CENTER, 0, 0, 80, 298, 18);
    label1_ = AddChild(Handle(), "STATIC", "", SS_LEFT, 0, 12, 140, 274, 18);
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(Handle());
    return true;
}

void TSplashF::SetProgress(const std::string& text) {
    if (!label1_) return;
    SetWindowTextA(label1_, text.c_str());
    UpdateWindow(Handle());
}

std::string TSplashF::Progress() const { return TextOf(label1_); }
std::string TSplashF::DateLabel() const { return TextOf(dateLabel_); }

LRESULT TSplashF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY && titleFont_) {
        DeleteObject(titleFont_);
        titleFont_ = nullptr;
    }
    return DefaultHandler(msg, wParam, lParam);
}

}  // namespace orvalink
