"""Turn POSIX TZ strings into the program's 16-character time-zone rules.

The program's rule: bias in minutes (positive west of UTC), then the return to
standard time and the change to daylight time, each as month, weekday
(0 = Sunday), occurrence in the month (5 = the last) and hour, both in the
zone's standard time; daylight time always counts as 60 minutes.

POSIX rules that this cannot say exactly (hours outside 0-23, minutes,
weekday-relative days such as "Friday before the last Sunday", daylight time
in winter) are fitted: the transition instants are computed for a run of years
and the rule that matches the most of them is taken.
"""
import datetime
import re

FIT_YEARS = range(2026, 2046)

_TZ = re.compile(
    r"^(?P<std><[^>]+>|[A-Za-z]+)(?P<stdoff>[+-]?\d+(?::\d+){0,2})"
    r"(?:(?P<dst><[^>]+>|[A-Za-z]+)(?P<dstoff>[+-]?\d+(?::\d+){0,2})?"
    r"(?:,(?P<start>M\d+\.\d\.\d(?:/[+-]?\d+(?::\d+){0,2})?)"
    r",(?P<end>M\d+\.\d\.\d(?:/[+-]?\d+(?::\d+){0,2})?))?)?$")


def _minutes(text):
    sign = -1 if text.startswith("-") else 1
    parts = [int(p) for p in text.lstrip("+-").split(":")]
    while len(parts) < 3:
        parts.append(0)
    return sign * (parts[0] * 60 + parts[1] + (1 if parts[2] >= 30 else 0))


def _parse_rule(text):
    date, _, time = text.partition("/")
    m, w, d = (int(x) for x in date[1:].split("."))
    return m, w, d, _minutes(time) if time else 120


def _nth_weekday(year, month, week, weekday):
    """POSIX Mm.w.d: the w-th weekday d of the month, 5 = the last."""
    first = datetime.date(year, month, 1)
    day = first + datetime.timedelta(days=(weekday - (first.isoweekday() % 7)) % 7)
    day += datetime.timedelta(weeks=week - 1)
    while day.month != month:
        day -= datetime.timedelta(weeks=1)
    return day


def _program_day(year, month, weekday, occurrence):
    """The day the program takes: walk the month, stop at the n-th weekday,
    else the last one seen."""
    last = None
    seen = 0
    day = datetime.date(year, month, 1)
    while day.month == month:
        if day.isoweekday() % 7 == weekday:
            last = day
            seen += 1
            if seen == occurrence:
                return day
        day += datetime.timedelta(days=1)
    return last


def _fit(rule, offset_minutes):
    """Best (month, weekday, occurrence, hour) for a POSIX rule whose time is
    shifted by offset_minutes into the zone's standard time."""
    m, w, d, t = rule
    instants = []
    for year in FIT_YEARS:
        base = datetime.datetime.combine(_nth_weekday(year, m, w, d), datetime.time())
        instants.append(base + datetime.timedelta(minutes=t + offset_minutes))
    hour_minutes = instants[0].hour * 60 + instants[0].minute
    hour = min(23, round(hour_minutes / 60))
    best = None
    for month in sorted({i.month for i in instants}):
        for weekday in sorted({i.isoweekday() % 7 for i in instants}):
            for occ in range(1, 6):
                hits = sum(1 for i in instants
                           if i.month == month and _program_day(i.year, month, weekday, occ) == i.date())
                if best is None or hits > best[0]:
                    best = (hits, month, weekday, occ)
    return best[1], best[2], best[3], hour


def program_rule(posix):
    """16-character rule text for a POSIX TZ string; None when it does not parse."""
    mt = _TZ.match(posix)
    if not mt:
        return None
    std = _minutes(mt.group("stdoff"))
    if not mt.group("start"):
        return "%s%s%s" % (_bias(std), "000000", "000000")
    dst = _minutes(mt.group("dstoff")) if mt.group("dstoff") else std - 60
    start, end = _parse_rule(mt.group("start")), _parse_rule(mt.group("end"))
    shift = std - dst  # minutes the clocks go forward in the POSIX daylight period
    if shift > 0:
        bias = std
        to_daylight = _fit(start, 0)        # given in standard time
        to_standard = _fit(end, -shift)     # given in daylight time
    else:
        # Daylight time in winter: the other offset is the real standard time.
        bias = dst
        to_daylight = _fit(end, 0)          # given in the (POSIX) daylight time = our standard
        to_standard = _fit(start, shift)    # given in the (POSIX) standard time = our daylight
    return _bias(bias) + _part(to_standard) + _part(to_daylight)


def _bias(minutes):
    return ("-%03d" % -minutes) if minutes < 0 else ("%04d" % minutes)


def _part(rule):
    month, weekday, occ, hour = rule
    return "%02d%d%d%02d" % (month, weekday, occ, hour)
