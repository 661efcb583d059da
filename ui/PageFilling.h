// Builds the controllers page, the pilots page and the data status text from
// the data tables. The list views only show these models.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/GlobalUnit.h"
#include "base/ListModel.h"
#include "base/TreeModel.h"

namespace orvalink {

struct ControllersPage {
    ListModel active;     // AtcLV1 "Active ATC"
    ListModel observers;  // AtcLV2 "Observers / Unidentified Callsigns"
    int observerCount = 0;
    int lastSortColumn = 0;
};

struct PilotsPage {
    ListModel flights;  // PilLV1 "Flights"
    ListModel noPlan;   // PilLV2 "No Flight Plans Filed"
    int noPlanCount = 0;
    int lastSortColumn = 0;
};

// nowUtcSeconds gives the "Time Logged" texts; firName names FIRs for the
// staff callsigns (with their ending).
ControllersPage FillControllersPage(const TNetworkData& data, std::int64_t nowUtcSeconds,
                                    const std::function<std::string(const std::string&)>& firName);
PilotsPage FillPilotsPage(const TNetworkData& data, std::int64_t nowUtcSeconds);

// Status-bar text after a load: mode 1 downloaded ("D" when the stamp is the
// local download time), 2 from a file, 3 last session, 4 a given text.
std::string DataStatusText(int mode, const std::string& text, const std::string& networkName,
                           const std::string& dataStamp);

}  // namespace orvalink

namespace orvalink {

struct OverviewTree {
    TreeModel tree;
    int countries = 0;
    int firs = 0;
};

// The ATC overview: countries, their FIRs and the manned airports in them,
// from the analysis' overview keys and states. Position-type images are
// numbered from positionImageOffset in the tree's image list.
OverviewTree FillOverviewTree(const std::vector<std::string>& overviewKeys,
                              const std::vector<std::string>& overviewKeyStates, int positionImageOffset);

}  // namespace orvalink
