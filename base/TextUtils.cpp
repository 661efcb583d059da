/*
 * String and number helpers used throughout the program. Copy and Pos are 1-based and give an
 * empty string or 0 instead of failing. The rest cover trimming, ASCII case, case-blind
 * comparison, replacing, strict integer and decimal parsing, half-to-even rounding, and fixed or
 * zero-padded formatting. Every parser sets its output to 0 first, so a failed parse leaves 0.
 */
#include "base/TextUtils.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace orvalink {

std::string Copy(std::string_view text, int index, int count)
{
    // Positions are 1-based and an index below 1 starts at the beginning; substr caps the count,
    // so Copy("ABCDE", 4, 10) gives "DE".
    if (index < 1)
        index = 1;
    if (count < 1 || static_cast<std::size_t>(index) > text.size())
        return {};
    return std::string(text.substr(static_cast<std::size_t>(index) - 1, static_cast<std::size_t>(count)));
}

std::string CopyFrom(std::string_view text, int index)
{
    if (index < 1)
        index = 1;
    if (static_cast<std::size_t>(index) > text.size())
        return {};
    return std::string(text.substr(static_cast<std::size_t>(index) - 1));
}

int Pos(std::string_view sub, std::string_view text)
{
    return PosFrom(sub, text, 1);
}

int PosFrom(std::string_view sub, std::string_view text, int offset)
{
    // 0 means not found, because positions are 1-based: PosFrom("b", "abab", 3) finds index 3 and
    // returns 4.
    if (sub.empty() || offset < 1 || static_cast<std::size_t>(offset) > text.size())
        return 0;
    std::size_t at = text.find(sub, static_cast<std::size_t>(offset) - 1);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps, so a prefix longer than the text compares unequal instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string_view TrimView(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlankByte(text[b]))
        ++b;
    while (e > b && IsBlankByte(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

std::string Trim(std::string_view text)
{
    return std::string(TrimView(text));
}

std::string TrimLeft(std::string_view text)
{
    std::size_t b = 0;
    while (b < text.size() && IsBlankByte(text[b]))
        ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text)
{
    std::size_t e = text.size();
    while (e > 0 && IsBlankByte(text[e - 1]))
        --e;
    return std::string(text.substr(0, e));
}

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = UpCaseChar(c);
    return out;
}

std::string LowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowCaseChar(c);
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    // Checking the length first skips the scan for texts of different sizes.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int CompareText(std::string_view a, std::string_view b)
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes compare as unsigned after UpCaseChar, so a byte above 127 orders after every ASCII
        // letter.
        int ca = static_cast<unsigned char>(UpCaseChar(a[i]));
        int cb = static_cast<unsigned char>(UpCaseChar(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    // On a common prefix, the shorter text sorts first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareStr(std::string_view a, std::string_view b)
{
    int r = a.compare(b);  // char_traits<char>::compare orders as unsigned char
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

// Scans left to right and steps past each match, so matches never overlap: replacing "aa" in "aaa"
// changes only the first two characters.
template <typename Match>
std::string ReplaceWith(std::string_view text, std::string_view from, std::string_view to, Match match)
{
    if (from.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.size() - i >= from.size() && match(text.substr(i, from.size()), from)) {
            out.append(to);
            i += from.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return std::string(text);
    // Whole runs between the matches at once: ATIS texts are long.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    // Searching resumes just past the last match, so inserted text is never rescanned:
    // ReplaceAll("aaa", "a", "aa") gives "aaaaaa".
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, i)) {
        out.append(text.substr(i, at - i)).append(to);
        i = at + from.size();
    }
    out.append(text.substr(i));
    return out;
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to)
{
    return ReplaceWith(text, from, to, [](std::string_view a, std::string_view b) { return SameText(a, b); });
}

bool TryParseInt64(std::string_view text, std::int64_t& value)
{
    value = 0;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A lone sign or an empty text is rejected.
    if (i >= text.size())
        return false;
    // Accumulate negatively so the most negative value fits. Below the
    // cutoff another digit overflows; at it, only a digit past the last one
    // of the lowest value does.
    std::int64_t acc = 0;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t cutoff = lowest / 10;
    // For the int64 minimum, cutoff is -922337203685477580 and lastDigit is 8, so at the cutoff a
    // final 8 is still taken and a 9 overflows.
    constexpr int lastDigit = static_cast<int>(-(lowest % 10));
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]))
            return false;
        const int digit = text[i] - '0';
        if (acc < cutoff || (acc == cutoff && digit > lastDigit))
            return false;
        acc = acc * 10 - digit;
    }
    if (!negative) {
        // Only the minimum has no positive counterpart: "9223372036854775808" without '-'
        // accumulates to lowest and is refused.
        if (acc == lowest)
            return false;
        acc = -acc;
    }
    value = acc;
    return true;
}

bool TryParseInt(std::string_view text, int& value)
{
    value = 0;
    std::int64_t v = 0;
    // Parsing in 64 bits and then checking the range makes text such as "3000000000" fail instead
    // of wrapping.
    if (!TryParseInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(v);
    return true;
}

namespace {

// Digits with at most one point, 15 digits at most in all: the digits as a
// whole number and the power of ten below it are both exact doubles, so
// their quotient is the correctly rounded value, the same double a full
// conversion gives. Anything else is left to the full conversion.
bool SimpleDecimal(std::string_view t, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                         1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // More than 16 characters cannot be 15 digits plus one point.
    if (t.size() > 16)
        return false;
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (char c : t) {
        if (IsAsciiDigit(c)) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
            // decimals counts the digits after the point: "12.50" gives digits 1250 and decimals
            // 2, so the value is 1250 / 100 = 12.5.
            if (decimals >= 0)
                ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    // A bare "." has no digits and goes on to the full path, which rejects it as well.
    if (count == 0 || count > 15)
        return false;
    value = static_cast<double>(digits) / kPowers[decimals < 0 ? 0 : decimals];
    return true;
}

}  // namespace

bool TryParseDecimal(std::string_view text, double& value)
{
    value = 0;
    std::string_view t = TrimView(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    double v = 0;
    if (SimpleDecimal(t, v)) {
        value = negative ? -v : v;
        return true;
    }
    // from_chars would also take "inf", "nan" and a second sign; allow only a
    // plain decimal mantissa here.
    if (t.empty() || !(IsAsciiDigit(t[0]) || t[0] == '.'))
        return false;
    // A digit must follow any leading points, so ".e5" is refused.
    bool digit = false;
    for (char c : t) {
        if (IsAsciiDigit(c)) {
            digit = true;
            break;
        }
        if (c != '.')
            break;
    }
    if (!digit)
        return false;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // The whole text must be consumed and the result must be finite, so "1.5x" fails and "1e400"
    // fails on its range error.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
        return false;
    value = negative ? -v : v;
    return true;
}

std::int64_t RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it is clamped.
    const double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself is in range and passes through llrint exactly.
    if (value < -limit)
        return std::numeric_limits<std::int64_t>::min();
    // llrint rounds as nearbyint does (the current mode, ties to even) and
    // is a single instruction where nearbyint is a library call.
    return static_cast<std::int64_t>(std::llrint(value));
}

int RoundToInt(double value)
{
    std::int64_t v = RoundHalfEven(value);
    // Clamps instead of wrapping: 3e9 gives the int maximum.
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string FormatFixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // When the fixed text does not fit in buf, to_chars reports an error and the result is empty.
    if (ec != std::errc())
        return {};
    std::string out(buf, end);
    // A negative value that rounds to zero, such as -0.001 with 2 decimals, would print "-0.00";
    // only its sign is erased.
    if (out == "-0" || (StartsWith(out, "-0.") && out.find_first_not_of("-0.") == std::string::npos))
        out.erase(0, 1);  // no "-0.00"
    return out;
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

std::string ZeroPad(std::int64_t value, int width)
{
    // The negation is done in unsigned arithmetic, so the int64 minimum also has a magnitude. The
    // sign goes outside the padding: ZeroPad(-7, 3) gives "-007".
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace orvalink
