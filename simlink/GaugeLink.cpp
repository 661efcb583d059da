/*
 * Decides when the gauge files in the simulator folder are written or removed: on start-up, on
 * confirming the settings, on shut-down and on leaving a folder. Each writer checks that gauge
 * output is 1 and that the folder exists before it goes through the file functions. WriteGaugeData
 * builds the station records, and it reads the aircraft position only in mode 2. Whether the LAN
 * command file is polled depends only on the LAN mode, through LanFilePolled.
 */
#include "simlink/GaugeLink.h"

#include <algorithm>

#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/DataFiles.h"
#include "simlink/GaugeFiles.h"

namespace orvalink {

namespace {

bool FolderReady(const TSettings& settings) {
    return settings.GaugeOutput == 1 && FolderExists(settings.FsPath);
}

// The same folder however written: either separator, with or without a
// trailing one, any case.
bool SameFolder(std::string a, std::string b) {
    // Example: "C:/Sim/" and "c:\Sim" reduce to "C:\Sim" and "c:\Sim" before SameText compares
    // them.
    for (std::string* path : {&a, &b}) {
        std::replace(path->begin(), path->end(), '/', '\\');
        while (path->size() > 1 && path->back() == '\\') path->pop_back();
    }
    return SameText(a, b);
}

TGaugeWriteResult Outcome(bool written) {
    return written ? TGaugeWriteResult::Written : TGaugeWriteResult::Failed;
}

}  // namespace

TGaugeWriteResult WriteGaugeData(int mode, const TSettings& settings, const TGaugeLinkValues& link,
                                 const TGaugeStationSource* source, IAircraftPositionSource* simulator) {
    if (settings.GaugeOutput != 1) return TGaugeWriteResult::Skipped;
    if (!FolderExists(settings.FsPath))
        return mode == 2 ? TGaugeWriteResult::FolderMissing : TGaugeWriteResult::Skipped;
    std::optional<TAircraftPosition> aircraft;
    // A null simulator or a failed read leaves aircraft empty, and then only the selected stations
    // are written.
    if (mode == 2 && simulator) aircraft = simulator->ReadAircraftPosition();
    return Outcome(WriteGaugeRecordsFile(settings.FsPath, BuildGaugeRecords(mode, link, source, aircraft)));
}

std::string GaugeFolderMissingText(const std::string& fsPath) {
    return "The directory " + fsPath + " does not exist\rGauge output has been disabled";
}

TGaugeWriteResult WriteTeamSpeakConfig(const TSettings& settings) {
    if (!FolderReady(settings)) return TGaugeWriteResult::Skipped;
    return Outcome(WriteTeamSpeakConfigFile(
        settings.FsPath,
        MakeTeamSpeakConfig(settings.TeamSpeakLogin, settings.TeamSpeakPassword, settings.TeamSpeakNickname)));
}

TGaugeWriteResult WriteGaugeConfig(const TSettings& settings, const TGaugeLinkValues& link, bool programRunning) {
    if (!FolderReady(settings)) return TGaugeWriteResult::Skipped;
    // The values go in the layout order of TGaugeConfig: network, LAN mode, reload-on-move,
    // program running.
    const TGaugeConfig config{link.GaugeDefaultNetwork, link.GaugeLanMode, link.GaugeReloadOnMove,
                              programRunning ? 1 : 0};
    return Outcome(WriteGaugeConfigFile(settings.FsPath, config));
}

bool GaugeSettingsLoaded(const TSettings& settings, TGaugeLinkValues& link) {
    // Without a usable folder nothing is read or written, but the poll decision is still made from
    // the link's current LAN mode.
    if (!FolderReady(settings)) return LanFilePolled(link.GaugeLanMode);
    TGaugeConfig stored{};
    // When the file is missing or too short, link keeps its own values, and those are what gets
    // written back below.
    if (ReadGaugeConfigFile(settings.FsPath, stored)) {
        link.GaugeDefaultNetwork = stored.DefaultNetwork;
        link.GaugeLanMode = stored.LanMode;
        link.GaugeReloadOnMove = stored.ReloadOnMove;
    }
    // The results of these three writes are not checked; each write skips itself again if the
    // folder is not ready.
    WriteGaugeConfig(settings, link, true);
    WriteGaugeData(1, settings, link, nullptr, nullptr);
    WriteTeamSpeakConfig(settings);
    return LanFilePolled(link.GaugeLanMode);
}

TGaugeConfirmOutcome GaugeSettingsConfirmed(const TSettings& settings, const TGaugeLinkValues& link,
                                            const TGaugeStationSource* source, IAircraftPositionSource* simulator) {
    TGaugeConfirmOutcome outcome;
    // The poll decision is made before the output check, so it is returned even when gauge output
    // is off.
    outcome.PollLanFile = LanFilePolled(link.GaugeLanMode);
    if (settings.GaugeOutput != 1) return outcome;
    // Only the station file's result is returned; the two configuration writes after it are not
    // checked.
    outcome.StationFile = WriteGaugeData(2, settings, link, source, simulator);
    WriteTeamSpeakConfig(settings);
    WriteGaugeConfig(settings, link, true);
    return outcome;
}

void GaugeShutdown(const TSettings& settings, const TGaugeLinkValues& link) {
    if (!FolderReady(settings)) return;
    WriteGaugeConfig(settings, link, false);
    const std::string teamSpeak = JoinPath(settings.FsPath, kTeamSpeakConfigFileName);
    // The name itself goes, never a file a link there names.
    if (PathTaken(teamSpeak)) RemoveFileItself(teamSpeak);
    // Mode 0 writes the header record alone with status "0", and this is the last file written.
    WriteGaugeData(0, settings, link, nullptr, nullptr);
}

void GaugeFolderLeft(const TSettings& before, const TGaugeLinkValues& linkBefore, const TSettings& after) {
    // Nothing is done only when output stays on in the same folder. Any other change shuts down
    // the old folder with the old values; if output was already off, GaugeShutdown's own folder
    // check makes that a no-op.
    if (after.GaugeOutput == 1 && SameFolder(before.FsPath, after.FsPath)) return;
    GaugeShutdown(before, linkBefore);
}

// Example: LAN modes 100 and 101 give true, and modes 0 and 1 give false.
bool LanFilePolled(int gaugeLanMode) { return gaugeLanMode >= kGaugeLanRemoteProgram; }

}  // namespace orvalink
