// The custom-network selector of the main tool bar apart from its controls:
// which preset a new position selects and what the custom button and menu
// items then show.
#pragma once

#include <string>

#include "data/Settings.h"

namespace orvalink {

struct TCustomNetworkChoice {
    // Refused (a beep): a position outside the presets, or a load running,
    // which reads the custom network's addresses while it runs.
    bool Refused = false;
    int Selected = -1;  // the preset now in use
    int Icon = 1;       // image of the custom button: Selected + 2
    std::string Name, Url;
    bool ButtonEnabled = false;  // both name and URL set
    std::string Hint;
    std::string MenuCaption;  // FromCustom1 and Type4
};

TCustomNetworkChoice CustomNetworkChoice(const TSettings& settings, int position, bool loadRunning);

}  // namespace orvalink
