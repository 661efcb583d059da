// The values of the "Gauge Settings" dialog apart from its window: how the
// settings fill it, which controls are enabled, when OK may close it and
// what OK stores back.
#pragma once

#include <string>

#include "data/Settings.h"
#include "simlink/GaugeStations.h"

namespace orvalink {

struct TGaugeDialogValues {
    bool GaugeEnabled = false;  // GaugeCB
    std::string Path;           // GaugePathEB
    bool ReloadOnMove = true;   // GaugeMoveCB
    int NetworkIndex = 0;       // GaugeNetCbBx: 0 VATSIM, 1 IVAO, 2 Custom
    int LanFsIndex = 0;         // LanFsRdGrp: 0 same computer, 1 different computers
    int LanRwIndex = 0;         // LanRwRdGrp: 0 the program's computer, 1 the simulator's
};

TGaugeDialogValues GaugeDialogValuesFrom(const TSettings& settings, const TGaugeLinkValues& link);
void StoreGaugeDialogValues(const TGaugeDialogValues& values, TSettings& settings, TGaugeLinkValues& link);

struct TGaugeDialogEnabling {
    bool GaugeControls = false;  // path edit and button, reload and network boxes, their labels, LanFsRdGrp
    bool VoiceGroup = false;     // LanRwRdGrp
};
TGaugeDialogEnabling GaugeDialogEnabling(bool gaugeChecked, int lanFsIndex);

inline constexpr const char* kGaugeFolderCaption = "Please select the directory of the Flight Simulator";

// Whether the dialog may close: always, except on OK with the exchange
// checked and a path that lacks the "aircraft" or "gauges" folder; then
// warning holds the text to show.
bool GaugeDialogMayClose(bool okPressed, const TGaugeDialogValues& values, std::string& warning);

}  // namespace orvalink
