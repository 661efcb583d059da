// The common open and save dialogs behind the file dialog interface.
#pragma once

#include <windows.h>

#include "base/FileDialog.h"

namespace winui {

class Win32FileDialog : public orvalink::IFileDialog {
public:
    explicit Win32FileDialog(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    bool ChooseOpen(const orvalink::FileDialogRequest& request, std::string& path) override;
    bool ChooseSave(const orvalink::FileDialogRequest& request, std::string& path) override;

private:
    bool Run(const orvalink::FileDialogRequest& request, bool save, std::string& path);
    HWND owner_;
};

}  // namespace winui
