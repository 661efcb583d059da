/*
 * Runs the METAR and TAF window. It holds a request edit with source and region combos, a tool bar
 * that wraps onto more rows when narrow, and the report list above a memo that shows the chosen
 * row rendered, with a drag splitter between them. Requests go through retrieval_ into
 * retrieval_.State.ReportList, and RefreshMetarList hands that list to list_, which holds the
 * rows, column marks, filter and settings. Transfers lock the controls through the counted
 * BeginWeatherDownload and EndWeatherDownload pair. Closing only hides the window.
 */
#include "weather/win32/MetarUnit.h"

#include <commdlg.h>

#include <algorithm>
#include <utility>

#include "base/TextUtils.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "weather/WeatherDate.h"
#include "weather/WeatherRender.h"
#include "weather/WeatherRequest.h"
#include "weather/WeatherText.h"
#include "weather/WeatherUrls.h"
#include "weather/win32/MetarSetUnit.h"
#include "weather/win32/RmkUnit.h"
#include "weather/win32/WeatherGlyphs.h"
#include "weather/win32/WinPrinter.h"
#include "winui/Clipboard.h"
#include "winui/Menu.h"
#include "winui/MessagePump.h"
#include "winui/OneStepRefill.h"

namespace orvalink {

// The common find dialog keeps pointers into this until it is destroyed.
struct FindState {
    // The state is held through find_, a new one per dialog, so its address does not move while
    // the dialog is open.
    FINDREPLACEA request{};
    char text[128] = {};
};

namespace {

constexpr int kTopHeight = 64;     // request row and tool bar (one row of buttons)
constexpr int kToolBarTop = 36;
constexpr int kToolBarRowHeight = 26;
constexpr int kStatusHeight = 22;
constexpr int kSplitterHeight = 5;    // between the list's group and the report
constexpr int kLeastGroupHeight = 90;
// The items are in combo order, so a combo index is a report source from kSourceVatsim to
// kSourceNoaaShortTaf.
const char* const kSourceItems[] = {"VATSIM", "IVAO", "NOAA (METAR)", "NOAA (TAF)", "NOAA (short term TAF)"};

// The two-letter ICAO prefixes of a country, in list order.
std::vector<std::string> CountryPrefixes(const std::string& country) {
    std::vector<std::string> prefixes;
    // Names and codes are parallel lists, and the shorter one bounds the walk. Every entry with
    // the country's name adds its code, so an unknown country gives no prefixes.
    for (std::size_t i = 0; i < CountryNames.size() && i < CountryCodes.size(); ++i)
        if (CountryNames[i] == country) prefixes.push_back(CountryCodes[i]);
    return prefixes;
}

std::string AirportPosition(std::string_view code) {
    // A negative index (an unknown code) or one beyond the position list gives an empty position.
    const int index = AirportIndex(code);
    return index < 0 || static_cast<std::size_t>(index) >= AirportPositions.size()
               ? std::string()
               : AirportPositions[static_cast<std::size_t>(index)];
}

}  // namespace

// *this is handed to retrieval_ and list_ as their window side; both share the prompt and the
// clock with the window.
TMetarF::TMetarF(MetarWindowParts parts)
    : prompt_(parts.prompt),
      main_(parts.main),
      clock_(parts.clock),
      programFolder_(parts.programFolder),
      networkUrls_(parts.networkUrls),
      help_(parts.help),
      retrieval_(parts.http, parts.prompt, *this, parts.clock, parts.programFolder),
      list_(parts.prompt, *this, parts.clock) {}

TMetarF::~TMetarF() {
    // The modeless find dialog is destroyed first, while the FindState it points into is still
    // alive.
    if (findDialog_ && IsWindow(findDialog_)) DestroyWindow(findDialog_);
    Destroy();
    // The memo brush is deleted only after Destroy, once no control can paint with it.
    if (memoBrush_) DeleteObject(memoBrush_);
}

winui::Dialog::Layout TMetarF::GetLayout() const {
    Layout layout;
    layout.caption = "METAR and TAF Reports";
    layout.clientWidth = 640;
    layout.clientHeight = 520;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                   WS_CLIPCHILDREN;
    layout.exStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    return layout;
}

bool TMetarF::CreateHidden(HWND owner) { return EnsureModeless(owner); }

HIMAGELIST TMetarF::StationImages() const { return WeatherImages().Handle(); }

bool TMetarF::OnInit() {
    HWND self = Handle();
    // The common find dialog reports through this registered message; HandleMessage compares each
    // message against it.
    findMessage_ = RegisterWindowMessageA(FINDMSGSTRING);
    memoBrush_ = CreateSolidBrush(RGB(255, 255, 255));
    // ES_UPPERCASE turns every typed letter into a capital, so codes reach the request in upper
    // case.
    metarE1_.Create(self, kMetarE1Id, "", 8, 8, 140, 22, ES_AUTOHSCROLL | ES_UPPERCASE);
    goButton_.Create(self, kGoButtonId, "Go", 152, 8, 36, 22);
    goButton_.onClick = [this] { MetarE1KeyPress(); };
    countryCbBx_.Create(self, kCountryCbBxId, 196, 8, 230, 300);
    for (const std::string& item : RegionComboItems(CountryNames)) countryCbBx_.Add(item);
    countryCbBx_.onChange = [this] { CountryCbBxChange(countryCbBx_.SelectedIndex()); };
    comboBox1_.Create(self, kComboBox1Id, 434, 8, 190, 200);
    for (const char* item : kSourceItems) comboBox1_.Add(item);
    // The combo starts at the source retrieval_ already holds; ApplyMetarSource at the end applies
    // that source's look and layout.
    comboBox1_.SetSelectedIndex(retrieval_.State.ReportSource);
    comboBox1_.onChange = [this] { ComboBox1Change(comboBox1_.SelectedIndex()); };
    BuildToolBar();
    // Everything below the tool bar is placed from topHeight_, which PlaceToolBar raises when the
    // bar wraps onto more rows.
    airportL_.Create(self, kAirportLId, "", 8, topHeight_ + 2, 400, 16);
    label5_.Create(self, kLabel5Id, "", 8, topHeight_ + 20, 600, 16);
    groupBox3_.Create(self, kGroupBox3Id, "", 4, topHeight_ + 36, 632, 200);
    metarLstVw_.Create(self, kMetarLstVwId, 8, topHeight_ + 48, 624, 184);
    metarLstVw_.SetSmallImages(WeatherImages().Handle());
    // The first four narrow columns take the station marks (kStationColumns), and the last holds
    // the report text.
    metarLstVw_.SetColumns({{"", 24}, {"", 24}, {"", 24}, {"", 24}, {"Report", 900}});
    metarLstVw_.ShowModel(&list_.Model);
    metarLstVw_.onColumnClick = [this](int column) { ColumnClick(column); };
    metarLstVw_.onSelectionChange = [this](int item) {
        // showing_ is set while ShowRow selects a row itself, so that selection is not rendered a
        // second time. Rendering deselects the row, and the -1 that follows renders nothing.
        if (item >= 0 && !showing_) RenderRow(item, true);
    };
    memo_.Create(self, kMemoId, "", 4, 300, 632, 180, true, true);
    statusBar1_.Create(self, kStatusBar1Id);
    statusBar1_.SetPanelWidths({-1});
    // The progress bar and the percent label sit at fixed offsets inside the single-panel status
    // bar.
    statusBar1_.CreateProgress(275, 4, 100, statusBar1_.Height() - 6);
    statusBar1_.Progress().SetRange(0, 100);
    percentLabel_.Create(statusBar1_.Handle(), kPercentLabelId, "", 385, 3, 180, 16);
    // This also runs the first layout pass through OnSize.
    ApplyMetarSource(retrieval_.State.ReportSource);
    return true;
}

void TMetarF::BuildToolBar() {
    // Buttons that do not fit the window's width go on to a second row (PlaceToolBar).
    toolBar1_.Create(Handle(), kToolBar1Id, 4, kToolBarTop, 632, kToolBarRowHeight,
                     TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NODIVIDER);
    // These buttons all start with no image (-1) and show their text.
    toolBar1_.AddButton(kClearButtonId, -1, "Clear");
    toolBar1_.AddButton(kFindButtonId, -1, "Find");
    toolBar1_.AddButton(kUpButtonId, -1, "First");
    toolBar1_.AddButton(kDownButtonId, -1, "Last");
    toolBar1_.AddButton(kFilterBtn1Id, -1, "Filter", winui::ToolBar::Kind::Check);
    toolBar1_.AddSeparator();
    toolBar1_.AddButton(kSettingsBtnId, -1, "Settings");
    toolBar1_.AddButton(kRmkBtnId, -1, "Remarks");
    toolBar1_.AddButton(kPrintBtnId, -1, "Print");
    toolBar1_.AddButton(kWxMapBtnId, -1, "Map");
    toolBar1_.AddButton(kToolButton10Id, -1, "ICAO codes");
    toolBar1_.AddButton(kToolButton8Id, -1, "Help");
    toolBar1_.AddSeparator();
    toolBar1_.AddButton(kAbortButtonId, -1, "Abort");
    // Abort starts disabled; SetLocked enables it for the length of a transfer.
    toolBar1_.SetButtonEnabled(kAbortButtonId, false);
    // Each button as wide as its own text, so that the row fits the window.
    for (int id = kClearButtonId; id <= kAbortButtonId; ++id) {
        // The loop tries every id from kClearButtonId to kAbortButtonId. Any id without a button
        // gets -1 back from TB_GETBUTTONINFOA and is skipped.
        TBBUTTONINFOA info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STYLE;
        if (SendMessageA(toolBar1_.Handle(), TB_GETBUTTONINFOA, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info)) < 0)
            continue;
        info.fsStyle |= BTNS_AUTOSIZE;
        SendMessageA(toolBar1_.Handle(), TB_SETBUTTONINFOA, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
    }
    // TB_AUTOSIZE lays the bar out again so the autosized widths take effect.
    SendMessageA(toolBar1_.Handle(), TB_AUTOSIZE, 0, 0);
    toolBar1_.EnableKeyboard();
    toolBar1_.SetButtonHint(kClearButtonId, "Clear the form");
    toolBar1_.SetButtonHint(kUpButtonId, "Go to first line");
    toolBar1_.SetButtonHint(kDownButtonId, "Go to last line");
    toolBar1_.SetButtonHint(kSettingsBtnId, "Weather display and printing settings");
    toolBar1_.SetButtonHint(kWxMapBtnId, "Show weather on the map display");
    toolBar1_.onClick = [this](int id) {
        switch (id) {
            case kClearButtonId: ClearButtonClick(); break;
            case kFindButtonId: OpenFindDialog(); break;
            case kUpButtonId: UpButtonClick(); break;
            case kDownButtonId: DownButtonClick(); break;
            case kFilterBtn1Id: FilterBtn1Click(toolBar1_.ButtonChecked(kFilterBtn1Id)); break;
            case kSettingsBtnId: SettingsBtnClick(); break;
            case kRmkBtnId: RmkBtnClick(); break;
            case kPrintBtnId: PrintBtnClick(); break;
            case kWxMapBtnId: WxMapBtnClick(); break;
            case kToolButton10Id:
                // With no onIcaoCodes handler the button does nothing, and FormShow hides it.
                if (onIcaoCodes) onIcaoCodes();
                break;
            case kToolButton8Id: OpenHelp(); break;
            case kAbortButtonId: AbortButtonClick(); break;
            default: break;
        }
    };
}

void TMetarF::OnSize(int, int) {
    // Size messages that arrive before OnInit has built the controls are ignored.
    if (!metarLstVw_.Handle()) return;
    statusBar1_.AutoSize();
    RECT window{};
    GetWindowRect(Handle(), &window);
    // The list's group gets 35% of the spare height for TAFs and 60% for METARs. For a 600-pixel
    // window with a one-row bar, spare is 600 - 114 = 486, so a METAR list gets
    // RoundHalfEven(291.6) = 292 and a TAF list gets 170.
    const double share = IsTafSource(retrieval_.State.ReportSource) ? 0.35 : 0.6;
    // The bar is placed first, so topHeight_ already counts its rows when the spare height is
    // taken.
    PlaceToolBar();
    // This is the outer window height, less 114, and less whatever the bar's extra rows added to
    // topHeight_.
    const int spare = window.bottom - window.top - 114 - (topHeight_ - kTopHeight);
    PlaceListAndMemo(static_cast<int>(RoundHalfEven(spare * share)));
}

void TMetarF::PlaceToolBar() {
    RECT client{};
    GetClientRect(Handle(), &client);
    // The width is at least 40 pixels, so a tiny window still gives the bar a positive width.
    const int width = std::max(40, static_cast<int>(client.right) - 8);
    HWND bar = toolBar1_.Handle();
    toolBar1_.SetBounds(4, kToolBarTop, width, kToolBarRowHeight);
    const int count = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    auto button = [bar](int index) {
        TBBUTTON b{};
        SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
        return b;
    };
    // A changed line break is laid out anew once the indent is set again.
    // By index: the separators share one command id.
    auto setWrap = [bar, &button](int index, bool wrap) {
        // Only the wrap bit changes; the button's other state bits are written back as read.
        const BYTE state = button(index).fsState;
        TBBUTTONINFOA info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        info.fsState = static_cast<BYTE>(wrap ? (state | TBSTATE_WRAP) : (state & ~TBSTATE_WRAP));
        SendMessageA(bar, TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
        SendMessageA(bar, TB_SETINDENT, 0, 0);
    };
    // One row when it fits; otherwise a new row starts after the last
    // separator before the first button that does not fit (or before that
    // button), as often as it takes.
    for (int i = 0; i < count; ++i) setWrap(i, false);
    // Every wrap is cleared first, so a widened window can return to one row. Each pass adds at
    // most one break, and there are at most count passes.
    for (int pass = 0; pass < count; ++pass) {
        int overflow = -1;
        for (int i = 0; i < count && overflow < 0; ++i) {
            const TBBUTTON b = button(i);
            RECT item{};
            if ((b.fsState & TBSTATE_HIDDEN) || (b.fsStyle & BTNS_SEP)) continue;
            // A button whose left edge is 0 already starts a row, so breaking before it would gain
            // nothing.
            if (SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) &&
                item.right > width && item.left > 0)
                overflow = i;
        }
        if (overflow < 0) break;
        // By default the break goes after the button before the one that overflows. Walking back,
        // a separator moves the break onto itself, so the whole group moves down. For example, if
        // "Map" (index 9) overflows, the separator at 5 is found and "Settings" to "Help" start
        // the next row. An earlier wrap ends the walk, so one row is never broken twice.
        int breakAt = overflow - 1;
        for (int i = overflow - 1; i > 0; --i) {
            const TBBUTTON b = button(i);
            if (b.fsState & TBSTATE_WRAP) break;
            if (b.fsStyle & BTNS_SEP) {
                breakAt = i;
                break;
            }
        }
        setWrap(breakAt, true);
    }
    // The bar is as high as its rows of buttons.
    int bottom = kToolBarRowHeight;
    // The bar's height is the bottom of its lowest visible button plus 2, and never less than one
    // row.
    for (int i = 0; i < count; ++i) {
        RECT item{};
        if (!(button(i).fsState & TBSTATE_HIDDEN) &&
            SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)))
            bottom = std::max(bottom, static_cast<int>(item.bottom) + 2);
    }
    toolBar1_.SetBounds(4, kToolBarTop, width, bottom);
    // topHeight_ moves everything below the bar. The two labels are placed again here, and OnSize
    // places the list and memo next.
    topHeight_ = kToolBarTop + bottom + 2;
    airportL_.SetBounds(8, topHeight_ + 2, 400, 16);
    label5_.SetBounds(8, topHeight_ + 20, 600, 16);
}

void TMetarF::PlaceListAndMemo(int groupHeight) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const int width = client.right, height = client.bottom;
    // The group is never shorter than kLeastGroupHeight, so a splitter drag or a short window
    // still leaves room for some rows.
    groupHeight_ = std::max(kLeastGroupHeight, groupHeight);
    const int top = topHeight_ + 36;
    groupBox3_.SetBounds(4, top, width - 8, groupHeight_);
    metarLstVw_.SetBounds(8, top + 12, width - 16, groupHeight_ - 16);
    // The memo starts after the splitter gap and reaches down to the status bar, with a height of
    // at least 20.
    const int memoTop = top + groupHeight_ + kSplitterHeight;
    memo_.SetBounds(4, memoTop, width - 8, std::max(20, height - kStatusHeight - memoTop - 2));
}

void TMetarF::Splitter1Moved(int groupHeight) { PlaceListAndMemo(groupHeight); }

int TMetarF::GroupBox3Height() const { return groupHeight_; }

bool TMetarF::OnSplitter(int y) const {
    // The splitter is the kSplitterHeight-pixel band in client coordinates just below the group,
    // so it moves with topHeight_ and groupHeight_.
    const int top = topHeight_ + 36 + groupHeight_;
    return y >= top && y < top + kSplitterHeight;
}

// ---- Source and request ---------------------------------------------------

void TMetarF::ApplyMetarSource(int newSource) {
    // SourceLook decides whether the region combo and the find, first and last buttons apply, and
    // supplies the hint line and the memo's text colour.
    const TSourceLook look = SourceLook(newSource);
    countryCbBx_.SetEnabled(look.MetarControls);
    for (int id : {kFindButtonId, kUpButtonId, kDownButtonId}) toolBar1_.SetButtonEnabled(id, look.MetarControls);
    label5_.SetText(look.Hint);
    memoColor_ = static_cast<COLORREF>(look.MemoColor);
    // The memo repaints so that the colour message picks up the new memoColor_.
    InvalidateRect(memo_.Handle(), nullptr, TRUE);
    const int old = retrieval_.State.ReportSource;
    // The request is rewritten while ReportSource still holds the old source, because
    // RewriteRequestForSource needs both the old and the new.
    if (old != newSource) metarE1_.SetText(RewriteRequestForSource(metarE1_.Text(), old, newSource));
    retrieval_.State.ReportSource = newSource;
    RECT client{};
    GetClientRect(Handle(), &client);
    // The list's share of the height depends on the source kind, so the layout is redone.
    OnSize(client.right, client.bottom);
}

void TMetarF::ComboBox1Change(int newSource) {
    // The source cannot change during a list refresh, and -1 (no selection) is ignored.
    if (newSource < 0 || list_.Refreshing()) return;
    if (comboBox1_.SelectedIndex() != newSource) comboBox1_.SetSelectedIndex(newSource);
    // Moving between METAR and TAF sources empties the list and the memo. Moving within one kind
    // keeps them.
    if (IsTafSource(newSource) != IsTafSource(retrieval_.State.ReportSource)) {
        ClearDisplay();
        airportL_.SetText("");
    }
    ApplyMetarSource(newSource);
}

void TMetarF::CountryCbBxChange(int item) {
    if (item < 0) return;
    const std::string text = countryCbBx_.ItemText(item);
    // The chosen region item becomes request text for the current source, built with the country's
    // ICAO prefixes.
    metarE1_.SetText(RegionRequestText(text, retrieval_.State.ReportSource, CountryPrefixes(text)));
}

TStationNames TMetarF::Names() const {
    TStationNames names;
    names.AirportName = [](std::string_view code) { return AirportName(code); };
    names.CountryOfIcao = [](std::string_view code) { return CountryOfIcao(code); };
    return names;
}

void TMetarF::PrepareRetrieval() {
    // Each request starts with no failure shown, so that request's own failure can be reported.
    retrieval_.State.FailureShown = false;
    // The network pages are reapplied on every retrieval. The cycle options are copied from
    // list_.Settings, which the settings dialog may have changed since the last request.
    if (networkUrls_) ApplyNetworkWeatherUrls(retrieval_.Urls, networkUrls_->WeatherUrls);
    retrieval_.Cycles = TNoaaCycleSettings{list_.Settings.NoaaCycles, list_.Settings.NoaaRefresh,
                                           list_.Settings.NoaaConfirm};
}

void TMetarF::MetarE1KeyPress() {
    // Ignored while a transfer holds the lock or the list is refreshing, so Enter or Go cannot
    // start a second request.
    if (lockDepth_ > 0 || list_.Refreshing()) return;
    // TAF results do not pile up: the list is cleared before each TAF request, while METAR rows
    // are appended.
    if (IsTafSource(retrieval_.State.ReportSource)) ClearDisplay();
    PrepareRetrieval();
    const TRequestOutcome outcome = retrieval_.MetarE1KeyPress(metarE1_.Text(), countryCbBx_.SelectedText(), Names());
    // The edit shows the request text retrieval_ returned, even when the request was refused.
    metarE1_.SetText(outcome.Request.EditText);
    switch (outcome.Request.Action) {
        // FocusList and both refusals stop here and leave the airport label and the list
        // untouched.
        case TRequestAction::FocusList: SetFocus(metarLstVw_.Handle()); return;
        case TRequestAction::RefuseTaf:
        case TRequestAction::RefuseCode: SetFocus(metarE1_.Handle()); return;
        default: break;
    }
    airportL_.SetText(outcome.Request.AirportLabel);
    // The list is refreshed, by appending, only when the request fetched something.
    if (outcome.Fetched) RefreshMetarList(TRefreshMode::Append);
}

// ---- Main window requests ---------------------------------------------------

void TMetarF::FormShow(int currentNetwork) {
    ClearClipClick();
    // Networks 1 and 2 open on kSourceVatsim and network 3 on kSourceIvao. Any other value,
    // including network 4, opens on kSourceNoaaMetar.
    const int source = currentNetwork == 1 || currentNetwork == 2 ? kSourceVatsim
                       : currentNetwork == 3                       ? kSourceIvao
                                                                   : kSourceNoaaMetar;
    comboBox1_.SetSelectedIndex(source);
    ApplyMetarSource(source);
    // The map and codes buttons only once a map and a codes browser are there.
    SendMessageA(toolBar1_.Handle(), TB_HIDEBUTTON, kWxMapBtnId, MAKELPARAM(onShowOnMap ? FALSE : TRUE, 0));
    SendMessageA(toolBar1_.Handle(), TB_HIDEBUTTON, kToolButton10Id, MAKELPARAM(onIcaoCodes ? FALSE : TRUE, 0));
    RECT client{};
    GetClientRect(Handle(), &client);
    // Hiding buttons changes what fits on a row, so the bar and the list are laid out again before
    // the window is shown.
    OnSize(client.right, client.bottom);
    ShowWeatherWindow();
}

void TMetarF::ICAOReq1Click() {
    airportL_.SetText("");
    ClearDisplay();
    SetStatusText("");
    metarE1_.SetText("");
    // The combo's source is taken first. If the window was hidden, ComeUp goes through FormShow,
    // which sets the network's source instead.
    if (comboBox1_.SelectedIndex() >= 0) retrieval_.State.ReportSource = comboBox1_.SelectedIndex();
    ComeUp();
    SetFocus(metarE1_.Handle());
}

// Coming up from hidden, the window takes the source of the network on show.
void TMetarF::ComeUp() {
    if (IsWindowVisible(Handle())) ShowWeatherWindow();
    else FormShow(NetworkData.CurrentNetwork);
}

void TMetarF::Airport2Click(const std::string& airportText) {
    // The code is the first four characters of the airport text, trimmed. Anything shorter than
    // four characters after trimming is refused.
    const std::string code = Trim(Copy(airportText, 1, 4));
    if (code.size() != 4) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, "cc: Invalid ICAO airport code");
        return;
    }
    ComeUp();
    // A listed airport's name is shown with a leading space; an unlisted code leaves the label
    // empty.
    airportL_.SetText(AirportIndex(code) >= 0 ? " " + AirportName(code) : std::string());
    metarE1_.SetText(code);
    ClearDisplay();
    // Earlier reports are dropped, so the append below leaves only this airport's reports.
    retrieval_.State.ReportList.clear();
    SetStatusText("");
    PrepareRetrieval();
    retrieval_.DownloadWeather(code, 2);
    RefreshMetarList(TRefreshMode::Append);
    SetFocus(metarE1_.Handle());
}

void TMetarF::Country2Click(const std::string& country) {
    if (Trim(country).empty()) return;  // the menu offers it only with a country chosen
    ComeUp();
    airportL_.SetText(" METAR reports for all stations in " + country);
    ClearDisplay();
    retrieval_.State.ReportList.clear();
    SetStatusText("");
    metarE1_.SetText("");
    PrepareRetrieval();
    // The trimmed country selects the prefixes, while the text as given goes to the request and
    // the label.
    retrieval_.RequestCountry(country, CountryPrefixes(Trim(country)));
    RefreshMetarList(TRefreshMode::Append);
    SetFocus(metarLstVw_.Handle());
}

// This serves the main window's airport page and returns false after the error prompt for a bad
// code. airportReport_ is cleared first and read once DownloadWeather returns, so a transfer that
// sets nothing yields an empty text.
bool TMetarF::MetarBClick(const std::string& airportText, int currentNetwork, std::string& metarText) {
    const std::string code = Trim(Copy(airportText, 1, 4));
    if (code.size() != 4) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, "Invalid ICAO airport code");
        return false;
    }
    airportReport_.clear();
    PrepareRetrieval();
    retrieval_.DownloadWeather(code, 1, currentNetwork);
    metarText = airportReport_;
    return true;
}

// ---- Listing and showing rows ---------------------------------------------

void TMetarF::RefreshMetarList(TRefreshMode mode) {
    // After an abort, or a failure that had its message, an empty list says nothing more.
    const TWeatherState& state = retrieval_.State;
    // An abort, or a failure already reported, is passed on so an empty result adds no message.
    // The selected or focused row lets list_ keep the user's place.
    const TRefreshResult result = list_.RefreshMetarList(mode, retrieval_.State.ReportList, state.ReportSource,
                                                         state.WeatherAbort || state.FailureShown,
                                                         SelectedOrShownIndex());
    // A refused refresh leaves the view, the memo and the marks as they were.
    if (result.Refused) return;
    metarLstVw_.Refresh();
    if (result.RenderAllRows) {
        // Each RenderRowText call adds a row's lines to memoLines_ and shows the memo again. Doing
        // it inside one step keeps the screen from redrawing after every row.
        ShowInOneStep([&] {
            memoLines_.clear();
            for (int i = 0; i < list_.Model.Count(); ++i) RenderRowText(i, false);
        });
    } else if (result.SelectRow >= 0) {
        // A request from the main window may refresh the list while this
        // window is hidden or minimised: it must not take the keyboard then.
        if (IsWindowVisible(Handle()) && !IsIconic(Handle())) SetFocus(metarLstVw_.Handle());
        ShowRow(result.SelectRow);
    }
    ShowColumnMarks();
    // The memo scrolls to the top only when list_ asks for it; otherwise it keeps its scroll
    // position.
    if (result.ScrollMemoToTop) memo_.ScrollToTop();
}

void TMetarF::ShowInOneStep(const std::function<void()>& fill) {
    // The label and the report below the list change together; the list
    // itself is left out (list views do not draw off the screen under Wine).
    winui::RefillControlsInOneStep(Handle(), {airportL_.Handle(), memo_.Handle()}, fill);
}

void TMetarF::RenderRow(int index, bool fromUser) {
    ShowInOneStep([&] { RenderRowText(index, fromUser); });
}

void TMetarF::RenderRowText(int index, bool fromUser) {
    if (index < 0 || index >= list_.Model.Count()) return;
    // The row's code, airport name and country, with the current UTC time, go to RenderWeatherRow,
    // which writes the memo lines and says what else changes.
    const std::string report = list_.Model.Text(index, kReportColumn);
    const std::string code = WeatherRowCode(report);
    const std::string name = AirportIndex(code) >= 0 ? AirportName(code) : std::string();
    const std::string country = CountryOfIcao(code);
    const TWeatherRow row{report, IsTafSource(retrieval_.State.ReportSource), name, country, UtcNow(clock_)};
    TMemoRenderCall call;
    call.TransferRunning = ActivityState() == 4;
    call.FromUser = fromUser;
    const TMemoRenderEffects effects = RenderWeatherRow(row, call, memoLines_);
    if (effects.SetAirportLabel) airportL_.SetText(effects.AirportLabel);
    ShowMemoLines();
    if (effects.ScrollToTop) memo_.ScrollToTop();
    // A rendered row does not stay selected; the deselection renders nothing.
    // It keeps the focus mark, so the arrow keys go on from it.
    if (effects.ClearSelection) metarLstVw_.ClearSelection();
}

// This does the same row lookup as RenderRowText, but renders into lines for the map's pop-up. It
// returns false only for an index outside the list.
bool TMetarF::DecodedReportOf(int index, std::vector<std::string>& lines) const {
    lines.clear();
    if (index < 0 || index >= list_.Model.Count()) return false;
    const std::string report = list_.Model.Text(index, kReportColumn);
    const std::string code = WeatherRowCode(report);
    const std::string name = AirportIndex(code) >= 0 ? AirportName(code) : std::string();
    const std::string country = CountryOfIcao(code);
    const TWeatherRow row{report, IsTafSource(retrieval_.State.ReportSource), name, country, UtcNow(clock_)};
    RenderWeatherToPopup(row, lines);
    return true;
}

void TMetarF::ShowMemoLines() {
    std::string text;
    // The lines are joined with CR LF, which a multi-line edit needs to show line breaks.
    for (std::size_t i = 0; i < memoLines_.size(); ++i) {
        if (i) text += "\r\n";
        text += memoLines_[i];
    }
    memo_.SetText(text);
}

void TMetarF::ShowRow(int index) {
    metarLstVw_.EnsureVisible(index);
    // showing_ brackets the window's own selection, so the selection handler renders nothing. The
    // row is rendered once below with fromUser false.
    showing_ = true;
    metarLstVw_.SelectIndex(index);
    showing_ = false;
    RenderRow(index, false);
}

int TMetarF::SelectedOrShownIndex() const {
    const int selected = metarLstVw_.SelectedIndex();
    // Rendered rows are deselected, so the focused row stands in for the row on show.
    return selected >= 0 ? selected : metarLstVw_.FocusedIndex();
}

void TMetarF::ShowColumnMarks() {
    for (int column = 0; column < kStationColumns; ++column) {
        LVCOLUMNA col{};
        col.mask = LVCF_FMT | LVCF_IMAGE;
        const int mark = list_.ColumnMarks[static_cast<std::size_t>(column)];
        // A column without a mark loses the image flag. The others show their mark's image to the
        // right of the header text.
        col.fmt = LVCFMT_LEFT | (mark == kNoImage ? 0 : LVCFMT_IMAGE | LVCFMT_BITMAP_ON_RIGHT);
        col.iImage = mark;
        SendMessageA(metarLstVw_.Handle(), LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col));
    }
}

void TMetarF::ClearMemo() {
    memoLines_.clear();
    memo_.SetText("");
}

void TMetarF::ClearDisplay() {
    // When list_ refuses to clear, the view and the memo stay as they are.
    if (!list_.Clear()) return;
    metarLstVw_.Refresh();
    ClearMemo();
}

void TMetarF::ColumnClick(int column) {
    // TAF lists keep their order, so column clicks are ignored.
    if (IsTafSource(retrieval_.State.ReportSource)) return;
    bool sorted = false;
    // The sort runs inside Reorder so the view follows the model's new order. A click that sorted
    // nothing changes nothing else.
    metarLstVw_.Reorder([&] { sorted = list_.ColumnClick(column, ActivityState()); });
    if (!sorted) return;
    ShowColumnMarks();
    if (list_.Model.Count() > 0) ShowRow(0);
}

void TMetarF::ClearButtonClick() {
    airportL_.SetText(" ");
    ClearDisplay();
    // ReportList is emptied too, so a later refresh does not bring the cleared reports back.
    retrieval_.State.ReportList.clear();
    SetStatusText(" ");
}

bool TMetarF::FindDialog1Find(const std::string& text, bool upwards) {
    // The search starts from the selected or focused row and runs in the direction asked. A miss
    // tells the user and leaves the selection as it was.
    const int found = list_.Find(text, SelectedOrShownIndex(), upwards);
    if (found < 0) {
        prompt_.Show(PromptKind::Information, PromptButtons::Ok, text + " not found");
        return false;
    }
    ShowRow(found);
    return true;
}

void TMetarF::OpenFindDialog() {
    // Only one find dialog is open at a time; a second Find brings the open one forward.
    if (findDialog_ && IsWindow(findDialog_)) {
        SetActiveWindow(findDialog_);
        return;
    }
    find_ = std::make_unique<FindState>();
    find_->request.lStructSize = sizeof(FINDREPLACEA);
    find_->request.hwndOwner = Handle();
    find_->request.Flags = FR_DOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD;
    find_->request.lpstrFindWhat = find_->text;
    // The length is the whole buffer, so the dialog can hold up to 127 characters plus the
    // terminator.
    find_->request.wFindWhatLen = sizeof(find_->text);
    findDialog_ = FindTextA(&find_->request);
}

void TMetarF::UpButtonClick() {
    if (list_.Model.Count() > 0) ShowRow(0);
}

void TMetarF::DownButtonClick() {
    if (list_.Model.Count() > 0) ShowRow(list_.Model.Count() - 1);
}

void TMetarF::FilterBtn1Click(bool down) {
    // The button is changed only when it differs from the requested state, which is the case when
    // the filter is set from outside.
    if (toolBar1_.ButtonChecked(kFilterBtn1Id) != down) toolBar1_.SetButtonChecked(kFilterBtn1Id, down);
    list_.FilterDown = down;
    if (onFilterChanged) onFilterChanged(down);
    // Filtering rebuilds the list from the reports already held, without a new transfer.
    RefreshMetarList(TRefreshMode::Filter);
}

// ---- Clipboard ----------------------------------------------------------------

void TMetarF::CopyMetarsToClipboard(bool all, bool clearFirst) {
    const int selected = SelectedOrShownIndex();
    // Nothing is copied from an empty list, or for a single item when no row is selected or
    // focused.
    if (list_.Model.Empty() || (!all && selected < 0)) return;
    const std::string text = list_.ClipboardText(all, selected);
    // Appending reads the clipboard's current text and writes it back with the reports added.
    winui::SetClipboardText(Handle(), clearFirst ? text : winui::ClipboardText(Handle()) + text);
}

void TMetarF::ClearClipClick() { winui::SetClipboardText(Handle(), std::string()); }

void TMetarF::ShowListMenu(int x, int y) {
    winui::PopupMenu menu;
    const int rows = list_.Model.Count();
    // The single-item entries need one row; the all-items entries need at least two.
    menu.Items().AddItem(kCopy1Id, "Copy selected item to Clipboard", rows > 0);
    menu.Items().AddItem(kCopyAllId, "Copy all items to Clipboard", rows > 1);
    menu.Items().AddSeparator();
    menu.Items().AddItem(kAdd1Id, "Append selected item to clipboard", rows > 0);
    menu.Items().AddItem(kAddAllId, "Append all items to clipboard", rows > 1);
    menu.Items().AddSeparator();
    menu.Items().AddItem(kClearClipId, "Clear clipboard");
    switch (menu.Track(Handle(), x, y)) {
        case kCopy1Id: CopyMetarsToClipboard(false, true); break;
        case kCopyAllId: CopyMetarsToClipboard(true, true); break;
        case kAdd1Id: CopyMetarsToClipboard(false, false); break;
        case kAddAllId: CopyMetarsToClipboard(true, false); break;
        case kClearClipId: ClearClipClick(); break;
        default: break;
    }
}

// ---- Settings, remarks, printing, map -------------------------------------------

void TMetarF::SettingsBtnClick() {
    TMetarSetF dialog(help_);
    // The dialog works on a form built from the settings, which change only on OK. The old
    // settings are kept to compare with.
    dialog.SetForm(LoadMetarSetForm(list_.Settings));
    if (dialog.RunModal(Handle()) != IDOK) return;
    const TMetarSettings before = list_.Settings;
    StoreMetarSetForm(dialog.Form(), list_.Settings);
    ApplySettings(before);
}

void TMetarF::ApplySettings(const TMetarSettings& before) {
    // Only a visible window with rows, whose displayed values have changed, is refreshed at once.
    if (IsWindowVisible(Handle()) && list_.Model.Count() > 0 && DisplayValuesDiffer(before, list_.Settings))
        RefreshMetarList(TRefreshMode::Settings);
}

void TMetarF::RmkBtnClick() {
    // The remarks window opens where it was last closed, and its placement is kept for the next
    // time.
    TRmkF remarks(TRmkF::Placement{rmkTop_, rmkLeft_, rmkWidth_, rmkHeight_});
    remarks.RunModal(Handle());
    const TRmkF::Placement kept = remarks.LastPlacement();
    rmkTop_ = kept.Top;
    rmkLeft_ = kept.Left;
    rmkWidth_ = kept.Width;
    rmkHeight_ = kept.Height;
}

void TMetarF::PrintBtnClick() {
    if (list_.Model.Empty()) return;
    // ChoosePrinter, when set, takes the place of the printer dialog. If no printer comes back,
    // nothing is printed.
    std::unique_ptr<IPrinterDevice> printer = ChoosePrinter ? ChoosePrinter() : TWinPrinter::Choose(Handle());
    if (!printer) return;
    TPrintJob job;
    for (const ListItem& item : list_.Model.Items()) job.Reports.push_back(item.Text(kReportColumn));
    job.Taf = IsTafSource(retrieval_.State.ReportSource);
    job.SourceName = comboBox1_.SelectedText();
    const ClockReading now = clock_.Now();
    job.LocalNow = now.local;
    // The local time goes into the job as read, and the UTC time goes in encoded.
    job.NowUtc = EncodeDateTime(now.utc);
    job.Settings = list_.Settings;
    job.Names = Names();
    if (!PrintLinesOn(BuildPrintLines(job), *printer))
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, "The printer could not be started");
}

void TMetarF::WxMapBtnClick() {
    if (list_.Model.Empty() || IsTafSource(retrieval_.State.ReportSource)) {
        prompt_.Show(PromptKind::Information, PromptButtons::Ok,
                     "In order to display weather on the map,\ryo must first retrieve some METARs (not TAFs)");
        return;
    }
    // The map list is built from list_, with each code's position taken from the airport data or
    // left empty if unknown. It is kept in mapList_ before it is handed on.
    mapList_ = WeatherMapListOf(list_, [](std::string_view code) { return AirportPosition(code); });
    // The window minimises so the map can be seen.
    ShowWindow(Handle(), SW_MINIMIZE);
    if (onShowOnMap) onShowOnMap(mapList_);
}

void TMetarF::OpenHelp() {
    if (help_) help_->ShowContext(HelpContext::kWeatherWindow);
}

// ---- Transfers ------------------------------------------------------------------

void TMetarF::AbortButtonClick() {
    // The abort flag is set first. Only when ActivityState() is 4 is retrieval_.Abort also called,
    // and its text shown.
    retrieval_.State.WeatherAbort = true;
    if (ActivityState() == 4) prompt_.Show(PromptKind::Information, PromptButtons::Ok, retrieval_.Abort());
}

void TMetarF::SetLocked(bool locked) {
    // The focused control is remembered before anything is disabled and is given back last, once
    // the controls are enabled again.
    if (locked) lockedFocus_.Remember();
    toolBar1_.SetAllEnabled(!locked);
    toolBar1_.SetButtonEnabled(kAbortButtonId, locked);
    // After SetRequestEnabled(false), the request edit and Go stay off even when unlocked.
    metarE1_.SetEnabled(!locked && !requestOff_);
    comboBox1_.SetEnabled(!locked);  // a new source mid-transfer would read the answer wrongly
    countryCbBx_.SetEnabled(!locked && SourceLook(retrieval_.State.ReportSource).MetarControls);
    goButton_.SetEnabled(!locked && !requestOff_);
    // Unlocking enabled every tool button, so the find, first and last buttons are turned off
    // again for sources without METAR controls.
    if (!locked && !SourceLook(retrieval_.State.ReportSource).MetarControls)
        for (int id : {kFindButtonId, kUpButtonId, kDownButtonId}) toolBar1_.SetButtonEnabled(id, false);
    // The list area shows a wait cursor while locked and gets nullptr when unlocked.
    HCURSOR cursor = locked ? LoadCursor(nullptr, IDC_WAIT) : nullptr;
    for (winui::Control* control : std::initializer_list<winui::Control*>{&groupBox3_, &metarLstVw_, &memo_, &airportL_, &statusBar1_})
        control->SetCursor(cursor);
    if (onMainControlsLocked) onMainControlsLocked(locked);
    if (!locked) lockedFocus_.Restore();
}

void TMetarF::SetRequestEnabled(bool enabled) {
    requestOff_ = !enabled;
    // Before the window exists, only requestOff_ is recorded; SetLocked applies it later.
    if (!Handle()) return;
    const HWND focus = GetFocus();
    if (!enabled && (focus == metarE1_.Handle() || focus == goButton_.Handle())) {
        // The window itself holds the keys while the request is off: the
        // dialog manager would hand them to the next control still on, and
        // a window manager's focus messages meanwhile would leave them there.
        requestKeys_ = focus;
        SetFocus(Handle());
    }
    // A request turned back on stays disabled while a transfer holds the lock.
    metarE1_.SetEnabled(enabled && lockDepth_ == 0);
    goButton_.SetEnabled(enabled && lockDepth_ == 0);
    if (!enabled || !requestKeys_) return;
    // Keys are given back only while this window is active. Otherwise KeepRequestKeys returns them
    // on the next activation.
    if (GetActiveWindow() != Handle()) return;  // given back when the window is activated again
    const HWND keys = std::exchange(requestKeys_, nullptr);
    // Unless the user put them elsewhere meanwhile.
    const HWND now = GetFocus();
    // The keys return only if the focus is still on nothing or on the window itself, and the
    // control can take them.
    if ((now == nullptr || now == Handle()) && IsWindowEnabled(keys)) SetFocus(keys);
}

bool TMetarF::KeepRequestKeys(UINT msg, WPARAM wParam) {
    // While keys are held, activation and focus messages are kept from the dialog manager;
    // deactivation still passes through. The held control gets the keys back once the request is
    // on again.
    if (!requestKeys_ || (msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)) return false;
    if (!requestOff_ && IsWindowEnabled(requestKeys_)) SetFocus(std::exchange(requestKeys_, nullptr));
    return true;
}

void TMetarF::BeginWeatherDownload() {
    // The lock is counted, so nested transfers lock once and unlock only when the outermost one
    // ends. An end at zero is ignored.
    if (lockDepth_++ == 0) SetLocked(true);
}

void TMetarF::EndWeatherDownload() {
    if (lockDepth_ > 0 && --lockDepth_ == 0) SetLocked(false);
}

void TMetarF::ShowWeatherWindow() {
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    Show();
}

// The tray icon belongs to the main window, which shows every activity there itself.
void TMetarF::ShowActivityInTray() {}

bool TMetarF::ProcessMessages() {
    // This pumps messages during a transfer. It returns false, telling the transfer to stop, when
    // the pump ends, the main window is closing, or this window is hidden.
    return winui::MessagePump::ProcessMessages() == winui::PumpResult::Continue && !main_.Closing() &&
           IsWindowVisible(Handle());
}

void TMetarF::ShowProgress(bool visible) {
    statusBar1_.Progress().SetVisible(visible);
    percentLabel_.SetVisible(visible);
}

void TMetarF::SetProgress(int percent, const std::string& label) {
    statusBar1_.Progress().SetPosition(percent);
    percentLabel_.SetText(label);
}

// ---- Messages ---------------------------------------------------------------------

bool TMetarF::OnCommand(int id, int code) {
    if (id == IDOK) {  // Enter: the request edit and the region combo start the request
        HWND focus = GetFocus();
        // IsChild also covers the edit inside the region combo.
        if (focus == metarE1_.Handle() || focus == countryCbBx_.Handle() || IsChild(countryCbBx_.Handle(), focus))
            MetarE1KeyPress();
        return true;
    }
    if (id == IDCANCEL) {  // Esc aborts as in the main window
        AbortButtonClick();
        return true;
    }
    // Focusing the request edit clears the region selection, so no region stays shown beside typed
    // text.
    if (id == kMetarE1Id && code == EN_SETFOCUS) {
        countryCbBx_.SetSelectedIndex(-1);
        return true;
    }
    return false;
}

bool TMetarF::OnClose() {
    // Closing hides the window and drops the fetched reports. ShownReportList is left alone while
    // a list refresh is running.
    ShowWindow(Handle(), SW_HIDE);
    retrieval_.State.ReportList.clear();
    if (!list_.Refreshing()) list_.ShownReportList.clear();
    return false;
}

bool TMetarF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // A findMessage_ of 0 means registration failed; the check keeps any message from matching it
    // then.
    if (msg == findMessage_ && findMessage_ != 0) {
        const auto* request = reinterpret_cast<const FINDREPLACEA*>(lParam);
        if (request->Flags & FR_DIALOGTERM) {
            findDialog_ = nullptr;
        } else if (request->Flags & FR_FINDNEXT) {
            // A clear FR_DOWN flag means the user asked to search upwards.
            FindDialog1Find(request->lpstrFindWhat, (request->Flags & FR_DOWN) == 0);
        }
        result = 0;
        return true;
    }
    switch (msg) {
        case WM_ACTIVATE:
        case WM_SETFOCUS:
            if (!KeepRequestKeys(msg, wParam)) return false;
            result = TRUE;  // handled: the dialog manager gives no control the keys
            return true;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) != Handle() || LOWORD(lParam) != HTCLIENT) return false;
            {
                POINT at{};
                GetCursorPos(&at);
                ScreenToClient(Handle(), &at);
                if (!splitting_ && !OnSplitter(at.y)) return false;
            }
            SetCursor(LoadCursor(nullptr, IDC_SIZENS));
            result = TRUE;
            return true;
        case WM_LBUTTONDOWN:
            // HIWORD is cast to short so positions above the client area stay negative.
            if (!OnSplitter(static_cast<short>(HIWORD(lParam)))) return false;
            splitting_ = true;
            // grab_ is where the press landed inside the splitter band, so the band keeps that
            // offset under the pointer while dragging.
            grab_ = static_cast<short>(HIWORD(lParam)) - (topHeight_ + 36 + groupHeight_);
            SetCapture(Handle());
            result = 0;
            return true;
        case WM_MOUSEMOVE:
            if (!splitting_) return false;
            // The new group height is the pointer's y, less the grab offset, less the group's top.
            // With a group top of 100, a grab of 2 and the pointer at 302, the height is 200.
            Splitter1Moved(static_cast<short>(HIWORD(lParam)) - grab_ - (topHeight_ + 36));
            result = 0;
            return true;
        case WM_LBUTTONUP:
        // Losing the capture also ends a drag; only a button-up releases the capture itself.
        case WM_CAPTURECHANGED:
            if (!splitting_) return false;
            splitting_ = false;
            if (msg == WM_LBUTTONUP) ReleaseCapture();
            result = 0;
            return true;
        case WM_HELP:  // F1
            OpenHelp();
            result = TRUE;
            return true;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            // Only the memo is painted, in the source's colour on white; memoBrush_ stays owned by
            // the window.
            if (reinterpret_cast<HWND>(lParam) != memo_.Handle()) return false;
            SetTextColor(reinterpret_cast<HDC>(wParam), memoColor_);
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            result = reinterpret_cast<INT_PTR>(memoBrush_);
            return true;
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) != metarLstVw_.Handle()) return false;
            ShowListMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            result = TRUE;
            return true;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom != metarLstVw_.Handle() || header->code != LVN_KEYDOWN) return false;
            const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
            // Ctrl+C in the list copies the selected or focused report, replacing the clipboard.
            // The false return below lets the list handle the key too.
            if (key->wVKey == 'C' && (GetKeyState(VK_CONTROL) & 0x8000) && SelectedOrShownIndex() >= 0)
                CopyMetarsToClipboard(false, true);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace orvalink
