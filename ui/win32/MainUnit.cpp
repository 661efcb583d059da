#include "ui/win32/MainUnit.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "base/win32/ProfileStore.h"
#include "data/Analysis.h"
#include "data/AuxiliaryUnit.h"
#include "data/DataFiles.h"
#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "data/Version.h"
#include "net/win32/IcmpEcho.h"
#include "net/win32/WinsockPlatform.h"
#include "simlink/GaugeLink.h"
#include "simlink/win32/GaugeMessage.h"
#include "ui/AtisRequest.h"
#include "ui/BookingView.h"
#include "ui/ConnectOptions.h"
#include "ui/CustomNetwork.h"
#include "ui/DisplayPrefs.h"
#include "ui/MainLayout.h"
#include "ui/MetarSettingsLink.h"
#include "ui/PageFilling.h"
#include "ui/PlacePages.h"
#include "ui/SheetSummaries.h"
#include "ui/StartupRules.h"
#include "ui/win32/AboutUnit.h"
#include "ui/win32/CodesUnit.h"
#include "ui/win32/ConnectUnit.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/MainGauge.h"
#include "ui/win32/MainMessages.h"
#include "ui/win32/MapUnit.h"
#include "ui/win32/PrefUnit.h"
#include "ui/win32/SelUnit.h"
#include "ui/win32/PingUnit.h"
#include "ui/win32/MainNotify.h"
#include "ui/win32/MainTray.h"
#include "ui/win32/SplashUnit.h"
#include "ui/win32/WelUnit.h"
#include "winui/ColorDialog.h"
#include "winui/FileDialog.h"
#include "winui/FolderDialog.h"
#include "winui/Guard.h"
#include "winui/InputQuery.h"
#include "winui/MessagePump.h"
#include "weather/win32/DecMetarUnit.h"

namespace orvalink {
namespace {

constexpr int kTopPanelHeight = 34;

// Files the program writes into its folder while it runs.
const char* const kWorkingFiles[] = {"tmp.rwc", "channel.tmp", "orvalink.tmp", "rwurl.tmp", "metar.tmp", "atis.tmp"};

// The widths stored for one list: comma-separated numbers.
std::vector<std::string> SplitWidths(const std::string& text) {
    constexpr int kMostColumns = 64;
    std::vector<std::string> fields;
    const int count = SplitFields(text, ',', fields, kMostColumns);
    return std::vector<std::string>(fields.begin() + 1, fields.begin() + 1 + count);
}

void DeleteMatching(const std::string& folder, const std::string& pattern) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string path = folder + found.cFileName;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

TMainF::TMainF(MainEnvironment environment)
    : env_(std::move(environment)), columnWidths_(DesignColumnWidths()), httpCli1_(WinsockPlatform()) {
    // The program's folder, lower-cased, with its trailing backslash.
    programFolder_ = LowerCase(ExtractFilePath(env_.programPath));
    settingsFile_ = SettingsFileName(env_.programPath);
}

TMainF::~TMainF() = default;

void TMainF::SetupHttpClient() {
    // The HTTP client's fixed request fields.
    httpCli1_.Agent = "Mozilla/3.0 (compatible)";
    httpCli1_.Accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    httpCli1_.NoCache = true;
    session_ = std::make_unique<TDataSession>(DataSessionParts{httpSource_, *env_.prompt, *this, *this, SystemRandom(),
                                                               SystemClock(), NetworkData, NetworkUrls(),
                                                               programFolder_});
    session_->Subscribe([this](const DataReplaced& replaced) { FillAllPages(replaced.mode, replaced.text); });
}

// Locator addresses, the custom network and the proxy from the settings.
void TMainF::ApplyNetworkSettings() {
    session_->ApplySettings(settings_);
    const bool customSet = session_->CustomNetworkSet();
    customButton_.SetEnabled(customSet);
    if (customSet) customButton_.SetText(session_->Urls().NetworkNames[4]);
    const TCustomNetworkChoice custom = CustomNetworkChoice(settings_, settings_.SelectedNetwork, false);
    customButton_.SetHint(custom.Refused ? "Custom Network (not set)" : custom.Hint);
    customUpDwn_.SetPosition(settings_.SelectedNetwork < 0 ? 0 : settings_.SelectedNetwork);
    ApplyProxy();
}

// The proxy of the settings, or none.
void TMainF::ApplyProxy() {
    const bool proxy = settings_.UseProxy == 1;
    httpCli1_.Proxy = proxy ? settings_.ProxyAddress : std::string();
    httpCli1_.ProxyPort = proxy ? settings_.ProxyPort : std::string();
    httpCli1_.ProxyUsername = proxy ? settings_.ProxyUsername : std::string();
    httpCli1_.ProxyPassword = proxy ? settings_.ProxyPassword : std::string();
}

bool TMainF::CreateWindowAndShow(int showCommand, TSplashF* splash) {
    splash_ = splash;
    winui::InitCommonControlClasses();
    if (!Create(kClassName, kMainCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                CW_USEDEFAULT, CW_USEDEFAULT, kDesignWidth, kDesignHeight))
        return false;
    BuildMenu();
    BuildControls();
    // Start-up runs inside the one guard: a failure ends the program
    // cleanly instead of unwinding through the window procedure.
    if (!winui::Guarded("start-up", [this] { FormCreate(); })) RequestTermination();
    if (terminate_) return true;
    BuildDetailsWindows();
    WireMapPage();
    CreateClockWindow();

    // Window state by "Start-up window".
    if (StartupWindowStateFor(settings_.StartupWindow, settings_.WindowWidth) == StartupWindowState::Normal) {
        MoveWindow(Handle(), settings_.WindowLeft, settings_.WindowTop, settings_.WindowWidth,
                   settings_.WindowHeight, FALSE);
        ShowWindow(Handle(), showCommand == SW_HIDE ? SW_HIDE : SW_SHOWNORMAL);
    } else {
        ShowWindow(Handle(), showCommand == SW_HIDE ? SW_HIDE : SW_SHOWMAXIMIZED);
    }
    UpdateWindow(Handle());
    return true;
}

void TMainF::SetSplashProgress(const char* text) {
    if (splash_) splash_->SetProgress(text);
}

void TMainF::FreeSplash() {
    if (splash_) splash_->Destroy();
    splash_ = nullptr;
}

void TMainF::RequestTermination() {
    terminate_ = true;
    PostQuitMessage(0);
}

void TMainF::BuildMenu() {
    winui::Menu download = winui::Menu::CreatePopup();
    download.AddItem(kDownloadVatsimCmd, "&VATSIM");
    download.AddItem(kDownloadIvaoCmd, "&IVAO");
    download.AddItem(kDownloadCustomCmd, "Custom (not set)", false);
    winui::Menu last = winui::Menu::CreatePopup();
    last.AddItem(kLastVatsimWebCmd, "VATSIM (&Webpage)", false);
    last.AddItem(kLastVatsimCmd, "&VATSIM", false);
    last.AddItem(kLastIvaoCmd, "&IVAO", false);
    last.AddItem(kLastCustomCmd, "Custom (not set)", false);
    winui::Menu file = winui::Menu::CreatePopup();
    file.AddSubMenu(download, "&Download Data");
    file.AddItem(kLoadFromFileCmd, "&Load from File");
    file.AddItem(kSaveToFileCmd, "&Save to File", false);
    file.AddSubMenu(last, "Last &Sessions");
    file.AddItem(kExportIpaddrCmd, "E&xport ipaddr.txt", false);
    file.AddSeparator();
    file.AddItem(kExitCmd, "&Exit");
    winui::Menu options = winui::Menu::CreatePopup();
    options.AddItem(kCustomizeButtonsCmd, "Customize Country &Buttons");
    options.AddItem(kConnectionParametersCmd, "&Connection Parameters");
    options.AddItem(kDisplayPreferencesCmd, "&Display Preferences");
    options.AddItem(kWeatherSettingsCmd, "&Weather Display and Printing Settings");
    options.AddItem(kGaugeSettingsCmd, "&Gauge Settings");
    options.AddItem(kPingParametersCmd, "&Ping Parameters");
    options.AddItem(kNoticationSettings1Cmd, "&Notification Settings");
    options.AddItem(kMapDisplaySettingsCmd, "Map Display Settings");
    winui::Menu metars = winui::Menu::CreatePopup();
    metars.AddItem(kIcaoReq1Cmd, "Request by &ICAO code");
    metars.AddItem(kAirport2Cmd, "Request for &Airport: ", false);
    metars.AddItem(kCountry2Cmd, "Request for &Country: ", false);
    winui::Menu tools = winui::Menu::CreatePopup();
    tools.AddItem(kIcaoCodesCmd, "ICAO codes");
    tools.AddItem(kWorldClockCmd, "World Clock");
    winui::Menu help = winui::Menu::CreatePopup();
    help.AddItem(kHelpTopicsCmd, "&Help topics (F1)");
    help.AddItem(kAboutCmd, "&About");
    menu_ = winui::Menu::CreateBar();
    menu_.AddSubMenu(file, "&File");
    menu_.AddSubMenu(options, "&Options");
    metarsMenu_ = metars;
    menu_.AddSubMenu(metars, "Metars");
    menu_.AddSubMenu(tools, "&Tools");
    menu_.AddSubMenu(help, "&Help");
    menu_.AttachTo(Handle());
}

void TMainF::BuildControls() {
    HWND self = Handle();
    vatsimButton_.Create(self, kVatsimButtonId, "VATSIM", 4, 4, 70, 26);
    ivaoButton_.Create(self, kIvaoButtonId, "IVAO", 78, 4, 70, 26);
    customButton_.Create(self, kCustomButtonId, "Custom", 152, 4, 70, 26);
    customButton_.SetEnabled(false);
    customUpDwn_.Create(self, kCustomUpDwnId, 222, 4, 17, 26);
    customUpDwn_.SetRange(0, kNetworkPresetCount);
    customUpDwn_.onChanging = [this](int position, int delta) { return CustomUpDwnChangingEx(position + delta); };
    abortBtn_.Create(self, kAbortBtnId, "Abort", 243, 4, 50, 26);
    abortBtn_.SetEnabled(false);
    abortBtn_.onClick = [this] {
        if (session_) session_->Abort();
    };
    topFont_.Reset(CreateFontA(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    toolBar1_.Create(self, TMainToolBar::Commands{[this] { RunCommand(kIcaoReq1Cmd); },
                                                  [this] { RunCommand(kIcaoCodesCmd); },
                                                  [this] { RunCommand(kWorldClockCmd); },
                                                  [this] { RunCommand(kOptColCmd); }});
    mapBtn_.Create(self, kMapBtnId, "Map", 300, 5, 34, 24);
    mapBtn_.SetEnabled(false);
    mapBtn_.onClick = [this] { MapBtnClick(); };
    noMapImg_.Create(self, kNoMapImgId, "", 338, 5, 24, 24, SS_BITMAP | SS_NOTIFY);
    noMapImg_.SetHint("Map Display is disabled");
    noMapImg_.onClick = [this] { MapDisplaySettings1Click(); };
    {
        // A globe struck through.
        HDC screen = GetDC(nullptr);
        winui::MemoryDc picture(screen, 24, 24);
        ReleaseDC(nullptr, screen);
        if (picture.Valid()) {
            RECT all{0, 0, 24, 24};
            FillRect(picture.Dc(), &all, GetSysColorBrush(COLOR_BTNFACE));
            const winui::Brush sea(CreateSolidBrush(RGB(149, 202, 255)));
            const winui::Pen red(CreatePen(PS_SOLID, 3, RGB(255, 0, 0)));
            {
                const winui::Selection b(picture.Dc(), sea.Get());
                Ellipse(picture.Dc(), 2, 2, 22, 22);
            }
            const winui::Selection p(picture.Dc(), red.Get());
            MoveToEx(picture.Dc(), 4, 4, nullptr);
            LineTo(picture.Dc(), 20, 20);
            noMapPicture_ = picture.TakeBitmap();
            noMapImg_.SetBitmap(noMapPicture_.Get());
        }
    }
    noMapImg_.SetVisible(false);
    topLbl_.Create(self, kTopLblId, "No data", 338, 9, 232, 20, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS);
    topLbl_.SetFont(topFont_.Get());
    loadLbl_.Create(self, kLoadLblId, "Loading", 576, 9, 60, 20);
    loadLbl_.SetVisible(false);
    pageControl1_.Create(self, kPageControlId, 0, kTopPanelHeight, kDesignWidth, 400);
    statusBar1_.Create(self, kStatusBarId);
    statusBar1_.SetPanelWidths({290, 240, 150, 70});
    BuildPages();
    bookingPanel_ = std::make_unique<TBookingPanel>(NetworkData, SystemClock());
    bookingPanel_->Create(self);
    bookingPanel_->SetVisible(false);
    bookingPanel_->onFilterChanged = [this] { FillAllPages(4, StatusPanel(0)); };
    bookingPanel_->onTimesChanged = [this] {
        settings_.EurobookTimes = bookingPanel_->TimesItem();
        if (!NetworkData.BookingMode) return;
        ShowControllerCaptions();
        FillAllPages(4, StatusPanel(0));
    };
    places_->Airport().MetarB().onClick = [this] { MetarBClick(); };
    pageControl1_.onPageShow = [this](int page) {
        if (!keepDetailsOpen_) CloseDetailsWindows();
        SheetShow(page);
    };
    selectedPage_->SelCB().onChange = [this] { SelCBChange(); };
    selectedPage_->DefSelChkb().onClick = [this] { DefSelChkbClick(); };
    selectedPage_->SelDefBbtn().onClick = [this] { SelDefBbtnClick(); };
    selection_.Subscribe([this] { SelectionChanged(); });
    vatsimButton_.onClick = [this] { VATSIMButtonClick(2); };
    ivaoButton_.onClick = [this] { VATSIMButtonClick(3); };
    customButton_.onClick = [this] { VATSIMButtonClick(4); };
    timer3_.onTimer = [this] { loadLbl_.SetVisible(!loadLbl_.Visible()); };
}

void TMainF::BuildDetailsWindows() {
    details_ = std::make_unique<TDetailsWindows>(DetailsParts{env_.shell, *env_.prompt, httpSource_, *this,
                                                              session_->Urls(), programFolder_, voiceJoiner_.get()});
    details_->Create(Handle());
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists()) {
            details_->WatchList(list.id, *list.view);
            if (!IsControllerList(list.id) || list.id == ListId::AtcLV2) continue;
            // Bookings have no details; an event booking opens its page.
            list.view->onDoubleClick = [this, view = list.view, details = list.view->onDoubleClick](int item) {
                if (NetworkData.BookingMode) AtcLV1DblClick(*view);
                else if (details) details(item);
            };
        }
    details_->onAtisDone = [this](const std::string& callsign) { UpdateAtcVoiceIcons(callsign); };
    details_->onAbort = [this] { session_->Abort(); };
    details_->FDetails().onAirportLink = [this](const std::string& airport) {
        keepDetailsOpen_ = true;
        places_->ShowAirport(airport);
        keepDetailsOpen_ = false;
    };
    // Esc or the abort button during an ATIS request.
    TDataLoader& loader = session_->Loader();
    loader.Hooks.AbortOtherActivity = [this, other = loader.Hooks.AbortOtherActivity](int state) {
        if (state != 5) return other ? other(state) : std::string();
        httpSource_.Abort();
        return std::string("ATIS retrieval aborted");
    };
}

void TMainF::UpdateAtcVoiceIcons(const std::string& callsign) {
    static constexpr ListId kLists[] = {ListId::AtcLV1, ListId::AtcLVCountry, ListId::AtcLVFir, ListId::AtcLVAirport,
                                        ListId::AtcLVSel};
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists()) {
            if (!list.model || std::find(std::begin(kLists), std::end(kLists), list.id) == std::end(kLists)) continue;
            for (int item : orvalink::UpdateAtcVoiceIcons(*list.model, NetworkData, callsign))
                list.view->RedrawItem(item);
        }
}

// Booking data turn the controller lists' columns into a schedule.
void TMainF::ShowControllerCaptions() {
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists()) {
            if (!IsControllerList(list.id)) continue;
            const std::vector<ColumnSpec> columns =
                ListColumnsFor(list.id, NetworkData.BookingMode, bookingPanel_->TimesItem() == 1);
            for (std::size_t c = 0; c < columns.size() && c < static_cast<std::size_t>(list.view->ColumnCount()); ++c) {
                const int format = columns[c].centred ? LVCFMT_CENTER : columns[c].rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
                list.view->SetColumnCaption(static_cast<int>(c), columns[c].caption);
                list.view->SetColumnAlignment(static_cast<int>(c), format);
            }
        }
}

void TMainF::Metar1Click() {
    const MetarMenuState state = MetarMenuFor(places_->Airport().AirportE().Text(), places_->Selection().Country(),
                                              NetworkData.CurrentNetwork);
    // No second transfer while one runs.
    const bool idle = activityState_ == 0;
    menu_.SetCaption(kAirport2Cmd, state.airportCaption);
    menu_.SetEnabled(kAirport2Cmd, state.airportEnabled && idle);
    menu_.SetCaption(kCountry2Cmd, state.countryCaption);
    menu_.SetEnabled(kCountry2Cmd, state.countryEnabled && idle);
}

void TMainF::MetarBClick() {
    TAirportPage& airport = places_->Airport();
    const std::string edit = airport.AirportE().Text();
    if (Trim(Copy(edit, 1, 4)).size() == 4) airport.SetMetarText("");
    std::string report;
    if (metarF_ && metarF_->MetarBClick(edit, NetworkData.CurrentNetwork, report)) airport.SetMetarText(report);
}

void TMainF::AtcLV1DblClick(winui::ListView& list) {
    if (!NetworkData.BookingMode || list.SelectedIndex() < 0) return;
    const std::string url = BookingEventUrl(TableRow(NetworkData.AtcData, list.SelectedRow()));
    if (!url.empty() && env_.shell) env_.shell->OpenUrl(url);
}

void TMainF::JoinVoiceChannel(const std::string& voice) {
    if (voiceJoiner_) voiceJoiner_->JoinVoiceChannel(voice);
}

void TMainF::CloseDetailsWindows() {
    if (details_) details_->CloseAll();
}

void TMainF::BuildPages() {
    auto overview = std::make_unique<TOverviewPage>();
    auto controllers = std::make_unique<TControllersPage>();
    auto pilots = std::make_unique<TPilotsPage>();
    overviewPage_ = overview.get();
    controllersPage_ = controllers.get();
    pilotsPage_ = pilots.get();
    pages_[kOverviewPage] = std::move(overview);
    pages_[kControllersPage] = std::move(controllers);
    pages_[kFlightsPage] = std::move(pilots);
    auto country = std::make_unique<TCountryPage>();
    auto fir = std::make_unique<TFirPage>();
    auto airport = std::make_unique<TAirportPage>();
    places_ = std::make_unique<TPlaceNavigator>(
        TPlaceNavigator::Parts{*country, *fir, *airport, *controllersPage_, *pilotsPage_, overviewPage_->OverviewTV(),
                               *env_.prompt, *this, programFolder_ + "orvalink.hlp",
                               [this](int page) {
                                   pageControl1_.SetActivePage(page);
                                   SheetShow(page);
                               },
                               [this](const std::string& airport) {
                                   const int network = NetworkData.CurrentNetwork;
                                   const std::string name = session_ && network >= 0 && network < kNetworkSlots
                                                                ? session_->Urls().NetworkNames[network]
                                                                : std::string();
                                   return MetarButtonFor(airport, network, activityState_, name);
                               }},
        settings_);
    places_->onIcaoCodes = [this] { ShowIcaoCodesDialog(); };
    pages_[kCountryPage] = std::move(country);
    pages_[kFirPage] = std::move(fir);
    pages_[kAirportPage] = std::move(airport);
    auto selected = std::make_unique<TSelectedPage>();
    selectedPage_ = selected.get();
    pages_[kSelectedPage] = std::move(selected);
    // The servers and voice pages share the ping; the voice page and the
    // other windows share the one voice join.
    if (env_.shell)
        voiceJoiner_ = std::make_unique<TVoiceJoiner>(settings_, programFolder_ + "tmp.rwc", *env_.shell, *env_.prompt);
    echo_ = std::make_unique<TIcmpEcho>();
    pinger_ = std::make_unique<TPingRunner>(*echo_, *this, *env_.prompt);
    voiceLoader_ = std::make_unique<TVoiceLoader>(WinsockPlatform(), httpSource_, *this, *env_.prompt,
                                                  programFolder_ + "channel.tmp");
    auto bringToFront = [this](int page) {
        return [this, page] {
            pageControl1_.SetActivePage(page);
            SheetShow(page);
            SetFocus(pages_[page]->Sheet());
        };
    };
    auto servers = std::make_unique<TNetworkServersPage>(TNetworkServersPage::Parts{
        settings_, *pinger_, env_.shell, [this] { return ShownNetworkName(); },
        [this] { return session_ ? session_->Urls().NetworkNames[4] : std::string(); },
        [this](const SummaryText& summary) { ShowPageSummary(summary); }, bringToFront(kServersPage),
        [this] { ExportServers(); }});
    auto voice = std::make_unique<TVoiceServersPage>(TVoiceServersPage::Parts{
        settings_, *voiceLoader_, *pinger_, *this, *env_.prompt, voiceJoiner_.get(),
        [this](const std::string& text) { topLbl_.SetText(text); }, bringToFront(kVoicePage),
        [this] { return pageControl1_.ActivePage() == kVoicePage; }});
    serversPage_ = servers.get();
    voicePage_ = voice.get();
    pages_[kServersPage] = std::move(servers);
    pages_[kVoicePage] = std::move(voice);
    auto map = std::make_unique<TMapPage>();
    mapPage_ = map.get();
    pages_[kMapPage] = std::move(map);
    for (const auto& page : pages_) {
        page->Create(Handle());
        pageControl1_.AddPage(page->Index(), page->Caption(), page->Sheet());
        for (const TPageView::PageList& list : page->Lists()) {
            const int id = list.view->Id();
            list.view->onColumnClick = [this, id](int column) { SortListByColumn(id, column); };
        }
    }
}

TPageView::PageList TMainF::FindList(int id, TPageView** owner) {
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists())
            if (list.view->Id() == id) {
                if (owner) *owner = page.get();
                return list;
            }
    if (owner) *owner = controllersPage_;
    return TPageView::PageList{ListId::AtcLV1, &controllersPage_->Upper()};
}

winui::ListView& TMainF::List(int id) { return *FindList(id).view; }

void TMainF::SortListByColumn(int listId, int column) {
    TPageView* page = nullptr;
    const TPageView::PageList list = FindList(listId, &page);
    if (page) page->SortByColumn(list.id, column, NetworkData);
}

void TMainF::ShowColumnWidths() {
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists())
            list.view->SetColumnWidths(columnWidths_[static_cast<std::size_t>(ListIndex(list.id))]);
}

void TMainF::ReadColumnWidths() {
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists())
            columnWidths_[static_cast<std::size_t>(ListIndex(list.id))] = list.view->ColumnWidths();
}

void TMainF::FormCreate() {
    SetSplashProgress("Initializing...");
    gaugeMessage_ = GaugeCommandMessageId();
    SetCaption(kMainCaption);
    // The tables and work lists start empty, with their first sizes: no data.
    NetworkData = TNetworkData{};
    WorkLists.Clear();

    SetSplashProgress(" Setting user preferences...");
    ProfileStore store(settingsFile_);
    LoadSettings(store, settings_, programFolder_);
    bookingPanel_->SetTimesItem(settings_.EurobookTimes);
    ApplyListColors();
    SetupHttpClient();
    gauge_ = std::make_unique<TMainGauge>(*this, *env_.prompt, env_.folderDialog, timer5_);
    gauge_->Exchange().SettingsLoaded();
    tray_ = std::make_unique<TMainTray>(*this, env_.trayIcon, timer1_, timer2_);
    notify_ = std::make_unique<TMainNotify>(*this, timer4_);
    notify_->Create(Handle());
    toolBar1_.SetNotifyHandler([this] { RunCommand(kNoticationSettings1Cmd); });
    session_->Loader().Hooks.ClearNotificationLists = [this] { notify_->ForgetOpenPositions(); };
    // Other definitions in force: what was open under the old ones is no
    // base for the next comparison.
    selection_.Subscribe([this] { notify_->ForgetOpenPositions(); });
    ApplyNetworkSettings();
    errServF_ = std::make_unique<TErrServF>(*env_.prompt);
    errServF_->CreateHidden(Handle());
    winui::MessagePump::SetKeyPreview(Handle(), [this](WPARAM key) {
        return FormKeyDown(key, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
    });
    UpdateLastSessionItems();

    if (const int page = StartupPageIndex(settings_.StartupPage); page >= 0) pageControl1_.SetActivePage(page);
    else pageControl1_.SetActivePage(kOverviewPage);
    if (settings_.DefaultColumnWidths == 0) {
        StoredColumnWidths stored;
        for (int list = 0; list < kListCount; ++list) stored[list] = SplitWidths(settings_.ColumnWidths[list]);
        ApplyColumnWidths(stored, columnWidths_);
        ShowColumnWidths();
    }

    SetSplashProgress(" Reading ICAO codes...");
    if (!ReadIcaoCodes(programFolder_ + "orvalink.dat", *env_.prompt, 0)) {
        FreeSplash();
        RequestTermination();
        return;
    }
    CreateMetarWindow();
    HookPingAndQueryAbort();
    places_->SetupQuickButtons();
    SetSplashProgress(" Almost done...");
    statusBar1_.SetPanelText(0, " No data loaded yet");
    statusBar1_.SetPanelText(2, ConnectedCountText(false, 0));
    ShowAutoloadMode();
    ApplyReloadTimer();

    const std::string firFile = programFolder_ + "fir.dat";
    if (GetFileAttributesA(firFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
        ReadFirBoundaries(firFile);
    } else {
        env_.prompt->Show(PromptKind::Warning, PromptButtons::Ok, "Fir.dat file not found");
        FreeSplash();
        RequestTermination();
        return;
    }

    LoadDefaultSelection();
    statusBar1_.CreateProgress(185, 4, 100, statusBar1_.Height() - 6);
    SetSplashProgress("Reading map data...");
    ShowMapAvailability(mapPage_->LoadWorldMap(programFolder_, settings_, *env_.prompt, kTopPanelHeight));
}

void TMainF::RunFirstPaint() {
    if (settings_.StartupWindow == 2) tray_->MinimizeToTray();
    ArrangeLayout();
    if (settings_.DefaultColumnWidths == 1) RunCommand(kOptColCmd);
    FreeSplash();
    if (settings_.ShowWelcomeScreen == 1 || settings_.Version != kSettingsVersion) {
        TWelF welcome;
        settings_.ShowWelcomeScreen = 1;
        welcome.RunModal(Handle());
        if (welcome.DontShowAgain()) settings_.ShowWelcomeScreen = 0;
    }
    if (const int network = AutoloadNetworkAtStart(settings_.DefaultNetwork, settings_.AutoloadAtStart))
        VATSIMButtonClick(network);
}

void TMainF::FormClose() {
    closing_ = true;
    if (notify_) notify_->Shutdown();
    if (tray_) tray_->Shutdown();
    timer1_.Stop();
    timer2_.Stop();
    timer3_.Stop();
    timer4_.Stop();
    timer5_.Stop();
    // Keep the geometry for "Last Session's Size and Position".
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(Handle(), &placement)) {
        const RECT& r = placement.rcNormalPosition;
        const bool maximised = placement.showCmd == SW_SHOWMAXIMIZED;
        settings_.WindowWidth = maximised ? -1 : r.right - r.left;
        settings_.WindowHeight = r.bottom - r.top;
        settings_.WindowLeft = r.left;
        settings_.WindowTop = r.top;
    }
    // The schedule's widths are its own: the live ones are what is kept.
    if (bookingView_) columnWidths_ = liveColumnWidths_;
    else ReadColumnWidths();
    const StoredColumnWidths stored = orvalink::StoreColumnWidths(columnWidths_);
    for (int list = 0; list < kListCount; ++list) {
        std::string joined;
        for (const std::string& width : stored[list]) joined += (joined.empty() ? "" : ",") + width;
        settings_.ColumnWidths[list] = joined;
    }
    if (metarF_) StoreMetarSettings(metarF_->Settings(), settings_);
    ProfileStore store(settingsFile_);
    if (!SaveSettings(store, settings_, LearnedLocators{}))
        env_.prompt->Show(PromptKind::Error, PromptButtons::Ok, "Cannot write the settings file " + settingsFile_);
    for (const char* name : kWorkingFiles) DeleteFileA((programFolder_ + name).c_str());
    DeleteMatching(programFolder_, "C_*.noa");
    if (gauge_) gauge_->Exchange().Shutdown();
}

void TMainF::ArrangeLayout() {
    RECT client{};
    GetClientRect(Handle(), &client);
    RECT window{};
    GetWindowRect(Handle(), &window);
    statusBar1_.AutoSize();
    const int statusHeight = statusBar1_.Height();
    // The bookings' filter panel sits between the pages and the status bar.
    const int panel = bookingView_ ? TBookingPanel::kHeight + 10 : 0;
    const int pageHeight = client.bottom - kTopPanelHeight - statusHeight - panel;
    pageControl1_.SetBounds(0, kTopPanelHeight, client.right, pageHeight > 0 ? pageHeight : 0);
    if (bookingPanel_)
        bookingPanel_->SetBounds(0, client.bottom - statusHeight - panel + 5, client.right, TBookingPanel::kHeight);
    pageControl1_.ArrangeSheets();
    // The tool bar on the right, the blinking label before it, the top
    // label in the room between the map button (and its "disabled" picture)
    // and them.
    const int toolsWidth = toolBar1_.Width();
    const int toolsLeft = client.right - 4 - toolsWidth;
    toolBar1_.SetBounds(toolsLeft, 4, toolsWidth, TMainToolBar::kHeight);
    loadLbl_.SetBounds(toolsLeft - 64, 9, 60, 20);
    const int labelLeft = noMapImg_.Visible() ? 366 : 338;
    topLbl_.SetBounds(labelLeft, 9, std::max(toolsLeft - 68 - labelLeft, 0), 20);

    const RECT area = pageControl1_.SheetArea();
    MainLayoutInput in;
    in.windowWidth = window.right - window.left;
    in.bookingMode = bookingView_;
    in.countrySheetWidth = area.right - area.left;
    in.countrySheetHeight = in.controllersSheetHeight = in.firSheetHeight = in.airportSheetHeight =
        in.selSheetHeight = area.bottom - area.top;
    const MainLayoutResult layout = ArrangeMainLayout(in);
    statusBar1_.SetPanelWidths({layout.statusPanels[0], layout.statusPanels[1], layout.statusPanels[2],
                                layout.statusPanels[3]});
    for (const auto& page : pages_) page->Arrange(in.countrySheetWidth, in.countrySheetHeight, layout);
}

void TMainF::OnSize(int, int) {
    if (!closing_ && pageControl1_.Handle()) ArrangeLayout();
}

void TMainF::ShowAutoloadMode() {
    statusBar1_.SetPanelText(3, AutoloadModeText(settings_.AutoloadWhenMinimized, settings_.AutoloadWhenRestored));
}

void TMainF::SheetShow(int page) {
    if (page != kMapPage && page >= 0 && page < static_cast<int>(pages_.size()) && pages_[page]) {
        // The map keeps both texts.
        const SummaryText summary = pages_[page]->Summary(NetworkData);
        statusBar1_.SetPanelText(1, summary.panel);
        topLbl_.SetText(summary.topLabel);
    }
    if (NetworkData.CurrentNetwork == 0) topLbl_.SetText("No data");
    // The focus-on-map button: pages 3-5 with data, while the map is there.
    const bool focus = NetworkData.CurrentNetwork != 0 && pageControl1_.PageVisible(kMapPage) &&
                       ((page >= kCountryPage && page <= kAirportPage) ||
                        (page == kSelectedPage && !selectedPage_->Model().pilots.Empty()));
    mapBtn_.SetEnabled(focus);
    mapBtn_.SetHint(focus ? "Focus map on currently displayed data\r\n(" + topLbl_.Text() + ")" : std::string());
    mapBtn_.SetHintEnabled(focus);
}

IFileDialog& TMainF::FileDialog() {
    if (env_.fileDialog) return *env_.fileDialog;
    if (!ownFileDialog_) ownFileDialog_ = std::make_unique<winui::Win32FileDialog>(Handle());
    return *ownFileDialog_;
}

bool TMainF::OnCommand(int id, int, HWND control) {
    if (control) return false;  // controls report through their own events
    RunCommand(id);
    return true;
}

void TMainF::RunCommand(int id) {
    switch (id) {
        case kExitCmd: PostMessageA(Handle(), WM_CLOSE, 0, 0); break;
        case kIcaoReq1Cmd:
            if (metarF_) metarF_->ICAOReq1Click();
            break;
        case kAirport2Cmd:
            if (metarF_) metarF_->Airport2Click(places_->Airport().AirportE().Text());
            break;
        case kCountry2Cmd:
            if (metarF_) metarF_->Country2Click(places_->Selection().Country());
            break;
        case kAboutCmd: {
            TAboutF about([this](const std::string& url) {
                if (env_.shell) env_.shell->OpenUrl(url);
            });
            about.RunModal(Handle());
            break;
        }
        case kHelpTopicsCmd:
            WinHelpA(Handle(), (programFolder_ + "orvalink.hlp").c_str(), HELP_FINDER, 0);
            break;
        case kDownloadVatsimCmd: VATSIMButtonClick(2); break;
        case kDownloadIvaoCmd: VATSIMButtonClick(3); break;
        case kDownloadCustomCmd: VATSIMButtonClick(4); break;
        case kLoadFromFileCmd: OpenDataFile(); break;
        case kSaveToFileCmd: SaveDataFile(); break;
        case kExportIpaddrCmd: ExportServers(); break;
        case kLastVatsimWebCmd:
        case kLastVatsimCmd:
        case kLastIvaoCmd:
        case kLastCustomCmd:
            session_->LastSessionClick(id - kLastVatsimWebCmd + 1);
            AfterLoadCommand();
            break;
        case kGaugeSettingsCmd: gauge_->GaugeSettings1Click(); break;
        case kConnectionParametersCmd: ConnectionParameters1Click(); break;
        case kDisplayPreferencesCmd: DisplayPreferences1Click(); break;
        case kWeatherSettingsCmd: WeatherDisplaySettings1Click(); break;
        case kCustomizeButtonsCmd:
            CloseDetailsWindows();
            places_->CustomizeButtons(Handle());
            break;
        case kMapDisplaySettingsCmd: MapDisplaySettings1Click(); break;
        case kIcaoCodesCmd: ShowIcaoCodesDialog(); break;
        case kWorldClockCmd: clockF_->WorldClock1Click(places_->Airport().AirportE().Text()); break;
        case kPingParametersCmd: PingParameters1Click(); break;
        case kNoticationSettings1Cmd: notify_->NoticationSettings1Click(); break;
        case kOptColCmd: {
            RECT window{};
            GetWindowRect(Handle(), &window);
            SetDefaultColumnWidths(columnWidths_, window.right - window.left, bookingView_);
            ShowColumnWidths();
            break;
        }
        default: break;
    }
}

bool TMainF::OnClose() {
    if (terminate_) return true;  // a failed start keeps the stored settings as they are
    if (activityState_ != 0 || session_->LoadRunning()) {
        // Let the running activity unwind first; it closes the window when
        // it has returned.
        closeRequested_ = true;
        httpCli1_.Abort();
        return false;
    }
    FormClose();
    return true;
}

LRESULT TMainF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (LRESULT result = 0; tray_ && !closing_ && tray_->HandleMessage(msg, wParam, lParam, result)) return result;
    switch (msg) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = kMinWidth;
            info->ptMinTrackSize.y = kMinHeight;
            return 0;
        }
        case WM_PAINT: {
            winui::PaintScope paint(Handle());
            if (firstPaint_) {
                // The first paint's work runs after the paint, not inside it.
                firstPaint_ = false;
                PostMessageA(Handle(), kFirstPaintMessage, 0, 0);
            }
            return 0;
        }
        case kFirstPaintMessage:
            RunFirstPaint();
            return 0;
        case WM_INITMENUPOPUP:
            if (reinterpret_cast<HMENU>(wParam) == metarsMenu_.Handle()) Metar1Click();
            return Window::HandleMessage(msg, wParam, lParam);
        case kGaugeDeferredMessage:
            if (gauge_) gauge_->Exchange().DoDeferred();
            return 0;
        case kActivityEndedMessage:
            AfterLoadCommand();
            return 0;
        case WM_DESTROY:
            if (tray_) tray_->Shutdown();  // the icon never outlives its window
            winui::MessagePump::SetKeyPreview(nullptr, nullptr);
            PostQuitMessage(0);
            return 0;
        default:
            if (gauge_ && gauge_->Exchange().ReceiveMessage(msg, wParam)) return 0;
            return Window::HandleMessage(msg, wParam, lParam);
    }
}

// ---- The road of a load ----------------------------------------------------

LoadOutcome TMainF::VATSIMButtonClick(int network) {
    ++loadsRunning_;
    const LoadOutcome outcome = session_->LoadNetwork(network, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    --loadsRunning_;
    AfterLoadCommand();
    return outcome;
}

void TMainF::AfterLoadCommand() {
    UpdateLastSessionItems();
    if (tray_) tray_->ActivityEnded();
    if (gauge_ && gauge_->Exchange().HasDeferred()) PostMessageA(Handle(), kGaugeDeferredMessage, 0, 0);
    if (closeRequested_ && activityState_ == 0 && !session_->LoadRunning()) {
        closeRequested_ = false;
        PostMessageA(Handle(), WM_CLOSE, 0, 0);
    }
}

void TMainF::UpdateLastSessionItems() {
    const TNetworkUrls& urls = session_->Urls();
    auto exists = [this](const std::string& name) {
        return !name.empty() && GetFileAttributesA((programFolder_ + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    const std::string customName = urls.NetworkNames[4].empty() ? "Custom (not set)" : urls.NetworkNames[4];
    menu_.SetCaption(kLastCustomCmd, customName);
    menu_.SetCaption(kDownloadCustomCmd, customName);
    menu_.SetEnabled(kDownloadCustomCmd, session_->CustomNetworkSet() && activityState_ == 0);
    const int items[] = {kLastVatsimWebCmd, kLastVatsimCmd, kLastIvaoCmd, kLastCustomCmd};
    for (int network = 1; network <= 4; ++network)
        menu_.SetEnabled(items[network - 1],
                         activityState_ == 0 && exists(LastSessionFileName(network, urls.NetworkNames[4])));
}

bool TMainF::FormKeyDown(WPARAM key, bool control) {
    if (key == VK_ESCAPE) {
        session_->Abort();
        return true;
    }
    if (key == VK_RETURN && mapPage_->MapCountriesCbBxKeyDown(GetFocus())) return true;
    if (key == VK_F10 && control) {
        session_->LoadWhoIsOnlinePage();  // asks first
        AfterLoadCommand();
        return true;
    }
    if (key == VK_F1) {
        const int page = pageControl1_.ActivePage();
        const std::string help = programFolder_ + "orvalink.hlp";
        if (NetworkData.CurrentNetwork == 0) {
            if (page == kMapPage) WinHelpA(Handle(), help.c_str(), HELP_CONTEXT, 27);
            else WinHelpA(Handle(), help.c_str(), HELP_FINDER, 0);
        } else {
            int context = page;
            switch (page) {
                case 0: context = 14; break;
                case 4: context = 15; break;
                case 5: context = 4; break;
                case 6: context = 18; break;
                case 7:
                case 8: context = page - 2; break;
                case 9: context = 27; break;
                default: break;
            }
            WinHelpA(Handle(), help.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(context));
        }
        return true;
    }
    return false;
}


void TMainF::OpenDataFile() {
    FileDialogRequest request;
    request.title = "Load data from file";
    request.filter = "Network data files (*.srv;*.sat;*.iva;*.cus)|*.srv;*.sat;*.iva;*.cus|All files (*.*)|*.*";
    request.folder = programFolder_;
    std::string path;
    if (!FileDialog().ChooseOpen(request, path)) return;
    session_->LoadDataFile(path);
    AfterLoadCommand();
}

void TMainF::SaveDataFile() {
    // The network's filter and default extension (the loader adds it too).
    FileDialogRequest request;
    request.title = "Save data to file";
    request.filter = SaveFilter(NetworkData.CurrentNetwork);
    request.defaultExtension = SaveExtension(NetworkData.CurrentNetwork);
    request.folder = programFolder_;
    std::string path;
    if (!FileDialog().ChooseSave(request, path)) return;
    session_->SaveDataFile(path);
}

void TMainF::ExportServers() {
    FileDialogRequest request;
    request.title = "Export server IP addresses";
    request.filter = "Text files (*.txt)|*.txt";
    request.folder = settings_.IpaddrPath.empty() ? programFolder_ : settings_.IpaddrPath;
    request.fileName = "ipaddr.txt";
    std::string path;
    if (!FileDialog().ChooseSave(request, path)) return;
    session_->ExportServerList(path);
}

ServerErrorAnswer TMainF::AskServerError(const ServerErrorQuestion& question) {
    const int network = session_->Loader().State.CurrentNetwork;
    TNetworkUrls& urls = session_->Urls();
    std::vector<std::string> servers;
    excludedScratch_.assign(static_cast<std::size_t>(kMaxDataServers), 0);
    if (network >= 0 && network < kNetworkSlots) {
        for (int i = 1; i <= urls.DataServerCount[network] && i <= kMaxDataServers; ++i) {
            servers.push_back(urls.DataServerUrls[network][i]);
            excludedScratch_[static_cast<std::size_t>(i - 1)] = urls.DataServerExcluded[network][i] ? 1 : 0;
        }
    }
    errServF_->SetDataServers(servers, &excludedScratch_, urls.WhoIsOnlineUrl);
    ServerErrorAnswer answer = errServF_->Ask(question);
    if (network >= 0 && network < kNetworkSlots)
        for (std::size_t i = 0; i < servers.size(); ++i)
            urls.DataServerExcluded[network][i + 1] = excludedScratch_[i] != 0;
    return answer;
}


void TMainF::FillAllPages(int mode, const std::string& text) {
    voicePage_->FillVoiceServers(NetworkData);
    WorkLists.Clear();
    if (NetworkData.BookingMode) {
        const int basis = NetworkData.BookingTimesLocal;
        ConvertBookingTimes(NetworkData, bookingPanel_->TimesItem(), SystemClock().Now().biasMinutes);
        // Bookings near midnight moved to other days: the day lists follow.
        if (mode == 4 && basis != NetworkData.BookingTimesLocal) bookingPanel_->Rebuild();
    }
    if (mode != 4) SetupBookingModeView();
    IdentifyAtcPositions(NetworkData, WorkLists, *this,
                         [](const std::string& date) { return InBookingDateRange(NetworkData, date); });
    const std::int64_t now = ToUnixSeconds(SystemClock().Now().utc);
    pilotsPage_->Fill(FillPilotsPage(NetworkData, now));
    IdentifyFlights(NetworkData, WorkLists, *this);

    menu_.SetEnabled(kSaveToFileCmd, true);
    menu_.SetEnabled(kExportIpaddrCmd, !NetworkData.BookingMode);
    SetStatusPanel(0, " Filling pages...");
    ProcessMessages();

    controllersPage_->Fill(FillControllersPage(NetworkData, now, [](const std::string& code) {
        return FirName(code, true);
    }));
    overviewPage_->Fill(WorkLists);
    places_->AfterLoad();
    if (!selection_.SelectionName().empty()) FillSelectedPage();
    if (mode != 4) serversPage_->BuildServersPage(NetworkData);
    // In booking mode the servers page lists the network's vACCs.
    pageControl1_.SetPageCaption(kServersPage, NetworkData.BookingMode ? "VACCs" : "Network Servers");

    const std::string status = DataStatusText(mode, text, ShownNetworkName(), NetworkData.DataStamp);
    SetStatusPanel(0, status);
    SetStatusPanel(2, ConnectedCountText(NetworkData.BookingMode, NetworkData.AtcCount + NetworkData.PilotCount));
    SheetShow(pageControl1_.ActivePage());
    mapPage_->DataReplaced(pageControl1_.ActivePage() == kMapPage);
    EndDataProcessing();
    gauge_->Exchange().WriteStationFile();
    notify_->CheckSelectedAtcChanges(SelectedControllers());
}

std::string TMainF::ShownNetworkName() const {
    if (!NetworkData.LoadedNetworkName.empty()) return NetworkData.LoadedNetworkName;
    const int network = NetworkData.CurrentNetwork;
    return network >= 0 && network < kNetworkSlots ? session_->Urls().NetworkNames[network] : "";
}

TGaugeExchange& TMainF::Gauge() { return gauge_->Exchange(); }

// ---- What the loads show ----------------------------------------------------

std::string TMainF::StatusPanel(int index) const { return const_cast<TMainF*>(this)->statusBar1_.PanelText(index); }
void TMainF::SetStatusPanel(int index, const std::string& text) { statusBar1_.SetPanelText(index, text); }
void TMainF::ShowProgressBar(bool visible) { statusBar1_.Progress().SetVisible(visible); }
void TMainF::SetProgressPosition(int percent) { statusBar1_.Progress().SetPosition(percent); }
void TMainF::StartLoadingBlink() {
    loadLbl_.SetText(activityState_ == 3 ? "Pinging" : "Loading");
    loadLbl_.SetVisible(true);
    timer3_.Start();
}
void TMainF::StopLoadingBlink() {
    loadLbl_.SetVisible(false);
    timer3_.Stop();
}
bool TMainF::WindowHidden() const { return !IsWindowVisible(Handle()); }
void TMainF::SetTrayTip(const std::string& text) {
    if (tray_ && WindowHidden()) tray_->ShowTip(text);
}
void TMainF::ShowErrorInTray() {
    if (tray_) tray_->ShowError();
}
void TMainF::SetActivityState(int state) {
    activityState_ = state;
    if (tray_ && WindowHidden()) tray_->ShowActivityInTray(2);
}
bool TMainF::ProgramIdle() const {
    return orvalink::ProgramIdle({activityState_, loadsRunning_ > 0 || session_->LoadRunning(), dataProcessing_});
}
bool TMainF::ServerWarningVisible() const { return errServF_ && IsWindowVisible(errServF_->Handle()); }
bool TMainF::ProcessMessages() {
    return winui::MessagePump::ProcessMessages() == winui::PumpResult::Continue && !Closing();
}
bool TMainF::WaitUntilShown() {
    // In the tray: the question waits until the user brings the window back
    // (or the program closes), so it never opens over the simulator.
    winui::MessagePump::WaitUntil([this] { return !WindowHidden() || Closing(); });
    return ProcessMessages();
}

void TMainF::SetNetworkControlsEnabled(bool enabled) {
    for (int id : {kDownloadVatsimCmd, kDownloadIvaoCmd, kLoadFromFileCmd}) menu_.SetEnabled(id, enabled);
    // Outside an activity, save and export need data on show.
    const bool data = enabled && NetworkData.CurrentNetwork != 0 && !session_->Loader().State.ShownData.empty();
    menu_.SetEnabled(kSaveToFileCmd, data);
    menu_.SetEnabled(kExportIpaddrCmd, data && !NetworkData.BookingMode);
    abortBtn_.SetEnabled(!enabled);
    customUpDwn_.SetEnabled(enabled);
    places_->Airport().MetarB().SetEnabled(enabled && NetworkData.CurrentNetwork != 0);
    places_->SetQuickButtonsLocked(!enabled);
    // No weather request of the menu while a transfer runs.
    menu_.SetSubMenuEnabled(metarsMenu_, enabled);
    DrawMenuBar(Handle());
    // The weather button and the menu item it stands for.
    toolBar1_.SetNetworkIdle(enabled);
    menu_.SetEnabled(kIcaoReq1Cmd, enabled);
    vatsimButton_.SetEnabled(enabled);
    ivaoButton_.SetEnabled(enabled);
    const bool customSet = session_->CustomNetworkSet();
    customButton_.SetEnabled(enabled && customSet);
    menu_.SetEnabled(kDownloadCustomCmd, enabled && customSet);
    for (const auto& page : pages_)
        if (page) page->EnableNetworkControls(enabled);
}

void TMainF::BeginNetworkActivity() {
    StartLoadingBlink();
    SetNetworkControlsEnabled(false);
    UpdateLastSessionItems();
    ProcessMessages();
}

void TMainF::EndNetworkActivity() {
    if (gauge_ && gauge_->Exchange().HasDeferred()) PostMessageA(Handle(), kGaugeDeferredMessage, 0, 0);
    if (tray_) tray_->ActivityEnded();
    StopLoadingBlink();
    SetNetworkControlsEnabled(true);
    UpdateLastSessionItems();
    ProcessMessages();
    ShowProgressBar(false);
    // Posted last, so the activity has returned before the close runs.
    if (closeRequested_) PostMessageA(Handle(), kActivityEndedMessage, 0, 0);
}

void TMainF::BeginDataProcessing() {
    dataProcessing_ = true;
    toolBar1_.SetDataProcessing(true);
    for (const auto& page : pages_) page->SetBusy(true, NetworkData);
}

void TMainF::EndDataProcessing() {
    dataProcessing_ = false;
    toolBar1_.SetDataProcessing(false);
    for (const auto& page : pages_) page->SetBusy(false, NetworkData);
}

void TMainF::CreateClockWindow() {
    if (!env_.input) {
        ownInput_ = std::make_unique<winui::Win32InputQuery>(Handle());
        env_.input = ownInput_.get();
    }
    clockF_ = std::make_unique<TClockF>(
        ClockWindowParts{settings_, SystemClock(), *env_.input, *env_.prompt, programFolder_ + "orvalink.hlp"});
    clockF_->CreateHidden(Handle());
    places_->Airport().AirportE().onChange = [this] {
        clockF_->AirportEChange(places_->Airport().AirportE().Text());
    };
}

void TMainF::ShowIcaoCodesDialog() {
    CloseDetailsWindows();
    TCodesF codes(env_.shell, programFolder_, programFolder_ + "orvalink.hlp");
    const INT_PTR result = codes.RunModal(Handle());
    if (result > 9999) ShowMapMark(static_cast<int>(result), codes.MapView());
}

void TMainF::ShowMapMark(int mark, const TMapRect& view) {
    NetworkData.MapMark = mark;
    mapPage_->MapSheet().View().SetView(view);
    if (!pageControl1_.PageVisible(kMapPage)) return;  // no map this run
    if (pageControl1_.ActivePage() != kMapPage) {
        pageControl1_.SetActivePage(kMapPage);
        SheetShow(kMapPage);
    }
    mapPage_->Repaint();
}

// The weather window lives from start-up to shut-down; the abort command
// reaches its transfers, which lock the network controls while they run.
void TMainF::CreateMetarWindow() {
    metarF_ = std::make_unique<TMetarF>(MetarWindowParts{session_->Http(), *env_.prompt, *this, SystemClock(),
                                                         programFolder_, &session_->Urls()});
    metarF_->Settings() = MetarSettingsOf(settings_);
    metarF_->onMainControlsLocked = [this](bool locked) { SetNetworkControlsEnabled(!locked); };
    metarF_->onIcaoCodes = [this] { ShowIcaoCodesDialog(); };
    metarF_->CreateHidden(Handle());
    TDataLoader& loader = session_->Loader();
    loader.Hooks.AbortOtherActivity = [this, other = loader.Hooks.AbortOtherActivity](int state) {
        if (state == 4) return metarF_->Retrieval().Abort();
        return other ? other(state) : std::string();
    };
}

// ---- The map and what it reaches ---------------------------------------------

void TMainF::WireMapPage() {
    TMapPage& map = *mapPage_;
    places_->onShowOnMap = [this](MapFocus focus, const std::string& place) {
        if (!pageControl1_.PageVisible(kMapPage)) return false;
        mapPage_->ShowView(MapFocusRect(focus, place, NetworkData));
        ShowMapSheet();
        return true;
    };
    map.prompt = env_.prompt;
    map.onPositionText = [this](const std::string& text) { statusBar1_.SetPanelText(1, text); };
    map.onFlightDetails = [this](int, const std::string& callsign) { ShowFlightDetailsOf(callsign); };
    map.onAtcDetails = [this](int row, const std::string& callsign) { details_->ShowAtcDetailsOfRow(row, callsign); };
    map.onMapSettings = [this] { MapDisplaySettings1Click(); };
    map.selectedPilotRows = [this] { return SelectedPilotRows(); };
    if (!metarF_) return;
    map.Icons().SetWeatherImages(metarF_->StationImages());
    map.weatherView = [this] {
        TMapWeatherView view;
        view.source = metarF_->Retrieval().State.ReportSource;
        view.items = TMapSheet::WeatherItemsOf(metarF_->Stations().Model);
        return view;
    };
    map.onDecodedMetar = [this](int item, const std::string& station, POINT at, bool openLeft, bool openUp) {
        std::vector<std::string> lines;
        if (!metarF_->DecodedReportOf(item, lines)) return;
        TDecMetarF popup(station, lines, at.x, at.y, openLeft, openUp);
        popup.RunModal(Handle());
    };
    map.onGetWeather = [this] { GetWxBtnClick(); };
    map.onWeatherFilter = [this](bool down) { metarF_->FilterBtn1Click(down); };
    map.onWeatherSettings = [this] { metarF_->SettingsBtnClick(); };
    metarF_->onFilterChanged = [this](bool down) { mapPage_->MapToolBar().SetButtonChecked(TMapPage::kFilterBtn2, down); };
    ShowMapAvailability(pageControl1_.PageVisible(kMapPage));
}

// The flight details' map button: the aircraft marked, 7 degrees around it.
void TMainF::FlightDetailsMapClick() {
    const std::string callsign = details_->FDetails().Callsign();
    const int rows = std::min(NetworkData.PilotCount, static_cast<int>(NetworkData.PilotData.size()) - 1);
    int row = 0;
    for (int r = 1; r <= rows && row == 0; ++r) {
        const auto& cells = NetworkData.PilotData[static_cast<std::size_t>(r)];
        if (cells.size() > static_cast<std::size_t>(pcCallsign) && cells[pcCallsign] == callsign) row = r;
    }
    if (row == 0) return;  // the flight has gone since the window opened
    details_->FDetails().Hide();
    ShowMapMark(row, GetAirportZoomRect(NetworkData, std::to_string(row), 7000));
}

void TMainF::ShowMapAvailability(bool mapShown) {
    pageControl1_.SetPageVisible(kMapPage, mapShown);
    noMapImg_.SetVisible(!mapShown);
    // The image stands before the top label while it shows.
    ArrangeLayout();
    // The flight details offer the map only while there is one.
    if (details_) {
        details_->FDetails().onMapClick = nullptr;
        if (mapShown) details_->FDetails().onMapClick = [this] { FlightDetailsMapClick(); };
    }
    if (!mapShown && metarF_) metarF_->onShowOnMap = nullptr;
    if (mapShown && metarF_ && !metarF_->onShowOnMap)
        metarF_->onShowOnMap = [this](const TWeatherMapList& list) {
            mapPage_->ShowWeather(list);
            ShowMapSheet();
        };
}

void TMainF::MapBtnClick() {
    const int page = pageControl1_.ActivePage();
    MapFocus focus = MapFocus::None;
    std::string place;
    if (page == kCountryPage) {
        focus = MapFocus::Country;
        place = places_->Country().CountryCB().SelectedText();
    } else if (page == kFirPage) {
        focus = MapFocus::Fir;
        place = places_->Fir().FirE().Text();
    } else if (page == kAirportPage) {
        focus = MapFocus::Airport;
        place = places_->Airport().AirportE().Text();
    }
    if (!pageControl1_.PageVisible(kMapPage)) return;
    if (page == kSelectedPage) {
        // The selected flights, each marked.
        NetworkData.MapMark = 50000;
        mapPage_->ShowView(GetSelectedFlightsBounds(NetworkData, SelectedPilotRows(), 0.05));
        ShowMapSheet();
        return;
    }
    if (focus == MapFocus::None) return;
    mapPage_->ShowView(MapFocusRect(focus, place, NetworkData));
    ShowMapSheet();
}

std::vector<int> TMainF::SelectedPilotRows() const {
    std::vector<int> rows;
    for (const ListItem& item : selectedPage_->Model().pilots.Items()) rows.push_back(item.row);
    return rows;
}

void TMainF::ShowMapSheet() {
    if (!pageControl1_.PageVisible(kMapPage)) return;
    if (pageControl1_.ActivePage() == kMapPage) {
        mapPage_->Repaint();
        return;
    }
    pageControl1_.SetActivePage(kMapPage);
    SheetShow(kMapPage);
}

void TMainF::ShowFlightDetailsOf(const std::string& callsign) {
    for (winui::ListView* list : {&pilotsPage_->Upper(), &pilotsPage_->Lower()}) {
        const std::vector<ListItem>& items = list->Model().Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].Text(1) != callsign) continue;
            list->SelectIndex(static_cast<int>(i));
            details_->ShowFlightDetails(*list, list == &pilotsPage_->Upper());
            return;
        }
    }
}

void TMainF::GetWxBtnClick() {
    if (!metarF_) return;
    mapPage_->ShowBusyCursor(true);
    if (IsIconic(metarF_->Handle())) ShowWindow(metarF_->Handle(), SW_RESTORE);
    const char separator = metarF_->Retrieval().State.ReportSource == 2 ? '*' : '/';
    metarF_->SetRequestText(mapPage_->VisibleRegionPrefixes(separator));
    mapPage_->SetWeatherMode(true);
    // Shown for the first time it takes the network's weather source, as
    // its own opening does.
    if (IsWindowVisible(metarF_->Handle())) metarF_->ShowWeatherWindow();
    else metarF_->FormShow(NetworkData.CurrentNetwork);
    metarF_->MetarE1KeyPress();
    if (!metarF_->Stations().Model.Empty()) ShowWindow(metarF_->Handle(), SW_MINIMIZE);
    mapPage_->ShowBusyCursor(false);
    mapPage_->Repaint();
}

void TMainF::MapDisplaySettings1Click() {
    TMapPage& map = *mapPage_;
    std::vector<std::string> regions = map.MapSheet().Regions();
    if (regions.empty()) regions = BuildMapRegionList(CountryNames);
    TMapF dialog(LoadMapSettingsForm(settings_, regions, map.MapSheet().Layers().ToString(),
                                     map.MapSheet().Display().font, map.ChosenRegion(),
                                     settings_.QuickButtonCountries[0]),
                 map.Icons().ToolbarImages().Handle(), programFolder_ + "orvalink.hlp");
    if (onMapSettings) onMapSettings(dialog);
    if (dialog.RunModal(Handle()) != IDOK) return;
    const bool wasEnabled = settings_.EnableMap != 0;
    const TMapSettingsOutcome outcome = StoreMapSettingsForm(dialog.Form(), settings_);
    map.ApplySettings(settings_, false);
    if (wasEnabled && outcome.disabled && pageControl1_.ActivePage() == kMapPage) {
        pageControl1_.SetActivePage(kOverviewPage);
        SheetShow(kOverviewPage);
    }
    if (outcome.enableChanged) ShowMapAvailability(map.LoadWorldMap(programFolder_, settings_, *env_.prompt, kTopPanelHeight));
    if (pageControl1_.PageVisible(kMapPage) && pageControl1_.ActivePage() == kMapPage) map.Repaint();
}

// ---- Options ------------------------------------------------------------------

IFolderDialog& TMainF::FolderDialog() {
    if (env_.folderDialog) return *env_.folderDialog;
    if (!ownFolderDialog_) ownFolderDialog_ = std::make_unique<winui::Win32FolderDialog>(Handle());
    return *ownFolderDialog_;
}

IColorDialog& TMainF::ColorDialog() {
    if (env_.colorDialog) return *env_.colorDialog;
    if (!ownColorDialog_) ownColorDialog_ = std::make_unique<winui::Win32ColorDialog>(Handle());
    return *ownColorDialog_;
}

void TMainF::ConnectionParameters1Click() {
    CloseDetailsWindows();
    TDataLoader& loader = session_->Loader();
    TAutosaveState autosave{loader.State.AutosaveEnabled, loader.State.AutosaveCounter};
    TConnectF dialog(*env_.prompt, FolderDialog(), programFolder_ + "orvalink.hlp", programFolder_,
                     ConnectValuesFrom(settings_, autosave));
    if (dialog.RunModal(Handle()) != IDOK) return;
    const TConnectValues& values = dialog.Values();
    StoreConnectValues(values, settings_, autosave);
    loader.State.AutosaveEnabled = autosave.Enabled;
    loader.State.AutosaveCounter = autosave.Counter;
    ApplyProxy();
    WriteTeamSpeakConfig(settings_);
    session_->ApplyLoadSettings(settings_);
    // The preset table may have changed under the same choice: it is
    // applied again either way (a running load keeps the one it has).
    const int position = values.SelectedNetwork < 0 ? 0 : values.SelectedNetwork;
    if (CustomUpDwnChangingEx(position)) customUpDwn_.SetPosition(position);
    ShowAutoloadMode();
    ApplyReloadTimer();
}

void TMainF::DisplayPreferences1Click() {
    CloseDetailsWindows();
    TPrefF dialog(ColorDialog(), programFolder_ + "orvalink.hlp", PrefValuesFrom(settings_));
    if (dialog.RunModal(Handle()) != IDOK) return;
    const bool airportListChanged = StorePrefValues(dialog.Values(), settings_);
    ApplyListColors();
    session_->ApplyLoadSettings(settings_);  // robots and prefiled: at the next load
    if (airportListChanged) {
        places_->AirportListModeChanged();
        SheetShow(pageControl1_.ActivePage());
    }
}

void TMainF::WeatherDisplaySettings1Click() {
    CloseDetailsWindows();
    if (metarF_) metarF_->SettingsBtnClick();
}

bool TMainF::CustomUpDwnChangingEx(int v) {
    const bool busy = activityState_ != 0 || session_->LoadRunning();
    const TCustomNetworkChoice choice = CustomNetworkChoice(settings_, v, busy);
    if (choice.Refused || !session_->SelectCustomNetwork(choice.Selected, choice.Name, choice.Url)) {
        MessageBeep(MB_OK);
        return false;
    }
    settings_.SelectedNetwork = choice.Selected;
    settings_.CustomNetworkName = choice.Name;
    customButton_.SetText(choice.ButtonEnabled ? choice.Name : "Custom");
    customButton_.SetHint(choice.Hint);
    customButton_.SetEnabled(choice.ButtonEnabled);
    UpdateLastSessionItems();
    return true;
}

void TMainF::ApplyListColors() {
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists()) {
            if (IsControllerList(list.id))
                list.view->SetColors(settings_.ControllersBackColor, settings_.ControllersFontColor);
            else if (IsPilotList(list.id))
                list.view->SetColors(settings_.PilotsBackColor, settings_.PilotsFontColor);
        }
    overviewPage_->OverviewTV().SetColors(settings_.ControllersBackColor, settings_.ControllersFontColor);
}

void TMainF::ApplyReloadTimer() {
    const int gaugeMode = gauge_ ? gauge_->Exchange().Link().GaugeFsState : 3;
    const bool runs = AutoReloadTimerRuns(settings_.GaugeOutput, gaugeMode, settings_.AutoloadWhenMinimized,
                                          settings_.AutoloadWhenRestored, settings_.AutoloadInterval);
    if (runs) timer2_.SetInterval(settings_.AutoloadInterval * 60000);
    timer2_.SetEnabled(runs);
}

// ---- The bookings view ----------------------------------------------------------

void TMainF::SetupBookingModeView() {
    const bool booking = NetworkData.BookingMode;
    pageControl1_.SetPageVisible(kFlightsPage, !booking);
    pageControl1_.SetPageVisible(kVoicePage, !booking);
    pageControl1_.SetPageCaption(kServersPage, booking ? "VACCs" : "Network Servers");
    for (const auto& page : pages_) page->SetBookingMode(booking);
    // The schedule has widths of its own; the live ones come back after it.
    if (booking && !bookingView_) liveColumnWidths_ = columnWidths_;
    if (!booking && bookingView_) columnWidths_ = liveColumnWidths_;
    bookingView_ = booking;
    bookingPanel_->SetVisible(booking);
    if (booking) {
        bookingPanel_->Setup();
        RECT window{};
        GetWindowRect(Handle(), &window);
        SetDefaultColumnWidths(columnWidths_, window.right - window.left, true);
    }
    ShowControllerCaptions();
    ShowColumnWidths();
    ArrangeLayout();
}

// ---- The Selected Details page -------------------------------------------

bool TMainF::Busy() const { return activityState_ != 0 || (session_ && session_->LoadRunning()); }

void TMainF::LoadDefaultSelection() {
    const std::string name = settings_.SelectionDefinitions;
    const std::string path = programFolder_ + name + ".sel";
    if (name.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        settings_.SelectionDefinitions.clear();
    } else {
        // A damaged default is reported and kept, so the user can mend it.
        std::string error;
        if (!selection_.Load(path, name, &error)) env_.prompt->Show(PromptKind::Error, PromptButtons::Ok, error);
    }
    ListSelectionFiles();
}

void TMainF::ListSelectionFiles() {
    selectedPage_->ShowSelectionFiles(
        orvalink::ListSelectionFiles(programFolder_, settings_.SelectionDefinitions, selection_.SelectionName()));
}

void TMainF::FillSelectedPage() {
    TSelectedPage& page = *selectedPage_;
    page.Fill(orvalink::FillSelectedPage(controllersPage_->Model(), pilotsPage_->Model(), NetworkData,
                                         selection_.Definitions()));
    pageControl1_.SetPageCaption(kSelectedPage, page.Model().Caption());
    page.SetBusy(false, NetworkData);
}

void TMainF::SelectionChanged() {
    if (Busy()) {
        // The page keeps its contents until the load's own fill.
        MessageBeep(MB_OK);
        return;
    }
    FillSelectedPage();
    if (gauge_) gauge_->Exchange().WriteStationFile();
    if (pageControl1_.ActivePage() == kSelectedPage) SheetShow(kSelectedPage);
}

void TMainF::SelCBChange() {
    const std::string item = selectedPage_->ChosenItem();
    if (item.empty()) return;
    const std::string name = item.substr(1);
    const std::string path = programFolder_ + name + ".sel";
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        env_.prompt->Show(PromptKind::Warning, PromptButtons::Ok, "File " + path + " does not exist");
        ListSelectionFiles();
        return;
    }
    std::string error;
    if (!selection_.Load(path, name, &error)) {
        // The set in force stays, and the combo shows it again.
        env_.prompt->Show(PromptKind::Error, PromptButtons::Ok, error);
        ListSelectionFiles();
        return;
    }
    selectedPage_->DefSelChkb().SetEnabled(true);
    selectedPage_->DefSelChkb().SetChecked(item[0] == '*');
}

void TMainF::DefSelChkbClick() {
    winui::CheckBox& box = selectedPage_->DefSelChkb();
    if (selectedPage_->ChosenItem().empty()) {
        box.SetChecked(false);
        return;
    }
    if (box.Checked()) {
        settings_.SelectionDefinitions = selection_.SelectionName();
        selectedPage_->MarkChosenAsDefault(true);
    } else if (selectedPage_->ChosenItem()[0] == '*') {
        settings_.SelectionDefinitions.clear();
        selectedPage_->MarkChosenAsDefault(false);
    }
}

void TMainF::SelDefBbtnClick() {
    if (Busy()) {
        MessageBeep(MB_OK);
        return;
    }
    CloseDetailsWindows();
    const std::string remembered = selection_.SelectionName();
    TSelectedF editor(SelectedFParts{*env_.prompt, *env_.input, selection_,
                                     programFolder_, programFolder_ + "orvalink.hlp", CountryNames, AirlineNames,
                                     [this] { ShowIcaoCodesDialog(); }, nullptr});
    // A set saved or loaded in the editor is in force (and shown) at once;
    // OK refreshes once more for a window closed without either.
    if (editor.RunModal(Handle()) == IDOK) SelectionChanged();
    if (selection_.SelectionName() != remembered) ListSelectionFiles();
}

void TMainF::HookPingAndQueryAbort() {
    TDataLoader& loader = session_->Loader();
    voiceLoader_->AbortFlag = &loader.State.AbortRequested;
    loader.Hooks.AbortOtherActivity = [this, other = loader.Hooks.AbortOtherActivity](int state) {
        if (state == 3) {
            pinger_->Stop();
            ShowPageSummary(serversPage_->Summary(NetworkData));
            ProcessMessages();
            return std::string("Pinging aborted");
        }
        if (state == 6) return voiceLoader_->AbortQuery();
        return other ? other(state) : std::string();
    };
}

void TMainF::ShowPageSummary(const SummaryText& summary) {
    statusBar1_.SetPanelText(1, summary.panel);
    topLbl_.SetText(summary.topLabel);
}

void TMainF::PingParameters1Click() {
    CloseDetailsWindows();
    TPingF dialog(*env_.prompt, programFolder_ + "orvalink.hlp", PingParametersOf(settings_));
    if (dialog.RunModal(Handle()) == IDOK) StorePingParameters(settings_, dialog.Params());
}

}  // namespace orvalink
