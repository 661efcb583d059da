// The "Display Preferences" dialog apart from its window: how the settings
// fill it, the start-up page table, the colour defaults, which sample a
// colour swatch paints, and what OK stores back.
#pragma once

#include <array>
#include <string>

#include "data/Settings.h"

namespace orvalink {


// Colour rows: controllers, pilots, voice servers ($00BBGGRR).
enum : int { kPrefControllers = 0, kPrefPilots = 1, kPrefVoice = 2 };
struct TPrefColors {
    int Back = 0;
    int Font = 0;
    friend bool operator==(const TPrefColors&, const TPrefColors&) = default;
};
using TPrefColorRows = std::array<TPrefColors, 3>;
// "Defaults".
TPrefColorRows DefaultPrefColors();

// The colour row and part a swatch stands for, by its name: the first two
// letters "Co" controllers, "Pi" pilots, anything else voice servers; a
// fourth letter "B" the background, anything else the font colour.
int SwatchRow(const std::string& swatchName);
bool SwatchIsBackground(const std::string& swatchName);

// "Page to Show at Start-Up": the combo's items in display order and the
// stored page codes.
inline constexpr int kStartupPageItems = 10;
extern const std::array<const char*, kStartupPageItems> kStartupPageNames;
int StartupPageCode(int item);  // no item stores 7
int StartupPageItem(int code);  // -1 for a code outside 1-10

struct TPrefValues {
    TPrefColorRows Colors{};
    int AirportListItem = 0;  // 0 FIR/ARTCC, 1 country, 2 worldwide
    bool HideRobots = false;
    bool HidePrefiled = false;
    int StartupWindowItem = -1;  // 0 maximised, 1 minimised, 2 last session
    int ColumnWidthsItem = 0;    // 0 default, 1 last session's
    int StartupPageItem = -1;
};

TPrefValues PrefValuesFrom(const TSettings& settings);
// OK: the values into the settings; true when the airport-list choice
// changed (the airport combo and page are then rebuilt). A radio group left
// without a choice keeps its setting.
bool StorePrefValues(const TPrefValues& values, TSettings& settings);

}  // namespace orvalink
