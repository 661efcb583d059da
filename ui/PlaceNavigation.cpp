/*
 * Holds the main window's country, FIR and airport choice in PlaceSelection and changes it for
 * quick buttons, combos, code edits, flight-detail links and overview nodes. Handlers update the
 * country index and TPlaceChoices, rebuild the combos that depend on the change through
 * FillFirCombo and FillAirportCombo, and return a NavigationResult naming the pages to refill and
 * the page or map focus to show. countryItems_ is set only by AfterLoad, so AfterLoad must run
 * after each load before other handlers receive the new lists. Free functions build the
 * quick-button looks and check the customize dialog's edits.
 */
#include "ui/PlaceNavigation.h"

#include <algorithm>

#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"

namespace orvalink {
namespace {

// Position of the first exact match, or -1 when the text is absent; with duplicates, the first one
// wins.
int IndexIn(const std::vector<std::string>& items, const std::string& text) {
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Bounds-checked lookup: -1 or an index past the end yields a static empty string, so an IndexIn
// result can be passed straight in.
const std::string& At(const std::vector<std::string>& items, int index) {
    static const std::string empty;
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                        : empty;
}

constexpr const char* kMapHint = "\rShift-click to focus on map";

}  // namespace

// Example: " egll" becomes "EGLL" and is valid; an all-blank text becomes "" and is not valid,
// which stands for no place.
TypedCode NormaliseCode(const std::string& text) {
    TypedCode typed;
    typed.code = UpperCase(Trim(text));
    // Four letters or digits: "E GL" is no code, whatever its length.
    typed.valid = typed.code.size() == 4 &&
                  std::all_of(typed.code.begin(), typed.code.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); });
    return typed;
}

// A country missing from countryItems_ leaves the index at -1 and the chosen country empty, not
// the text that was given.
void PlaceSelection::SelectCountry(const std::string& country) {
    countrySelected_ = IndexIn(countryItems_, country);
    choices_.country = At(countryItems_, countrySelected_);
}

bool PlaceSelection::AfterLoad(const TWorkLists& lists, bool firstLoad, const std::string& keepCountry) {
    countryItems_ = lists.TrafficCountries;
    // A first load starts from button 0's country; later loads try to keep the country that was
    // shown before.
    const std::string wanted = firstLoad ? At(buttons_.countries, 0) : keepCountry;
    SelectCountry(wanted);
    // The fallback applies only to a first load: a kept country that is no longer in the list
    // leaves no country chosen.
    if (countrySelected_ < 0 && firstLoad) {
        for (const std::string& country : buttons_.countries)
            if (IndexIn(countryItems_, country) >= 0) {
                SelectCountry(country);
                break;
            }
        if (countrySelected_ < 0 && !countryItems_.empty()) SelectCountry(countryItems_[0]);
    }
    FillFirCombo(lists, buttons_, choices_, false);
    FillAirportCombo(lists, buttons_, airportListMode_, choices_, true, false);
    return countrySelected_ >= 0;
}

NavigationResult PlaceSelection::AirportListModeChanged(const TWorkLists& lists, int mode) {
    airportListMode_ = mode;
    // Only the airport combo is rebuilt and only the airport page is flagged; the FIR choice stays
    // as it is.
    FillAirportCombo(lists, buttons_, airportListMode_, choices_, true, false);
    NavigationResult result;
    result.fillAirport = true;
    return result;
}

// Shared first step of the three button kinds: all three selections come from the same button
// index, whichever of its buttons was pressed.
NavigationResult PlaceSelection::QuickButton(const TWorkLists& lists, int button) {
    SelectCountry(At(buttons_.countries, button));
    choices_.firEdit = At(buttons_.firs, button);
    choices_.airportEdit = At(buttons_.airports, button);
    // Neither combo may choose for itself: the button's FIR and airport stay
    // (an unknown or traffic-free one leaves its combo without a choice).
    FillFirCombo(lists, buttons_, choices_, false);
    FillAirportCombo(lists, buttons_, airportListMode_, choices_, false, false);
    // Written back after the fills, so the edits end up holding the button's texts whatever the
    // fills left there.
    choices_.firEdit = At(buttons_.firs, button);
    choices_.airportEdit = At(buttons_.airports, button);
    // An empty FIR or airport on the button means no choice, so the combo index is cleared as
    // well.
    if (choices_.firEdit.empty()) choices_.firSelected = -1;
    if (choices_.airportEdit.empty()) choices_.airportSelected = -1;
    NavigationResult result;
    result.fillCountry = result.fillFir = result.fillAirport = true;
    return result;
}

NavigationResult PlaceSelection::CountryButton(const TWorkLists& lists, int button, bool shift) {
    NavigationResult result = QuickButton(lists, button);
    if (shift) {
        result.mapFocus = MapFocus::Country;
        result.place = At(buttons_.countries, button);
    } else {
        result.showPage = kCountryPage;
    }
    return result;
}

NavigationResult PlaceSelection::AirportButton(const TWorkLists& lists, int button, bool shift) {
    NavigationResult result = QuickButton(lists, button);
    if (shift) {
        result.mapFocus = MapFocus::Airport;
        result.place = choices_.airportEdit;
    } else {
        result.showPage = kAirportPage;
    }
    return result;
}

NavigationResult PlaceSelection::FirButton(const TWorkLists& lists, int button, bool shift) {
    NavigationResult result = QuickButton(lists, button);
    if (shift) {
        result.mapFocus = MapFocus::Fir;
        result.place = choices_.firEdit;
    } else {
        result.showPage = kFirPage;
    }
    return result;
}

NavigationResult PlaceSelection::CountryChanged(const TWorkLists& lists, int index, bool user) {
    // An out-of-range index becomes -1, which At turns into an empty country.
    countrySelected_ = index >= 0 && static_cast<std::size_t>(index) < countryItems_.size() ? index : -1;
    choices_.country = At(countryItems_, countrySelected_);
    FillFirCombo(lists, buttons_, choices_, user);
    FillAirportCombo(lists, buttons_, airportListMode_, choices_, false, user);
    NavigationResult result;
    result.fillCountry = result.fillFir = result.fillAirport = true;
    // Only a change made in the control shows the country page; a refill requested from elsewhere
    // leaves the visible page alone.
    if (user) result.showPage = kCountryPage;
    return result;
}

NavigationResult PlaceSelection::FirComboChanged(const TWorkLists& lists, int index) {
    NavigationResult result;
    const std::string& item = At(choices_.firItems, index);
    // An index outside the combo, or an empty item, changes nothing and requests no refill.
    if (item.empty()) return result;
    choices_.firSelected = index;
    // The code is the item's text from offset 26 on, trimmed.
    choices_.firEdit = Trim(CopyFrom(item, 26));
    FillAirportCombo(lists, buttons_, airportListMode_, choices_, false, true);
    result.fillAirport = result.fillFir = true;
    result.showPage = kFirPage;
    return result;
}

NavigationResult PlaceSelection::AirportComboChanged(int index) {
    NavigationResult result;
    const std::string& item = At(choices_.airportItems, index);
    if (item.empty()) return result;
    choices_.airportSelected = index;
    // The edit receives the item's leading four characters, which are the code, since items are
    // the code, a space and the name (see AirportEntered); the FIR and the country are not
    // touched.
    choices_.airportEdit = Copy(item, 1, 4);
    result.fillAirport = true;
    result.showPage = kAirportPage;
    return result;
}

NavigationResult PlaceSelection::AirportEntered(const std::string& code, bool user) {
    choices_.airportEdit = code;
    // Entries that carry the country ("All airports in list") are not found.
    choices_.airportSelected = code.empty() ? -1 : IndexIn(choices_.airportItems, code + " " + AirportName(code));
    NavigationResult result;
    result.fillAirport = true;
    if (user) result.showPage = kAirportPage;
    return result;
}

NavigationResult PlaceSelection::FirEntered(const TWorkLists& lists, const std::string& code, bool user) {
    choices_.firEdit = code;
    // Only a FIR with an entry in the current combo gets an index; any other code stays in the
    // edit with index -1.
    choices_.firSelected = code.empty() ? -1 : IndexIn(choices_.firItems, FirComboItem(code));
    NavigationResult result;
    // Only a refill from elsewhere rebuilds the airport combo here; Enter in the edit refreshes
    // the FIR page and shows it.
    if (!user) {
        FillAirportCombo(lists, buttons_, airportListMode_, choices_, false, true);
        result.fillAirport = true;
    }
    result.fillFir = true;
    if (user) result.showPage = kFirPage;
    return result;
}

NavigationResult PlaceSelection::AirportLink(const TWorkLists& lists, const std::string& code) {
    choices_.airportEdit = code;
    choices_.firEdit = AirportFir(code);
    const std::string country = CountryOfIcao(code);
    // A country without traffic is not selected; the previous country stays, and CountryChanged
    // below rebuilds the combos for it.
    if (IndexIn(countryItems_, country) >= 0) SelectCountry(country);
    NavigationResult result = CountryChanged(lists, countrySelected_, false);
    result.showPage = kAirportPage;
    return result;
}

NavigationResult PlaceSelection::OverviewNode(const TWorkLists& lists, const std::vector<std::string>& path,
                                              bool shift) {
    NavigationResult result;
    if (path.empty() || path.size() > 3) return result;
    SelectCountry(path[0]);
    // The first four characters of a node text are taken as its code; a country node clears both
    // edits, and a FIR node clears the airport.
    choices_.firEdit = path.size() >= 2 ? Copy(path[1], 1, 4) : std::string();
    choices_.airportEdit = path.size() == 3 ? Copy(path[2], 1, 4) : std::string();
    // The node's own FIR and airport stay; an empty one is chosen anew.
    FillFirCombo(lists, buttons_, choices_, false);
    FillAirportCombo(lists, buttons_, airportListMode_, choices_, false, false);
    result.fillCountry = result.fillFir = result.fillAirport = true;
    static constexpr int kPages[] = {kCountryPage, kFirPage, kAirportPage};
    static constexpr MapFocus kFocus[] = {MapFocus::Country, MapFocus::Fir, MapFocus::Airport};
    // Level 0, 1 or 2 indexes both tables; for example, a two-text path shows the FIR page, or
    // with Shift focuses the map on firEdit.
    const std::size_t level = path.size() - 1;
    if (shift) {
        result.mapFocus = kFocus[level];
        result.place = level == 0 ? path[0] : level == 1 ? choices_.firEdit : choices_.airportEdit;
    } else {
        result.showPage = kPages[level];
    }
    return result;
}

QuickButtonSetup SetupQuickButtons(const TSettings& settings) {
    QuickButtonSetup setup;
    for (int n = 0; n < kQuickButtonCount; ++n) {
        QuickButtonLook& look = setup.buttons[static_cast<std::size_t>(n)];
        const std::string& country = settings.QuickButtonCountries[static_cast<std::size_t>(n)];
        const int index = CountryIndex(country);
        // An unknown country adds a warning with a 1-based button number and leaves the hint empty
        // and the image at -1; the FIR and airport looks are still set.
        if (index < 0) {
            setup.warnings.push_back("Could not assign " + country + " to button " + std::to_string(n + 1));
        } else {
            look.countryHint = country + kMapHint;
            look.countryImage = CountryFlagIndex(index);
        }
        const std::string& fir = settings.QuickButtonFirs[static_cast<std::size_t>(n)];
        look.firCaption = fir;
        // Hints are built even for unknown codes; when FirName returns an empty name, the hint is
        // only the map line.
        look.firHint = FirName(fir, true) + kMapHint;
        const std::string& airport = settings.QuickButtonAirports[static_cast<std::size_t>(n)];
        look.airportCaption = airport;
        look.airportHint = AirportName(airport) + kMapHint;
    }
    return setup;
}

// Example: "Spain\rShift-click to focus on map" gives "Spain"; a hint without '\r' is returned
// whole.
std::string CountryOfHint(const std::string& hint) { return hint.substr(0, hint.find('\r')); }

ButtonRowCheck CheckFirEdit(const std::string& country, const std::string& firText, const std::string& airportCode) {
    ButtonRowCheck check;
    const TypedCode typed = NormaliseCode(firText);
    check.code = typed.code;
    // An empty edit passes with ok true and an empty code: the row simply has no FIR.
    if (typed.code.empty()) return check;
    check.ok = false;
    if (!typed.valid) {
        // An invalid text is put back exactly as typed, not upper-cased.
        check.code = firText;
        check.error = "Invalid ICAO code";
    } else if (CountryOfIcao(typed.code) != country) {
        check.error = "This is not a FIR or ARTCC in " + country;
    } else if (FirName(typed.code, true).empty()) {
        check.error = "Invalid ICAO code";
    } else {
        check.ok = true;
        check.name = FirName(typed.code, true);
        // Set when the row's airport does not lie in the new FIR.
        check.clearAirport = AirportFir(airportCode) != typed.code;
    }
    return check;
}

ButtonRowCheck CheckAirportEdit(const std::string& airportText, const std::string& firCode) {
    ButtonRowCheck check;
    const TypedCode typed = NormaliseCode(airportText);
    check.code = typed.code;
    if (typed.code.empty()) return check;
    check.ok = false;
    const std::string airportFir = AirportFir(typed.code);
    if (!typed.valid) {
        check.code = airportText;
        check.error = "Invalid ICAO code";
    } else if (AirportName(typed.code).empty()) {
        check.error = "Invalid ICAO code";
    } else if (!firCode.empty() && airportFir != firCode) {
        check.error = "Airport and FIR/ARTCC not compatible (" + airportFir + "/" + firCode + ")";
    } else {
        check.ok = true;
        check.name = AirportName(typed.code);
    }
    return check;
}

}  // namespace orvalink
