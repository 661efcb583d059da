// Texts shared by the controller and pilot lists: level, time logged and
// the description of observer and staff callsigns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orvalink {

// Level column: a rating 1-12 by network, a booking date, or (web-page data)
// a level word shortened to its code.
std::string FormatAtcLevel(const std::string& value, int currentNetwork, bool bookingMode);

// "Time Logged" from a logon stamp "yyyymmddhhnnss" (UTC) to nowUtc
// (seconds since 1970-01-01 UTC): "%4d min" or "%2d h %.2d min"; empty for
// unreadable stamps and for logons not in the past.
std::string FormatTimeLogged(const std::string& stamp, std::int64_t nowUtcSeconds);

// Position text of an observer or staff row. firName gives a FIR's name
// with its ending ("" when unknown).
std::string DescribeStaffCallsign(const std::string& callsign, const std::string& positionCode,
                                  int currentNetwork,
                                  const std::function<std::string(const std::string&)>& firName);

}  // namespace orvalink
