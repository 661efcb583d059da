// The context numbers of the help: each window, page and question that has a
// Help button or takes F1 asks for its topic by one of these names, and the
// help book's topics say which numbers they serve. The one list below makes
// both the names and the table the tests walk, so a window cannot ask for a
// number no topic serves without a test seeing it.
#pragma once

namespace orvalink {

#define ORVALINK_HELP_CONTEXTS(X) \
    X(AllControllers, 1)          \
    X(AllPilots, 2)               \
    X(CountryPage, 3)             \
    X(AirportPage, 4)             \
    X(ServersPage, 5)             \
    X(VoicePage, 6)               \
    X(FlightDetails, 7)           \
    X(WeatherWindow, 8)           \
    X(QuickButtons, 9)            \
    X(PingParameters, 10)         \
    X(DisplayPreferences, 11)     \
    X(ConnectionParameters, 12)   \
    X(ServerWarning, 13)          \
    X(AtcOverview, 14)            \
    X(FirPage, 15)                \
    X(SelectionEditor, 16)        \
    X(NotificationSettings, 17)   \
    X(SelectedPage, 18)           \
    X(AboutNotification, 19)      \
    X(AtcDetails, 20)             \
    X(WorldClock, 22)             \
    X(IcaoCodes, 23)              \
    X(WeatherSettings, 24)        \
    X(GaugeSettings, 25)          \
    X(MapSettings, 26)            \
    X(MapPage, 27)

enum class HelpContext : int {
#define ORVALINK_HELP_CONTEXT_NAME(name, number) k##name = number,
    ORVALINK_HELP_CONTEXTS(ORVALINK_HELP_CONTEXT_NAME)
#undef ORVALINK_HELP_CONTEXT_NAME
};

// Every context above, in order.
inline constexpr HelpContext kHelpContexts[] = {
#define ORVALINK_HELP_CONTEXT_ENTRY(name, number) HelpContext::k##name,
    ORVALINK_HELP_CONTEXTS(ORVALINK_HELP_CONTEXT_ENTRY)
#undef ORVALINK_HELP_CONTEXT_ENTRY
};

#undef ORVALINK_HELP_CONTEXTS

// The number a topic file and a message box's help id carry.
constexpr int HelpContextNumber(HelpContext context) { return static_cast<int>(context); }

}  // namespace orvalink
