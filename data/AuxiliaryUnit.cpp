/*
 * Implements the shared helpers: text checks and cleanup, a self-inverse byte scramble, line-end
 * repair that rewrites a whole file, haversine distance in nautical miles, flight-plan speed
 * parsing, flight status codes and the program-wide name tables. None of them keeps state. The
 * distance helpers form a chain: GreatCircleDistance parses the texts, GreatCircleDistanceNm
 * converts degrees to radians and takes the cosines, and HaversineNm does the arithmetic.
 * FlightStatusCode works the same way, turning distance texts into numbers for FlightStatusCodeNm.
 */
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
    if (text.empty() || text.find_first_of("!\"*/:<>?\\|") != std::string_view::npos)
        return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ')
            return false;
    // The device names Windows reserves in every folder, whatever follows
    // the first dot and whatever blanks trail the name.
    const std::string stem = UpperCase(TrimRight(text.substr(0, text.find('.'))));
    // The stem is cut at the first dot, right-trimmed and upper-cased, so "nul .txt" gives "NUL"
    // and is refused.
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == device)
            return false;
    // COM1-COM9 and LPT1-LPT9, also with the superscript digits 1-3.
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
        std::string_view("123456789\xB9\xB2\xB3").find(stem[3]) != std::string_view::npos)
        return false;
    return true;
}


int FindInList(const std::vector<std::string>& list, std::string_view text)
{
    // A linear scan that returns on the first match, so the earliest of equal entries wins.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

std::string StripDigits(std::string_view text)
{
    std::string out;
    // The output is never longer than the input, so one reservation covers every push.
    out.reserve(text.size());
    for (char c : text)
        if (!IsAsciiDigit(c))
            out.push_back(c);
    return out;
}

std::string HtmlCellText(std::string_view text)
{
    std::string s = text.empty() ? std::string(" ") : std::string(text);
    // Text that does not start with a tag is kept whole, inner tags included; only the "&nbsp;"
    // removal applies to it.
    if (!s.empty() && s[0] == '<') {
        // Each pass drops one leading tag and trims: "<td><b>Name</b></td>" becomes
        // "<b>Name</b></td>", then "Name</b></td>", and the cut below at the next '<' leaves
        // "Name". A cell made only of tags ends as " ", which stops the loop.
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
    // XOR with one fixed byte undoes itself, so unscrambling is the same call.
    return ScrambleText(text);
}

std::string FixLineBreaksText(std::string_view bytes)
{
    std::string out;
    // Extra room for the CRs the loop may add, plus the four closing bytes.
    out.reserve(bytes.size() + bytes.size() / 16 + 8);
    std::size_t i = 0;
    // For "a\nb" the inner loop writes "a\r\nb", the line then gets "\r\n" and the tail adds
    // "\r\n\r\n". An empty input gives just "\r\n\r\n".
    while (i < bytes.size()) {
        // One line: up to a CR (with its LF, if any); lone LFs inside it
        // become CR LF too.
        while (i < bytes.size() && bytes[i] != '\r') {
            if (bytes[i] == '\n')
                out.push_back('\r');
            out.push_back(bytes[i++]);
        }
        out.append("\r\n");
        // Skips the CR that ended the line and an LF right after it, so CR LF counts as one line
        // end, not two.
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
    // A read failure returns before any write, so the file stays as it was.
    if (!ReadWholeFile(path, bytes))
        return false;
    return WriteWholeFile(path, FixLineBreaksText(bytes));
}


double HaversineNm(double lat1Rad, double lon1Rad, double cosLat1, double lat2Rad, double lon2Rad, double cosLat2)
{
    double s1 = std::sin((lat1Rad - lat2Rad) / 2);
    double s2 = std::sin((lon1Rad - lon2Rad) / 2);
    // The haversine term. The cosines come from the caller, so a position used in many pairs needs
    // its cosine computed only once.
    double a = s1 * s1 + cosLat1 * cosLat2 * s2 * s2;
    // Rounding can push a just past 1 for antipodal points; arcsin would fail.
    if (a > 1.0)
        a = 1.0;
    if (a < 0.0)
        a = 0.0;
    // asin(sqrt(a)) is half the central angle. Multiplying by 21600/pi gives nautical miles at one
    // NM per arc minute. Two points one degree of latitude apart give a ≈ 7.615e-5 and about 60.0
    // NM.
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
    // A non-finite distance also gives "N/A", so only a real number reaches the rounding.
    if (!std::isfinite(nm))
        return "N/A";
    return IntToStr(RoundHalfEven(nm));
}

bool FiledSpeedKnots(std::string_view text, double& knots)
{
    // Speed of sound at -56.5 C: 295.07 m/s.
    constexpr double kMachOneKnots = 295.07 * 3600.0 / 1852.0;
    text = TrimView(text);
    // A plain number is accepted before the speed-group form is tried.
    if (TryParseDecimal(text, knots)) return true;
    // A speed group is one letter plus 3 or 4 digits, and the digits are read as one decimal
    // integer.
    if (text.size() < 4 || text.size() > 5) return false;
    int value = 0;
    for (char c : text.substr(1)) {
        if (!IsAsciiDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    // The letter may be either case. "N0450" gives 450 knots, "K0830" gives 830 / 1.852 ≈ 448.2
    // knots and "M082" gives 0.82 × 573.57 ≈ 470.3 knots. Mach takes exactly three digits, so
    // "M0820" is refused.
    switch (UpCaseChar(text[0])) {
    case 'N': knots = value; return true;
    case 'K': knots = value / 1.852; return true;
    case 'M':
        if (text.size() != 4) return false;
        knots = value / 100.0 * kMachOneKnots;
        return true;
    default: return false;
    }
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
    // A ground speed that is not an integer gives "" whatever the distances are.
    int speed = 0;
    if (!SafeStrToInt(groundSpeed, speed))
        return {};
    // Speed is tested first, so anything above 60 is "1" even within 5 NM of an airport.
    // Destination comes before departure, so a short hop within 5 NM of both airports gives "3".
    if (speed > 60)
        return "1";
    if (distToDest >= 0 && distToDest < 5)
        return "3";
    if (distFromDep >= 0 && distFromDep < 5)
        return "2";
    return {};
}

// Index 0 is January here and Sunday in the day tables.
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
// Each default FIR is the one the reference data give its row's airport,
// as for a row the user changes.
const std::array<const char*, 10> kDefaultQuickFirs = {"LGGG", "EGTT", "LIRR", "EDWW", "EHAA",
                                                       "ENOS", "KZNY", "CZUL", "YGUN", "RJTG"};
// The three default tables run in parallel: entry i of each belongs to the same quick-button row.
const std::array<const char*, 10> kDefaultQuickAirports = {"LGAV", "EGLL", "LIRF", "EDDT", "EHAM",
                                                           "ENGM", "KJFK", "CYUL", "YSSY", "RJAA"};

}  // namespace orvalink
