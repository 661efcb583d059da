// The three place selections of the main window (CountryCB, FIRCB with FirE,
// AirportCB with AirportE) and every way of changing them: the thirty quick
// buttons, the combos and the two code edits. Each way keeps the selections
// consistent and says which pages to refill and which to show; the windows
// only copy the state into their controls. Also the quick buttons' looks and
// the checks of the "Customize Country Buttons" dialog.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Analysis.h"
#include "data/Settings.h"
#include "ui/SheetSummaries.h"

namespace orvalink {

// A code typed into a 4-letter edit: trimmed and upper-cased; valid when it
// has 4 characters (empty is not valid but stands for "no place").
struct TypedCode {
    std::string code;
    bool valid = false;
};
TypedCode NormaliseCode(const std::string& text);

// What the map is asked to show instead of a page (a Shift-click).
enum class MapFocus { None, Country, Fir, Airport };

struct NavigationResult {
    bool fillCountry = false, fillFir = false, fillAirport = false;
    int showPage = -1;  // page to show and focus, -1 none
    MapFocus mapFocus = MapFocus::None;
    std::string place;  // the country, FIR or airport the map focuses on
};

class PlaceSelection {
public:
    // The quick-button triples and the "All airports in list" mode.
    void SetQuickButtons(const TQuickButtons& buttons) { buttons_ = buttons; }
    const TQuickButtons& QuickButtons() const { return buttons_; }
    void SetAirportListMode(int mode) { airportListMode_ = mode; }
    // "All airports in list" changed with data on show: the airport combo
    // is rebuilt and the airport page refilled.
    NavigationResult AirportListModeChanged(const TWorkLists& lists, int mode);

    // After a load: the combos from the work lists, the country of the first
    // load or the one kept (firstLoad picks the first quick-button country
    // with traffic, else the first entry). False when no country is chosen
    // (the country page is then cleared).
    bool AfterLoad(const TWorkLists& lists, bool firstLoad, const std::string& keepCountry);

    // Quick buttons 0-9. shift: show the place on the map.
    NavigationResult CountryButton(const TWorkLists& lists, int button, bool shift);
    NavigationResult AirportButton(const TWorkLists& lists, int button, bool shift);
    NavigationResult FirButton(const TWorkLists& lists, int button, bool shift);
    // user: the change came from the control (pages are shown); otherwise
    // another part asked for a refill.
    NavigationResult CountryChanged(const TWorkLists& lists, int index, bool user);
    NavigationResult FirComboChanged(const TWorkLists& lists, int index);
    NavigationResult AirportComboChanged(int index);
    // Enter in the edits; the code is already normalised.
    NavigationResult AirportEntered(const std::string& code, bool user);
    NavigationResult FirEntered(const TWorkLists& lists, const std::string& code, bool user);

    // An airport link of the flight details: the airport and its FIR, its
    // country when that has traffic, every page refilled, the airport's page
    // shown.
    NavigationResult AirportLink(const TWorkLists& lists, const std::string& code);

    // A press on a node of the ATC overview tree: path holds the texts from
    // the country node down to the node pressed (country, FIR, airport).
    NavigationResult OverviewNode(const TWorkLists& lists, const std::vector<std::string>& path, bool shift);

    const std::vector<std::string>& CountryItems() const { return countryItems_; }
    int CountrySelected() const { return countrySelected_; }
    const TPlaceChoices& Choices() const { return choices_; }
    const std::string& Country() const { return choices_.country; }

private:
    void SelectCountry(const std::string& country);
    NavigationResult QuickButton(const TWorkLists& lists, int button);

    TQuickButtons buttons_;
    int airportListMode_ = 0;
    std::vector<std::string> countryItems_;
    int countrySelected_ = -1;
    TPlaceChoices choices_;
};

// The looks of the thirty quick buttons.
struct QuickButtonLook {
    std::string countryHint;  // "" when the country is unknown (the button keeps its look)
    int countryImage = -1;    // flag image
    std::string firCaption, firHint;
    std::string airportCaption, airportHint;
};
struct QuickButtonSetup {
    std::array<QuickButtonLook, kQuickButtonCount> buttons;
    std::vector<std::string> warnings;  // one for each country not in the reference data
};
QuickButtonSetup SetupQuickButtons(const TSettings& settings);
// The country a country button stands for: its hint up to the line break.
std::string CountryOfHint(const std::string& hint);

// The checks of a FIR or airport edit of the "Customize Country Buttons"
// dialog, for the row's country, FIR and airport texts.
struct ButtonRowCheck {
    bool ok = true;
    std::string error;      // message box text when not ok
    std::string code;       // the text to put back into the edit (upper case)
    std::string name;       // the name label's text
    bool clearAirport = false;  // a FIR that does not hold the row's airport
};
ButtonRowCheck CheckFirEdit(const std::string& country, const std::string& firText, const std::string& airportCode);
ButtonRowCheck CheckAirportEdit(const std::string& airportText, const std::string& firCode);

}  // namespace orvalink
