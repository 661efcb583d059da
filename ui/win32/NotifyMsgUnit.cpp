/*
 * Fills and shows the notification pop-up. GetLayout asks for a topmost tool window that is not
 * activated. OnInit creates the one-column list view with an 8-point Arial font and the open and
 * closed icons, and binds it to model_. ShowNotifyMessages refills that model, measures each line,
 * then sizes, places, time-stamps and shows the window. OnSize keeps the list filling the client
 * area.
 */
#include "ui/win32/NotifyMsgUnit.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "ui/Notifications.h"

namespace orvalink {
namespace {

constexpr COLORREF kPaleYellow = RGB(255, 255, 225);

}  // namespace

winui::Dialog::Layout TNotifyMsgF::GetLayout() const {
    Layout layout;
    layout.caption = "Orvalink Notification";
    layout.clientWidth = 300;
    layout.clientHeight = 60;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Not activated when it shows, nor by a window manager that gives new
    // windows the focus; a click still gives it the keys.
    layout.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    layout.outerSize = true;
    layout.centreOnScreen = true;
    return layout;
}

bool TNotifyMsgF::OnInit() {
    // A negative height asks for the character height: MulDiv(8, 96, 72) rounds 10.67 to 11, so
    // the text is 11 pixels high, which is 8 points at 96 dots per inch.
    font_.Reset(CreateFontA(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                            "Arial"));
    RECT client{};
    GetClientRect(Handle(), &client);
    msgLv_.Create(Handle(), kMsgLvId, 0, 0, client.right, client.bottom, LVS_SINGLESEL | LVS_NOCOLUMNHEADER);
    msgLv_.SetFont(font_.Get());
    msgLv_.SetColumns({ColumnSpec{"", 200}});
    ListView_SetBkColor(msgLv_.Handle(), kPaleYellow);
    ListView_SetTextBkColor(msgLv_.Handle(), kPaleYellow);
    if (images_.Create(16, 16, 2)) {
        HINSTANCE module = GetModuleHandleA(nullptr);
        // The load order sets the image indices used by ShowNotifyMessages: 0 for opened lines, 1
        // for closed ones.
        for (const char* name : {"NOTIFYOPEN", "NOTIFYCLOSED"}) {
            HICON icon = static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
            images_.AddIcon(icon);
            if (icon) DestroyIcon(icon);
        }
        msgLv_.SetSmallImages(images_.Handle());
    }
    msgLv_.ShowModel(&model_);
    return true;
}

bool TNotifyMsgF::OnDialogKey(const MSG& key) {
    // Only an Esc key-down is handled; any other key returns false and keeps its usual handling.
    if (key.message != WM_KEYDOWN || key.wParam != VK_ESCAPE) return false;
    End(IDCANCEL);
    return true;
}

void TNotifyMsgF::OnSize(int width, int height) {
    // Skipped while the list does not exist yet, such as a size change that comes before OnInit.
    if (msgLv_.Handle()) msgLv_.SetBounds(0, 0, width, height);
}

void TNotifyMsgF::ShowNotifyMessages(const std::vector<std::string>& lines, int popupTop, int popupLeft, bool beep) {
    // With no window or no lines, the call returns at once and the previous contents stay.
    if (!Handle() || lines.empty()) return;
    model_.Clear();
    int widest = 0, lineHeight = 0;
    HDC dc = GetDC(msgLv_.Handle());
    {
        winui::Selection font(dc, font_.Get());
        for (const std::string& line : PopupOrder(lines)) {
            model_.Add({line}, IsOpenLine(line) ? 0 : 1);
            SIZE size{};
            GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
            if (lineHeight == 0) lineHeight = size.cy;
        }
    }
    ReleaseDC(msgLv_.Handle(), dc);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    PopupGeometry g =
        PopupGeometryOf(widest, lineHeight, model_.Count(), screenWidth, screenHeight, popupTop, popupLeft);
    msgLv_.SetColumnWidth(0, g.columnWidth);
    msgLv_.Refresh();
    // Never shorter than the rows need with this frame and these icons, so
    // a few lines show without a scroll bar.
    RECT row{};
    row.left = LVIR_BOUNDS;
    if (SendMessageA(msgLv_.Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row))) {
        // The client height is the row height times the row count, plus two edges and two pixels.
        // AdjustWindowRectEx then adds the caption and frame, and the result is capped at the
        // screen height minus 50.
        RECT frame{0, 0, 0, (row.bottom - row.top) * model_.Count() + 2 * GetSystemMetrics(SM_CYEDGE) + 2};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)));
        const int needed = std::min(static_cast<int>(frame.bottom - frame.top), screenHeight - 50);
        if (needed > g.height) {
            // A centred pop-up moves up by half the growth so it stays centred: a needed height of
            // 120 against 100 moves it up 10.
            if (popupTop < 0) g.top -= (needed - g.height) / 2;
            g.height = needed;
        }
    }
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[16];
    // Gives hh:mm:ss, such as 09:05:03: eight characters in a sixteen-byte buffer.
    std::snprintf(stamp, sizeof stamp, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    SetWindowTextA(Handle(), (std::string("Orvalink Notification  ") + stamp).c_str());
    SetWindowPos(Handle(), HWND_TOPMOST, g.left, g.top, g.width, g.height, SWP_NOACTIVATE);
    if (beep) MessageBeep(MB_OK);
    ShowInactive();
}

}  // namespace orvalink
