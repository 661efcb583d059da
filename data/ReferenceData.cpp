/*
 * Reads the text database into parallel string lists and answers lookups on them: codes, names,
 * time zones, distances, nearest airports and callsign operators. ReadIcaoCodes parses the file
 * into staging lists through DatabaseReader, then swaps them into the globals only when no fatal
 * error was found and the user accepts any format errors. Lookups go through a global index that
 * is rebuilt whenever the storage of its source lists has moved or been resized. The k-d tree over
 * airport positions is built only at the first search by position.
 */
#include "data/ReferenceData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "data/AuxiliaryUnit.h"
#include "data/CodeTable.h"

namespace orvalink {

// Lists of one section are parallel: entry i of each list describes the same record, so an index
// found in one list is used to read the others.
TStringList CountryNames, CountryCodes, CountryFlags, CountryRegPrefixes, CountryCenterWords, CountryTimeZones;
TStringList AirportCodes, AirportNames, AirportPositions, AirportAliases, AirportFirs, AirportTimeZones;
TStringList ControlCodes, ControlNames, ControlAliases, ControlAltCodes;
TStringList UirCodes, UirNames, UirMembers;
TStringList AirlineIcaoCodes, AirlineIataCodes, AirlineNames, AirlineTelephony, AirlineWebsites, AirlineNetworks;
TStringList AircraftCodes, AircraftNames, AircraftPerformance;

const char* const kFormatErrorsWarning =
    "Formatting errors were found in the orvalink.dat file\r"
    "that might affect the information displayed by Orvalink.\r\r"
    "See the orvalink.err file for details.";

namespace {

// Every list of the database, in one place, so a load can be staged and the
// globals replaced in one step.
struct ReferenceLists {
    TStringList countryNames, countryCodes, countryFlags, countryRegPrefixes, countryCenterWords, countryTimeZones;
    TStringList airportCodes, airportNames, airportPositions, airportAliases, airportFirs, airportTimeZones;
    TStringList controlCodes, controlNames, controlAliases, controlAltCodes;
    TStringList uirCodes, uirNames, uirMembers;
    TStringList airlineIcaoCodes, airlineIataCodes, airlineNames, airlineTelephony, airlineWebsites, airlineNetworks;
    TStringList aircraftCodes, aircraftNames, aircraftPerformance;
    TTimeZoneTable timeZones;
};

// Swapping moves the new storage into the globals and hands the old contents to s, which releases
// them when it is destroyed. The new storage addresses are what make the index fingerprints
// differ.
void CommitLists(ReferenceLists& s)
{
    CountryNames.swap(s.countryNames);
    CountryCodes.swap(s.countryCodes);
    CountryFlags.swap(s.countryFlags);
    CountryRegPrefixes.swap(s.countryRegPrefixes);
    CountryCenterWords.swap(s.countryCenterWords);
    CountryTimeZones.swap(s.countryTimeZones);
    AirportCodes.swap(s.airportCodes);
    AirportNames.swap(s.airportNames);
    AirportPositions.swap(s.airportPositions);
    AirportAliases.swap(s.airportAliases);
    AirportFirs.swap(s.airportFirs);
    AirportTimeZones.swap(s.airportTimeZones);
    ControlCodes.swap(s.controlCodes);
    ControlNames.swap(s.controlNames);
    ControlAliases.swap(s.controlAliases);
    ControlAltCodes.swap(s.controlAltCodes);
    UirCodes.swap(s.uirCodes);
    UirNames.swap(s.uirNames);
    UirMembers.swap(s.uirMembers);
    AirlineIcaoCodes.swap(s.airlineIcaoCodes);
    AirlineIataCodes.swap(s.airlineIataCodes);
    AirlineNames.swap(s.airlineNames);
    AirlineTelephony.swap(s.airlineTelephony);
    AirlineWebsites.swap(s.airlineWebsites);
    AirlineNetworks.swap(s.airlineNetworks);
    AircraftCodes.swap(s.aircraftCodes);
    AircraftNames.swap(s.aircraftNames);
    AircraftPerformance.swap(s.aircraftPerformance);
    // The time-zone table is copied, not swapped, and it is not part of the fingerprint.
    TimeZoneTable = s.timeZones;
}

// ---------------------------------------------------------------------------
// Lookup index: first index of every code, airport positions as numbers, and
// a k-d tree over the airports' unit vectors for the nearest-airport search
// (chord length grows with great-circle distance, so the tree finds the
// candidates and the exact whole-mile rule picks among them).

using CodeMap = TCodeTable;

// The lists the index is built from (the airport lists first: AirportPart
// checks those two entries of the fingerprint).
const TStringList* const kIndexedLists[] = {&AirportCodes,     &AirportPositions, &CountryCodes,    &CountryNames,
                                            &CountryRegPrefixes, &ControlCodes,   &UirCodes,        &AirlineIcaoCodes,
                                            &AirlineIataCodes, &AircraftCodes};
using ListStamp = std::array<const std::string*, 2 * std::size(kIndexedLists)>;

struct ReferenceIndex {
    // False forces a rebuild at the next lookup, whatever the fingerprint says.
    bool built = false;
    ListStamp fingerprint{};
    CodeMap airports, countryCodes, countryNames, controls, uirs, airlineIcao, airlineIata, aircraft, regPrefixes;
    std::vector<double> lat, lon;              // degrees, as read
    // For the distance core, per airport: everything one distance needs
    // lies together, so a lookup costs one memory read.
    struct Place {
        double latRad = 0, lonRad = 0, cosLat = 1;
        bool hasPosition = false;  // 22 characters that parse
    };
    // Parallel to AirportPositions. Entries whose position did not parse keep hasPosition false
    // and zero angles.
    std::vector<Place> places;
    // Entries for airports off the globe or without a position stay the zero vector and are not in
    // the tree.
    std::vector<std::array<double, 3>> unit;  // per airport, on the globe only
    std::vector<std::uint32_t> tree;          // airport indexes in k-d order
    // Indexed by tree position: only the middle position of each inner node is written.
    std::vector<double> split;                // per node, at its middle position
    std::vector<std::uint32_t> outsideWorld; // parsed positions off the globe's ranges
    // Counts the airports with a parsed position, including those off the globe.
    std::size_t positioned = 0;
    // The k-d tree is built at the first search by position, not with the
    // codes: start-up needs the codes only.
    bool treeBuilt = false;
};

// The single index shared by all lookups. A rebuild replaces it as a whole.
ReferenceIndex g_index;


// Where each list's storage begins and ends: a list that was assigned or
// grown since the index was built shows up here.
ListStamp Fingerprint()
{
    // Only where storage begins and ends is compared, so the index follows assignment, swapping
    // and resizing of a list.
    ListStamp f{};
    std::size_t k = 0;
    for (const TStringList* list : kIndexedLists) {
        f[k++] = list->data();
        f[k++] = list->data() + list->size();
    }
    return f;
}

// Whether the first `lists` indexed lists are where the fingerprint saw them.
bool FingerprintMatches(const ListStamp& f, std::size_t lists = std::size(kIndexedLists))
{
    // Checked on every lookup: compare without an early exit.
    bool same = true;
    for (std::size_t n = 0; n < lists; ++n) {
        const TStringList* list = kIndexedLists[n];
        same &= f[2 * n] == list->data();
        same &= f[2 * n + 1] == list->data() + list->size();
    }
    return same;
}

// The index for the lookups that read only the airport part (codes and
// positions): only the two airport lists are checked; the lookups that read
// the other parts check the rest.
const ReferenceIndex& AirportPart()
{
    // Only AirportCodes and AirportPositions are checked here, but a rebuild still rebuilds every
    // part.
    if (!g_index.built || !FingerprintMatches(g_index.fingerprint, 2))
        RebuildReferenceIndex();
    return g_index;
}

const ReferenceIndex& Index()
{
    if (!g_index.built || !FingerprintMatches(g_index.fingerprint))
        RebuildReferenceIndex();
    return g_index;
}

void MapFirst(CodeMap& map, const TStringList& list)
{
    map.Build(list);
}

int Find(const CodeMap& map, std::string_view code)
{
    // Callers treat a negative result as not found. At turns that into an empty string.
    return map.Find(code);
}

// Airport position "+051.477500-000.461389": latitude, longitude.
bool ParsePosition(const std::string& pos, double& lat, double& lon)
{
    // The first 11 characters are latitude and the next 11 longitude: "+051.477500" gives 51.4775.
    // Ranges are not checked here, so off-globe values still parse.
    return pos.size() == 22 && TryParseDecimal(std::string_view(pos).substr(0, 11), lat) &&
           TryParseDecimal(std::string_view(pos).substr(11, 11), lon);
}

bool OnGlobe(double lat, double lon)
{
    // The bounds are inclusive, so the poles and the ±180 meridian count as on the globe.
    return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

std::array<double, 3> UnitVector(double lat, double lon)
{
    const double la = lat * kRadiansPerDegree, lo = lon * kRadiansPerDegree;
    // Gives the point on the unit sphere. The straight-line chord between two such points is
    // 2·sin(angle/2), which grows with the great-circle angle.
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}

// Ranges of at most 8 airports are leaves and are scanned linearly. The build and both searches
// use it, so they agree on where the inner nodes lie.
constexpr std::size_t kLeafSize = 8;

// Orders tree[lo, hi) so the median of axis depth % 3 splits it, recursively.
// The split value is kept at the node's middle position: ordering the right
// half again moves another airport there.
void BuildTree(std::vector<std::uint32_t>& tree, std::vector<double>& split,
               const std::vector<std::array<double, 3>>& unit, std::size_t lo, std::size_t hi, int depth)
{
    // Leaves are left in any order, and no split value is written for them.
    if (hi - lo <= kLeafSize)
        return;
    const int axis = depth % 3;
    const std::size_t mid = lo + (hi - lo) / 2;
    // After nth_element, [lo, mid) holds values no larger than tree[mid] on this axis and [mid,
    // hi) values no smaller. Equal values may sit on either side.
    std::nth_element(tree.begin() + static_cast<std::ptrdiff_t>(lo), tree.begin() + static_cast<std::ptrdiff_t>(mid),
                     tree.begin() + static_cast<std::ptrdiff_t>(hi),
                     [&](std::uint32_t a, std::uint32_t b) { return unit[a][axis] < unit[b][axis]; });
    // Child middles differ from this one: for 20 airports the root's mid is 10, the children's are
    // 5 and 15, and the 5-wide ranges below are leaves.
    split[mid] = unit[tree[mid]][static_cast<std::size_t>(axis)];
    BuildTree(tree, split, unit, lo, mid, depth + 1);
    // The axis cycles x, y, z with depth, and the search functions must recompute it the same way.
    BuildTree(tree, split, unit, mid, hi, depth + 1);
}

double ChordSquared(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Smallest squared chord from q to any airport of the tree.
void NearestChord(const ReferenceIndex& ix, const std::array<double, 3>& q, std::size_t lo, std::size_t hi, int depth,
                  double& best)
{
    if (hi - lo <= kLeafSize) {
        for (std::size_t k = lo; k < hi; ++k)
            best = std::min(best, ChordSquared(q, ix.unit[ix.tree[k]]));
        return;
    }
    const int axis = depth % 3;
    const std::size_t mid = lo + (hi - lo) / 2;
    // diff is q's signed distance from the splitting plane on this axis. Any airport on the far
    // side is at least |diff| away on that axis alone, so its squared chord is at least diff².
    const double diff = q[static_cast<std::size_t>(axis)] - ix.split[mid];
    const bool leftFirst = diff < 0;
    NearestChord(ix, q, leftFirst ? lo : mid, leftFirst ? mid : hi, depth + 1, best);
    // The far half is searched only if the plane is closer than the best chord found so far.
    if (diff * diff < best)
        NearestChord(ix, q, leftFirst ? mid : lo, leftFirst ? hi : mid, depth + 1, best);
}

// Visits every airport of the tree within the squared chord r2 of q.
template <typename Fn>
void WithinChord(const ReferenceIndex& ix, const std::array<double, 3>& q, double r2, std::size_t lo, std::size_t hi,
                 int depth, Fn& fn)
{
    if (hi - lo <= kLeafSize) {
        for (std::size_t k = lo; k < hi; ++k)
            if (ChordSquared(q, ix.unit[ix.tree[k]]) <= r2)
                fn(ix.tree[k]);
        return;
    }
    const int axis = depth % 3;
    const std::size_t mid = lo + (hi - lo) / 2;
    const double diff = q[static_cast<std::size_t>(axis)] - ix.split[mid];
    // A diff of zero visits both halves, because airports equal to the split value can lie in
    // either one.
    if (diff <= 0 || diff * diff <= r2)
        WithinChord(ix, q, r2, lo, mid, depth + 1, fn);
    if (diff >= 0 || diff * diff <= r2)
        WithinChord(ix, q, r2, mid, hi, depth + 1, fn);
}

// Squared chord of a great-circle distance in NM, with room for rounding.
double ChordSquaredOfNm(double nm)
{
    // One NM is one arc minute, and pi radians are 10800 of them, so 60 NM gives pi/180 rad. The
    // angle is capped at pi, half the globe.
    const double angle = std::min(nm * std::numbers::pi / 10800.0, std::numbers::pi);
    // For 60 NM the chord is about 0.017453; the small addition keeps airports right at the radius
    // inside the squared comparison.
    const double chord = 2.0 * std::sin(angle / 2.0) + 1e-9;
    return chord * chord;
}

double NmOfChordSquared(double c2)
{
    // The inverse of ChordSquaredOfNm: a squared chord of 4 (the diameter, 2, squared) gives 10800
    // NM. The clamp keeps asin inside its domain when rounding pushes the ratio above 1.
    return 2.0 * std::asin(std::min(1.0, std::sqrt(c2) / 2.0)) * 10800.0 / std::numbers::pi;
}

// Whole NM from the query to airport i, exactly as GreatCircleDistance gives it.
std::int64_t WholeNm(const ReferenceIndex& ix, const TQueryPosition& q, std::size_t i)
{
    // Every caller passes only airports with hasPosition set: the tree, outsideWorld and the
    // linear scans all hold or check that.
    const ReferenceIndex::Place& p = ix.places[i];
    return RoundHalfEven(HaversineNm(q.latRad, q.lonRad, q.cosLat, p.latRad, p.lonRad, p.cosLat));
}

}  // namespace

void RebuildReferenceIndex()
{
    // Built in a local index and moved into g_index at the end. treeBuilt starts false, so a
    // rebuild also discards any earlier tree.
    ReferenceIndex ix;
    ix.built = true;
    ix.fingerprint = Fingerprint();
    MapFirst(ix.airports, AirportCodes);
    MapFirst(ix.countryCodes, CountryCodes);
    MapFirst(ix.countryNames, CountryNames);
    MapFirst(ix.controls, ControlCodes);
    MapFirst(ix.uirs, UirCodes);
    MapFirst(ix.airlineIcao, AirlineIcaoCodes);
    MapFirst(ix.airlineIata, AirlineIataCodes);
    MapFirst(ix.aircraft, AircraftCodes);
    MapFirst(ix.regPrefixes, CountryRegPrefixes);

    const std::size_t n = AirportPositions.size();
    ix.lat.assign(n, 0);
    ix.lon.assign(n, 0);
    ix.places.assign(n, ReferenceIndex::Place());
    for (std::size_t i = 0; i < n; ++i) {
        // A position that does not parse leaves lat and lon at zero and the airport out of every
        // search by position.
        if (!ParsePosition(AirportPositions[i], ix.lat[i], ix.lon[i]))
            continue;
        ix.places[i].hasPosition = true;
        ++ix.positioned;
        ix.places[i].latRad = ix.lat[i] * kRadiansPerDegree;
        ix.places[i].lonRad = ix.lon[i] * kRadiansPerDegree;
        ix.places[i].cosLat = std::cos(ix.places[i].latRad);
        // Off-globe positions get no unit vector, so both searches visit them from this list.
        if (!OnGlobe(ix.lat[i], ix.lon[i]))
            ix.outsideWorld.push_back(static_cast<std::uint32_t>(i));
    }
    g_index = std::move(ix);
}

namespace {

// The airport part with its k-d tree, for the searches by position.
const ReferenceIndex& AirportTree()
{
    // May rebuild the index, which resets treeBuilt, so the tree below is rebuilt after any change
    // to the airport lists.
    AirportPart();
    if (!g_index.treeBuilt) {
        ReferenceIndex& ix = g_index;
        ix.unit.assign(ix.places.size(), {0, 0, 0});
        for (std::size_t i = 0; i < ix.places.size(); ++i) {
            if (!ix.places[i].hasPosition || !OnGlobe(ix.lat[i], ix.lon[i]))
                continue;
            ix.unit[i] = UnitVector(ix.lat[i], ix.lon[i]);
            // Indexes go in ascending order; BuildTree then reorders them in place.
            ix.tree.push_back(static_cast<std::uint32_t>(i));
        }
        // One slot per tree position. An empty tree is a single leaf, so BuildTree writes nothing.
        ix.split.assign(ix.tree.size(), 0);
        BuildTree(ix.tree, ix.split, ix.unit, 0, ix.tree.size(), 0);
        ix.treeBuilt = true;
    }
    return g_index;
}

}  // namespace

void ClearReferenceData()
{
    ReferenceLists empty;
    // Commits empty lists, so the globals become empty and their old contents are released with
    // empty. The index is rebuilt at once to match.
    CommitLists(empty);
    RebuildReferenceIndex();
}

// ---------------------------------------------------------------------------
// Reading the database.

namespace {

// The order of the enumerators indexes seen_, which has one slot for each of the nine values.
enum class Section { None, Other, Countries, Airports, Controls, Uirs, Airlines, TimeZones, Aircrafts };

Section SectionOf(std::string_view header)
{
    // Headers must match exactly, case included. Any other bracketed line gives Other, whose
    // records are skipped.
    static const std::pair<const char*, Section> names[] = {
        {"[Countries]", Section::Countries}, {"[Airports]", Section::Airports},
        {"[Controls]", Section::Controls},   {"[UIRs]", Section::Uirs},
        {"[Airlines]", Section::Airlines},   {"[Time Zones]", Section::TimeZones},
        {"[Aircrafts]", Section::Aircrafts},
    };
    for (const auto& [name, section] : names)
        if (header == name)
            return section;
    return Section::Other;
}

bool IsPositionForm(std::string_view p)
{
    if (p.size() != 22)
        return false;
    for (int i = 0; i < 22; ++i) {
        char c = p[static_cast<std::size_t>(i)];
        // Signs at columns 1 and 12 and points at 5 and 16: "+051.477500-000.461389" passes, with
        // digits everywhere else.
        int at = i + 1;  // 1-based as the format is described
        bool ok;
        if (at == 1 || at == 12)
            ok = c == '+' || c == '-';
        else if (at == 5 || at == 16)
            ok = c == '.';
        else
            ok = IsAsciiDigit(c);
        if (!ok)
            return false;
    }
    return true;
}

class DatabaseReader {
public:
    DatabaseReader(ReferenceLists& lists, int flagImageCount) : s_(lists), flagImageCount_(flagImageCount) {}

    void Line(const std::string& raw)
    {
        // Lines are trimmed before the checks, so indented comments and headers are recognised
        // too.
        std::string_view line = TrimView(raw);
        if (line.empty() || line[0] == ';')
            return;
        if (line[0] == '[') {
            // Lines before the first header fall in Section::None and are skipped.
            section_ = SectionOf(line);
            seen_[static_cast<int>(section_)] = true;
            return;
        }
        // Points at the line the caller passes. It is read only by Error during this call, so the
        // untrimmed text goes to the log.
        raw_ = &raw;
        switch (section_) {
        case Section::None:
        case Section::Other: break;
        case Section::Countries: Country(line); break;
        case Section::Airports: Airport(line); break;
        case Section::Controls: Control(line); break;
        case Section::Uirs: Uir(line); break;
        case Section::Airlines: Airline(line); break;
        case Section::TimeZones: TimeZone(line); break;
        case Section::Aircrafts: Aircraft(line); break;
        }
    }

    // Logs the missing optional sections and the airports without a FIR.
    void Finish()
    {
        if (!Seen(Section::Airlines))
            Missing("Airlines section not found in the orvalink.dat file",
                    "Orvalink will work OK, but no airline names and logos will be displayed");
        if (!Seen(Section::Aircrafts))
            Missing("Aircrafts section not found in the orvalink.dat file",
                    "Orvalink will work OK, but no aircraft type descriptions will be displayed");
        if (!Seen(Section::TimeZones))
            Missing("Time Zones section not found in the orvalink.dat file",
                    "Orvalink will work OK, but the world clock function will not be able to display the times");
        // Airports with an empty FIR field count as format errors, though not as fatal ones.
        std::size_t withoutFir = s_.airportCodes.size() - airportsWithFir_;
        if (withoutFir > 0) {
            log_ += "*  " + std::to_string(withoutFir) + " airports with no FIR/ARTCC code\r\n\r\n";
            formatErrors_ = true;
        }
    }

    bool Seen(Section s) const { return seen_[static_cast<int>(s)]; }
    bool FormatErrors() const { return formatErrors_; }
    std::size_t AirportsWithFir() const { return airportsWithFir_; }
    const std::string& Log() const { return log_; }

private:
    // Views into the line: each field is copied once, into its list.
    int Split(std::string_view line, char sep) { return SplitFieldViews(line, sep, f_, 6); }

    // The record is still stored after most errors. Only TimeZone drops a line that fails its
    // checks.
    void Error(const char* message)
    {
        log_ += *raw_ + "\r\n" + message + "\r\n\r\n";
        formatErrors_ = true;
    }

    void Missing(const char* first, const char* second)
    {
        log_ += std::string("\r\n") + first + "\r\n" + second + "\r\n";
        formatErrors_ = true;
    }

    void Country(std::string_view line)
    {
        Split(line, '/');
        // An empty flag field is stored as "-1". Valid values run from -1 to flagImageCount_ - 1,
        // so 200 flag images allow -1 to 199.
        std::string flag = f_[3].empty() ? std::string("-1") : std::string(f_[3]);
        if (f_[2].size() != 2)
            Error("*  country code should be 2 characters");
        int index = 0;
        if (!SafeStrToInt(flag, index))
            Error("*  flag index not numerical");
        else if (index < -1 || index > flagImageCount_ - 1)
            Error("*  flag index out of bounds");
        s_.countryNames.emplace_back(f_[1]);
        s_.countryCodes.emplace_back(f_[2]);
        s_.countryFlags.push_back(flag);
        s_.countryRegPrefixes.emplace_back(f_[4]);
        s_.countryCenterWords.emplace_back(f_[5]);
        s_.countryTimeZones.emplace_back(f_[6]);
    }

    void Airport(std::string_view line)
    {
        Split(line, '/');
        if (f_[1].size() != 4)
            Error("*  airport code should be 4 characters");
        if (!IsPositionForm(f_[3]))
            Error("*  bad coordinates format");
        // ReadIcaoCodes refuses the whole file when this count stays zero.
        if (!f_[5].empty())
            ++airportsWithFir_;
        s_.airportCodes.emplace_back(f_[1]);
        s_.airportNames.emplace_back(f_[2]);
        s_.airportPositions.emplace_back(f_[3]);
        s_.airportAliases.emplace_back(f_[4]);
        s_.airportFirs.emplace_back(f_[5]);
        s_.airportTimeZones.emplace_back(f_[6]);
    }

    void Control(std::string_view line)
    {
        int n = Split(line, '/');
        // The alternate code is optional, but when present it must have 4 characters like the main
        // one.
        if (f_[1].size() != 4 || (n >= 4 && !f_[4].empty() && f_[4].size() != 4))
            Error("*  control position code should be 4 characters");
        s_.controlCodes.emplace_back(f_[1]);
        s_.controlNames.emplace_back(f_[2]);
        s_.controlAliases.emplace_back(f_[3]);
        s_.controlAltCodes.emplace_back(f_[4]);
    }

    void Uir(std::string_view line)
    {
        Split(line, '/');
        s_.uirCodes.emplace_back(f_[1]);
        s_.uirNames.emplace_back(f_[2]);
        s_.uirMembers.emplace_back(f_[3]);
    }

    void Airline(std::string_view line)
    {
        // Airline and aircraft records use backslashes as separators; the other sections use
        // slashes.
        int n = Split(line, '\\');
        if (f_[1].size() != 3)
            Error("*  airline ICAO code should be 3 characters");
        if (n > 1 && !f_[2].empty() && f_[2].size() != 2)
            Error("*  airline IATA code should be 2 characters");
        s_.airlineIcaoCodes.emplace_back(f_[1]);
        s_.airlineIataCodes.emplace_back(f_[2]);
        s_.airlineNames.emplace_back(f_[3]);
        s_.airlineTelephony.emplace_back(f_[4]);
        s_.airlineWebsites.emplace_back(f_[5]);
        s_.airlineNetworks.emplace_back(f_[6]);
    }

    void Aircraft(std::string_view line)
    {
        int n = Split(line, '\\');
        s_.aircraftCodes.emplace_back(f_[1]);
        s_.aircraftNames.emplace_back(f_[2]);
        // Records with fewer than three fields store an empty performance string, keeping the
        // lists parallel.
        s_.aircraftPerformance.emplace_back(n >= 3 ? f_[3] : std::string_view());
    }

    void TimeZone(std::string_view line)
    {
        Split(line, '/');
        int zone = 0;
        // Zone numbers run from 1 to 100, and the rule field must be exactly 16 characters. The
        // table entry is set only when both hold.
        if (!SafeStrToInt(f_[1], zone) || zone < 1 || zone > 100 || f_[3].size() != 16) {
            Error("*  error in Time zone definition");
            return;
        }
        s_.timeZones[static_cast<std::size_t>(zone)] = ParseTimeZoneRule(f_[2], f_[3]);
    }

    ReferenceLists& s_;
    int flagImageCount_;
    Section section_ = Section::None;
    bool seen_[9] = {};
    std::vector<std::string_view> f_;
    const std::string* raw_ = nullptr;
    std::string log_;
    bool formatErrors_ = false;
    std::size_t airportsWithFir_ = 0;
};

// Lines end at CR LF, CR or LF.
template <typename Fn>
void ForEachLine(std::string_view bytes, Fn&& fn)
{
    std::string line;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A line runs up to the next break. i then skips that break, and one more step skips the
        // LF of a CR LF pair.
        const std::size_t end = FindLineBreak(bytes, i);
        line.assign(bytes.substr(i, end - i));
        // The same string is reused for each line, so the callback must not keep a reference past
        // its call.
        fn(line);
        i = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && i < bytes.size() && bytes[i] == '\n')
            ++i;
    }
}

}  // namespace

bool ReadIcaoCodes(const std::string& path, IPrompt& prompt, int flagImageCount)
{
    std::string bytes;
    // A missing or unreadable file leaves the current lists untouched.
    if (!FileExists(path) || !ReadWholeFile(path, bytes)) {
        prompt.Show(PromptKind::Error, PromptButtons::Ok, path + " not found");
        return false;
    }
    const std::string logPath = ExtractFilePath(path) + "orvalink.err";
    ReferenceLists staging;
    DatabaseReader reader(staging, flagImageCount);
    ForEachLine(bytes, [&](const std::string& line) { reader.Line(line); });
    reader.Finish();
    // The log is written each time; it is deleted below when no format errors were found.
    WriteWholeFile(logPath, reader.Log());

    std::string fatal;
    // Each failing check overwrites the message, so when several fail, the last one in this order
    // is shown.
    if (!reader.Seen(Section::Countries))
        fatal = "Countries section not found in the orvalink.dat file";
    if (!reader.Seen(Section::Airports))
        fatal = "Airports section not found in the orvalink.dat file";
    if (!reader.Seen(Section::Controls))
        fatal = "Controls section not found in the orvalink.dat file";
    if (reader.AirportsWithFir() == 0)
        fatal = "The orvalink.dat file contains no FIR/ARTCC codes\r\rMake sure that you are using a orvalink.dat "
                "file that was \rdistributed with version 1.23 or later";
    if (!fatal.empty()) {
        prompt.Show(PromptKind::Error, PromptButtons::Ok, fatal);
        return false;
    }
    // Without format errors, the lists are committed with no prompt. With them, only an Ignore
    // answer commits, and any other answer discards the staging lists.
    if (!reader.FormatErrors()) {
        DeleteFileAt(logPath);
    } else if (prompt.Show(PromptKind::Warning, PromptButtons::AbortIgnore, kFormatErrorsWarning) !=
               PromptAnswer::Ignore) {
        return false;
    }
    CommitLists(staging);
    // Built again at the first lookup.
    g_index.built = false;
    return true;
}

// ---------------------------------------------------------------------------
// Lookups.

namespace {

const std::string& At(const TStringList& list, int index)
{
    static const std::string empty;
    // Negative or too-large indexes return a shared empty string, so lookups of unknown codes give
    // empty text.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : empty;
}

}  // namespace

int AirportIndex(std::string_view code)
{
    // Checks only the airport lists' fingerprint, which keeps this lookup cheap.
    return Find(AirportPart().airports, code);
}

std::string AirportName(std::string_view code)
{
    return At(AirportNames, AirportIndex(code));
}

std::string AirportFir(std::string_view code)
{
    return At(AirportFirs, AirportIndex(code));
}

int CountryIndex(std::string_view name)
{
    return Find(Index().countryNames, name);
}

std::string CountryOfIcao(std::string_view code)
{
    // The first two letters of an ICAO code name the country: "EGLL" is looked up as "EG".
    if (code.size() < 2)
        return {};
    return At(CountryNames, Find(Index().countryCodes, code.substr(0, 2)));
}

std::string FirName(std::string_view code, bool withSuffix)
{
    int i = Find(Index().controls, code);
    if (i < 0)
        return {};
    std::string name = At(ControlNames, i);
    if (withSuffix)
        name += (StartsWith(code, "K") || StartsWith(code, "P")) ? " ARTCC" : " FIR";
    return name;
}

std::string UirName(std::string_view code)
{
    return At(UirNames, Find(Index().uirs, code));
}

std::string UirOfFir(std::string_view fir)
{
    // The first UIR in list order whose member text contains the FIR, by Pos, wins.
    for (std::size_t i = 0; i < UirMembers.size(); ++i)
        if (Pos(fir, UirMembers[i]) > 0)
            return At(UirCodes, static_cast<int>(i));
    return {};
}

std::string UirOfFir(std::string_view fir, const std::vector<std::string>& mannedUirs)
{
    for (const std::string& entry : mannedUirs) {
        int i = -1;
        // Manned entries are UIR indexes as text. Entries that are not numbers or are out of range
        // are skipped before the general search.
        if (TryParseInt(entry, i) && i >= 0 && static_cast<std::size_t>(i) < UirMembers.size() &&
            Pos(fir, UirMembers[static_cast<std::size_t>(i)]) > 0)
            return At(UirCodes, i);
    }
    return UirOfFir(fir);
}

std::string ControlAltCode(std::string_view code)
{
    int i = Find(Index().controls, code);
    if (i < 0)
        return {};
    const std::string& alt = At(ControlAltCodes, i);
    // An unknown code gives an empty string. A known code without an alternate gives the code
    // itself.
    return alt.empty() ? std::string(code) : alt;
}

int CountryFlagIndex(int countryIndex)
{
    if (countryIndex < 0 || static_cast<std::size_t>(countryIndex) >= CountryNames.size())
        return -1;
    int flag = -1;
    // A stored flag other than -1 wins. Otherwise the index is derived from the name's first
    // letter.
    if (SafeStrToInt(At(CountryFlags, countryIndex), flag) && flag != -1)
        return flag;
    const std::string& name = CountryNames[static_cast<std::size_t>(countryIndex)];
    if (name.empty() || !IsAsciiLetter(name[0]))
        return -1;
    // For a name starting with 'b', the result is 'B' (66) minus 53, that is 13.
    return UpCaseChar(name[0]) - 53;
}

int AirportTimeZone(std::string_view code)
{
    if (code.size() != 4)
        return -1;
    int i = AirportIndex(code);
    if (i < 0)
        return -1;
    int zone = 0;
    // The airport's own zone is used first. Failing that, the zone of the country named by its
    // first two letters; -1 if neither lies in 1..100.
    if (SafeStrToInt(At(AirportTimeZones, i), zone) && zone >= 1 && zone <= 100)
        return zone;
    int c = Find(Index().countryCodes, code.substr(0, 2));
    if (c >= 0 && SafeStrToInt(At(CountryTimeZones, c), zone) && zone >= 1 && zone <= 100)
        return zone;
    return -1;
}

TQueryPosition QueryPositionOf(std::string_view lat, std::string_view lon)
{
    TQueryPosition q;
    // An empty or unparsable coordinate gives a default position with valid unset, which the
    // distance functions reject.
    if (lat.empty() || lon.empty() || !TryParseDecimal(lat, q.lat) || !TryParseDecimal(lon, q.lon))
        return TQueryPosition();
    q.valid = true;
    // Radians and cosine are computed once here, so repeated distances from one query reuse them.
    q.latRad = q.lat * kRadiansPerDegree;
    q.lonRad = q.lon * kRadiansPerDegree;
    q.cosLat = std::cos(q.latRad);
    return q;
}

std::int64_t AirportDistanceNm(std::string_view code, const TQueryPosition& position)
{
    const ReferenceIndex& ix = AirportPart();
    int i = Find(ix.airports, code);
    // -1 covers an unknown code, an invalid query and an airport whose position did not parse.
    if (i < 0 || !position.valid || static_cast<std::size_t>(i) >= ix.places.size() ||
        !ix.places[static_cast<std::size_t>(i)].hasPosition)
        return -1;
    return WholeNm(ix, position, static_cast<std::size_t>(i));
}

std::string AirportDistance(std::string_view code, const TQueryPosition& position)
{
    const std::int64_t nm = AirportDistanceNm(code, position);
    return nm < 0 ? std::string("N/A") : IntToStr(nm);
}

std::string AirportDistance(std::string_view code, std::string_view lat, std::string_view lon)
{
    return AirportDistance(code, QueryPositionOf(lat, lon));
}

// The same rules as NearestAirportOf, computed through the text distance of each airport in
// database order.
TNearestAirport NearestAirportLinear(std::string_view lat, std::string_view lon, int threshold)
{
    TNearestAirport best;
    double la = 0, lo = 0;
    if (!TryParseDecimal(lat, la) || !TryParseDecimal(lon, lo))
        return best;
    for (std::size_t i = 0; i < AirportPositions.size(); ++i) {
        const std::string& pos = AirportPositions[i];
        if (pos.size() != 22)
            continue;
        std::string d = GreatCircleDistance(lat, lon, pos.substr(0, 11), pos.substr(11, 11));
        int dist = 0;
        // Only a strictly smaller distance replaces the best, so the first of equal airports is
        // kept.
        if (!SafeStrToInt(d, dist) || dist >= best.distance)
            continue;
        best.index = static_cast<int>(i);
        best.distance = dist;
        if (dist < threshold)
            break;
    }
    return best;
}

TNearestAirport NearestAirportOf(std::string_view lat, std::string_view lon, int threshold)
{
    return NearestAirportOf(QueryPositionOf(lat, lon), threshold);
}

TNearestAirport NearestAirportOf(const TQueryPosition& query, int threshold)
{
    TNearestAirport best;
    if (!query.valid)
        return best;
    const double la = query.lat, lo = query.lon;
    const ReferenceIndex& ix = AirportTree();
    // With no parsed positions, the default result is returned unchanged.
    if (ix.positioned == 0)
        return best;
    auto distanceTo = [&](std::uint32_t i) { return WholeNm(ix, query, i); };
    // Queries off the globe have no unit vector, and an empty tree means every positioned airport
    // is off the globe, so both cases fall back to the scan.
    if (!OnGlobe(la, lo) || ix.tree.empty()) {
        // The scan in database order: the first airport closer than the
        // threshold wins; failing that, the nearest (first of equal ones).
        for (std::size_t i = 0; i < ix.places.size(); ++i) {
            if (!ix.places[i].hasPosition)
                continue;
            std::int64_t d = distanceTo(static_cast<std::uint32_t>(i));
            if (d < best.distance) {
                best.index = static_cast<int>(i);
                best.distance = static_cast<int>(d);
                if (d < threshold)
                    break;
            }
        }
        return best;
    }
    const std::array<double, 3> q = UnitVector(la, lo);
    auto visit = [&](double radiusNm, auto&& fn) {
        WithinChord(ix, q, ChordSquaredOfNm(radiusNm), 0, ix.tree.size(), 0, fn);
        // Off-globe airports are not in the tree, so each pass visits them as well.
        for (std::uint32_t i : ix.outsideWorld)
            fn(i);
    };
    // 1. Any airport closer than the threshold lies within threshold + 1 NM
    //    (rounding adds at most half a mile); the lowest index among them wins,
    //    as the scan in database order stops at it.
    if (threshold > 0) {
        int first = -1;
        std::int64_t firstDistance = 0;
        visit(threshold + 1.0, [&](std::uint32_t i) {
            // The tree visits airports out of index order. Skipping indexes above the current
            // first keeps the lowest index with a distance under the threshold.
            if (first >= 0 && static_cast<int>(i) > first)
                return;
            std::int64_t d = distanceTo(i);
            if (d < threshold) {
                first = static_cast<int>(i);
                firstDistance = d;
            }
        });
        if (first >= 0) {
            best.index = first;
            best.distance = static_cast<int>(firstDistance);
            return best;
        }
    }
    // 2. None: the nearest by whole miles, the lowest index among equals. Every
    //    airport that can round to the best distance lies within the nearest
    //    one's distance + 1 NM.
    double nearest = 4.0;
    NearestChord(ix, q, 0, ix.tree.size(), 0, nearest);
    // The radius covers every airport that may round to the same whole distance as the nearest
    // one.
    double radius = NmOfChordSquared(nearest) + 1.5;
    visit(radius, [&](std::uint32_t i) {
        std::int64_t d = distanceTo(i);
        // Ties go to the lower index, matching the first-of-equals rule of the scan.
        if (d < best.distance || (d == best.distance && static_cast<int>(i) < best.index)) {
            best.index = static_cast<int>(i);
            best.distance = static_cast<int>(d);
        }
    });
    return best;
}

std::string NearestAirport(std::string_view lat, std::string_view lon, int threshold)
{
    TNearestAirport r = NearestAirportOf(lat, lon, threshold);
    // The result is written as index and distance separated by a slash: index 42 at 7 NM gives
    // "42/7".
    return IntToStr(r.index) + "/" + IntToStr(r.distance);
}

TAircraftTypeInfo AircraftTypeInfo(std::string_view field)
{
    std::vector<std::string> parts;
    int n = SplitFields(field, '/', parts, 3);
    std::string type;
    const std::string& first = parts[1];
    // When the first part is a count, the second part is the type: "2/B737/L" gives "B737".
    // Otherwise the last part longer than one character is used: "H/B744/F" gives "B744", and a
    // plain "B737" gives itself.
    const bool count = !first.empty() && std::all_of(first.begin(), first.end(), IsAsciiDigit);
    if (n >= 2 && count && parts[2].size() > 1) {
        type = parts[2];
    } else {
        for (int k = n; k >= 1; --k) {
            if (parts[static_cast<std::size_t>(k)].size() > 1) {
                type = parts[static_cast<std::size_t>(k)];
                break;
            }
        }
    }
    TAircraftTypeInfo info;
    if (type.empty())
        return info;
    info.code = type;
    // An unknown type keeps its code, with the name and performance left empty.
    int i = Find(Index().aircraft, type);
    info.name = At(AircraftNames, i);
    info.performance = At(AircraftPerformance, i);
    return info;
}

std::string DescribeAircraftCategory(std::string_view perf)
{
    // Positions are 1-based; past the end, ch gives '\0', which matches no case.
    auto ch = [&](int at) { return static_cast<std::size_t>(at) <= perf.size() ? perf[static_cast<std::size_t>(at) - 1] : '\0'; };
    std::string engines = Copy(perf, 1, 1);
    std::string kind;
    switch (ch(2)) {
    case 'J': kind = " Jet"; break;
    case 'P': kind = " Piston"; break;
    case 'T': kind = " Turboprop"; break;
    default: break;
    }
    std::string line1 = engines + kind + " engine" + (engines == "1" ? "" : "s");
    std::string weight;
    switch (ch(3)) {
    case 'H': weight = " Heavy"; break;
    case 'L': weight = " Large"; break;
    case 'S': weight = " Small"; break;
    default: break;
    }
    std::string separation;
    switch (ch(4)) {
    case '1': separation = "I"; break;
    case '2': separation = "II"; break;
    case '3': separation = "III"; break;
    default: break;
    }
    // Positions hold, in order: engine count, engine type, weight, separation, climb rate (5-8)
    // and descent rate (9-12). "2JL330002500" gives "2 Jet engines", Large, III, 3000 and 2500.
    return line1 + "\rWeight Class:" + weight + "\rSame Runway Separation: " + separation +
           "\rClimb Rate: " + Copy(perf, 5, 4) + "\rDescend Rate: " + Copy(perf, 9, 4);
}

std::string VirtualAirForceUnit(std::string_view code)
{
    static const std::pair<const char*, const char*> units[] = {
        {"CHI", "vRAAF Chief of Air Force\r[Chieftan]"},
        {"HTM", "vRAAF Air Command\r[Hitman]"},
        {"EMP", "vRAAF Air Combat Group\r[Emperor]"},
        {"RAM", "vRAAF 75 Squadron\r[Ram]"},
        {"BUC", "vRAAF 3 Squadron\r[Buccaneer]"},
        {"VIP", "vRAAF 34 Squadron\r[Envoy]"},
        {"SIR", "vRAAF 77 Squadron\r[Sirius]"},
        {"TAN", "vRAAF 2 Operational Conversion Unit\r[Tangent]"},
        {"MAP", "vRAAF 1 Squadron\r[Mapper]"},
        {"BAR", "vRAAF 6 Squadron\r[Baron]"},
        {"FAL", "vRAAF 76 Squadron\r[Falcon]"},
        {"STK", "vRAAF 79 Squadron\r[Striker]"},
        {"SHE", "vRAAF Surveillance and Response Group\r[Sheriff]"},
        {"BFR", "vRAAF 2 Squadron\r[Bushfire]"},
        {"REG", "vRAAF 10 Squadron\r[Regal]"},
        {"WIN", "vRAAF 11 Squadron\r[Winchester]"},
        {"DRG", "vRAAF 92 Wing\r[Dragon]"},
        {"NVO", "vRAAF 33 Squadron\r[Navigator]"},
        {"WLB", "vRAAF Air Mobility Group\r[Wallaby]"},
        {"STA", "vRAAF 36 Squadron\r[Stallion]"},
        {"TRO", "vRAAF 37 Squadron\r[Trojan]"},
        {"WMB", "vRAAF 38 Squadron\r[Wombat]"},
        {"MPI", "vRAAF 35 Squadron\r[Mopoke]"},
        {"PTH", "vRAAF 285 Squadron\r[Panther]"},
        {"SHO", "vRAAF 86 Wing\r[Shogun]"},
        {"RAV", "vRAAF Air Training Wing\r[Raven]"},
        {"PHT", "vRAAF 2 Flying Training School\r[Phantom]"},
        {"TES", "vRAAF Aircraft Research and Development Unit\r[Tester]"},
        {"ALD", "vRAAF Central Flying School\r[Roulette]"},
        {"CTR", "vRAAF 44 Wing\r[Controller]"},
        {"HRT", "vRAAF 41 Wing\r[Heartbeat]"},
        {"ASY", "vRAAF 1 Combat Communications Squadron\r[Assembly]"},
        {"GRF", "vRAR Chief of Army\r[Griffin]"},
        {"DES", "vRAR 1st Aviation Regiment\r[Desperado]"},
        {"WHS", "vRAR 5th Aviation Regiment\r[Whiskey]"},
        {"BRH", "vRAR 171st Aviation Squadron\r[Brahman]"},
        {"PSS", "vRAR 173rd Aviation Squadron\r[Possum]"},
        {"MRL", "vRAR Army Aviation Training Centre\r[Merlin]"},
        {"CVL", "vRAN Chief of Navy\r[Cavalier]"},
        {"RDB", "vRAN Fleet Air Arm\r[Redback]"},
        {"KNG", "vRAN 808 Squadron\r[Kingfisher]"},
        {"TIA", "vRAN 723 Training Squadron\r[Taipan]"},
        {"COB", "vRAN 816 Squadron\r[Cobra]"},
        {"TIG", "vRAN 817 Squadron\r[Tiger]"},
        {"SHA", "vRAN 725 Squadron\r[Shark]"},
        {"ALB", "vRAN 805 Squadron\r[Albatross]"},
    };
    // Exact, case-sensitive match of the three-letter code. Any other code gets the fixed fallback
    // text.
    for (const auto& [unit, text] : units)
        if (code == unit)
            return text;
    return "UNAF AvDF";
}

namespace {

TCallsignInfo DecodeCallsignImpl(std::string_view callsign, const std::string* programFolder)
{
    // Without a program folder, only the operator text is filled: no telephony, airline index,
    // logo or flag picture.
    const bool full = programFolder != nullptr;
    TCallsignInfo info;
    const ReferenceIndex& ix = Index();
    auto logo = [&](const std::string& file) {
        std::string path = *programFolder + "Logos\\" + file;
        // A picture starts with "L" for a logo file path or "F" for a flag index; a logo is set
        // only when its file exists.
        if (FileExists(path))
            info.picture = "L" + path;
    };
    auto airline = [&](int i, bool useUsafLogo) {
        if (i < 0)
            return;
        info.operatorText = At(AirlineNames, i);
        if (full) {
            const std::string& telephony = At(AirlineTelephony, i);
            if (!telephony.empty())
                info.operatorText += "\r[" + telephony + "]";
            info.airlineIndex = i;
            logo(useUsafLogo ? std::string("USAF.bmp") : At(AirlineIcaoCodes, i) + ".bmp");
        }
    };
    // In full mode, "$" callsigns use the special airline "$05", and the unit is named from the
    // three characters after the "$".
    if (full && StartsWith(callsign, "$")) {
        info.airlineIndex = Find(ix.airlineIcao, "$05");
        logo("$05.bmp");
        info.operatorText = VirtualAirForceUnit(Copy(callsign, 2, 3));
        return info;
    }
    static const std::pair<const char*, const char*> rewrites[] = {
        {"AR-", "ARG"}, {"=CPF", "CPF"}, {"D7-", "RDN"}, {"D7", "RDN"},   {"F-GST", "BGA"},
        {"F-AV", "$01"}, {"F-AA", "$01"}, {"STHN", "$02"}, {"F-HA", "$04"},
    };
    std::string cs(callsign);
    // The first matching prefix replaces the whole callsign with its code, so "AR-1234" becomes
    // "ARG" and is then read as an airline code.
    for (const auto& [prefix, code] : rewrites) {
        if (StartsWith(cs, prefix)) {
            cs = code;
            break;
        }
    }
    auto at = [&](std::size_t k) { return k < cs.size() ? cs[k] : '\0'; };  // 0-based; '\0' past the end
    const bool twoLetters = cs.size() >= 2 && IsAsciiLetter(cs[0]) && IsAsciiLetter(cs[1]);
    // "BAW123" fits: two letters, a third in the 'A' to 'z' range and no letter fourth, so "BAW"
    // is looked up as an ICAO code.
    const bool airlineForm = StartsWith(cs, "=") || StartsWith(cs, "$") || StartsWith(cs, "GRPFL") ||
                             (twoLetters && cs.size() >= 3 && at(2) >= 'A' && at(2) <= 'z' && !IsAsciiLetter(at(3)));
    if (airlineForm) {
        if (cs.size() >= 3)
            airline(Find(ix.airlineIcao, std::string_view(cs).substr(0, 3)), StartsWith(cs, "=A"));
        return info;
    }
    // "BA123" fails the ICAO form because its third character is a digit, so "BA" is looked up as
    // an IATA code.
    if (twoLetters && cs.size() >= 3 && at(2) != '-' && !IsAsciiLetter(at(2))) {
        airline(Find(ix.airlineIata, std::string_view(cs).substr(0, 2)), false);
        return info;
    }
    // "N" followed by a non-letter is read as a registration of the country named "USA", when that
    // name is in the list.
    if (cs.size() >= 2 && cs[0] == 'N' && !IsAsciiLetter(cs[1])) {
        int usa = Find(ix.countryNames, "USA");
        if (usa >= 0) {
            info.operatorText = "Registration: USA";
            if (full)
                info.picture = "F" + IntToStr(CountryFlagIndex(usa));
            return info;
        }
    }
    int dash = Pos("-", cs);
    // A dash at position 2 or 3 marks a registration prefix: "G-ABCD" looks up "G", and "VH-ABC"
    // looks up "VH".
    if (dash == 2 || dash == 3) {
        int prefix = Find(ix.regPrefixes, Copy(cs, 1, dash - 1));
        if (prefix >= 0) {
            info.operatorText = "Registration: " + At(CountryNames, prefix);
            if (full)
                info.picture = "F" + IntToStr(CountryFlagIndex(prefix));
        }
    }
    return info;
}

}  // namespace

TCallsignInfo DecodeCallsign(std::string_view callsign, const std::string& programFolder)
{
    return DecodeCallsignImpl(callsign, &programFolder);
}

std::string CallsignOperator(std::string_view callsign)
{
    return DecodeCallsignImpl(callsign, nullptr).operatorText;
}

bool IsAllSlashes(std::string_view text)
{
    // Empty text counts as all slashes.
    return text.find_first_not_of('/') == std::string_view::npos;
}

std::string CompassPointName(std::string_view abbreviation)
{
    static const std::pair<const char*, const char*> names[] = {
        {"N", "North"},      {"S", "South"},      {"E", "East"},       {"W", "West"},
        {"NW", "Northwest"}, {"NE", "Northeast"}, {"SW", "Southwest"}, {"SE", "Southeast"},
    };
    for (const auto& [abbr, name] : names)
        if (abbreviation == abbr)
            return name;
    // Unknown abbreviations, lowercase ones included, give an empty string.
    return {};
}

}  // namespace orvalink
