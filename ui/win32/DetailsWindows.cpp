#include "ui/win32/DetailsWindows.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/TextUtils.h"
#include "ui/AtisRequest.h"
#include "ui/FlightDetails.h"
#include "ui/ListColumns.h"

namespace orvalink {

namespace {

int Network() { return NetworkData.CurrentNetwork; }

bool ValidNetwork(int network) { return network >= 0 && network < kNetworkSlots; }

}  // namespace

TDetailsWindows::TDetailsWindows(DetailsParts parts)
    : p_(std::move(parts)),
      fDetails_(std::make_unique<TFDetails>(p_.shell, p_.help)),
      atcDetailsF_(std::make_unique<TAtcDetailsF>(p_.shell, p_.voice, p_.help)) {}

bool TDetailsWindows::Create(HWND owner) {
    owner_ = owner;
    fDetails_->onHidden = [this] {
        if (flightDetailsSource_) flightDetailsSource_->SelectIndex(-1);
        flightDetailsSource_ = nullptr;
    };
    atcDetailsF_->onHidden = [this] {
        if (atcDetailsSource_) atcDetailsSource_->SelectIndex(-1);
        atcDetailsSource_ = nullptr;
    };
    fDetails_->onFollow = [this] {
        if (followList_ && fDetails_->IsVisible() && !p_.view.Closing())
            ShowFlightDetails(*followList_, followFlightsList_);
    };
    fDetails_->onLeave = [this] { GiveKeysBack(flightDetailsSource_); };
    atcDetailsF_->onLeave = [this] { GiveKeysBack(atcDetailsSource_); };
    atcDetailsF_->onRefresh = [this](const std::string& callsign) { RequestAtis(callsign); };
    atcDetailsF_->onEscape = [this] {
        if (p_.view.ActivityState() == 0) return false;
        if (onAbort) onAbort();
        return true;
    };
    return true;
}

// The windows are made when one is first opened: most sessions open
// neither, and each costs start-up time.
bool TDetailsWindows::EnsureWindows() {
    return fDetails_->EnsureModeless(owner_) && atcDetailsF_->EnsureModeless(owner_);
}

std::string TDetailsWindows::MemberPageUrl() const {
    const int network = Network();
    return ValidNetwork(network) ? p_.urls.UserInfoUrls[static_cast<size_t>(network)] : std::string();
}

bool TDetailsWindows::ShowFlightDetails(winui::ListView& list, bool flightsList) {
    const int index = list.SelectedIndex();
    if (index < 0) return false;
    const ListItem& item = list.Model().Item(index);
    // After a reload the list may still show an old item: its row must hold the same flight.
    if (!PilotRowHolds(NetworkData, item.row, item.Text(1))) return false;
    flightDetailsSource_ = &list;
    const bool shown = fDetails_->IsVisible();
    ShowFlight(item.row, flightsList);
    if (!shown) GiveFocusBack(list);
    return true;
}

bool TDetailsWindows::ShowFlightDetailsOfRow(int row, const std::string& callsign) {
    if (!PilotRowHolds(NetworkData, row, callsign)) return false;
    flightDetailsSource_ = nullptr;
    ShowFlight(row, true);
    return true;
}

void TDetailsWindows::ShowFlight(int row, bool flightsList) {
    TFlightDetailsContext ctx;
    ctx.currentNetwork = Network();
    ctx.memberPageUrl = MemberPageUrl();
    ctx.programFolder = p_.programFolder;
    ctx.nowUtcSeconds = ToUnixSeconds(SystemClock().Now().utc);
    const TFlightDetailsTexts texts = BuildFlightDetails(NetworkData.PilotData[static_cast<size_t>(row)], ctx);
    if (!EnsureWindows()) return;
    RECT r{};
    GetWindowRect(fDetails_->Handle(), &r);
    const int left = flightsList ? GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left) - 15 : 15;
    atcDetailsF_->Hide();
    fDetails_->ShowFlight(texts, ctx.memberPageUrl, left);
}

// A window opened from a list leaves the keys with the list.
void TDetailsWindows::GiveFocusBack(winui::ListView& list) {
    if (GetFocus() != list.Handle() && IsWindowVisible(list.Handle())) SetFocus(list.Handle());
}

void TDetailsWindows::FillAtc(const std::vector<std::string>& row) {
    TAtcDetailsContext ctx;
    ctx.currentNetwork = Network();
    ctx.memberPageUrl = MemberPageUrl();
    ctx.requestedCallsign = atisCallsign_;
    ctx.data = &NetworkData;
    if (!EnsureWindows()) return;
    fDetails_->Hide();
    const TAtcDetailsTexts texts = BuildAtcDetails(row, ctx);
    atcDetailsF_->ShowController(texts, ctx.memberPageUrl,
                                 RefreshAllowed(texts.atisLines.empty() ? std::string() : texts.atisLines.front(),
                                                texts.atisAgo));
}

bool TDetailsWindows::ShowAtcDetails(winui::ListView& list) {
    const int index = list.SelectedIndex();
    if (index < 0) return false;
    const ListItem& item = list.Model().Item(index);
    if (!AtcRowHolds(NetworkData, item.row, item.Text(0))) return false;
    atcDetailsSource_ = &list;
    const bool shown = atcDetailsF_->IsVisible();
    FillAtc(NetworkData.AtcData[static_cast<size_t>(item.row)]);
    if (!shown) GiveFocusBack(list);
    return true;
}

bool TDetailsWindows::ShowAtcDetailsOfRow(int row, const std::string& callsign) {
    if (!AtcRowHolds(NetworkData, row, callsign)) return false;
    atcDetailsSource_ = nullptr;
    FillAtc(NetworkData.AtcData[static_cast<size_t>(row)]);
    return true;
}

void TDetailsWindows::SelectionChanged(winui::ListView& list, bool pilots, bool flightsList) {
    if (p_.view.Closing() || list.SelectedIndex() < 0) return;
    if (pilots && fDetails_->IsVisible()) {
        followList_ = &list;
        followFlightsList_ = flightsList;
        fDetails_->RequestFollow();
    }
    if (!pilots && atcDetailsF_->IsVisible()) ShowAtcDetails(list);
}

void TDetailsWindows::WatchList(ListId id, winui::ListView& list) {
    winui::ListView* view = &list;
    // A list offers details (the hand cursor) only for live data of the
    // status files, not while data are processed, nor for bookings or the
    // web page's data.
    auto offered = [view] { return view->Cursor() == LoadCursor(nullptr, IDC_HAND); };
    if (IsPilotList(id)) {
        // The flights without plan of the country and airport pages open the
        // window at the screen's left, every other list at its right.
        const bool flights = id != ListId::Pil2LVCountry && id != ListId::Pil2LVAirport;
        view->onClick = view->onDoubleClick = [this, view, flights, offered](int) {
            if (offered()) ShowFlightDetails(*view, flights);
        };
        view->onSelectionChange = [this, view, flights](int) { SelectionChanged(*view, true, flights); };
        view->onExit = [this, view](HWND next) { ListExit(*view, true, next); };
        pilotLists_.push_back(view->Handle());
        return;
    }
    view->onExit = [this, view](HWND next) { ListExit(*view, false, next); };
    view->onClick = view->onDoubleClick = [this, view, offered](int) {
        if (offered()) ShowAtcDetails(*view);
    };
    // Picking an observer hides the window rather than refilling it. While
    // the lists offer no details (data being processed) nothing follows.
    // The system tells a click and its selection change in either order, so
    // a selection made with the mouse is that click, and a cleared selection
    // picks nothing.
    const bool observers = id == ListId::AtcLV2;
    view->onSelectionChange = [this, view, observers, offered](int item) {
        if (!offered() || item < 0) return;
        if (!observers) SelectionChanged(*view, false, false);
        else if (GetKeyState(VK_LBUTTON) < 0) ShowAtcDetails(*view);
        else if (!ShowsSelectedItemOf(*view)) atcDetailsF_->Hide();
    };
}

bool TDetailsWindows::ShowsSelectedItemOf(const winui::ListView& list) const {
    const int index = list.SelectedIndex();
    return atcDetailsF_->IsVisible() && atcDetailsSource_ == &list && index >= 0 &&
           atcDetailsF_->Callsign() == list.Model().Item(index).Text(0);
}

void TDetailsWindows::ListExit(winui::ListView& list, bool pilots, HWND next) {
    HWND main = GetAncestor(list.Handle(), GA_ROOT);
    if (!next || GetAncestor(next, GA_ROOT) != main) return;
    if (!pilots) {
        // Unless the window already shows what was clicked in another list.
        if (!atcDetailsSource_ || atcDetailsSource_ == &list) atcDetailsF_->Hide();
    } else if (next == main ||
               std::find(pilotLists_.begin(), pilotLists_.end(), next) == pilotLists_.end()) {
        // The main window itself (no control has the focus) or a control
        // other than a pilot list.
        fDetails_->Hide();
    }
    list.SelectIndex(-1);
}

void TDetailsWindows::CloseAll() {
    fDetails_->Hide();
    atcDetailsF_->Hide();
}

bool TDetailsWindows::EnterShownWindow() {
    HWND window = fDetails_->IsVisible()      ? fDetails_->Handle()
                  : atcDetailsF_->IsVisible() ? atcDetailsF_->Handle()
                                              : nullptr;
    if (!window) return false;
    keysFrom_ = GetFocus();
    // Made active on purpose: the window never takes the keys by itself.
    SetForegroundWindow(window);
    HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
    SetFocus(first ? first : window);
    return true;
}

void TDetailsWindows::GiveKeysBack(winui::ListView* source) {
    HWND back = keysFrom_;
    keysFrom_ = nullptr;
    const auto usable = [this](HWND control) {
        return control && IsWindow(control) && GetAncestor(control, GA_ROOT) == owner_ && IsWindowVisible(control) &&
               IsWindowEnabled(control);
    };
    if (!usable(back)) back = source && usable(source->Handle()) ? source->Handle() : nullptr;
    SetForegroundWindow(owner_);
    // The main window itself hands the keys on to its page.
    SetFocus(back ? back : owner_);
}

bool TDetailsWindows::RefreshAllowed(const std::string& firstAtisLine, const std::string& ago) const {
    const int network = Network();
    const bool hasUrl = ValidNetwork(network) && !p_.urls.AtisUrls[static_cast<size_t>(network)].empty();
    return AtisRefreshEnabled(hasUrl, p_.view.ActivityState() == 5, firstAtisLine, ago,
                              NetworkData.AtisRefreshMinimum);
}

void TDetailsWindows::UpdateAtisRefreshButton() {
    const std::vector<std::string> lines = atcDetailsF_->AtisLines();
    atcDetailsF_->SetRefreshEnabled(
        RefreshAllowed(lines.empty() ? std::string() : lines.front(), atcDetailsF_->AtisAgo()));
}

void TDetailsWindows::RequestAtis(const std::string& callsign) {
    const int network = Network();
    if (!ValidNetwork(network) || p_.view.ActivityState() != 0) return;
    p_.view.SetActivityState(5);
    atisCallsign_ = callsign;
    const std::vector<std::string> kept = atcDetailsF_->AtisLines();
    // The focus stays with the list the window came from, so that the
    // window does not close under the request.
    if (atcDetailsSource_) SetFocus(atcDetailsSource_->Handle());
    p_.view.BeginNetworkActivity();
    atcDetailsF_->SetRefreshEnabled(false);
    const std::string savedStatus = p_.view.StatusPanel(1);
    p_.view.SetStatusPanel(1, " Requesting ATIS for " + callsign + " (ESC to abort)...");
    atcDetailsF_->SetAtisLines({kAtisLoadingText});

    const TAtisRequestResult result =
        orvalink::RequestAtis(p_.http, p_.programFolder + "atis.tmp", p_.urls.AtisUrls[static_cast<size_t>(network)],
                              callsign, NetworkData, SystemClock().Now().utc);
    const bool showsThis = atcDetailsF_->Callsign() == callsign;
    atisCallsign_.clear();
    if (result.received) {
        p_.view.SetStatusPanel(0, " Received " + IntToStr(result.bytes) + " bytes");
        if (showsThis) atcDetailsF_->SetAtisLines(result.page.shownLines);
        if (showsThis && !result.page.error && result.row > 0 && atcDetailsF_->IsVisible())
            FillAtc(NetworkData.AtcData[static_cast<size_t>(result.row)]);
    } else {
        if (!result.aborted) p_.prompt.Show(PromptKind::Error, PromptButtons::Ok, result.errorText);
        atcDetailsF_->SetAtisLines(kept);
    }
    if (atcDetailsSource_) SetFocus(atcDetailsSource_->Handle());
    p_.view.SetStatusPanel(1, savedStatus);
    // Idle before the controls come back: an Esc pumped then finds nothing to abort.
    p_.view.SetActivityState(0);
    p_.view.EndNetworkActivity();
    UpdateAtisRefreshButton();
    if (onAtisDone) onAtisDone(callsign);
}

}  // namespace orvalink
