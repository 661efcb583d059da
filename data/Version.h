// Program identity shown in captions and written to the settings file.
#pragma once

namespace orvalink {

inline constexpr const char* kApplicationTitle = "Orvalink";
inline constexpr const char* kMainCaption = "Orvalink 2.02";

}  // namespace orvalink
