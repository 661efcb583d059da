// The world clock without its window: which of the six views are shown, the
// zones of the three user airports and of the airport of the main window's
// airport edit, the daylight-time decision from a zone's changeover rules,
// and every text the views show. The window copies the texts into its
// labels once a second; tests give it fixed clock readings.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "data/Settings.h"
#include "data/TimeZones.h"

namespace orvalink {

inline constexpr const char* kDefaultClockViews = "111001";
inline constexpr int kClockViewCount = 6;
// Views in their order: 1 UTC, 2 local, 3-5 user airports 1-3, 6 the
// airport of the main window's airport edit.
enum TClockView : int { kUtcView = 1, kLocalView = 2, kUser1View = 3, kCurrentView = 6 };

// Six '0'/'1' switches; a shorter stored text takes the default's switches
// for the views it lacks, a longer one is cut.
std::string ClockViewSwitches(std::string_view stored);
// Window height for the shown views: 60 + 65 per view.
int ClockWindowHeight(std::string_view switches);

// A rule can be taken when its month is 1-12, its weekday 0-6 and its hour
// 0-23 (the occurrence is free: 0 or past the month's end is the last).
bool IsValidZoneRule(const TZoneRule& rule);
// The changeover of a rule in a year at the rule's hour; false for a rule
// that cannot be taken.
bool ChangeoverTime(int year, const TZoneRule& rule, DateTime& when);
// Whether daylight time is in force in the zone at the UTC instant: never
// without a first-rule month or with a rule that cannot be taken.
bool IsDaylightSavingTime(const TTimeZone& zone, const DateTime& utc);

// " (UTC+" for an offset of 0 or less (east), " (UTC-" otherwise, then the
// absolute offset in hours as "%g" and " )".
std::string UtcOffsetText(int offsetMinutes);
// "hh:nn:ss" and " ddd d mmm yyyy".
std::string ClockTimeText(const DateTime& t);
std::string ClockDateText(const DateTime& t);

// An airport view: its code, the copy of its zone and its daylight flag.
struct TClockAirport {
    std::string code;  // "" when the view has no airport
    TTimeZone zone;
    bool daylight = false;
    // Minutes to add to the zone's time for UTC: the bias, less an hour in
    // daylight time.
    int Offset() const { return zone.bias - (daylight ? 60 : 0); }
};

// What one view shows.
struct TClockViewTexts {
    std::string caption;   // group box caption ("" keeps the fixed one)
    std::string zone;      // zone label
    std::string time;      // "  :  :  " without an airport
    std::string date;
};

class TWorldClock {
public:
    explicit TWorldClock(TSettings& settings) : settings_(settings) {}

    // The switches (padded) and toggling one view by its number 1-6.
    std::string Views() const { return ClockViewSwitches(settings_.WorldClockViews); }
    bool ViewShown(int view) const;
    void ToggleView(int view);

    // The airport of the main window's airport edit (trimmed).
    void SetCurrentAirport(std::string_view code);
    const std::string& CurrentAirport() const { return current_.code; }

    // Showing the window: the computer's zone and offset read again, then
    // each airport's zone and daylight flag; a user airport without a zone
    // is cleared in the settings.
    void Show(const ClockReading& now);
    // The computer's offset (UTC = local + offset) and its label.
    int ComputerOffset() const { return computerOffset_; }
    std::string LocalZoneText() const;

    const TClockAirport& Airport(int view) const;
    // View menu caption of an airport view (3-6) with its code, "" without one.
    std::string MenuCaption(int view) const;
    // The texts of a view at a reading of the clock.
    TClockViewTexts Texts(int view, const ClockReading& now) const;

    // "New Location" for user airport 1-3: the answer upper-cased and
    // trimmed must be an airport of the database with a time zone entry
    // other than "0". Unknown: false (the caller warns and asks again).
    // Known and different from the stored one: stored, changed set.
    bool SetUserAirport(int user, std::string_view answer, bool& changed);
    static std::string NotFoundText(std::string_view answer);

private:
    void FillAirport(TClockAirport& airport, std::string code, const ClockReading& now) const;

    TSettings& settings_;
    std::array<TClockAirport, 3> users_;
    TClockAirport current_;
    int computerOffset_ = 0;
    std::string computerZone_;
};

}  // namespace orvalink
