/*
 * Maps the settings and the link values to the dialog's controls and back. The LAN mode is split
 * into two radio indices on the way in and rebuilt from them on the way out, while the default
 * network shifts between 1-3 and 0-2. The close check only applies on OK with the gauge checked.
 */
#include "simlink/GaugeDialog.h"

#include <algorithm>

#include "data/DataFiles.h"
#include "simlink/GaugeFiles.h"

namespace orvalink {

TGaugeDialogValues GaugeDialogValuesFrom(const TSettings& settings, const TGaugeLinkValues& link) {
    TGaugeDialogValues values;
    values.GaugeEnabled = settings.GaugeOutput == 1;
    values.Path = settings.FsPath;
    values.ReloadOnMove = link.GaugeReloadOnMove == 1;
    // Example: a stored network of 0 or 5 shows as index 0 or 2.
    values.NetworkIndex = std::clamp(link.GaugeDefaultNetwork - 1, 0, 2);
    const bool remote = link.GaugeLanMode >= kGaugeLanRemoteProgram;
    values.LanFsIndex = remote ? 1 : 0;
    // The remote part is subtracted before clamping, so only the remainder chooses the voice side.
    values.LanRwIndex = std::clamp(link.GaugeLanMode - (remote ? kGaugeLanRemoteProgram : 0), 0, 1);
    return values;
}

void StoreGaugeDialogValues(const TGaugeDialogValues& values, TSettings& settings, TGaugeLinkValues& link) {
    settings.GaugeOutput = values.GaugeEnabled ? 1 : 0;
    settings.FsPath = values.Path;
    link.GaugeReloadOnMove = values.ReloadOnMove ? 1 : 0;
    link.GaugeDefaultNetwork = std::clamp(values.NetworkIndex, 0, 2) + 1;
    // The first index counts 100 and the second adds 0 or 1. For example, different computers with
    // the simulator's side stores 101.
    link.GaugeLanMode = std::clamp(values.LanFsIndex, 0, 1) * 100 + std::clamp(values.LanRwIndex, 0, 1);
}

TGaugeDialogEnabling GaugeDialogEnabling(bool gaugeChecked, int lanFsIndex) {
    // The voice group is only enabled for different computers and only while the gauge box is
    // checked.
    return TGaugeDialogEnabling{gaugeChecked, gaugeChecked && lanFsIndex != 0};
}

bool GaugeDialogMayClose(bool okPressed, const TGaugeDialogValues& values, std::string& warning) {
    warning.clear();
    if (!okPressed || !values.GaugeEnabled) return true;
    // An empty path fails at once, without touching the file system.
    if (!values.Path.empty() && FolderExists(JoinPath(values.Path, "aircraft")) &&
        FolderExists(JoinPath(values.Path, "gauges")))
        return true;
    warning = "The Flight Simulator path entered is not a valid FS directory\r\rPlease provide a valid FS path";
    return false;
}

}  // namespace orvalink
