// The fourteen report lists of the main window as the settings file knows
// them: one identity each, its control name and the key of its stored column
// widths. This is the one table both the settings and the list columns read,
// so the widths stored under a key always come back to the list they were
// taken from.
#pragma once

#include <array>

namespace orvalink {

// In the file's key order, which is also the order the default widths are set.
enum class ListId {
    AtcLV1,
    AtcLV2,
    PilLV1,
    PilLV2,
    AtcLVCountry,
    Pil1LVCountry,
    Pil2LVCountry,
    AtcLVFir,
    PilLVFir,
    AtcLVSel,
    PilLVSel,
    AtcLVAirport,
    Pil1LVAirport,
    Pil2LVAirport,
};
inline constexpr int kListCount = 14;

struct ReportListKey {
    ListId id;
    const char* name;         // "AtcLV1"
    const char* settingsKey;  // "ATC1 columns"
};

inline constexpr std::array<ReportListKey, kListCount> kReportListKeys{{
    {ListId::AtcLV1, "AtcLV1", "ATC1 columns"},
    {ListId::AtcLV2, "AtcLV2", "ATC2 columns"},
    {ListId::PilLV1, "PilLV1", "Pilots1 columns"},
    {ListId::PilLV2, "PilLV2", "Pilots2 columns"},
    {ListId::AtcLVCountry, "AtcLVCountry", "Country1 columns"},
    {ListId::Pil1LVCountry, "Pil1LVCountry", "Country2 columns"},
    {ListId::Pil2LVCountry, "Pil2LVCountry", "Country3 columns"},
    {ListId::AtcLVFir, "AtcLVFir", "FIR1 columns"},
    {ListId::PilLVFir, "PilLVFir", "FIR2 columns"},
    {ListId::AtcLVSel, "AtcLVSel", "Selected1 columns"},
    {ListId::PilLVSel, "PilLVSel", "Selected2 columns"},
    {ListId::AtcLVAirport, "AtcLVAirport", "Airport1 columns"},
    {ListId::Pil1LVAirport, "Pil1LVAirport", "Airport2 columns"},
    {ListId::Pil2LVAirport, "Pil2LVAirport", "Airport3 columns"},
}};

inline constexpr int ListIndex(ListId id) { return static_cast<int>(id); }
inline constexpr ListId ListAt(int index) { return static_cast<ListId>(index); }

// Every row sits at its own identity's index.
constexpr bool ReportListKeysInOrder() {
    for (int i = 0; i < kListCount; ++i)
        if (ListIndex(kReportListKeys[static_cast<std::size_t>(i)].id) != i) return false;
    return true;
}
static_assert(ReportListKeysInOrder());

}  // namespace orvalink
