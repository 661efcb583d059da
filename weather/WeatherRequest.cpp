/*
 * Turns the weather window's request edit, source and region combo into request data.
 * ParseMetarRequest upper-cases and trims the typed text, then chooses one action: refuse,
 * cycle-file pattern, or code list, plus an airport label. RewriteRequestForSource carries typed
 * text across a source change, swapping "/" and "*" separators and the IVAO spelling of "ALL".
 * RegionComboItems and RegionRequestText share the kRegions table, so a region item's combo text
 * and its request text come from the same entry.
 */
#include "weather/WeatherRequest.h"

#include <algorithm>

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"
#include "weather/WeatherText.h"
#include "weather/WeatherUrls.h"

namespace orvalink {

const char* const kTafOnlyForAirportsMessage =
    "TAF reports can be retrieved only for individual airports.\r\rPlease enter a valid 4 letter ICAO airport code";
const char* const kIvaoAllLetters = "A/B/C/D/E/F/G/H/K/L/M/N/O/P/R/S/T/U/V/W/Y/Z/";

namespace {

// An unset lookup gives an empty text instead of being called.
std::string Lookup(const std::function<std::string(std::string_view)>& f, std::string_view code) {
    return f ? f(code) : std::string();
}

std::string RegionLabel(std::string_view regionItem) {
    if (regionItem.empty()) return std::string();
    // A region item such as "-- Europe" loses its first three characters, giving "Europe"; a
    // country item is used as it stands.
    const std::string_view name = StartsWith(regionItem, "--") ? regionItem.substr(std::min<std::size_t>(3, regionItem.size())) : regionItem;
    return " METAR reports for all stations in " + std::string(name);
}

// The parts of a request between separators; empty parts are dropped.
std::vector<std::string> RequestParts(std::string_view text, char separator, int maxParts) {
    std::vector<std::string> fields;
    const int count = SplitFields(text, separator, fields, maxParts);
    std::vector<std::string> parts;
    // SplitFields' results are read from index 1 up to the returned count.
    for (int k = 1; k <= count; ++k)
        if (!fields[static_cast<std::size_t>(k)].empty()) parts.push_back(fields[static_cast<std::size_t>(k)]);
    return parts;
}

bool AllValid(const std::vector<std::string>& codes, std::string& bad) {
    for (const std::string& code : codes)
        if (!IsValidStationCode(code)) {
            // Only the first code that fails is reported back, for the refusal message.
            bad = code;
            return false;
        }
    return true;
}

}  // namespace

TMetarRequest ParseMetarRequest(std::string_view editText, int reportSource, std::string_view regionItem,
                                const TStationNames& names) {
    TMetarRequest r;
    r.EditText = UpperCase(editText);
    const std::string req = Trim(r.EditText);
    // Blank input keeps the default FocusList action with no label or codes.
    if (req.empty()) return r;
    // A TAF source takes only a single four-character code without "/"; anything else is refused
    // before any label is built.
    if (IsTafSource(reportSource) && (Contains(req, "/") || req.size() != 4)) {
        r.Action = TRequestAction::RefuseTaf;
        r.Message = kTafOnlyForAirportsMessage;
        return r;
    }
    // Only a single four-character code gets an airport label; lists, prefixes and patterns get
    // the selected region's label instead.
    if (req.size() != 4 || Contains(req, "/") || Contains(req, "*")) {
        r.AirportLabel = RegionLabel(regionItem);
    } else {
        std::string name = Lookup(names.AirportName, req);
        // An airport missing from the name lookup is labelled with its code.
        if (name.empty()) name = req;
        r.AirportLabel = " " + name + " " + Lookup(names.CountryOfIcao, req);
    }

    std::string bad;
    // For NOAA METAR, any "*" or a text of three characters or fewer means prefixes. Splitting
    // into stars+1 parts checks every part: "EG*LF" checks "EG" and "LF", and the pattern becomes
    // "*EG*LF*".
    if (reportSource == kSourceNoaaMetar && (Contains(req, "*") || req.size() <= 3)) {
        const int stars = static_cast<int>(std::count(req.begin(), req.end(), '*'));
        if (!AllValid(RequestParts(req, '*', stars + 1), bad)) {
            r.Action = TRequestAction::RefuseCode;
        } else {
            r.Action = TRequestAction::Cycles;
            r.CyclePattern = "*" + req + "*";
        }
    } else {
        // Other requests become codes: a "/" list gives up to kMaxRequestCodes non-empty parts, so
        // "EGLL/LFPG/" gives two codes.
        r.Codes = Contains(req, "/") ? RequestParts(req, '/', kMaxRequestCodes) : std::vector<std::string>{req};
        r.Action = AllValid(r.Codes, bad) ? TRequestAction::Codes : TRequestAction::RefuseCode;
    }
    if (r.Action == TRequestAction::RefuseCode) {
        // A refusal carries no codes, whichever branch found the bad one.
        r.Codes.clear();
        r.Message = "Invalid ICAO airport code or prefix: " + bad + "\r\rUse letters and digits only";
    }
    return r;
}

std::string RewriteRequestForSource(std::string_view text, int oldSource, int newSource) {
    std::string t(text);
    const bool fromNetwork = oldSource == kSourceVatsim || oldSource == kSourceIvao;
    if (fromNetwork && newSource == kSourceNoaaMetar) {
        // A list of full codes stays a list.
        if (Pos("/", t) != 5) t = ReplaceAll(t, "/", "*");
    } else if (oldSource == kSourceNoaaMetar && (newSource == kSourceVatsim || newSource == kSourceIvao)) {
        t = ReplaceAll(t, "*", "/");
    } else if (IsTafSource(newSource)) {
        // Text that is not one four-character code is cleared, since a TAF source would refuse it.
        if (t.size() != 4 || Contains(t, "*") || Contains(t, "/")) t.clear();
    }
    // These run after the separator swap, so IVAO's letter list and "ALL" convert in either
    // direction whatever else changed.
    if (oldSource == kSourceIvao && newSource != kSourceIvao && t == kIvaoAllLetters) t = "ALL";
    else if (oldSource != kSourceIvao && newSource == kSourceIvao && t == "ALL") t = kIvaoAllLetters;
    return t;
}

TSourceLook SourceLook(int reportSource) {
    TSourceLook look;
    look.MetarControls = !IsTafSource(reportSource);
    if (look.MetarControls) {
        look.Hint = "Click on the buttons below to sort.  Right-click on METAR lines for clipboard copying options";
        look.MemoColor = 0x000080;  // maroon
    } else {
        look.Hint = "Right-click on TAF lines for clipboard copying options";
        look.MemoColor = 0x800080;  // purple
    }
    return look;
}

namespace {

struct TRegion {
    const char* item;
    const char* request;
};
const TRegion kRegions[] = {
    {"-- the World", "ALL"},
    {"-- Europe", "B/E/L/"},
    {"-- North America", "C/K/P/"},
    {"-- South America", "S/"},
    {"-- Central America and Carribean", "M/T/"},
    {"-- Oceania and Pacific", "A/N/Y/"},
    {"-- Asia and Middle East", "U/O/R/V/Z/"},
    {"-- Africa", "D/F/G/H/"},
};

}  // namespace

std::vector<std::string> RegionComboItems(const std::vector<std::string>& countryNames) {
    std::vector<std::string> items;
    for (const TRegion& r : kRegions) items.emplace_back(r.item);
    std::vector<std::string> countries;
    for (const std::string& name : countryNames)
        if (!name.empty()) countries.push_back(name);
    std::sort(countries.begin(), countries.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    // The list is sorted first, so std::unique can drop repeated names by comparing neighbours.
    countries.erase(std::unique(countries.begin(), countries.end()), countries.end());
    items.insert(items.end(), countries.begin(), countries.end());
    return items;
}

std::string RegionRequestText(std::string_view item, int reportSource, const std::vector<std::string>& countryCodes) {
    std::string text;
    bool region = false;
    for (const TRegion& r : kRegions)
        if (item == r.item) {
            region = true;
            text = r.request;
            // IVAO cannot take "ALL", so the world item asks for every first letter instead.
            if (text == "ALL" && reportSource == kSourceIvao) text = kIvaoAllLetters;
        }
    if (!region) {
        if (Trim(item) == "USA") {
            // "USA" is matched before the country codes are read, giving "K/P".
            text = "K/P";
        } else {
            std::vector<std::string> seen;
            for (const std::string& code : countryCodes) {
                const std::string prefix = Copy(code, 1, 2);
                // Repeated or invalid prefixes are skipped: codes "EGLL", "EGKK", "EIDW" give
                // "EG/EI/".
                if (!IsValidStationCode(prefix) || FindInList(seen, prefix) >= 0) continue;
                seen.push_back(prefix);
                text += prefix + "/";
            }
        }
    }
    // NOAA METAR separates prefixes with "*", so "EG/EI/" becomes "EG*EI*".
    if (reportSource == kSourceNoaaMetar) text = ReplaceAll(text, "/", "*");
    return text;
}

}  // namespace orvalink
