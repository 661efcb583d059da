// Dialog units to pixels by the system's dialog base units, for controls
// that measure their text against tab stops given in dialog units.
#pragma once

namespace winui {

// units x (low word of the dialog base units) / 4, in unsigned arithmetic.
unsigned DialogUnitsToPixels(unsigned units);

}  // namespace winui
