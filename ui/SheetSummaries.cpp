/*
 * Formats the status-bar panel and top-label texts of each page from counts the callers pass in.
 * The wording switches between booking mode and live data. The file also builds the autoload and
 * connected-count panel texts, picks the FIR page's place name, and maps a page index to its F1
 * help topic.
 */
#include "ui/SheetSummaries.h"

namespace orvalink {
namespace {
std::string N(int value) { return std::to_string(value); }
// The place is left out entirely when empty, so no dangling " in " appears.
std::string InPlace(const std::string& place) { return place.empty() ? std::string() : " in " + place; }
}  // namespace

SummaryText OverviewSummary(bool bookingMode, int countries, int firs) {
    const char* verb = bookingMode ? "ATC services booked in " : "ATC services provided in ";
    return {verb + N(countries) + " countries (" + N(firs) + " FIRs)", "ATC coverage overview"};
}

SummaryText PlaceSummary(bool bookingMode, int controllers, int flights, const std::string& place) {
    // In booking mode the flight count is ignored and the controllers are reported as bookings.
    if (bookingMode) return {" " + N(controllers) + " bookings" + InPlace(place), place};
    return {" " + N(controllers) + " controllers, " + N(flights) + " flights" + InPlace(place), place};
}

SummaryText SelectedSummary(bool bookingMode, int controllers, int pilots) {
    if (bookingMode) return {" " + N(controllers) + " controllers found", "Selected details"};
    return {" " + N(controllers) + " controllers and " + N(pilots) + " pilots found", "Selected details"};
}

SummaryText ServersSummary(bool bookingMode, int servers, int connections,
                           const std::string& networkName, const std::string& customNetworkName) {
    // Booking mode labels the rows as vACCs of the custom network and ignores the connection
    // count.
    if (bookingMode)
        return {" " + N(servers) + " vACCs in " + customNetworkName, customNetworkName + " vACCs"};
    return {" " + N(servers) + " servers online, " + N(connections) + " connections",
            networkName + " network servers"};
}

SummaryText VoiceServersSummary(int users, int channels, const std::string& selectedServer) {
    return {" " + N(users) + " connected in " + N(channels) + " channels",
            selectedServer.empty() ? "RW server not selected" : selectedServer + " Voice Server"};
}

SummaryText ControllersSummary(bool bookingMode, int controllerRows, int observerRows) {
    // The controller rows include the observers, so the active count is rows minus observers. For
    // example, 120 rows with 15 observers give "105 active controllers and 15 observers
    // worldwide". Booking mode subtracts the observers too.
    if (bookingMode) return {" " + N(controllerRows - observerRows) + " bookings worldwide", "All controllers"};
    return {" " + N(controllerRows - observerRows) + " active controllers and " + N(observerRows) +
                " observers worldwide",
            "All controllers"};
}

SummaryText PilotsSummary(int pilots, int withoutPlan) {
    // Filed plans are pilots minus those without one: 800 pilots and 50 without a plan give "750
    // flight plans filed".
    return {" " + N(pilots) + " pilots / " + N(pilots - withoutPlan) + " flight plans filed worldwide",
            "All pilots"};
}

std::string AutoloadModeText(int whenMinimized, int whenRestored) {
    // Only the value 1 counts as on. (1,0) gives " AUTO min", (1,1) gives " AUTO min norm", and
    // anything else on both sides gives " MANUAL".
    if (whenMinimized != 1 && whenRestored != 1) return " MANUAL";
    std::string text = " AUTO";
    if (whenMinimized == 1) text += " min";
    if (whenRestored == 1) text += " norm";
    return text;
}

std::string ConnectedCountText(bool bookingMode, int count) {
    return (bookingMode ? " Total Bookings: " : " ATC & Pilots connected: ") + N(count);
}

std::string FirPlaceName(const std::string& typed, const std::string& firName, const std::string& uirName) {
    // Nothing was typed, so no place is named even if the lookups answered. Otherwise the FIR name
    // wins over the UIR name, and the typed code is the last resort.
    if (typed.empty()) return {};
    if (!firName.empty()) return firName;
    if (!uirName.empty()) return uirName;
    return typed;
}

std::optional<HelpContext> PageHelpContext(int page, bool dataShown) {
    // The map page has its topic whether or not data are shown. Every other page needs shown data,
    // and an unknown index gets none.
    if (page == kMapPage) return HelpContext::kMapPage;
    if (!dataShown) return std::nullopt;
    switch (page) {
        case kOverviewPage: return HelpContext::kAtcOverview;
        case kControllersPage: return HelpContext::kAllControllers;
        case kFlightsPage: return HelpContext::kAllPilots;
        case kCountryPage: return HelpContext::kCountryPage;
        case kFirPage: return HelpContext::kFirPage;
        case kAirportPage: return HelpContext::kAirportPage;
        case kSelectedPage: return HelpContext::kSelectedPage;
        case kServersPage: return HelpContext::kServersPage;
        case kVoicePage: return HelpContext::kVoicePage;
        default: return std::nullopt;
    }
}

}  // namespace orvalink
