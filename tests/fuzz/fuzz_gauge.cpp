// Gauge files of any shape: the station file, the configuration, the voice
// login file and the LAN command file. Read records survive a write and read
// back; configuration values always land in range; the LAN file never yields
// an action a gauge cannot ask for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "simlink/GaugeFiles.h"
#include "simlink/GaugeLanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using namespace orvalink;
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);

    const auto records = ParseGaugeRecords(data);
    if (records.size() > static_cast<std::size_t>(kGaugeMaxRecords)) std::abort();
    if (ParseGaugeRecords(GaugeRecordsBytes(records)).size() != records.size()) std::abort();
    for (const auto& r : records)
        if (GaugeText(r.Callsign).size() > sizeof r.Callsign) std::abort();

    TGaugeConfig config{};
    if (ParseGaugeConfig(data, config)) {
        if (config.DefaultNetwork < 1 || config.DefaultNetwork > 3) std::abort();
        if (config.ReloadOnMove != 0 && config.ReloadOnMove != 1) std::abort();
    }
    TTeamSpeakConfig ts{};
    if (ParseTeamSpeakConfig(data, ts) && GaugeText(ts.Nickname).size() > 20) std::abort();

    const auto lan = ParseGaugeLanFile(data);
    const auto command = GaugeCommandOf(lan.Code, lan.Line2);
    if (command.Action == TGaugeAction::LoadNetwork && (command.Network < 1 || command.Network > 3)) std::abort();
    if (command.Action == TGaugeAction::SetAutoLoad && (command.AutoLoad < 1 || command.AutoLoad > 3)) std::abort();
    return 0;
}
