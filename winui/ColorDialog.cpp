/*
 * Runs the system colour chooser full-size, starting at the given colour; custom_ keeps the user's
 * custom colours between calls on the same object, and a cancel leaves color unchanged.
 */
#include "winui/ColorDialog.h"

#include <commdlg.h>

namespace winui {

bool Win32ColorDialog::PickColor(int& color) {
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner_;
    choose.rgbResult = static_cast<COLORREF>(color);
    choose.lpCustColors = custom_;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&choose)) return false;
    color = static_cast<int>(choose.rgbResult);
    return true;
}

}  // namespace winui
