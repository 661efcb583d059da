/*
 * Turns the reference-data lists into what the codes browser shows: result lines from a search by
 * code or by a piece of a name, the text and picture for a chosen result, the browse lists and
 * texts, and where the map goes. The searches build TCodeResult lines that keep their kind and
 * row. DescribeCodeResult and MapTargetOf later read that row back, checking it against the list
 * of its kind first. CountryText, ControlText and AirportText serve the search page with search
 * set and the browse page without it, appending to one TCodeDetails in the order they are called.
 * Every list is read through Cell, so a row outside a list reads as an empty string.
 */
#include "ui/CodesBrowser.h"

#include <algorithm>

#include "base/FieldSplit.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"
#include "map/MapRegions.h"
#include "ui/WorldClock.h"

namespace orvalink {
namespace {

// The fixed airline lines of a three-letter code that stands for two airlines.
struct FixedAirline {
    const char* code;
    const char* name;
};
// Searched first for a three-letter code; each entry gives its own line "Airline: CODE-Name", and
// FixedAirlineRow finds the record it stands for.
const FixedAirline kFixedAirlines[] = {
    {"CAL", "China Airlines"},
    {"CAL", "Cardinal Airlines"},
    {"OAV", "OMNI - Aviacao e Tecnologia"},
    {"OAV", "Olympic Airways Virtual"},
    {"AAC", "Antic Airline"},
    {"AAC", "UKDFv Virtual Airmy Air Corps"},
};

// Airlines listed under another code than their ICAO entry.
constexpr const char* kSouthernAustralia = "Southern Australia Airlines";
// These two names get the codes STHN and F-AV/F-AA in search lines, and MissingAirlineText maps
// those lines back to the names.
constexpr const char* kAilesVirtuelles = "Ailes Virtuelles";

// Indexed by occurrence - 1 for occurrences 1 to 4; RuleText uses "last" for any other value.
const char* const kOccurrenceWords[] = {"first", "2nd", "3rd", "4th"};

// A negative row or one past the end gives a shared empty string, so callers can pass a lookup
// that returned -1 without checking it first.
const std::string& Cell(const std::vector<std::string>& list, int row)
{
    static const std::string empty;
    return row >= 0 && static_cast<std::size_t>(row) < list.size() ? list[static_cast<std::size_t>(row)] : empty;
}

// Lines are compared by text only, so a later row or kind under an identical text is dropped and
// the first one is kept.
void AddOnce(std::vector<TCodeResult>& results, TCodeKind kind, int row, std::string text)
{
    for (const TCodeResult& r : results)
        if (r.text == text) return;
    results.push_back(TCodeResult{kind, row, std::move(text)});
}

// Rows of equal entries follow each other in the database: the run that
// starts with the first entry equal to value.
std::vector<int> RunOf(const std::vector<std::string>& list, std::string_view value)
{
    std::vector<int> rows;
    // The run starts at FindInList's row and goes on while entries equal value: for
    // {"A","B","B","C"} and "B" it gives rows 1 and 2, and a negative find gives no rows.
    for (int r = FindInList(list, value); r >= 0 && static_cast<std::size_t>(r) < list.size() &&
                                          list[static_cast<std::size_t>(r)] == value;
         ++r)
        rows.push_back(r);
    return rows;
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string text;
    // The separator goes only between parts: {"a","b"} gives "a, b", and no parts give "".
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::vector<std::string> NonEmptyOf(const std::vector<std::string>& list, const std::vector<int>& rows)
{
    std::vector<std::string> values;
    // Rows are taken in run order, with blank cells skipped and duplicates kept; callers sort and
    // dedupe where they need to.
    for (int r : rows)
        if (!Cell(list, r).empty()) values.push_back(Cell(list, r));
    return values;
}

std::vector<std::string> SortedUnique(std::vector<std::string> values)
{
    // std::unique only removes adjacent duplicates, so the sort must come first.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Copy takes a 1-based start and a length, as the layout read in MissingAirlineText shows, so this
// matches the code's first two characters against the country codes and gives -1 when none
// matches.
int CountryRowOfCode(std::string_view code) { return FindInList(CountryCodes, Copy(code, 1, 2)); }

std::string RuleText(const TZoneRule& rule)
{
    const char* occurrence = rule.occurrence >= 1 && rule.occurrence <= 4 ? kOccurrenceWords[rule.occurrence - 1]
                                                                          : "last";
    // The month is stored 1-based and shifted for kLongMonthNames, while weekday indexes
    // kLongDayNames as it is: occurrence 2 in month 3 gives "2nd <day> of " followed by the third
    // month name.
    return std::string(occurrence) + " " + kLongDayNames[rule.weekday] + " of " + kLongMonthNames[rule.month - 1];
}

// The zone's line and its daylight-saving line; none for a number that
// names no zone.
std::vector<std::string> TimeZoneLines(std::string_view number)
{
    int zone = 0;
    // Zone numbers index TimeZoneTable directly and must lie in 1 to 100; a text that is not a
    // number, or lies outside that range, gives no lines.
    if (!SafeStrToInt(number, zone) || zone < 1 || zone > 100) return {};
    const TTimeZone& z = TimeZoneTable[static_cast<std::size_t>(zone)];
    // A table slot without a name is no zone, so it also gives no lines.
    if (z.name.empty()) return {};
    std::vector<std::string> lines{z.name + " time" + UtcOffsetText(z.bias)};
    // A daylight month of 0 means the zone has no daylight rule, and both rules must also pass
    // IsValidZoneRule; in any other case the "No Daylight Saving Time" line is shown.
    if (z.daylightRule.month != 0 && IsValidZoneRule(z.daylightRule) && IsValidZoneRule(z.standardRule))
        lines.push_back("Daylight Saving Time is observed from the " + RuleText(z.daylightRule) + " until the " +
                        RuleText(z.standardRule));
    else
        lines.push_back("No Daylight Saving Time is observed");
    return lines;
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

// Form 1 is the search page's (empty lines between the parts, a flag),
// form 2 the browse page's.
void CountryText(int row, bool search, TCodeDetails& out)
{
    const std::string& name = Cell(CountryNames, row);
    // All rows sharing the name follow each other, so the run collects every code and prefix of a
    // country listed on several rows; the time zone, though, is read from the given row only.
    const std::vector<int> run = RunOf(CountryNames, name);
    std::vector<std::string>& lines = out.lines;
    lines.push_back(UpperCase(name));
    if (search) lines.emplace_back();
    lines.push_back("Country codes: " + Join(SortedUnique(NonEmptyOf(CountryCodes, run))));
    const std::vector<std::string> prefixes = SortedUnique(NonEmptyOf(CountryRegPrefixes, run));
    // The USA is always shown with the prefix N, whatever its rows hold.
    if (name == "USA" || !prefixes.empty()) {
        if (search) lines.emplace_back();
        lines.push_back("Aircraft registration prefixes: " + (name == "USA" ? std::string("N") : Join(prefixes)));
    }
    const std::vector<std::string> zone = TimeZoneLines(Cell(CountryTimeZones, row));
    if (search) lines.emplace_back();
    // On the browse page an unknown zone adds nothing; only the search page says the zone varies.
    if (!zone.empty()) Append(lines, zone);
    else if (search) lines.push_back("Time zone varies");
    if (search) {
        out.picture = TCodePicture::Flag;
        out.flagImage = CountryFlagIndex(row);
    }
}

void ShowFlagOf(std::string_view code, TCodeDetails& out)
{
    out.picture = TCodePicture::Flag;
    // The flag is that of the country row matched by the code's first two characters.
    out.flagImage = CountryFlagIndex(CountryRowOfCode(code));
}

void ControlText(int row, bool search, TCodeDetails& out)
{
    const std::string& code = Cell(ControlCodes, row);
    // A country may supply its own word in place of "Center", looked up through the code's first
    // two characters; an empty word falls back to " Center".
    const std::string& word = Cell(CountryCenterWords, CountryRowOfCode(code));
    std::vector<std::string>& lines = out.lines;
    // On the browse page this text follows the country's, so a blank line separates the two.
    if (!search) lines.emplace_back();
    lines.push_back(UpperCase(Cell(ControlNames, row)) + (word.empty() ? " Center" : " " + word));
    if (search) {
        lines.emplace_back();
        lines.push_back("Country: " + CountryOfIcao(code));
        ShowFlagOf(code, out);
    }
    const std::string& alt = Cell(ControlAltCodes, row);
    // A position with an alternative code lies inside that FIR and is described by it; otherwise
    // it covers the FIR of its own code.
    if (!alt.empty()) lines.push_back("Part of " + FirName(alt, false) + " (" + alt + ")");
    else lines.push_back("Covers " + FirName(code, false));
    const std::string uir = UirOfFir(code);
    // The upper-airspace line appears only when UirOfFir returns a non-empty code for this FIR.
    if (!uir.empty())
        lines.push_back("When " + code + "_CTR is not manned the upper airspace " + "(above FL245) is covered by " +
                        uir + "_FSS [" + UirName(uir) + "]");
    // Aliases are collected from every row in the run of this control code, not just the given
    // row.
    const std::vector<std::string> aliases = NonEmptyOf(ControlAliases, RunOf(ControlCodes, code));
    if (!aliases.empty()) lines.push_back("Aliases: " + Join(aliases));
}

void UirText(int row, TCodeDetails& out)
{
    const std::string& name = Cell(UirNames, row);
    std::vector<std::string>& lines = out.lines;
    out.picture = TCodePicture::Flag;
    out.flagImage = kUirFlagImage;
    lines.push_back(UpperCase(name));
    lines.emplace_back();
    std::vector<std::string> members;
    // Members are separated by '+', with at most 50 taken; the loop below reads the fields at
    // indices 1 to count.
    const int count = SplitFields(Cell(UirMembers, row), '+', members, 50);
    // The heading and its blank line appear only when there is at least one member.
    if (count > 0) {
        lines.push_back("When no CTR position is manned in one of the following FIRs, " + name +
                        " covers it's upper airspace (above FL245)");
        lines.emplace_back();
    }
    for (int m = 1; m <= count; ++m) {
        const std::string& member = members[static_cast<std::size_t>(m)];
        lines.push_back(member + " " + FirName(member, false));
    }
    lines.emplace_back();
    lines.push_back("The above definitions are used by the VATSIM European Division. " + name +
                    " is logged to the network with an _FSS callsign");
}

void AirportText(int row, bool search, TCodeDetails& out)
{
    const std::string& code = Cell(AirportCodes, row);
    const std::string& position = Cell(AirportPositions, row);
    std::vector<std::string>& lines = out.lines;
    // As in ControlText, the browse page needs a blank line between this text and the one before
    // it.
    if (!search) lines.emplace_back();
    lines.push_back(UpperCase(Cell(AirportNames, row)));
    if (search) {
        lines.emplace_back();
        lines.push_back("Country: " + CountryOfIcao(code));
        ShowFlagOf(code, out);
    }
    const std::string& fir = Cell(AirportFirs, row);
    // Only an airport with a FIR cell gets the "Belongs to" line.
    if (!fir.empty()) lines.push_back("Belongs to " + FirName(fir, false) + " (" + fir + ")");
    // The position cell holds the latitude in its first 11 characters and the longitude from the
    // 12th on, read with the 1-based Copy.
    lines.push_back("Lat: " + Copy(position, 1, 11));
    lines.push_back("Lon: " + Copy(position, 12, 22));
    // This line is always shown; it is empty after the colon when no row of the code has an alias.
    lines.push_back("Aliases: " + Join(NonEmptyOf(AirportAliases, RunOf(AirportCodes, code))));
    std::vector<std::string> zone = TimeZoneLines(Cell(AirportTimeZones, row));
    // The search page falls back to the country's zone.
    if (zone.empty() && search) zone = TimeZoneLines(IntToStr(AirportTimeZone(code)));
    Append(lines, zone);
}

void AirlineText(const TCodeResult& result, const std::string& programFolder, TCodeDetails& out)
{
    const int row = result.row;
    const std::string& code = Cell(AirlineIcaoCodes, row);
    std::vector<std::string>& lines = out.lines;
    lines.push_back(UpperCase(Cell(AirlineNames, row)));
    lines.emplace_back();
    // A code beginning with "$" is shown as N/A; SearchByCode reaches one such row, "$02", through
    // STHN.
    lines.push_back(StartsWith(code, "$") ? std::string("ICAO Code: N/A") : "ICAO Code: " + code);
    lines.push_back("IATA Code: " + Cell(AirlineIataCodes, row));
    lines.push_back("Voice Callsign: " + Cell(AirlineTelephony, row));
    std::vector<std::string> sites;
    // Sites are separated by '$', with at most 5 taken and read from index 1; site s gets its
    // network from character s - 1 of the networks cell.
    const int count = SplitFields(Cell(AirlineWebsites, row), '$', sites, 5);
    const std::string& networks = Cell(AirlineNetworks, row);
    if (count > 0) lines.emplace_back();
    for (int s = 1; s <= count; ++s) {
        const std::string& site = sites[static_cast<std::size_t>(s)];
        out.websites.push_back(site);
        lines.push_back("Website url: http://" + site);
        // With one site the click hint follows it at once; with several, a single hint comes after
        // the loop.
        if (count == 1) {
            lines.push_back("[click on logo to visit website]");
            lines.emplace_back();
        }
        // A networks cell shorter than the site count gives ' ' and so no network line: with "30"
        // and two sites, site 1 gets the VATSIM-and-IVAO line and site 2 gets none.
        const char network = static_cast<std::size_t>(s) <= networks.size() ? networks[static_cast<std::size_t>(s - 1)] : ' ';
        if (network == '1') lines.push_back("Airline is active in VATSIM");
        else if (network == '2') lines.push_back("Airline is active in IVAO");
        else if (network == '3') lines.push_back("Airline is active in VATSIM and IVAO");
        lines.emplace_back();
    }
    if (count > 1) lines.push_back("[click on logo to select a website to visit]");

    std::string logo = code;
    // The overrides run in order, so a later match wins: a line containing both "Cardinal" and
    // "American" gets AMC1. The two name tests read result.text, the search line, not the name
    // cell.
    if (StartsWith(code, "=A")) logo = "USAF";
    if (Contains(result.text, "Cardinal")) logo = "CAL1";
    if (Contains(result.text, "American")) logo = "AMC1";
    const std::string path = programFolder + "Logos\\" + logo + ".bmp";
    // No picture is set for an empty code or when the bitmap file does not exist.
    if (!code.empty() && FileExists(path)) {
        out.picture = TCodePicture::Logo;
        out.logoPath = path;
    } else {
        out.websites.clear();  // the hint belongs to the logo
    }
}

// The airline a fixed line names: its own code first (the name in any
// case), else any of that name.
int FixedAirlineRow(const FixedAirline& airline)
{
    // Names are compared upper-cased, so the fixed name matches whatever case the data use, while
    // the code must match exactly.
    const std::string name = UpperCase(airline.name);
    for (std::size_t r = 0; r < AirlineNames.size() && r < AirlineIcaoCodes.size(); ++r)
        if (AirlineIcaoCodes[r] == airline.code && UpperCase(AirlineNames[r]) == name) return static_cast<int>(r);
    // Falls back to the first row whose name FindInList matches, whatever its code; a -1 here
    // makes DescribeCodeResult use MissingAirlineText.
    return FindInList(AirlineNames, airline.name);
}

// What a line of an airline the reference data lack stands for: its name
// and code as the line gives them.
void MissingAirlineText(const TCodeResult& result, TCodeDetails& out)
{
    // The line is "Airline: " followed by the code from the 10th character, a "-", and the name
    // from the 14th: "Airline: XYZ-Some Name" gives "XYZ" and "Some Name".
    const std::string code = Copy(result.text, 10, 3);
    std::string name = CopyFrom(result.text, 14);
    std::string shownCode = "ICAO Code: " + code;
    // The two special lines have no "-Name" part, so their names come from the constants and no
    // code is shown.
    if (result.text == "Airline: STHN" || result.text == "Airline: F-AV/F-AA") {
        name = result.text == "Airline: STHN" ? kSouthernAustralia : kAilesVirtuelles;
        shownCode = "ICAO Code: N/A";
    }
    out.lines = {UpperCase(name), "", shownCode, "", "This airline has no record in the reference data"};
}

int RegistrationCountryRow(std::string_view prefix)
{
    // "N" is also Puerto Rico's: it stands for the USA.
    if (prefix == "N") {
        // The row with country code "KA" is preferred; if no country has that code, the prefix
        // lookup below is used.
        const int usa = FindInList(CountryCodes, "KA");
        if (usa >= 0) return usa;
    }
    return FindInList(CountryRegPrefixes, prefix);
}

// An airport whose time-zone cell is exactly "0" is left out of searches and browse lists; an
// out-of-range row reads empty and counts as listed.
bool ListedAirport(int row) { return Cell(AirportTimeZones, row) != "0"; }

}  // namespace

std::optional<std::vector<TCodeResult>> SearchByCode(std::string_view text)
{
    const std::string code = UpperCase(Trim(text));
    if (code.empty()) return std::nullopt;
    std::vector<TCodeResult> results;
    // Two characters can be a country code, an IATA airline code and a registration prefix at
    // once, each giving its own line; a single character can only be a prefix.
    if (code.size() <= 2) {
        if (code.size() == 2) {
            if (const int row = FindInList(CountryCodes, code); row >= 0)
                AddOnce(results, TCodeKind::Country, row, "Country: " + code);
            if (const int row = FindInList(AirlineIataCodes, code); row >= 0)
                AddOnce(results, TCodeKind::Airline, row, "Airline: " + code);
        }
        if (FindInList(CountryRegPrefixes, code) >= 0)
            AddOnce(results, TCodeKind::RegistrationPrefix, RegistrationCountryRow(code), "Registration Prefix: " + code);
    } else if (code.size() == 3) {
        // Fixed lines come first; their rows are then excluded from the scan below.
        for (const FixedAirline& airline : kFixedAirlines)
            if (code == airline.code)
                AddOnce(results, TCodeKind::Airline, FixedAirlineRow(airline),
                        "Airline: " + code + "-" + airline.name);
        // Every record of the code is found: one no fixed line stands for
        // gets a line of its own, with its name when it is not alone.
        std::vector<int> rows;
        // A record already claimed by a fixed line is skipped, so each record gets exactly one
        // line.
        for (std::size_t r = 0; r < AirlineIcaoCodes.size(); ++r) {
            const int row = static_cast<int>(r);
            const bool listed = std::any_of(results.begin(), results.end(),
                                            [row](const TCodeResult& line) { return line.row == row; });
            if (AirlineIcaoCodes[r] == code && !listed) rows.push_back(row);
        }
        for (int row : rows)
            AddOnce(results, TCodeKind::Airline, row,
                    results.empty() && rows.size() == 1 ? "Airline: " + code
                                                        : "Airline: " + code + "-" + Cell(AirlineNames, row));
    } else if (code == "STHN") {
        // STHN is tested before the general four-letter branch, so it never also looks up control,
        // UIR or airport codes; its row is that of "$02", and -1 when that is absent.
        AddOnce(results, TCodeKind::Airline, FindInList(AirlineIcaoCodes, "$02"), "Airline: STHN");
    } else if (code.size() == 4) {
        if (const int row = FindInList(ControlCodes, code); row >= 0)
            AddOnce(results, TCodeKind::Control, row, "CTR position: " + code);
        if (const int row = FindInList(UirCodes, code); row >= 0)
            AddOnce(results, TCodeKind::Uir, row, "UIR position: " + code);
        // An unlisted airport is not found by its code either.
        if (const int row = AirportIndex(code); row >= 0 && ListedAirport(row))
            AddOnce(results, TCodeKind::Airport, row, "Airport: " + code);
    }
    // UIR codes come in other lengths than four too.
    if (code.size() != 4)
        if (const int row = FindInList(UirCodes, code); row >= 0)
            AddOnce(results, TCodeKind::Uir, row, "UIR position: " + code);
    return results;
}

std::optional<std::vector<TCodeResult>> SearchByText(std::string_view text)
{
    const std::string piece = UpperCase(Trim(text));
    if (piece.size() <= 1) return std::nullopt;
    // Both sides are upper-cased, so the match ignores case.
    auto matches = [&piece](const std::string& name) { return Contains(UpperCase(name), piece); };
    std::vector<TCodeResult> results;
    for (std::size_t r = 0; r < CountryNames.size(); ++r)
        if (matches(CountryNames[r]))
            AddOnce(results, TCodeKind::Country, static_cast<int>(r), "Country: " + Cell(CountryCodes, static_cast<int>(r)));
    for (std::size_t r = 0; r < AirlineNames.size(); ++r) {
        if (!matches(AirlineNames[r])) continue;
        // These two airlines get the same codes SearchByCode and MissingAirlineText use, so their
        // line texts agree.
        const std::string code = AirlineNames[r] == kSouthernAustralia ? std::string("STHN")
                                 : AirlineNames[r] == kAilesVirtuelles ? std::string("F-AV/F-AA")
                                                                        : Cell(AirlineIcaoCodes, static_cast<int>(r));
        // Since AddOnce compares text, airlines sharing one code produce a single line, carrying
        // the first such row.
        AddOnce(results, TCodeKind::Airline, static_cast<int>(r), "Airline: " + code);
    }
    for (std::size_t r = 0; r < ControlNames.size(); ++r)
        if (matches(ControlNames[r]))
            AddOnce(results, TCodeKind::Control, static_cast<int>(r), "CTR position: " + Cell(ControlCodes, static_cast<int>(r)));
    for (std::size_t r = 0; r < AirportNames.size(); ++r)
        if (matches(AirportNames[r]) && ListedAirport(static_cast<int>(r)))
            AddOnce(results, TCodeKind::Airport, static_cast<int>(r), "Airport: " + Cell(AirportCodes, static_cast<int>(r)));
    return results;
}

TCodeDetails DescribeCodeResult(const TCodeResult& result, const std::string& programFolder)
{
    TCodeDetails out;
    // A row of -1 stands for an entry the data lack; only an airline line has text for that case,
    // and other kinds come back empty with the map disabled.
    if (result.row < 0) {
        if (result.kind == TCodeKind::Airline) MissingAirlineText(result, out);
        return out;  // the data lack what the line names
    }
    switch (result.kind) {
    case TCodeKind::Country:
    case TCodeKind::RegistrationPrefix:
        // A row past the end of its kind's list yields empty details with the map disabled, and
        // each case below does the same.
        if (static_cast<std::size_t>(result.row) >= CountryNames.size()) return out;
        CountryText(result.row, true, out);
        break;
    case TCodeKind::Control:
        if (static_cast<std::size_t>(result.row) >= ControlCodes.size()) return out;
        ControlText(result.row, true, out);
        break;
    case TCodeKind::Uir:
        if (static_cast<std::size_t>(result.row) >= UirCodes.size()) return out;
        UirText(result.row, out);
        break;
    case TCodeKind::Airport:
        if (static_cast<std::size_t>(result.row) >= AirportCodes.size()) return out;
        AirportText(result.row, true, out);
        break;
    case TCodeKind::Airline:
        if (static_cast<std::size_t>(result.row) >= AirlineIcaoCodes.size()) return out;
        AirlineText(result, programFolder, out);
        // Returning here leaves mapEnabled false.
        return out;  // an airline is not on the map
    }
    out.mapEnabled = true;
    return out;
}

// The names are sorted and deduped, so a country listed on several rows appears once.
std::vector<std::string> BrowseCountries() { return SortedUnique(CountryNames); }

namespace {

bool ItemLess(const TBrowseItem& a, const TBrowseItem& b)
{
    // Ties under CompareText are broken by plain string order, so identical texts always end up
    // adjacent for the unique step, even when texts that differ only in case would otherwise sort
    // between them.
    const int order = CompareText(a.text, b.text);
    return order != 0 ? order < 0 : a.text < b.text;
}

std::vector<TBrowseItem> SortedItems(std::vector<TBrowseItem> items)
{
    // The stable sort keeps identical texts in row order, and unique keeps the first of each
    // group, so the lowest row stands for the code.
    std::stable_sort(items.begin(), items.end(), ItemLess);
    // One line for a code listed on several rows (its aliases).
    items.erase(std::unique(items.begin(), items.end(),
                            [](const TBrowseItem& a, const TBrowseItem& b) { return a.text == b.text; }),
                items.end());
    return items;
}

}  // namespace

std::vector<TBrowseItem> BrowseFirs(std::string_view country)
{
    std::vector<TBrowseItem> items;
    if (country.empty()) return items;
    for (std::size_t r = 0; r < ControlCodes.size(); ++r) {
        const int row = static_cast<int>(r);
        // Positions with an alternative code are parts of another FIR and are left out; the
        // country is compared with CountryOfIcao of the position's code.
        if (Cell(ControlAltCodes, row).empty() && CountryOfIcao(ControlCodes[r]) == country)
            items.push_back(TBrowseItem{ControlCodes[r] + " " + Cell(ControlNames, row), row});
    }
    return SortedItems(std::move(items));
}

std::vector<TBrowseItem> BrowseAirports(std::string_view country, const TBrowseItem* fir)
{
    std::vector<TBrowseItem> items;
    // The FIR code is read from the item's control row; a row outside the list gives an empty code
    // and so an empty list.
    const std::string firCode = fir ? Cell(ControlCodes, fir->row) : std::string();
    if (fir ? firCode.empty() : country.empty()) return items;
    for (std::size_t r = 0; r < AirportCodes.size(); ++r) {
        const int row = static_cast<int>(r);
        if (!ListedAirport(row)) continue;
        // When a FIR is given, the country argument is not checked.
        const bool member = fir ? Cell(AirportFirs, row) == firCode : CountryOfIcao(AirportCodes[r]) == country;
        if (member) items.push_back(TBrowseItem{AirportCodes[r] + " " + Cell(AirportNames, row), row});
    }
    return SortedItems(std::move(items));
}

std::vector<std::string> BrowseDetails(std::string_view country, const TBrowseItem* fir, const TBrowseItem* airport)
{
    TCodeDetails out;
    const int countryRow = CountryIndex(country);
    // A country name that is not found adds no country text, but the FIR and airport parts are
    // still added.
    if (countryRow >= 0) CountryText(countryRow, false, out);
    if (fir && fir->row >= 0 && static_cast<std::size_t>(fir->row) < ControlCodes.size())
        ControlText(fir->row, false, out);
    if (airport && airport->row >= 0 && static_cast<std::size_t>(airport->row) < AirportCodes.size())
        AirportText(airport->row, false, out);
    return out.lines;
}

std::optional<TCodesMapTarget> MapTargetOf(const TCodeResult& result, const TNetworkData& data)
{
    const int row = result.row;
    if (row < 0) return std::nullopt;
    switch (result.kind) {
    case TCodeKind::Airport:
        if (static_cast<std::size_t>(row) >= AirportCodes.size()) break;
        // Each kind adds its own offset to the row: airport row 5 gives mark 10005.
        return TCodesMapTarget{GetAirportZoomRect(data, AirportCodes[static_cast<std::size_t>(row)], 7000), 10000 + row};
    case TCodeKind::Uir: {
        if (static_cast<std::size_t>(row) >= UirCodes.size()) break;
        // "EURN" has its own fixed view; every other UIR shares one.
        const TMapRect view = UirCodes[static_cast<std::size_t>(row)] == "EURN" ? TMapRect{-20000, 60000, 36000, 30000}
                                                                                : TMapRect{-40000, 83000, 36000, 34000};
        return TCodesMapTarget{view, 40000 + row};
    }
    case TCodeKind::Control: {
        if (static_cast<std::size_t>(row) >= ControlCodes.size()) break;
        const std::string& alt = Cell(ControlAltCodes, row);
        // A position with an alternative code is shown by the bounds of the FIR that code names.
        return TCodesMapTarget{GetFirBounds(alt.empty() ? ControlCodes[static_cast<std::size_t>(row)] : alt, 0.3),
                               30000 + row};
    }
    case TCodeKind::Country:
    case TCodeKind::RegistrationPrefix:
        if (static_cast<std::size_t>(row) >= CountryNames.size()) break;
        return TCodesMapTarget{GetCountryZoomRect(CountryNames[static_cast<std::size_t>(row)], 0.3), 20000 + row};
    // Airlines have no place on the map, so they fall through to nullopt.
    case TCodeKind::Airline: break;
    }
    return std::nullopt;
}

std::optional<TCodesMapTarget> CountryMapTarget(std::string_view countryName)
{
    const int row = CountryIndex(countryName);
    if (row < 0) return std::nullopt;
    // This gives the same view and mark that MapTargetOf gives for a country line of that row.
    return TCodesMapTarget{GetCountryZoomRect(countryName, 0.3), 20000 + row};
}

std::string WebsiteItemUrl(std::string_view caption)
{
    const int paren = Pos("(", caption);
    return "http://" + Trim(paren > 0 ? Copy(caption, 1, paren - 1) : std::string(caption));
}

}  // namespace orvalink
