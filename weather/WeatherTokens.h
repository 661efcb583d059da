// Token helpers of the weather decoder's hot path: views into the report
// line, 1-based positions as the report grammar counts them.
#pragma once

#include <string_view>

#include "base/TextUtils.h"

namespace orvalink::wxtok {

// Characters from 1-based position pos, at most count of them, as a view;
// clamped to the text, empty for a count below 1.
inline std::string_view Copy(std::string_view t, int pos, int count) {
    if (pos < 1) {
        count -= 1 - pos;
        pos = 1;
    }
    if (count <= 0 || pos > static_cast<int>(t.size())) return {};
    return t.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(count));
}

inline bool IsNumber(std::string_view t) {
    int v;
    return TryParseInt(t, v);
}

// The number, or 0 when the text is none.
inline int IntOr0(std::string_view t) {
    int v;
    TryParseInt(t, v);
    return v;
}

// The report-kind words in the order of their texts (AAA and AMD amended,
// RRA and RTD delayed, CCA and COR corrected); -1 for any other token.
inline int ReportKindIndex(std::string_view t) {
    static constexpr std::string_view kinds[6] = {"AAA", "AMD", "RRA", "RTD", "CCA", "COR"};
    for (int k = 0; k < 6; ++k)
        if (t == kinds[k]) return k;
    return -1;
}

}  // namespace orvalink::wxtok
