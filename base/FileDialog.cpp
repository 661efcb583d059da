/*
 * Turns a '|'-separated filter into NUL-separated text ended by two NULs.
 */
#include "base/FileDialog.h"

namespace orvalink {

std::string DialogFilterText(std::string_view filter) {
    if (filter.empty()) return {};
    std::string text(filter);
    for (char& c : text)
        if (c == '|') c = '\0';
    if (text.back() != '\0') text.push_back('\0');
    text.push_back('\0');
    return text;
}

}  // namespace orvalink
