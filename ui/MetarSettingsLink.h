// The weather settings as the settings file holds them (section
// MetarSettings) and as the weather subsystem uses them, both ways.
#pragma once

#include "data/Settings.h"
#include "weather/MetarSettings.h"

namespace orvalink {

TMetarSettings MetarSettingsOf(const TSettings& settings);
void StoreMetarSettings(const TMetarSettings& metar, TSettings& settings);

}  // namespace orvalink
