/*
 * Builds the reason text for a download stopped at its size limit, using the largest unit that
 * divides the limit exactly.
 */
#include "data/HttpSource.h"

namespace orvalink {

std::string TooLargeReason(std::int64_t maxBytes) {
    constexpr std::int64_t kKilo = 1024, kMega = 1024 * 1024;
    std::string size;
    // 67108864 gives "64 MB", 3072 gives "3 KB" and 1536 gives "1536 bytes".
    if (maxBytes >= kMega && maxBytes % kMega == 0) size = std::to_string(maxBytes / kMega) + " MB";
    else if (maxBytes >= kKilo && maxBytes % kKilo == 0) size = std::to_string(maxBytes / kKilo) + " KB";
    else size = std::to_string(maxBytes) + " bytes";
    return "Document too large (more than " + size + ")";
}

}  // namespace orvalink
