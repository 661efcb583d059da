#include "data/AuxiliaryUnit.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvalink {

bool SafeStrToInt(std::string_view text, int& value)
{
    return TryParseInt(text, value);
}

bool IsValidFileName(std::string_view text)
{
    return !text.empty() && text.find_first_of("!\"*/:<>?\\|") == std::string_view::npos;
}

namespace {

// Bit k set when text[k] is the separator, for k below 64 and below size.
std::uint64_t SeparatorMask(const char* text, std::size_t size, char separator)
{
    std::uint64_t mask = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    // Whole blocks of sixteen bytes inside the text; the rest one by one.
    const __m128i pattern = _mm_set1_epi8(separator);
    for (; k + 16 <= size && k < 64; k += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
        const auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern)));
        mask |= static_cast<std::uint64_t>(bits) << k;
    }
#endif
    for (; k < size && k < 64; ++k)
        mask |= static_cast<std::uint64_t>(text[k] == separator) << k;
    return mask;
}

// The text from b to e without the blanks at either end.
inline std::string_view TrimmedPart(const char* data, std::size_t b, std::size_t e)
{
    while (b < e && IsBlankByte(data[b]))
        ++b;
    while (e > b && IsBlankByte(data[e - 1]))
        --e;
    return std::string_view(data + b, e - b);
}

// SplitFieldViews into fields already sized, leaving those past the count.
int SplitInto(std::string_view text, char separator, std::vector<std::string_view>& fields, int maxFields)
{
    if (text.empty() || maxFields == 0)
        return 0;
    const std::string_view rest = TrimView(text);
    const char* const data = rest.data();
    const std::size_t size = rest.size();
    std::string_view* const first = fields.data() + 1;
    std::string_view* const last = first + maxFields;
    std::string_view* out = first;
    std::size_t start = 0;
    // Sixty-four bytes at a time: a mask of the separators among them, taken
    // lowest first. Fields are short, so this beats a search per field, and
    // a line takes only a few rounds of the outer loop.
    for (std::size_t i = 0; i < size; i += 64) {
        std::uint64_t mask = SeparatorMask(data + i, size - i, separator);
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
            mask &= mask - 1;
            *out++ = TrimmedPart(data, start, at);
            start = at + 1;
            if (out == last)
                return maxFields;
        }
    }
    if (out == first) {
        *out = rest;  // no separator: the whole text is the one field
        return 1;
    }
    // A separator at the end closes the last field; none is added then.
    if (start < size)
        *out++ = TrimmedPart(data, start, size);
    return static_cast<int>(out - first);
}

}  // namespace

std::size_t FindLineBreak(std::string_view text, std::size_t from)
{
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    // One pass for either byte, sixteen bytes at a time: a file with only one
    // kind of line end is still read in linear time.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    for (; i < size; ++i)
        if (data[i] == '\r' || data[i] == '\n')
            return i;
    return size;
}

int SplitFieldViews(std::string_view text, char separator, std::vector<std::string_view>& fields, int maxFields)
{
    if (maxFields < 0)
        maxFields = 0;
    // Every field past the count reads empty: the ones not reached are
    // cleared at the end rather than all of them up front.
    fields.resize(static_cast<std::size_t>(maxFields) + 1);
    fields[0] = std::string_view();
    const int count = SplitInto(text, separator, fields, maxFields);
    std::fill(fields.begin() + count + 1, fields.end(), std::string_view());
    return count;
}

int SplitFields(std::string_view text, char separator, std::vector<std::string>& fields, int maxFields)
{
    std::vector<std::string_view> views;
    const int count = SplitFieldViews(text, separator, views, maxFields);
    fields.resize(views.size());
    for (std::size_t i = 0; i < views.size(); ++i)
        fields[i].assign(views[i]);
    return count;
}

int FindInList(const std::vector<std::string>& list, std::string_view text)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

std::string StripDigits(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!IsAsciiDigit(c))
            out.push_back(c);
    return out;
}

std::string HtmlCellText(std::string_view text)
{
    std::string s = text.empty() ? std::string(" ") : std::string(text);
    if (!s.empty() && s[0] == '<') {
        while (!s.empty() && s[0] == '<') {
            // An unterminated tag swallows the rest instead of looping forever.
            std::size_t close = s.find('>');
            s = close == std::string::npos ? std::string() : Trim(std::string_view(s).substr(close + 1));
            if (s.empty())
                s.assign(1, ' ');
        }
        std::size_t open = s.find('<');
        s = Trim(std::string_view(s).substr(0, open));
    }
    return ReplaceAllNoCase(s, "&nbsp;", "");
}

std::string HostOfUrl(std::string_view url)
{
    if (StartsWith(url, "http://"))
        url.remove_prefix(7);
    return std::string(url.substr(0, url.find('/')));
}

std::string ScrambleText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(c ^ 0x17);
    return out;
}

std::string UnscrambleText(std::string_view text)
{
    return ScrambleText(text);
}

std::string FixLineBreaksText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16 + 8);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // One line: up to a CR (with its LF, if any); lone LFs inside it
        // become CR LF too.
        while (i < bytes.size() && bytes[i] != '\r') {
            if (bytes[i] == '\n')
                out.push_back('\r');
            out.push_back(bytes[i++]);
        }
        out.append("\r\n");
        if (i < bytes.size()) {
            ++i;  // the CR
            if (i < bytes.size() && bytes[i] == '\n')
                ++i;
        }
    }
    out.append("\r\n\r\n");
    return out;
}

bool FixLineBreaks(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    return WriteWholeFile(path, FixLineBreaksText(bytes));
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // The whole file straight into the text; the reads after it still take
    // whatever is there, should the file have grown meanwhile.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        }
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool FileExists(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool DeleteFileAt(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

std::string ExtractFilePath(const std::string& path)
{
    std::size_t at = path.find_last_of("/\\:");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

bool WriteWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    // Where rename does not replace an existing file (Windows), move the old
    // one aside first and put it back if the new one cannot take its place.
    const std::string backup = path + ".bak";
    std::remove(backup.c_str());
    if (std::rename(path.c_str(), backup.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::rename(backup.c_str(), path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    std::remove(backup.c_str());
    return true;
}

double HaversineNm(double lat1Rad, double lon1Rad, double cosLat1, double lat2Rad, double lon2Rad, double cosLat2)
{
    double s1 = std::sin((lat1Rad - lat2Rad) / 2);
    double s2 = std::sin((lon1Rad - lon2Rad) / 2);
    double a = s1 * s1 + cosLat1 * cosLat2 * s2 * s2;
    // Rounding can push a just past 1 for antipodal points; arcsin would fail.
    if (a > 1.0)
        a = 1.0;
    if (a < 0.0)
        a = 0.0;
    return std::asin(std::sqrt(a)) * 21600.0 / std::numbers::pi;
}

double GreatCircleDistanceNm(double lat1, double lon1, double lat2, double lon2)
{
    lat1 *= kRadiansPerDegree;
    lon1 *= kRadiansPerDegree;
    lat2 *= kRadiansPerDegree;
    lon2 *= kRadiansPerDegree;
    return HaversineNm(lat1, lon1, std::cos(lat1), lat2, lon2, std::cos(lat2));
}

std::string GreatCircleDistance(std::string_view lat1, std::string_view lon1, std::string_view lat2,
                                std::string_view lon2)
{
    double a = 0, b = 0, c = 0, d = 0;
    if (!TryParseDecimal(lat1, a) || !TryParseDecimal(lon1, b) || !TryParseDecimal(lat2, c) ||
        !TryParseDecimal(lon2, d))
        return "N/A";
    double nm = GreatCircleDistanceNm(a, b, c, d);
    if (!std::isfinite(nm))
        return "N/A";
    return IntToStr(RoundHalfEven(nm));
}

std::string FlightStatusCode(std::string_view groundSpeed, std::string_view distFromDep, std::string_view distToDest)
{
    // "N/A" and anything not a whole number count as no distance; a negative
    // number is still below 5.
    auto miles = [](std::string_view text) -> std::int64_t {
        int d = 0;
        if (text == "N/A" || !SafeStrToInt(text, d))
            return -1;
        return d < 0 ? 0 : d;
    };
    return FlightStatusCodeNm(groundSpeed, miles(distFromDep), miles(distToDest));
}

std::string FlightStatusCodeNm(std::string_view groundSpeed, std::int64_t distFromDep, std::int64_t distToDest)
{
    int speed = 0;
    if (!SafeStrToInt(groundSpeed, speed))
        return {};
    if (speed > 60)
        return "1";
    if (distToDest >= 0 && distToDest < 5)
        return "3";
    if (distFromDep >= 0 && distFromDep < 5)
        return "2";
    return {};
}

const std::array<const char*, 12> kShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<const char*, 7> kShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::array<const char*, 12> kLongMonthNames = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};
const std::array<const char*, 7> kLongDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
const std::array<const char*, 10> kDefaultQuickCountries = {"Greece",      "United Kingdom", "Italy", "Germany",
                                                            "Netherlands", "Norway",         "USA",   "Canada",
                                                            "Australia",   "Japan"};
const std::array<const char*, 10> kDefaultQuickFirs = {"LGGG", "EGTT", "LIRR", "EDBB", "EHAA",
                                                       "ENOS", "KZNY", "CZUL", "YBBB", "RJTG"};
const std::array<const char*, 10> kDefaultQuickAirports = {"LGAV", "EGLL", "LIRF", "EDDT", "EHAM",
                                                           "ENGM", "KJFK", "CYUL", "YSSY", "RJAA"};

}  // namespace orvalink
