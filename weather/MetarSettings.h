// The weather settings (icons, filter, NOAA cycle files, printing) and the
// text rules of their dialog: the cover and refresh combo items, the
// defaults, the labels that follow the controls, and which changes make the
// station list re-list.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvalink {

struct TMetarSettings {
    int Wind = 25;             // knots: wind icon at or above
    int Visibility = 2000;     // metres: visibility icon at or below
    int CloudsHeight = 1000;   // feet: ceiling icon at or below
    std::string CloudsCoverage = "Bro#Ove#";
    int Rain = 1;
    int Thunderstorm = 1;
    int Snow = 1;
    int FilterWind = 1;
    int FilterCeiling = 1;
    int FilterVisibility = 1;
    int FilterRain = 0;
    int FilterThunderstorm = 1;
    int FilterSnow = 0;
    int NoaaCycles = 1;
    int NoaaRefresh = 15;
    int NoaaConfirm = 1;
    int PrintNames = 1;
    int PrintDecoded = 1;
};

// True when a value that the station list shows (thresholds, pattern, icon
// and filter switches) differs: the list is re-listed after the dialog.
bool DisplayValuesDiffer(const TMetarSettings& a, const TMetarSettings& b);

// Cover combo: items and their patterns; -1 for a pattern whose first part
// is none of "Few", "Sca", "Bro", "Ove".
extern const std::array<const char*, 4> kCoverItems;
extern const std::array<const char*, 4> kCoverPatterns;
int CoverItemOfPattern(std::string_view pattern);
// "at" for Overcast, "or more at" for the others.
std::string CoverLabelText(int coverItem);
std::string VerticalVisibilityLabelText(int ceilingFeet);

// Refresh combo: items and their minutes; -1 for other minutes.
extern const std::array<const char*, 6> kRefreshItems;
extern const std::array<int, 6> kRefreshMinutes;
int RefreshItemOfMinutes(int minutes);

// What the dialog's controls hold.
struct TMetarSetForm {
    int WindsSpnEdt = 0, VisSpnEdt = 0, CloudsSpnEdt = 0;
    int ClCovCbBx = -1;         // -1: no item
    bool RainChkBx = false, ThunChkBx = false, SnowChkBx = false;
    bool WindFChkBx = false, CeilFChkBx = false, VisFChkBx = false;
    bool RainFChkBx = false, ThunFChkBx = false, SnowFChkBx = false;
    int NoaaCyclesSpnEdt = 0;   // 0-23
    int NoaaRefreshCmbBx = -1;  // -1: no item
    bool NoaaConfirmChkBx = false, PrintNamesChkBx = false, PrintDecodedChkBx = false;
};

TMetarSetForm LoadMetarSetForm(const TMetarSettings& s);
// OK: the controls back into the settings; an unselected combo keeps its value.
void StoreMetarSetForm(const TMetarSetForm& form, TMetarSettings& s);
// "Defaults": every control to its default; nothing is stored until OK.
void DefaultMetarSetForm(TMetarSetForm& form);

}  // namespace orvalink
