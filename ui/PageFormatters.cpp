/*
 * Turns raw data-table fields into column texts. It formats controller levels or booking dates for
 * each network, the time logged since a logon stamp, and descriptions of staff callsigns. Staff
 * descriptions are looked up in fixed code tables, one set for networks 1 and 2 and another for
 * network 3. Copy and CopyAt count from 1, while ReadDigits counts from 0.
 */
#include "ui/PageFormatters.h"

#include "base/Clock.h"
#include "base/TextUtils.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace orvalink {
namespace {

std::string CopyAt(const std::string& s, std::size_t from, std::size_t count) {
    // Clamping count lets callers pass std::string::npos for "to the end" without overflowing the
    // int conversion.
    if (count > s.size()) count = s.size();
    return Copy(s, static_cast<int>(from), static_cast<int>(count));
}

bool ReadDigits(const std::string& s, std::size_t from, std::size_t count, int& out) {
    // Fails on a short string or on any non-digit. out is written only on success.
    if (from + count > s.size()) return false;
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!IsAsciiDigit(s[i])) return false;
        value = value * 10 + (s[i] - '0');
    }
    out = value;
    return true;
}

bool ValidDate(int y, int m, int d) { return y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m); }

// Both tables are indexed by rating minus one, so ratings 1 to 12 map to the 12 entries.
const char* const kLevelsVatsim[] = {"OBS", "STU", "STU+", "STU+", "CTR", "CTR+",
                                     "CTR+", "INS", "INS+", "INS+", "SUP", "ADM"};
const char* const kLevelsIvao[] = {"OBS", "S1", "S2", "S3", "C1", "C2",
                                   "C3", "I1", "I2", "I3", "SUP", "ADM"};
const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Replaces the first occurrence of `what` (ASCII case-insensitive when asked).
void ReplaceFirst(std::string& s, const std::string& what, const std::string& with, bool ignoreCase) {
    // Searching an upper-cased copy keeps the match position valid for s, because ASCII
    // upper-casing does not change the length.
    const std::string hay = ignoreCase ? UpperCase(s) : s;
    const std::string needle = ignoreCase ? UpperCase(what) : what;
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
// The array holds 16 entries. The last four (AM, AS, NA and SA) are labelled "Division" instead of
// "Region".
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
    // Dashes are removed before reading codes at 1-based position 4. "VAT-EUD" becomes "VATEUD",
    // code3 "EUD" finds "Europe Division", and the result is "VATSIM staff (Europe Division)".
    if (callsign.rfind("VAT", 0) == 0) {
        std::string compact;
        for (char c : callsign)
            if (c != '-') compact.push_back(c);
        callsign = compact;
        const std::string code3 = CopyAt(callsign, 4, 3);
        const std::string code2 = CopyAt(callsign, 4, 2);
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
                    // "VATEU" gives code2 "EU" at index 4, which is below 12, so the result reads
                    // "Europe Region".
                    region = std::string(kVatsimRegions[i].name) +
                             (i < kVatsimRegionCount ? " Region" : " Division");
                    break;
                }
            }
        }
        if (result.empty()) result = region.empty() ? "VATSIM staff" : "VATSIM staff (" + region + ")";
    }
    // "_SUP" is searched in the callsign before the dashes were removed. It adds " - Supervisor"
    // to a staff text, or stands alone when there is none.
    if (original.find("_SUP") != std::string::npos)
        result = result.empty() ? "VATSIM Supervisor" : result + " - Supervisor";
    return result;
}

std::string DescribeIvao(std::string callsign,
                         const std::function<std::string(const std::string&)>& firName) {
    // Underscores become dashes, so "IVAO_PRE" reads as "IVAO-PRE", and the text from position 6
    // ("PRE") finds "President".
    for (char& c : callsign)
        if (c == '_') c = '-';
    if (callsign.rfind("IVAO-", 0) == 0) {
        if (const char* role = Find(kIvaoHeadquarters, CopyAt(callsign, 6, std::string::npos)))
            return std::string("IVAO HQ staff (") + role + ")";
        return {};
    }
    // "EDGG-CH" has "-CH" at positions 5 to 7, and its first four characters are passed to
    // firName. A 'C' at position 6 gives Chief, while "-ACH" has 'A' there and gives Assistant
    // Chief. An empty FIR name gives no description.
    if (CopyAt(callsign, 5, 3) == "-CH" || CopyAt(callsign, 5, 4) == "-ACH") {
        const std::string fir = firName ? firName(CopyAt(callsign, 1, 4)) : std::string();
        if (!fir.empty())
            return "IVAO staff (" + fir + (CopyAt(callsign, 6, 1) == "C" ? " Chief" : " Assistant Chief") + ")";
        return {};
    }
    if (CopyAt(callsign, 3, 1) == "-") {
        if (const char* division = Find(kIvaoDivisions, CopyAt(callsign, 1, 2))) {
            const std::string rest = CopyAt(callsign, 3, std::string::npos);
            for (const CodeName& role : kIvaoDivisionRoles) {
                const std::string key = std::string("-") + role.code;
                // Roles are tried in table order, and each must only prefix the rest. "DE-DIR"
                // gives Germany's Director, and trailing characters after the role code are
                // ignored.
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
        std::string level = Trim(value);
        // A network 1 level is text. "Senior Controller" becomes "+ CTRtroller", so '+' leads,
        // characters 3 to 5 give "CTR", and the result is "CTR+". Other text keeps its first three
        // characters, upper-cased.
        ReplaceFirst(level, "Con", "CTR", true);
        ReplaceFirst(level, "Senior", "+", false);
        if (!level.empty() && level[0] == '+') return UpperCase(CopyAt(level, 3, 3)) + "+";
        return UpperCase(CopyAt(level, 1, 3));
    }
    if (bookingMode) {
        int y = 0, m = 0, d = 0;
        // Booking dates must be exactly 8 digits and form a real calendar date; anything else
        // gives an empty text.
        if (value.size() != 8 || !ReadDigits(value, 0, 4, y) || !ReadDigits(value, 4, 2, m) ||
            !ReadDigits(value, 6, 2, d) || !ValidDate(y, m, d))
            return {};
        const int weekday = DayOfWeek(y, m, d);
        char text[64];
        // This gives the weekday abbreviation, a two-digit day, the full month name and a
        // four-digit year. kDayNames is indexed from Sunday.
        std::snprintf(text, sizeof(text), "%s %02d %s %04d", kDayNames[weekday], d, kMonthNames[m - 1], y);
        return text;
    }
    const std::string trimmed = Trim(value);
    int rating = 0;
    // Only one or two digits from 1 to 12 count. Networks below 3 use the VATSIM table and every
    // other network uses the IVAO table.
    if (trimmed.empty() || trimmed.size() > 2 || !ReadDigits(trimmed, 0, trimmed.size(), rating) ||
        rating < 1 || rating > 12)
        return {};
    return currentNetwork < 3 ? kLevelsVatsim[rating - 1] : kLevelsIvao[rating - 1];
}

// Prefiled flights carry the zero date "00010101000000" as their logon time;
// no stamp from before the networks existed is a real logon.
constexpr int kFirstLogonYear = 1990;

std::string FormatTimeLogged(const std::string& stamp, std::int64_t nowUtcSeconds) {
    int y, mo, d, h, mi;
    // The 14-character stamp is read as yyyymmddhhnnss. The last two characters are not checked.
    if (stamp.size() != 14 || !ReadDigits(stamp, 0, 4, y) || !ReadDigits(stamp, 4, 2, mo) ||
        !ReadDigits(stamp, 6, 2, d) || !ReadDigits(stamp, 8, 2, h) || !ReadDigits(stamp, 10, 2, mi) ||
        !ValidDate(y, mo, d) || h > 23 || mi > 59 || y < kFirstLogonYear)
        return {};
    // The logon must count seconds from the same origin as nowUtcSeconds for the difference to
    // mean anything.
    const std::int64_t logon = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60;
    // Minutes are rounded half to even, so 5430 seconds (90.5 minutes) give 90. A logon in the
    // future or in the current moment gives an empty text.
    const long minutes = static_cast<long>(RoundHalfEven(static_cast<double>(nowUtcSeconds - logon) / 60.0));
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
    const std::string upper = UpperCase(callsign);
    if (currentNetwork == 1 || currentNetwork == 2)
        result = DescribeVatsim(upper);
    else if (currentNetwork == 3)
        result = DescribeIvao(upper, firName);
    // Unknown networks, and callsigns that no rule matches, fall back to "Unidentified Callsign"
    // for "#UNI" and to "Observer" for any other code.
    if (result.empty()) result = positionCode == "#UNI" ? "Unidentified Callsign" : "Observer";
    return result;
}

}  // namespace orvalink
