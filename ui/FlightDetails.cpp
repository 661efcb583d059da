/*
 * Builds every text, colour and visibility flag of the Flight Details window from one pilot row.
 * BuildFlightDetails works out the status and whether a flight plan exists, then runs the Fill
 * helpers in order: operator, flight plan, status, route, closest airport and times. The route,
 * closest-airport and time steps read the airborne-or-unknown flag, which is derived from the
 * status text FillStatus has just written, so FillStatus must come first. The row-holds checks let
 * a window opened from a remembered row number confirm the row still shows the same callsign.
 */
#include "ui/FlightDetails.h"

#include "base/FieldSplit.h"
#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"
#include "ui/PageFormatters.h"

namespace orvalink {

namespace {

// Chooses the operator style from the first letter of the decoded picture. An empty picture or 'X'
// gives the unknown-operator style, 'L' gives a logo bitmap, and any other letter gives a flag
// image.
void FillOperator(const std::vector<std::string>& row, const TFlightDetailsContext& ctx, TFlightDetailsTexts& out) {
    const std::string& callsign = CellOf(row, pcCallsign);
    const std::string& name = CellOf(row, pcName);
    const std::string& dep = CellOf(row, pcDeparture);
    const std::string& dest = CellOf(row, pcDestination);
    TCallsignInfo info = DecodeCallsign(OperatorKey(row, ctx.currentNetwork), ctx.programFolder);
    out.operatorText = info.operatorText;
    const char kind = info.picture.empty() ? 'X' : info.picture[0];
    if (kind == 'X') {
        out.operatorLeft = 11;
        out.operatorBold = true;
        out.operatorColour = kColourUnknownOperator;
        return;
    }
    if (kind != 'L') {
        int image = -1;
        // A number that does not parse, or is negative, gives no flag, but the text still moves to
        // 42.
        if (TryParseInt(CopyFrom(info.picture, 2), image) && image >= 0) {
            out.logo = LogoKind::Flag;
            out.flagImage = image;
        }
        out.operatorLeft = 42;
        return;
    }
    const std::string path = CopyFrom(info.picture, 2);
    const std::string upperPath = UpperCase(path);
    const std::string logos = ctx.programFolder + "Logos\\";
    auto replaceBy = [&](const char* code, const char* file) {
        const int i = FindInList(AirlineIcaoCodes, code);
        if (i < 0) return false;
        info.airlineIndex = i;
        out.operatorText = AirlineNames[static_cast<size_t>(i)];
        out.logoPath = logos + file;
        return true;
    };
    // The decoded path is the default bitmap; the checks below may swap it for a file in the
    // program's Logos folder.
    out.logo = LogoKind::Bitmap;
    out.logoPath = path;
    const bool fromRc = StartsWith(dep, "RC") || StartsWith(dest, "RC");
    // CAL.BMP becomes Cardinal Airlines unless the callsign starts with CI. It also stays as it is
    // when the name mentions "China Air" or either airport starts with RC, but a name mentioning
    // "Cardinal Air" overrides those last two tests.
    if (Contains(upperPath, "CAL.BMP") && !StartsWith(callsign, "CI") &&
        ((!fromRc && !Contains(name, "China Air")) || Contains(name, "Cardinal Air"))) {
        out.operatorText = "Cardinal Airlines\r[Cardinal]";
        out.logoPath = logos + "CAL1.BMP";
        info.airlineIndex = FindInList(AirlineNames, "Cardinal Airlines");
    } else if (ctx.currentNetwork == 3 && Contains(upperPath, "AAC.BMP")) {
        replaceBy("$06", "$06.BMP");
    } else if (ctx.currentNetwork == 3 && Contains(upperPath, "OAV.BMP")) {
        replaceBy("$08", "$08.BMP");
    }
    // Each '$' in the airline's website entry becomes a line break in the logo's hint. An index
    // past the table leaves no hint.
    if (info.airlineIndex >= 0 && static_cast<size_t>(info.airlineIndex) < AirlineWebsites.size())
        out.websites = ReplaceAll(AirlineWebsites[static_cast<size_t>(info.airlineIndex)], "$", "\r");
}

void FillFlightPlan(const std::vector<std::string>& row, TFlightDetailsTexts& out) {
    if (!out.hasFlightPlan) return;
    const std::string& rules = CellOf(row, pcFlightRules);
    out.flightType = (rules == "I" || rules == "V") ? rules + "FR" : rules;
    out.aircraftType = CellOf(row, pcAircraft);
    const TAircraftTypeInfo type = AircraftTypeInfo(out.aircraftType);
    out.aircraftCode = type.code;
    out.aircraftName = type.name;
    out.category = FormatPerformanceCategory(type.performance);
    if (!out.category.empty()) out.categoryHint = DescribeAircraftCategory(type.performance);
    out.route = CellOf(row, pcRoute);
    out.filedLevel = CellOf(row, pcFiledAltitude);
    out.filedSpeed = CellOf(row, pcCruiseSpeed);
    out.remarks = CellOf(row, pcRemarks);
}

// Status codes 1, 2, 3, 4 and 6 have fixed texts and colours. Any other code, including 5 and
// empty, reads as "?" in black when a flight plan exists, and otherwise as on the ground with no
// plan in olive.
void FillStatus(const std::string& status, TFlightDetailsTexts& out) {
    struct Entry {
        const char* code;
        const char* text;
        std::uint32_t colour;
    };
    static const Entry table[] = {
        {"1", "Airborne", kColourBlue},
        {"2", "Departing", kColourGreen},
        {"3", "Landed", kColourRed},
        {"4", "On the ground - No FP filed", kColourOlive},
        {"6", "On the ground - FP prefiled", kColourOlive},
    };
    for (const Entry& e : table) {
        if (status == e.code) {
            out.status = e.text;
            out.statusColour = e.colour;
            return;
        }
    }
    out.status = out.hasFlightPlan ? "?" : "On the ground - No FP filed";
    out.statusColour = out.hasFlightPlan ? kColourBlack : kColourOlive;
}

// A flight not airborne or unknown shows only the airports in the origin label, plus the distance
// to go while departing (status 2). An airborne or unknown flight gets coloured airports with link
// hints, both distances and progress.
void FillRoute(const std::vector<std::string>& row, bool airborneOrUnknown, TFlightDetailsTexts& out) {
    const std::string& dep = CellOf(row, pcDeparture);
    const std::string& dest = CellOf(row, pcDestination);
    if (!airborneOrUnknown) {
        out.origin = dest.empty() ? dep : dep + " - " + dest;
        if (CellOf(row, pcStatus) == "2") {
            out.showDestDistance = true;
            out.toDistance = CellOf(row, pcDistToDest);
        }
        return;
    }
    out.showOriginDistance = out.showDestDistance = out.showProgress = true;
    out.fromDistance = CellOf(row, pcDistFromDep);
    out.toDistance = CellOf(row, pcDistToDest);
    out.origin = dep;
    out.originColour = kColourGreen;
    out.destination = dest;
    out.destinationColour = kColourRed;
    auto hint = [](const std::string& code) {
        // A hint is set only for a code the airport index knows, and that hint is what marks the
        // label as a link.
        return AirportIndex(code) >= 0 ? "Display " + AirportName(code) + " details page" : std::string();
    };
    out.originHint = hint(dep);
    out.destinationHint = hint(dest);
    double from = 0, to = 0;
    // Progress is the share of the whole distance already flown: 300 nm flown and 100 nm to go
    // give 75. An "N/A" or unreadable distance, or two zeros, leaves 0.
    if (out.fromDistance != "N/A" && out.toDistance != "N/A" && TryParseDecimal(out.fromDistance, from) &&
        TryParseDecimal(out.toDistance, to) && from + to > 0)
        out.progress = RoundToInt(from / (from + to) * 100.0);
}

// Splits the position at its slash into latitude and longitude. The nearest airport shows only
// when one is found under 100 nm, as "name, country (n nm)", and the country is left out when
// CountryOfIcao gives none.
void FillClosestAirport(const std::vector<std::string>& row, TFlightDetailsTexts& out) {
    const std::string& position = CellOf(row, pcPosition);
    const int slash = Pos("/", position);
    const std::string lat = slash > 0 ? Copy(position, 1, slash - 1) : position;
    const std::string lon = slash > 0 ? Copy(position, slash + 1, 20) : std::string();
    const TNearestAirport nearest = NearestAirportOf(lat, lon, 5);
    if (nearest.index < 0 || nearest.distance >= 100 || static_cast<size_t>(nearest.index) >= AirportCodes.size())
        return;
    const std::string& code = AirportCodes[static_cast<size_t>(nearest.index)];
    out.showClosest = true;
    out.closestAirport = static_cast<size_t>(nearest.index) < AirportNames.size() ? AirportNames[static_cast<size_t>(nearest.index)] : "";
    const std::string country = CountryOfIcao(code);
    if (!country.empty()) out.closestAirport += ", " + country;
    out.closestAirport += " (" + IntToStr(nearest.distance) + " nm)";
    out.closestCode = code;
}

// Minutes to go at a speed; false when the speed is not above the floor.
bool MinutesAt(double distanceMinutes, double speed, double floor, std::int64_t& minutes) {
    // Written as a negated comparison, so a NaN speed also gives false; the result rounds half to
    // even, so 20.5 gives 20.
    if (!(speed > floor)) return false;
    minutes = RoundHalfEven(distanceMinutes / speed);
    return true;
}

// Time to go is the distance in minutes divided by the speed: 150 nm at 450 kt gives 9000 / 450 =
// 20 minutes. A landed flight, an unreadable distance, or an airborne flight with an unreadable
// ground speed gets no times at all. The current-speed time also needs more than 60 kt.
void FillTimes(const std::vector<std::string>& row, bool airborneOrUnknown, TFlightDetailsTexts& out) {
    if (CellOf(row, pcStatus) == "3") return;
    double distance = 0, groundSpeed = 0, cruise = 0;
    if (!TryParseDecimal(CellOf(row, pcDistToDest), distance)) return;
    const double d = distance * 60.0;
    std::int64_t current = 0, plan = 0;
    bool hasCurrent = false;
    if (airborneOrUnknown) {
        if (!TryParseDecimal(CellOf(row, pcGroundSpeed), groundSpeed)) return;
        hasCurrent = MinutesAt(d, groundSpeed, 60.0, current);
    }
    // A filed speed we cannot read (M82, N80) leaves out only the flight-plan
    // time; a cruise speed of zero or below gives no time rather than a division.
    const bool hasPlan = FiledSpeedKnots(CellOf(row, pcCruiseSpeed), cruise) && MinutesAt(d, cruise, 0.0, plan);
    if (hasPlan) {
        out.planTime = FormatMinutesToGo(plan);
        out.planCaption = "Based on FP speed :";
    }
    if (hasCurrent) {
        out.currentTime = FormatMinutesToGo(current);
        out.currentCaption = "Based on current speed :";
        out.etaCaption = "Estimated time to reach destination...";
    } else if (hasPlan) {
        out.currentCaption = "Estimated time to reach destination...";
        out.currentCaptionColour = kColourDarkGrey;
    }
}

}  // namespace

// Empty words are skipped and every kept word ends in a blank, so the words JOHN and smith give
// "John Smith " with a trailing blank.
std::string CapitaliseWords(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) {
        if (word.empty()) continue;
        out += UpCaseChar(word[0]);
        out += LowerCase(std::string_view(word).substr(1));
        out += ' ';
    }
    return out;
}

// Status 6 with a name such as "[ 123456 ]" gives "123456". A member id of "N/A" gives an empty
// name. Otherwise the words come from SplitFields, limited to six fields.
std::string PilotDisplayName(const std::vector<std::string>& row) {
    const std::string& name = CellOf(row, pcName);
    // Only the wrapper the parser puts round a prefiled flight's member id
    // is taken off; a prefiled flight with a real name keeps it.
    if (CellOf(row, pcStatus) == "6" && name.size() >= 4 && StartsWith(name, "[ ") && EndsWith(name, " ]"))
        return name.substr(2, name.size() - 4);
    if (CellOf(row, pcMemberId) == "N/A") return {};
    std::vector<std::string> fields;
    const int count = SplitFields(name, ' ', fields, 6);
    std::vector<std::string> words(fields.begin() + 1, fields.begin() + 1 + count);
    // A last word of exactly four characters is dropped only when there are more than two words,
    // so John, Smith, EGLL show as "John Smith ".
    if (words.size() > 2 && words.back().size() == 4) words.pop_back();
    return CapitaliseWords(words);
}

// The checks run in order. An "OPR/AUR" remark gives "AUR", and an "AVDF" name gives "$" plus the
// callsign; both tests ignore case. A callsign not made of "TR" and a digit is its own key. On
// network 3, a TR-digit callsign keeps itself at an LG airport. Every other TR-digit callsign
// gives "%%%%".
std::string OperatorKey(const std::vector<std::string>& row, int currentNetwork) {
    const std::string& callsign = CellOf(row, pcCallsign);
    if (Contains(UpperCase(CellOf(row, pcRemarks)), "OPR/AUR")) return "AUR";
    if (Contains(UpperCase(CellOf(row, pcName)), "AVDF")) return "$" + callsign;
    if (!StartsWith(callsign, "TR") || callsign.size() < 3 || !IsAsciiDigit(callsign[2])) return callsign;
    if (currentNetwork == 3 && (StartsWith(CellOf(row, pcDeparture), "LG") || StartsWith(CellOf(row, pcDestination), "LG")))
        return callsign;
    return "%%%%";
}

// The first three characters are each followed by a blank, and the fourth becomes I, II or III
// (anything else gives nothing). Characters 5-8 and 9-12 then follow, each after a blank:
// "ABC2DEFGHIJK" gives "A B C II DEFG HIJK".
std::string FormatPerformanceCategory(const std::string& code) {
    if (code.size() != 12) return {};
    std::string out;
    for (int k = 0; k < 3; ++k) {
        out += code[static_cast<size_t>(k)];
        out += ' ';
    }
    const char size = code[3];
    out += size == '1' ? "I" : size == '2' ? "II" : size == '3' ? "III" : "";
    return out + " " + code.substr(4, 4) + " " + code.substr(8, 4);
}

// Sixty minutes or more show hours and two-digit minutes, so 65 gives "1h 05'"; under an hour only
// the minutes show, so 30 gives "30'".
std::string FormatMinutesToGo(std::int64_t minutes) {
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes % 60;
    if (hours > 0) return IntToStr(hours) + "h " + ZeroPad(rest, 2) + "'";
    return IntToStr(rest) + "'";
}

TFlightDetailsTexts BuildFlightDetails(const std::vector<std::string>& row, const TFlightDetailsContext& ctx) {
    TFlightDetailsTexts out;
    const std::string& status = CellOf(row, pcStatus);
    // A flight plan counts when either airport is set, unless status 4 says none is filed.
    out.hasFlightPlan = !(CellOf(row, pcDeparture).empty() && CellOf(row, pcDestination).empty()) && status != "4";
    out.caption = "Flight Details for " + CellOf(row, pcCallsign);
    out.name = PilotDisplayName(row);
    int id = 0;
    const bool numeric = TryParseInt(CellOf(row, pcMemberId), id);
    out.memberTag = numeric ? id : 0;
    // The name opens a member page only when the member id is a number and the network has a page
    // address.
    out.nameIsLink = numeric && !ctx.memberPageUrl.empty();
    out.timeLogged = FormatTimeLogged(CellOf(row, pcLogonTime), ctx.nowUtcSeconds);

    FillOperator(row, ctx, out);
    FillFlightPlan(row, out);

    int altitude = 0;
    // An altitude that does not parse, or is above 100000, stays empty.
    if (TryParseInt(CellOf(row, pcAltitude), altitude) && altitude <= 100000) out.altitude = CellOf(row, pcAltitude);
    out.groundSpeed = CellOf(row, pcGroundSpeed);
    out.squawk = CellOf(row, pcTransponder);
    if (!CellOf(row, pcServer).empty()) out.server = "Connected to " + CellOf(row, pcServer) + " server";
    if (!CellOf(row, pcMemberId).empty()) out.pid = "PID: " + CellOf(row, pcMemberId);

    FillStatus(status, out);
    // Unknown means FillStatus chose "?", which needs a flight plan and a status outside its
    // table; the later steps treat it like airborne.
    const bool airborneOrUnknown = status == "1" || out.status == "?";
    FillRoute(row, airborneOrUnknown, out);
    // An empty status also gets the closest airport, even when it counts as on the ground because
    // there is no flight plan.
    if (airborneOrUnknown || status.empty()) FillClosestAirport(row, out);
    if (!CellOf(row, pcCurrentFir).empty() && (status == "1" || status.empty())) {
        out.firCaption = "Currently in :";
        out.firText = FirName(CellOf(row, pcCurrentFir), true) + " (" + CellOf(row, pcCurrentFir) + ")";
    }
    FillTimes(row, airborneOrUnknown, out);
    return out;
}

// Row 0 is never a data row. The row must lie within both the count and the vector, and its
// callsign must still match after a reload.
bool PilotRowHolds(const TNetworkData& data, int row, const std::string& callsign) {
    return row >= 1 && row <= data.PilotCount && static_cast<size_t>(row) < data.PilotData.size() &&
           CellOf(data.PilotData[static_cast<size_t>(row)], pcCallsign) == callsign;
}

bool AtcRowHolds(const TNetworkData& data, int row, const std::string& callsign) {
    return row >= 1 && row <= data.AtcCount && static_cast<size_t>(row) < data.AtcData.size() &&
           CellOf(data.AtcData[static_cast<size_t>(row)], acCallsign) == callsign;
}

}  // namespace orvalink
