// The network status data parser: reads the working data file into the
// tables of the data on show. The parse fills a staging copy; the tables,
// counts and stamps on show change only when the load is accepted (result 0),
// so a refused, outdated or empty load leaves the shown data as they were.
#pragma once

#include <string>
#include <string_view>

#include "base/Clock.h"
#include "data/DataEvents.h"
#include "data/GlobalUnit.h"

namespace orvalink {

// The settings the parser reads.
struct StatusParseSettings {
    int ShowRobotPilots = 1;
    int ShowPrefiled = 1;
    int OutdatedDataWarning = 10;  // minutes, -1 never warn
    std::string ExtraRW = "x";     // extra voice server, "x" none
};

struct StatusParser {
    TNetworkData& data;  // the data on show; CurrentNetwork and ShownNetwork set by the caller
    IDataProcessingView& view;
    IStatusLoadHost& host;
    const IClock& clock;
    StatusParseSettings settings;
    std::string dataFileName;  // the working data file

    // mode 1: data just downloaded (line ends repaired first); 2: a data file
    // the user opened; 3: the network's last-session file. serverNumber is
    // the data server the data came from (replaced when the user picks
    // another). Result 0: the data are on show; 1: the user chose the web
    // page; 2: nothing loaded. A working file that cannot be read gives 2.
    int ParseStatusFile(int mode, int& serverNumber);
    // The same on the file's bytes (no file involved; a retry the user asks
    // for still goes through the working file).
    int ParseStatusData(int mode, int& serverNumber, std::string_view bytes);
};

// Appends the extra voice server of the setting "ExtraRW" (colon-separated
// address, location, name, clients allowed and type; "x" none) to the
// network's voice servers, while there is room.
void AddExtraVoiceServer(TNetworkData& data, int network, const std::string& extraRw);

// The voice server and channel named in an ATIS text: the first word holding
// a "/" with a "." before it, one trailing "." removed; "" when none.
std::string ExtractVoiceChannel(std::string_view atis);

// The stamp of data that carry no time of their own.
inline constexpr const char* kUnknownDataStamp = "unknown date";

// An "UPDATE" value, "yyyymmddhhnnss" in UTC, as a valid date and time.
bool ParseUpdateTime(std::string_view text, DateTime& utc);
// A UTC time as the local "dd/mm/yyyy hh:nn" of a data stamp, with the
// clock's offset in force at that time (a summer file read in winter keeps
// summer time).
std::string LocalDataStamp(const DateTime& utc, const IClock& clock);

// The "ATIS ALLOW MIN" label text for a value ("" for an empty value).
std::string AtisRefreshLabelText(const std::string& value);

}  // namespace orvalink
