#include "ui/PageFormatters.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace orvalink {
namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

std::string TrimBlanks(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// 1-based substring that never throws.
std::string Copy(const std::string& s, std::size_t from, std::size_t count) {
    if (from < 1 || from > s.size()) return {};
    return s.substr(from - 1, count);
}

bool ReadDigits(const std::string& s, std::size_t from, std::size_t count, int& out) {
    if (from + count > s.size()) return false;
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    out = value;
    return true;
}

bool ValidDate(int y, int m, int d) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    int days = kDays[m - 1];
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) days = 29;
    return d <= days;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

const char* const kLevelsVatsim[] = {"OBS", "STU", "STU+", "STU+", "CTR", "CTR+",
                                     "CTR+", "INS", "INS+", "INS+", "SUP", "ADM"};
const char* const kLevelsIvao[] = {"OBS", "S1", "S2", "S3", "C1", "C2",
                                   "C3", "I1", "I2", "I3", "SUP", "ADM"};
const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Replaces the first occurrence of `what` (ASCII case-insensitive when asked).
void ReplaceFirst(std::string& s, const std::string& what, const std::string& with, bool ignoreCase) {
    const std::string hay = ignoreCase ? Upper(s) : s;
    const std::string needle = ignoreCase ? Upper(what) : what;
    std::size_t at = hay.find(needle);
    if (at != std::string::npos) s.replace(at, what.size(), with);
}

struct CodeName {
    const char* code;
    const char* name;
};

// Codes are looked up as in a separator-joined list: only a match at the
// start of an entry counts.
const char* FindCode(const CodeName* table, std::size_t count, std::string_view code) {
    for (std::size_t i = 0; i < count; ++i)
        if (code == table[i].code) return table[i].name;
    return nullptr;
}

const CodeName kVatsimRegions[] = {
    {"RS", "Republic of South Africa"}, {"JP", "Japan"}, {"KO", "Korea"}, {"RO", "Republic of China"},
    {"EU", "Europe"}, {"RU", "Russia"}, {"UK", "United Kingdom"}, {"CA", "Central America"},
    {"ME", "Mexico"}, {"US", "USA"}, {"PA", "Australia New Zealand, and Pacific Islands"},
    {"BR", "Brazil"}, {"AM", "Africa and Middle East"}, {"AS", "Asia"}, {"NA", "North America"},
    {"SA", "South America"}};
constexpr std::size_t kVatsimRegionCount = 12;  // the rest are divisions

const CodeName kVatsimFixedDivisions[] = {{"CAR", "Caribbean Division"},
                                          {"CAN", "Canada Division"},
                                          {"SAM", "South America Division"},
                                          {"EUD", "Europe Division"}};

const CodeName kIvaoHeadquarters[] = {
    {"PRE", "President"}, {"VPRE", "Vicepresident"}, {"DIR", "Executive Director"},
    {"ADIR", "Assistant Executive Director"}, {"NA", "Network Administrator"},
    {"ANA", "Assistant Network Administrator"}, {"WM", "Webmaster"}, {"AWM", "Assistant Webmaster"},
    {"AOD", "ATC Operations Director"}, {"AOAD", "ATC Operations Assistant Director"},
    {"FOD", "Flight Operations Director"}, {"FOAD", "Flight Operations Assistant Director"},
    {"ED", "Events Director"}, {"EAD", "Events Assistant Director"}, {"MD", "Members Director"},
    {"MAD", "Members Assistant Director"}, {"SOD", "Special Operations Director"},
    {"SOAD", "Special Operations Assistant Director"}, {"SDD", "Software Development Director"},
    {"SDAD", "Software Development Assistant Director"}, {"TD", "Training Director"},
    {"TAD", "Training Assistant Director"}, {"DBA", "Database Administrator"},
    {"ADBA", "Assistant Database Administrator."}};

const CodeName kIvaoDivisions[] = {
    {"AR", "Argentina"}, {"AU", "Australia"}, {"AT", "Austria"}, {"BE", "Belgium"}, {"BR", "Brazil"},
    {"CA", "Canada"}, {"CH", "Switzerland"}, {"CO", "Colombia"}, {"CZ", "Czech Republic"},
    {"DE", "Germany"}, {"DK", "Denmark"}, {"DZ", "Algeria"}, {"ES", "Spain"}, {"FR", "France"},
    {"GB", "Great Britain"}, {"GR", "Greece"}, {"IE", "Ireland"}, {"IL", "Israel"}, {"IN", "India"},
    {"IT", "Italy"}, {"MT", "Malta"}, {"MX", "Mexico"}, {"MY", "Malaysia"}, {"NL", "Nederlands"},
    {"NO", "Norway"}, {"PT", "Portugal"}, {"SG", "Singapore"}, {"TH", "Thailand"}, {"TR", "Turkey"},
    {"US", "United States of America"}, {"VE", "Venezuela"}, {"ZA", "South Africa"}};

const CodeName kIvaoDivisionRoles[] = {
    {"DIR", "Director"}, {"ADIR", "Assistant Director"}, {"AOC", "ATC Operations Coordinator"},
    {"AOAC", "ATC Operations Assistant Coordinator"}, {"FOC", "Flight Operations Coordinator"},
    {"FOAC", "Flight Operations Assistant Coordinator"}, {"EC", "Events Coordinator"},
    {"EAC", "Events Assistant Coordinator"}, {"MC", "Members Coordinator"},
    {"MAC", "Members Assistant Coordinator"}, {"SOC", "Special Operations Coordinator"},
    {"SOAC", "Special Operations Assistant Coordinator"}, {"TC", "Training Coordinator"},
    {"TAC", "Training Assistant Coordinator"}, {"WM", "Webmaster"}, {"AWM", "Assistant Webmaster."}};

template <std::size_t N>
const char* Find(const CodeName (&table)[N], std::string_view code) {
    return FindCode(table, N, code);
}

std::string DescribeVatsim(std::string callsign) {
    std::string result;
    const std::string original = callsign;
    if (callsign.rfind("VAT", 0) == 0) {
        std::string compact;
        for (char c : callsign)
            if (c != '-') compact.push_back(c);
        callsign = compact;
        const std::string code3 = Copy(callsign, 4, 3);
        const std::string code2 = Copy(callsign, 4, 2);
        std::string region;
        if (code3 == "SIM") {
            result = "VATSIM Founder";
        } else if (code3 == "GOV" || code2 == "GV") {
            result = "VATSIM Board of Governors VP";
        } else if (const char* division = Find(kVatsimFixedDivisions, code3)) {
            region = division;
        } else {
            for (std::size_t i = 0; i < std::size(kVatsimRegions); ++i) {
                if (code2 == kVatsimRegions[i].code) {
                    region = std::string(kVatsimRegions[i].name) +
                             (i < kVatsimRegionCount ? " Region" : " Division");
                    break;
                }
            }
        }
        if (result.empty()) result = region.empty() ? "VATSIM staff" : "VATSIM staff (" + region + ")";
    }
    if (original.find("_SUP") != std::string::npos)
        result = result.empty() ? "VATSIM Supervisor" : result + " - Supervisor";
    return result;
}

std::string DescribeIvao(std::string callsign,
                         const std::function<std::string(const std::string&)>& firName) {
    for (char& c : callsign)
        if (c == '_') c = '-';
    if (callsign.rfind("IVAO-", 0) == 0) {
        if (const char* role = Find(kIvaoHeadquarters, Copy(callsign, 6, std::string::npos)))
            return std::string("IVAO HQ staff (") + role + ")";
        return {};
    }
    if (Copy(callsign, 5, 3) == "-CH" || Copy(callsign, 5, 4) == "-ACH") {
        const std::string fir = firName ? firName(Copy(callsign, 1, 4)) : std::string();
        if (!fir.empty())
            return "IVAO staff (" + fir + (Copy(callsign, 6, 1) == "C" ? " Chief" : " Assistant Chief") + ")";
        return {};
    }
    if (Copy(callsign, 3, 1) == "-") {
        if (const char* division = Find(kIvaoDivisions, Copy(callsign, 1, 2))) {
            const std::string rest = Copy(callsign, 3, std::string::npos);
            for (const CodeName& role : kIvaoDivisionRoles) {
                const std::string key = std::string("-") + role.code;
                if (rest.compare(0, key.size(), key) == 0)
                    return std::string("IVAO ") + division + " division staff (" + role.name + ")";
            }
        }
    }
    return {};
}

}  // namespace

std::string FormatAtcLevel(const std::string& value, int currentNetwork, bool bookingMode) {
    if (currentNetwork == 1) {
        std::string level = TrimBlanks(value);
        ReplaceFirst(level, "Con", "CTR", true);
        ReplaceFirst(level, "Senior", "+", false);
        if (!level.empty() && level[0] == '+') return Upper(Copy(level, 3, 3)) + "+";
        return Upper(Copy(level, 1, 3));
    }
    if (bookingMode) {
        int y = 0, m = 0, d = 0;
        if (value.size() != 8 || !ReadDigits(value, 0, 4, y) || !ReadDigits(value, 4, 2, m) ||
            !ReadDigits(value, 6, 2, d) || !ValidDate(y, m, d))
            return {};
        const int weekday = static_cast<int>(((DaysFromCivil(y, m, d) % 7) + 11) % 7);  // 1970-01-01 was a Thursday
        char text[64];
        std::snprintf(text, sizeof(text), "%s %02d %s %04d", kDayNames[weekday], d, kMonthNames[m - 1], y);
        return text;
    }
    const std::string trimmed = TrimBlanks(value);
    int rating = 0;
    if (trimmed.empty() || trimmed.size() > 2 || !ReadDigits(trimmed, 0, trimmed.size(), rating) ||
        rating < 1 || rating > 12)
        return {};
    return currentNetwork < 3 ? kLevelsVatsim[rating - 1] : kLevelsIvao[rating - 1];
}

std::string FormatTimeLogged(const std::string& stamp, std::int64_t nowUtcSeconds) {
    int y, mo, d, h, mi;
    if (stamp.size() != 14 || !ReadDigits(stamp, 0, 4, y) || !ReadDigits(stamp, 4, 2, mo) ||
        !ReadDigits(stamp, 6, 2, d) || !ReadDigits(stamp, 8, 2, h) || !ReadDigits(stamp, 10, 2, mi) ||
        !ValidDate(y, mo, d) || h > 23 || mi > 59)
        return {};
    const std::int64_t logon = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60;
    const long minutes = std::lrint(static_cast<double>(nowUtcSeconds - logon) / 60.0);
    if (minutes <= 0) return {};
    char text[32];
    if (minutes < 60)
        std::snprintf(text, sizeof(text), "%4ld min", minutes);
    else
        std::snprintf(text, sizeof(text), "%2ld h %.2ld min", minutes / 60, minutes % 60);
    return text;
}

std::string DescribeStaffCallsign(const std::string& callsign, const std::string& positionCode,
                                  int currentNetwork,
                                  const std::function<std::string(const std::string&)>& firName) {
    std::string result;
    const std::string upper = Upper(callsign);
    if (currentNetwork == 1 || currentNetwork == 2)
        result = DescribeVatsim(upper);
    else if (currentNetwork == 3)
        result = DescribeIvao(upper, firName);
    if (result.empty()) result = positionCode == "#UNI" ? "Unidentified Callsign" : "Observer";
    return result;
}

}  // namespace orvalink
