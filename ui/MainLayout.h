// Sizes of the main window's group boxes and status panels for a window size.
#pragma once

#include <array>

namespace orvalink {

struct MainLayoutInput {
    int windowWidth = 795;
    bool bookingMode = false;
    int countrySheetWidth = 0;
    int countrySheetHeight = 0;
    int controllersSheetHeight = 0;
    int firSheetHeight = 0;
    int airportSheetHeight = 0;
    int selSheetHeight = 0;
};

struct MainLayoutResult {
    // Group boxes: -1 means "leave as it is".
    int pilGB1Width = -1;   // "Domestic Flights"
    int pilGB2Width = -1;   // "Outbound Flights"
    int pilGB0Height = -1;  // "Flights"
    int atcGB1Height = -1;  // "Active ATC" (controllers sheet)
    int atcGB2Height = -1;  // country sheet ATC
    int atcGB3Height = -1;  // airport sheet ATC
    int atcGB4Height = -1;  // FIR sheet ATC
    int atcGB5Height = -1;  // selected sheet ATC
    std::array<int, 4> statusPanels{290, 240, 150, 70};
};

// Booking data show controllers only, so their boxes take the whole sheet;
// otherwise flights and controllers share it. The status panels 0-2 share the
// width beyond 795 pixels in proportion to their base widths.
MainLayoutResult ArrangeMainLayout(const MainLayoutInput& input);

// Rounds a quotient to the nearest integer, halves to even.
int RoundedDiv(double value);

}  // namespace orvalink
