// The byte layouts the program and its gauge module exchange through files in
// the simulator's folder, and the codes of the gauge's window message. Both
// sides include this one header, so the asserts below keep them in step.
// Integers in the files are 32-bit little-endian; texts are zero-terminated
// single-byte strings in fixed fields, zero after the terminator.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace orvalink {

static_assert(std::endian::native == std::endian::little, "gauge files hold little-endian integers");

inline constexpr const char* kGaugeStationFileName = "olgauge.dat";
inline constexpr const char* kGaugeConfigFileName = "olgauge.cfg";
inline constexpr const char* kTeamSpeakConfigFileName = "ts.cfg";
inline constexpr const char* kGaugeLanFileName = "ollan.dat";
inline constexpr const char* kGaugeMessageName = "olgauge";

inline constexpr int kGaugeRecordSize = 760;
inline constexpr int kGaugeMaxStations = 99;  // after the header record
inline constexpr int kGaugeMaxRecords = kGaugeMaxStations + 1;
inline constexpr int kGaugeAtisLines = 14;
inline constexpr int kGaugeAtisLineWidth = 41;

// Station kinds.
inline constexpr std::int32_t kGaugeKindSelected = 0;
inline constexpr std::int32_t kGaugeKindSelectedInRange = 1;
inline constexpr std::int32_t kGaugeKindInRange = 2;

#pragma pack(push, 1)
// One record of olgauge.dat. Record 0 is the header record, whose fields
// carry other meanings (noted per field); records 1..n are stations.
struct TGaugeRecord {
    char Callsign[16];    // header: status "1" (running) or "0" (closed)
    char Name[41];        // header: network name + " data of " + data stamp
    char Position[41];    // header: "ATC and Pilots connected: " + count
    char Frequency[8];    // header: zero
    char Voice[54];       // header: reload-on-move as decimal text
    std::int32_t Kind;    // header: LAN mode
    char Atis[kGaugeAtisLines][kGaugeAtisLineWidth];  // header: zero
    char RetrievedAt[22];                             // header: zero
};

// olgauge.cfg.
struct TGaugeConfig {
    std::int32_t DefaultNetwork;  // 1 VATSIM, 2 IVAO, 3 custom
    std::int32_t LanMode;         // 0, 1, 100 or 101
    std::int32_t ReloadOnMove;    // 0/1
    std::int32_t ProgramRunning;  // 1 while the program runs
};

// ts.cfg: three texts of at most 20 characters each.
struct TTeamSpeakConfig {
    char Login[21];
    char Password[21];
    char Nickname[21];
};
#pragma pack(pop)

static_assert(sizeof(TGaugeRecord) == kGaugeRecordSize);
static_assert(offsetof(TGaugeRecord, Callsign) == 0);
static_assert(offsetof(TGaugeRecord, Name) == 16);
static_assert(offsetof(TGaugeRecord, Position) == 57);
static_assert(offsetof(TGaugeRecord, Frequency) == 98);
static_assert(offsetof(TGaugeRecord, Voice) == 106);
static_assert(offsetof(TGaugeRecord, Kind) == 160);
static_assert(offsetof(TGaugeRecord, Atis) == 164);
static_assert(sizeof(TGaugeRecord::Atis) == 14 * 41);
static_assert(offsetof(TGaugeRecord, RetrievedAt) == 738);
static_assert(sizeof(TGaugeConfig) == 16);
static_assert(offsetof(TGaugeConfig, LanMode) == 4);
static_assert(offsetof(TGaugeConfig, ReloadOnMove) == 8);
static_assert(offsetof(TGaugeConfig, ProgramRunning) == 12);
static_assert(sizeof(TTeamSpeakConfig) == 63);
static_assert(offsetof(TTeamSpeakConfig, Password) == 21);
static_assert(offsetof(TTeamSpeakConfig, Nickname) == 42);

// Command codes of ollan.dat (line 1) and of the registered message
// "olgauge" (wParam, never 0 there).
enum GaugeCommandCode : std::int32_t {
    kGaugeJoinVoice = 0,            // ollan.dat only: line 2 is the voice channel
    kGaugeLoadVatsim = 1,
    kGaugeLoadIvao = 2,
    kGaugeLoadCustom = 3,
    kGaugeAutoLoadOff = -1,
    kGaugeAutoLoadOn = -2,
    kGaugeAutoLoadConfigured = -3,
};

// LAN mode: 100 x (program and simulator on different computers) + (voice
// client on the simulator's computer).
inline constexpr std::int32_t kGaugeLanRemoteProgram = 100;

}  // namespace orvalink
