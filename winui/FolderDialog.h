// The system folder browser behind the folder dialog interface.
#pragma once

#include <windows.h>

#include "base/FolderDialog.h"

namespace winui {

class Win32FolderDialog : public orvalink::IFolderDialog {
public:
    explicit Win32FolderDialog(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    bool ChooseFolder(const std::string& caption, std::string& folder) override;

private:
    HWND owner_;
};

}  // namespace winui
