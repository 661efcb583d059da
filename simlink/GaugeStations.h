// Builds the records of the gauge's station file from the data on show: the
// header record, the selected controllers, and the controllers whose visual
// range reaches the aircraft.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GlobalUnit.h"
#include "simlink/GaugeFormats.h"

namespace orvalink {

// What the header and every station record need besides the gauge settings.
struct TGaugeLinkValues {
    int GaugeReloadOnMove = 1;
    int GaugeDefaultNetwork = 1;
    int GaugeLanMode = 0;
    int GaugeFsState = 3;  // automatic-load mode last reported by the gauge
};

// One row of a controller list, in list order: the AtcData row behind it and
// the text of its "Position" column.
struct TGaugeStationRow {
    int AtcRow = 0;
    std::string PositionText;
};

struct TGaugeStationSource {
    const TTextTable* AtcData = nullptr;
    std::string NetworkName;
    std::string DataStamp;
    int ConnectedCount = 0;                 // controller rows + pilot rows
    std::vector<TGaugeStationRow> Selected;     // the selected page's controllers
    std::vector<TGaugeStationRow> Controllers;  // the controllers page
};

struct TAircraftPosition {
    double Latitude = 0;
    double Longitude = 0;
};

// Fills the record's 14 ATIS lines from an ATIS text whose sections are
// separated by the section sign.
void FormatAtisLines(TGaugeRecord& record, std::string_view atis);

// The records of olgauge.dat for mode 0 (header only, status "0"), 1 (header
// only, status "1") or 2 (header and stations; aircraft is the simulator's
// position when it could be read).
std::vector<TGaugeRecord> BuildGaugeRecords(int mode, const TGaugeLinkValues& link,
                                            const TGaugeStationSource* source,
                                            const std::optional<TAircraftPosition>& aircraft);

}  // namespace orvalink
