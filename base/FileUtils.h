// Whole-file reading and writing. Paths are bytes in the system code page.
// A file is always written whole (temporary file, then replace), so a failed
// write never leaves half a file where a reader looks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvalink {

bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes a temporary file beside path and puts it in place of path, so a
// failure never leaves a half-written file.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);
bool DeleteFileAt(const std::string& path);
// The names of the files (not folders) in a folder, as the system's own
// functions name them: bytes in the system code page, long names only.
// Empty when the folder cannot be read.
std::vector<std::string> FolderFileNames(const std::string& folder);
// The folder part of a path, with its trailing separator ("" when none).
std::string ExtractFilePath(const std::string& path);

}  // namespace orvalink
