// The portable side of the Selected Details page: the controllers and pilots
// of the main lists that match the selection definitions in force, with the
// page's own models, counts, caption and sort state.
#pragma once

#include <string>

#include "base/ListModel.h"
#include "data/GlobalUnit.h"
#include "data/ReportLists.h"
#include "ui/PageFilling.h"
#include "ui/SelectionDefinitions.h"

namespace orvalink {

struct SelectedPage {
    ListModel controllers;  // AtcLVSel
    ListModel pilots;       // PilLVSel
    int controllerCount = 0;
    int pilotCount = 0;
    int sortColumn = 0;

    // "Selected Details [n]", n the entries listed.
    std::string Caption() const;
    void SortBy(ListId list, int column, const TNetworkData& data);
};

// Rebuilds the page from the main lists (their items in list order, each
// carrying its table row) by the matching rules: controllers, then
// observers, then flights with a plan, then pilots without one.
SelectedPage FillSelectedPage(const ControllersPage& controllers, const PilotsPage& pilots, const TNetworkData& data,
                              const TSelectionDefinitions& definitions);

// The name the airline list is matched against for a pilot: the operator
// of the callsign (or of the special keys the remarks and names give), with
// the two corrections for names the reference data share.
std::string PilotOperatorName(const std::vector<std::string>& row, const ListItem& item, int currentNetwork);

}  // namespace orvalink
