/*
 * Builds the text of the map's pop-up hints and of its position read-out. BuildMapHint switches on
 * the object's kind and hands the index to a helper, which reads the pilot and controller tables
 * through Cell, whose bounds checks turn any missing row or column into an empty string.
 * Controller hints are assembled from BuildAtcHint blocks, with AtcRowShown dropping rows outside
 * the scene's booking range. Lines are separated by \r and controller blocks by an empty line.
 */
#include "map/MapHints.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "base/FieldSplit.h"
#include "base/TextUtils.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"

namespace orvalink {

namespace {

// Rows count from 1 up to count and must also exist in the table, so row 0 is never returned. A
// miss returns a static empty string, so callers may keep the reference.
const std::string& Cell(const TTextTable& table, int count, int row, int column)
{
    static const std::string empty;
    if (row < 1 || row > count || static_cast<std::size_t>(row) >= table.size()) return empty;
    const auto& cells = table[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : empty;
}

const std::string& Pilot(const TNetworkData& data, int row, int column)
{
    return Cell(data.PilotData, data.PilotCount, row, column);
}

const std::string& Atc(const TNetworkData& data, int row, int column)
{
    return Cell(data.AtcData, data.AtcCount, row, column);
}

// The smaller of the count and the table's rows after row 0, never negative: a count of 10 over a
// seven-row table gives 6.
int AtcRows(const TNetworkData& data)
{
    return std::max(0, std::min(data.AtcCount, static_cast<int>(data.AtcData.size()) - 1));
}

int PilotRows(const TNetworkData& data)
{
    return std::max(0, std::min(data.PilotCount, static_cast<int>(data.PilotData.size()) - 1));
}

// 35000 -> "35,000".
std::string GroupThousands(std::int64_t value)
{
    // Commas go into the magnitude's digits from the right: 1234567 gets one at 4, then one at 1,
    // giving 1,234,567; the sign is put back in front.
    std::string digits = IntToStr(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

// Altitude rounded to hundreds, "35,000 feet"; empty when not a whole
// number or above 100000.
std::string AltitudeText(const std::string& text)
{
    int altitude = 0;
    if (!TryParseInt(text, altitude) || altitude > 100000) return {};
    // Hundreds round half to even: 34950 gives 349.5, rounded to 350, and 35050 gives 350.5, also
    // 350, so both read 35,000 feet.
    return GroupThousands(RoundHalfEven(altitude / 100.0) * 100) + " feet";
}

std::string RouteText(const TNetworkData& data, int row)
{
    const std::string& departure = Pilot(data, row, pcDeparture);
    const std::string& destination = Pilot(data, row, pcDestination);
    if (departure.empty() && destination.empty()) return "No Flight Plan";
    return departure + " " + AirportName(departure) + " - " + destination + " " + AirportName(destination);
}

// "hhnn" -> "hh:nn".
std::string ClockText(const std::string& digits) { return Copy(digits, 1, 2) + ":" + Copy(digits, 3, 2); }

// The FIR code of an OverviewKeys entry (its second field).
std::string OverviewFir(const TWorkLists& lists, int k)
{
    // The entry is split on '/' into at most four fields and index 2 is taken; an index out of
    // range or fewer than three fields gives an empty code.
    if (k < 0 || static_cast<std::size_t>(k) >= lists.OverviewKeys.size()) return {};
    std::vector<std::string> fields;
    SplitFields(lists.OverviewKeys[static_cast<std::size_t>(k)], '/', fields, 4);
    return fields.size() > 2 ? fields[2] : std::string();
}

// Airport controllers of one airport code whose callsign holds one of parts.
void AirportAtcHint(std::string& hint, const TMapScene& scene, int row, std::initializer_list<const char*> parts,
                    bool approach)
{
    // The clicked row only supplies the position code; every shown row with that code whose
    // callsign holds any of parts is listed, the clicked one included.
    const TNetworkData& data = *scene.data;
    const std::string code = Atc(data, row, acPositionCode);
    if (code.empty()) return;
    bool first = true;
    for (int n = 1; n <= AtcRows(data); ++n) {
        if (Atc(data, n, acPositionCode) != code || !AtcRowShown(scene, n)) continue;
        const std::string& callsign = Atc(data, n, acCallsign);
        bool match = false;
        for (const char* part : parts) match = match || Contains(callsign, part);
        if (!match) continue;
        // Approach blocks each carry their position line and are separated by an empty line; tower
        // and ground hints print the position text once, then compact blocks that start with their
        // own empty line.
        if (approach) {
            if (!first) hint += "\r\r";
            BuildAtcHint(hint, true, n, scene);
        } else {
            if (first) hint += Atc(data, n, acPositionText);
            BuildAtcHint(hint, false, n, scene);
        }
        first = false;
    }
}

// Area controllers of a FIR: ControlAltCode of their position code is the
// FIR, and the callsign holds one of parts.
void SectorHint(std::string& hint, const TMapScene& scene, const std::string& fir, bool ctr, bool fss)
{
    // ctr and fss choose which callsign suffixes count: FIR sectors take both, oceanic sectors
    // only _FSS, other sectors only _CTR.
    const TNetworkData& data = *scene.data;
    if (fir.empty()) return;
    bool first = true;
    for (int n = 1; n <= AtcRows(data); ++n) {
        const std::string& callsign = Atc(data, n, acCallsign);
        if (!((ctr && Contains(callsign, "_CTR")) || (fss && Contains(callsign, "_FSS")))) continue;
        if (!AtcRowShown(scene, n) || ControlAltCode(Atc(data, n, acPositionCode)) != fir) continue;
        if (!first) hint += "\r\r";
        BuildAtcHint(hint, true, n, scene);
        first = false;
    }
}

void UirHint(std::string& hint, const TMapScene& scene, const std::string& fir)
{
    const TNetworkData& data = *scene.data;
    // The UIR is looked up among the manned ones; an empty FIR, or one without a manned UIR, gives
    // no hint.
    const std::string uir = fir.empty() ? std::string() : UirOfFir(fir, scene.lists->MannedUirs);
    if (uir.empty()) return;
    bool first = true;
    for (int n = 1; n <= AtcRows(data); ++n) {
        if (Atc(data, n, acPositionCode) != uir || !AtcRowShown(scene, n)) continue;
        if (first) hint += Atc(data, n, acPositionText) + " (covers " + fir + " above FL245)";
        BuildAtcHint(hint, false, n, scene);
        first = false;
    }
}

std::string GroundHint(const TMapScene& scene, int a, bool departures)
{
    const TNetworkData& data = *scene.data;
    if (a < 0 || static_cast<std::size_t>(a) >= AirportCodes.size()) return {};
    const std::string& airport = AirportCodes[static_cast<std::size_t>(a)];
    // The heading ends in \r and each entry starts with one, leaving an empty line under the
    // heading.
    std::string hint = (departures ? "DEPARTING FROM " : "LANDED AT ") + airport + ":\r";
    for (int row = 1; row <= PilotRows(data); ++row) {
        const std::string& status = Pilot(data, row, pcStatus);
        const std::string who = "\r" + Pilot(data, row, pcCallsign) + " (" + Pilot(data, row, pcName) + ")";
        // Departures list rows with status 2, with their destination, or status 4, with no plan;
        // arrivals list status 3 rows bound for the airport.
        if (departures) {
            if (Pilot(data, row, pcDeparture) != airport) continue;
            if (status == "2") hint += who + " to " + Pilot(data, row, pcDestination);
            else if (status == "4") hint += who + " No Flight Plan";
        } else if (status == "3" && Pilot(data, row, pcDestination) == airport) {
            hint += who + " from " + Pilot(data, row, pcDeparture);
        }
    }
    return hint;
}

}  // namespace

std::string MapCoordinateText(double degrees, char positive, char negative, int degreeDigits)
{
    const double magnitude = std::fabs(degrees);
    std::int64_t whole = static_cast<std::int64_t>(magnitude);
    const double t = std::fabs((magnitude - static_cast<double>(whole)) * 60);
    std::int64_t minutes = static_cast<std::int64_t>(t);
    std::int64_t tenths = RoundHalfEven((t - static_cast<double>(minutes)) * 10);
    // 59.96 minutes reads 00.0 of the next degree, never 59.10.
    if (tenths >= 10) {
        tenths -= 10;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes -= 60;
        ++whole;
    }
    std::string text(1, degrees >= 0 ? positive : negative);
    return text + ZeroPad(whole, degreeDigits) + " " + ZeroPad(minutes, 2) + "." + IntToStr(tenths);
}

std::string MapPositionText(const TMapPoint& geo)
{
    // The point holds thousandths of a degree. Longitude is wrapped into -180..180, so 190000
    // reads W170 00.0; a latitude outside the open range from -89.999 to 90.001 leaves its text
    // empty but keeps the spacing.
    const double lat = geo.y / 1000.0;
    double lon = geo.x / 1000.0;
    while (lon > 180) lon -= 360;
    while (lon < -180) lon += 360;
    std::string latText;
    if (lat > -89.999 && lat < 90.001) latText = MapCoordinateText(lat, 'N', 'S', 2);
    return " " + latText + "   " + MapCoordinateText(lon, 'E', 'W', 3);
}

bool AtcRowShown(const TMapScene& scene, int row)
{
    const TNetworkData& data = *scene.data;
    // Outside booking mode every row is shown. In booking mode the acRating cell is compared as a
    // string with the scene's first and last shown values, both ends included.
    if (!data.BookingMode) return true;
    const std::string& date = Atc(data, row, acRating);
    return CompareStr(date, scene.bookingFirstShown) >= 0 && CompareStr(date, scene.bookingLastShown) <= 0;
}

void BuildAtcHint(std::string& hint, bool withPositionLine, int row, const TMapScene& scene)
{
    const TNetworkData& data = *scene.data;
    const std::string& frequency = Atc(data, row, acFrequency);
    std::string type, times;
    // In booking mode the frequency cell carries flags: a 1 in its second character marks an
    // event, otherwise a 1 in its first marks training. Times come from the logon and server cells
    // as hhnn, marked (Z) when BookingTimesLocal is 0.
    if (data.BookingMode) {
        if (Copy(frequency, 2, 1) == "1") type = " [EVENT]";
        else if (Copy(frequency, 1, 1) == "1") type = " [TRAINING]";
        times = ", " + ClockText(Atc(data, row, acLogonTime)) + "-" + ClockText(Atc(data, row, acServer));
        if (data.BookingTimesLocal == 0) times += " (Z)";
    } else {
        type = frequency;
    }
    const std::string& rating = Atc(data, row, acRating);
    // Without a formatter the raw rating is shown.
    const std::string level = scene.formatAtcLevel ? scene.formatAtcLevel(rating) : rating;
    const std::string& callsign = Atc(data, row, acCallsign);
    const std::string person = Atc(data, row, acName) + "/" + level + times;
    // With the position line: the callsign, then the position text and type, then name and level.
    // Without it: an empty line, the callsign and type, then name and level.
    if (withPositionLine) hint += callsign + "\r" + Atc(data, row, acPositionText) + " " + type + "\r" + person;
    else hint += "\r\r" + callsign + " " + type + "\r" + person;
}

std::string BuildMapHint(const TMapObject& object, const TMapScene& scene)
{
    const TNetworkData& data = *scene.data;
    const int i = object.index;
    std::string hint;
    switch (object.kind) {
    // Empty objects and airport ATC labels never produce a hint.
    case TMapObjectKind::None:
    case TMapObjectKind::AirportAtcLabel: return {};
    case TMapObjectKind::Aircraft:
        // Aircraft indexes are 1-based pilot rows; an index past the rows gives no hint.
        if (i < 1 || i > PilotRows(data)) return {};
        return Pilot(data, i, pcCallsign) + " (" + Pilot(data, i, pcName) + ")\r" + RouteText(data, i) +
               "\rAltitude: " + AltitudeText(Pilot(data, i, pcAltitude)) + "\rGround Speed: " +
               Pilot(data, i, pcGroundSpeed) + " knots";
    case TMapObjectKind::Tower: AirportAtcHint(hint, scene, i, {"_TWR"}, false); return hint;
    case TMapObjectKind::GroundAtc: AirportAtcHint(hint, scene, i, {"_GND", "_DEL", "_CLC"}, false); return hint;
    case TMapObjectKind::Approach: AirportAtcHint(hint, scene, i, {"_APP", "_DEP"}, true); return hint;
    // Sector kinds index OverviewKeys, whose entry supplies the FIR code.
    case TMapObjectKind::FirSector: SectorHint(hint, scene, OverviewFir(*scene.lists, i), true, true); return hint;
    case TMapObjectKind::OceanicSector:
        SectorHint(hint, scene, OverviewFir(*scene.lists, i), false, true);
        return hint;
    case TMapObjectKind::OtherSector: SectorHint(hint, scene, OverviewFir(*scene.lists, i), true, false); return hint;
    case TMapObjectKind::UirSector: UirHint(hint, scene, OverviewFir(*scene.lists, i)); return hint;
    case TMapObjectKind::WeatherStation: {
        const auto& items = scene.weather.items;
        if (i < 0 || static_cast<std::size_t>(i) >= items.size()) return {};
        const std::string& report = items[static_cast<std::size_t>(i)].stationText;
        // The station code is the report's first four characters.
        const std::string station = Copy(report, 1, 4);
        return station + " " + AirportName(station) + " " + CountryOfIcao(station) + "\r" + report;
    }
    case TMapObjectKind::Departures: return GroundHint(scene, i, true);
    case TMapObjectKind::Arrivals: return GroundHint(scene, i, false);
    case TMapObjectKind::Airport: {
        if (i < 0 || static_cast<std::size_t>(i) >= AirportCodes.size()) return {};
        const std::string& code = AirportCodes[static_cast<std::size_t>(i)];
        return code + "\r" + AirportName(code) + "\r" + CountryOfIcao(code);
    }
    case TMapObjectKind::FirLabel: {
        if (i < 0 || static_cast<std::size_t>(i) >= FirBoundaryList.size()) return {};
        // The FIR code is the first four characters of the boundary entry. With no name there is
        // no hint, and the country is added only when it is known.
        const std::string code = Copy(FirBoundaryList[static_cast<std::size_t>(i)], 1, 4);
        const std::string name = FirName(code, true);
        if (name.empty()) return {};
        const std::string country = CountryOfIcao(code);
        return country.empty() ? name : name + ", " + country;
    }
    }
    return {};
}

}  // namespace orvalink
