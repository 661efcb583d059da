/*
 * Builds and reads the program-wide network tables. Reset leaves only row 0, with room reserved,
 * and every row adder goes through AppendRow, which raises the table's count and puts the new row
 * at index count, so a row's number always equals the count after it was added. TrimTables cuts a
 * table back to count + 1 rows. The readers check bounds and hand back an empty value instead of
 * reading outside the table.
 */
#include "data/GlobalUnit.h"

#include <algorithm>

namespace orvalink {

TNetworkData NetworkData;

namespace {

// Row 0 only, with room reserved for the first size: rows past the count are
// never read, so they are not built.
void Reset(TTextTable& table, int rows, int columns)
{
    // assign drops every earlier row, so data from a previous load is removed, not just left past
    // the count.
    table.assign(1, std::vector<std::string>(static_cast<size_t>(columns)));
    table.reserve(static_cast<size_t>(rows));
}

int AppendRow(TTextTable& table, int& count, int growth, std::vector<std::string>&& row)
{
    ++count;
    // Room grows to the larger of count + growth and twice the capacity: a pilot table with room
    // for 500 rows that reaches count 500 reserves max(600, 1000) = 1000.
    if (table.capacity() < static_cast<size_t>(count) + 1)
        table.reserve(std::max(static_cast<size_t>(count) + static_cast<size_t>(growth), table.capacity() * 2));
    // Sizing to count makes the new row land at index count: after ResetTables, count becomes 1,
    // size stays 1, and push_back makes row 1. Rows past the count are cut, and missing ones are
    // padded with rows of no cells.
    table.resize(static_cast<size_t>(count));
    table.push_back(std::move(row));
    return count;
}

int AddRow(TTextTable& table, int& count, int growth, int columns)
{
    return AppendRow(table, count, growth, std::vector<std::string>(static_cast<size_t>(columns)));
}

}  // namespace

void TNetworkData::ResetTables()
{
    Reset(ServerData, kServerFirstRows, kServerColumns);
    Reset(PilotData, kPilotFirstRows, kPilotColumns);
    Reset(AtcData, kAtcFirstRows, kAtcColumns);
    ServerCount = 0;
    PilotCount = 0;
    AtcCount = 0;
}

int TNetworkData::AddPilotRow() { return AddRow(PilotData, PilotCount, kPilotGrowth, kPilotColumns); }
int TNetworkData::AddAtcRow() { return AddRow(AtcData, AtcCount, kAtcGrowth, kAtcColumns); }
int TNetworkData::AppendPilotRow(std::vector<std::string>&& row)
{
    row.resize(kPilotColumns);
    return AppendRow(PilotData, PilotCount, kPilotGrowth, std::move(row));
}
int TNetworkData::AppendAtcRow(std::vector<std::string>&& row)
{
    row.resize(kAtcColumns);
    return AppendRow(AtcData, AtcCount, kAtcGrowth, std::move(row));
}
int TNetworkData::AddServerRow() { return AddRow(ServerData, ServerCount, kServerGrowth, kServerColumns); }

void TNetworkData::TrimTables()
{
    // Rows added here to reach count + 1 get full-width empty cells.
    ServerData.resize(static_cast<size_t>(ServerCount) + 1, std::vector<std::string>(kServerColumns));
    PilotData.resize(static_cast<size_t>(PilotCount) + 1, std::vector<std::string>(kPilotColumns));
    AtcData.resize(static_cast<size_t>(AtcCount) + 1, std::vector<std::string>(kAtcColumns));
}

const std::string& CellOf(const std::vector<std::string>& row, int column)
{
    static const std::string empty;
    return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : empty;
}

const std::vector<std::string>* TableRowPtr(const TTextTable& table, int row)
{
    // Row 0 is refused because it holds no data.
    return row >= 1 && static_cast<std::size_t>(row) < table.size() ? &table[static_cast<std::size_t>(row)] : nullptr;
}

const std::vector<std::string>& TableRow(const TTextTable& table, int row)
{
    static const std::vector<std::string> none;
    const std::vector<std::string>* found = TableRowPtr(table, row);
    return found ? *found : none;
}

int VoiceServerCountOf(const TNetworkData& data, int network)
{
    // The counts array has kNetworkCount + 1 entries, so 4 is the last index it can read.
    if (network < 1 || network > kNetworkCount) return 0;
    return data.VoiceServerCount[static_cast<size_t>(network)];
}

}  // namespace orvalink
