/*
 * Decodes one METAR or TAF line into a TWeatherReport record through a single-use TDecoder. The
 * line is split into at most 100 trimmed tokens, which stay views into the caller's text. The
 * decoder then walks them in report order: station, kind and time, TAF validity or a change-group
 * header, wind, visibility, runway ranges, weather, sky, vertical visibility, temperatures,
 * pressure and the closing groups. Each step reads the current token only when it matches and
 * otherwise leaves it for the next step. Each returns false once there is no further token to move
 * to, which ends decoding, and malformed headers put ERROR! into Station.
 */
#include "weather/WeatherReport.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "data/ReferenceData.h"
#include "base/TextUtils.h"
#include "weather/WeatherTokens.h"

namespace orvalink {

// Sections are addressed by fixed offsets. WeatherGroups and recent weather use 0-29 through
// WeatherCodeIndex, and Sky uses 30-33 for the cover amounts. ReportKind uses 34 onwards, and
// ReadTurbulenceIcing uses 40-49 for turbulence and 50-59 for icing figures.
const char* const WeatherTexts[60] = {
    // weather codes, by position in the code list
    "In the vicinity", "Shallow", "Partial", "Patches", "Low drifting", "Blowing", "Showers",
    "Thunderstorm", "Freezing", "Drizzle", "Rain", "Snow", "Snow Grains", "Ice Crystals",
    "Ice Pellets", "Hail", "Small Hail", "Unknow Precipitation", "Mist", "Fog", "Smoke",
    "Volcanic Ash", "Widespread Dust", "Sand", "Haze", "Spray", "Well developed dust/sand whirls",
    "Squalls", "Funnel Cloud or Tornado/Waterspout", "Sandstorm",
    // cloud cover
    "Few (1/8-2/8)", "Scattered (3/8-4/8)", "Broken (5/8-7/8)", "Overcast (8/8)",
    // report kinds
    "Amended", "Amended", "Delayed", "Delayed", "Corrected", "Corrected",
    // turbulence intensity 0-9
    "None", "Light", "Moderate in clear air, occasional", "Moderate in clear air, frequent",
    "Moderate in cloud, occasional", "Moderate in cloud, frequent", "Severe in clear air, occasional",
    "Severe in clear air, frequent", "Severe in cloud, occasional", "Severe in cloud, frequent",
    // icing type 0-9
    "None", "Light", "Light in cloud", "Light in precipitation", "Moderate", "Moderate in cloud",
    "Moderate in precipitation", "Severe", "Severe in cloud", "Severe in precipitation"};

namespace {

using wxtok::Copy;
using wxtok::IntOr0;
using wxtok::IsNumber;

// Tokenize splits at most this many space-separated pieces, empty ones included, so the tail of a
// very long line is lost.
constexpr int kMaxTokens = 100;
// Fail writes this marker into Station in place of a station code when a line cannot be decoded.
const char kError[] = "ERROR!";

// Code-list index (0-29) of each pair of capital letters, -1 for the rest.
constexpr std::array<signed char, 26 * 26> MakeWeatherCodeTable() {
    // Thirty two-letter codes in the same order as WeatherTexts 0-29. The pair at position k maps
    // to k, so "RA", the eleventh pair, yields 10, which is "Rain".
    constexpr char codes[] = "VCMIPRBCDRBLSHTSFZDZRASNSGICPLGRGSUPBRFGFUVADUSAHZPYPOSQFCSS";
    std::array<signed char, 26 * 26> index{};
    // Value-initialised zeros would read as the first code, so every slot is first set to -1.
    for (auto& v : index) v = -1;
    // The slot of a pair is (first letter - 'A') * 26 + (second letter - 'A').
    for (int k = 0; k < 30; ++k) index[(codes[2 * k] - 'A') * 26 + (codes[2 * k + 1] - 'A')] = static_cast<signed char>(k);
    return index;
}
constexpr auto kWeatherCodes = MakeWeatherCodeTable();

// Returns the code-list index of a two-character piece, or -1 for any other length or for
// characters outside A-Z.
int WeatherCodeIndex(std::string_view pair) {
    if (pair.size() != 2) return -1;
    // Subtracting 'A' in unsigned arithmetic wraps bytes below 'A' to huge values, so the single
    // ">= 26" check rejects both ends.
    const unsigned a = static_cast<unsigned char>(pair[0]) - 'A';
    const unsigned b = static_cast<unsigned char>(pair[1]) - 'A';
    if (a >= 26 || b >= 26) return -1;
    return kWeatherCodes[a * 26 + b];
}

// Clamps a 64-bit value into int range, so rounded products of huge parsed numbers never wrap.
int Saturate(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// A visibility beyond any real one (a garbled group such as
// "P1342178/1SM") reads as more, or less, than the largest kept value.
int ClampVisibility(long long metres) {
    // Above the largest value it keeps the plus-one mark of a P prefix, and below its negative the
    // one-nearer-zero mark of an M prefix. The clamped value therefore still reads as more than or
    // less than.
    if (metres > kVisibilityLargest) return kVisibilityLargest + 1;
    if (metres < -kVisibilityLargest) return -(kVisibilityLargest - 1);
    return static_cast<int>(metres);
}

// round(value * factor / 100), halves to the even neighbour, in integers.
int RoundPercent(long long value, int factor) {
    // The product is taken in 64 bits. Division truncates toward zero, so a negative remainder is
    // moved into 0-99 by borrowing one from the quotient. Example: 20 with factor 54 gives 1080, q
    // 10, r 80, rounded to 11. 25 gives 1350, r 50, q 13 odd, so 14. -3 gives -162, then q -2, r
    // 38, so -2.
    const long long num = value * factor;
    long long q = num / 100;
    long long r = num % 100;
    if (r < 0) {
        r += 100;
        --q;
    }
    if (r > 50 || (r == 50 && (q & 1))) ++q;
    return Saturate(q);
}

// The text with a first "M" read as minus (and, with plus, "P" as plus).
std::string_view SignedCopy(std::string_view t, std::string& buffer, bool plus = true) {
    // Text without the prefix is returned as is. Otherwise the result points into buffer and is
    // valid only until buffer is next reused.
    if (t.empty() || (t[0] != 'M' && (!plus || t[0] != 'P'))) return t;
    buffer.assign(t);
    buffer[0] = t[0] == 'M' ? '-' : '+';
    return buffer;
}

// The calendar date of the current time; a whole station list is decoded at
// one time, so the last answer is kept.
DateTime Today(TDateTime nowUtc) {
    // Cached per thread and keyed on the exact nowUtc value, so any change recomputes. floor keeps
    // only the date part, and a non-finite time falls back to day 0.
    thread_local TDateTime lastNow = 0;
    thread_local DateTime lastToday = DecodeToMinute(0);
    if (nowUtc != lastNow) {
        lastToday = DecodeToMinute(std::isfinite(nowUtc) ? std::floor(nowUtc) : 0);
        lastNow = nowUtc;
    }
    return lastToday;
}

// Blanks and control characters off both ends (hot path: inline).
std::string_view TrimPiece(std::string_view t) {
    size_t b = 0, e = t.size();
    while (b < e && IsBlankByte(t[b])) ++b;
    while (e > b && IsBlankByte(t[e - 1])) --e;
    return t.substr(b, e - b);
}

// Empty text does not count as digits, so callers never read an empty number.
bool AllDigits(std::string_view t) {
    for (char c : t)
        if (!IsAsciiDigit(c)) return false;
    return !t.empty();
}

// Unchecked: callers must first make sure both characters are digits and present.
int TwoDigits(std::string_view t, size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); }

// Today's period group "ddhh/ddhh" (days 1-31, hours 0-24).
bool IsPeriodGroup(std::string_view t) {
    // Example "0618/0712": days 06 and 07, hours 18 and 12. Hour 24 is allowed; day 00 is not.
    if (t.size() != 9 || t[4] != '/' || !AllDigits(t.substr(0, 4)) || !AllDigits(t.substr(5))) return false;
    const int d1 = TwoDigits(t, 0), h1 = TwoDigits(t, 2), d2 = TwoDigits(t, 5), h2 = TwoDigits(t, 7);
    return d1 >= 1 && d1 <= 31 && d2 >= 1 && d2 <= 31 && h1 <= 24 && h2 <= 24;
}

// Today's "FMddhhmm" (day 1-31, hour 0-24, minute 0-59).
bool IsDatedFromGroup(std::string_view t) {
    if (t.size() != 8 || !StartsWith(t, "FM") || !AllDigits(t.substr(2))) return false;
    const int d = TwoDigits(t, 2), h = TwoDigits(t, 4), m = TwoDigits(t, 6);
    return d >= 1 && d <= 31 && h <= 24 && m <= 59;
}

// The older "FMhhmm" ("FMhh"): characters 3-6 a number, and not a garbled
// time ("FM2563"); eight characters are only ever the dated form.
bool IsFromGroup(std::string_view t) {
    // Copy takes a 1-based start here, so characters 3-6 are the hour and minute after "FM".
    // "FM12" passes with its two-digit number.
    if (!StartsWith(t, "FM") || t.size() == 8 || !IsNumber(Copy(t, 3, 4))) return false;
    const std::string_view hour = Copy(t, 3, 2), minute = Copy(t, 5, 2);
    if (hour.size() == 2 && AllDigits(hour) && TwoDigits(hour, 0) > 24) return false;
    return !(minute.size() == 2 && AllDigits(minute) && TwoDigits(minute, 0) > 59);
}

// The older period "hhhh" of a change group (hours 0-24).
bool IsHourPeriod(std::string_view t) {
    return t.size() == 4 && AllDigits(t) && TwoDigits(t, 0) <= 24 && TwoDigits(t, 2) <= 24;
}

// A forecast maximum or minimum "TX15/0612Z", "TNM02/0705Z": temperature
// (a leading M for minus), "/", day and hour, "Z".
bool ReadMaxMinTemperature(std::string_view t, TForecastTemp& out) {
    // Trace "TNM02/0705Z": the slash is at 5 with five characters after it. "M02" gives -2, then
    // day 7 and hour 5. Month is left 0 for callers to place with DayText.
    if (t.size() < 10 || t[0] != 'T' || (t[1] != 'X' && t[1] != 'N') || t.back() != 'Z') return false;
    const size_t slash = t.find('/');
    if (slash == std::string_view::npos || t.size() - slash != 6 || !AllDigits(t.substr(slash + 1, 4))) return false;
    std::string_view value = t.substr(2, slash - 2);
    const bool minus = !value.empty() && value[0] == 'M';
    if (minus) value.remove_prefix(1);
    // Only one or two digits are accepted, so "TX150/0612Z" fails.
    if (value.empty() || value.size() > 2 || !AllDigits(value)) return false;
    const int day = TwoDigits(t, slash + 1), hour = TwoDigits(t, slash + 3);
    if (day < 1 || day > 31 || hour > 24) return false;
    out.Kind = t[1];
    out.Temperature = minus ? -IntOr0(value) : IntOr0(value);
    out.Day = day;
    out.Hour = hour;
    out.Month = 0;
    return true;
}

// The month of a day of month given without one: of the months around
// the reference date that have the day, the one that puts it nearest.
bool PlaceDay(int day, const DateTime& ref, int& year, int& month) {
    // Tries the previous, same and next month, skipping months too short for the day; a tie keeps
    // the earlier month. Example: reference Jan 2 and day 30 give Dec 30 of the previous year (3
    // days off) over Jan 30 (28 days off), and February has no 30th.
    const std::int64_t refDays = DaysFromCivil(ref.year, ref.month, ref.day);
    bool found = false;
    std::int64_t best = 0;
    for (int shift = -1; shift <= 1; ++shift) {
        int y = ref.year, m = ref.month + shift;
        if (m < 1) {
            m = 12;
            --y;
        } else if (m > 12) {
            m = 1;
            ++y;
        }
        if (day < 1 || day > DaysInMonth(y, m)) continue;
        const std::int64_t distance = DaysFromCivil(y, m, day) - refDays;
        const std::int64_t size = distance < 0 ? -distance : distance;
        if (!found || size < best) {
            found = true;
            best = size;
            year = y;
            month = m;
        }
    }
    return found;
}

// "Dec 06 " for a day placed near the reference date; empty when it fits
// no month around it.
std::string DayText(int day, const DateTime& ref, DateTime* placed = nullptr) {
    int year = 0, month = 0;
    // The placed date has time zero. Callers use its month or pass it on as the reference for a
    // later day.
    if (!PlaceDay(day, ref, year, month)) return {};
    if (placed) *placed = DateTime{year, month, day, 0, 0, 0, 0};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s %02d ", ShortMonthName(month), day);
    return buf;
}

// "Dec 06 18:00 UTC to Dec 07 24:00 UTC" of a period group; the end day
// is placed after the start day (hour 24 is the end of its day).
std::string PeriodText(std::string_view t, const DateTime& ref) {
    DateTime start;
    std::string text = DayText(TwoDigits(t, 0), ref, &start);
    // Without a placed start, the end day is placed near the reference instead.
    if (text.empty()) start = ref;
    // Hours are copied as written, so "24" stays. Placing the end near the start carries a period
    // across a month end: a start of Dec 31 with end day 01 gives Jan 01.
    text.append(t.substr(2, 2)).append(":00 UTC to ").append(DayText(TwoDigits(t, 5), start));
    text.append(t.substr(7, 2)).append(":00 UTC");
    return text;
}

// "RE" and a pair ("RERA", any pair as before), or today's longer groups
// of letter pairs ("RESHRA", "RETSRA").
bool IsRecentWeather(std::string_view t) {
    // Odd lengths and anything not starting "RE" fail. A four-character group passes whatever its
    // pair; longer ones need capital letters throughout.
    if (t.size() < 4 || t.size() % 2 != 0 || !StartsWith(t, "RE")) return false;
    if (t.size() == 4) return true;
    for (size_t k = 2; k < t.size(); ++k)
        if (t[k] < 'A' || t[k] > 'Z') return false;
    return true;
}

// An automatic station's cloud whose amount it cannot tell: "///029///"
// (a height, no type), "//////CB", "///TCU" (a type, no height), "//////"
// (nothing measured). baseFeet is kWeatherNone without a height.
bool IsUnmeasuredCloud(std::string_view t, int& baseFeet, std::string_view& type) {
    // Trace "///029///": the rest "029///" gives 2900 feet, its trailing "///" is dropped, and the
    // empty type passes because a height was read. "///" alone has no height and is neither six
    // nor nine characters, so it fails.
    if (t.size() < 3 || t.substr(0, 3) != "///") return false;
    std::string_view rest = t.substr(3);
    baseFeet = kWeatherNone;
    if (rest.size() >= 3 && AllDigits(rest.substr(0, 3))) {
        // Three digits are hundreds of feet: 029 gives 0*1000 + 2*... read as 02 thousands plus 9
        // hundreds, 2900.
        baseFeet = TwoDigits(rest, 0) * 1000 + (rest[2] - '0') * 100;
        rest.remove_prefix(3);
    } else if (StartsWith(rest, "///")) {
        rest.remove_prefix(3);
    }
    if (rest == "///") rest = {};
    type = rest;
    if (type == "CB" || type == "TCU") return true;
    // Slashes alone stand for a cloud group only in its full six or nine
    // characters; "///" with a height is one too.
    return type.empty() && (baseFeet != kWeatherNone || t.size() == 6 || t.size() == 9);
}

// A turbulence ("5") or icing ("6") group of a forecast period: figure,
// base in hundreds of feet, thickness in thousands; "/" for what is not
// reported. False for any other token.
bool IsTurbulenceIcing(std::string_view t) {
    // Example "620304": icing, figure 2, base 030, thickness 4.
    if (t.size() != 6 || (t[0] != '5' && t[0] != '6')) return false;
    for (size_t k = 1; k < 6; ++k)
        if (!IsAsciiDigit(t[k]) && t[k] != '/') return false;
    return true;
}

class TDecoder {
public:
    // today_ is fixed at construction, so all day placement within one line uses one date.
    TDecoder(TWeatherReport& report, bool isTaf, bool quick, TDateTime nowUtc)
        : r_(report), isTaf_(isTaf), quick_(quick), today_(Today(nowUtc)) {}

    void Run(std::string_view text);

private:
    // Tokenize never stores an empty piece, so Cur()[0] is readable once Run has checked there are
    // at least two tokens.
    std::string_view Cur() const { return tok_[i_]; }
    // Moves past the current token; false when it was the last one.
    bool Consume() {
        // Stays on the last token instead of passing the end, so callers that get false stop
        // before reading past n_.
        if (i_ >= n_ - 1) return false;
        ++i_;
        return true;
    }
    // A filler of slashes is stepped over; before the sky, "//////" and
    // "/////////" are an automatic station's cloud group, which it reads.
    bool SkipSlashes() {
        const std::string_view t = Cur();
        // Before the sky, a six- or nine-slash token is left for Sky to read as an unmeasured
        // cloud. Every other run of slashes, and every run once the sky has been read, is
        // consumed.
        return IsAllSlashes(t) && (skyRead_ || (t.size() != 6 && t.size() != 9)) ? Consume() : true;
    }
    // Only marks the record; the caller must still return false to stop decoding.
    void Fail() { r_.Station = kError; }
    DateTime ReferenceDay() const;

    void Tokenize(std::string_view text);
    void Reset();
    // Each returns false when decoding ends.
    bool ChangeGroupLine(bool& taken);
    void ForecastTemperatureLine();
    bool StationKindTime();
    bool ReportKind();
    bool Validity();
    bool Body();
    bool Wind();
    bool Visibility();
    bool DirectionalVisibility(std::string_view t, int& value, std::string& direction);
    bool RunwayVisualRanges();
    bool WeatherGroups();
    bool Sky();
    void SkipKindWords();
    void TakeTurbulenceIcing();
    void ReadTurbulenceIcing(std::string_view t);
    bool MaxMinTemperatures();
    bool Temperatures();
    bool RunwayState();
    void EndGroups();
    bool WindShear(std::string_view t);

    // The record being filled. Reset clears its fields first, so one record can be reused for many
    // lines.
    TWeatherReport& r_;
    bool isTaf_;
    // When set, Body stops right after the sky and vertical visibility.
    bool quick_;
    DateTime today_;
    // Set by Body on CAVOK. Sky then accepts without a sky token and leaves the current token in
    // place.
    bool cavok_ = false;
    bool skyRead_ = false;  // the sky groups have had their turn
    // Views into the text given to Run, valid only while that text lives; the record stores copies
    // of what it keeps.
    std::string_view tok_[kMaxTokens];
    int n_ = 0;
    // Index of the current token; Consume keeps it below n_.
    int i_ = 0;
    // Shared buffer for SignedCopy and runway parsing. Any view into it dies at its next use.
    std::string scratch_;
};

void TDecoder::Tokenize(std::string_view text) {
    text = TrimView(text);
    // A final '=' ends a report line and is dropped before splitting.
    if (!text.empty() && text.back() == '=') text = TrimView(text.substr(0, text.size() - 1));
    if (text.empty()) return;
    size_t pos = 0;
    // Splits at single spaces. Pieces between adjacent spaces trim to empty and are skipped, but
    // they still count against kMaxTokens.
    for (int fields = 0; fields < kMaxTokens; ++fields) {
        const size_t blank = text.find(' ', pos);
        const std::string_view piece =
            TrimPiece(text.substr(pos, blank == std::string_view::npos ? std::string_view::npos : blank - pos));
        if (!piece.empty()) tok_[n_++] = piece;
        if (blank == std::string_view::npos) break;
        pos = blank + 1;
    }
}

void TDecoder::Reset() {
    // Texts and counts are cleared. kWindNoGroup and kWeatherNone mark groups not present, and
    // PressureUnit "X" stands until a pressure group is read.
    r_.Station.clear();
    r_.ObservationTime = 0;
    r_.Validity.clear();
    r_.ChangeGroup.clear();
    r_.ReportKind.clear();
    r_.WindDirection = 0;
    r_.WindVariableFrom = 0;
    r_.WindVariableTo = 0;
    r_.WindSpeed = kWindNoGroup;
    r_.WindGust = 0;
    r_.Visibility = kWeatherNone;
    r_.VisibilityDirection.clear();
    r_.Visibility2 = kWeatherNone;
    r_.RvrCount = 0;
    r_.Weather.clear();
    r_.CloudCount = 0;
    r_.VerticalVisibility = kWeatherNone;
    r_.Temperature = kWeatherNone;
    r_.ForecastTempCount = 0;
    r_.TurbulenceIcing.clear();
    r_.DewPoint = kWeatherNone;
    r_.PressureUnit = "X";
    r_.RecentWeather.clear();
    r_.Remarks.clear();
    r_.WindShear.clear();
    r_.MinimumVisibility = kWeatherNone;
    r_.MinimumVisibilityDirection.clear();
    r_.RunwayStateCount = 0;
}

void TDecoder::Run(std::string_view text) {
    Reset();
    Tokenize(text);
    // Kind words and turbulence/icing groups are moved out first, so the positional checks below
    // see the station or change-group header at token 0.
    if (isTaf_) {
        SkipKindWords();
        TakeTurbulenceIcing();
    }
    // A line with fewer than two tokens, or with a first token under four characters, is marked as
    // an error; an empty line ends here too.
    if (n_ < 2 || tok_[0].size() < 4) return Fail();
    const std::string_view t1 = tok_[0];
    if (isTaf_ && (StartsWith(t1, "BECM") || StartsWith(t1, "TEMP") || StartsWith(t1, "PROB") ||
                   StartsWith(t1, "INTE") || StartsWith(t1, "FM"))) {
        bool taken = false;
        const bool more = ChangeGroupLine(taken);
        // A change-group line has no station or time, so its body starts right after the header.
        if (taken) {
            if (more) Body();
            return;
        }
    }
    TForecastTemp maxMin;
    // A TAF line that begins with a temperature group, in the older "T15/12Z" or the "TX15/0612Z"
    // form, holds forecast temperatures only.
    if (isTaf_ && ((t1.size() > 5 && t1[0] == 'T' && (IsAsciiDigit(t1[1]) || t1[1] == 'M') && IsAsciiDigit(t1[2])) ||
                   ReadMaxMinTemperature(t1, maxMin)))
        return ForecastTemperatureLine();
    // Otherwise the line is a full report: station, kind and time, then for a TAF the validity
    // period.
    if (!StationKindTime()) return;
    if (isTaf_ && !Validity()) return;
    Body();
}

// taken tells Run the line was handled as a change group, even when it failed. The result says
// whether a body follows.
bool TDecoder::ChangeGroupLine(bool& taken) {
    const std::string_view t1 = tok_[0];
    const std::string_view t2 = tok_[1];
    const bool fm = IsFromGroup(t1) || IsDatedFromGroup(t1);
    const bool prob = StartsWith(t1, "PROB");
    const bool period = IsPeriodGroup(t2);
    const bool hours = IsHourPeriod(t2);
    // "FM2563", "BECMG 2530": an impossible time makes no change group.
    taken = hours || (prob && StartsWith(t2, "TEMPO")) || fm || period;
    if (!taken) return false;
    std::string& g = r_.ChangeGroup;
    if (IsDatedFromGroup(t1)) {
        // Trace "FM061230" with today in December: day 06 is placed near today, and hour "12" and
        // minute "30" give "From Dec 06 12:30 UTC".
        g.append("From ").append(DayText(TwoDigits(t1, 2), today_)).append(Copy(t1, 5, 2)).append(":");
        g.append(Copy(t1, 7, 2)).append(" UTC");
        i_ = 1;
        return true;
    }
    if (fm) {
        std::string from(t1);
        // "FM12" is padded to "FM1200" so the minute copy reads "00".
        if (from.size() == 4) from += "00";
        g.append("From ").append(Copy(from, 3, 2)).append(":").append(Copy(from, 5, 2)).append(" UTC");
        i_ = 1;
        return true;
    }
    if (StartsWith(t1, "BECM") || StartsWith(t1, "TEMP") || StartsWith(t1, "INTE")) {
        // A line starting "INTE" is written as "Temporarily" too.
        g.append(t1[0] == 'B' ? "Becoming " : "Temporarily ");
        if (period)
            g.append("from ").append(PeriodText(t2, today_));
        else
            g.append("from ").append(Copy(t2, 1, 2)).append(":00 UTC to ").append(Copy(t2, 3, 2)).append(":00 UTC");
        if (n_ < 3) return false;  // the period was the last token
        i_ = 2;
        return true;
    }
    // "PROB30 0612/0618": the probability is characters 5-6 of the first token.
    if (prob && period) {
        g.append("With ").append(Copy(t1, 5, 2)).append(" % probability form ").append(PeriodText(t2, today_));
        if (n_ < 3) return false;
        i_ = 2;
        return true;
    }
    if (prob && hours) {
        g.append("With ").append(Copy(t1, 5, 2)).append(" % probability form ").append(Copy(t2, 1, 2));
        g.append(" UTC to ").append(Copy(t2, 3, 2)).append(":00 UTC");
        if (n_ < 3) return false;
        i_ = 2;
        return true;
    }
    // "PROB30 TEMPO 0612/0618": the period is the third token.
    if (prob && n_ > 2) {
        const std::string_view t3 = tok_[2];
        if (!IsPeriodGroup(t3) && !IsHourPeriod(t3)) {  // "PROB30 TEMPO 3212/3214"
            Fail();
            return false;
        }
        g.append("With ").append(Copy(t1, 5, 2)).append(" % probability temporarily form ");
        if (IsPeriodGroup(t3))
            g.append(PeriodText(t3, today_));
        else
            g.append(Copy(t3, 1, 2)).append(":00 UTC to ").append(Copy(t3, 3, 2)).append(":00 UTC");
        // Nothing follows the period, so there is no body to decode.
        if (n_ == 3) return false;
        i_ = 3;
        return true;
    }
    // Looks like a change group but has no period to read (PROB30 TEMPO alone).
    Fail();
    return false;
}

void TDecoder::ForecastTemperatureLine() {
    // Scans every token instead of walking with Consume, so other groups on such a line are
    // ignored.
    for (int k = 0; k < n_; ++k) {
        const std::string_view t = tok_[k];
        TForecastTemp maxMin;
        if (ReadMaxMinTemperature(t, maxMin)) {
            if (r_.ForecastTempCount < kMaxForecastTemps) {
                DateTime placed;
                if (!DayText(maxMin.Day, today_, &placed).empty()) maxMin.Month = placed.month;
                // Entries are stored from index 1, because the count is incremented before the
                // store. Groups beyond kMaxForecastTemps are dropped.
                r_.ForecastTemps[++r_.ForecastTempCount] = maxMin;
            }
            continue;
        }
        if (!(t.size() > 5 && t[0] == 'T' && (IsAsciiDigit(t[1]) || t[1] == 'M') && IsAsciiDigit(t[2]) && t.back() == 'Z'))
            continue;
        std::string s(t);
        // Trace "TM02/06Z": it becomes "T-02/06Z", with the slash at 5 and Z at 8. Characters 2-4
        // give -2 and 6-7 give hour 6; no day or month is set.
        if (s[1] == 'M') s[1] = '-';
        const int p = Pos("/", s);
        const int z = Pos("Z", s);
        int temperature = 0, hour = 0;
        if (p > 2 && TryParseInt(Copy(s, 2, p - 2), temperature) && TryParseInt(Copy(s, p + 1, z - p - 1), hour) &&
            r_.ForecastTempCount < kMaxForecastTemps) {
            TForecastTemp& e = r_.ForecastTemps[++r_.ForecastTempCount];
            e = TForecastTemp();
            e.Temperature = temperature;
            e.Hour = hour;
        }
    }
}

bool TDecoder::ReportKind() {
    // When a kind word is present it is consumed. Without one, the token is left for the next step
    // and the result is true.
    const int kind = wxtok::ReportKindIndex(Cur());
    if (kind >= 0) {
        // WeatherTexts holds the report-kind texts from offset 34.
        r_.ReportKind.assign(WeatherTexts[34 + kind]).append(" Report");
        return Consume();
    }
    if (Cur() == "AUTO") {
        r_.ReportKind = "Automated Report";
        return Consume();
    }
    return true;
}

bool TDecoder::StationKindTime() {
    // A station code must be exactly four characters.
    if (tok_[0].size() != 4) {
        Fail();
        return false;
    }
    r_.Station.assign(tok_[0]);
    i_ = 1;
    if (!ReportKind()) return false;
    const std::string_view t = Cur();
    // Observation time "ddhhmmZ". Its day is placed in this month, unless it lies more than one
    // day ahead of today; then it goes in the previous month.
    if (t.size() == 7 && t[6] == 'Z') {
        const int day = IntOr0(Copy(t, 1, 2));
        int year = today_.year, month = today_.month;
        // Example: with today the 3rd, day 28 falls in the previous month, and in January that
        // wraps to December of the previous year.
        if (today_.day + 1 < day && --month == 0) {
            month = 12;
            --year;
        }
        TDateTime date = 0, time = 0;
        // An impossible date, such as the 31st of a 30-day month, or an hour or minute out of
        // range fails the whole line.
        if (!TryEncodeDate(year, month, day, date) ||
            !TryEncodeTime(IntOr0(Copy(t, 3, 2)), IntOr0(Copy(t, 5, 2)), 0, time)) {
            Fail();
            return false;
        }
        r_.ObservationTime = date + time;
        if (!Consume()) return false;
    } else if (!isTaf_) {
        Fail();
        return false;
    }
    // A kind word may also stand after the time, with slash fillers on either side.
    return SkipSlashes() && ReportKind() && SkipSlashes();
}

// Days of today's groups are placed near the issue date when the line has
// one, else near today.
DateTime TDecoder::ReferenceDay() const {
    return r_.ObservationTime != 0 ? DecodeToMinute(r_.ObservationTime) : today_;
}

bool TDecoder::Validity() {
    const std::string_view t = Cur();
    // Today's form "0618/0712" is placed near the issue date.
    if (IsPeriodGroup(t)) {
        r_.Validity.assign("from ").append(PeriodText(t, ReferenceDay()));
        return Consume();
    }
    // Not a validity group, so the token is left for the wind.
    if (t.size() != 6 || !IsNumber(t)) return true;
    // Older form "061218": day 06 from 12 to 18 UTC. An end not after the start runs into the next
    // day, found by adding one day to the encoded date.
    const int day = IntOr0(Copy(t, 1, 2));
    const int from = IntOr0(Copy(t, 3, 2));
    const int to = IntOr0(Copy(t, 5, 2));
    if (day < 1 || day > 31 || from >= 25 || to >= 25) return true;
    TDateTime date = 0;
    // Placed in today's month only. A day that month lacks leaves Validity empty, but the token is
    // still consumed.
    if (TryEncodeDate(today_.year, today_.month, day, date)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s %02d ", ShortMonthName(today_.month), day);
        std::string& v = r_.Validity;
        v.append("from ").append(buf).append(Copy(t, 3, 2)).append(":00 UTC to ");
        if (to <= from) {
            const DateTime next = DecodeToMinute(date + 1);
            std::snprintf(buf, sizeof buf, "%s %02d ", ShortMonthName(next.month), next.day);
            v.append(buf);
        }
        v.append(Copy(t, 5, 2)).append(":00 UTC");
    }
    return Consume();
}

bool TDecoder::Body() {
    if (!Wind()) return false;
    // variable wind direction dddVddd
    const std::string_view t = Cur();
    // dddVddd: characters 1-3 and 5-7 are the two directions, so "180V240" gives 180 and 240.
    if (t.size() == 7 && t[3] == 'V') {
        r_.WindVariableFrom = IntOr0(Copy(t, 1, 3));
        r_.WindVariableTo = IntOr0(Copy(t, 5, 3));
        if (!Consume()) return false;
    }
    if (!SkipSlashes()) return false;
    if (Cur() == "CAVOK") {
        // CAVOK stands for both visibility and sky, and cavok_ lets Sky accept without a sky
        // token.
        r_.Visibility = kVisibilityCavok;
        r_.CloudCount = kCloudCavok;
        cavok_ = true;
        if (!Consume()) return false;
    } else if (!Visibility()) {
        return false;
    }
    if (!RunwayVisualRanges() || !WeatherGroups() || !Sky()) return false;
    if (!SkipSlashes()) return false;
    const std::string_view vv = Cur();
    // "VV///" gives -1 for not measured; "VV005" gives 500 feet.
    if (vv.size() == 5 && StartsWith(vv, "VV")) {
        int feet = 0;
        if (Copy(vv, 3, 3) == "///")
            r_.VerticalVisibility = -1;
        else if (TryParseInt(Copy(vv, 3, 3), feet))
            r_.VerticalVisibility = feet * 100;
        if (!Consume()) return false;
    }
    // A quick decode stops here.
    if (quick_) return false;
    if (isTaf_ && (!SkipSlashes() || !MaxMinTemperatures())) return false;
    if (!Temperatures()) return false;
    if (!isTaf_) {
        if (!SkipSlashes()) return false;
        const std::string_view p = Cur();
        int value = 0;
        // "Q1013" gives 1013 with hectopascal; "A2992" stores 2992 with inches mercury.
        if (p.size() == 5 && (p[0] == 'A' || p[0] == 'Q') && TryParseInt(Copy(p, 2, 4), value)) {
            r_.Pressure = value;
            r_.PressureUnit = p[0] == 'Q' ? "hectopascal" : "inches mercury";
            if (!Consume()) return false;
        }
    }
    if (!SkipSlashes()) return false;
    EndGroups();
    // Every path through Body ends decoding, so its result is always false.
    return false;
}

bool TDecoder::Wind() {
    if (!SkipSlashes()) return false;
    const std::string_view t = Cur();
    if (t == "/////KT") {
        r_.WindSpeed = kWindNotAvailable;
        return Consume();
    }
    // A token of five characters or fewer cannot be a wind group, so it is left for visibility.
    if (t.size() <= 5) return true;
    // The factor is a percent that RoundPercent applies to the speeds: 100 for KT, 200 for MPS
    // (doubled) and 54 for KMH.
    int factor = 100;
    int u = Pos("KT", t);
    if (u == 0) {
        factor = 200;
        u = Pos("MPS", t);
    }
    if (u == 0) {
        factor = 54;
        u = Pos("KMH", t);
    }
    // A token without a unit is no wind group.
    if (u == 0) return true;
    const std::string_view direction = Copy(t, 1, 3);
    // VRB is stored as direction -1.
    r_.WindDirection = direction == "VRB" ? -1 : IntOr0(direction);
    // Trace "24015G25KT": KT is at 9 and G at 6. Direction is "240", speed is characters 4-5 "15"
    // and gust is characters 7-8 "25".
    const int g = Pos("G", t);
    if (g > 0) {
        r_.WindSpeed = RoundPercent(IntOr0(Copy(t, 4, g - 4)), factor);
        r_.WindGust = RoundPercent(IntOr0(Copy(t, g + 1, u - g - 1)), factor);
    } else {
        r_.WindSpeed = RoundPercent(IntOr0(Copy(t, 4, u - 4)), factor);
    }
    return Consume();
}

bool TDecoder::DirectionalVisibility(std::string_view t, int& value, std::string& direction) {
    const bool shape =
        (t.size() == 5 && (t[4] == 'N' || t[4] == 'S' || t[4] == 'E' || t[4] == 'W')) ||
        (t.size() == 6 && (t.substr(4) == "NW" || t.substr(4) == "NE" || t.substr(4) == "SW" || t.substr(4) == "SE"));
    int number = 0;
    // Four digits, then one or two compass letters: "2000SW" gives 2000 and the name of SW. The
    // caller decides whether to consume the token.
    if (!shape || !TryParseInt(Copy(t, 1, 4), number)) return false;
    value = number;
    direction = CompassPointName(Copy(t, 5, 2));
    return true;
}

// Statute miles as a fraction "a/bSM" (with M or P in front), plus whole
// miles; false when the fraction has no usable denominator.
bool FractionMiles(std::string_view t, int q, int s, int whole, std::string& scratch, int& metres) {
    const std::string_view signedText = SignedCopy(t, scratch);
    int a = 0, b = 0;
    // A failed parse leaves 0, so a missing or zero denominator rejects the group.
    TryParseInt(Copy(signedText, 1, q - 1), a);
    TryParseInt(Copy(signedText, q + 1, s - q - 1), b);
    if (b == 0) return false;
    // Huge mile counts stop at the integer range instead of wrapping.
    long long m = RoundToInt((static_cast<double>(a) / b + whole) * 1600.0);
    // An M prefix gives a negative value one nearer zero, and a P prefix adds one. Trace "M1/4SM":
    // -1/4 mile is -400, which becomes -399.
    if (m < 0) ++m;
    if (t[0] == 'P') ++m;
    metres = ClampVisibility(m);
    return true;
}

bool TDecoder::Visibility() {
    std::string_view t = Cur();
    if (DirectionalVisibility(t, r_.Visibility, r_.VisibilityDirection)) {
        if (!Consume()) return false;
        if (DirectionalVisibility(Cur(), r_.Visibility2, r_.Visibility2Direction) && !Consume()) return false;
        return true;
    }
    int v = 0;
    // "9999NDV": an automatic station that cannot tell directions apart.
    if (t.size() == 7 && t.substr(4) == "NDV" && AllDigits(t.substr(0, 4))) t = t.substr(0, 4);
    if (TryParseInt(t, v) || (t[0] == 'M' && TryParseInt(t.substr(1), v))) {
        if (t.size() == 4) {
            // Four digits are metres; 0000 and 9999 become the below-50 and 10-km-or-more markers.
            r_.Visibility = t == "0000" ? kVisibilityBelow50 : t == "9999" ? kVisibility10KmOrMore : v;
            if (!Consume()) return false;
            // today's directional minimum after the prevailing visibility
            if (DirectionalVisibility(Cur(), r_.MinimumVisibility, r_.MinimumVisibilityDirection)) return Consume();
            return true;
        }
        // whole statute miles; the fraction follows in the next token
        if (i_ >= n_ - 1) return false;
        const std::string_view f = tok_[i_ + 1];
        const int q = Pos("/", f);
        const int s = Pos("SM", f);
        // Without a fraction after it, the number stays the current token.
        if (q == 0 || s <= q) return true;
        int metres = 0;
        if (FractionMiles(f, q, s, v, scratch_, metres)) r_.Visibility = metres;
        ++i_;
        return Consume();
    }
    const int q = Pos("/", t);
    const int s = Pos("SM", t);
    const int k = Pos("KM", t);
    // SM after any slash, or with no slash at all, is statute miles.
    if (s > 0 && s > q) {
        if (q == 0) {
            int miles = 0;
            if (TryParseInt(Copy(SignedCopy(t, scratch_), 1, s - 1), miles)) {
                // A P prefix adds one and an M prefix moves a negative value one nearer zero, so
                // P6SM stores 9601.
                long long metres = static_cast<long long>(miles) * 1600;
                if (metres < 0) ++metres;
                if (t[0] == 'P') ++metres;
                r_.Visibility = ClampVisibility(metres);
            }
        } else {
            int metres = 0;
            if (FractionMiles(t, q, s, 0, scratch_, metres)) r_.Visibility = metres;
        }
        return Consume();
    }
    // "10KM" without a slash gives 10000 metres.
    if (k > 0 && q == 0) {
        int km = 0;
        if (TryParseInt(Copy(t, 1, k - 1), km)) r_.Visibility = ClampVisibility(static_cast<long long>(km) * 1000);
        return Consume();
    }
    return true;
}

bool TDecoder::RunwayVisualRanges() {
    if (!SkipSlashes()) return false;
    for (;;) {
        const std::string_view t = Cur();
        const int p = Pos("/", t);
        // Any token that is not an R with a slash ends the ranges.
        if (t[0] != 'R' || p == 0) return true;
        // a runway state group out of its place is no visual range
        if (RunwayState()) {
            if (!Consume()) return false;
            continue;
        }
        TRvrEntry e;
        bool ok = false;
        // Runway designators are two digits (slash at 4) or two digits and L, C or R (slash at 5);
        // Pos counts from 1.
        if (p == 4 && IsAsciiDigit(t[1]) && IsAsciiDigit(t[2])) {
            ok = true;
        } else if (p == 5 && IsAsciiDigit(t[1]) && IsAsciiDigit(t[2]) && (t[3] == 'C' || t[3] == 'L' || t[3] == 'R')) {
            ok = true;
        }
        // At least four characters must follow the slash. Malformed R groups are still consumed.
        if (ok && t.size() - p >= 4) {
            // substr is 0-based: characters 1 to p-2 are the designator without R and slash, and
            // rest begins just after the slash.
            e.Runway.assign(t.substr(1, p - 2));
            std::string& rest = scratch_;
            rest.assign(t.substr(p));
            int factor = 100;
            const size_t ft = rest.find("FT");
            if (ft != std::string::npos) {
                // Feet are converted at 30 percent, and "FT/" loses its slash too, so a tendency
                // after it is still read.
                factor = 30;
                rest.erase(ft, ft + 2 < rest.size() && rest[ft + 2] == '/' ? 3 : 2);
            }
            if (!rest.empty() && (rest[0] == 'M' || rest[0] == 'P')) {
                e.ValuePrefix = rest[0];
                rest.erase(0, 1);
            }
            if (!rest.empty() && (rest.back() == 'D' || rest.back() == 'N' || rest.back() == 'U')) {
                e.Tendency = rest.back();
                rest.pop_back();
            }
            const int w = Pos("V", rest);
            int value = 0, range = 0;
            // A single value reads up to four digits. With V, "0600V1000FT" gives 600 and 1000
            // feet, stored as 180 and 300.
            if (w == 0) {
                ok = TryParseInt(Copy(rest, 1, 4), value);
            } else {
                if (rest.size() - w >= 2 && (rest[w] == 'M' || rest[w] == 'P')) {
                    e.RangePrefix = rest[w];
                    rest.erase(w, 1);
                }
                ok = TryParseInt(Copy(rest, 1, w - 1), value) && TryParseInt(Copy(rest, w + 1, 4), range);
            }
            // RangeValue stays 0 when there is no range. Entries are stored from index 1, and
            // those beyond kMaxRvr are dropped.
            if (ok && r_.RvrCount < kMaxRvr) {
                e.Value = RoundPercent(value, factor);
                e.RangeValue = RoundPercent(range, factor);
                r_.Rvr[++r_.RvrCount] = std::move(e);
            }
        }
        if (!Consume()) return false;
    }
}

bool IsWeatherGroup(std::string_view t) {
    // A token of capitals, optionally signed, whose letters pair up: "-SHRA" and "BR" pass; "RMK"
    // and "NSC" are odd and fail.
    if (t.size() < 2) return false;
    for (size_t k = 1; k < t.size(); ++k)
        if (t[k] < 'A' || t[k] > 'Z') return false;
    const bool sign = t[0] == '+' || t[0] == '-';
    if (!sign && (t[0] < 'A' || t[0] > 'Z')) return false;
    return (sign ? t.size() - 1 : t.size()) % 2 == 0;
}

bool TDecoder::WeatherGroups() {
    if (!SkipSlashes()) return false;
    std::string& w = r_.Weather;
    if (isTaf_ && Cur() == "NSW") {
        w = "Nil significant weather";
        return Consume();
    }
    if (Cur() == "CYCON") {
        w = "Hurricane or Severe Thunderstorm Conditions";
        return Consume();
    }
    // Each group is decoded pair by pair; unknown pairs add nothing.
    while (IsWeatherGroup(Cur())) {
        std::string_view t = Cur();
        // A sign opens a new comma-separated entry, while an unsigned group joins the current
        // entry.
        if (t[0] == '+' || t[0] == '-') {
            if (!w.empty()) w.append(", ");
            w.append(t[0] == '+' ? "Heavy " : "Light ");
            t.remove_prefix(1);
        }
        for (size_t k = 0; k + 1 < t.size(); k += 2) {
            const int code = WeatherCodeIndex(t.substr(k, 2));
            if (code >= 0) w.append(" ").append(WeatherTexts[code]);
        }
        // The leading blank of the first appended text is trimmed off.
        const std::string_view trimmed = TrimView(w);
        if (trimmed.size() != w.size()) w = std::string(trimmed);
        if (!Consume()) return false;
    }
    return true;
}

bool TDecoder::Sky() {
    if (!SkipSlashes()) return false;
    // From now on SkipSlashes consumes six- and nine-slash tokens too.
    skyRead_ = true;
    const std::string_view t = Cur();
    if (t == "SKC" || t == "CLR" || t == "NSC" || t == "NCD" || cavok_) {
        if (t == "CLR") r_.CloudCount = kCloudClr;
        else if (t == "SKC") r_.CloudCount = kCloudSkc;
        else if (t == "NSC") r_.CloudCount = kCloudNsc;
        else if (t == "NCD") r_.CloudCount = kCloudNcd;
        // Under CAVOK the current token is the one after CAVOK, so it is not taken.
        return cavok_ ? true : Consume();
    }
    static const char* const covers[4] = {"FEW", "SCT", "BKN", "OVC"};
    for (;;) {
        const std::string_view c = Cur();
        std::string_view type;
        int unmeasuredBase = kWeatherNone;
        if (IsUnmeasuredCloud(c, unmeasuredBase, type)) {
            if (r_.CloudCount < kMaxLayers) {
                TCloudLayer& layer = r_.Layers[++r_.CloudCount];
                layer.Cover = "Cloud cover not reported";
                layer.BaseFeet = unmeasuredBase;
                layer.CloudType = type == "CB" ? "Cumulonimbus" : type == "TCU" ? "Towering Cumulus" : "";
            }
            if (!Consume()) return false;
            continue;
        }
        // A token of five characters or fewer is no cover group, and the sky ends there.
        if (c.size() <= 5) return true;
        int cover = -1;
        for (int k = 0; k < 4; ++k)
            if (c.substr(0, 3) == covers[k]) cover = k;
        if (cover < 0) return true;
        int base = 0;
        // Trace "BKN025CB": Broken, base 25 * 100 = 2500 feet, type Cumulonimbus. A base that does
        // not parse adds no layer, but the token is still consumed.
        if (TryParseInt(Copy(c, 4, 3), base) && r_.CloudCount < kMaxLayers) {
            TCloudLayer& layer = r_.Layers[++r_.CloudCount];
            layer.Cover = WeatherTexts[30 + cover];
            layer.BaseFeet = base * 100;
            if (c.size() == 9 && c.substr(6) == "TCU")
                layer.CloudType = "Towering Cumulus";
            else if (c.size() == 8 && c.substr(6) == "CB")
                layer.CloudType = "Cumulonimbus";
            else
                layer.CloudType.clear();
        }
        if (!Consume()) return false;
    }
}

// "TAF KDSM ...", "TAF AMD KDSM ...": the word TAF before the station is
// dropped (also when a page repeats it), and a kind word after it moves behind the station, where the
// report kind stands.
void TDecoder::SkipKindWords() {
    int words = 0;
    while (words < n_ - 2 && tok_[words] == "TAF") ++words;
    if (words == 0) return;
    for (int k = words; k < n_; ++k) tok_[k - words] = tok_[k];
    n_ -= words;
    // Example "TAF AMD KDSM ..." becomes "KDSM AMD ...", so ReportKind reads AMD after the
    // station.
    if (wxtok::ReportKindIndex(tok_[0]) >= 0) std::swap(tok_[0], tok_[1]);
}

// Turbulence and icing groups may stand anywhere in a forecast period
// (right after the wind in military forecasts): they are read wherever
// they are and taken out of the order of the other groups.
void TDecoder::TakeTurbulenceIcing() {
    int found = 0;
    // Token 0, the station or header, is never examined.
    for (int k = 1; k < n_; ++k)
        if (IsTurbulenceIcing(tok_[k])) ++found;
    // Groups are taken out only when at least two other tokens remain.
    if (found == 0 || n_ - found < 2) return;
    int kept = 1;
    // The other tokens are compacted in place and keep their order.
    for (int k = 1; k < n_; ++k) {
        if (IsTurbulenceIcing(tok_[k]))
            ReadTurbulenceIcing(tok_[k]);
        else
            tok_[kept++] = tok_[k];
    }
    n_ = kept;
}

void TDecoder::ReadTurbulenceIcing(std::string_view t) {
    // Without its figure the group says nothing; a part of slashes gives
    // no value.
    if (!IsAsciiDigit(t[1])) return;
    // The figure indexes 40-49 of WeatherTexts for turbulence or 50-59 for icing. "510004" gives
    // Light turbulence from 0 feet, 4000 thick.
    const int figure = t[1] - '0';
    const int base = AllDigits(t.substr(2, 3)) ? IntOr0(t.substr(2, 3)) * 100 : kWeatherNone;
    const int thickness = IsAsciiDigit(t[5]) ? (t[5] - '0') * 1000 : kWeatherNone;
    const bool icing = t[0] == '6';
    r_.TurbulenceIcing.push_back(TTurbulenceIcing{icing, WeatherTexts[(icing ? 50 : 40) + figure], base, thickness});
}

bool TDecoder::MaxMinTemperatures() {
    TForecastTemp e;
    // Months are placed near the issue date, or near today when the line has none.
    while (ReadMaxMinTemperature(Cur(), e)) {
        if (r_.ForecastTempCount < kMaxForecastTemps) {
            DateTime placed;
            if (!DayText(e.Day, ReferenceDay(), &placed).empty()) e.Month = placed.month;
            r_.ForecastTemps[++r_.ForecastTempCount] = e;
        }
        if (!Consume()) return false;
    }
    return true;
}

bool TDecoder::Temperatures() {
    // Up to two slash fillers are stepped over.
    if (!SkipSlashes() || !SkipSlashes()) return false;
    const std::string_view t = Cur();
    const int q = Pos("/", t);
    // The slash must follow two or three characters, as in "15/08" or "M02/M05".
    if (q != 3 && q != 4) return true;
    int value = 0;
    // Trace "M02/M05": "M02" gives -2, and the dew text after the slash, "M05", gives -5. scratch_
    // is reused, so the temperature is parsed before the dew point overwrites it.
    if (TryParseInt(SignedCopy(Copy(t, 1, q - 1), scratch_, false), value)) r_.Temperature = value;
    const std::string_view dew = t.substr(q);
    if ((dew.size() == 2 || dew.size() == 3) && TryParseInt(SignedCopy(dew, scratch_, false), value))
        r_.DewPoint = value;
    return Consume();
}

// A runway state group of the current token into the record; false when
// the token is none. "R24/290150": deposit, extent, depth, friction;
// "R24/CLRD70": cleared, friction; "/" for what is not reported.
bool TDecoder::RunwayState() {
    const std::string_view t = Cur();
    if (t.size() < 5 || t[0] != 'R' || !IsAsciiDigit(t[1]) || !IsAsciiDigit(t[2])) return false;
    // Unlike the Pos results elsewhere, p here is a 0-based index.
    size_t p = 3;
    if (t[p] == 'L' || t[p] == 'C' || t[p] == 'R') ++p;
    if (t[p] != '/') return false;
    const std::string_view rest = t.substr(p + 1);
    auto reported = [](std::string_view part) {
        for (char c : part)
            if (!IsAsciiDigit(c) && c != '/') return false;
        return true;
    };
    TRunwayState e;
    // Trace "R24/290150": deposit '2', extent '9', depth "01", friction "50".
    if (rest.size() == 6 && reported(rest)) {
        e.Deposit = rest[0];
        e.Extent = rest[1];
        e.Depth.assign(rest.substr(2, 2));
        e.Friction.assign(rest.substr(4, 2));
    } else if (rest.size() == 6 && StartsWith(rest, "CLRD") && reported(rest.substr(4))) {
        // A cleared runway has no depth, which is written as "//".
        e.Cleared = true;
        e.Depth = "//";
        e.Friction.assign(rest.substr(4, 2));
    } else {
        return false;
    }
    e.Runway.assign(t.substr(1, p - 1));
    // A full list still reports the group as read, so callers consume it.
    if (r_.RunwayStateCount < kMaxRunwayStates) r_.RunwayStates[++r_.RunwayStateCount] = std::move(e);
    return true;
}

void TDecoder::EndGroups() {
    if (!isTaf_) {
        // Recent weather and runway state groups are taken in any order until another token
        // appears.
        for (;;) {
            const std::string_view t = Cur();
            if (IsRecentWeather(t)) {
                // "RERA", and today's longer "RESHRA", "RETSRA"; "RE//" adds nothing
                for (size_t k = 2; k + 1 < t.size(); k += 2) {
                    const int code = WeatherCodeIndex(t.substr(k, 2));
                    if (code >= 0) r_.RecentWeather.append(" ").append(WeatherTexts[code]);
                }
            } else if (!RunwayState()) {
                break;
            }
            if (!Consume()) return;
        }
        if (Cur() == "RMK") {
            // Remarks are every token after RMK, each preceded by a blank.
            for (int k = i_ + 1; k < n_; ++k) r_.Remarks.append(" ").append(tok_[k]);
        }
        return;
    }
    // The forecast's lowest pressure, wind shear and the maximum and
    // minimum temperatures, which military forecasts give after the pressure.
    for (;;) {
        if (!SkipSlashes()) return;
        const std::string_view t = Cur();
        int value = 0;
        TForecastTemp maxMin;
        // Trace "QNH2992INS": characters 4-7 give 2992.
        if (t.size() == 10 && StartsWith(t, "QNH") && TryParseInt(Copy(t, 4, 4), value) && t.substr(7) == "INS") {
            r_.Pressure = value;
            r_.PressureUnit = "inches mercury";
        } else if (ReadMaxMinTemperature(t, maxMin)) {
            // MaxMinTemperatures consumes its own groups, so the loop continues without another
            // Consume.
            if (!MaxMinTemperatures()) return;
            continue;
        } else if (!WindShear(t)) {
            return;
        }
        if (!Consume()) return;
    }
}

// A wind shear group into the record; false when the token is none.
bool TDecoder::WindShear(std::string_view t) {
    if (!StartsWith(t, "WS")) return false;
    if (t == "WSCONDS") {
        r_.WindShear = "Wind shear conditions";
        return true;
    }
    int height = 0, direction = 0, speed = 0;
    // Trace "WS015/24045KT": height 015 * 100 = 1500 feet, direction 240, speed 45 knots.
    if (t.size() == 13 && t[5] == '/' && t.substr(11) == "KT" && TryParseInt(Copy(t, 3, 3), height) &&
        TryParseInt(Copy(t, 7, 3), direction) && TryParseInt(Copy(t, 10, 2), speed)) {
        char buf[128];
        std::snprintf(buf, sizeof buf,
                      "Wind Shear at %d feet above ground, expect winds from %d degrees at %d Knots", height * 100,
                      direction, speed);
        r_.WindShear = buf;
        return true;
    }
    return false;
}

}  // namespace

void DecodeWeatherReport(std::string_view text, bool isTaf, bool quick, TWeatherReport& report, TDateTime nowUtc) {
    // Each call builds a fresh decoder over the given record. With quick set, decoding stops after
    // the sky and vertical visibility.
    TDecoder decoder(report, isTaf, quick, nowUtc);
    decoder.Run(text);
}

}  // namespace orvalink
