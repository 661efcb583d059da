// Splitting a record at a separator into trimmed fields numbered from 1, and
// finding line breaks: the two scans every reader of network and reference
// files runs over each line, kept here so every layer shares one version.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvalink {

// Splits text at separator into trimmed fields numbered from 1. fields is
// resized to maxFields + 1 and every entry 0..maxFields starts empty, so
// fields[n] is safe for any n <= maxFields. Returns the field count:
//   ""   -> 0        "a:b"  -> 2 (a, b)      "a:b:" -> 2
//   "a::b" -> 3      "  x " -> 1             "a:b:c" with max 2 -> 2 (a, b)
int SplitFields(std::string_view text, char separator, std::vector<std::string>& fields, int maxFields);
// The same as views into text (valid while text is).
int SplitFieldViews(std::string_view text, char separator, std::vector<std::string_view>& fields, int maxFields);
// Position of the first CR or LF in text at or after from; text.size()
// when there is none.
std::size_t FindLineBreak(std::string_view text, std::size_t from);

}  // namespace orvalink
