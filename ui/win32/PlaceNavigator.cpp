/*
 * Connects the country, FIR and airport pages to one PlaceSelection: Wire hooks every combo, code
 * edit, quick-button row and the overview tree to a selection call, and each call's
 * NavigationResult goes through Apply. Apply collects the place lists that exist and runs ApplyNow
 * inside RefillControlsInOneStep. ShowChoices then copies the selection's choices into the combos
 * and edits, FillPages refills only the pages the result names, and the map or a page is shown
 * last. Tree clicks, airport links and list-mode changes do nothing until AfterLoad has run once
 * (dataShown_), and ShowQuickButtons needs SetupQuickButtons to have stored looks_ first.
 */
#include "ui/win32/PlaceNavigator.h"

#include <algorithm>

#include "base/Clock.h"
#include "data/GlobalUnit.h"
#include "ui/win32/ButtonsUnit.h"
#include "winui/OneStepRefill.h"

namespace orvalink {
namespace {

// Copies the three quick-button lists out of the settings, one vector per kind, in the shape
// PlaceSelection takes.
TQuickButtons ButtonsOf(const TSettings& settings) {
    TQuickButtons buttons;
    buttons.countries.assign(settings.QuickButtonCountries.begin(), settings.QuickButtonCountries.end());
    buttons.firs.assign(settings.QuickButtonFirs.begin(), settings.QuickButtonFirs.end());
    buttons.airports.assign(settings.QuickButtonAirports.begin(), settings.QuickButtonAirports.end());
    return buttons;
}

// Clears before adding, so the selected index always refers to the new item list and not to
// entries left from the last fill.
void FillCombo(winui::ComboBox& combo, const std::vector<std::string>& items, int selected) {
    combo.Clear();
    for (const std::string& item : items) combo.Add(item);
    combo.SetSelectedIndex(selected);
}

}  // namespace

TPlaceNavigator::TPlaceNavigator(Parts parts, TSettings& settings) : parts_(std::move(parts)), settings_(settings) {
    Wire();
}

void TPlaceNavigator::Wire() {
    // The index is looked up by the combo's text in selection_.CountryItems() rather than taken
    // from the combo, and -1 is passed when the text is not among those items.
    parts_.country.CountryCB().onChange = [this] {
        const std::string text = parts_.country.CountryCB().SelectedText();
        const auto& items = selection_.CountryItems();
        const auto it = std::find(items.begin(), items.end(), text);
        Apply(selection_.CountryChanged(WorkLists, it == items.end() ? -1 : static_cast<int>(it - items.begin()),
                                        true));
    };
    parts_.fir.FIRCB().onChange = [this] {
        Apply(selection_.FirComboChanged(WorkLists, parts_.fir.FIRCB().SelectedIndex()));
    };
    parts_.airport.AirportCB().onChange = [this] {
        Apply(selection_.AirportComboChanged(parts_.airport.AirportCB().SelectedIndex()));
    };
    // Enter validates and applies a code; leaving the edit (CodeLeft) only validates, so a typed
    // code changes the place only on Enter.
    parts_.fir.FirE().onEnter = [this] { CodeEntered(parts_.fir.FirE(), true); };
    parts_.airport.AirportE().onEnter = [this] { CodeEntered(parts_.airport.AirportE(), false); };
    parts_.fir.FirE().onLeave = [this](HWND next) { CodeLeft(parts_.fir.FirE(), next); };
    parts_.airport.AirportE().onLeave = [this](HWND next) { CodeLeft(parts_.airport.AirportE(), next); };
    // Each quick-button row passes the button's index and whether Shift was held; the selection
    // decides from the shift flag whether a place goes to the map.
    parts_.country.CountryButtons().onClick = [this](int n, bool shift) {
        Apply(selection_.CountryButton(WorkLists, n, shift));
    };
    parts_.fir.FirButtons().onClick = [this](int n, bool shift) { Apply(selection_.FirButton(WorkLists, n, shift)); };
    parts_.airport.AirportButtons().onClick = [this](int n, bool shift) {
        Apply(selection_.AirportButton(WorkLists, n, shift));
    };
    parts_.overview.onNodeChosen = [this](HTREEITEM node) { OverviewNodeClicked(node); };
}

// The selection gets the button contents before the looks are built, and each warning is shown as
// its own OK prompt. Only pages already created are restyled here; a page made later calls
// ShowQuickButtons itself.
void TPlaceNavigator::SetupQuickButtons() {
    selection_.SetQuickButtons(ButtonsOf(settings_));
    looks_ = orvalink::SetupQuickButtons(settings_);
    for (const std::string& warning : looks_->warnings)
        parts_.prompt.Show(PromptKind::Warning, PromptButtons::Ok, warning);
    for (TPageView* page : std::initializer_list<TPageView*>{&parts_.country, &parts_.fir, &parts_.airport})
        if (page->Created()) ShowQuickButtons(*page);
}

// Only the row of the page passed in is changed, matched by address against the three parts.
// Country buttons with an empty hint are skipped.
void TPlaceNavigator::ShowQuickButtons(const TPageView& page) {
    if (!looks_) return;
    for (int n = 0; n < kQuickButtonCount; ++n) {
        const QuickButtonLook& look = looks_->buttons[static_cast<std::size_t>(n)];
        // An unknown country keeps the button's look.
        if (&page == &parts_.country && !look.countryHint.empty())
            parts_.country.SetCountryButton(n, CountryOfHint(look.countryHint), look.countryImage, look.countryHint);
        if (&page == &parts_.fir) parts_.fir.FirButtons().SetLook(n, look.firCaption, look.firHint);
        if (&page == &parts_.airport) parts_.airport.AirportButtons().SetLook(n, look.airportCaption, look.airportHint);
    }
}

// The loop stops at the shorter of the indicator list and kQuickButtonCount, so extra indicators
// are ignored. Indicator n enables or disables the country, FIR and airport buttons with the same
// index.
void TPlaceNavigator::SetIndicators() {
    const std::vector<TCountryIndicator> indicators =
        SetCountryIndicators(WorkLists, selection_.QuickButtons(), parts_.view);
    for (std::size_t n = 0; n < indicators.size() && n < static_cast<std::size_t>(kQuickButtonCount); ++n) {
        const int button = static_cast<int>(n);
        parts_.country.CountryButtons().SetEnabled(button, indicators[n].countryEnabled);
        parts_.country.Indicator(button).SetState(indicators[n]);
        parts_.fir.FirButtons().SetEnabled(button, indicators[n].firEnabled);
        parts_.airport.AirportButtons().SetEnabled(button, indicators[n].airportEnabled);
    }
}

// Only the FIR and airport rows are locked; the country buttons stay usable.
void TPlaceNavigator::SetQuickButtonsLocked(bool locked) {
    parts_.fir.FirButtons().SetLocked(locked);
    parts_.airport.AirportButtons().SetLocked(locked);
}

// firstLoad is true only on the first call. The country is read before selection_.AfterLoad so
// that call can keep it. The country combo is refilled before ShowChoices, because ShowChoices
// selects the country with FindExact and does not fill that combo itself.
void TPlaceNavigator::AfterLoad() {
    const bool firstLoad = !dataShown_;
    dataShown_ = true;
    selection_.SetAirportListMode(settings_.AirportListMode);
    SetIndicators();
    const std::string keep = selection_.Country();
    selection_.AfterLoad(WorkLists, firstLoad, keep);
    winui::ComboBox& countryCB = parts_.country.CountryCB();
    countryCB.Clear();
    for (const std::string& item : selection_.CountryItems()) countryCB.Add(item);
    ShowChoices();
    FillPages(true, true, true);
}

// Before the first load this only returns; AfterLoad reads settings_.AirportListMode then.
void TPlaceNavigator::AirportListModeChanged() {
    if (!dataShown_) return;  // the next load reads the setting
    Apply(selection_.AirportListModeChanged(WorkLists, settings_.AirportListMode));
}

void TPlaceNavigator::ShowChoices() {
    const TPlaceChoices& choices = selection_.Choices();
    winui::ComboBox& countryCB = parts_.country.CountryCB();
    // An empty country gives index -1; otherwise it gives whatever FindExact returns for the text.
    countryCB.SetSelectedIndex(choices.country.empty() ? -1 : countryCB.FindExact(choices.country));
    FillCombo(parts_.fir.FIRCB(), choices.firItems, choices.firSelected);
    FillCombo(parts_.airport.AirportCB(), choices.airportItems, choices.airportSelected);
    parts_.fir.FirE().SetText(choices.firEdit);
    parts_.airport.AirportE().SetText(choices.airportEdit);
}

// filling_ stays true for the whole refill, so OverviewNodeClicked ignores tree clicks that arrive
// meanwhile. The time is read once, so the country and airport pages use the same now.
void TPlaceNavigator::FillPages(bool country, bool fir, bool airport) {
    filling_ = true;
    const std::int64_t now = ToUnixSeconds(SystemClock().Now().utc);
    const TPlaceChoices& choices = selection_.Choices();
    // The FIR page reads the country page's list: the country goes first.
    if (country) parts_.country.Fill(FillCountryPage(NetworkData, WorkLists, choices.country, now));
    // The FIR page is given the controllers', country and pilots' models, which is why the country
    // page must already be filled.
    if (fir)
        parts_.fir.Fill(FillFirPage(NetworkData, WorkLists, choices.firEdit, parts_.controllers.Model(),
                                    parts_.country.Model(), parts_.pilots.Model()));
    if (airport) {
        parts_.airport.Fill(FillAirportPage(NetworkData, WorkLists, choices.airportEdit, now));
        // The METAR button is updated only when an airport code is chosen and a metarButton
        // callback was supplied.
        if (!choices.airportEdit.empty() && parts_.metarButton)
            parts_.airport.ShowMetarButton(parts_.metarButton(choices.airportEdit));
    }
    filling_ = false;
}

void TPlaceNavigator::Apply(const NavigationResult& result) {
    // The lists are filled with their drawing held and drawn together with
    // the header and status panel, which the page shown joins in; the rest
    // of the window stays as it is.
    const std::vector<HWND> lists = PlaceLists();
    // The window is the root of the first list. It is null when no list has been made yet.
    const HWND window = lists.empty() ? nullptr : GetAncestor(lists.front(), GA_ROOT);
    winui::RefillControlsInOneStep(window, lists, [&] { ApplyNow(result); });
}

// Only pages that are created and list views that have a handle are included. With none, Apply
// passes an empty list and a null window.
std::vector<HWND> TPlaceNavigator::PlaceLists() {
    std::vector<HWND> lists;
    for (TPageView* page : std::initializer_list<TPageView*>{&parts_.country, &parts_.fir, &parts_.airport})
        if (page->Created())
            for (const TPageView::PageList& list : page->Lists())
                if (list.view->Handle()) lists.push_back(list.view->Handle());
    return lists;
}

void TPlaceNavigator::ApplyNow(const NavigationResult& result) {
    ShowChoices();
    FillPages(result.fillCountry, result.fillFir, result.fillAirport);
    // A map focus takes precedence over showPage. When onShowOnMap is missing or returns false,
    // the page matching the focus is shown instead. A negative showPage leaves the current page as
    // it is.
    if (result.mapFocus != MapFocus::None) {
        if (onShowOnMap && onShowOnMap(result.mapFocus, result.place)) return;
        // Without the map the place's page stands in.
        const int page = result.mapFocus == MapFocus::Country ? kCountryPage
                         : result.mapFocus == MapFocus::Fir  ? kFirPage
                                                             : kAirportPage;
        parts_.showPage(page);
    } else if (result.showPage >= 0) {
        parts_.showPage(result.showPage);
    }
}

// An empty code passes, since there is nothing to check. checking_ is set around the prompt and
// SetFocus so that the focus leaving the edit for the message box, or coming back, does not run
// CodeLeft's check a second time.
bool TPlaceNavigator::CheckCode(TCodeEdit& edit) {
    const TypedCode typed = NormaliseCode(edit.Text());
    if (typed.code.empty() || typed.valid) return true;
    checking_ = true;
    parts_.prompt.Show(PromptKind::Error, PromptButtons::Ok, "Invalid ICAO code");
    SetFocus(edit.Handle());
    checking_ = false;
    return false;
}

void TPlaceNavigator::CodeEntered(TCodeEdit& edit, bool fir) {
    if (!CheckCode(edit)) return;
    // The text is normalised again to get the code; CheckCode has already rejected invalid ones.
    const std::string code = NormaliseCode(edit.Text()).code;
    Apply(fir ? selection_.FirEntered(WorkLists, code, true) : selection_.AirportEntered(code, true));
}

void TPlaceNavigator::CodeLeft(TCodeEdit& edit, HWND next) {
    // The check runs only when the focus moves to another window with the same root. Moving from
    // the FIR edit to a list on the same main window checks the code; moving to the message box or
    // to another program does not.
    if (checking_ || !next || GetAncestor(next, GA_ROOT) != GetAncestor(edit.Handle(), GA_ROOT)) return;
    CheckCode(edit);
}

void TPlaceNavigator::OverviewNodeClicked(HTREEITEM node) {
    if (!node || filling_ || !dataShown_) return;
    std::vector<std::string> path;
    // Walks up through the parents and inserts each text at the front, so a node two levels deep
    // gives {root text, parent text, node text}.
    for (HTREEITEM at = node; at; at = parts_.overview.Parent(at)) path.insert(path.begin(), parts_.overview.NodeText(at));
    // Shift is read with GetKeyState at the time of the click; the high bit 0x8000 means the key
    // is down.
    Apply(selection_.OverviewNode(WorkLists, path, (GetKeyState(VK_SHIFT) & 0x8000) != 0));
}

void TPlaceNavigator::ShowAirport(const std::string& code) {
    // An airport link before the first load is ignored.
    if (dataShown_) Apply(selection_.AirportLink(WorkLists, code));
}

void TPlaceNavigator::CustomizeButtons(HWND owner) {
    TButtonsF dialog(parts_.prompt, parts_.help, settings_.QuickButtonCountries, settings_.QuickButtonFirs,
                     settings_.QuickButtonAirports);
    dialog.onIcaoCodes = onIcaoCodes;
    // The settings are written only when the dialog ends with OK and reports a change; Cancel or
    // OK with no change leaves everything as it was.
    if (dialog.RunModal(owner) != IDOK || !dialog.Changed()) return;
    settings_.QuickButtonCountries = dialog.Countries();
    settings_.QuickButtonFirs = dialog.Firs();
    settings_.QuickButtonAirports = dialog.Airports();
    SetupQuickButtons();
    // Indicators are refreshed only when both controllers and pilots are loaded. The status text
    // is read before SetIndicators and written back after, so the view's status line ends as it
    // was.
    if (NetworkData.AtcCount > 0 && NetworkData.PilotCount > 0) {
        const std::string status = parts_.view.StatusText();
        SetIndicators();
        parts_.view.SetStatusText(status);
    }
}

}  // namespace orvalink
