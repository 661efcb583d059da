/*
 * Converts between the settings and the Display Preferences dialog's values through two small
 * tables: one from combo item to stored start-up page code, and one from airport radio item to
 * stored mode. PrefValuesFrom fills the dialog, and StorePrefValues writes it back and reports
 * whether the airport mode moved.
 */
#include "ui/DisplayPrefs.h"

namespace orvalink {
namespace {

// Indexed by combo item: item 0 stores 7, item 1 stores 1 and item 4 stores 8. StartupPageItem
// scans the same table for the lookup the other way.
const int kStartupPageCodes[kStartupPageItems] = {7, 1, 2, 3, 8, 4, 9, 5, 6, 10};
// "All airports in list" by airport item, and back.
const int kAirportListModes[3] = {0, 2, 1};

}  // namespace

const std::array<const char*, kStartupPageItems> kStartupPageNames = {
    "ATC Overview",  "All Controllers",   "All Pilots",      "Country Details",  "FIR/ARTCC Details",
    "Airport Details", "Selected Details", "Network Servers", "RW Voice Servers", "Map Display"};

TPrefColorRows DefaultPrefColors() {
    return {TPrefColors{15268072, 8404992}, TPrefColors{14745599, 8404992}, TPrefColors{16776440, 0}};
}

int SwatchRow(const std::string& name) {
    if (name.compare(0, 2, "Co") == 0) return kPrefControllers;
    if (name.compare(0, 2, "Pi") == 0) return kPrefPilots;
    return kPrefVoice;
}

bool SwatchIsBackground(const std::string& name) { return name.size() >= 4 && name[3] == 'B'; }

int StartupPageCode(int item) {
    // Any item outside 0-9, including the -1 of no choice, stores 7, the code of item 0.
    return item >= 0 && item < kStartupPageItems ? kStartupPageCodes[item] : 7;
}

int StartupPageItem(int code) {
    for (int i = 0; i < kStartupPageItems; ++i)
        if (kStartupPageCodes[i] == code) return i;
    return -1;
}

TPrefValues PrefValuesFrom(const TSettings& s) {
    TPrefValues v;
    v.Colors = {TPrefColors{s.ControllersBackColor, s.ControllersFontColor},
                TPrefColors{s.PilotsBackColor, s.PilotsFontColor}, TPrefColors{s.VoiceBackColor, s.VoiceFontColor}};
    v.AirportListItem = 0;
    for (int i = 0; i < 3; ++i)
        if (kAirportListModes[i] == s.AirportListMode) v.AirportListItem = i;
    v.HideRobots = s.ShowRobotPilots == 0;
    v.HidePrefiled = s.ShowPrefiled == 0;
    // Settings 1-3 become items 0-2; any other value leaves the radio group without a choice.
    v.StartupWindowItem = s.StartupWindow >= 1 && s.StartupWindow <= 3 ? s.StartupWindow - 1 : -1;
    // Only a setting of 1 selects item 0; every other value selects item 1.
    v.ColumnWidthsItem = s.DefaultColumnWidths == 1 ? 0 : 1;
    v.StartupPageItem = StartupPageItem(s.StartupPage);
    return v;
}

bool StorePrefValues(const TPrefValues& v, TSettings& s) {
    // An item outside 0-2 leaves the mode as it was, so the result is then false.
    const int before = s.AirportListMode;
    if (v.AirportListItem >= 0 && v.AirportListItem < 3) s.AirportListMode = kAirportListModes[v.AirportListItem];
    s.ControllersBackColor = v.Colors[kPrefControllers].Back;
    s.ControllersFontColor = v.Colors[kPrefControllers].Font;
    s.PilotsBackColor = v.Colors[kPrefPilots].Back;
    s.PilotsFontColor = v.Colors[kPrefPilots].Font;
    s.VoiceBackColor = v.Colors[kPrefVoice].Back;
    s.VoiceFontColor = v.Colors[kPrefVoice].Font;
    s.ShowRobotPilots = v.HideRobots ? 0 : 1;
    s.ShowPrefiled = v.HidePrefiled ? 0 : 1;
    if (v.StartupWindowItem >= 0 && v.StartupWindowItem <= 2) s.StartupWindow = v.StartupWindowItem + 1;
    if (v.ColumnWidthsItem == 0 || v.ColumnWidthsItem == 1) s.DefaultColumnWidths = v.ColumnWidthsItem == 0 ? 1 : 0;
    s.StartupPage = StartupPageCode(v.StartupPageItem);
    return s.AirportListMode != before;
}

}  // namespace orvalink
