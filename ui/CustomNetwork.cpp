/*
 * Turns a selector position into the custom-network state. A position outside the preset table, or
 * a running load, gives only Refused; otherwise the preset's name and URL fill the button, hint
 * and menu caption.
 */
#include "ui/CustomNetwork.h"

#include "ui/ConnectOptions.h"

namespace orvalink {

TCustomNetworkChoice CustomNetworkChoice(const TSettings& settings, int position, bool loadRunning) {
    TCustomNetworkChoice choice;
    if (position < 0 || position >= kNetworkPresetCount || loadRunning) {
        choice.Refused = true;
        return choice;
    }
    const std::size_t i = static_cast<std::size_t>(position);
    choice.Selected = position;
    // Position 0 shows image 2, and position 1 shows image 3.
    choice.Icon = position + 2;
    choice.Name = settings.PresetNames[i];
    choice.Url = settings.PresetUrls[i];
    choice.ButtonEnabled = !choice.Name.empty() && !choice.Url.empty();
    choice.Hint = choice.ButtonEnabled ? "Press to download the current data from the " + choice.Name + " server"
                                       : "Custom Network (not set)";
    choice.MenuCaption = choice.Name.empty() ? kCustomNotSet : choice.Name;
    return choice;
}

}  // namespace orvalink
