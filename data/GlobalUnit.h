// The network data tables and the global values that go with them: servers,
// pilots (with prefiled flights), controllers (with observers, or ATC
// bookings) and voice servers of the data on show. All cells are text; a
// table is [row][column], row 0 exists but holds no data, data rows run from 1
// to the table's count, and a table holds exactly count + 1 rows.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace orvalink {

using TTextTable = std::vector<std::vector<std::string>>;

// PilotData columns.
enum : int {
    pcRowNumber = 0,
    pcCallsign = 1,
    pcName = 2,
    pcDeparture = 3,
    pcDestination = 4,
    pcMemberId = 5,
    pcServer = 6,
    pcAircraft = 7,
    pcFiledAltitude = 8,
    pcFlightRules = 9,
    pcRoute = 10,
    pcCruiseSpeed = 11,
    pcAltitude = 12,
    pcGroundSpeed = 13,
    pcTransponder = 14,
    pcDistFromDep = 15,
    pcDistToDest = 16,
    pcStatus = 17,
    pcPosition = 18,
    pcRemarks = 19,
    pcLogonTime = 20,
    pcCurrentFir = 21,
    kPilotColumns = 23
};

// AtcData columns.
enum : int {
    acRowNumber = 0,
    acCallsign = 1,
    acFrequency = 2,
    acName = 3,
    acRating = 4,  // booking date "yyyymmdd" in booking mode
    acMemberId = 5,
    acServer = 6,  // booking end "hhnn" in booking mode
    acPositionText = 7,
    acPositionCode = 8,
    acCountry = 9,
    acFacility = 10,
    acLatitude = 11,
    acLongitude = 12,
    acVisualRange = 13,
    acAtis = 14,
    acAtisTime = 15,
    acVoiceChannel = 16,
    acLogonTime = 17,  // booking start "hhnn" in booking mode
    kAtcColumns = 18
};

// ServerData columns (column 0 unused).
enum : int {
    scIdent = 1,
    scHost = 2,
    scLocation = 3,
    scConnections = 4,
    scName = 5,
    scClientsAllowed = 6,
    kServerColumns = 7
};

// Texts of a VoiceServers entry, numbered from 1.
enum : int { vsAddress = 1, vsLocation = 2, vsName = 3, vsClientsAllowed = 4, vsType = 5 };

inline constexpr int kServerFirstRows = 20;
inline constexpr int kPilotFirstRows = 500;
inline constexpr int kAtcFirstRows = 300;
inline constexpr int kServerGrowth = 5;
inline constexpr int kPilotGrowth = 100;
inline constexpr int kAtcGrowth = 100;
inline constexpr int kNetworkCount = 4;         // networks 1-4
inline constexpr int kVoiceServersPerNetwork = 50;

// One voice server: texts 1-5 (index 0 unused).
using TVoiceServer = std::array<std::string, 6>;
// Per network 1-4 (index 0 unused), entries 1-50 (index 0 unused).
using TVoiceServerTable = std::array<std::array<TVoiceServer, kVoiceServersPerNetwork + 1>, kNetworkCount + 1>;

struct TNetworkData {
    TTextTable ServerData;
    TTextTable PilotData;
    TTextTable AtcData;
    int ServerCount = 0;
    int PilotCount = 0;
    int AtcCount = 0;

    TVoiceServerTable VoiceServers;
    std::array<int, kNetworkCount + 1> VoiceServerCount{};

    int CurrentNetwork = 0;  // 0 none, 1 VATSIM web page, 2 VATSIM, 3 IVAO, 4 custom
    int ShownNetwork = 0;
    bool BookingMode = false;
    std::string DataStamp;          // "dd/mm/yyyy hh:nn", local time
    std::string LastUpdateStamp;    // "yyyymmddhhnnss" of the last parsed client list
    std::string LoadedNetworkName;  // from a "![Network]" line
    std::string BookingFirstDate = "21000101";
    std::string BookingLastDate = "20030101";
    int BookingTimesLocal = 0;
    // While the booking rows show local times: each row's UTC date, start
    // and end as the data gave them, with the local texts they were shown
    // as (index = row number). The way back to UTC takes them, since a local
    // time in the hour repeated when the clocks go back has two UTC times.
    struct TBookingUtcTimes {
        std::string date, start, end;  // as the data gave them
        std::string shown;             // the local date, start and end the row got
    };
    std::vector<TBookingUtcTimes> BookingUtcTimes;
    // The bookings view's date filter, "yyyymmdd" both ends included; an
    // empty bound is open.
    std::string BookingDateFrom;
    std::string BookingDateTo;
    int AtisRefreshMinimum = 0;
    std::vector<std::string> PreviousPilotCallsigns;
    std::vector<std::string> PreviousPilotPositions;
    int MapMark = 0;
    std::string MapMarkCallsign;

    TNetworkData() { ResetTables(); }
    // Empties the three tables (row 0 only, room for their first sizes);
    // counts 0.
    void ResetTables();
    // Adds an empty data row to a table (growing its room by the table's step
    // when the row does not fit) and returns its number.
    int AddPilotRow();
    int AddAtcRow();
    int AddServerRow();
    // Adds a data row built whole (kPilotColumns or kAtcColumns cells) and
    // returns its number.
    int AppendPilotRow(std::vector<std::string>&& row);
    int AppendAtcRow(std::vector<std::string>&& row);
    // Cuts each table to its count + 1 rows.
    void TrimTables();
};

// The data on show, for the whole program.
extern TNetworkData NetworkData;

// A cell of a table row; empty text when the row has no such column.
const std::string& CellOf(const std::vector<std::string>& row, int column);
// A data row of a table (rows from 1); nullptr, or an empty row, when the
// number is outside the table.
const std::vector<std::string>* TableRowPtr(const TTextTable& table, int row);
const std::vector<std::string>& TableRow(const TTextTable& table, int row);

// A voice-server count of a network, 0 for a network outside 1-4.
int VoiceServerCountOf(const TNetworkData& data, int network);

}  // namespace orvalink
