/*
 * Builds every report list's column description once, from a few shared column sets, and derives
 * the rest from them: booking captions, design widths, default widths for a window size, and the
 * stored text form of widths. Every width table is indexed by the list id's value.
 * SetDefaultColumnWidths and ApplyColumnWidths only write into columns the table already holds, so
 * the table should first come from DesignColumnWidths.
 */
#include "ui/ListColumns.h"

#include <algorithm>
#include <cstddef>

#include "base/TextUtils.h"

namespace orvalink {
namespace {

// Captionless 28-pixel first column shared by the pilot lists.
const ColumnSpec kIcon{"", 28};

// The seven controller columns in the order ListColumnsFor and SetDefaultColumnWidths rely on: 1
// frequency, 3 level, 5 time logged and 6 server are the ones booking data recaption.
std::vector<ColumnSpec> AtcColumns(int name, int level, int position, int timeLogged, int server,
                                   int frequency = 83) {
    return {{"Callsign", 100},           {"Frequency", frequency}, {"Name", name},
            {"Level", level},            {"Position", position},   {"Time Logged", timeLogged, true},
            {"Server", server}};
}

std::vector<ColumnSpec> PilotColumns(const char* third, const char* fourth) {
    return {kIcon, {"Callsign", 70}, {"Name", 170}, {third, 200}, {fourth, 200},
            {"Time Logged", 80, true}};
}

std::vector<ColumnSpec> CountryPilotColumns() {
    return {kIcon, {"Callsign", 60}, {"Name", 105}, {"Departure", 85}, {"Destination", 85}};
}

std::array<ListSpec, kListCount> BuildSpecs() {
    const auto atc1 = AtcColumns(165, 53, 190, 80, 85);
    const auto atcPlace = AtcColumns(175, 53, 180, 80, 85);
    const auto pil1 = PilotColumns("Departure Airport", "Destination Airport");
    // Lists that share a column set each get a copy of it; an id the switch does not name gets no
    // columns.
    const auto columnsOf = [&](ListId id) -> std::vector<ColumnSpec> {
        switch (id) {
            case ListId::AtcLV1:
            case ListId::AtcLV2: return atc1;
            case ListId::PilLV1:
            case ListId::PilLVSel: return pil1;
            case ListId::PilLV2: return PilotColumns("Airport", "Country");
            case ListId::AtcLVCountry:
            case ListId::AtcLVFir:
            case ListId::AtcLVAirport: return atcPlace;
            case ListId::Pil1LVCountry:
            case ListId::Pil2LVCountry: return CountryPilotColumns();
            case ListId::PilLVFir:
                return {kIcon, {"Callsign", 60}, {"Name", 160}, {"Departure Airport", 170},
                        {"Destination Airport", 170}, {"Airspace", 120}, {"ETA", kDefaultColumnWidth}};
            case ListId::AtcLVSel: return AtcColumns(160, 42, 190, 115, 80, 66);
            case ListId::Pil1LVAirport: return {kIcon, {"Callsign", 60}, {"Name", 125}, {"Dest.", 150}};
            case ListId::Pil2LVAirport:
                return {kIcon, {"Callsign", 60}, {"Name", 100}, {"Dep.", 120}, {"ETA", 55, false, 0}};
        }
        return {};
    };
    std::array<ListSpec, kListCount> specs;
    // Slot i holds kReportListKeys[i], while ListSpecOf and the width tables index by the id's
    // value, so the key table must list the ids in ListId order.
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const ReportListKey& key = kReportListKeys[i];
        specs[i] = ListSpec{key.id, key.name, key.settingsKey, columnsOf(key.id)};
    }
    return specs;
}

// base + round(d * base / divisor), halves to even. d * base is exact in a
// double and the division is correctly rounded, so an exact half stays one.
int Grow(int base, int d, int divisor) {
    // For example, Grow(155, 325, 325) = 310, and Grow(155, 100, 325) = 155 + round(47.69) = 203.
    return base + RoundToInt(static_cast<double>(d) * base / divisor);
}

// Writes the values into the leading columns in order; extra values are dropped and later columns
// keep their width.
void SetWidths(std::vector<int>& widths, std::initializer_list<int> values) {
    std::size_t column = 0;
    for (int value : values) {
        if (column < widths.size()) widths[column] = value;
        ++column;
    }
}

}  // namespace

const std::array<ListSpec, kListCount>& AllListSpecs() {
    // Built on the first call and kept for the program's life, so the references handed out stay
    // valid.
    static const std::array<ListSpec, kListCount> specs = BuildSpecs();
    return specs;
}

const ListSpec& ListSpecOf(ListId id) { return AllListSpecs()[static_cast<std::size_t>(id)]; }

bool IsPilotList(ListId id) { return StartsWith(ListSpecOf(id).name, "Pil"); }
bool IsControllerList(ListId id) { return StartsWith(ListSpecOf(id).name, "Atc"); }

std::vector<ColumnSpec> ListColumnsFor(ListId id, bool bookingMode, bool localTimes) {
    std::vector<ColumnSpec> columns = ListSpecOf(id).columns;
    // AtcLV2 and any list of fewer than seven columns keep their live captions even with booking
    // data.
    if (!bookingMode || !IsControllerList(id) || id == ListId::AtcLV2 || columns.size() < 7)
        return columns;
    columns[1].caption = "";
    columns[3].caption = "Date";
    columns[3].centred = true;
    columns[5].caption = localTimes ? "Start (Local)" : "Start (UTC)";
    columns[6].caption = localTimes ? "End (Local)" : "End (UTC)";
    return columns;
}

ColumnWidthTable DesignColumnWidths() {
    ColumnWidthTable widths;
    for (const ListSpec& spec : AllListSpecs()) {
        auto& list = widths[static_cast<std::size_t>(spec.id)];
        for (const ColumnSpec& column : spec.columns) list.push_back(column.width);
    }
    return widths;
}

void SetDefaultColumnWidths(ColumnWidthTable& widths, int mainWindowWidth, bool bookingMode) {
    // A minimised window reports a tiny width: nothing to share then, rather
    // than negative column widths.
    const int d = std::max(mainWindowWidth - 795, 0);
    // h = d / 2 unrounded: h * base / divisor == d * base / (2 * divisor).
    const int F = bookingMode ? 20 : 83;
    // L, T and S are columns 3, 5 and 6, which booking data show as date, start and end.
    const int L = bookingMode ? 139 : 53;
    const int T = bookingMode ? 85 : 95;
    const int S = bookingMode ? 85 : 75;
    // A booked sector's callsign (EDWW_A_CTR) shows whole beside its icon.
    const int C = bookingMode ? 110 : 100;
    auto at = [&](ListId id) -> std::vector<int>& { return widths[static_cast<std::size_t>(id)]; };
    // Copies the source list's current widths up to the shorter list, so each copy must follow the
    // line that sets its source.
    auto copy = [&](ListId to, ListId from) {
        auto& target = at(to);
        const auto& source = at(from);
        for (std::size_t i = 0; i < target.size() && i < source.size(); ++i) target[i] = source[i];
    };

    // For a window 1120 wide, d is 325, so the controller name grows from 155 to 310 and the
    // position from 170 to 340.
    const int atcName = Grow(155, d, 325), atcPosition = Grow(170, d, 325);
    SetWidths(at(ListId::AtcLV1), {C, F, atcName, L, atcPosition, T, S});
    // AtcLV2 keeps its live widths in booking mode too, matching its live captions.
    SetWidths(at(ListId::AtcLV2), {100, 83, atcName, 53, atcPosition, 95, 75});
    const int pilName = Grow(170, d, 570), pilDep = Grow(200, d, 570), pilDest = Grow(200, d, 570);
    SetWidths(at(ListId::PilLV1), {28, 70, pilName, pilDep, pilDest, 80});
    // PilLV2's fourth column stays at 200 instead of growing.
    SetWidths(at(ListId::PilLV2), {28, 70, pilName, pilDep, 200, 80});
    SetWidths(at(ListId::AtcLVCountry),
              {C, F, Grow(160, d, 340), L, Grow(180, d, 340), T, S});
    SetWidths(at(ListId::Pil1LVCountry),
              {28, 60, Grow(95, d, 550), Grow(90, d, 550), Grow(90, d, 550)});
    copy(ListId::Pil2LVCountry, ListId::Pil1LVCountry);
    copy(ListId::AtcLVFir, ListId::AtcLVCountry);
    SetWidths(at(ListId::PilLVFir),
              {28, 60, Grow(154, d, 490), Grow(168, d, 490), Grow(168, d, 490), 125, 50});
    copy(ListId::AtcLVAirport, ListId::AtcLVCountry);
    SetWidths(at(ListId::Pil1LVAirport), {28, 60, Grow(125, d, 550), Grow(150, d, 550)});
    SetWidths(at(ListId::Pil2LVAirport), {28, 60, Grow(105, d, 450), Grow(120, d, 450), 50});
    // AtcLVSel takes the AtcLV1 widths just set, booking columns included.
    copy(ListId::AtcLVSel, ListId::AtcLV1);
    SetWidths(at(ListId::PilLVSel), {28, 60, pilName, pilDep, pilDest, 80});
}

StoredColumnWidths StoreColumnWidths(const ColumnWidthTable& widths) {
    StoredColumnWidths stored;
    // One text per width held, so each list's stored entry has as many texts as its table row.
    for (std::size_t list = 0; list < widths.size(); ++list)
        for (int width : widths[list]) stored[list].push_back(IntToStr(width));
    return stored;
}

void ApplyColumnWidths(const StoredColumnWidths& stored, ColumnWidthTable& widths) {
    for (const ListSpec& spec : AllListSpecs()) {
        const auto list = static_cast<std::size_t>(spec.id);
        auto& target = widths[list];
        const auto& texts = stored[list];
        // Only columns present in the stored texts, the table and the spec are touched; extra
        // stored texts are ignored.
        const std::size_t columns = std::min({texts.size(), target.size(), spec.columns.size()});
        for (std::size_t column = 0; column < columns; ++column) {
            int value = 0;
            // Blanks around the text are trimmed before parsing, so " 120" counts as 120.
            if (!TryParseInt(Trim(texts[column]), value) || value <= 0) continue;
            target[column] = std::max(value, spec.columns[column].minWidth);
        }
    }
}

}  // namespace orvalink
