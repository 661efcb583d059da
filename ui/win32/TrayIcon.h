// The main window's icon in the notification area through the shell's
// notify-icon calls: the record has the size of its first version (88
// bytes: owner, id 1, the callback message 2024, icon and a 64-byte tip),
// the six pictures come from the program's icon resources, and the icon is
// put back when the task bar is created again (Explorer restarted).
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "ui/TrayMenu.h"

namespace orvalink {

class TShellTrayIcon : public ITrayIcon {
public:
    explicit TShellTrayIcon(HWND owner);
    ~TShellTrayIcon() override;
    TShellTrayIcon(const TShellTrayIcon&) = delete;
    TShellTrayIcon& operator=(const TShellTrayIcon&) = delete;

    bool Add(int picture, const std::string& tip) override;
    bool Modify(int picture, const std::string& tip) override;
    bool Delete() override;
    bool Shown() const { return shown_; }
    // The registered "TaskbarCreated" message: the icon, when shown, is added again.
    static UINT TaskbarCreatedMessage();
    void TaskbarCreated();

private:
    bool Call(DWORD action, int picture, const std::string& tip);

    HWND owner_;
    std::array<HICON, 7> pictures_{};  // by picture number 1-6
    int picture_ = kTrayNoData;
    std::string tip_;
    bool shown_ = false;
    bool wanted_ = false;  // added and not deleted since
};

}  // namespace orvalink
