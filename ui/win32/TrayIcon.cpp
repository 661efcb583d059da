/*
 * Drives Shell_NotifyIconA for one icon of the owner window. The last picture and tip are kept so
 * the icon can be added again when the task bar returns. shown_ follows what the shell holds, and
 * wanted_ follows what the caller asked for.
 */
#include "ui/win32/TrayIcon.h"

#include <shellapi.h>

#include <cstring>

namespace orvalink {

static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "the first notify-icon record is 88 bytes");

TShellTrayIcon::TShellTrayIcon(HWND owner) : owner_(owner) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    // Picture n loads the 16x16 icon resource "XIC" followed by n (picture 3 loads "XIC3") into
    // slot n. A resource that fails to load leaves a null slot, which the destructor skips.
    for (int picture = kTrayNoData; picture <= kTrayActivity; ++picture) {
        const std::string name = "XIC" + std::to_string(picture);
        pictures_[static_cast<std::size_t>(picture)] =
            static_cast<HICON>(LoadImageA(module, name.c_str(), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    }
}

TShellTrayIcon::~TShellTrayIcon() {
    // The shell icon is removed before the icon handles it uses are destroyed.
    Delete();
    for (HICON icon : pictures_)
        if (icon) DestroyIcon(icon);
}

UINT TShellTrayIcon::TaskbarCreatedMessage() {
    // The message is registered on the first call, and every later call returns the same number.
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

bool TShellTrayIcon::Call(DWORD action, int picture, const std::string& tip) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = owner_;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    // A picture outside the loaded range sends no icon handle.
    if (picture >= kTrayNoData && picture <= kTrayActivity) data.hIcon = pictures_[static_cast<std::size_t>(picture)];
    const std::string cut = TrayTip(tip);
    // The copy includes the terminator and relies on TrayTip's result fitting szTip.
    std::memcpy(data.szTip, cut.c_str(), cut.size() + 1);
    return Shell_NotifyIconA(action, &data) != FALSE;
}

bool TShellTrayIcon::Add(int picture, const std::string& tip) {
    picture_ = picture;
    tip_ = tip;
    wanted_ = true;
    // An icon left over (a second add) is changed rather than doubled.
    shown_ = Call(NIM_ADD, picture, tip) || (shown_ && Call(NIM_MODIFY, picture, tip));
    return shown_;
}

bool TShellTrayIcon::Modify(int picture, const std::string& tip) {
    picture_ = picture;
    tip_ = tip;
    // While the icon is not shown, only the stored picture and tip change, and a later re-add in
    // TaskbarCreated uses them.
    return shown_ && Call(NIM_MODIFY, picture, tip);
}

bool TShellTrayIcon::Delete() {
    // wanted_ is cleared even when nothing is shown, so TaskbarCreated will not bring the icon
    // back.
    wanted_ = false;
    if (!shown_) return false;
    shown_ = false;
    return Call(NIM_DELETE, picture_, tip_);
}

void TShellTrayIcon::TaskbarCreated() {
    // Also an icon the shell could not take before (no task bar yet).
    if (wanted_) shown_ = Call(NIM_ADD, picture_, tip_);
}

}  // namespace orvalink
