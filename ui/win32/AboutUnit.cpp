#include "ui/win32/AboutUnit.h"

#include "data/Version.h"
#include "winui/JpegBitmap.h"

namespace orvalink {

winui::Dialog::Layout TAboutF::GetLayout() const {
    Layout layout;
    layout.caption = "About Orvalink";
    layout.clientWidth = 400;
    layout.clientHeight = 200;
    layout.outerSize = true;
    layout.centreOnScreen = true;
    return layout;
}

bool TAboutF::OnInit() {
    HWND self = Handle();
    pictureBox_.Create(self, kPictureId, "", 12, 12, 120, 80, SS_NOTIFY | SS_BITMAP);
    std::string error;
    picture_.Reset(winui::LoadJpegResource("ABOUTPICTURE", &error));
    if (picture_) pictureBox_.SetBitmap(picture_.Get());
    version_.Create(self, kVersionId, kMainCaption, 150, 14, 230, 18, SS_NOTIFY | SS_LEFT);
    date_.Create(self, kDateId, "December 2003", 150, 34, 230, 18, SS_NOTIFY | SS_LEFT);
    credits_.Create(self, kCreditsId, "Written by the Orvalink developers.\nReference data: see the NOTICE file.",
                    150, 58, 230, 40, SS_NOTIFY | SS_LEFT);
    // The link is the one thing to act on: the only tab stop, and where the
    // focus starts, so Tab never lands on the picture.
    homePage_.Create(self, kHomePageId, kHomePage, 150, 110, 230, 18, SS_NOTIFY | SS_LEFT | WS_TABSTOP);
    LOGFONTA font{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfUnderline = TRUE;
    linkFont_.Reset(CreateFontIndirectA(&font));
    homePage_.SetFont(linkFont_.Get());

    // The home-page link opens its own text and keeps the window open; a
    // click anywhere else closes it.
    homePage_.onClick = [this] {
        if (openUrl_) openUrl_(homePage_.Text());
    };
    for (winui::Label* label : {&pictureBox_, &version_, &date_, &credits_})
        label->onClick = [this] { End(IDOK); };
    // Esc and Enter reach the dialog from there and close it as a click does.
    SetFocus(homePage_.Handle());
    return false;
}

std::string TAboutF::LabelText(int id) const {
    char text[256] = {};
    GetDlgItemTextA(Handle(), id, text, sizeof(text));
    return text;
}

bool TAboutF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (msg) {
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) != homePage_.Handle()) return false;
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        case WM_LBUTTONDOWN:
            End(IDOK);
            result = TRUE;
            return true;
        default:
            return false;
    }
}

}  // namespace orvalink
