// The portable side of the controllers and pilots pages: each page object
// owns its list models and its one sort state, built from the data tables;
// the list views only show these models. Also the data status text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/GlobalUnit.h"
#include "base/ListModel.h"
#include "base/TreeModel.h"
#include "data/ReportLists.h"

namespace orvalink {

struct ControllersPage {
    ListModel active;     // AtcLV1 "Active ATC"
    ListModel observers;  // AtcLV2 "Observers / Unidentified Callsigns"
    int observerCount = 0;
    int sortColumn = 0;   // the column the page's lists were last sorted by

    // Sorts one of the page's lists as a click on its header does.
    void SortBy(ListId list, int column, const TNetworkData& data);
    int ControllerRows() const { return active.Count() + observerCount; }
};

struct PilotsPage {
    ListModel flights;  // PilLV1 "Flights"
    ListModel noPlan;   // PilLV2 "No Flight Plans Filed"
    int noPlanCount = 0;
    int sortColumn = 0;  // the column the page's lists were last sorted by

    void SortBy(ListId list, int column, const TNetworkData& data);
    int PilotRows() const { return flights.Count() + noPlan.Count(); }
};

// An airport column: "CODE Name" when the 4-letter code is known; the
// country by the code's prefix ("" when unknown).
struct AirportText {
    std::string text;
    std::string country;
};
AirportText DescribeAirportCode(const std::string& code);

// Live rows always; booking rows whose date lies in the booking filter's range.
bool InBookingRange(const TNetworkData& data, const std::vector<std::string>& row);
// A booking date ("yyyymmdd") within the filter's bounds.
bool InBookingDateRange(const TNetworkData& data, const std::string& date);

// A controller list item of AtcData row r as "Active ATC" lays it out, with
// the given position text. observerList: the observers' frequency icon rule.
ListItem ControllerItem(const TNetworkData& data, int r, std::int64_t nowUtcSeconds, const std::string& position,
                        bool observerList);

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
// from the analysis' overview keys and states; a FIR covered from above
// names the manned UIR that covers it. Position-type images are numbered
// from positionImageOffset in the tree's image list.
OverviewTree FillOverviewTree(const std::vector<std::string>& overviewKeys,
                              const std::vector<std::string>& overviewKeyStates,
                              const std::vector<std::string>& mannedUirs, int positionImageOffset);

}  // namespace orvalink
