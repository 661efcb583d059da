/*
 * Builds the texts of the server-data warning window and turns its check boxes into exclusion
 * flags, refusing a choice that would leave no server in use.
 */
#include "ui/ServerWarning.h"

#include <algorithm>

namespace orvalink {

std::string WebPageOptionInfo(const std::string& optionText, const std::string& webPageUrl) {
    if (optionText != kWebPageOption) return {};
    return "Data will be downloaded from the VATSIM site \"who is online\" web-page\r"
           "(" + webPageUrl + ")\r"
           "\r"
           "Note that the flight details window, the flight status icons, the ATC details window\r"
           "and the controllers voice icons will not be displayed";
}

// Only the first min(checked, excluded) flags are set from the boxes, each as 0 for a checked
// (used) server and 1 for an unchecked one.
bool ApplyServerExclusions(const std::vector<bool>& checked, std::vector<std::uint8_t>& excluded) {
    const std::size_t n = std::min(checked.size(), excluded.size());
    bool anyUsed = false;
    for (std::size_t i = 0; i < n; ++i) {
        excluded[i] = checked[i] ? 0 : 1;
        anyUsed = anyUsed || checked[i];
    }
    // With no pairs to compare, nothing is judged and true is returned. Otherwise, for example,
    // checked {false,false} first sets both flags to 1. Since none is used, the whole excluded
    // vector is then reset to 0 and false is returned.
    if (anyUsed || n == 0) return true;
    std::fill(excluded.begin(), excluded.end(), std::uint8_t{0});
    return false;
}

std::string AllServersExcludedText() {
    return "You have excluded all data servers\rThis is not allowed\rAll data servers have been included again";
}

}  // namespace orvalink
