/*
 * Builds the country, FIR and airport pages from the network tables: each Fill function picks the
 * controller and pilot rows for one place, makes list items with texts and images, and sorts them.
 * FillFirPage reuses the items of the already built controllers, country and pilots pages, so
 * those must be filled first. A UIR position counts for a FIR or a country through its member FIRs
 * that have no centre of their own. Each page's sortColumn holds the column of its last sort.
 */
#include "ui/PlacePages.h"

#include <cmath>
#include <cstdio>

#include "base/FieldSplit.h"
#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"
#include "ui/ListSort.h"

namespace orvalink {
namespace {

// Sorts against the pilot or controller table that the list's rows index into, then records the
// column; several sorts in a row leave sortColumn at the last one.
void Sort(ListModel& model, ListId list, int column, const TNetworkData& data, int& sortColumn) {
    const TTextTable& table = IsPilotList(list) ? data.PilotData : data.AtcData;
    SortListModel(model, ListSortContext{list, column, data.BookingMode, DataRowsOf(table)});
    sortColumn = column;
}

// Controller lists: by callsign, bookings by end time, callsign and date.
void SortControllers(ListModel& model, ListId list, int liveColumn, const TNetworkData& data, int& sortColumn) {
    // Bookings are sorted three times, by columns 5, 0 and then 3, in that order; live lists are
    // sorted once by the given column.
    if (data.BookingMode) {
        for (int column : {5, 0, 3}) Sort(model, list, column, data, sortColumn);
    } else {
        Sort(model, list, liveColumn, data, sortColumn);
    }
}

// The member FIR codes of UIR list index n.
std::vector<std::string> UirMemberList(int uirIndex) {
    std::vector<std::string> members;
    // An index outside UirMembers, including -1 from UirIndexOf, yields no members.
    if (uirIndex < 0 || static_cast<std::size_t>(uirIndex) >= UirMembers.size()) return members;
    const std::string& text = UirMembers[static_cast<std::size_t>(uirIndex)];
    std::size_t start = 0;
    // Splits on '+', trimming each part and dropping empty ones; for example, "AAAA + BBBB+" gives
    // AAAA and BBBB. After a trailing '+' the loop runs once more on an empty part, then stops at
    // npos.
    while (start <= text.size()) {
        const std::size_t plus = text.find('+', start);
        const std::string code = Trim(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (!code.empty()) members.push_back(code);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return members;
}

// The UIR index of a UIR position (column 9 "+" and the index), -1 otherwise.
int UirIndexOf(const std::vector<std::string>& row) {
    const std::string& country = CellOf(row, acCountry);
    int index = -1;
    // A lone "+" or a tail that does not parse is not a UIR; for example, "+3" gives 3.
    if (country.size() < 2 || country[0] != '+' || !SafeStrToInt(country.substr(1), index)) return -1;
    return index;
}

bool HasMember(const std::vector<std::string>& members, const std::string& fir) {
    for (const std::string& m : members)
        if (m == fir) return true;
    return false;
}

std::string PositionText(const std::vector<std::string>& row) {
    return CellOf(row, acPositionText) + (UirIndexOf(row) >= 0 ? " (above FL245)" : "");
}

int StatusIcon(const std::string& status, int network) {
    int number = 0;
    // Network 1 rows get no status image; otherwise status n maps to image n - 1, so "1" gives
    // image 0.
    if (status.empty() || network == 1 || !TryParseInt(status, number)) return kNoImage;
    return number - 1;
}

// Image index for flights that cross a place without departing from or arriving at it.
constexpr int kOverflightIcon = 4;

}  // namespace

std::string EstimatedArrival(const std::string& dataStamp, const std::string& status, const std::string& groundSpeed,
                             const std::string& distanceToGo) {
    // Only rows with status "1" and a known distance get an ETA; every rejection, including speeds
    // of 60 or less, returns an empty text.
    if (dataStamp.empty() || status != "1" || distanceToGo == "N/A") return {};
    int speed = 0, distance = 0, hour = 0, minute = 0;
    if (!TryParseInt(Trim(groundSpeed), speed) || speed <= 60) return {};
    if (!TryParseInt(Trim(distanceToGo), distance) || distance < 0) return {};
    if (!TryParseInt(Copy(dataStamp, 12, 2), hour) || !TryParseInt(Copy(dataStamp, 15, 2), minute)) return {};
    // Minutes to go, rounded: a distance of 450 at a speed of 300 gives 90. With hour 23 and
    // minute 30 read from the stamp, total is 120 and h becomes 25, then 1 with "+", giving
    // "01:00+".
    const long long t = std::llrint(static_cast<double>(distance) * 60.0 / speed);
    const long long total = minute + t;
    long long h = hour + total / 60;
    std::string suffix;
    if (h > 23) {
        // Any later day is shown as the next one, never as an hour past 23.
        h %= 24;
        suffix = "+";
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.2lld:%.2lld%s", h, total % 60, suffix.c_str());
    return text;
}

bool FirHasOwnCentre(const TWorkLists& lists, const std::string& fir) {
    // True only when the overview key built from the FIR's country and code exists and its state
    // is "1"; an unknown key counts as having no own centre.
    const int at = lists.KeyPosition(CountryOfIcao(fir) + "/" + fir + "/0/0");
    return at >= 0 && static_cast<std::size_t>(at) < lists.OverviewKeyStates.size() &&
           lists.OverviewKeyStates[static_cast<std::size_t>(at)] == "1";
}

CountryPage FillCountryPage(const TNetworkData& data, const TWorkLists& lists, const std::string& c,
                            std::int64_t nowUtcSeconds) {
    CountryPage page;
    page.country = c;
    // An empty country gives a page with no items.
    if (c.empty()) return page;

    // Rows start at 1 and stop at the smaller of the count and the table size, so a count larger
    // than the table never reads past its end.
    for (int r = 1; r <= data.AtcCount && static_cast<std::size_t>(r) < data.AtcData.size(); ++r) {
        const std::vector<std::string>& row = TableRow(data.AtcData, r);
        if (!InBookingRange(data, row)) continue;
        bool taken = CellOf(row, acCountry) == c;
        if (!taken) {
            const int uir = UirIndexOf(row);
            // A UIR row also belongs to c when one of its member FIRs lies in c and has no centre
            // of its own.
            for (const std::string& member : UirMemberList(uir))
                if (CountryOfIcao(member) == c && !FirHasOwnCentre(lists, member)) {
                    taken = true;
                    break;
                }
        }
        if (taken) page.controllers.Add(ControllerItem(data, r, nowUtcSeconds, PositionText(row), false));
    }

    for (int r = 1; r <= data.PilotCount && static_cast<std::size_t>(r) < data.PilotData.size(); ++r) {
        const std::vector<std::string>& row = TableRow(data.PilotData, r);
        // Countries come from the two leading characters of each airport code.
        const std::string d = CountryOfIcao(Copy(CellOf(row, pcDeparture), 1, 2));
        const std::string a = CountryOfIcao(Copy(CellOf(row, pcDestination), 1, 2));
        // Domestic means the flight departs in c and either arrives in c or has status "4".
        // International means any other flight with exactly one end in c, or one currently in a
        // FIR of c, so no flight is in both lists.
        const bool domestic = d == c && (a == c || CellOf(row, pcStatus) == "4");
        const bool inFir = !CellOf(row, pcCurrentFir).empty() && CountryOfIcao(CellOf(row, pcCurrentFir)) == c;
        const bool international = !domestic && ((d == c && a != c) || (d != c && a == c) || inFir);
        if (!domestic && !international) continue;

        ListItem item;
        item.row = r;
        item.image = StatusIcon(CellOf(row, pcStatus), data.CurrentNetwork);
        // A flight with neither end in c only crosses the country and gets the overflight image,
        // except on network 1.
        if (international && d != c && a != c && data.CurrentNetwork != 1) item.image = kOverflightIcon;
        auto airport = [&](const std::string& code) {
            const AirportText text = DescribeAirportCode(code);
            // Only international rows add a foreign airport's country after its text.
            if (international && !text.country.empty() && text.country != c) return text.text + ", " + text.country;
            return text.text;
        };
        item.texts = {"", CellOf(row, pcCallsign), CellOf(row, pcName), airport(CellOf(row, pcDeparture)),
                      airport(CellOf(row, pcDestination))};
        (domestic ? page.domestic : page.international).Add(std::move(item));
    }
    // Both pilot lists are sorted by column 1, then the controllers; the page's sortColumn ends at
    // the controllers' last column.
    Sort(page.domestic, ListId::Pil1LVCountry, 1, data, page.sortColumn);
    Sort(page.international, ListId::Pil2LVCountry, 1, data, page.sortColumn);
    SortControllers(page.controllers, ListId::AtcLVCountry, 0, data, page.sortColumn);
    return page;
}

FirPage FillFirPage(const TNetworkData& data, const TWorkLists& lists, const std::string& f,
                    const ControllersPage& controllers, const CountryPage& countryPage, const PilotsPage& pilots) {
    FirPage page;
    page.fir = f;
    if (f.empty()) return page;

    // A UIR: its member FIRs without a centre of their own.
    std::vector<std::string> u;
    // When f is a UIR, u holds its members without a centre of their own; a UIR whose members all
    // have centres leaves u empty and is handled like a plain FIR.
    const int uirIndex = FindInList(UirCodes, f);
    if (uirIndex >= 0)
        for (const std::string& member : UirMemberList(uirIndex))
            if (!FirHasOwnCentre(lists, member)) u.push_back(member);
    const bool fOwnCentre = FirHasOwnCentre(lists, f);

    // The country page already holds its country's controllers and serves as the source for a FIR
    // of that country; a UIR with members in u, or a FIR of another country, takes from all active
    // controllers.
    const bool fromAll = !u.empty() || CountryOfIcao(f) != countryPage.country;
    const ListModel& source = fromAll ? controllers.active : countryPage.controllers;
    for (const ListItem& from : source.Items()) {
        const std::vector<std::string>& row = TableRow(data.AtcData, from.row);
        const std::string& code = CellOf(row, acPositionCode);
        bool taken;
        if (!u.empty()) {
            // For a UIR: its own position, or any position whose airport FIR is a member in u.
            taken = code == f || HasMember(u, AirportFir(code));
        } else {
            const int uir = UirIndexOf(row);
            // For a FIR: its alternative control code, an airport position in it, or a UIR
            // covering it when it has no own centre.
            taken = ControlAltCode(code) == f || AirportFir(code) == f ||
                    (uir >= 0 && !fOwnCentre && HasMember(UirMemberList(uir), f));
        }
        if (!taken) continue;
        ListItem item;
        item.row = from.row;
        item.image = from.image;
        // Texts 3 and 5 and the column 1 image are copied unchanged from the source item.
        item.texts = {CellOf(row, acCallsign), CellOf(row, acFrequency), CellOf(row, acName), from.Text(3),
                      PositionText(row), from.Text(5), CellOf(row, acServer)};
        item.SetColumnImage(1, from.ImageOf(1));
        page.controllers.Add(std::move(item));
    }

    auto countsAsF = [&](const std::string& fir) { return u.empty() ? fir == f : HasMember(u, fir); };
    for (const ListItem& from : pilots.flights.Items()) {
        const std::vector<std::string>& row = TableRow(data.PilotData, from.row);
        const std::string& current = CellOf(row, pcCurrentFir);
        const bool df = countsAsF(AirportFir(Copy(CellOf(row, pcDeparture), 1, 4)));
        const bool af = countsAsF(AirportFir(CellOf(row, pcDestination)));
        const bool inside = !current.empty() && countsAsF(current);
        if (!df && !af && !inside) continue;
        // df and af pick the relation: Internal when both are set, otherwise Outbound or Inbound.
        const char* relation = df && af ? "Internal" : df ? "Outbound" : af ? "Inbound" : " Overflying";

        ListItem item;
        item.row = from.row;
        item.image = from.image;
        std::string airspace;
        if (CellOf(row, pcStatus) == "6") {
            // A prefiled flight is nowhere yet.
        } else if (!df && !af) {
            airspace = " Overflying " + f;
            item.SetColumnImage(5, kOverflightIcon);
        } else if (inside) {
            airspace = " Inside " + f + (u.empty() ? std::string() : " (" + current + ")");
        } else {
            airspace = std::string(relation) + " (in " + current + ")";
        }
        // Only flights arriving in f get an ETA.
        const std::string eta = af ? EstimatedArrival(data.DataStamp, CellOf(row, pcStatus), CellOf(row, pcGroundSpeed),
                                                      CellOf(row, pcDistToDest))
                                   : std::string();
        item.texts = {"", CellOf(row, pcCallsign), CellOf(row, pcName), from.Text(3), from.Text(4), airspace, eta};
        page.flights.Add(std::move(item));
    }
    for (const ListItem& from : pilots.noPlan.Items()) {
        const std::vector<std::string>& row = TableRow(data.PilotData, from.row);
        const std::string& airportCode = CellOf(row, pcDeparture);
        // Flights without a plan count when their departure cell lies in f or their current FIR
        // equals f itself; members of a UIR are not matched here.
        const bool atAirport = !airportCode.empty() && AirportFir(airportCode) == f;
        if (!atAirport && CellOf(row, pcCurrentFir) != f) continue;
        const AirportText airport = DescribeAirportCode(airportCode);
        ListItem item;
        item.row = from.row;
        item.image = 3;
        item.texts = {"",
                      CellOf(row, pcCallsign),
                      CellOf(row, pcName),
                      airport.country.empty() ? airport.text : airport.text + ", " + airport.country,
                      "",
                      atAirport ? " Inside " + f : " Overflying " + f,
                      ""};
        if (!atAirport) item.SetColumnImage(5, kOverflightIcon);
        page.flights.Add(std::move(item));
    }
    // Four sorts in order, by columns 1, 0, 6 and 5; the controllers' sort that follows sets the
    // final sortColumn.
    for (int column : {1, 0, 6, 5}) Sort(page.flights, ListId::PilLVFir, column, data, page.sortColumn);
    SortControllers(page.controllers, ListId::AtcLVFir, 1, data, page.sortColumn);
    return page;
}

AirportPage FillAirportPage(const TNetworkData& data, const TWorkLists& lists, const std::string& p,
                            std::int64_t nowUtcSeconds) {
    AirportPage page;
    page.airport = p;
    if (p.empty()) return page;
    const std::string pFir = AirportFir(p);
    const bool pFirOwnCentre = !pFir.empty() && FirHasOwnCentre(lists, pFir);
    const std::string pCountry = CountryOfIcao(p);

    for (int r = 1; r <= data.AtcCount && static_cast<std::size_t>(r) < data.AtcData.size(); ++r) {
        const std::vector<std::string>& row = TableRow(data.AtcData, r);
        if (!InBookingRange(data, row)) continue;
        const std::string& callsign = CellOf(row, acCallsign);
        const std::string& code = CellOf(row, acPositionCode);
        // Positions whose code contains '#' never appear on an airport page.
        if (code.find('#') != std::string::npos) continue;
        const int uir = UirIndexOf(row);
        // Taken when the callsign begins with p, the code equals p, a _CTR position's alternative
        // code is p's FIR, or a UIR covers p's FIR while that FIR has no own centre.
        const bool taken = StartsWith(callsign, p) || code == p ||
                           (!pFir.empty() && EndsWith(callsign, "_CTR") &&
                            ControlAltCode(code) == pFir) ||
                           (!pFir.empty() && uir >= 0 && !pFirOwnCentre && HasMember(UirMemberList(uir), pFir));
        if (taken) page.controllers.Add(ControllerItem(data, r, nowUtcSeconds, PositionText(row), false));
    }

    auto airportText = [&](const std::string& code) {
        const AirportText text = DescribeAirportCode(code);
        return !text.country.empty() && text.country != pCountry ? text.text + ", " + text.country : text.text;
    };
    for (int r = 1; r <= data.PilotCount && static_cast<std::size_t>(r) < data.PilotData.size(); ++r) {
        const std::vector<std::string>& row = TableRow(data.PilotData, r);
        // A flight departing from p is outbound even when it also arrives there; the departure is
        // compared by its first four characters, the destination as a whole.
        const bool outbound = Copy(CellOf(row, pcDeparture), 1, 4) == p;
        if (!outbound && CellOf(row, pcDestination) != p) continue;
        ListItem item;
        item.row = r;
        item.image = StatusIcon(CellOf(row, pcStatus), data.CurrentNetwork);
        if (outbound) {
            item.texts = {"", CellOf(row, pcCallsign), CellOf(row, pcName), airportText(CellOf(row, pcDestination))};
            page.outbound.Add(std::move(item));
        } else {
            item.texts = {"", CellOf(row, pcCallsign), CellOf(row, pcName), airportText(CellOf(row, pcDeparture)),
                          EstimatedArrival(data.DataStamp, CellOf(row, pcStatus), CellOf(row, pcGroundSpeed),
                                           CellOf(row, pcDistToDest))};
            page.inbound.Add(std::move(item));
        }
    }
    // Both lists are sorted by columns 1 then 0; the inbound list is then sorted once more by
    // column 4, its ETA.
    for (int column : {1, 0}) {
        Sort(page.outbound, ListId::Pil1LVAirport, column, data, page.sortColumn);
        Sort(page.inbound, ListId::Pil2LVAirport, column, data, page.sortColumn);
    }
    Sort(page.inbound, ListId::Pil2LVAirport, 4, data, page.sortColumn);
    SortControllers(page.controllers, ListId::AtcLVAirport, 0, data, page.sortColumn);
    return page;
}

void CountryPage::SortBy(ListId list, int column, const TNetworkData& data) {
    ListModel& model = list == ListId::AtcLVCountry ? controllers : list == ListId::Pil1LVCountry ? domestic : international;
    Sort(model, list, column, data, sortColumn);
}

void FirPage::SortBy(ListId list, int column, const TNetworkData& data) {
    Sort(list == ListId::AtcLVFir ? controllers : flights, list, column, data, sortColumn);
}

void AirportPage::SortBy(ListId list, int column, const TNetworkData& data) {
    ListModel& model = list == ListId::AtcLVAirport ? controllers : list == ListId::Pil1LVAirport ? outbound : inbound;
    Sort(model, list, column, data, sortColumn);
}

SummaryText CountryPage::Summary(bool bookingMode) const {
    return PlaceSummary(bookingMode, controllers.Count(), domestic.Count() + international.Count(), country);
}

SummaryText FirPage::Summary(bool bookingMode) const {
    return PlaceSummary(bookingMode, controllers.Count(), flights.Count(),
                        FirPlaceName(fir, FirName(fir, true), UirName(fir)));
}

SummaryText AirportPage::Summary(bool bookingMode) const {
    const std::string name = AirportName(airport);
    return PlaceSummary(bookingMode, controllers.Count(), outbound.Count() + inbound.Count(),
                        name.empty() ? airport : name);
}

MetarButtonState MetarButtonFor(const std::string& airport, int network, int activityState,
                                const std::string& networkName) {
    MetarButtonState state;
    if (network == 0) return state;
    // The button is enabled only while no network activity is under way (state 0).
    state.enabled = activityState == 0;
    state.caption = "Get METAR for " + airport;
    // Network 4 takes its METAR from noaa; the others name their own network.
    state.hint = network == 4 ? "Get METAR from noaa" : "Get METAR from " + networkName + " network";
    return state;
}

MetarMenuState MetarMenuFor(const std::string& airportText, const std::string& country, int network) {
    MetarMenuState state;
    state.airportCaption = "Request for &Airport: " + airportText;
    // Each request is enabled only for a non-blank text and a network other than 0.
    state.airportEnabled = !Trim(airportText).empty() && network != 0;
    state.countryCaption = "Request for &Country: " + country;
    state.countryEnabled = !country.empty() && network != 0;
    return state;
}

}  // namespace orvalink
