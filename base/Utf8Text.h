// Network files written by newer servers carry names in UTF-8, and a
// settings file may be kept in UTF-8, while the program keeps all text as
// Windows-1252 bytes. A field is recoded only when
// it is valid UTF-8 holding multi-byte sequences, so older Windows-1252
// files (whose accented bytes are almost never valid UTF-8) read unchanged.
#pragma once

#include <string>
#include <string_view>

namespace orvalink {

// True when field is valid UTF-8 with at least one multi-byte sequence; out
// then holds it in Windows-1252, '?' standing for characters that code page
// lacks. False (out untouched) for plain ASCII and for anything else.
bool Utf8FieldToWindows1252(std::string_view field, std::string& out);
// The text in UTF-8; the five bytes Windows-1252 leaves undefined become the
// control characters of the same number, as the system converts them.
std::string Windows1252ToUtf8(std::string_view text);
// The way back: valid UTF-8 with multi-byte sequences recoded ('?' for
// characters the code page lacks), anything else kept as it is.
std::string Utf8TextToWindows1252(std::string_view text);

}  // namespace orvalink
