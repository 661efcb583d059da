/*
 * Computes what the world clock's six views show from a clock reading and the settings. Free
 * functions handle the view switches, the window height, the yearly changeover instants of a
 * zone's rules, the daylight test built on them, and the offset, time and date texts. TWorldClock
 * keeps the switches and user airport codes in the settings and caches zone copies for the
 * airports and the computer's zone. Show must run before Texts, since Texts reads the zones and
 * daylight flags that Show fills in.
 */
#include "ui/WorldClock.h"

#include <cstdio>
#include <cstdlib>

#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"

namespace orvalink {

std::string ClockViewSwitches(std::string_view stored)
{
    std::string switches(kDefaultClockViews);
    // For example, a stored "10" over the default "111001" gives "101001".
    for (std::size_t i = 0; i < stored.size() && i < switches.size(); ++i) switches[i] = stored[i];
    return switches;
}

int ClockWindowHeight(std::string_view switches)
{
    int shown = 0;
    for (char c : switches) shown += c == '1' ? 1 : 0;
    // The default "111001" shows four views: 60 + 4 * 65 = 320.
    return 60 + 65 * shown;
}

bool IsValidZoneRule(const TZoneRule& rule)
{
    return rule.month >= 1 && rule.month <= 12 && rule.weekday <= 6 && rule.hour <= 23;
}

bool ChangeoverTime(int year, const TZoneRule& rule, DateTime& when)
{
    if (!IsValidZoneRule(rule) || year < 1 || year > 9999) return false;
    // The n-th such weekday of the month; the last one when the month has
    // fewer (or n is 0).
    int found = 0;
    int seen = 0;
    // With occurrence 5 in a month of four Sundays, seen never reaches 5 and found stays on the
    // fourth.
    for (int day = 1; day <= DaysInMonth(year, rule.month); ++day) {
        if (DayOfWeek(year, rule.month, day) != rule.weekday) continue;
        found = day;
        if (++seen == rule.occurrence) break;
    }
    // The instant falls at the rule's hour on that day, minute 0, with no time zone attached.
    when = DateTime{year, rule.month, found, rule.hour, 0, 0, 0};
    return true;
}

bool IsDaylightSavingTime(const TTimeZone& zone, const DateTime& utc)
{
    // A first-rule month of 0 marks a zone without daylight time.
    if (zone.standardRule.month == 0 || !IsValidDateTime(utc)) return false;
    // The zone's standard time now; the rules' hours are read against it.
    const DateTime t = AddMinutes(utc, -zone.bias);
    DateTime first, second;
    if (!ChangeoverTime(t.year, zone.standardRule, first) || !ChangeoverTime(t.year, zone.daylightRule, second))
        return false;
    const std::int64_t now = ToUnixSeconds(t);
    const std::int64_t f = ToUnixSeconds(first);
    const std::int64_t s = ToUnixSeconds(second);
    // Southern zones change to daylight time late in the year.
    return s >= f ? (now < f || now > s) : (s < now && now < f);
}

std::string UtcOffsetText(int offsetMinutes)
{
    char hours[32];
    // "%g" may write a decimal comma under some locales, hence the replace: -330 gives " (UTC+5.5
    // )".
    std::snprintf(hours, sizeof(hours), "%g", std::abs(offsetMinutes) / 60.0);
    return std::string(offsetMinutes <= 0 ? " (UTC+" : " (UTC-") + ReplaceAll(hours, ",", ".") + " )";
}

std::string ClockTimeText(const DateTime& t)
{
    return ZeroPad(t.hour, 2) + ":" + ZeroPad(t.minute, 2) + ":" + ZeroPad(t.second, 2);
}

std::string ClockDateText(const DateTime& t)
{
    if (!IsValidDateTime(t)) return std::string();
    // The day names are indexed by DayOfWeek, the month names by month - 1.
    return std::string(" ") + kShortDayNames[static_cast<std::size_t>(DayOfWeek(t.year, t.month, t.day))] + " " +
           IntToStr(t.day) + " " + kShortMonthNames[static_cast<std::size_t>(t.month - 1)] + " " + IntToStr(t.year);
}

bool TWorldClock::ViewShown(int view) const
{
    return view >= 1 && view <= kClockViewCount && Views()[static_cast<std::size_t>(view - 1)] == '1';
}

void TWorldClock::ToggleView(int view)
{
    if (view < 1 || view > kClockViewCount) return;
    std::string views = Views();
    char& c = views[static_cast<std::size_t>(view - 1)];
    // Only this switch flips; the other five are written back padded to all six.
    c = c == '0' ? '1' : '0';
    settings_.WorldClockViews = views;
}

void TWorldClock::SetCurrentAirport(std::string_view code) { current_.code = Trim(code); }

void TWorldClock::FillAirport(TClockAirport& airport, std::string code, const ClockReading& now) const
{
    // Cleared first, so an airport with no usable zone leaves the view empty, code included.
    airport = TClockAirport{};
    const int zone = AirportTimeZone(code);
    // Zone 0, or a number past the table, means no zone.
    if (zone < 1 || zone >= static_cast<int>(TimeZoneTable.size())) return;
    airport.code = code;
    airport.zone = TimeZoneTable[static_cast<std::size_t>(zone)];
    airport.daylight = IsDaylightSavingTime(airport.zone, now.utc);
}

void TWorldClock::Show(const ClockReading& now)
{
    // The computer may have changed zone or gone into daylight time since
    // the last showing.
    computerOffset_ = now.biasMinutes;
    computerZone_ = now.zoneName;
    // The code is passed by value because FillAirport clears the airport first; a reference to
    // current_.code would be emptied before use.
    FillAirport(current_, current_.code, now);
    for (std::size_t n = 0; n < users_.size(); ++n) {
        FillAirport(users_[n], settings_.WorldClockAirports[n], now);
        // Writes back the code FillAirport kept, which is empty when the airport had no zone, so
        // such an airport is cleared in the settings.
        settings_.WorldClockAirports[n] = users_[n].code;
    }
}

std::string TWorldClock::LocalZoneText() const { return computerZone_ + UtcOffsetText(computerOffset_); }

const TClockAirport& TWorldClock::Airport(int view) const
{
    // Returned for views that have no airport, such as UTC and local.
    static const TClockAirport none;
    if (view == kCurrentView) return current_;
    if (view >= kUser1View && view < kUser1View + 3) return users_[static_cast<std::size_t>(view - kUser1View)];
    return none;
}

std::string TWorldClock::MenuCaption(int view) const
{
    const std::string& code = Airport(view).code;
    if (code.empty()) return std::string();
    if (view == kCurrentView) return "Currently selected airport (" + code + ")";
    return "User defined airport " + IntToStr(view - kUser1View + 1) + " (" + code + ")";
}

TClockViewTexts TWorldClock::Texts(int view, const ClockReading& now) const
{
    TClockViewTexts texts;
    DateTime shown = now.utc;
    if (view == kLocalView) {
        shown = now.local;
        texts.zone = LocalZoneText();
    } else if (view != kUtcView) {
        const TClockAirport& airport = Airport(view);
        texts.time = "  :  :  ";
        // Without an airport the view shows only the empty time placeholder.
        if (airport.code.empty()) return texts;
        const std::string country = CountryOfIcao(airport.code);
        texts.caption = AirportName(airport.code) + (country.empty() ? "" : ", " + country);
        // A zone number the database does not define (no [Time Zones]
        // section): the airport stays, its time is unknown.
        if (airport.zone.name.empty()) return texts;
        texts.zone = airport.zone.name + (airport.daylight ? " Daylight Time" : " Standard Time") +
                     UtcOffsetText(airport.Offset());
        // Local time is UTC minus the offset: a bias of -60 in daylight time gives an offset of
        // -120, so UTC plus two hours.
        shown = AddMinutes(now.utc, -airport.Offset());
    }
    texts.time = ClockTimeText(shown);
    texts.date = ClockDateText(shown);
    return texts;
}

bool TWorldClock::SetUserAirport(int user, std::string_view answer, bool& changed)
{
    changed = false;
    if (user < 1 || user > 3) return false;
    const std::string code = UpperCase(Trim(answer));
    const int row = AirportIndex(code);
    // The row must index the time-zone list, and a zone entry of "0" is refused.
    if (code.empty() || row < 0 || static_cast<std::size_t>(row) >= AirportTimeZones.size() ||
        AirportTimeZones[static_cast<std::size_t>(row)] == "0")
        return false;
    std::string& stored = settings_.WorldClockAirports[static_cast<std::size_t>(user - 1)];
    // Entering the stored code again succeeds but leaves changed false.
    if (code != stored) {
        stored = code;
        changed = true;
    }
    return true;
}

std::string TWorldClock::NotFoundText(std::string_view answer)
{
    return "Airport code " + UpperCase(Trim(answer)) + " not found";
}

}  // namespace orvalink
