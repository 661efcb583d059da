// What the gauge's station file takes from the pages: the controller lists'
// rows in list order, each with the data row behind it and the text of its
// "Position" column, plus the header's network, stamp and client count.
#pragma once

#include <string>
#include <vector>

#include "base/ListModel.h"
#include "data/GlobalUnit.h"
#include "data/ReportLists.h"
#include "simlink/GaugeStations.h"

namespace orvalink {

// The rows of a controller list shown with the live columns of id.
std::vector<TGaugeStationRow> GaugeStationRows(const ListModel& list, ListId id);

// The source of a station file: selected is the selected page's controller
// list (none while that page has no list), controllers the controllers page's
// active list. The source points into data, which must outlive it.
TGaugeStationSource GaugeStationSourceOf(const TNetworkData& data, const std::string& networkName,
                                         const ListModel* selected, const ListModel& controllers);

}  // namespace orvalink
