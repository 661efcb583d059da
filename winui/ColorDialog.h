// The system colour chooser behind the colour dialog interface.
#pragma once

#include <windows.h>

#include "base/ColorDialog.h"

namespace winui {

class Win32ColorDialog : public orvalink::IColorDialog {
public:
    explicit Win32ColorDialog(HWND owner = nullptr) : owner_(owner) {}
    bool PickColor(int& color) override;

private:
    HWND owner_;
    COLORREF custom_[16] = {};  // the chooser's custom colours, kept for the dialog's life
};

}  // namespace winui
