/*
 * Builds the Selected Details lists by running each item of the main controllers and pilots lists
 * through matching rules against the selection definitions, reading the item's table row for
 * fields its list texts don't hold. An item is kept when any one rule matches; the tests run from
 * names, ids and callsigns to values worked out from the row (country, FIR, operator, route). The
 * page holds copies of the matched items with its own counts, and SortBy orders those copies with
 * the same sort context the main lists use.
 */
#include "ui/SelectedPage.h"

#include "base/TextUtils.h"
#include "data/ReferenceData.h"
#include "ui/ListSort.h"

namespace orvalink {
namespace {

// Some entry of the list occurs anywhere in the upper-cased name.
bool NameMatches(const TSelectionDefinitions& d, const std::string& name) {
    const std::string upper = UpperCase(name);
    // An empty entry is skipped, since it would be contained in every name and select everyone.
    for (const std::string& entry : d.List(slNames))
        if (!entry.empty() && Contains(upper, entry)) return true;
    return false;
}

bool IdMatches(const TSelectionDefinitions& d, const std::string& id) {
    // Ids compare whole and exactly, so an entry picks out one member id only.
    for (const std::string& entry : d.List(slUserId))
        if (entry == id) return true;
    return false;
}

// Some entry equals the beginning of the callsign.
bool CallsignMatches(const TSelectionDefinitions& d, int list, const std::string& callsign) {
    for (const std::string& entry : d.List(list))
        if (StartsWith(callsign, entry)) return true;
    return false;
}

bool ControllerMatches(const TSelectionDefinitions& d, const ListItem& item, const std::vector<std::string>& row) {
    // For a controller item, text 0 is the callsign and text 2 the name; the tests run in order
    // and the first that holds ends the check.
    const std::string& callsign = item.Text(0);
    if (NameMatches(d, item.Text(2)) || IdMatches(d, CellOf(row, acMemberId))) return true;
    if (d.Contains(slAtcCountry, CellOf(row, acCountry))) return true;
    const std::string& code = CellOf(row, acPositionCode);
    // The FIR tested depends on the position's kind: a callsign containing "_CTR" takes
    // ControlAltCode of the position code, any other position the FIR of the airport code.
    const std::string fir = Contains(callsign, "_CTR") ? ControlAltCode(code) : AirportFir(code);
    if (d.Contains(slAtcFir, fir)) return true;
    // Besides an exact code entry, a position code starting "YMM" matches when "YMMM" is listed,
    // and one starting "YBB" when "YMMB" is listed.
    if (d.Contains(slAtcCode, code) || (StartsWith(code, "YMM") && d.Contains(slAtcCode, "YMMM")) ||
        (StartsWith(code, "YBB") && d.Contains(slAtcCode, "YMMB")))
        return true;
    return CallsignMatches(d, slAtcCallsign, callsign);
}

bool ObserverMatches(const TSelectionDefinitions& d, const ListItem& item, const std::vector<std::string>& row) {
    // Observers match by name, id and callsign only; the country, FIR and code lists don't apply
    // to them.
    return NameMatches(d, item.Text(2)) || IdMatches(d, CellOf(row, acMemberId)) ||
           CallsignMatches(d, slAtcCallsign, item.Text(0));
}

// Whether any of the route lists (origins and destinations) has entries.
bool AnyRouteList(const TSelectionDefinitions& d) {
    // Relies on the six route lists (origin and destination code, FIR and country) being numbered
    // one after another from slPilOrigCode to slPilDestCountry.
    for (int list = slPilOrigCode; list <= slPilDestCountry; ++list)
        if (!d.List(list).empty()) return true;
    return false;
}

// Only asked when a route list has entries.
bool RouteMatches(const TSelectionDefinitions& d, const std::vector<std::string>& row) {
    const std::string& departure = CellOf(row, pcDeparture);
    const std::string& destination = CellOf(row, pcDestination);
    // Each end matches by its airport's country, its code or its FIR.
    const bool origin = d.Contains(slPilOrigCountry, CountryOfIcao(departure)) || d.Contains(slPilOrigCode, departure) ||
                        d.Contains(slPilOrigFir, AirportFir(departure));
    const bool arrival = d.Contains(slPilDestCountry, CountryOfIcao(destination)) ||
                         d.Contains(slPilDestCode, destination) || d.Contains(slPilDestFir, AirportFir(destination));
    // With AND both ends must match: a set holding only origin lists then selects no flight by
    // route, since arrival stays false. With OR either end is enough.
    return PilOperatorIsAnd(d.PilOperator) ? origin && arrival : origin || arrival;
}

bool PilotMatches(const TSelectionDefinitions& d, bool routeLists, const ListItem& item,
                  const std::vector<std::string>& row, int network) {
    // Pilot items hold the name in text 2 and the callsign in text 1.
    if (NameMatches(d, item.Text(2)) || IdMatches(d, CellOf(row, pcMemberId))) return true;
    if (CallsignMatches(d, slPilCallsign, item.Text(1))) return true;
    // The operator lookup only when there are airlines to match it against.
    if (!d.List(slPilAirline).empty()) {
        const std::string operatorName = PilotOperatorName(row, item, network);
        if (!operatorName.empty())
            for (const std::string& entry : d.List(slPilAirline))
                if (entry == operatorName) return true;
    }
    // routeLists is worked out once per fill by the caller, so RouteMatches is skipped for every
    // flight when all route lists are empty.
    return routeLists && RouteMatches(d, row);
}

}  // namespace

// The lookup key is the callsign unless one of the four special cases holds; they are tested in
// order and the first that holds sets the key. Remarks and name are upper-cased so those tests
// ignore case.
std::string PilotOperatorName(const std::vector<std::string>& row, const ListItem& item, int currentNetwork) {
    const std::string& callsign = CellOf(row, pcCallsign);
    std::string key = callsign;
    if (Contains(UpperCase(CellOf(row, pcRemarks)), "OPR/AUR")) key = "AUR";
    else if (Contains(UpperCase(CellOf(row, pcName)), "AVDF")) key = "$05";
    else if (StartsWith(callsign, "OAV") && currentNetwork == 3) key = "$08";
    else if (StartsWith(callsign, "AAC") && currentNetwork == 3) key = "$06";
    std::string name = CallsignOperator(key);
    // The item's departure and destination texts name the countries.
    const std::string& from = item.Text(3);
    const std::string& to = item.Text(4);
    // Example: a callsign whose operator comes back as "China Airlines", on a flight whose
    // departure and destination texts both lack ", Taiwan" and whose list callsign doesn't start
    // "CI", is named "Cardinal Airlines" instead.
    if (name == "China Airlines" && !Contains(from, ", Taiwan") && !Contains(to, ", Taiwan") &&
        !StartsWith(item.Text(1), "CI"))
        name = "Cardinal Airlines";
    // An "IVAO-GR" name survives only on network 3 for a flight touching Greece; otherwise the
    // empty result makes PilotMatches skip the airline list.
    if (StartsWith(name, "IVAO-GR") &&
        !(currentNetwork == 3 && (Contains(from, ", Greece") || Contains(to, ", Greece"))))
        name.clear();
    return name;
}

// Both counts include observers and pilots without a plan, since those are added with the rest.
std::string SelectedPage::Caption() const { return "Selected Details [" + IntToStr(controllerCount + pilotCount) + "]"; }

void SelectedPage::SortBy(ListId list, int column, const TNetworkData& data) {
    // Any list id other than PilLVSel sorts the controllers model against the controllers table.
    const bool pilotList = list == ListId::PilLVSel;
    SortListModel(pilotList ? pilots : controllers,
                  ListSortContext{list, column, data.BookingMode, DataRowsOf(pilotList ? data.PilotData : data.AtcData)});
    sortColumn = column;
}

SelectedPage FillSelectedPage(const ControllersPage& controllers, const PilotsPage& pilots, const TNetworkData& data,
                              const TSelectionDefinitions& definitions) {
    // A fresh page each time, so a fill replaces the earlier matches and counts instead of adding
    // to them.
    SelectedPage page;
    for (const ListItem& item : controllers.active.Items()) {
        if (!ControllerMatches(definitions, item, TableRow(data.AtcData, item.row))) continue;
        page.controllers.Add(item);
        ++page.controllerCount;
    }
    for (const ListItem& item : controllers.observers.Items()) {
        // With IncludeSup at 1, a callsign containing "_SUP" is listed whatever the other lists
        // hold.
        const bool supervisor = definitions.IncludeSup == 1 && Contains(item.Text(0), "_SUP");
        if (!supervisor && !ObserverMatches(definitions, item, TableRow(data.AtcData, item.row))) continue;
        page.controllers.Add(item);
        ++page.controllerCount;
    }
    const bool routeLists = AnyRouteList(definitions);
    for (const ListItem& item : pilots.flights.Items()) {
        if (!PilotMatches(definitions, routeLists, item, TableRow(data.PilotData, item.row), data.CurrentNetwork)) continue;
        page.pilots.Add(item);
        ++page.pilotCount;
    }
    for (const ListItem& item : pilots.noPlan.Items()) {
        if (!PilotMatches(definitions, routeLists, item, TableRow(data.PilotData, item.row), data.CurrentNetwork)) continue;
        // Listed as on the ground without a plan, the airport with its country.
        ListItem copy = item;
        // The copy changes only this page's entry; the item on the pilots page keeps its image and
        // texts.
        copy.image = 3;
        // Padding to six texts keeps indexes 3 and 4 in range for short items. Example: texts 3
        // "A" and 4 "B" become "A, B" and ""; with text 4 empty, text 3 stays as it was.
        if (copy.texts.size() < 6) copy.texts.resize(6);
        if (!copy.texts[4].empty()) copy.texts[3] += ", " + copy.texts[4];
        copy.texts[4].clear();
        page.pilots.Add(std::move(copy));
        ++page.pilotCount;
    }
    return page;
}

}  // namespace orvalink
