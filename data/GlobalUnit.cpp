#include "data/GlobalUnit.h"

namespace orvalink {

TNetworkData NetworkData;

namespace {

void Reset(TTextTable& table, int rows, int columns)
{
    table.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(columns)));
}

int AddRow(TTextTable& table, int& count, int growth, int columns)
{
    ++count;
    if (static_cast<size_t>(count) + 1 > table.size())
        table.resize(static_cast<size_t>(count) + static_cast<size_t>(growth),
                     std::vector<std::string>(static_cast<size_t>(columns)));
    return count;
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
int TNetworkData::AddServerRow() { return AddRow(ServerData, ServerCount, kServerGrowth, kServerColumns); }

void TNetworkData::TrimTables()
{
    ServerData.resize(static_cast<size_t>(ServerCount) + 1, std::vector<std::string>(kServerColumns));
    PilotData.resize(static_cast<size_t>(PilotCount) + 1, std::vector<std::string>(kPilotColumns));
    AtcData.resize(static_cast<size_t>(AtcCount) + 1, std::vector<std::string>(kAtcColumns));
}

int VoiceServerCountOf(const TNetworkData& data, int network)
{
    if (network < 1 || network > kNetworkCount) return 0;
    return data.VoiceServerCount[static_cast<size_t>(network)];
}

}  // namespace orvalink
