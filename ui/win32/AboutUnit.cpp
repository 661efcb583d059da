#include "ui/win32/AboutUnit.h"

#include "data/Version.h"
#include "ui/win32/FormHelpers.h"
#include "winui/JpegBitmap.h"

namespace orvalink {

bool TAboutF::CreateWindowFor(HWND owner) {
    closed_ = false;
    if (!Create("TAboutF", "About Orvalink", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 0, 0,
                400, 200, owner))
        return false;
    CentreOnScreen(Handle());
    HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    auto label = [&](int id, const char* text, int x, int y, int w, int h, DWORD style) {
        return AddChild(Handle(), "STATIC", text, SS_NOTIFY | style, id, x, y, w, h);
    };
    HWND pictureBox = label(kPictureId, "", 12, 12, 120, 80, SS_BITMAP);
    std::string error;
    picture_ = winui::LoadJpegResource("ABOUTPICTURE", &error);
    if (picture_) SendMessageA(pictureBox, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));
    label(kVersionId, "", 150, 14, 230, 18, SS_LEFT);
    label(kDateId, "", 150, 34, 230, 18, SS_LEFT);
    label(kCreditsId, "Written by the Orvalink developers.\nReference data: see the NOTICE file.", 150, 58,
          230, 40, SS_LEFT);
    HWND link = label(kHomePageId, kHomePage, 150, 110, 230, 18, SS_LEFT);
    LOGFONTA font{};
    GetObjectA(gui, sizeof(font), &font);
    font.lfUnderline = TRUE;
    linkFont_ = CreateFontIndirectA(&font);
    SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_), TRUE);

    // Values set when the window is created.
    SetDlgItemTextA(Handle(), kVersionId, kMainCaption);
    SetDlgItemTextA(Handle(), kDateId, "December 2003");
    return true;
}

void TAboutF::ShowModal(HWND owner) {
    if (!Handle() && !CreateWindowFor(owner)) return;
    RunModal(Handle(), owner, [this] { return closed_; });
    Destroy();
}

std::string TAboutF::LabelText(int id) const {
    char text[256] = {};
    GetDlgItemTextA(Handle(), id, text, sizeof(text));
    return text;
}

void TAboutF::Close() {
    closed_ = true;
    ShowWindow(Handle(), SW_HIDE);
}

LRESULT TAboutF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) SetFocus(Handle());  // no control gets the focus
            return 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == STN_CLICKED) {
                if (LOWORD(wParam) == kHomePageId) {
                    if (openUrl_) openUrl_(LabelText(kHomePageId));
                } else {
                    Close();
                }
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(Handle(), kHomePageId)) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, RGB(0, 0, 255));
                SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_CLOSE:
            Close();
            return 0;
        case WM_NCDESTROY:
            if (picture_) DeleteObject(picture_);
            if (linkFont_) DeleteObject(linkFont_);
            picture_ = nullptr;
            linkFont_ = nullptr;
            break;
    }
    return DefaultHandler(msg, wParam, lParam);
}

}  // namespace orvalink
