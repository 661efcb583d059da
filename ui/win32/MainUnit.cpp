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
#include "net/win32/WinsockPlatform.h"
#include "simlink/win32/GaugeMessage.h"
#include "ui/AtisRequest.h"
#include "ui/MainLayout.h"
#include "ui/MetarSettingsLink.h"
#include "ui/PageFilling.h"
#include "ui/PlacePages.h"
#include "ui/SheetSummaries.h"
#include "ui/StartupRules.h"
#include "ui/win32/AboutUnit.h"
#include "ui/win32/CodesUnit.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/MainGauge.h"
#include "ui/win32/MapUnit.h"
#include "ui/win32/SplashUnit.h"
#include "ui/win32/WelUnit.h"
#include "winui/FileDialog.h"
#include "winui/Guard.h"
#include "winui/InputQuery.h"
#include "winui/MessagePump.h"
#include "weather/win32/DecMetarUnit.h"

namespace orvalink {
namespace {

constexpr UINT kFirstPaintMessage = WM_APP + 1;
// Gauge commands kept during an activity are done once it has ended.
constexpr UINT kGaugeDeferredMessage = WM_APP + 2;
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
    if (settings_.UseProxy == 1) {
        httpCli1_.Proxy = settings_.ProxyAddress;
        httpCli1_.ProxyPort = settings_.ProxyPort;
        httpCli1_.ProxyUsername = settings_.ProxyUsername;
        httpCli1_.ProxyPassword = settings_.ProxyPassword;
    }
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
    options.AddItem(kGaugeSettingsCmd, "&Gauge Settings");
    options.AddItem(kCustomizeButtonsCmd, "Customize Country &Buttons");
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
    optColBtn_.Create(self, kOptColBtnId, "Optimize column widths", 600, 4, 150, 26);
    abortBtn_.Create(self, kAbortBtnId, "Abort", 226, 4, 50, 26);
    abortBtn_.SetEnabled(false);
    abortBtn_.onClick = [this] {
        if (session_) session_->Abort();
    };
    topFont_.Reset(CreateFontA(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    mapBtn_.Create(self, kMapBtnId, "Map", 286, 5, 34, 24);
    mapBtn_.SetEnabled(false);
    mapBtn_.onClick = [this] { MapBtnClick(); };
    noMapImg_.Create(self, kNoMapImgId, "", 324, 5, 24, 24, SS_BITMAP | SS_NOTIFY);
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
    topLbl_.Create(self, kTopLblId, "No data", 324, 9, 246, 20);
    topLbl_.SetFont(topFont_.Get());
    loadLbl_.Create(self, kLoadLblId, "Loading", 576, 9, 60, 20);
    loadLbl_.SetVisible(false);
    pageControl1_.Create(self, kPageControlId, 0, kTopPanelHeight, kDesignWidth, 400);
    statusBar1_.Create(self, kStatusBarId);
    statusBar1_.SetPanelWidths({290, 240, 150, 70});
    BuildPages();
    places_->Airport().MetarB().onClick = [this] { MetarBClick(); };
    pageControl1_.onPageShow = [this](int page) {
        if (!keepDetailsOpen_) CloseDetailsWindows();
        SheetShow(page);
    };
    vatsimButton_.onClick = [this] { VATSIMButtonClick(2); };
    ivaoButton_.onClick = [this] { VATSIMButtonClick(3); };
    customButton_.onClick = [this] { VATSIMButtonClick(4); };
    optColBtn_.onClick = [this] { RunCommand(kOptColCmd); };
    timer3_.onTimer = [this] { loadLbl_.SetVisible(!loadLbl_.Visible()); };
}

void TMainF::BuildDetailsWindows() {
    if (env_.shell)
        voiceJoiner_ = std::make_unique<TVoiceJoiner>(settings_, programFolder_ + "tmp.rwc", *env_.shell, *env_.prompt);
    details_ = std::make_unique<TDetailsWindows>(DetailsParts{env_.shell, *env_.prompt, httpSource_, *this,
                                                              session_->Urls(), programFolder_, voiceJoiner_.get()});
    details_->Create(Handle());
    for (const auto& page : pages_)
        for (const TPageView::PageList& list : page->Lists()) details_->WatchList(list.id, *list.view);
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
            const std::vector<ColumnSpec> columns = ListColumnsFor(list.id, NetworkData.BookingMode, false);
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
    pages_[kSelectedPage] =
        std::make_unique<TPlaceholderPage>(kSelectedPage, "Selected Details [0]", SelectedSummary(false, 0, 0));
    pages_[kServersPage] = std::make_unique<TPlaceholderPage>(kServersPage, "Network Servers",
                                                              ServersSummary(false, 0, 0, "", ""));
    pages_[kVoicePage] =
        std::make_unique<TPlaceholderPage>(kVoicePage, "Voice Servers", VoiceServersSummary(0, 0, ""));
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
    SetupHttpClient();
    gauge_ = std::make_unique<TMainGauge>(*this, *env_.prompt, env_.folderDialog, timer5_);
    gauge_->Exchange().SettingsLoaded();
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
    places_->SetupQuickButtons();
    SetSplashProgress(" Almost done...");
    statusBar1_.SetPanelText(0, " No data loaded yet");
    statusBar1_.SetPanelText(2, ConnectedCountText(false, 0));
    ShowAutoloadMode();
    timer2_.SetInterval(settings_.AutoloadInterval * 60000);
    timer2_.SetEnabled(AutoReloadTimerRuns(settings_.GaugeOutput, 3, settings_.AutoloadWhenMinimized,
                                           settings_.AutoloadWhenRestored, settings_.AutoloadInterval));

    const std::string firFile = programFolder_ + "fir.dat";
    if (GetFileAttributesA(firFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
        ReadFirBoundaries(firFile);
    } else {
        env_.prompt->Show(PromptKind::Warning, PromptButtons::Ok, "Fir.dat file not found");
        FreeSplash();
        RequestTermination();
        return;
    }

    statusBar1_.CreateProgress(185, 4, 100, statusBar1_.Height() - 6);
    SetSplashProgress("Reading map data...");
    ShowMapAvailability(mapPage_->LoadWorldMap(programFolder_, settings_, *env_.prompt, kTopPanelHeight));
}

void TMainF::RunFirstPaint() {
    if (settings_.StartupWindow == 2) ShowWindow(Handle(), SW_MINIMIZE);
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
    ReadColumnWidths();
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
    const int pageHeight = client.bottom - kTopPanelHeight - statusHeight;
    pageControl1_.SetBounds(0, kTopPanelHeight, client.right, pageHeight > 0 ? pageHeight : 0);
    pageControl1_.ArrangeSheets();
    optColBtn_.SetBounds(client.right - 154, 4, 150, 26);

    const RECT area = pageControl1_.SheetArea();
    MainLayoutInput in;
    in.windowWidth = window.right - window.left;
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
    const bool focus = NetworkData.CurrentNetwork != 0 && page >= kCountryPage && page <= kAirportPage &&
                       pageControl1_.PageVisible(kMapPage);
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
        case kCustomizeButtonsCmd: places_->CustomizeButtons(Handle()); break;
        case kMapDisplaySettingsCmd: MapDisplaySettings1Click(); break;
        case kIcaoCodesCmd: ShowIcaoCodesDialog(); break;
        case kWorldClockCmd: clockF_->WorldClock1Click(places_->Airport().AirportE().Text()); break;
        case kOptColCmd: {
            RECT window{};
            GetWindowRect(Handle(), &window);
            SetDefaultColumnWidths(columnWidths_, window.right - window.left, false);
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
        case WM_DESTROY:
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
    const LoadOutcome outcome = session_->LoadNetwork(network, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    AfterLoadCommand();
    return outcome;
}

void TMainF::AfterLoadCommand() {
    UpdateLastSessionItems();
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
    WorkLists.Clear();
    IdentifyAtcPositions(NetworkData, WorkLists, *this);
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
    if (mode != 4) ShowControllerCaptions();
    places_->AfterLoad();

    const std::string status = DataStatusText(mode, text, ShownNetworkName(), NetworkData.DataStamp);
    SetStatusPanel(0, status);
    trayTip_ = status;
    SetStatusPanel(2, ConnectedCountText(NetworkData.BookingMode, NetworkData.AtcCount + NetworkData.PilotCount));
    SheetShow(pageControl1_.ActivePage());
    mapPage_->DataReplaced(pageControl1_.ActivePage() == kMapPage);
    EndDataProcessing();
    gauge_->Exchange().WriteStationFile();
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
void TMainF::SetTrayTip(const std::string& text) { trayTip_ = text; }
bool TMainF::ProcessMessages() {
    return winui::MessagePump::ProcessMessages() == winui::PumpResult::Continue && !Closing();
}
bool TMainF::WaitUntilShown() { return ProcessMessages(); }

void TMainF::SetNetworkControlsEnabled(bool enabled) {
    for (int id : {kDownloadVatsimCmd, kDownloadIvaoCmd, kLoadFromFileCmd}) menu_.SetEnabled(id, enabled);
    // Outside an activity, save and export need data on show.
    const bool data = enabled && NetworkData.CurrentNetwork != 0 && !session_->Loader().State.ShownData.empty();
    menu_.SetEnabled(kSaveToFileCmd, data);
    menu_.SetEnabled(kExportIpaddrCmd, data && !NetworkData.BookingMode);
    abortBtn_.SetEnabled(!enabled);
    places_->Airport().MetarB().SetEnabled(enabled && NetworkData.CurrentNetwork != 0);
    vatsimButton_.SetEnabled(enabled);
    ivaoButton_.SetEnabled(enabled);
    const bool customSet = session_->CustomNetworkSet();
    customButton_.SetEnabled(enabled && customSet);
    menu_.SetEnabled(kDownloadCustomCmd, enabled && customSet);
}

void TMainF::BeginNetworkActivity() {
    StartLoadingBlink();
    SetNetworkControlsEnabled(false);
    UpdateLastSessionItems();
    ProcessMessages();
}

void TMainF::EndNetworkActivity() {
    if (gauge_ && gauge_->Exchange().HasDeferred()) PostMessageA(Handle(), kGaugeDeferredMessage, 0, 0);
    StopLoadingBlink();
    SetNetworkControlsEnabled(true);
    UpdateLastSessionItems();
    ProcessMessages();
    ShowProgressBar(false);
}

void TMainF::BeginDataProcessing() {
    for (const auto& page : pages_) page->SetBusy(true, NetworkData);
}

void TMainF::EndDataProcessing() {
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

void TMainF::ShowMapAvailability(bool mapShown) {
    pageControl1_.SetPageVisible(kMapPage, mapShown);
    noMapImg_.SetVisible(!mapShown);
    // The image stands before the top label while it shows.
    topLbl_.SetBounds(mapShown ? 324 : 352, 9, mapShown ? 246 : 218, 20);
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
    if (focus == MapFocus::None || !pageControl1_.PageVisible(kMapPage)) return;
    mapPage_->ShowView(MapFocusRect(focus, place, NetworkData));
    ShowMapSheet();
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

}  // namespace orvalink
