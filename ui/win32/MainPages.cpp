/*
 * Owns the ten page objects, made in the constructor into pages_ by fixed index, along with the
 * ping runner, the voice loader and the voice joiner that the servers and voice pages share. A
 * page's windows are made lazily in CreatePage. It replays onto the new page the state kept in
 * bookingMode_, busy_, networkEnabled_, captionsInLocalTime_ and arrangement_, and the column
 * widths. Each method that acts on every page records its value there first and then applies it to
 * the pages already made. Column widths are held in columnWidths_ and move to and from the
 * settings as comma-separated text. HookPingAndQueryAbort chains into the loader's abort hook.
 */
#include "ui/win32/MainPages.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/GlobalUnit.h"
#include "data/LoadDriver.h"
#include "net/win32/IcmpEcho.h"
#include "net/win32/WinsockPlatform.h"
#include "ui/AtisRequest.h"

namespace orvalink {
namespace {

// The widths stored for one list: comma-separated numbers.
std::vector<std::string> SplitWidths(const std::string& text) {
    constexpr int kMostColumns = 64;
    std::vector<std::string> fields;
    const int count = SplitFields(text, ',', fields, kMostColumns);
    // The copy starts at fields[1] and takes count entries, so fields must hold at least count + 1
    // entries.
    return std::vector<std::string>(fields.begin() + 1, fields.begin() + 1 + count);
}

}  // namespace

// columnWidths_ starts from the design widths, so pages shown before ApplyStoredColumnWidths still
// have widths.
TMainPages::TMainPages(Parts parts) : p_(std::move(parts)), columnWidths_(DesignColumnWidths()) {
    auto overview = std::make_unique<TOverviewPage>();
    auto controllers = std::make_unique<TControllersPage>();
    auto pilots = std::make_unique<TPilotsPage>();
    // The raw pointers are taken before the unique_ptrs move into pages_. Moving a unique_ptr
    // leaves the page where it is, and pages_ owns every page for this object's life.
    overview_ = overview.get();
    controllers_ = controllers.get();
    pilots_ = pilots.get();
    pages_[kOverviewPage] = std::move(overview);
    pages_[kControllersPage] = std::move(controllers);
    pages_[kFlightsPage] = std::move(pilots);
    auto country = std::make_unique<TCountryPage>();
    auto fir = std::make_unique<TFirPage>();
    auto airport = std::make_unique<TAirportPage>();
    // The navigator holds references to the country, FIR and airport pages. These stay valid after
    // the pages move into pages_ below.
    places_ = std::make_unique<TPlaceNavigator>(
        TPlaceNavigator::Parts{*country, *fir, *airport, *controllers_, *pilots_, overview_->OverviewTV(), p_.prompt,
                               p_.processing, p_.help, p_.showPage, p_.metarButton},
        p_.settings);
    pages_[kCountryPage] = std::move(country);
    pages_[kFirPage] = std::move(fir);
    pages_[kAirportPage] = std::move(airport);
    auto selected = std::make_unique<TSelectedPage>();
    selected_ = selected.get();
    pages_[kSelectedPage] = std::move(selected);
    // The servers and voice pages share the ping; the voice page and the
    // other windows share the one voice join.
    if (p_.shell)
        voiceJoiner_ = std::make_unique<TVoiceJoiner>(p_.settings, p_.programFolder + "tmp.rwc", *p_.shell, p_.prompt);
    // echo_ is made before pinger_, which is given it. The servers and voice pages then share that
    // single pinger_, and with no shell the voice page gets a null joiner.
    echo_ = std::make_unique<TIcmpEcho>();
    pinger_ = std::make_unique<TPingRunner>(*echo_, p_.view, p_.prompt);
    voiceLoader_ = std::make_unique<TVoiceLoader>(WinsockPlatform(), p_.http, p_.view, p_.prompt,
                                                  p_.programFolder + "channel.tmp");
    auto servers = std::make_unique<TNetworkServersPage>(
        TNetworkServersPage::Parts{p_.settings, *pinger_, p_.shell, p_.networkName, p_.customNetworkName,
                                   p_.showSummary, [this] { BringToFront(kServersPage); }, p_.exportServers});
    auto voice = std::make_unique<TVoiceServersPage>(
        TVoiceServersPage::Parts{p_.settings, *voiceLoader_, *pinger_, p_.view, p_.prompt, voiceJoiner_.get(),
                                 p_.setTopLabel, [this] { BringToFront(kVoicePage); },
                                 [this] { return p_.activePage() == kVoicePage; }});
    servers_ = servers.get();
    voice_ = voice.get();
    pages_[kServersPage] = std::move(servers);
    pages_[kVoicePage] = std::move(voice);
    auto map = std::make_unique<TMapPage>();
    map_ = map.get();
    pages_[kMapPage] = std::move(map);
}

TMainPages::~TMainPages() = default;

void TMainPages::BringToFront(int page) {
    p_.showPage(page);
    SetFocus(pages_[static_cast<std::size_t>(page)]->Sheet());
}

void TMainPages::Create(HWND mainWindow, winui::TabControl& tabs, IStartupSteps* steps) {
    mainWindow_ = mainWindow;
    tabs_ = &tabs;
    steps_ = steps;
    // Tabs are added in pages_ order, each under its own Index; no page window is made here.
    for (const auto& page : pages_) tabs.AddPage(page->Index(), page->Caption());
    // The tab control asks for a sheet when it first shows a page. CreatePage ignores any repeat
    // request.
    tabs.onSheetNeeded = [this](int page) { CreatePage(page); };
}

void TMainPages::CreatePage(int index) {
    TPageView* page = Page(index);
    // An index out of range, a page already made, one given up, or a call before Create all return
    // without doing anything.
    if (!page || page->Created() || givenUp_[static_cast<std::size_t>(index)] || !mainWindow_) return;
    if (!page->Create(mainWindow_)) {
        // Given up before the message: its modal loop may ask for the pages.
        const DWORD error = GetLastError();
        givenUp_[static_cast<std::size_t>(index)] = true;
        // Once Windows is short of resources the next pages fail the same way:
        // one message says so, not one for every page.
        if (shortOfResourcesTold_) return;
        shortOfResourcesTold_ = true;
        p_.prompt.Show(PromptKind::Error, PromptButtons::Ok,
                       "Cannot create the \"" + page->Caption() + "\" page (Windows error " +
                           IntToStr(static_cast<int>(error)) +
                           "). Windows may be short of resources: close other programs, then restart Orvalink.");
        return;
    }
    // Each list's header click is routed by its control id, so that SortListByColumn can find the
    // page that owns the list.
    for (const TPageView::PageList& list : page->Lists()) {
        const int id = list.view->Id();
        list.view->onColumnClick = [this, id](int column) { SortListByColumn(id, column); };
    }
    // Replays onto the new page what earlier calls gave every page: colours, widths, booking mode,
    // captions (only once shown), the busy state, network controls that are off, and the last
    // layout.
    ApplyListColors(*page);
    ShowColumnWidths(*page);
    if (bookingMode_) page->SetBookingMode(true);
    if (captionsInLocalTime_) ShowControllerCaptions(*page, *captionsInLocalTime_);
    if (busy_) page->SetBusy(true, NetworkData);
    if (!networkEnabled_) page->EnableNetworkControls(false);
    if (arrangement_) page->Arrange(arrangement_->width, arrangement_->height, arrangement_->layout);
    // The sheet is handed to the tab control only after the page is fully set up.
    tabs_->SetSheet(index, page->Sheet());
    if (onPageCreated) onPageCreated(*page);
    // The step is named "page " followed by the page's caption.
    if (steps_) steps_->Mark(("page " + page->Caption()).c_str());
}

bool TMainPages::CreateNextPage() {
    for (const auto& page : pages_)
        if (!page->Created() && !givenUp_[static_cast<std::size_t>(page->Index())]) {
            CreatePage(page->Index());
            return true;
        }
    return false;
}

void TMainPages::CreateAllPages() {
    while (CreateNextPage()) {
    }
}

bool TMainPages::PagesLeftToMake() const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i]->Created() && !givenUp_[i]) return true;
    return false;
}

TPageView* TMainPages::Page(int index) {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(index)].get()
                                                                   : nullptr;
}

std::vector<TPageView::PageList> TMainPages::CreatedLists() {
    std::vector<TPageView::PageList> lists;
    for (const auto& page : pages_)
        if (page->Created())
            for (const TPageView::PageList& list : page->Lists()) lists.push_back(list);
    return lists;
}

// Lists of pages not made yet are searched as well. An unknown id gives the controllers page's
// upper list as AtcLV1, with owner set to the controllers page, so the view is never null.
TPageView::PageList TMainPages::FindList(int id, TPageView** owner) {
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists())
            if (list.view->Id() == id) {
                if (owner) *owner = page.get();
                return list;
            }
    if (owner) *owner = controllers_;
    return TPageView::PageList{ListId::AtcLV1, &controllers_->Upper()};
}

winui::ListView& TMainPages::List(int id) { return *FindList(id, nullptr).view; }

void TMainPages::SortListByColumn(int listId, int column) {
    TPageView* page = nullptr;
    const TPageView::PageList list = FindList(listId, &page);
    // page is always set by FindList, so the check only guards the pointer.
    if (page) page->SortByColumn(list.id, column, NetworkData);
}

void TMainPages::ShowColumnWidths() {
    for (const auto& page : pages_)
        if (page->Created()) ShowColumnWidths(*page);
}

void TMainPages::ShowColumnWidths(TPageView& page) {
    // Each list takes the row of columnWidths_ at its ListIndex.
    for (const TPageView::PageList& list : page.Lists())
        list.view->SetColumnWidths(columnWidths_[static_cast<std::size_t>(ListIndex(list.id))]);
}

// A page not made yet keeps the widths the table holds for it.
void TMainPages::ReadColumnWidths() {
    for (const TPageView::PageList& list : CreatedLists())
        columnWidths_[static_cast<std::size_t>(ListIndex(list.id))] = list.view->ColumnWidths();
}

void TMainPages::ApplyStoredColumnWidths() {
    // Any nonzero DefaultColumnWidths leaves the widths in force as they are.
    if (p_.settings.DefaultColumnWidths != 0) return;
    StoredColumnWidths stored;
    // Each list's setting string is split at its commas. ApplyColumnWidths then merges those
    // values into the table, and the pages already made show the result.
    for (int list = 0; list < kListCount; ++list) stored[list] = SplitWidths(p_.settings.ColumnWidths[list]);
    ApplyColumnWidths(stored, columnWidths_);
    ShowColumnWidths();
}

void TMainPages::StoreColumnWidths() {
    const StoredColumnWidths stored = orvalink::StoreColumnWidths(columnWidths_);
    for (int list = 0; list < kListCount; ++list) {
        std::string joined;
        // The values are joined with commas and no trailing comma, so {"80","120"} becomes
        // "80,120" and an empty row stores an empty string.
        for (const std::string& width : stored[list]) joined += (joined.empty() ? "" : ",") + width;
        p_.settings.ColumnWidths[list] = joined;
    }
}

void TMainPages::SetDefaultColumnWidths(int windowWidth, bool bookingMode) {
    // Replaces the table and shows it on the pages already made. Pages made later take the new
    // widths in CreatePage.
    orvalink::SetDefaultColumnWidths(columnWidths_, windowWidth, bookingMode);
    ShowColumnWidths();
}

void TMainPages::ApplyListColors() {
    for (const auto& page : pages_)
        if (page->Created()) ApplyListColors(*page);
}

void TMainPages::ApplyListColors(TPageView& page) {
    const TSettings& s = p_.settings;
    for (const TPageView::PageList& list : page.Lists()) {
        // Controller lists take the controller colours and pilot lists the pilot colours. Any
        // other list is left as it is.
        if (IsControllerList(list.id)) list.view->SetColors(s.ControllersBackColor, s.ControllersFontColor);
        else if (IsPilotList(list.id)) list.view->SetColors(s.PilotsBackColor, s.PilotsFontColor);
    }
    // The overview's tree view shares the controller colours.
    if (&page == overview_) overview_->OverviewTV().SetColors(s.ControllersBackColor, s.ControllersFontColor);
}

void TMainPages::UpdateAtcVoiceIcons(const std::string& callsign) {
    // Only these five controller lists carry voice icons. Lists without a model are skipped as
    // well.
    static constexpr ListId kLists[] = {ListId::AtcLV1, ListId::AtcLVCountry, ListId::AtcLVFir, ListId::AtcLVAirport,
                                        ListId::AtcLVSel};
    for (const TPageView::PageList& list : CreatedLists()) {
        if (!list.model || std::find(std::begin(kLists), std::end(kLists), list.id) == std::end(kLists)) continue;
        // Each item index returned is redrawn in that list's view.
        for (int item : orvalink::UpdateAtcVoiceIcons(*list.model, NetworkData, callsign)) list.view->RedrawItem(item);
    }
}

// Booking data turn the controller lists' columns into a schedule.
void TMainPages::ShowControllerCaptions(bool localTimes) {
    // Kept so that a page made later gets the same captions.
    captionsInLocalTime_ = localTimes;
    for (const auto& page : pages_)
        if (page->Created()) ShowControllerCaptions(*page, localTimes);
}

void TMainPages::ShowControllerCaptions(TPageView& page, bool localTimes) {
    for (const TPageView::PageList& list : page.Lists()) {
        if (!IsControllerList(list.id)) continue;
        // The booking mode is taken from NetworkData, not from the bookingMode_ field.
        const std::vector<ColumnSpec> columns = ListColumnsFor(list.id, NetworkData.BookingMode, localTimes);
        // Only as many columns as both the spec and the view have are changed.
        for (std::size_t c = 0; c < columns.size() && c < static_cast<std::size_t>(list.view->ColumnCount()); ++c) {
            // centred takes precedence over rightAligned, and neither gives left alignment.
            const int format = columns[c].centred ? LVCFMT_CENTER : columns[c].rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
            list.view->SetColumnCaption(static_cast<int>(c), columns[c].caption);
            list.view->SetColumnAlignment(static_cast<int>(c), format);
        }
    }
}

void TMainPages::Arrange(int width, int height, const MainLayoutResult& layout) {
    // Stored for pages made later.
    arrangement_ = Arrangement{width, height, layout};
    for (const auto& page : pages_)
        if (page->Created()) page->Arrange(width, height, layout);
}

void TMainPages::SetBusy(bool busy) {
    busy_ = busy;
    for (const auto& page : pages_)
        if (page->Created()) page->SetBusy(busy, NetworkData);
}

// A page not made yet takes the mode when it is made.
void TMainPages::SetBookingMode(bool booking) {
    bookingMode_ = booking;
    for (const auto& page : pages_)
        if (page->Created()) page->SetBookingMode(booking);
}

void TMainPages::EnableNetworkControls(bool enabled) {
    // A page made while the network controls are off starts with them off.
    networkEnabled_ = enabled;
    for (const auto& page : pages_)
        if (page->Created()) page->EnableNetworkControls(enabled);
}

void TMainPages::HookPingAndQueryAbort(TDataLoader& loader) {
    // The voice loader watches the loader's own abort flag.
    voiceLoader_->AbortFlag = &loader.State.AbortRequested;
    // The previous hook is captured by value and called for every other state, so hooks installed
    // earlier keep working.
    loader.Hooks.AbortOtherActivity = [this, other = loader.Hooks.AbortOtherActivity](int state) {
        if (state == 3) {
            pinger_->Stop();
            // After stopping, the servers summary is shown again and pending messages are
            // processed before the status text is returned.
            p_.showSummary(servers_->Summary(NetworkData));
            p_.view.ProcessMessages();
            return std::string("Pinging aborted");
        }
        if (state == 6) return voiceLoader_->AbortQuery();
        // Without an earlier hook, any other state gives an empty string.
        return other ? other(state) : std::string();
    };
}

}  // namespace orvalink
