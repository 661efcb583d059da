// The one-line summaries of the pages: status-bar panel 1 and the label over
// the pages. Counts are kept by the page fillers and passed in.
#pragma once

#include <optional>
#include <string>

#include "base/HelpContexts.h"

namespace orvalink {

struct SummaryText {
    std::string panel;     // status-bar panel 1
    std::string topLabel;  // label over the pages
};

// Page indexes of the main window's tab pages; fixed whatever tabs are hidden.
enum PageIndex : int {
    kOverviewPage = 0,
    kControllersPage = 1,
    kFlightsPage = 2,
    kCountryPage = 3,
    kFirPage = 4,
    kAirportPage = 5,
    kSelectedPage = 6,
    kServersPage = 7,
    kVoicePage = 8,
    kMapPage = 9,
};

SummaryText OverviewSummary(bool bookingMode, int countries, int firs);
// Country, FIR and airport pages. place is the place's name, empty when none.
SummaryText PlaceSummary(bool bookingMode, int controllers, int flights, const std::string& place);
SummaryText SelectedSummary(bool bookingMode, int controllers, int pilots);
SummaryText ServersSummary(bool bookingMode, int servers, int connections,
                           const std::string& networkName, const std::string& customNetworkName);
// selectedServer is empty when nothing (or the "none" entry) is selected.
SummaryText VoiceServersSummary(int users, int channels, const std::string& selectedServer);
SummaryText ControllersSummary(bool bookingMode, int controllerRows, int observerRows);
SummaryText PilotsSummary(int pilots, int pilotsWithoutFlightPlan);

// The help topic F1 opens for the page on show; none for the contents (every
// page but the map while no data are shown).
std::optional<HelpContext> PageHelpContext(int page, bool dataShown);

// Status-bar panel 3.
std::string AutoloadModeText(int autoloadWhenMinimized, int autoloadWhenRestored);
// Status-bar panel 2.
std::string ConnectedCountText(bool bookingMode, int count);

// Name of the place typed on the FIR page: FIR name, else UIR name, else the
// code itself. firName/uirName are the lookups' answers (empty: not found).
std::string FirPlaceName(const std::string& typed, const std::string& firName,
                         const std::string& uirName);

}  // namespace orvalink
