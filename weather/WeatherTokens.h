// Small token helpers of the weather decoder's hot path: views into the
// report line, 1-based positions as the report grammar counts them.
#pragma once

#include <climits>
#include <string_view>

namespace orvalink::wxtok {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool StartsWith(std::string_view t, std::string_view prefix) {
    return t.size() >= prefix.size() && t.compare(0, prefix.size(), prefix) == 0;
}

// Characters from 1-based position pos, at most count of them; clamped to the
// text, empty for a count below 1.
inline std::string_view Copy(std::string_view t, int pos, int count) {
    if (count <= 0 || pos > static_cast<int>(t.size())) return {};
    if (pos < 1) {
        count -= 1 - pos;
        pos = 1;
        if (count <= 0) return {};
    }
    return t.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(count));
}

// 1-based position of the first occurrence, 0 when none.
inline int Pos(std::string_view needle, std::string_view t) {
    const size_t at = t.find(needle);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Everything <= ' ' off both ends.
inline std::string_view Trim(std::string_view t) {
    size_t b = 0, e = t.size();
    while (b < e && static_cast<unsigned char>(t[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(t[e - 1]) <= ' ') --e;
    return t.substr(b, e - b);
}

// A decimal 32-bit integer with an optional sign; value is 0 on failure.
inline bool TryParseInt(std::string_view t, int& value) {
    value = 0;
    size_t k = 0;
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        k = 1;
    }
    if (k == t.size()) return false;
    long long v = 0;
    for (; k < t.size(); ++k) {
        if (!IsDigit(t[k])) return false;
        v = v * 10 + (t[k] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

inline bool IsNumber(std::string_view t) {
    int v;
    return TryParseInt(t, v);
}

inline int IntOr0(std::string_view t) {
    int v;
    TryParseInt(t, v);
    return v;
}

// True when every character is "/" (also for an empty text).
inline bool IsAllSlashes(std::string_view t) {
    for (char c : t)
        if (c != '/') return false;
    return true;
}

}  // namespace orvalink::wxtok
