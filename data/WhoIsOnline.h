// The VATSIM "who is online" web page: four HTML tables (servers,
// controllers, pilots, voice servers) read into staging tables, which the
// loader puts in place of the shown data only when the whole page parsed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "data/LoadDriver.h"

namespace orvalink {

// Rows numbered from 1 (row 0 unused), each row as wide as its table.
using TextTable = std::vector<std::vector<std::string>>;

enum WebPageTableKind { kWebServers = 1, kWebControllers = 2, kWebPilots = 3, kWebVoiceServers = 4 };

// Extracts one table of the page into table (rows 1..count). False when the
// table's headings are missing or a row is cut off. A table that ends
// before its first row gives true and count 0. Cells beyond the table's
// width are dropped.
bool ParseWebPageTable(int kind, std::string_view page, TextTable& table, int& count);

struct WebPageData {
    TextTable servers;      // 7 columns, in the server table's column order
    int serverCount = 0;
    TextTable controllers;  // 18 columns
    int controllerCount = 0;
    TextTable pilots;       // 23 columns
    int pilotCount = 0;
    std::vector<VoiceServerEntry> voiceServers;
    // The page's own update time: found, as local "dd/mm/yyyy hh:nn", and
    // its age in minutes at the clock reading given.
    bool timeFound = false;
    std::string localStamp;
    int ageMinutes = 0;
};

// The page's "LAST UPDATE:" time; false when absent or malformed.
bool FindWebPageTime(std::string_view page, DateTime& utc);

// Parses the whole page into page data, the tables rearranged as the
// program's tables hold them. status (when set) is told which table is
// being read. False when any table failed.
bool ParseWebPageText(std::string_view page, const ClockReading& now, WebPageData& data,
                      const std::function<void(const std::string&)>& status = {});

}  // namespace orvalink
