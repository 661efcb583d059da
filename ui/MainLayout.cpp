/*
 * Turns sheet and window sizes into group box sizes and status panel widths without touching any
 * window; fields left at -1 are for the caller to skip. Booking mode gives the ATC boxes whole
 * sheets, otherwise flights and controllers split the country sheet.
 */
#include "ui/MainLayout.h"

#include <cmath>

namespace orvalink {

int RoundedDiv(double value) { return static_cast<int>(std::nearbyint(value)); }

MainLayoutResult ArrangeMainLayout(const MainLayoutInput& in) {
    MainLayoutResult out;
    if (in.bookingMode) {
        out.atcGB1Height = in.controllersSheetHeight;
        out.atcGB2Height = in.countrySheetHeight;
        out.atcGB4Height = in.firSheetHeight;
        out.atcGB3Height = in.airportSheetHeight;
        out.atcGB5Height = in.selSheetHeight;
    } else {
        const int w = in.countrySheetWidth;
        const int h = in.countrySheetHeight;
        out.pilGB1Width = RoundedDiv((w - 3) / 2.0);
        out.pilGB2Width = out.pilGB1Width;
        // Flights take 60 % of the sheet height: h 100 gives 60 here and 33 for each of the other
        // ATC boxes.
        out.pilGB0Height = RoundedDiv(0.6 * h);
        out.atcGB1Height = out.pilGB0Height;
        out.atcGB2Height = RoundedDiv(h / 3.0);
        out.atcGB3Height = out.atcGB2Height;
        out.atcGB4Height = out.atcGB2Height;
        out.atcGB5Height = RoundedDiv((in.selSheetHeight - 60) / 2.0);
    }
    // d is the width beyond 795, negative when the window is narrower: at 1135, d is 340 and the
    // panels become 435, 360 and 225.
    const double d = in.windowWidth - 795;
    out.statusPanels[0] = 290 + RoundedDiv(d * 290 / 680);
    out.statusPanels[1] = 240 + RoundedDiv(d * 240 / 680);
    out.statusPanels[2] = 150 + RoundedDiv(d * 150 / 680);
    out.statusPanels[3] = 70;
    return out;
}

}  // namespace orvalink
