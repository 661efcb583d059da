#include "ui/win32/SplashUnit.h"

#include "ui/win32/ModalLoop.h"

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
    HWND title = CreateWindowExA(0, "STATIC", "Orvalink", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 36, 298,
                                 40, Handle(), nullptr, winui::ModuleInstance(), nullptr);
    SendMessageA(title, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_), TRUE);
    HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    dateLabel_ = CreateWindowExA(0, "STATIC", "December 2003", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 80,
                                 298, 18, Handle(), nullptr, winui::ModuleInstance(), nullptr);
    label1_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 12, 140, 274, 18,
                              Handle(), nullptr, winui::ModuleInstance(), nullptr);
    SendMessageA(dateLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(gui), TRUE);
    SendMessageA(label1_, WM_SETFONT, reinterpret_cast<WPARAM>(gui), TRUE);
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
