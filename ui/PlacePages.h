// The portable side of the country, FIR and airport pages: each page object
// owns its list models, its counts and its sort state, built from the data
// tables, the post-load work lists and the lists of the other pages. Also the
// estimated time of arrival shown for inbound flights.
#pragma once

#include <cstdint>
#include <string>

#include "base/ListModel.h"
#include "data/Analysis.h"
#include "data/GlobalUnit.h"
#include "data/ReportLists.h"
#include "ui/PageFilling.h"
#include "ui/SheetSummaries.h"

namespace orvalink {

struct CountryPage {
    std::string country;      // "" when CountryCB has no selection
    ListModel controllers;    // AtcLVCountry
    ListModel domestic;       // Pil1LVCountry
    ListModel international;  // Pil2LVCountry
    int sortColumn = 0;

    void SortBy(ListId list, int column, const TNetworkData& data);
    SummaryText Summary(bool bookingMode) const;
};

struct FirPage {
    std::string fir;       // FirE, "" leaves the lists empty
    ListModel controllers;  // AtcLVFir
    ListModel flights;      // PilLVFir
    int sortColumn = 0;

    void SortBy(ListId list, int column, const TNetworkData& data);
    SummaryText Summary(bool bookingMode) const;
};

struct AirportPage {
    std::string airport;  // AirportE, "" leaves the lists empty
    ListModel controllers;  // AtcLVAirport
    ListModel outbound;     // Pil1LVAirport
    ListModel inbound;      // Pil2LVAirport
    int sortColumn = 0;

    void SortBy(ListId list, int column, const TNetworkData& data);
    SummaryText Summary(bool bookingMode) const;
};

// Estimated time of arrival, "hh:nn" with "+" when past midnight; "" unless
// the stamp ("dd/mm/yyyy hh:nn") is set, the status is "1" (airborne), the
// ground speed is above 60 and the distance to go is known.
std::string EstimatedArrival(const std::string& dataStamp, const std::string& status,
                             const std::string& groundSpeed, const std::string& distanceToGo);

// True when the FIR's own country has its own manned centre (overview key
// state "1").
bool FirHasOwnCentre(const TWorkLists& lists, const std::string& fir);

CountryPage FillCountryPage(const TNetworkData& data, const TWorkLists& lists, const std::string& country,
                            std::int64_t nowUtcSeconds);
// The FIR page takes its controllers from the controllers page (or the
// country page when the FIR lies in the chosen country) and its flights from
// the pilots page, as those lists show them.
FirPage FillFirPage(const TNetworkData& data, const TWorkLists& lists, const std::string& fir,
                    const ControllersPage& controllers, const CountryPage& country, const PilotsPage& pilots);
AirportPage FillAirportPage(const TNetworkData& data, const TWorkLists& lists, const std::string& airport,
                            std::int64_t nowUtcSeconds);

// The airport page's METAR button: its state for the network on show.
struct MetarButtonState {
    bool enabled = false;
    std::string caption;
    std::string hint;
};
MetarButtonState MetarButtonFor(const std::string& airport, int currentNetwork, int activityState,
                                const std::string& networkName);

// The "Metars" menu's place items as it opens: for the airport edit's text
// and the country chosen in the country combo ("" when none).
struct MetarMenuState {
    std::string airportCaption, countryCaption;
    bool airportEnabled = false, countryEnabled = false;
};
MetarMenuState MetarMenuFor(const std::string& airportText, const std::string& country, int currentNetwork);

}  // namespace orvalink
