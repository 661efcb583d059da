// The program's side of the gauge files: when and how the station file, the
// gauge configuration and the voice login file are written, the gauge steps
// of the settings load and of shut-down. The folder is the simulator's
// (FsPath); nothing is written while gauge output is off.
#pragma once

#include <optional>
#include <string>

#include "data/Settings.h"
#include "simlink/GaugeStations.h"

namespace orvalink {

// Reads the aircraft's position from the simulator; false when it cannot.
class IAircraftPositionSource {
public:
    virtual ~IAircraftPositionSource() = default;
    virtual std::optional<TAircraftPosition> ReadAircraftPosition() = 0;
};

enum class TGaugeWriteResult {
    Written,
    Skipped,        // gauge output off, or no folder in modes 0 and 1
    FolderMissing,  // mode 2 without the folder: the caller warns and turns output off
    Failed,         // the file could not be written
};

// Writes olgauge.dat for mode 0, 1 or 2 (see BuildGaugeRecords). The aircraft
// position is asked for only in mode 2.
TGaugeWriteResult WriteGaugeData(int mode, const TSettings& settings, const TGaugeLinkValues& link,
                                 const TGaugeStationSource* source, IAircraftPositionSource* simulator);

// The warning shown when mode 2 finds no simulator folder.
std::string GaugeFolderMissingText(const std::string& fsPath);

// Writes ts.cfg from the connection settings when gauge output is on and the
// folder exists.
TGaugeWriteResult WriteTeamSpeakConfig(const TSettings& settings);

// olgauge.cfg with the link's values and the program-running flag, when
// gauge output is on and the folder exists.
TGaugeWriteResult WriteGaugeConfig(const TSettings& settings, const TGaugeLinkValues& link, bool programRunning);

// Start-up, after the settings file was read: takes the values of an
// existing olgauge.cfg into link, rewrites it with program running 1, writes
// the header-only station file and ts.cfg. Returns whether the LAN command
// file is to be polled.
bool GaugeSettingsLoaded(const TSettings& settings, TGaugeLinkValues& link);

// OK of the gauge settings: with gauge output on, the station file (mode 2),
// ts.cfg and olgauge.cfg (program running 1) are written. The caller
// handles a missing folder as after a load and sets the LAN poll.
struct TGaugeConfirmOutcome {
    TGaugeWriteResult StationFile = TGaugeWriteResult::Skipped;
    bool PollLanFile = false;
};
TGaugeConfirmOutcome GaugeSettingsConfirmed(const TSettings& settings, const TGaugeLinkValues& link,
                                            const TGaugeStationSource* source, IAircraftPositionSource* simulator);

// Shut-down, after the settings were saved: olgauge.cfg with program
// running 0, ts.cfg deleted, the station file with status 0.
void GaugeShutdown(const TSettings& settings, const TGaugeLinkValues& link);

// OK of the gauge settings, before the new values are written: when gauge
// output was on and is now off, or now names another folder, the folder left
// behind gets what shut-down leaves (GaugeShutdown with the values before),
// so no gauge there takes the old stations for current or waits for an
// answer, and no voice login stays there.
void GaugeFolderLeft(const TSettings& before, const TGaugeLinkValues& linkBefore, const TSettings& after);

// Whether the LAN command file is polled for this LAN mode.
bool LanFilePolled(int gaugeLanMode);

}  // namespace orvalink
