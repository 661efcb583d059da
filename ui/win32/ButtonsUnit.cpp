/*
 * A modal dialog that edits the quick buttons. Each button has a row with a country list and flag,
 * a FIR code edit and an airport code edit, each code with its name. The dialog starts from three
 * stored text lists. Leaving a code edit or pressing Enter in it checks that row. OK checks every
 * changed row, writes all values back and sets changed_ if anything differed. checking_ is set
 * while a check, a default fill, a country change or Cancel runs; while it is set, the leave and
 * Enter handlers do nothing.
 */
#include "ui/win32/ButtonsUnit.h"

#include <algorithm>

#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"
#include "ui/PlaceNavigation.h"
#include "ui/win32/FlagImages.h"

namespace orvalink {
namespace {

constexpr int kRowTop = 32;
constexpr int kRowHeight = 28;
// Room for a FIR's whole name ("Melbourne (Gundagai) 133.15 FIR") and an
// airport's ("Montreal-Pierre Elliott Trudeau Intl").
constexpr int kFirNameWidth = 200;
// The airport columns start after the FIR name (x 285, 200 wide) and a 5-pixel gap: 285 + 200 + 5
// = 490.
constexpr int kAirportX = 285 + kFirNameWidth + 5;
constexpr int kAirportNameWidth = 250;
// The airport edit and its name add 55 + 250, plus a 5-pixel margin: 490 + 305 + 5 = 800.
constexpr int kClientWidth = kAirportX + 55 + kAirportNameWidth + 5;

}  // namespace

TButtonsF::TButtonsF(IPrompt& prompt, IHelp& help, Texts countries, Texts firs, Texts airports)
    : prompt_(prompt), help_(help), countries_(std::move(countries)), firs_(std::move(firs)), airports_(std::move(airports)) {}

winui::Dialog::Layout TButtonsF::GetLayout() const {
    Layout layout;
    layout.caption = "Customize Country Buttons";
    layout.clientWidth = kClientWidth;
    // Rows start at 32, each 28 tall. The extra 48 holds the button row, placed 12 below the last
    // row and 26 tall, plus a margin. For example, ten rows give 32 + 280 + 48 = 360.
    layout.clientHeight = kRowTop + kQuickButtonCount * kRowHeight + 48;
    return layout;
}

bool TButtonsF::OnInit() {
    HWND self = Handle();
    // A sorted copy of the countries without repeats.
    countryList_ = CountryNames;
    std::sort(countryList_.begin(), countryList_.end());
    // std::unique drops only adjacent repeats, so the sort has to come first.
    countryList_.erase(std::unique(countryList_.begin(), countryList_.end()), countryList_.end());

    const char* captions[] = {"Button", "Country", "FIR/ARTCC", "Airport"};
    const int headerX[] = {8, 60, 230, kAirportX};
    for (int i = 0; i < 4; ++i)
        headers_[i].Create(self, 0, captions[i], headerX[i], 10, i < 3 ? headerX[i + 1] - headerX[i] - 4 : 80, 18);
    for (int n = 0; n < kQuickButtonCount; ++n) {
        Row& row = rows_[static_cast<std::size_t>(n)];
        const int y = kRowTop + n * kRowHeight;
        row.number.Create(self, 0, "#" + std::to_string(n + 1), 12, y + 4, 24, 18);
        row.flag.Create(self, 0, "", 38, y + 5, kFlagWidth, kFlagHeight, SS_BITMAP);
        row.country.Create(self, kFirstComboId + n, 60, y, 160, 300, CBS_DROPDOWNLIST);
        for (const std::string& country : countryList_) row.country.Add(country);
        row.country.FitDropDownWidth();
        const auto at = std::find(countryList_.begin(), countryList_.end(), countries_[static_cast<std::size_t>(n)]);
        // A stored country missing from the list leaves no selection (-1); RowCountry then falls
        // back to the stored text.
        row.country.SetSelectedIndex(at == countryList_.end() ? -1 : static_cast<int>(at - countryList_.begin()));
        row.fir.Create(self, kFirstFirEditId + n, 230, y + 1, 50, 22);
        // Long names end in an ellipsis on their one line instead of wrapping out of sight.
        constexpr DWORD kNameStyle = SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX;
        row.firName.Create(self, 0, "", 285, y + 4, kFirNameWidth, 18, kNameStyle);
        row.airport.Create(self, kFirstAirportEditId + n, kAirportX, y + 1, 50, 22);
        row.airportName.Create(self, 0, "", kAirportX + 55, y + 4, kAirportNameWidth, 18, kNameStyle);
        const std::string& fir = firs_[static_cast<std::size_t>(n)];
        const std::string& airport = airports_[static_cast<std::size_t>(n)];
        row.fir.SetText(fir);
        // Names are looked up only for four-character codes; any other text shows no name.
        if (fir.size() == 4) row.firName.SetText(FirName(fir, true));
        row.airport.SetText(airport);
        if (airport.size() == 4) row.airportName.SetText(AirportName(airport));
        ShowFlag(n);

        row.country.onChange = [this, n] { CountryChosen(n); };
        // Losing the focus and pressing Enter both check the edit. Enter passes no next window, so
        // it checks unless a check is running or the dialog has ended.
        row.fir.onLeave = [this, n](HWND next) { EditLeft(n, true, next); };
        row.airport.onLeave = [this, n](HWND next) { EditLeft(n, false, next); };
        row.fir.onEnter = [this, n] { EditLeft(n, true, nullptr); };
        row.airport.onEnter = [this, n] { EditLeft(n, false, nullptr); };
    }
    const int buttonsY = kRowTop + kQuickButtonCount * kRowHeight + 12;
    defaults_.Create(self, kDefaultsId, "Defaults", 12, buttonsY, 80, 26);
    helpBtn_.Create(self, kHelpId, "Help", 100, buttonsY, 80, 26);
    codes_.Create(self, kCodesId, "ICAO codes", 188, buttonsY, 90, 26);
    codes_.SetHint("Serach or browse ICAO codes");
    // The ICAO codes button shows only if onIcaoCodes is set before the dialog is made.
    codes_.SetVisible(static_cast<bool>(onIcaoCodes));
    ok_.Create(self, IDOK, "OK", kClientWidth - 180, buttonsY, 80, 26, BS_DEFPUSHBUTTON);
    cancel_.Create(self, IDCANCEL, "Cancel", kClientWidth - 92, buttonsY, 80, 26);
    return true;
}

std::string TButtonsF::RowCountry(int n) const {
    const std::string chosen = rows_[static_cast<std::size_t>(n)].country.SelectedText();
    // A stored country the database does not know stays as it is.
    return chosen.empty() ? countries_[static_cast<std::size_t>(n)] : chosen;
}

bool TButtonsF::CheckFir(int n, bool clearAirport) {
    Row& row = rows_[static_cast<std::size_t>(n)];
    // The FIR is checked against the row's country and the normalised airport code. The edit and
    // name take the check's code and name even on failure; then the error is shown and the focus
    // returns to the FIR edit.
    const ButtonRowCheck check = CheckFirEdit(RowCountry(n), row.fir.Text(), NormaliseCode(row.airport.Text()).code);
    row.fir.SetText(check.code);
    row.firName.SetText(check.name);
    if (!check.ok) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, check.error);
        SetFocus(row.fir.Handle());
        return false;
    }
    // A passing, non-empty FIR clears the airport only when the check asks for it and the caller
    // allows it. AcceptAll passes false, so its checks never clear an airport.
    if (clearAirport && check.clearAirport && !check.code.empty()) {
        row.airport.SetText("");
        row.airportName.SetText("");
    }
    return true;
}

bool TButtonsF::CheckAirport(int n) {
    Row& row = rows_[static_cast<std::size_t>(n)];
    // Like CheckFir, but checks the airport against the normalised FIR code, and a failure focuses
    // the airport edit.
    const ButtonRowCheck check = CheckAirportEdit(row.airport.Text(), NormaliseCode(row.fir.Text()).code);
    row.airport.SetText(check.code);
    row.airportName.SetText(check.name);
    if (!check.ok) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, check.error);
        SetFocus(row.airport.Handle());
        return false;
    }
    return true;
}

void TButtonsF::EditLeft(int n, bool fir, HWND next) {
    // Moving to "Defaults" or "Cancel" checks nothing; nor does a focus that
    // leaves the dialog (a message box took it) or a check already running.
    if (checking_ || Ended()) return;
    // A null next (Enter, or no window given) always goes on to the check.
    if (next && (next == defaults_.Handle() || next == cancel_.Handle() || GetAncestor(next, GA_ROOT) != Handle()))
        return;
    checking_ = true;
    if (fir) CheckFir(n, true);
    else CheckAirport(n);
    checking_ = false;
}

void TButtonsF::ShowFlag(int n) {
    Row& row = rows_[static_cast<std::size_t>(n)];
    const std::string chosen = row.country.SelectedText();
    // No selection gives image -1; a picture exists only if CreatePicture makes one for that
    // index.
    const int image = chosen.empty() ? -1 : CountryFlagIndex(FindInList(CountryNames, chosen));
    // The static lets go of the old picture before flagPicture is replaced.
    row.flag.SetBitmap(nullptr);
    row.flagPicture.Reset(FlagImages().CreatePicture(image, GetSysColor(COLOR_BTNFACE), 1));
    // flagShown holds the image index only when a picture was made, else -1.
    row.flagShown = row.flagPicture ? image : -1;
    if (row.flagPicture) row.flag.SetBitmap(row.flagPicture.Get());
    row.flag.SetVisible(static_cast<bool>(row.flagPicture));
}

void TButtonsF::CountryChosen(int n) {
    Row& row = rows_[static_cast<std::size_t>(n)];
    ShowFlag(n);
    // A new country empties both codes and names, with checking_ held as in SetDefaults so no row
    // check runs in between.
    checking_ = true;
    for (winui::Control* control : {static_cast<winui::Control*>(&row.fir), static_cast<winui::Control*>(&row.firName),
                                    static_cast<winui::Control*>(&row.airport),
                                    static_cast<winui::Control*>(&row.airportName)})
        control->SetText("");
    checking_ = false;
}

void TButtonsF::SetDefaults() {
    checking_ = true;
    for (int n = 0; n < kQuickButtonCount; ++n) {
        Row& row = rows_[static_cast<std::size_t>(n)];
        // Each row takes the default country, FIR and airport for its index. Names are looked up
        // without the four-character test used in OnInit.
        row.country.SetSelectedIndex(row.country.FindExact(kDefaultQuickCountries[static_cast<std::size_t>(n)]));
        ShowFlag(n);
        const std::string fir = kDefaultQuickFirs[static_cast<std::size_t>(n)];
        const std::string airport = kDefaultQuickAirports[static_cast<std::size_t>(n)];
        row.fir.SetText(fir);
        row.firName.SetText(FirName(fir, true));
        row.airport.SetText(airport);
        row.airportName.SetText(AirportName(airport));
    }
    checking_ = false;
}

bool TButtonsF::AcceptAll() {
    checking_ = true;
    bool ok = true;
    // The loop stops at the first failing row; its check has already shown the error and focused
    // the edit.
    for (int n = 0; n < kQuickButtonCount && ok; ++n) {
        // A row as stored is kept as it is, even when today's reference data
        // no longer know one of its codes; every other row must pass.
        const std::size_t i = static_cast<std::size_t>(n);
        const Row& row = rows_[i];
        // Rows whose three texts equal the stored values are skipped.
        if (RowCountry(n) == countries_[i] && row.fir.Text() == firs_[i] && row.airport.Text() == airports_[i]) continue;
        // The airport is checked only if the FIR passed.
        ok = CheckFir(n, false) && CheckAirport(n);
    }
    checking_ = false;
    if (!ok) return false;
    // changed_ is set only when a stored value really differs. For example, changing only row 3's
    // airport replaces airports_[2] alone and sets it true.
    changed_ = false;
    for (int n = 0; n < kQuickButtonCount; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        const Row& row = rows_[i];
        // The values are read after the checks, so the codes the checks wrote back are the ones
        // stored.
        const std::string values[] = {RowCountry(n), row.fir.Text(), row.airport.Text()};
        std::string* stored[] = {&countries_[i], &firs_[i], &airports_[i]};
        for (int k = 0; k < 3; ++k)
            if (*stored[k] != values[k]) {
                *stored[k] = values[k];
                changed_ = true;
            }
    }
    return true;
}

bool TButtonsF::OnCommand(int id, int code) {
    switch (id) {
        case kDefaultsId: SetDefaults(); return true;
        case kHelpId: ShowHelp(); return true;
        case kCodesId:
            if (onIcaoCodes) onIcaoCodes();
            return true;
        case IDOK:
            if (AcceptAll()) End(IDOK);
            return true;
        case IDCANCEL:
            checking_ = true;  // leaving an edit for Cancel checks nothing
            End(IDCANCEL);
            return true;
        default: return Dialog::OnCommand(id, code);
    }
}

void TButtonsF::ShowHelp() { help_.ShowContext(HelpContext::kQuickButtons); }

bool TButtonsF::HandleMessage(UINT msg, WPARAM, LPARAM, INT_PTR& result) {
    // Only WM_HELP is handled here; every other message gets the default handling.
    if (msg != WM_HELP) return false;  // F1
    ShowHelp();
    result = TRUE;
    return true;
}

}  // namespace orvalink
