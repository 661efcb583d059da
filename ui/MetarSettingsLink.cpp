/*
 * Converts the weather settings between the settings file's section and the weather subsystem's
 * structure, with both directions walking one list of field pairs.
 */
#include "ui/MetarSettingsLink.h"

namespace orvalink {

namespace {

// One table of the field pairs, walked both ways.
template <class Metar, class Settings, class Copy>
void EachField(Metar& m, Settings& s, Copy copy) {
    // Each pair appears once, so a new setting needs one line here to be both read and stored; the
    // copy lambda decides the direction.
    copy(m.Wind, s.MetarWind);
    copy(m.Visibility, s.MetarVisibility);
    copy(m.CloudsHeight, s.MetarCloudsHeight);
    copy(m.CloudsCoverage, s.MetarCloudsCoverage);
    copy(m.Rain, s.MetarRain);
    copy(m.Thunderstorm, s.MetarThunderstorm);
    copy(m.Snow, s.MetarSnow);
    copy(m.FilterWind, s.MetarFilterWind);
    copy(m.FilterCeiling, s.MetarFilterCeiling);
    copy(m.FilterVisibility, s.MetarFilterVisibility);
    copy(m.FilterRain, s.MetarFilterRain);
    copy(m.FilterThunderstorm, s.MetarFilterThunderstorm);
    copy(m.FilterSnow, s.MetarFilterSnow);
    copy(m.NoaaCycles, s.NoaaCycles);
    copy(m.NoaaRefresh, s.NoaaRefresh);
    copy(m.NoaaConfirm, s.NoaaConfirm);
    copy(m.PrintNames, s.PrintNames);
    copy(m.PrintDecoded, s.PrintDecoded);
}

}  // namespace

TMetarSettings MetarSettingsOf(const TSettings& settings) {
    TMetarSettings metar;
    // Copies each settings value into the metar structure; the store below reverses the
    // assignment.
    EachField(metar, settings, [](auto& m, const auto& s) { m = s; });
    return metar;
}

void StoreMetarSettings(const TMetarSettings& metar, TSettings& settings) {
    // Every listed field is written back; settings outside the list stay untouched.
    EachField(metar, settings, [](const auto& m, auto& s) { s = m; });
}

}  // namespace orvalink
