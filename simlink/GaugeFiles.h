// Encoding, writing and reading of the gauge files: the station file
// olgauge.dat, the gauge configuration olgauge.cfg and the voice login file
// ts.cfg. Every write goes to a temporary file that then replaces the old
// one, so the gauge never reads half a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "simlink/GaugeFormats.h"

namespace orvalink {

// Puts text into a fixed zero-terminated field: at most maxChars characters
// and never more than the field's width minus one; the rest of the field is
// zeroed.
void SetGaugeText(char* field, std::size_t width, std::string_view text, std::size_t maxChars);
template <std::size_t N>
void SetGaugeText(char (&field)[N], std::string_view text) {
    SetGaugeText(field, N, text, N - 1);
}
// The text of a fixed field: up to its first zero, never past its width.
std::string GaugeText(const char* field, std::size_t width);
template <std::size_t N>
std::string GaugeText(const char (&field)[N]) {
    return GaugeText(field, N);
}

// A record with every byte zero.
TGaugeRecord ZeroGaugeRecord();

// The records as the bytes of olgauge.dat (760 bytes each).
std::string GaugeRecordsBytes(const std::vector<TGaugeRecord>& records);
// Whole records of a station file, at most 100; a trailing partial record is
// ignored.
std::vector<TGaugeRecord> ParseGaugeRecords(std::string_view bytes);

// olgauge.cfg with its four values, and back. A file shorter than 16 bytes is
// refused; values out of range read as their defaults (network 1, LAN mode 0,
// reload-on-move 1, program running 1).
std::string GaugeConfigBytes(const TGaugeConfig& config);
bool ParseGaugeConfig(std::string_view bytes, TGaugeConfig& config);

// ts.cfg: the first 20 characters of each text, zero-terminated in 21 bytes.
TTeamSpeakConfig MakeTeamSpeakConfig(std::string_view login, std::string_view password,
                                      std::string_view nickname);
std::string TeamSpeakConfigBytes(const TTeamSpeakConfig& config);
bool ParseTeamSpeakConfig(std::string_view bytes, TTeamSpeakConfig& config);

// True when path names an existing folder (a trailing separator allowed).
bool FolderExists(const std::string& path);

// Whole-file writes and reads of the files above, in folder.
bool WriteGaugeRecordsFile(const std::string& folder, const std::vector<TGaugeRecord>& records);
bool WriteGaugeConfigFile(const std::string& folder, const TGaugeConfig& config);
bool ReadGaugeConfigFile(const std::string& folder, TGaugeConfig& config);
bool WriteTeamSpeakConfigFile(const std::string& folder, const TTeamSpeakConfig& config);

}  // namespace orvalink
