// Rules of the server-data warning window that need no window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvalink {

inline constexpr const char* kWebPageOption = "Retrieve data from the VATSIM site \"who is online\" web-page";

// The information shown before the web page is chosen; empty for any other
// option text.
std::string WebPageOptionInfo(const std::string& optionText, const std::string& webPageUrl);

// Applies the "Data Servers List" boxes (checked = used) to the exclusion
// flags. Excluding every server is not allowed: then all flags are cleared
// and the function returns false (the caller shows AllServersExcludedText()).
bool ApplyServerExclusions(const std::vector<bool>& checked, std::vector<std::uint8_t>& excluded);
std::string AllServersExcludedText();

}  // namespace orvalink
