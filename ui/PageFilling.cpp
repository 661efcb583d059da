/*
 * Builds the models behind the controllers and pilots pages and the ATC overview tree from the
 * network data tables, and composes the status-bar text. Data rows are read from index 1 up to the
 * table's count, and never past the table's real size. Each row becomes a ListItem that carries
 * its table row, its column texts and its icons. The lists are then sorted through SortListModel,
 * with a ListSortContext that maps items back to data rows. The overview tree is built from joined
 * key strings that are sorted first, so one pass can detect where each country and FIR group
 * starts.
 */
#include "ui/PageFilling.h"

#include <algorithm>

#include "data/ReferenceData.h"
#include "base/TextUtils.h"
#include "ui/ListSort.h"
#include "ui/PageFormatters.h"

namespace orvalink {
namespace {

// "hhnn" as "hh:nn".
std::string ClockText(const std::string& hhnn) { return Copy(hhnn, 1, 2) + ":" + Copy(hhnn, 3, 2); }

// Live data: by the level as the list shows it (supervisor, administrator,
// instructor); bookings: by the booking kind.
int ControllerIcon(const std::vector<std::string>& row, bool bookingMode, int network) {
    // Live rows pick the icon by the formatted level: SUP gives 0 and ADM gives 1. Any level
    // starting with 'I' gives 5, which covers INS, INS+ and I1 to I3.
    if (!bookingMode) {
        const std::string level = FormatAtcLevel(CellOf(row, acRating), network, false);
        if (level == "SUP") return 0;
        if (level == "ADM") return 1;
        if (!level.empty() && level[0] == 'I') return 5;
        return kNoImage;
    }
    // In booking mode the rating column holds a date, so the level is not used. The icon comes
    // from the booking kind in acVisualRange and from a "_V_" part in the callsign, which turns
    // kinds other than "1" into icon 2.
    const bool virtualPosition = Contains(CellOf(row, acCallsign), "_V_");
    const std::string& kind = CellOf(row, acVisualRange);
    if (kind == "1") return 2;
    if (kind == "0") return virtualPosition ? 2 : 3;
    return virtualPosition ? 2 : kNoImage;
}

int FrequencyIcon(const std::vector<std::string>& row, bool bookingMode, bool observerList) {
    // Booking rows keep flags in the frequency column; Copy is 1-based. The flags "01" give 7,
    // "10" give 6 and "00" give 4, and the second flag is tested first.
    if (bookingMode) {
        const std::string& flags = CellOf(row, acFrequency);
        if (Copy(flags, 2, 1) == "1") return 7;
        if (Copy(flags, 1, 1) == "1") return 6;
        return 4;
    }
    const std::string& atis = CellOf(row, acAtis);
    // An empty ATIS gives 4. So does the "ATIS not available" text, but only in the observers
    // list. Otherwise an empty voice channel gives 3 and any voice channel gives 2.
    if (atis.empty() || (observerList && atis == "ATIS not available")) return 4;
    return CellOf(row, acVoiceChannel).empty() ? 3 : 2;
}

}  // namespace

AirportText DescribeAirportCode(const std::string& code) {
    // The text falls back to the bare code, and the country is looked up whatever the code's
    // length. Only a 4-character code with a known airport index gets its name appended.
    AirportText result{code, CountryOfIcao(code)};
    if (code.size() == 4 && AirportIndex(code) >= 0) result.text = code + " " + AirportName(code);
    return result;
}

bool InBookingRange(const TNetworkData& data, const std::vector<std::string>& row) {
    return !data.BookingMode || InBookingDateRange(data, CellOf(row, acRating));
}

bool InBookingDateRange(const TNetworkData& data, const std::string& date) {
    // Dates are compared as strings, which orders fixed-width "yyyymmdd" values correctly. An
    // empty bound leaves that side open, so two empty bounds accept every date.
    return (data.BookingDateFrom.empty() || CompareStr(date, data.BookingDateFrom) >= 0) &&
           (data.BookingDateTo.empty() || CompareStr(date, data.BookingDateTo) <= 0);
}

ListItem ControllerItem(const TNetworkData& data, int r, std::int64_t nowUtcSeconds, const std::string& position,
                        bool observerList) {
    const std::vector<std::string>& row = TableRow(data.AtcData, r);
    const bool booking = data.BookingMode;
    ListItem item;
    // There are seven columns: callsign, frequency, name, level or booking date, position, time
    // logged or start clock, and server or end clock. Booking rows leave the frequency column
    // blank and show their "hhnn" fields as "hh:nn".
    item.texts = {CellOf(row, acCallsign),
                  booking ? std::string() : CellOf(row, acFrequency),
                  CellOf(row, acName),
                  FormatAtcLevel(CellOf(row, acRating), data.CurrentNetwork, booking),
                  position,
                  booking ? ClockText(CellOf(row, acLogonTime)) : FormatTimeLogged(CellOf(row, acLogonTime), nowUtcSeconds),
                  booking ? ClockText(CellOf(row, acServer)) : CellOf(row, acServer)};
    item.image = ControllerIcon(row, booking, data.CurrentNetwork);
    item.SetColumnImage(1, FrequencyIcon(row, booking, observerList));
    item.row = r;
    return item;
}

ControllersPage FillControllersPage(const TNetworkData& data, std::int64_t nowUtcSeconds,
                                    const std::function<std::string(const std::string&)>& firName) {
    ControllersPage page;
    const bool booking = data.BookingMode;
    page.active.Reserve(static_cast<std::size_t>(data.AtcCount));
    // Row 0 is skipped. The loop stops at whichever comes first, AtcCount or the table's real
    // size.
    for (int r = 1; r <= data.AtcCount && static_cast<std::size_t>(r) < data.AtcData.size(); ++r) {
        const std::vector<std::string>& row = data.AtcData[static_cast<std::size_t>(r)];
        if (!InBookingRange(data, row)) continue;
        const std::string& code = CellOf(row, acPositionCode);
        // The "#OBS" and "#UNI" codes both send a row to the observers list. Their position text
        // comes from the callsign through DescribeStaffCallsign.
        const bool observer = code == "#OBS" || code == "#UNI";
        if (observer) ++page.observerCount;

        std::string position;
        if (observer) {
            position = DescribeStaffCallsign(CellOf(row, acCallsign), code, data.CurrentNetwork, firName);
        } else {
            position = CellOf(row, acPositionText);
            const std::string& country = CellOf(row, acCountry);
            // A country is appended as ", country" unless it is empty or starts with '+'.
            if (!country.empty() && country[0] != '+') position += ", " + country;
        }
        ListItem item = ControllerItem(data, r, nowUtcSeconds, position, observer);
        (observer ? page.observers : page.active).Add(std::move(item));
    }

    // sortColumn ends as the column of the last sort: 3 in booking mode and 4 for live data. That
    // value stays the page's one sort state even though live mode sorts both lists.
    auto rowOf = DataRowsOf(data.AtcData);
    auto sortBy = [&](ListModel& model, ListId list, int column) {
        SortListModel(model, ListSortContext{list, column, booking, rowOf});
        page.sortColumn = column;
    };
    if (booking) {
        // Three stable sorts: the last column is the main key.
        sortBy(page.active, ListId::AtcLV1, 5);
        // The resulting order is by booking date (column 3), then callsign, then start clock
        // (column 5).
        sortBy(page.active, ListId::AtcLV1, 0);
        sortBy(page.active, ListId::AtcLV1, 3);
    } else {
        sortBy(page.active, ListId::AtcLV1, 0);
        sortBy(page.observers, ListId::AtcLV2, 0);
        // Observers end up ordered by position text, with ties kept in callsign order.
        sortBy(page.observers, ListId::AtcLV2, 4);
    }
    return page;
}

PilotsPage FillPilotsPage(const TNetworkData& data, std::int64_t nowUtcSeconds) {
    PilotsPage page;
    page.flights.Reserve(static_cast<std::size_t>(data.PilotCount));
    for (int r = 1; r <= data.PilotCount && static_cast<std::size_t>(r) < data.PilotData.size(); ++r) {
        const std::vector<std::string>& row = data.PilotData[static_cast<std::size_t>(r)];
        const std::string& departure = CellOf(row, pcDeparture);
        const std::string& destination = CellOf(row, pcDestination);
        const std::string& status = CellOf(row, pcStatus);
        // A row counts as having no plan when both airports are empty, or when its status is "4".
        const bool noPlan = (departure.empty() && destination.empty()) || status == "4";

        ListItem item;
        item.row = r;
        int statusNumber = 0;
        // For any other status, the image is the parsed status number minus one, so status "1"
        // gives image 0. Network 1 rows and unparsable statuses keep ListItem's default image.
        if (!status.empty() && status != "4" && data.CurrentNetwork != 1 && TryParseInt(status, statusNumber))
            item.image = statusNumber - 1;
        const AirportText from = DescribeAirportCode(departure);
        const std::string logged = FormatTimeLogged(CellOf(row, pcLogonTime), nowUtcSeconds);
        if (noPlan) {
            ++page.noPlanCount;
            // Rows without a plan show the departure's text and country in two separate columns.
            // Flights instead join text and country into one cell for each airport.
            item.texts = {"", CellOf(row, pcCallsign), CellOf(row, pcName), from.text, from.country, logged};
            page.noPlan.Add(std::move(item));
        } else {
            const AirportText to = DescribeAirportCode(destination);
            auto withCountry = [](const AirportText& a) {
                return a.country.empty() ? a.text : a.text + ", " + a.country;
            };
            item.texts = {"", CellOf(row, pcCallsign), CellOf(row, pcName), withCountry(from), withCountry(to), logged};
            page.flights.Add(std::move(item));
        }
    }
    auto rowOf = DataRowsOf(data.PilotData);
    // Both pilot lists are sorted by column 1, the callsign, and sortColumn records that column.
    SortListModel(page.flights, ListSortContext{ListId::PilLV1, 1, data.BookingMode, rowOf});
    SortListModel(page.noPlan, ListSortContext{ListId::PilLV2, 1, data.BookingMode, rowOf});
    page.sortColumn = 1;
    return page;
}

std::string DataStatusText(int mode, const std::string& text, const std::string& networkName,
                           const std::string& dataStamp) {
    switch (mode) {
        case 1:
            // In mode 1 with text "D" and network name N, the result is " N data (downloaded at
            // stamp)". Any unlisted mode gives the fixed "Data Loaded".
            if (text == "D") return " " + networkName + " data (downloaded at " + dataStamp + ")";
            return " " + networkName + " data last updated at " + dataStamp;
        case 2: return " " + networkName + " data of " + dataStamp + " loaded from file " + UpperCase(text);
        case 3: return " " + networkName + " data of " + dataStamp + " loaded (last session)";
        case 4: return text;
        default: return "Data Loaded";
    }
}

}  // namespace orvalink

namespace orvalink {
namespace {

int PositionStateImage(const std::string& state) {
    int sum = 0;
    // Non-numeric states give no image. Only the seven listed values map to images 0 to 6, and
    // every other number also gives kNoImage.
    if (!TryParseInt(state, sum)) return kNoImage;
    switch (sum) {
        case 1: return 0;
        case 5: return 1;
        case 9: return 2;
        case 6: return 3;
        case 10: return 4;
        case 14: return 5;
        case 15: return 6;
        default: return kNoImage;
    }
}

// Every slash starts a new part, so empty fields are kept. "a//b" gives "a", "" and "b", and an
// empty key gives one empty part.
std::vector<std::string> SplitSlashes(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = key.find('/', start);
        parts.push_back(key.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

OverviewTree FillOverviewTree(const std::vector<std::string>& overviewKeys,
                              const std::vector<std::string>& overviewKeyStates,
                              const std::vector<std::string>& mannedUirs, int offset) {
    OverviewTree result;
    std::vector<std::string> keys;
    keys.reserve(overviewKeys.size());
    for (std::size_t i = 0; i < overviewKeys.size(); ++i)
        keys.push_back(overviewKeys[i] + "/" + (i < overviewKeyStates.size() ? overviewKeyStates[i] : std::string()));
    // Sorting puts equal country and country/FIR prefixes next to each other. The loop below can
    // then open a node only when the prefix changes; unsorted keys would repeat country and FIR
    // nodes.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });

    auto withOffset = [offset](int image) { return image == kNoImage ? kNoImage : image + offset; };
    std::string lastCountry, lastPair;
    TreeNode* countryNode = nullptr;
    TreeNode* firNode = nullptr;
    for (const std::string& key : keys) {
        std::vector<std::string> parts = SplitSlashes(key);
        // Resizing to five fields lets a short key read its missing fields as empty strings. Any
        // fields past the fifth are dropped.
        parts.resize(5);
        const std::string& country = parts[0];
        const std::string& fir = parts[1];
        const std::string& kind = parts[2];
        const std::string& position = parts[3];
        const std::string& state = parts[4];
        if (!countryNode || country != lastCountry) {
            ++result.countries;
            const int flag = CountryFlagIndex(CountryIndex(country));
            countryNode = &result.tree.AddRoot(country, flag);
            countryNode->selectedImage = flag;
            lastCountry = country;
            // Clearing lastPair and firNode makes the first key of a new country always open a FIR
            // node, even when its FIR text matches the previous country's.
            lastPair.clear();
            firNode = nullptr;
        }
        const std::string pair = country + "/" + fir;
        if (!firNode || pair != lastPair) {
            ++result.firs;
            std::string text = fir + " " + FirName(fir, true);
            // The FIR's text and image follow the state of the first sorted key in its group.
            // Later keys of the same FIR do not change them.
            if (state == "2") {
                const std::string uir = UirOfFir(fir, mannedUirs);
                text += " above FL245, covered by " + UirName(uir) + " (" + uir + ")";
            }
            // State "1" gives 7, "2" gives 9 and anything else gives 8, each shifted by the
            // offset. Country flags are not shifted, and kNoImage stays kNoImage.
            const int image = state == "1" ? 7 : state == "2" ? 9 : 8;
            firNode = &countryNode->AddChild(text, withOffset(image));
            firNode->selectedImage = firNode->image;
            lastPair = pair;
        }
        // Only kind "1" keys add a position node. Other kinds still create their country and FIR
        // nodes.
        if (kind == "1") {
            TreeNode& node = firNode->AddChild(position + " " + AirportName(position), withOffset(PositionStateImage(state)));
            node.selectedImage = node.image;
        }
    }
    return result;
}

}  // namespace orvalink

namespace orvalink {

void ControllersPage::SortBy(ListId list, int column, const TNetworkData& data) {
    // Any list id other than AtcLV2 sorts the active list. The chosen column becomes the page's
    // sortColumn whichever list was sorted.
    ListModel& model = list == ListId::AtcLV2 ? observers : active;
    SortListModel(model, ListSortContext{list, column, data.BookingMode, DataRowsOf(data.AtcData)});
    sortColumn = column;
}

void PilotsPage::SortBy(ListId list, int column, const TNetworkData& data) {
    // Any list id other than PilLV2 sorts the flights list.
    ListModel& model = list == ListId::PilLV2 ? noPlan : flights;
    SortListModel(model, ListSortContext{list, column, data.BookingMode, DataRowsOf(data.PilotData)});
    sortColumn = column;
}

}  // namespace orvalink
