/*
 * Turns controller callsigns and pilot departure and destination codes into work-list entries:
 * countries with marks, airports, FIRs, manned UIRs and overview-tree keys. The country indicators
 * and the FIR and airport combo choices are then derived from those lists. A shared CodeIndex
 * caches first-entry lookups over the reference lists and rebuilds a table whenever its list's
 * buffer address or size changes. TWorkLists keeps hash maps and index sets beside its public
 * vectors, so each entry is added once; indexes are stored as decimal text. IdentifyAtcPositions
 * must run before IdentifyFlights on the same lists. A country first marked "01" by a flight is
 * never raised by a later ATC mention, whereas "10" becomes "11".
 */
#include "data/Analysis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "data/AuxiliaryUnit.h"
#include "data/CodeTable.h"
#include "data/ReferenceData.h"

namespace orvalink {

// The shared instance; every function below takes its lists as a parameter instead of using this
// one directly.
TWorkLists WorkLists;

namespace {

// Suffix table: a suffix found at 1-based position p has word round((p + 4) / 5).
constexpr const char* kSuffixTable = "_CTR,_FSS,_CLC,_DEL,_GND,_TWR,_DEP,_APP,";
// Indexed by word number minus 1; _CLC and _DEL both give Clearance Delivery, and entry 1 may be
// replaced by a country's own center word.
const char* const kSuffixWords[8] = {"Center", "Flight Service Station", "Clearance Delivery", "Clearance Delivery",
                                     "Ground", "Tower", "Departure", "Approach"};

// Bounds-checked read: a negative or past-the-end index, such as a failed lookup's -1, yields a
// reference to a static empty string instead of an element.
const std::string& ListAt(const std::vector<std::string>& list, int index)
{
    static const std::string empty;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : empty;
}

// First-entry maps over the reference lists the analysis looks codes up in;
// rebuilt when a list changed since the last use.
class CodeIndex {
public:
    // Each returns TCodeTable::Find over the matching list, rebuilding that table first when the
    // list moved or resized; callers treat a negative result as absent.
    int Control(const std::string& code) { return Lookup(controls_, ControlCodes, code); }
    int ControlAlias(const std::string& code) { return Lookup(controlAliases_, ControlAliases, code); }
    int Uir(const std::string& code) { return Lookup(uirs_, UirCodes, code); }
    int AirportAlias(const std::string& code) { return Lookup(airportAliases_, AirportAliases, code); }
    int CountryCode(const std::string& code) { return Lookup(countryCodes_, CountryCodes, code); }

    // CountryCode of a code's first two bytes: two capital letters from a
    // small table of every such pair, anything else by the hash lookup.
    int CountryOfPrefix(char first, char second)
    {
        // Rebuilt whenever CountryCodes' buffer or size changed: 26 * 26 = 676 slots, each -1
        // until a code of two capitals claims it.
        if (!Current(prefixSource_, CountryCodes)) {
            prefixes_.assign(kLetters * kLetters, -1);
            // Walking backwards lets the earliest index win for duplicate codes: with the same
            // pair at 3 and 12, slot gets 12 first and is then overwritten by 3.
            for (size_t i = CountryCodes.size(); i-- > 0;) {
                const std::string& code = CountryCodes[i];
                if (code.size() == 2 && IsCapital(code[0]) && IsCapital(code[1]))
                    prefixes_[PrefixKey(code[0], code[1])] = static_cast<int>(i);
            }
            Remember(prefixSource_, CountryCodes);
        }
        // E.g. 'E','G' gives slot 4 * 26 + 6 = 110; a pair with any non-capital byte, such as a
        // digit or lowercase letter, goes to the hash lookup of the two-byte string.
        if (IsCapital(first) && IsCapital(second)) return prefixes_[PrefixKey(first, second)];
        return CountryCode(std::string{first, second});
    }
    // Control(AirportFirs[airport]), worked out once per airport.
    int AirportFirControl(int airport)
    {
        // The cache depends on two lists, so a change to either AirportFirs or ControlCodes resets
        // every entry to kUnknown.
        if (!Current(firSource_, AirportFirs) || !Current(firControls_, ControlCodes)) {
            airportFirControls_.assign(AirportFirs.size(), kUnknown);
            Remember(firSource_, AirportFirs);
            Remember(firControls_, ControlCodes);
        }
        // Indexes outside the cache bypass it; ListAt turns them into an empty code, so the result
        // is whatever Control gives for empty text.
        if (airport < 0 || static_cast<size_t>(airport) >= airportFirControls_.size())
            return Control(ListAt(AirportFirs, airport));
        int& control = airportFirControls_[static_cast<size_t>(airport)];
        // kUnknown (-2) differs from the -1 of a failed lookup, so an airport whose FIR is not
        // found is cached too and not looked up again.
        if (control == kUnknown) control = Control(AirportFirs[static_cast<size_t>(airport)]);
        return control;
    }

private:
    static constexpr int kUnknown = -2;
    // Identifies a list only by its buffer address and length; a change that keeps both, such as
    // overwriting an element in place, does not trigger a rebuild.
    struct Source {
        bool built = false;
        const std::string* data = nullptr;
        size_t size = 0;
    };
    struct Map {
        Source source;
        TCodeTable first;
    };
    static bool Current(const Source& source, const std::vector<std::string>& list)
    {
        return source.built && source.data == list.data() && source.size == list.size();
    }
    static void Remember(Source& source, const std::vector<std::string>& list)
    {
        source = {true, list.data(), list.size()};
    }
    static constexpr size_t kLetters = 26;
    static bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
    static size_t PrefixKey(char first, char second)
    {
        // Only called after IsCapital checks on both bytes, so each term is 0..25 and the key
        // stays below 676.
        return static_cast<size_t>(first - 'A') * kLetters + static_cast<size_t>(second - 'A');
    }
    static int Lookup(Map& map, const std::vector<std::string>& list, const std::string& code)
    {
        if (!Current(map.source, list)) {
            map.first.Build(list);
            Remember(map.source, list);
        }
        return map.first.Find(code);
    }
    Map controls_, controlAliases_, uirs_, airportAliases_, countryCodes_;
    Source prefixSource_, firSource_, firControls_;
    std::vector<int> prefixes_, airportFirControls_;
};

// A function-local static: one index shared by every call, built lazily on first use and kept
// across loads.
CodeIndex& Codes()
{
    static CodeIndex index;
    return index;
}

// Airport key state: 1 approach or departure, 5 tower, 9 ground, delivery or
// clearance; each counted once.
std::string AddToAirportState(const std::string& state, int value)
{
    // The state is a sum of distinct values from {1, 5, 9}: 1 + 5 = 6, 1 + 9 = 10, 5 + 9 = 14, all
    // three 15.
    int w = 0;
    SafeStrToInt(state, w);
    // Each row lists the sums that already include its value: row 0 for 1, row 1 for 5, row 2 for
    // 9 and any other value.
    const int has[3][4] = {{1, 6, 10, 15}, {5, 6, 14, 15}, {9, 10, 14, 15}};
    const int row = value == 1 ? 0 : value == 5 ? 1 : 2;
    // E.g. state "5" plus 1 is not in row 0, giving "6"; adding 5 again to "6" finds it in row 1
    // and returns the state unchanged.
    if (std::find(std::begin(has[row]), std::end(has[row]), w) != std::end(has[row])) return state;
    return IntToStr(w + value);
}

std::string PadTo(const std::string& text, size_t width)
{
    // Cuts to width, then pads with spaces, so the result is always exactly width characters:
    // "Rhein" at width 8 gives "Rhein   ".
    std::string out = text.substr(0, std::min(text.size(), width));
    out.resize(width, ' ');
    return out;
}

}  // namespace

bool TIndexSet::Insert(int index)
{
    // Negative indexes and those at or above 1 << 20 go to the hash set; the rest take one bit
    // each.
    if (index < 0 || index >= kFlagged) return others_.insert(index).second;
    const size_t word = static_cast<size_t>(index) / 64;
    // E.g. index 70 falls in word 1 at bit 6.
    const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(index) % 64);
    // Growth at least doubles the vector, so rising indexes cost amortised constant time; new
    // words start at zero, so they hold no members.
    if (word >= bits_.size()) bits_.resize(std::max(word + 1, bits_.size() * 2), 0);
    if (bits_[word] & bit) return false;
    bits_[word] |= bit;
    return true;
}

bool TIndexSet::Contains(int index) const
{
    if (index < 0 || index >= kFlagged) return others_.count(index) > 0;
    const size_t word = static_cast<size_t>(index) / 64;
    // A word past the allocated ones was never set, so the index is absent.
    return word < bits_.size() && (bits_[word] >> (static_cast<unsigned>(index) % 64) & 1) != 0;
}

// Assigning a default-constructed object also empties the private maps and index sets, keeping
// them in step with the emptied vectors.
void TWorkLists::Clear()
{
    *this = TWorkLists();
}

void TWorkLists::AddAirport(int airportIndex, int countryIndex)
{
    // The airport set decides duplicates, so the country index is recorded only with the first
    // call for an airport.
    if (!airports_.Insert(airportIndex)) return;
    TrafficAirports.push_back(IntToStr(airportIndex));
    TrafficAirportCountries.push_back(IntToStr(countryIndex));
}

void TWorkLists::AddFir(int controlIndex)
{
    if (firs_.Insert(controlIndex)) TrafficFirs.push_back(IntToStr(controlIndex));
}

void TWorkLists::AddUir(int uirIndex)
{
    if (uirs_.Insert(uirIndex)) MannedUirs.push_back(IntToStr(uirIndex));
}

int TWorkLists::AddKey(const std::string& key, const std::string& state, bool& added)
{
    // try_emplace stores the current size as the position only for a new key; for an existing key
    // it returns the old position and leaves the state untouched, so callers must update it
    // themselves.
    const auto [it, inserted] = keys_.try_emplace(key, static_cast<int>(OverviewKeys.size()));
    added = inserted;
    if (inserted) {
        OverviewKeys.push_back(key);
        OverviewKeyStates.push_back(state);
    }
    return it->second;
}

int TWorkLists::AddCountry(const std::string& country, const std::string& mark, bool& added)
{
    // Same scheme as AddKey: a repeated country keeps its position and mark, and the caller
    // updates the mark.
    const auto [it, inserted] = countries_.try_emplace(country, static_cast<int>(TrafficCountries.size()));
    added = inserted;
    if (inserted) {
        TrafficCountries.push_back(country);
        TrafficCountryMarks.push_back(mark);
    }
    return it->second;
}

namespace {

// The mark of a country already listed, after another mention of the kind.
void UpdateCountryMark(std::string& mark, int kind)
{
    // Only "10" and "20" ever change.
    if (mark.size() != 2 || mark[1] != '0') return;
    // An ATC mention turns a UIR-only "20" into "10"; a flight mention sets the second digit, "10"
    // to "11" and "20" to "21"; kind 3 changes nothing.
    if (kind == 1 && mark == "20") mark = "10";
    if (kind == 2 && mark == "10") mark = "11";
    else if (kind == 2 && mark == "20") mark = "21";
}

// MarkTrafficCountry, giving the country's position in the list.
int MarkTrafficCountryAt(TWorkLists& lists, const std::string& country, int kind)
{
    // Mark of a new entry by kind: 1 ATC "10", 2 flights "01", 3 UIR coverage "20"; every caller
    // passes 1 to 3, so slot 0 is never read.
    static const char* const firstMarks[4] = {"", "10", "01", "20"};
    bool added = false;
    const int at = lists.AddCountry(country, firstMarks[kind], added);
    // A country already listed is not re-added; only its mark may change.
    if (!added) UpdateCountryMark(lists.TrafficCountryMarks[static_cast<size_t>(at)], kind);
    return at;
}

}  // namespace

void MarkTrafficCountry(TWorkLists& lists, const std::string& country, int kind)
{
    // Kinds outside 1..3 are ignored, which also keeps the firstMarks index in range.
    if (kind < 1 || kind > 3) return;
    MarkTrafficCountryAt(lists, country, kind);
}

namespace {

// "country/fir/level/airport", the key of an overview tree entry.
std::string OverviewKey(const std::string& country, std::string_view fir, std::string_view rest)
{
    std::string key;
    key.reserve(country.size() + fir.size() + rest.size() + 1);
    // The rest supplies its own leading slash, as in "/0/0" or "/1/" plus an airport code.
    key.append(country).append("/").append(fir).append(rest);
    return key;
}

std::string Joined(const std::string& name, std::string_view word)
{
    std::string text;
    text.reserve(name.size() + 1 + word.size());
    text.append(name).append(" ").append(word);
    return text;
}

}  // namespace

TAtcPosition IdentifyAtcPosition(const std::string& callsign, TWorkLists* lists)
{
    TAtcPosition result;
    // Digits are removed first, so the prefix and suffix below are read from the callsign without
    // them.
    const std::string t = StripDigits(callsign);
    const size_t underscore = t.find('_');  // 0-based
    // Needs a non-empty prefix before the first underscore and at least five characters, room for
    // a prefix byte plus a four-byte suffix.
    if (underscore == std::string::npos || underscore == 0 || t.size() < 5) {
        result.code = "#UNI";
        return result;
    }
    // The suffix is always the last four characters, whatever lies between it and the first
    // underscore.
    const std::string_view suffix = std::string_view(t).substr(t.size() - 4);
    // The suffix as an entry of the table, "_XXX," at 1-based 1, 6, ... 36.
    const size_t entry = std::string_view(kSuffixTable).find(std::string(suffix) + ",");
    // The appended comma ties the match to an entry's end; a miss leaves p at 0, which fails the
    // range test below.
    const int p = entry == std::string_view::npos ? 0 : static_cast<int>(entry) + 1;
    // Entries are five bytes apart, so (p + 4) / 5 maps 1, 6, ..., 36 to 1..8; e.g. _TWR at p = 26
    // gives 30 / 5 = 6, "Tower".
    const int wordNumber = p > 0 ? RoundToInt((p + 4) / 5.0) : 0;
    if (wordNumber < 1 || wordNumber > 8) {
        result.code = "#UNI";
        return result;
    }
    std::string_view word = kSuffixWords[wordNumber - 1];
    const std::string prefix = t.substr(0, underscore);
    CodeIndex& codes = Codes();

    if (p < 11) {  // area position: _CTR or _FSS
        // A UIR code wins over a FIR code; the country field then holds "+" and the UIR index
        // instead of a name, and only the UIR is listed.
        const int uir = codes.Uir(prefix);
        if (uir >= 0) {
            result.code = prefix;
            result.country = "+" + IntToStr(uir);
            result.positionText = ListAt(UirNames, uir);
            if (lists) lists->AddUir(uir);
            return result;
        }
        // Only a four-character prefix is tried as a control code; other lengths, or a miss, fall
        // to the alias list.
        int n = prefix.size() == 4 ? codes.Control(prefix) : -1;
        if (n < 0) n = codes.ControlAlias(prefix);
        if (n < 0) {
            result.code = "#UNI";
            return result;
        }
        result.code = ListAt(ControlCodes, n);
        result.country = CountryOfIcao(result.code);
        // For a center the country may replace "Center" with its own word, found from the code's
        // first two bytes, or from the whole code when it is shorter; an empty entry keeps
        // "Center".
        if (suffix == "_CTR" && result.code.size() >= 2) {
            const int countryIndex = codes.CountryOfPrefix(result.code[0], result.code[1]);
            if (countryIndex >= 0) {
                const std::string& own = ListAt(CountryCenterWords, countryIndex);
                word = own.empty() ? std::string_view("Center") : std::string_view(own);
            }
        } else if (suffix == "_CTR") {
            const int countryIndex = codes.CountryCode(result.code);
            if (countryIndex >= 0) {
                const std::string& own = ListAt(CountryCenterWords, countryIndex);
                word = own.empty() ? std::string_view("Center") : std::string_view(own);
            }
        }
        result.positionText = Joined(ListAt(ControlNames, n), word);
        if (lists) {
            if (!result.country.empty()) MarkTrafficCountry(*lists, result.country, 1);
            const std::string& alt = ListAt(ControlAltCodes, n);
            // The key uses the alternate code when the control has one, so several controls can
            // share one overview entry.
            const std::string& fir = alt.empty() ? result.code : alt;
            const int firIndex = codes.Control(fir);
            if (firIndex >= 0) {
                lists->AddFir(firIndex);
                bool added = false;
                // The state is overwritten after AddKey, so the key ends at "1" even if it already
                // held "0" from an airport or "2" from UIR coverage.
                const int at = lists->AddKey(OverviewKey(result.country, fir, "/0/0"), "1", added);
                lists->OverviewKeyStates[static_cast<size_t>(at)] = "1";
            }
        }
        return result;
    }

    // Airport position.
    int a = AirportIndex(prefix);
    // AirportIndex is tried before the alias list; a miss in both leaves the callsign
    // unidentified.
    if (a < 0) a = codes.AirportAlias(prefix);
    if (a < 0) {
        result.code = "#UNI";
        return result;
    }
    result.code = ListAt(AirportCodes, a);
    result.positionText = Joined(ListAt(AirportNames, a), word);
    result.country = CountryOfIcao(result.code);
    // Without lists or a known country only the position is returned, so nothing is keyed under an
    // empty country.
    if (!lists || result.country.empty()) return result;
    MarkTrafficCountry(*lists, result.country, 1);
    // The country record of the code's prefix, as for flights: names repeat
    // across records (overseas parts share their country's name).
    lists->AddAirport(a, codes.CountryOfPrefix(result.code[0], result.code[1]));
    const std::string fir = AirportFir(result.code);
    bool added = false;
    // The FIR key is added with "0" only when absent, so an existing "1" or "2" stays.
    lists->AddKey(OverviewKey(result.country, fir, "/0/0"), "0", added);
    // _APP and _DEP give 1, _TWR 5, and _GND, _DEL or _CLC 9, the values AddToAirportState sums.
    const int value = (suffix == "_APP" || suffix == "_DEP") ? 1 : suffix == "_TWR" ? 5 : 9;
    const int at = lists->AddKey(OverviewKey(result.country, fir, "/1/" + result.code), IntToStr(value), added);
    // A second position at the same airport adds its value once: _TWR then _GND gives "5" and then
    // "14".
    if (!added) {
        std::string& state = lists->OverviewKeyStates[static_cast<size_t>(at)];
        state = AddToAirportState(state, value);
    }
    const int firIndex = codes.AirportFirControl(a);
    if (firIndex >= 0) lists->AddFir(firIndex);
    return result;
}

void IdentifyAtcPositions(TNetworkData& data, TWorkLists& lists, IDataProcessingView& view,
                          const std::function<bool(const std::string& date)>& bookingDateFilter)
{
    view.SetStatusText(" Identifying ATC positions...");
    view.ProcessMessages();
    // Row 0 is skipped; rows run from 1 to AtcCount, stopping early if AtcData is shorter.
    for (int r = 1; r <= data.AtcCount && static_cast<size_t>(r) < data.AtcData.size(); ++r) {
        std::vector<std::string>& row = data.AtcData[static_cast<size_t>(r)];
        // Filtered-out booking rows keep their columns, because the skip comes before the clearing
        // below.
        if (data.BookingMode && bookingDateFilter && !bookingDateFilter(row[acRating])) continue;
        const std::string& callsign = row[acCallsign];
        // Columns are reset first, so a row left unidentified shows its callsign as the code with
        // empty text and country.
        row[acPositionText].clear();
        row[acPositionCode] = callsign;
        row[acCountry].clear();
        // Observer ratings, any callsign containing OBS and facility "0" get "#OBS" and touch no
        // list.
        if (row[acRating] != "Observer" && !Contains(callsign, "OBS") && row[acFacility] != "0") {
            TAtcPosition position = IdentifyAtcPosition(callsign, &lists);
            row[acPositionText] = std::move(position.positionText);
            row[acCountry] = std::move(position.country);
            row[acPositionCode] = std::move(position.code);
        } else {
            row[acPositionCode] = "#OBS";
        }
    }
    CodeIndex& codes = Codes();
    std::vector<std::string> members;
    // Runs after every row, so UIR coverage marks come after ATC marks: a country already at "10"
    // keeps it, and a new one starts at "20".
    for (size_t u = 0; u < lists.MannedUirs.size(); ++u) {
        int uir = -1;
        SafeStrToInt(lists.MannedUirs[u], uir);
        // Members are read from positions 1 to count of the split result.
        const int count = SplitFields(ListAt(UirMembers, uir), '+', members, 50);
        for (int i = 1; i <= count; ++i) {
            const std::string& code = members[static_cast<size_t>(i)];
            const std::string country = CountryOfIcao(code);
            // A member of no known country would list an empty country name.
            if (country.empty()) continue;
            MarkTrafficCountry(lists, country, 3);
            const int firIndex = codes.Control(code);
            if (firIndex < 0) continue;
            lists.AddFir(firIndex);
            bool added = false;
            // Unlike the area path, this key uses the member code itself, not an alternate code.
            const int at = lists.AddKey(country + "/" + code + "/0/0", "2", added);
            std::string& state = lists.OverviewKeyStates[static_cast<size_t>(at)];
            // Only a state of "0" is raised to "2", so a manned FIR at "1" stays "1".
            if (state == "0") state = "2";
        }
    }
}

void IdentifyFlights(const TNetworkData& data, TWorkLists& lists, IDataProcessingView& view)
{
    view.SetStatusText(" Identifying flights...");
    view.ProcessMessages();
    CodeIndex& codes = Codes();
    // The same airports come up in many flights: look each code (4 bytes,
    // packed into the key) up once, and list its airport and country once.
    // The codes seen are kept in a small open-addressing table.
    struct CodeFacts {
        int countryIndex = -1, airport = -1, firIndex = -1;
        bool listed = false;  // airport and FIR in the lists
    };
    struct Slot {
        std::uint32_t key = 0;
        int fact = -1;  // in facts; -1 empty
    };
    // The table has at least 64 slots and grows to at least four per pilot below the cap, so two
    // codes per pilot leave it at most half full; e.g. 100 pilots need 400, giving bits 9, 512
    // slots.
    int bits = 6;
    while ((size_t{1} << bits) < static_cast<size_t>(std::max(data.PilotCount, 0)) * 4 && bits < 30) ++bits;
    std::vector<Slot> slots(size_t{1} << bits);
    const size_t mask = slots.size() - 1;
    std::vector<CodeFacts> facts;
    // Position in TrafficCountries of each country entry once listed.
    std::vector<int> countryAt(CountryNames.size(), -1);
    for (int r = 1; r <= data.PilotCount && static_cast<size_t>(r) < data.PilotData.size(); ++r) {
        const std::vector<std::string>& row = data.PilotData[static_cast<size_t>(r)];
        for (const int column : {pcDeparture, pcDestination}) {
            const std::string& code = row[static_cast<size_t>(column)];
            // Codes that are not exactly four bytes are skipped, since the key holds exactly four.
            if (code.size() != 4) continue;
            std::uint32_t key = 0;
            // The key's byte order depends on the machine, but it is used only for equality and
            // hashing within this call.
            std::memcpy(&key, code.data(), 4);
            // Fibonacci hashing: the top bits of the product mix all four bytes.
            size_t s = static_cast<size_t>(static_cast<std::uint32_t>(key * 0x9E3779B1u) >> (32 - bits));
            while (slots[s].fact >= 0 && slots[s].key != key) s = (s + 1) & mask;
            // Linear probing stops at the code's slot or the first empty one; an empty slot means
            // a new code, whose facts are looked up once, each step only if the previous one
            // succeeded.
            if (slots[s].fact < 0) {
                CodeFacts found;
                found.countryIndex = codes.CountryOfPrefix(code[0], code[1]);
                if (found.countryIndex >= 0) found.airport = AirportIndex(code);
                if (found.airport >= 0) found.firIndex = codes.AirportFirControl(found.airport);
                slots[s] = {key, static_cast<int>(facts.size())};
                facts.push_back(found);
            }
            CodeFacts& f = facts[static_cast<size_t>(slots[s].fact)];
            if (f.countryIndex < 0) continue;
            // Country indexes beyond CountryNames get no cache slot and go through
            // MarkTrafficCountryAt on every mention.
            int* at = static_cast<size_t>(f.countryIndex) < countryAt.size()
                          ? &countryAt[static_cast<size_t>(f.countryIndex)]
                          : nullptr;
            if (!at || *at < 0) {
                // The first mention of a country entry adds or finds it by name, so entries
                // sharing a name share one listed position.
                const int listed = MarkTrafficCountryAt(lists, ListAt(CountryNames, f.countryIndex), 2);
                if (at) *at = listed;
            } else {
                // Later mentions update the mark directly by position, as MarkTrafficCountryAt
                // would for an existing country.
                UpdateCountryMark(lists.TrafficCountryMarks[static_cast<size_t>(*at)], 2);
            }
            // f.listed makes AddAirport and AddFir run once per distinct code instead of once per
            // flight.
            if (f.airport < 0 || f.listed) continue;
            f.listed = true;
            lists.AddAirport(f.airport, f.countryIndex);
            if (f.firIndex >= 0) lists.AddFir(f.firIndex);
        }
    }
}

int TQuickButtons::ButtonOf(const std::string& country) const
{
    // A linear scan, so the first button of a repeated country wins.
    for (size_t i = 0; i < countries.size(); ++i)
        if (countries[i] == country) return static_cast<int>(i);
    return -1;
}

std::vector<TCountryIndicator> SetCountryIndicators(const TWorkLists& lists, const TQuickButtons& buttons,
                                                    IDataProcessingView& view)
{
    view.SetStatusText(" Setting country indicators...");
    CodeIndex& codes = Codes();
    std::vector<TCountryIndicator> out(buttons.countries.size());
    for (size_t k = 0; k < buttons.countries.size(); ++k) {
        TCountryIndicator& ind = out[k];
        // A button whose country has no ATC or traffic entry stays fully disabled, with
        // button-face colors.
        const int at = lists.CountryPosition(buttons.countries[k]);
        if (at < 0) continue;
        ind.countryEnabled = true;
        const std::string fir = k < buttons.firs.size() ? buttons.firs[k] : std::string();
        const std::string airport = k < buttons.airports.size() ? buttons.airports[k] : std::string();
        // FIR and airport buttons are enabled only when the code is known and its index is in the
        // work lists.
        ind.firEnabled = !fir.empty() && codes.Control(fir) >= 0 && lists.HasFir(codes.Control(fir));
        ind.airportEnabled = !airport.empty() && AirportIndex(airport) >= 0 && lists.HasAirport(AirportIndex(airport));
        const std::string& mark = lists.TrafficCountryMarks[static_cast<size_t>(at)];
        // The first mark digit sets the ATC color: 1 (ATC) gives 0x0000FF00, green only; 2 (UIR
        // coverage only) gives 0x00FF80FF, with blue FF, green 80 and red FF.
        if (mark.size() >= 1 && (mark[0] == '1' || mark[0] == '2')) {
            ind.atcColor = mark[0] == '1' ? 0x0000FF00 : 0x00FF80FF;
            ind.atcOutline = true;
        }
        // A second digit of 1 means flights; 0x0000FFFF sets red and green.
        if (mark.size() >= 2 && mark[1] == '1') {
            ind.trafficColor = 0x0000FFFF;
            ind.trafficOutline = true;
        }
    }
    return out;
}

std::string FirComboItem(const std::string& code)
{
    // The padded name is always 25 characters, so the code starts at 0-based position 25, where
    // FillFirCombo reads it with Copy(item, 26, 4).
    return PadTo(FirName(code, false), 25) + code;
}

void FillFirCombo(const TWorkLists& lists, const TQuickButtons& buttons, TPlaceChoices& choices, bool force)
{
    choices.firItems.clear();
    choices.firSelected = -1;
    // An empty FIR edit forces a fresh default.
    if (choices.firEdit.empty()) force = true;
    for (const std::string& entry : lists.TrafficFirs) {
        int index = -1;
        SafeStrToInt(entry, index);
        const std::string& code = ListAt(ControlCodes, index);
        // Only FIRs of the chosen country are listed, in the order they entered TrafficFirs.
        if (CountryOfIcao(code) == choices.country) choices.firItems.push_back(FirComboItem(code));
    }
    // A forced choice prefers the country's quick-button FIR, which may not be among the items;
    // otherwise it selects the first item, and with no items it empties the edit.
    if (force) {
        const int button = buttons.ButtonOf(choices.country);
        if (button >= 0 && static_cast<size_t>(button) < buttons.firs.size()) {
            choices.firEdit = buttons.firs[static_cast<size_t>(button)];
        } else if (!choices.firItems.empty()) {
            choices.firEdit = Copy(choices.firItems[0], 26, 4);
            choices.firSelected = 0;
            return;
        } else {
            // A country with traffic but no FIR of its own to choose.
            choices.firEdit.clear();
            return;
        }
    }
    // The edit is matched by rebuilding its item text, so a FIR not listed for this country leaves
    // nothing selected.
    const auto it = std::find(choices.firItems.begin(), choices.firItems.end(), FirComboItem(choices.firEdit));
    if (it != choices.firItems.end()) choices.firSelected = static_cast<int>(it - choices.firItems.begin());
}

void FillAirportCombo(const TWorkLists& lists, const TQuickButtons& buttons, int mode, TPlaceChoices& choices,
                      bool rebuild, bool force)
{
    if (choices.airportEdit.empty()) force = true;
    // Mode 1 keeps its previous items unless rebuild is set; modes 0 and 2 always refill.
    if (mode != 1 || rebuild) {
        choices.airportItems.clear();
        for (size_t i = 0; i < lists.TrafficAirports.size(); ++i) {
            int index = -1, countryIndex = -1;
            SafeStrToInt(lists.TrafficAirports[i], index);
            SafeStrToInt(lists.TrafficAirportCountries[i], countryIndex);
            const std::string& code = ListAt(AirportCodes, index);
            const std::string item = code + " " + ListAt(AirportNames, index);
            // Mode 0 lists airports whose FIR equals the FIR edit, mode 1 appends ", " and the
            // country name, and mode 2 matches the country by name through the stored country
            // index.
            if (mode == 0 && ListAt(AirportFirs, index) == choices.firEdit) choices.airportItems.push_back(item);
            if (mode == 1 && rebuild) choices.airportItems.push_back(item + ", " + ListAt(CountryNames, countryIndex));
            if (mode == 2 && ListAt(CountryNames, countryIndex) == choices.country) choices.airportItems.push_back(item);
        }
    }
    choices.airportSelected = -1;
    bool fromButton = false;
    if (force) {
        const int button = buttons.ButtonOf(choices.country);
        // In mode 0 the button's airport is used only when the FIR edit equals that button's FIR,
        // keeping it inside the listed FIR.
        if (button >= 0 && static_cast<size_t>(button) < buttons.airports.size() &&
            (mode != 0 || (static_cast<size_t>(button) < buttons.firs.size() &&
                           choices.firEdit == buttons.firs[static_cast<size_t>(button)]))) {
            choices.airportEdit = buttons.airports[static_cast<size_t>(button)];
            fromButton = true;
        }
        if (!fromButton) {
            for (size_t i = 0; i < choices.airportItems.size(); ++i) {
                const std::string& item = choices.airportItems[i];
                const size_t comma = item.find(',');
                // In mode 1 only items whose text after the comma trims to the chosen country
                // qualify, as in a code, name, ", " and country.
                if (mode == 1 && (comma == std::string::npos || Trim(item.substr(comma + 1)) != choices.country))
                    continue;
                choices.airportSelected = static_cast<int>(i);
                // The first four characters of an item are its airport code.
                choices.airportEdit = item.substr(0, 4);
                return;
            }
            choices.airportEdit.clear();  // nothing to choose
            return;
        }
    }
    // Rebuilds the item text the edit would have; in mode 1 it is found only when CountryOfIcao
    // gives the same name as the CountryNames entry used when listing.
    std::string wanted = choices.airportEdit + " " + AirportName(choices.airportEdit);
    if (mode == 1) wanted += ", " + CountryOfIcao(choices.airportEdit);
    const auto it = std::find(choices.airportItems.begin(), choices.airportItems.end(), wanted);
    if (it != choices.airportItems.end()) choices.airportSelected = static_cast<int>(it - choices.airportItems.begin());
}

}  // namespace orvalink
