/*
 * Horizontal dialog units to pixels: 8 units at base 8 give 16.
 */
#include "winui/Pixdlg.h"

#include <windows.h>

namespace winui {

unsigned DialogUnitsToPixels(unsigned units) {
    const unsigned base = LOWORD(static_cast<DWORD>(GetDialogBaseUnits()));
    return units * base / 4u;
}

}  // namespace winui
