// Saved, last-session, autosave and exported data files: their names, their
// header lines ("![DateStamp]", "![Network]") and the network a file holds.
// The commands that use them live in the data loader (LoadDriver.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Clock.h"

namespace orvalink {

// The working data file every load goes through, and the voice-list file.
inline constexpr const char* kDataFileName = "orvalink.tmp";
inline constexpr const char* kVoiceListFileName = "rwurl.tmp";

// Lines of a text, split at CR LF, CR or LF; a final line end adds no empty
// line.
std::vector<std::string> SplitTextLines(std::string_view text);

// A custom network name made safe as a file name stem: characters Windows
// does not allow become '_', trailing dots and blanks go, and a name that is
// empty, a device name, or one of the program's own working file stems gets
// "net_" in front, so "<stem>.tmp" and "<stem>.loc" never collide with
// another file of the program.
std::string NetworkFileStem(std::string_view name);

// Last-session file of a network: "VATSIM1.tmp", "VATSIM.tmp", "ivao.tmp",
// custom stem + ".tmp"; empty for other numbers.
std::string LastSessionFileName(int network, std::string_view customName);

// The network of a saved file, from the 3 characters after the first "." of
// the file name (not of its folders; case-sensitive): "srv" 1, "sat" 2,
// "iva" 3, anything else 4; 0 when the name has no ".".
int NetworkFromFileName(std::string_view path);
// Size of a file in bytes, 0 when it cannot be read.
std::int64_t FileSizeOf(const std::string& path);

// The file name without its folder.
std::string FileNamePart(std::string_view path);

// Save dialog default extension and filter per network; empty outside 1-4.
std::string SaveExtension(int network);
std::string SaveFilter(int network);
// The name a save goes to: a file name typed without an extension gets the
// network's, as a save dialog with a default extension gives it.
std::string SaveFileNameWithExtension(std::string_view path, int network);
// The message when a file of the program (the working data file, a download)
// cannot be made, as where the program folder cannot be written.
std::string WorkingFileErrorText(std::string_view path);
// The message for a file whose name names no data format.
std::string UnknownDataFileText(std::string_view path);
// The stamp a saved file begins with: the data's stamp on show; failing
// that the data's own stamp line or update time; else the unknown date.
std::string SavedDataStamp(std::string_view shownStamp, std::string_view workingData, const IClock& clock);

// A data file: "![DateStamp]" line, "![Network]" line for network 4, then
// the lines of the working data, every line ending CR LF. With
// dropHeaderLines the working data's own header lines are left out.
std::string BuildDataFileText(std::string_view workingData, std::string_view dataStamp, int network,
                              std::string_view networkName, bool dropHeaderLines);

// Autosave copy: folder + separator + prefix + counter (at least 4 digits)
// + ".sat" (networks 1, 2), ".iva" (3) or ".cus" (4).
std::string AutosaveFileName(std::string_view folder, std::string_view prefix, int counter, int network);

// folder and name joined with one separator (the folder's own kind, '\'
// when it has none).
std::string JoinPath(std::string_view folder, std::string_view name);

// "ipaddr.txt": "host ident" per server, then one empty line.
std::string ServerListExportText(const std::vector<std::pair<std::string, std::string>>& hostsAndIdents);

}  // namespace orvalink
