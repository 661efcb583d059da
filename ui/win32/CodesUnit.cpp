/*
 * Runs the ICAO Codes dialog with two tab pages. On Search, Enter in the code or text edit runs a
 * lookup and lists the results. The selected result's details then show with a flag, or a logo
 * whose websites open on click. On Browse, choosing a country fills the FIR list; the selected FIR
 * fills the airport list, and each selection rewrites the details. results_, firs_ and airports_
 * keep the listed items, so a list index maps back to its item. Either page's map button stores
 * the target in mapView_ and ends the dialog with the target's mark.
 */
#include "ui/win32/CodesUnit.h"

#include <algorithm>
#include <optional>

#include "base/TextUtils.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "ui/win32/FlagImages.h"
#include "winui/Menu.h"

namespace orvalink {
namespace {

// At most this many websites appear in the logo's popup menu; any further ones appear only in the
// hint.
constexpr int kMostWebsiteItems = 5;

// Joins with CRLF, which a multi-line edit needs for line breaks. For example, {"a","b"} gives
// "a\r\nb", and an empty list gives an empty string.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

}  // namespace

winui::Dialog::Layout TCodesF::GetLayout() const {
    Layout layout;
    layout.caption = "ICAO Codes";
    layout.clientWidth = 560;
    layout.clientHeight = 430;
    return layout;
}

bool TCodesF::OnInit() {
    pageControl_.Create(Handle(), kPageControlId, 4, 4, 552, 422);
    // Each page's controls lie on a sheet of its own, so the page shows one
    // background whatever the tab control paints.
    searchSheet_.CreateSheet(Handle());
    browseSheet_.CreateSheet(Handle());
    pageControl_.AddPage(kSearchPage, "Search", searchSheet_.Handle());
    pageControl_.AddPage(kBrowsePage, "Browse", browseSheet_.Handle());
    pageControl_.ArrangeSheets();
    pageControl_.onPageShow = [this](int page) { ShowPage(page); };
    CreateSearchPage();
    CreateBrowsePage();

    // FormCreate: every country once, sorted.
    for (const std::string& country : BrowseCountries()) countryCbBx_.Add(country);
    pageControl_.SetActivePage(kSearchPage);
    ShowPage(kSearchPage);
    // FormShow: the code edit has the focus.
    SetFocus(codeEdtBx_.Handle());
    // Returns false, as for WM_INITDIALOG, because the focus was set by hand on the line above.
    return false;
}

void TCodesF::CreateSearchPage() {
    HWND sheet = searchSheet_.Handle();
    codeLbl_.Create(sheet, 0, "Search by Code :", 10, 12, 100, 18);
    codeEdtBx_.Create(sheet, kCodeEdtBxId, 114, 9, 90, 22);
    // The limit of 12 replaces the four-character default that Create set; upper case stays
    // forced.
    codeEdtBx_.SetMaxLength(12);
    codeEdtBx_.onEnter = [this] { CodeEdtBxEnter(); };
    textLbl_.Create(sheet, 0, "Search by Text :", 10, 40, 100, 18);
    textEdtBx_.Create(sheet, kTextEdtBxId, 114, 37, 200, 22);
    // The limit of 60 replaces the four-character default.
    textEdtBx_.SetMaxLength(60);
    // Names are typed as they are written.
    SetWindowLongA(textEdtBx_.Handle(), GWL_STYLE, GetWindowLongA(textEdtBx_.Handle(), GWL_STYLE) & ~ES_UPPERCASE);
    textEdtBx_.onEnter = [this] { TextEdtBxEnter(); };
    // SS_NOTIFY lets this static report clicks to onClick. image2_ is created without it, so the
    // flag on Browse takes no clicks.
    image1_.Create(sheet, kImage1Id, "", 434, 12, kFlagImageWidth, kFlagImageHeight, SS_BITMAP | SS_NOTIFY);
    image1_.onClick = [this] { Image1Click(); };
    resultsLbl_.Create(sheet, 0, "Results:", 10, 70, 200, 18);
    resultsLstBx_.Create(sheet, kResultsLstBxId, 10, 88, 210, 262);
    resultsLstBx_.onChange = [this] { ResultsLstBxClick(); };
    detailsLbl_.Create(sheet, 0, "Details:", 230, 70, 200, 18);
    detailsMm_.Create(sheet, kDetailsMmId, "", 230, 88, 308, 262, true);
    mapBtn_.Create(sheet, kMapBtnId, "Locate on map display", 230, 360, 180, 26);
    // Both map buttons stay disabled until a selection gives something to locate.
    mapBtn_.SetEnabled(false);
    mapBtn_.onClick = [this] { MapBtnClick(false); };
}

void TCodesF::CreateBrowsePage() {
    HWND sheet = browseSheet_.Handle();
    countryLbl_.Create(sheet, 0, "Country:", 10, 12, 60, 18);
    countryCbBx_.Create(sheet, kCountryCbBxId, 74, 9, 240, 300);
    countryCbBx_.onChange = [this] { CountryCbBxChange(); };
    image2_.Create(sheet, kImage2Id, "", 334, 8, kFlagImageWidth, kFlagImageHeight, SS_BITMAP);
    firLbl_.Create(sheet, 0, "FIR/ARTCCs:", 10, 44, 200, 18);
    firLstBx_.Create(sheet, kFirLstBxId, 10, 62, 250, 130);
    firLstBx_.onChange = [this] { FirLstBxClick(); };
    airportLbl_.Create(sheet, 0, "Airports:", 10, 200, 200, 18);
    airportLstBx_.Create(sheet, kAirportLstBxId, 10, 218, 250, 132);
    airportLstBx_.onChange = [this] { AirportLstBxClick(); };
    browseMm_.Create(sheet, kBrowseMmId, "", 270, 62, 268, 288, true);
    mapBtn1_.Create(sheet, kMapBtn1Id, "Locate on map display", 270, 360, 180, 26);
    mapBtn1_.SetEnabled(false);
    mapBtn1_.onClick = [this] { MapBtnClick(true); };
}

void TCodesF::ShowPage(int page) {
    // An empty picture stays hidden.
    if (page == kSearchPage) image1_.SetVisible(image1Picture_ != TCodePicture::None);
    // The browse flag is judged by its bitmap, but the search image by image1Picture_, because a
    // logo whose file failed to load is still shown as a clickable area.
    if (page == kBrowsePage) image2_.SetVisible(picture2_.Get() != nullptr);
}

// Enter acts on the control that has the focus; the window stays (Esc
// closes it).
bool TCodesF::OnCommand(int id, int code) {
    // Only IDOK, sent by Enter outside the code edits, is handled here; every other command goes
    // to the base dialog.
    if (id != IDOK) return winui::Dialog::OnCommand(id, code);
    HWND focus = GetFocus();
    if (focus == firLstBx_.Handle()) FirLstBxClick();
    else if (focus == airportLstBx_.Handle()) AirportLstBxClick();
    else if (focus == resultsLstBx_.Handle()) ResultsLstBxClick();
    else if (focus == countryCbBx_.Handle() || IsChild(countryCbBx_.Handle(), focus)) CountryCbBxChange();
    return true;
}

bool TCodesF::HandleMessage(UINT msg, WPARAM, LPARAM, INT_PTR& result) {
    if (msg == WM_HELP) {
        help_.ShowContext(HelpContext::kIcaoCodes);
        result = TRUE;
        return true;
    }
    return false;
}

// ---- Search page -------------------------------------------------------------

void TCodesF::CodeEdtBxEnter() {
    // A blank search gives no value. Any other search clears the edit and replaces the list, even
    // when nothing was found.
    auto results = SearchByCode(codeEdtBx_.Text());
    if (!results) return;  // a blank search leaves everything as it is
    codeEdtBx_.SetText("");
    ShowResults(std::move(*results));
}

void TCodesF::TextEdtBxEnter() {
    auto results = SearchByText(textEdtBx_.Text());
    if (!results) return;
    textEdtBx_.SetText("");
    ShowResults(std::move(*results));
}

void TCodesF::ShowResults(std::vector<TCodeResult> results) {
    results_ = std::move(results);
    resultsLstBx_.Clear();
    for (const TCodeResult& result : results_) resultsLstBx_.Add(result.text);
    detailsMm_.SetText("");
    // The last result is selected so its details show at once. With no results, ResultsLstBxClick
    // only clears.
    if (!results_.empty()) resultsLstBx_.SetSelectedIndex(static_cast<int>(results_.size()) - 1);
    ResultsLstBxClick();
}

void TCodesF::ShowFlag(winui::Label& image, winui::Bitmap& bitmap, int flagImage) {
    // The bitmap is detached from the label before Reset frees it. Callers pass -1 to clear the
    // image before new details are shown.
    image.SetBitmap(nullptr);
    bitmap.Reset(FlagImages().CreatePicture(flagImage, GetSysColor(COLOR_BTNFACE)));
    if (bitmap.Get()) image.SetBitmap(bitmap.Get());
    image.SetVisible(bitmap.Get() != nullptr);
}

void TCodesF::ResultsLstBxClick() {
    // Everything tied to the previous selection is reset first, so a selection outside results_
    // leaves a blank, disabled state.
    websites_.clear();
    image1_.SetHint("");
    image1_.SetCursor(nullptr);
    mapBtn_.SetEnabled(false);
    // The picture always belongs to the details on show.
    ShowFlag(image1_, picture1_, -1);
    image1Picture_ = TCodePicture::None;
    const int index = resultsLstBx_.SelectedIndex();
    if (index < 0 || index >= static_cast<int>(results_.size())) return;
    const TCodeDetails details = DescribeCodeResult(results_[static_cast<std::size_t>(index)], programFolder_);
    // A line that names nothing the data have shows nothing.
    detailsMm_.SetText(JoinLines(details.lines));
    // With no lines, the memo stays blank and both the map button and the image stay off.
    if (details.lines.empty()) return;
    detailsMm_.ScrollToTop();
    mapBtn_.SetEnabled(details.mapEnabled);
    if (details.picture == TCodePicture::Flag) {
        ShowFlag(image1_, picture1_, details.flagImage);
        // A flag whose bitmap could not be made counts as no picture, so ShowPage keeps it hidden.
        image1Picture_ = picture1_.Get() ? TCodePicture::Flag : TCodePicture::None;
    } else if (details.picture == TCodePicture::Logo) {
        image1_.SetBitmap(nullptr);
        picture1_.Reset(static_cast<HBITMAP>(
            LoadImageA(nullptr, details.logoPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
        // A logo file that is no bitmap still carries the websites.
        if (picture1_.Get()) image1_.SetBitmap(picture1_.Get());
        image1_.SetVisible(true);
        image1Picture_ = TCodePicture::Logo;
        // Only a logo carries websites; after a flag result websites_ stays empty and Image1Click
        // does nothing.
        websites_ = details.websites;
        image1_.SetHint(JoinLines(websites_));
        image1_.SetCursor(websites_.empty() ? nullptr : LoadCursor(nullptr, IDC_HAND));
    }
}

void TCodesF::Image1Click() {
    if (websites_.empty()) return;
    if (websites_.size() == 1) {
        if (shell_) shell_->OpenUrl("http://" + websites_[0]);
        return;
    }
    int chosen = 0;
    std::vector<std::string> captions(websites_.begin(),
                                      websites_.begin() + std::min<std::size_t>(websites_.size(), kMostWebsiteItems));
    {
        winui::PopupMenu menu;
        for (std::size_t i = 0; i < captions.size(); ++i) menu.Items().AddItem(static_cast<int>(i) + 1, captions[i]);
        const RECT box = image1_.Bounds();
        POINT corner{box.right, box.bottom};
        ClientToScreen(Handle(), &corner);
        chosen = menu.Track(Handle(), corner.x, corner.y);
    }
    // Item ids are 1-based indexes into captions; any other return value, such as from a dismissed
    // menu, is ignored.
    if (chosen >= 1 && chosen <= static_cast<int>(captions.size()))
        CodesWebsiteItemClick(captions[static_cast<std::size_t>(chosen - 1)]);
}

void TCodesF::CodesWebsiteItemClick(const std::string& caption) {
    // WebsiteItemUrl turns the caption into the address; nothing opens without a shell.
    if (shell_) shell_->OpenUrl(WebsiteItemUrl(caption));
}

// ---- Browse page -------------------------------------------------------------

void TCodesF::CountryCbBxChange() {
    // The map button is offered whenever a country is selected. The first FIR is selected, which
    // decides the airport list filled below.
    mapBtn1_.SetEnabled(countryCbBx_.SelectedIndex() >= 0);
    ShowFlag(image2_, picture2_, -1);
    firLstBx_.Clear();
    airportLstBx_.Clear();
    airports_.clear();
    const std::string country = countryCbBx_.SelectedText();
    firs_ = BrowseFirs(country);
    for (const TBrowseItem& fir : firs_) firLstBx_.Add(fir.text);
    if (!firs_.empty()) firLstBx_.SetSelectedIndex(0);
    ShowFlag(image2_, picture2_, CountryFlagIndex(CountryIndex(country)));
    FillAirportList();
    ShowDetails();
}

void TCodesF::FillAirportList() {
    airportLstBx_.Clear();
    // When the FIR list is empty, SelectedFir is null and is passed to BrowseAirports as is.
    airports_ = BrowseAirports(countryCbBx_.SelectedText(), SelectedFir());
    for (const TBrowseItem& airport : airports_) airportLstBx_.Add(airport.text);
    if (!airports_.empty()) airportLstBx_.SetSelectedIndex(0);
}

void TCodesF::FirLstBxClick() {
    FillAirportList();
    ShowDetails();
}

void TCodesF::AirportLstBxClick() { ShowDetails(); }

const TBrowseItem* TCodesF::SelectedFir() const {
    const int index = firLstBx_.SelectedIndex();
    // The index is also checked against firs_, so anything outside it gives nullptr rather than a
    // stray item.
    return index >= 0 && index < static_cast<int>(firs_.size()) ? &firs_[static_cast<std::size_t>(index)] : nullptr;
}

const TBrowseItem* TCodesF::SelectedAirport() const {
    const int index = airportLstBx_.SelectedIndex();
    return index >= 0 && index < static_cast<int>(airports_.size()) ? &airports_[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

void TCodesF::ShowDetails() {
    browseMm_.SetText(JoinLines(BrowseDetails(countryCbBx_.SelectedText(), SelectedFir(), SelectedAirport())));
    browseMm_.ScrollToTop();
}

// ---- Map -----------------------------------------------------------------------

void TCodesF::MapBtnClick(bool browse) {
    // Browse targets the selected country, and Search the selected result within NetworkData.
    // Without a target the dialog stays open.
    std::optional<TCodesMapTarget> target;
    if (browse) {
        target = CountryMapTarget(countryCbBx_.SelectedText());
    } else {
        const int index = resultsLstBx_.SelectedIndex();
        if (index >= 0 && index < static_cast<int>(results_.size()))
            target = MapTargetOf(results_[static_cast<std::size_t>(index)], NetworkData);
    }
    if (!target) return;
    // mapView_ is set before End, so it can be read once the dialog has returned with the mark.
    mapView_ = target->view;
    End(target->mark);
}

}  // namespace orvalink
