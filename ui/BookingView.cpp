/*
 * Converts the booking table's times between UTC and local time and runs the date filter over it.
 * Going to local, ConvertBookingTimes keeps each row's original UTC cells with its shown text, so
 * going back restores them exactly while the row is unchanged. RecomputeBookingDates then takes
 * the range of valid dates, from which TBookingFilter::Setup builds one entry per day. Every later
 * choice writes the bounds into data.BookingDateFrom and BookingDateTo through Apply. Setup has to
 * run first: before it the filter has no days and From and To are -1.
 */
#include "ui/BookingView.h"

#include <algorithm>

#include "base/TextUtils.h"
#include "ui/PageFormatters.h"

namespace orvalink {
namespace {

bool ReadNumber(const std::string& text, std::size_t at, std::size_t length, int& value) {
    // Reads exactly length decimal digits starting at at. Text that is too short, or any
    // non-digit, fails, so "0930" read at 0 for 2 gives 9.
    if (text.size() < at + length) return false;
    value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Days since 1970-01-01 of a valid "yyyymmdd".
bool ParseDay(const std::string& text, std::int64_t& days) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 8 || !ReadNumber(text, 0, 4, y) || !ReadNumber(text, 4, 2, m) || !ReadNumber(text, 6, 2, d))
        return false;
    if (!IsValidDateTime(DateTime{y, m, d, 0, 0, 0, 0})) return false;
    days = DaysFromCivil(y, m, d);
    return true;
}

bool ValidClock(const std::string& hhnn) {
    int h = 0, n = 0;
    return hhnn.size() == 4 && ReadNumber(hhnn, 0, 2, h) && ReadNumber(hhnn, 2, 2, n) && h < 24 && n < 60;
}

std::string DayText(std::int64_t days) {
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    return ZeroPad(y, 4) + ZeroPad(m, 2) + ZeroPad(d, 2);
}

}  // namespace

int ConvertBookingTimes(TNetworkData& data, int wantedBasis, const IClock& clock) {
    // When the table is already on the wanted basis, nothing changes and the booking dates are not
    // recomputed.
    if (wantedBasis == data.BookingTimesLocal) return 0;
    const bool toUtc = wantedBasis == 0;
    auto& kept = data.BookingUtcTimes;
    // Going to local starts the kept table afresh, sized AtcCount + 1 so that row numbers index it
    // directly.
    if (!toUtc) kept.assign(static_cast<std::size_t>(std::max(data.AtcCount, 0)) + 1, {});
    int converted = 0;
    for (int r = 1; r <= data.AtcCount && static_cast<std::size_t>(r) < data.AtcData.size(); ++r) {
        std::vector<std::string>& row = data.AtcData[static_cast<std::size_t>(r)];
        if (row.size() <= static_cast<std::size_t>(acLogonTime)) continue;
        // In booking rows the Rating cell holds the date, and the LogonTime and Server cells hold
        // the start and end as hhnn.
        std::string& date = row[acRating];
        std::string& start = row[acLogonTime];
        std::string& end = row[acServer];
        std::int64_t day = 0;
        // Half a conversion would mix two bases in one row.
        if (!ParseDay(date, day) || !ValidClock(start) || !ValidClock(end)) continue;
        // Back to UTC: the times the data gave, as long as the row still
        // shows what it was given.
        const std::size_t k = static_cast<std::size_t>(r);
        if (toUtc && k < kept.size() && !kept[k].date.empty() && kept[k].shown == date + start + end) {
            date = kept[k].date;
            start = kept[k].start;
            end = kept[k].end;
            ++converted;
            continue;
        }
        // ConvertStampTime takes and returns "yyyymmddhhnn"; the date of the converted start
        // becomes the row's date.
        const std::string first = ConvertStampTime(date + start, toUtc, clock);
        const std::string newDate = first.substr(0, 8);
        // The end on its own day (the next one when it is before the start),
        // so that it gets the offset in force then; only its time is kept.
        const std::string last = ConvertStampTime(DayText(end < start ? day + 1 : day) + end, toUtc, clock);
        // A conversion that does not give 12 characters leaves the row untouched, whole.
        if (first.size() != 12 || last.size() != 12) continue;
        // Kept: the original UTC date, start and end, with the text the row will show, so a later
        // edit of the row disables the restore.
        if (!toUtc) kept[k] = {date, start, end, newDate + first.substr(8, 4) + last.substr(8, 4)};
        date = newDate;
        start = first.substr(8, 4);
        end = last.substr(8, 4);
        ++converted;
    }
    // After going back to UTC nothing is kept, so the next local conversion records afresh.
    if (toUtc) kept.clear();
    data.BookingTimesLocal = wantedBasis;
    RecomputeBookingDates(data);
    return converted;
}

void RecomputeBookingDates(TNetworkData& data) {
    std::string first, last;
    for (int r = 1; r <= data.AtcCount && static_cast<std::size_t>(r) < data.AtcData.size(); ++r) {
        const std::string& date = CellOf(data.AtcData[static_cast<std::size_t>(r)], acRating);
        std::int64_t day = 0;
        if (!ParseDay(date, day)) continue;
        // "yyyymmdd" compares as text in date order, so plain string comparison finds the earliest
        // and latest day.
        if (first.empty() || date < first) first = date;
        if (last.empty() || date > last) last = date;
    }
    if (first.empty()) return;
    data.BookingFirstDate = first;
    data.BookingLastDate = last;
}

void TBookingFilter::Setup(TNetworkData& data, const DateTime& today) {
    RecomputeBookingDates(data);
    std::int64_t first = 0, last = 0;
    if (!ParseDay(data.BookingFirstDate, first) || !ParseDay(data.BookingLastDate, last)) {
        first = DaysFromCivil(today.year, today.month, today.day);
        last = first + 7;
    }
    firstDay_ = first;
    days_.clear();
    // The days run from first to last inclusive, capped at kMaxBookingDays; the today fallback
    // gives 8. A last before first gives none, which leaves From and To at -1 and both bounds
    // empty.
    const std::int64_t count = std::min<std::int64_t>(last - first + 1, kMaxBookingDays);
    for (std::int64_t i = 0; i < count; ++i) days_.push_back(FormatAtcLevel(DayText(first + i), 4, true));
    from_ = days_.empty() ? -1 : 0;
    to_ = static_cast<int>(days_.size()) - 1;
    Apply(data);
}

void TBookingFilter::Rebuild(TNetworkData& data, const DateTime& today) {
    // The chosen days are held as absolute day numbers before Setup moves firstDay_, then clamped
    // into the new list, with To never before From.
    const bool all = from_ == 0 && to_ == static_cast<int>(days_.size()) - 1;
    const std::int64_t from = firstDay_ + from_, to = firstDay_ + to_;
    Setup(data, today);
    if (all || days_.empty()) return;
    const std::int64_t last = static_cast<std::int64_t>(days_.size()) - 1;
    from_ = static_cast<int>(std::clamp<std::int64_t>(from - firstDay_, 0, last));
    to_ = static_cast<int>(std::clamp<std::int64_t>(to - firstDay_, from_, last));
    Apply(data);
}

std::string TBookingFilter::DateOf(int index) const {
    if (index < 0 || index >= static_cast<int>(days_.size())) return {};
    return DayText(firstDay_ + index);
}

void TBookingFilter::Apply(TNetworkData& data) const {
    data.BookingDateFrom = DateOf(from_);
    data.BookingDateTo = DateOf(to_);
}

void TBookingFilter::FromChosen(int index, TNetworkData& data) {
    if (index < 0 || index >= static_cast<int>(days_.size())) return;
    from_ = index;
    if (to_ < from_) to_ = from_;
    Apply(data);
}

void TBookingFilter::ToChosen(int index, TNetworkData& data) {
    if (index < 0 || index >= static_cast<int>(days_.size())) return;
    to_ = index;
    if (to_ < from_) from_ = to_;
    Apply(data);
}

void TBookingFilter::AllDates(TNetworkData& data) {
    if (days_.empty()) return;
    from_ = 0;
    to_ = static_cast<int>(days_.size()) - 1;
    Apply(data);
}

void TBookingFilter::Today(const DateTime& today, TNetworkData& data) {
    if (days_.empty()) return;
    const std::int64_t index = DaysFromCivil(today.year, today.month, today.day) - firstDay_;
    from_ = to_ = index >= 0 && index < static_cast<std::int64_t>(days_.size()) ? static_cast<int>(index) : 0;
    Apply(data);
}

bool TBookingFilter::Back(TNetworkData& data) {
    if (from_ <= 0) return false;
    // Stepping collapses the range to one day: From 3 and To 5 both become 2.
    to_ = --from_;
    Apply(data);
    return true;
}

bool TBookingFilter::Forward(TNetworkData& data) {
    if (days_.empty() || from_ >= static_cast<int>(days_.size()) - 1) return false;
    to_ = ++from_;
    Apply(data);
    return true;
}

std::string BookingEventUrl(const std::vector<std::string>& row) {
    const std::string& flags = CellOf(row, acFrequency);
    const std::string address = Trim(CellOf(row, acAtis));
    // The second character of the flags cell must be '1'. The length test is on the untrimmed Atis
    // cell, while the address itself is trimmed.
    if (flags.size() < 2 || flags[1] != '1' || CellOf(row, acAtis).size() <= 4 || address.empty()) return {};
    return "http://" + address;
}

}  // namespace orvalink
