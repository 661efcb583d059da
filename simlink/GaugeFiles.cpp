/*
 * Converts the packed gauge structures to and from raw bytes, and moves them through whole-file
 * writes and reads in a given folder. Text fields go in through SetGaugeText, which always leaves
 * a zero terminator and zero padding. They come out through GaugeText, which stops at the first
 * zero or at the field's width. Parsing copies bytes straight into a structure and then repairs
 * it: configuration values outside their allowed sets fall back to defaults, and the voice login
 * fields get forced terminators. The Write and Read functions at the end only join the folder with
 * a file name and chain an encoder or parser onto WriteWholeFile or ReadWholeFile.
 */
#include "simlink/GaugeFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "data/AuxiliaryUnit.h"
#include "data/DataFiles.h"

namespace orvalink {

void SetGaugeText(char* field, std::size_t width, std::string_view text, std::size_t maxChars) {
    // A zero width returns here, before width - 1 can wrap around to the largest size_t and let
    // min pick the text's own length for a field with no room at all.
    if (width == 0) return;
    // Example: a 16-byte Callsign with maxChars 15 and a 20-character text copies 15 bytes, so
    // byte 15 stays zero as the terminator.
    const std::size_t n = std::min({text.size(), maxChars, width - 1});
    // The whole field is zeroed before the copy, so every byte after the terminator is zero as the
    // file layout requires.
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), n);
}

std::string GaugeText(const char* field, std::size_t width) {
    const void* zero = std::memchr(field, 0, width);
    // A field with no zero inside its width is taken whole, so a full field yields width
    // characters and nothing beyond it is read.
    const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : width;
    return std::string(field, n);
}

TGaugeRecord ZeroGaugeRecord() {
    TGaugeRecord record;
    // Every byte starts zero, the ATIS lines and RetrievedAt included, so any field a caller
    // leaves unset is written as zeros.
    std::memset(&record, 0, sizeof record);
    return record;
}

std::string GaugeRecordsBytes(const std::vector<TGaugeRecord>& records) {
    // The records are laid end to end with no separators, 760 bytes each; three records give 2280
    // bytes.
    std::string bytes(records.size() * sizeof(TGaugeRecord), '\0');
    // The empty check keeps memcpy from being handed the data pointer of an empty vector.
    if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

std::vector<TGaugeRecord> ParseGaugeRecords(std::string_view bytes) {
    // Example: 1600 bytes hold two whole records (1520 bytes), and the 80 leftover bytes are
    // dropped; records past kGaugeMaxRecords are dropped too.
    const std::size_t count = std::min<std::size_t>(bytes.size() / sizeof(TGaugeRecord), kGaugeMaxRecords);
    std::vector<TGaugeRecord> records(count);
    if (count > 0) std::memcpy(records.data(), bytes.data(), count * sizeof(TGaugeRecord));
    return records;
}

std::string GaugeConfigBytes(const TGaugeConfig& config) {
    return std::string(reinterpret_cast<const char*>(&config), sizeof config);
}

bool ParseGaugeConfig(std::string_view bytes, TGaugeConfig& config) {
    // A short input returns false without touching config, so the caller keeps its previous
    // values.
    if (bytes.size() < sizeof(TGaugeConfig)) return false;
    TGaugeConfig raw;
    // The bytes go into a local copy first, so only checked values ever reach config.
    std::memcpy(&raw, bytes.data(), sizeof raw);
    const auto inRange = [](std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; };
    const auto lanModeValid = [](std::int32_t v) { return v == 0 || v == 1 || v == 100 || v == 101; };
    // A value outside its allowed set is replaced by its default rather than failing the parse;
    // for example DefaultNetwork 7 becomes 1, and LanMode 2 becomes 0.
    config.DefaultNetwork = inRange(raw.DefaultNetwork, 1, 3) ? raw.DefaultNetwork : 1;
    config.LanMode = lanModeValid(raw.LanMode) ? raw.LanMode : 0;
    config.ReloadOnMove = inRange(raw.ReloadOnMove, 0, 1) ? raw.ReloadOnMove : 1;
    config.ProgramRunning = inRange(raw.ProgramRunning, 0, 1) ? raw.ProgramRunning : 1;
    return true;
}

TTeamSpeakConfig MakeTeamSpeakConfig(std::string_view login, std::string_view password,
                                      std::string_view nickname) {
    TTeamSpeakConfig config;
    // The array overload limits each text to 20 characters in its 21-byte field and zero-fills the
    // rest.
    SetGaugeText(config.Login, login);
    SetGaugeText(config.Password, password);
    SetGaugeText(config.Nickname, nickname);
    return config;
}

std::string TeamSpeakConfigBytes(const TTeamSpeakConfig& config) {
    return std::string(reinterpret_cast<const char*>(&config), sizeof config);
}

bool ParseTeamSpeakConfig(std::string_view bytes, TTeamSpeakConfig& config) {
    if (bytes.size() < sizeof(TTeamSpeakConfig)) return false;
    std::memcpy(&config, bytes.data(), sizeof config);
    // Never trust the terminators of a file: the last byte of each field ends it.
    config.Login[20] = config.Password[20] = config.Nickname[20] = '\0';
    return true;
}

bool FolderExists(const std::string& path) {
    std::string p = path;
    // stat refuses a trailing separator except on a drive root ("C:\").
    while (p.size() > 1 && (p.back() == '\\' || p.back() == '/') && !(p.size() == 3 && p[1] == ':'))
        p.pop_back();
    // The loop never strips below one character, so only an empty input is empty here; a lone
    // separator still goes to stat.
    if (p.empty()) return false;
    struct stat info {};
    // A successful stat is not enough: a regular file with that name gives false, because the mode
    // must be a directory.
    return stat(p.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == S_IFDIR;
}

bool WriteGaugeRecordsFile(const std::string& folder, const std::vector<TGaugeRecord>& records) {
    // An empty vector produces an empty station file.
    return WriteWholeFile(JoinPath(folder, kGaugeStationFileName), GaugeRecordsBytes(records));
}

bool WriteGaugeConfigFile(const std::string& folder, const TGaugeConfig& config) {
    return WriteWholeFile(JoinPath(folder, kGaugeConfigFileName), GaugeConfigBytes(config));
}

bool ReadGaugeConfigFile(const std::string& folder, TGaugeConfig& config) {
    std::string bytes;
    // A failed read and a too-short file both give false; config changes only when the parse
    // succeeds.
    return ReadWholeFile(JoinPath(folder, kGaugeConfigFileName), bytes) && ParseGaugeConfig(bytes, config);
}

bool WriteTeamSpeakConfigFile(const std::string& folder, const TTeamSpeakConfig& config) {
    return WriteWholeFile(JoinPath(folder, kTeamSpeakConfigFileName), TeamSpeakConfigBytes(config));
}

}  // namespace orvalink
