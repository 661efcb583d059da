// The analysis that runs after every load, before the pages are filled: the
// position of every controller from its callsign, the countries, FIRs and
// airports with ATC or traffic, the keys of the ATC overview tree, the
// country indicators and the FIR and airport choices of the place pages.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/DataEvents.h"
#include "data/GlobalUnit.h"

namespace orvalink {

// A set of list indexes: a bit per index for the small ones every lookup
// gives, a hash set for anything else.
class TIndexSet {
public:
    // True when the index was not in the set.
    bool Insert(int index);
    bool Contains(int index) const;

private:
    static constexpr int kFlagged = 1 << 20;
    std::vector<std::uint64_t> bits_;
    std::unordered_set<int> others_;
};

// The work lists, refilled after every load. Indexes are decimal text. The
// lists are read directly; they are changed only through the functions
// below, which keep the lookup maps beside them in step.
class TWorkLists {
public:
    std::vector<std::string> TrafficCountries;      // country names, in order of first mention
    std::vector<std::string> TrafficCountryMarks;   // "10", "01", "11", "20", "21"
    std::vector<std::string> TrafficAirports;       // airport list indexes
    std::vector<std::string> TrafficAirportCountries;  // country list index of each airport
    std::vector<std::string> TrafficFirs;           // ControlCodes indexes
    std::vector<std::string> MannedUirs;            // UIR list indexes
    std::vector<std::string> OverviewKeys;          // "country/FIR/0/0", "country/FIR/1/airport"
    std::vector<std::string> OverviewKeyStates;

    void Clear();

    // Position of an entry, -1 when absent.
    int CountryPosition(const std::string& country) const { return Find(countries_, country); }
    int KeyPosition(const std::string& key) const { return Find(keys_, key); }
    bool HasAirport(int airportIndex) const { return airports_.Contains(airportIndex); }
    bool HasFir(int controlIndex) const { return firs_.Contains(controlIndex); }
    bool HasUir(int uirIndex) const { return uirs_.Contains(uirIndex); }

    // Each adds the entry when it is absent.
    void AddAirport(int airportIndex, int countryIndex);
    void AddFir(int controlIndex);
    void AddUir(int uirIndex);
    // Adds the key with its state, or returns the position of the one there.
    int AddKey(const std::string& key, const std::string& state, bool& added);
    int AddCountry(const std::string& country, const std::string& mark, bool& added);

private:
    static int Find(const std::unordered_map<std::string, int>& map, const std::string& text)
    {
        const auto it = map.find(text);
        return it == map.end() ? -1 : it->second;
    }
    std::unordered_map<std::string, int> countries_;
    std::unordered_map<std::string, int> keys_;
    TIndexSet airports_;
    TIndexSet firs_;
    TIndexSet uirs_;
};

// The work lists of the program.
extern TWorkLists WorkLists;

// kind 1 ATC, 2 flights, 3 covered by a UIR controller.
void MarkTrafficCountry(TWorkLists& lists, const std::string& country, int kind);

struct TAtcPosition {
    std::string positionText;  // e.g. "London Heathrow Tower"
    std::string country;       // country name, or "+" and the UIR index
    std::string code;          // airport, area or UIR code; "#UNI" unidentified
};
// The position a callsign stands for. With lists set, the position is also
// entered in the work lists.
TAtcPosition IdentifyAtcPosition(const std::string& callsign, TWorkLists* lists);

// Fills AtcData columns 7-9 of every controller row and the work lists. In
// booking mode only rows whose booking date passes bookingDateFilter (when
// set) are identified; the others are left as they are.
void IdentifyAtcPositions(TNetworkData& data, TWorkLists& lists, IDataProcessingView& view,
                          const std::function<bool(const std::string& date)>& bookingDateFilter = {});
// Marks the countries, airports and FIRs of every pilot's departure and
// destination.
void IdentifyFlights(const TNetworkData& data, TWorkLists& lists, IDataProcessingView& view);

// The quick-button triples (country, FIR code, airport code) by button.
struct TQuickButtons {
    std::vector<std::string> countries, firs, airports;
    // The first button of the country, -1 when none.
    int ButtonOf(const std::string& country) const;
};

// The indicator panel and the quick buttons of one country button.
inline constexpr int kButtonFaceColor = -1;  // the system's button face
struct TCountryIndicator {
    bool countryEnabled = false;
    bool firEnabled = false;
    bool airportEnabled = false;
    int atcColor = kButtonFaceColor;  // $00BBGGRR
    bool atcOutline = false;
    int trafficColor = kButtonFaceColor;
    bool trafficOutline = false;
};
std::vector<TCountryIndicator> SetCountryIndicators(const TWorkLists& lists, const TQuickButtons& buttons,
                                                    IDataProcessingView& view);

// The place choices of the country, FIR and airport pages.
struct TPlaceChoices {
    std::string country;  // the country chosen in CountryCB
    std::string firEdit;  // FirE
    std::string airportEdit;  // AirportE
    std::vector<std::string> firItems;
    int firSelected = -1;
    std::vector<std::string> airportItems;
    int airportSelected = -1;
};
// FIR name cut or padded to 25 characters, then the code.
std::string FirComboItem(const std::string& code);
void FillFirCombo(const TWorkLists& lists, const TQuickButtons& buttons, TPlaceChoices& choices, bool force);
// airportListMode: 0 the airports of the FIR in FirE, 1 all, 2 those of the country.
void FillAirportCombo(const TWorkLists& lists, const TQuickButtons& buttons, int airportListMode,
                      TPlaceChoices& choices, bool rebuild, bool force);

}  // namespace orvalink
