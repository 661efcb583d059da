/*
 * Shows a borderless popup splash, centred on screen, with a bold title, a fixed label and a
 * progress line that start-up code updates through SetProgress.
 */
#include "ui/win32/SplashUnit.h"

namespace orvalink {

winui::Dialog::Layout TSplashF::GetLayout() const {
    Layout layout;
    layout.caption = "OL";
    layout.clientWidth = 300;
    layout.clientHeight = 174;
    layout.outerSize = true;
    layout.style = WS_POPUP | WS_BORDER;
    layout.exStyle = WS_EX_TOOLWINDOW;
    layout.centreOnScreen = true;
    return layout;
}

bool TSplashF::OnInit() {
    titleFont_.Reset(CreateFontA(-28, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    title_.Create(Handle(), 0, "Orvalink", 0, 36, 298, 40, SS_CENTER);
    title_.SetFont(titleFont_.Get());
    dateLabel_.Create(Handle(), 0, "December 2003", 0, 80, 298, 18, SS_CENTER);
    label1_.Create(Handle(), 0, "", 12, 140, 274, 18, SS_LEFT);
    return false;  // nothing takes the focus
}

bool TSplashF::CreateAndShow() {
    if (!CreateModeless(nullptr)) return false;
    // SW_SHOWNOACTIVATE leaves the active window active. UpdateWindow paints the splash at once
    // rather than waiting for the message loop.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(Handle());
    return true;
}

void TSplashF::SetProgress(const std::string& text) {
    // Before OnInit has made the label there is nothing to update, so calls that early are
    // dropped.
    if (!label1_.Handle()) return;
    label1_.SetText(text);
    UpdateWindow(Handle());
}

}  // namespace orvalink
