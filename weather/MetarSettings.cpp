/*
 * Converts METAR settings between their stored form and the form's control values. In storage,
 * coverage is a '#'-separated word pattern, refresh a count of minutes and each flag 1 or 0; on
 * the form, coverage and refresh are combo item indexes and flags are booleans. LoadMetarSetForm
 * and StoreMetarSetForm map in opposite directions. A value the tables do not know becomes -1 on
 * load, and an out-of-range index leaves the stored value unchanged on store.
 */
#include "weather/MetarSettings.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {

const std::array<const char*, 4> kCoverItems = {"Few (1/8 - 2/8)", "Scattered (3/8 - 4/8)", "Broken (5/8 - 7/8)",
                                                "Overcast (8/8)"};
// Item k's pattern names its own coverage and every heavier one; item 1 (Scattered) is
// "Sca#Bro#Ove#".
const std::array<const char*, 4> kCoverPatterns = {"Few#Sca#Bro#Ove", "Sca#Bro#Ove#", "Bro#Ove#", "Ove#"};
const std::array<const char*, 6> kRefreshItems = {"older than 5 minutes",  "older than 10 minutes",
                                                  "older than 15 minutes", "older than 30 minutes",
                                                  "older than 45 minutes", "a new cycle is in effect"};
// Runs parallel to kRefreshItems, where 0 stands for the new-cycle item.
const std::array<int, 6> kRefreshMinutes = {5, 10, 15, 30, 45, 0};

bool DisplayValuesDiffer(const TMetarSettings& a, const TMetarSettings& b) {
    // Only display and filter fields are compared, so NOAA and print settings never make the
    // values differ.
    return a.Wind != b.Wind || a.Visibility != b.Visibility || a.CloudsHeight != b.CloudsHeight ||
           a.CloudsCoverage != b.CloudsCoverage || a.Rain != b.Rain || a.Thunderstorm != b.Thunderstorm ||
           a.Snow != b.Snow || a.FilterWind != b.FilterWind || a.FilterCeiling != b.FilterCeiling ||
           a.FilterVisibility != b.FilterVisibility || a.FilterRain != b.FilterRain ||
           a.FilterThunderstorm != b.FilterThunderstorm || a.FilterSnow != b.FilterSnow;
}

int CoverItemOfPattern(std::string_view pattern) {
    // Only the word before the first '#' counts: "Bro#Ove#" gives "Bro" and item 2. A pattern
    // without '#' is taken whole, and an unknown word gives -1.
    const std::string first(pattern.substr(0, pattern.find('#')));
    static const char* const kWords[] = {"Few", "Sca", "Bro", "Ove"};
    for (int k = 0; k < 4; ++k)
        if (first == kWords[k]) return k;
    return -1;
}

// Only Overcast, the heaviest item, reads "at".
std::string CoverLabelText(int coverItem) { return coverItem == 3 ? "at" : "or more at"; }

std::string VerticalVisibilityLabelText(int ceilingFeet) {
    return "or if Vertical Visibility is less than " + IntToStr(ceilingFeet) + " feet";
}

int RefreshItemOfMinutes(int minutes) {
    for (int k = 0; k < 6; ++k)
        if (kRefreshMinutes[static_cast<std::size_t>(k)] == minutes) return k;
    return -1;
}

TMetarSetForm LoadMetarSetForm(const TMetarSettings& s) {
    TMetarSetForm f;
    f.WindsSpnEdt = s.Wind;
    f.VisSpnEdt = s.Visibility;
    f.CloudsSpnEdt = s.CloudsHeight;
    f.ClCovCbBx = CoverItemOfPattern(s.CloudsCoverage);
    f.RainChkBx = s.Rain == 1;
    f.ThunChkBx = s.Thunderstorm == 1;
    f.SnowChkBx = s.Snow == 1;
    f.WindFChkBx = s.FilterWind == 1;
    f.CeilFChkBx = s.FilterCeiling == 1;
    f.VisFChkBx = s.FilterVisibility == 1;
    f.RainFChkBx = s.FilterRain == 1;
    f.ThunFChkBx = s.FilterThunderstorm == 1;
    f.SnowFChkBx = s.FilterSnow == 1;
    // The cycle count is clamped into 0 to 23, here and again on store.
    f.NoaaCyclesSpnEdt = std::clamp(s.NoaaCycles, 0, 23);
    f.NoaaRefreshCmbBx = RefreshItemOfMinutes(s.NoaaRefresh);
    f.NoaaConfirmChkBx = s.NoaaConfirm == 1;
    f.PrintNamesChkBx = s.PrintNames == 1;
    f.PrintDecodedChkBx = s.PrintDecoded == 1;
    return f;
}

void StoreMetarSetForm(const TMetarSetForm& f, TMetarSettings& s) {
    s.Wind = f.WindsSpnEdt;
    s.Visibility = f.VisSpnEdt;
    s.CloudsHeight = f.CloudsSpnEdt;
    // An index of -1 or beyond the table keeps the stored pattern.
    if (f.ClCovCbBx >= 0 && f.ClCovCbBx < 4) s.CloudsCoverage = kCoverPatterns[static_cast<std::size_t>(f.ClCovCbBx)];
    s.Rain = f.RainChkBx ? 1 : 0;
    s.Thunderstorm = f.ThunChkBx ? 1 : 0;
    s.Snow = f.SnowChkBx ? 1 : 0;
    s.FilterWind = f.WindFChkBx ? 1 : 0;
    s.FilterCeiling = f.CeilFChkBx ? 1 : 0;
    s.FilterVisibility = f.VisFChkBx ? 1 : 0;
    s.FilterRain = f.RainFChkBx ? 1 : 0;
    s.FilterThunderstorm = f.ThunFChkBx ? 1 : 0;
    s.FilterSnow = f.SnowFChkBx ? 1 : 0;
    s.NoaaCycles = std::clamp(f.NoaaCyclesSpnEdt, 0, 23);
    // The same guard keeps the stored minutes when no refresh item is chosen.
    if (f.NoaaRefreshCmbBx >= 0 && f.NoaaRefreshCmbBx < 6)
        s.NoaaRefresh = kRefreshMinutes[static_cast<std::size_t>(f.NoaaRefreshCmbBx)];
    s.NoaaConfirm = f.NoaaConfirmChkBx ? 1 : 0;
    s.PrintNames = f.PrintNamesChkBx ? 1 : 0;
    s.PrintDecoded = f.PrintDecodedChkBx ? 1 : 0;
}

void DefaultMetarSetForm(TMetarSetForm& form) {
    const TMetarSettings defaults;
    form = LoadMetarSetForm(defaults);
    // The refresh choice is then forced to item 2, 15 minutes in kRefreshMinutes, whatever the
    // default minutes would map to.
    form.NoaaRefreshCmbBx = 2;
}

}  // namespace orvalink
