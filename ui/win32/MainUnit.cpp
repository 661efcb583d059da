#include "ui/win32/MainUnit.h"

#include <commctrl.h>
#include <commdlg.h>

#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "data/TextUtils.h"
#include "data/Version.h"
#include "data/win32/ProfileStore.h"
#include "ui/ListColumns.h"
#include "ui/ListSort.h"
#include "ui/MainLayout.h"
#include "ui/SheetSummaries.h"
#include "ui/StartupRules.h"
#include "data/Analysis.h"
#include "data/DataFiles.h"
#include "data/WhoIsOnline.h"
#include "data/GlobalUnit.h"
#include "net/win32/WinsockPlatform.h"
#include "ui/win32/AboutUnit.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/Glyphs.h"
#include "ui/win32/SplashUnit.h"
#include "ui/win32/WelUnit.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

constexpr UINT kFirstPaintMessage = WM_APP + 1;
constexpr int kTopPanelHeight = 34;

const char* const kPageCaptions[10] = {"ATC Overview",        "All Controllers",   "All Pilots",
                                       "Country Details",     "FIR/ARTCC Details", "Airport Details",
                                       "Selected Details [0]", "Network Servers",  "Voice Servers",
                                       "Map"};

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

bool TSheet::CreateSheet(HWND parent) {
    return Create("TSheet", "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 0, 0, 10, 10,
                  parent);
}

TMainF::TMainF(MainEnvironment environment)
    : env_(std::move(environment)),
      columnWidths_(DesignColumnWidths()),
      httpCli1_(WinsockPlatform()),
      urls_(NetworkUrls()) {
    // The program's folder, lower-cased, with its trailing backslash.
    programFolder_ = LowerCase(ExtractFilePath(env_.programPath));
    settingsFile_ = SettingsFileName(env_.programPath);
}

TMainF::~TMainF() {
    if (topFont_) DeleteObject(topFont_);
}

void TMainF::SetupLoader() {
    // The HTTP client's fixed request fields.
    httpCli1_.Agent = "Mozilla/3.0 (compatible)";
    httpCli1_.Accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    httpCli1_.NoCache = true;
    loader_ = std::make_unique<TDataLoader>(guardedHttp_, *env_.prompt, *this, SystemRandom(), SystemClock(), urls_,
                                            programFolder_);
    // Built in place: the parser is an aggregate of references.
    parser_.reset(new StatusParser{NetworkData, *this, *this, SystemClock(), StatusParseSettings(),
                                   loader_->DataFilePath()});
    loader_->Hooks.ParseStatusFile = [this](int mode, int& server) {
        NetworkData.CurrentNetwork = loader_->State.CurrentNetwork;
        NetworkData.ShownNetwork = loader_->State.ShownNetwork;
        parser_->settings.ShowRobotPilots = settings_.ShowRobotPilots;
        parser_->settings.ShowPrefiled = settings_.ShowPrefiled;
        parser_->settings.OutdatedDataWarning = settings_.OutdatedDataWarning;
        parser_->settings.ExtraRW = settings_.ExtraRW;
        const int result = parser_->ParseStatusFile(mode, server);
        loader_->State.DataStamp = NetworkData.DataStamp;
        loader_->State.LoadedNetworkName = NetworkData.LoadedNetworkName;
        loader_->State.BookingMode = NetworkData.BookingMode;
        return result;
    };
    loader_->Hooks.FillAllPages = [this](int mode, const std::string& text) {
        // A download without a time of its own is dated by the loader.
        NetworkData.DataStamp = loader_->State.DataStamp;
        FillAllPages(mode, text);
    };
    loader_->Hooks.CommitWebPage = [this](const WebPageData& page) {
        // The page's tables hold rows from 1, as the data tables do.
        NetworkData.ServerData = page.servers;
        NetworkData.ServerCount = page.serverCount;
        NetworkData.AtcData = page.controllers;
        NetworkData.AtcCount = page.controllerCount;
        NetworkData.PilotData = page.pilots;
        NetworkData.PilotCount = page.pilotCount;
        NetworkData.BookingMode = false;
        NetworkData.LoadedNetworkName.clear();
        NetworkData.DataStamp = loader_->State.DataStamp;
        NetworkData.CurrentNetwork = 1;
    };
    loader_->Hooks.VoiceServerCount = [](int network) { return VoiceServerCountOf(NetworkData, network); };
    loader_->Hooks.ClearVoiceServers = [](int network) {
        if (network >= 1 && network <= kNetworkCount) NetworkData.VoiceServerCount[network] = 0;
    };
    loader_->Hooks.StoreVoiceServers = [this](int network, const std::vector<VoiceServerEntry>& servers) {
        if (network < 1 || network > kNetworkCount) return;
        int count = 0;
        for (const VoiceServerEntry& entry : servers) {
            if (count >= kVoiceServersPerNetwork) break;
            TVoiceServer& row = NetworkData.VoiceServers[network][++count];
            row[vsAddress] = entry.address;
            row[vsLocation] = entry.location;
            row[vsName] = entry.name;
            row[vsClientsAllowed] = entry.clientsAllowed;
            row[vsType] = entry.type;
        }
        NetworkData.VoiceServerCount[network] = count;
        AddExtraVoiceServer(NetworkData, network, settings_.ExtraRW);
    };
}

// Locator addresses and the custom network from the settings.
void TMainF::ApplyNetworkSettings() {
    urls_ = TNetworkUrls{};
    SetBuiltInUrls(urls_);
    if (!settings_.VatsimLocatorUrl.empty()) urls_.LocatorUrls[2] = settings_.VatsimLocatorUrl;
    if (!settings_.IvaoLocatorUrl.empty()) urls_.LocatorUrls[3] = settings_.IvaoLocatorUrl;
    const int preset = settings_.SelectedNetwork;
    if (preset >= 0 && preset < kNetworkPresetCount) {
        urls_.LocatorUrls[4] = settings_.PresetUrls[preset];
        urls_.NetworkNames[4] = settings_.PresetNames[preset];
    }
    loader_->Settings.OutdatedDataWarning = settings_.OutdatedDataWarning;
    loader_->Settings.AutosavePath = settings_.AutosavePath;
    loader_->Settings.AutosavePrefix = settings_.AutosavePrefix;
    loader_->Settings.SelectedNetwork = settings_.SelectedNetwork;
    const bool customSet = !urls_.LocatorUrls[4].empty() && !urls_.NetworkNames[4].empty();
    customButton_.SetEnabled(customSet);
    if (customSet) customButton_.SetText(urls_.NetworkNames[4]);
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
    FormCreate();
    if (terminate_) return true;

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
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU download = CreatePopupMenu();
    AppendMenuA(download, MF_STRING, kDownloadVatsimCmd, "&VATSIM");
    AppendMenuA(download, MF_STRING, kDownloadIvaoCmd, "&IVAO");
    AppendMenuA(download, MF_STRING | MF_GRAYED, kDownloadCustomCmd, "Custom (not set)");
    HMENU last = CreatePopupMenu();
    AppendMenuA(last, MF_STRING | MF_GRAYED, kLastVatsimWebCmd, "VATSIM (&Webpage)");
    AppendMenuA(last, MF_STRING | MF_GRAYED, kLastVatsimCmd, "&VATSIM");
    AppendMenuA(last, MF_STRING | MF_GRAYED, kLastIvaoCmd, "&IVAO");
    AppendMenuA(last, MF_STRING | MF_GRAYED, kLastCustomCmd, "Custom (not set)");
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(download), "&Download Data");
    AppendMenuA(file, MF_STRING, kLoadFromFileCmd, "&Load from File");
    AppendMenuA(file, MF_STRING | MF_GRAYED, kSaveToFileCmd, "&Save to File");
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(last), "Last &Sessions");
    AppendMenuA(file, MF_STRING | MF_GRAYED, kExportIpaddrCmd, "E&xport ipaddr.txt");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, kExitCmd, "&Exit");
    HMENU help = CreatePopupMenu();
    AppendMenuA(help, MF_STRING, kHelpTopicsCmd, "&Help topics (F1)");
    AppendMenuA(help, MF_STRING, kAboutCmd, "&About");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
    SetMenu(Handle(), bar);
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
    abortBtn_.onClick = [this] { loader_->AbortBtnClick(); };
    topFont_ = CreateFontA(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    topLbl_.Create(self, kTopLblId, "No data", 286, 9, 280, 20);
    topLbl_.SetFont(topFont_);
    loadLbl_.Create(self, kLoadLblId, "Loading", 576, 9, 60, 20);
    loadLbl_.SetVisible(false);
    pageControl1_.Create(self, kPageControlId, 0, kTopPanelHeight, kDesignWidth, 400);
    statusBar1_.Create(self, kStatusBarId);
    statusBar1_.SetPanelWidths({290, 240, 150, 70});
    BuildSheets();
    pageControl1_.onPageShow = [this](int page) { SheetShow(page); };
    vatsimButton_.onClick = [this] { VATSIMButtonClick(2); };
    ivaoButton_.onClick = [this] { VATSIMButtonClick(3); };
    customButton_.onClick = [this] { VATSIMButtonClick(4); };
    optColBtn_.onClick = [this] { OnCommand(kOptColCmd); };
    timer3_.onTimer = [this] { loadLbl_.SetVisible(!loadLbl_.Visible()); };
}

void TMainF::BuildSheets() {
    for (int page = 0; page < 10; ++page) {
        sheets_[page] = std::make_unique<TSheet>();
        sheets_[page]->CreateSheet(Handle());
        pageControl1_.AddPage(page, kPageCaptions[page], sheets_[page]->Handle());
    }
    overviewTV_.Create(sheets_[kOverviewPage]->Handle(), kOverviewTvId, 0, 0, 100, 100);

    HWND controllers = sheets_[kControllersPage]->Handle();
    atcGB1_.Create(controllers, 0, "Active ATC", 0, 0, 100, 100, BS_GROUPBOX);
    atcGB2box_.Create(controllers, 0, "Observers / Unidentified Callsigns", 0, 0, 100, 100, BS_GROUPBOX);
    HWND flights = sheets_[kFlightsPage]->Handle();
    pilGB0_.Create(flights, 0, "Flights", 0, 0, 100, 100, BS_GROUPBOX);
    pilGB2box_.Create(flights, 0, "No Flight Plans Filed", 0, 0, 100, 100, BS_GROUPBOX);
    for (const ShownList& shown : shownLists_) {
        shown.view->Create(IsPilotList(shown.list) ? flights : controllers, shown.id, 0, 0, 100, 100);
        shown.view->SetColumns(ListSpecOf(shown.list).columns);
        const int id = shown.id;
        shown.view->onColumnClick = [this, id](int column) { SortListByColumn(id, column); };
    }

    // Pictures: the tree's list has no flags yet, so the position types
    // start at 0.
    CreateControllerImages(atcImages_);
    CreatePilotImages(pilotImages_);
    CreatePositionTypeImages(treeImages_);
    positionImageOffset_ = 0;
    atcLV1_.SetSmallImages(atcImages_.Handle());
    atcLV2_.SetSmallImages(atcImages_.Handle());
    pilLV1_.SetSmallImages(pilotImages_.Handle());
    pilLV2_.SetSmallImages(pilotImages_.Handle());
    overviewTV_.SetImages(treeImages_.Handle());
}

void TMainF::SortListByColumn(int listId, int column) {
    const ListId which = Shown(listId).list;
    const bool pilots = IsPilotList(which);
    sortColumn_ = column;
    auto rowOf = [pilots](int row) -> const std::vector<std::string>* {
        const TTextTable& table = pilots ? NetworkData.PilotData : NetworkData.AtcData;
        return row >= 1 && static_cast<std::size_t>(row) < table.size() ? &table[static_cast<std::size_t>(row)]
                                                                         : nullptr;
    };
    List(listId).UpdateModel([&](ListModel& model) {
        SortListModel(model, ListSortContext{which, column, NetworkData.BookingMode, rowOf});
    });
}

const TMainF::ShownList& TMainF::Shown(int id) const {
    for (const ShownList& shown : shownLists_)
        if (shown.id == id) return shown;
    return shownLists_[0];
}

void TMainF::ShowColumnWidths() {
    for (const ShownList& shown : shownLists_) shown.view->SetColumnWidths(columnWidths_[ListIndex(shown.list)]);
}

void TMainF::ReadColumnWidths() {
    for (const ShownList& shown : shownLists_) columnWidths_[ListIndex(shown.list)] = shown.view->ColumnWidths();
}

winui::ListView& TMainF::List(int id) { return *Shown(id).view; }

void TMainF::FormCreate() {
    SetSplashProgress("Initializing...");
    gaugeMessage_ = RegisterWindowMessageA("olgauge");
    SetCaption(kMainCaption);
    // The tables and work lists start empty, with their first sizes: no data.
    NetworkData = TNetworkData{};
    WorkLists.Clear();

    SetSplashProgress(" Setting user preferences...");
    ProfileStore store(settingsFile_);
    LoadSettings(store, settings_, programFolder_);
    SetupLoader();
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
}

void TMainF::RunFirstPaint() {
    if (settings_.StartupWindow == 2) ShowWindow(Handle(), SW_MINIMIZE);
    ArrangeLayout();
    if (settings_.DefaultColumnWidths == 1) OnCommand(kOptColCmd);
    FreeSplash();
    if (settings_.ShowWelcomeScreen == 1 || settings_.Version != kSettingsVersion) {
        TWelF welcome;
        settings_.ShowWelcomeScreen = 1;
        welcome.ShowModal(Handle());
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
    ProfileStore store(settingsFile_);
    if (!SaveSettings(store, settings_, LearnedLocators{}))
        env_.prompt->Show(PromptKind::Error, PromptButtons::Ok, "Cannot write the settings file " + settingsFile_);
    for (const char* name : kWorkingFiles) DeleteFileA((programFolder_ + name).c_str());
    DeleteMatching(programFolder_, "C_*.noa");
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

    const int w = in.countrySheetWidth;
    const int h = in.countrySheetHeight;
    overviewTV_.SetBounds(0, 0, w, h);
    auto placeBox = [](winui::Button& box, winui::ListView& list, int top, int width, int height) {
        box.SetBounds(2, top, width - 4, height);
        list.SetBounds(8, top + 16, width - 16, height > 24 ? height - 22 : 2);
    };
    const int upper = layout.atcGB1Height > 0 ? layout.atcGB1Height : h / 2;
    placeBox(atcGB1_, atcLV1_, 0, w, upper);
    placeBox(atcGB2box_, atcLV2_, upper, w, h - upper);
    const int flightsHeight = layout.pilGB0Height > 0 ? layout.pilGB0Height : h / 2;
    placeBox(pilGB0_, pilLV1_, 0, w, flightsHeight);
    placeBox(pilGB2box_, pilLV2_, flightsHeight, w, h - flightsHeight);
}

void TMainF::FormResize() {
    if (!closing_ && pageControl1_.Handle()) ArrangeLayout();
}

void TMainF::ShowAutoloadMode() {
    statusBar1_.SetPanelText(3, AutoloadModeText(settings_.AutoloadWhenMinimized, settings_.AutoloadWhenRestored));
}

void TMainF::SheetShow(int page) {
    SummaryText summary{statusBar1_.PanelText(1), TopLbl()};
    switch (page) {
        case kOverviewPage: summary = OverviewSummary(NetworkData.BookingMode, overviewCountries_, overviewFirs_); break;
        case kControllersPage:
            summary = ControllersSummary(false, atcLV1_.Model().Count() + observerCount_, observerCount_);
            break;
        case kFlightsPage: summary = PilotsSummary(pilotRows_, noPlanCount_); break;
        case kCountryPage:
        case kFirPage:
        case kAirportPage: summary = PlaceSummary(false, 0, 0, ""); break;
        case kSelectedPage: summary = SelectedSummary(false, 0, 0); break;
        case kServersPage: summary = ServersSummary(false, 0, 0, "", ""); break;
        case kVoicePage: summary = VoiceServersSummary(0, 0, ""); break;
        default: break;  // the map keeps both texts
    }
    if (page != kMapPage) {
        statusBar1_.SetPanelText(1, summary.panel);
        topLbl_.SetText(summary.topLabel);
    }
    if (NetworkData.CurrentNetwork == 0) topLbl_.SetText("No data");
}

void TMainF::ShowControllersPage(const ControllersPage& page) {
    observerCount_ = page.observerCount;
    atcLV1_.SetModel(page.active);
    atcLV2_.SetModel(page.observers);
}

void TMainF::ShowPilotsPage(const PilotsPage& page) {
    noPlanCount_ = page.noPlanCount;
    pilotRows_ = page.flights.Count() + page.noPlan.Count();
    pilLV1_.SetModel(page.flights);
    pilLV2_.SetModel(page.noPlan);
}

void TMainF::OnCommand(int id) {
    switch (id) {
        case kExitCmd: PostMessageA(Handle(), WM_CLOSE, 0, 0); break;
        case kAboutCmd: {
            TAboutF about([this](const std::string& url) {
                if (env_.shell) env_.shell->OpenUrl(url);
            });
            about.ShowModal(Handle());
            break;
        }
        case kHelpTopicsCmd:
            WinHelpA(Handle(), (programFolder_ + "orvalink.hlp").c_str(), HELP_FINDER, 0);
            break;
        case kDownloadVatsimCmd: VATSIMButtonClick(2); break;
        case kLoadFromFileCmd: OpenDataFile(); break;
        case kSaveToFileCmd: SaveDataFile(); break;
        case kExportIpaddrCmd: ExportServers(); break;
        case kLastVatsimWebCmd:
        case kLastVatsimCmd:
        case kLastIvaoCmd:
        case kLastCustomCmd:
            loader_->LastSessionClick(id - kLastVatsimWebCmd + 1);
            AfterLoadCommand();
            break;
        case kDownloadIvaoCmd: VATSIMButtonClick(3); break;
        case kDownloadCustomCmd: VATSIMButtonClick(4); break;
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

LRESULT TMainF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = kMinWidth;
            info->ptMinTrackSize.y = kMinHeight;
            return 0;
        }
        case WM_SIZE:
            FormResize();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(Handle(), &ps);
            EndPaint(Handle(), &ps);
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
        case WM_COMMAND:
            if (lParam == 0) {
                OnCommand(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_CLOSE:
            if (terminate_) {
                // A failed start keeps the stored settings as they are.
                DestroyWindow(Handle());
                return 0;
            }
            if (activityState_ != 0 || loader_->State.LoadRunning) {
                // Let the running activity unwind first; it closes the
                // window when it has returned.
                closeRequested_ = true;
                httpCli1_.Abort();
                return 0;
            }
            FormClose();
            DestroyWindow(Handle());
            return 0;
        case WM_DESTROY:
            winui::MessagePump::SetKeyPreview(nullptr, nullptr);
            PostQuitMessage(0);
            return 0;
    }
    return DefaultHandler(msg, wParam, lParam);
}

// ---- The road of a load ----------------------------------------------------

LoadOutcome TMainF::VATSIMButtonClick(int network) {
    loader_->VATSIMButtonMouseDown((GetKeyState(VK_SHIFT) & 0x8000) != 0);
    const LoadOutcome outcome = loader_->VATSIMButtonClick(network);
    AfterLoadCommand();
    return outcome;
}

void TMainF::SyncLoadState() {
    NetworkData.CurrentNetwork = loader_->State.CurrentNetwork;
    NetworkData.ShownNetwork = loader_->State.ShownNetwork;
}

void TMainF::AfterLoadCommand() {
    SyncLoadState();
    UpdateLastSessionItems();
    if (closeRequested_ && activityState_ == 0 && !loader_->State.LoadRunning) {
        closeRequested_ = false;
        PostMessageA(Handle(), WM_CLOSE, 0, 0);
    }
}

void TMainF::UpdateLastSessionItems() {
    HMENU menu = GetMenu(Handle());
    auto exists = [this](const std::string& name) {
        return !name.empty() && GetFileAttributesA((programFolder_ + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    const std::string customName = urls_.NetworkNames[4].empty() ? "Custom (not set)" : urls_.NetworkNames[4];
    ModifyMenuA(menu, kLastCustomCmd, MF_BYCOMMAND | MF_STRING, kLastCustomCmd, customName.c_str());
    ModifyMenuA(menu, kDownloadCustomCmd, MF_BYCOMMAND | MF_STRING, kDownloadCustomCmd, customName.c_str());
    const bool customSet = !urls_.LocatorUrls[4].empty() && !urls_.NetworkNames[4].empty();
    EnableMenuItem(menu, kDownloadCustomCmd,
                   MF_BYCOMMAND | (customSet && activityState_ == 0 ? MF_ENABLED : MF_GRAYED));
    const int items[] = {kLastVatsimWebCmd, kLastVatsimCmd, kLastIvaoCmd, kLastCustomCmd};
    for (int network = 1; network <= 4; ++network) {
        const bool enabled = activityState_ == 0 && exists(LastSessionFileName(network, urls_.NetworkNames[4]));
        EnableMenuItem(menu, items[network - 1], MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

bool TMainF::FormKeyDown(WPARAM key, bool control) {
    if (key == VK_ESCAPE) {
        loader_->AbortBtnClick();
        return true;
    }
    if (key == VK_F10 && control) {
        loader_->LoadWhoIsOnlinePage();  // asks first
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
    char path[MAX_PATH] = {};
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Handle();
    dialog.lpstrFilter =
        "Network data files (*.srv;*.sat;*.iva;*.cus)\0*.srv;*.sat;*.iva;*.cus\0All files (*.*)\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = programFolder_.c_str();
    dialog.lpstrTitle = "Load data from file";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&dialog)) return;
    loader_->LoadDataFile(path);
    AfterLoadCommand();
}

void TMainF::SaveDataFile() {
    char path[MAX_PATH] = {};
    // The network's filter and default extension (the loader adds it too).
    const std::string filter = DialogFilterText(SaveFilter(NetworkData.CurrentNetwork));
    const std::string extension = SaveExtension(NetworkData.CurrentNetwork);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Handle();
    dialog.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = programFolder_.c_str();
    dialog.lpstrTitle = "Save data to file";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameA(&dialog)) return;
    loader_->SaveDataFile(path);
}

void TMainF::ExportServers() {
    char path[MAX_PATH] = "ipaddr.txt";
    const std::string folder = settings_.IpaddrPath.empty() ? programFolder_ : settings_.IpaddrPath;
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Handle();
    dialog.lpstrFilter = "Text files (*.txt)\0*.txt\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = "Export server IP addresses";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    if (!GetSaveFileNameA(&dialog)) return;
    std::vector<std::pair<std::string, std::string>> servers;
    for (int r = 1; r <= NetworkData.ServerCount && static_cast<std::size_t>(r) < NetworkData.ServerData.size(); ++r) {
        const auto& row = NetworkData.ServerData[static_cast<std::size_t>(r)];
        servers.emplace_back(row[scHost], row[scIdent]);
    }
    loader_->ExportServerList(path, servers);
}

int TMainF::AskServerErrorChoice(int serverNumber, const std::string& message, const std::string& dataStamp) {
    return loader_->AskServerErrorChoice(serverNumber, message, dataStamp);
}

int TMainF::DownloadStatusData(int& serverNumber) { return loader_->DownloadStatusData(serverNumber); }

ServerErrorAnswer TMainF::AskServerError(const ServerErrorQuestion& question) {
    const int network = loader_->State.CurrentNetwork;
    std::vector<std::string> servers;
    excludedScratch_.assign(static_cast<std::size_t>(kMaxDataServers), 0);
    if (network >= 0 && network < kNetworkSlots) {
        for (int i = 1; i <= urls_.DataServerCount[network] && i <= kMaxDataServers; ++i) {
            servers.push_back(urls_.DataServerUrls[network][i]);
            excludedScratch_[static_cast<std::size_t>(i - 1)] = urls_.DataServerExcluded[network][i] ? 1 : 0;
        }
    }
    errServF_->SetDataServers(servers, &excludedScratch_, urls_.WhoIsOnlineUrl);
    ServerErrorAnswer answer = errServF_->Ask(question);
    if (network >= 0 && network < kNetworkSlots)
        for (std::size_t i = 0; i < servers.size(); ++i)
            urls_.DataServerExcluded[network][i + 1] = excludedScratch_[i] != 0;
    return answer;
}

void TMainF::FillAllPages(int mode, const std::string& text) {
    WorkLists.Clear();
    IdentifyAtcPositions(NetworkData, WorkLists, *this);
    const std::int64_t now = ToUnixSeconds(SystemClock().Now().utc);
    ShowPilotsPage(FillPilotsPage(NetworkData, now));
    IdentifyFlights(NetworkData, WorkLists, *this);

    HMENU menu = GetMenu(Handle());
    EnableMenuItem(menu, kSaveToFileCmd, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(menu, kExportIpaddrCmd, MF_BYCOMMAND | (NetworkData.BookingMode ? MF_GRAYED : MF_ENABLED));
    SetStatusPanel(0, " Filling pages...");
    ProcessMessages();

    ShowControllersPage(FillControllersPage(NetworkData, now, [](const std::string& code) {
        return FirName(code, true);
    }));
    OverviewTree overview = FillOverviewTree(WorkLists.OverviewKeys, WorkLists.OverviewKeyStates, positionImageOffset_);
    overviewTV_.Fill(overview.tree);
    // Countries open on their FIRs until the overview's expansion buttons exist.
    overviewTV_.ExpandToDepth(1);
    overviewTV_.ScrollToTop();
    overviewCountries_ = overview.countries;
    overviewFirs_ = overview.firs;

    const int network = NetworkData.CurrentNetwork;
    const std::string name = !NetworkData.LoadedNetworkName.empty()
                                 ? NetworkData.LoadedNetworkName
                                 : (network >= 0 && network < kNetworkSlots ? urls_.NetworkNames[network] : "");
    const std::string status = DataStatusText(mode, text, name, NetworkData.DataStamp);
    SetStatusPanel(0, status);
    trayTip_ = status;
    SetStatusPanel(2, ConnectedCountText(NetworkData.BookingMode, NetworkData.AtcCount + NetworkData.PilotCount));
    SheetShow(pageControl1_.ActivePage());
    EndDataProcessing();
}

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
    HMENU menu = GetMenu(Handle());
    for (int id : {kDownloadVatsimCmd, kDownloadIvaoCmd, kLoadFromFileCmd})
        EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    // Outside an activity, save and export need data on show.
    const bool data = enabled && NetworkData.CurrentNetwork != 0 && !loader_->State.ShownData.empty();
    EnableMenuItem(menu, kSaveToFileCmd, MF_BYCOMMAND | (data ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, kExportIpaddrCmd,
                   MF_BYCOMMAND | (data && !NetworkData.BookingMode ? MF_ENABLED : MF_GRAYED));
    abortBtn_.SetEnabled(!enabled);
    vatsimButton_.SetEnabled(enabled);
    ivaoButton_.SetEnabled(enabled);
    const bool customSet = !urls_.LocatorUrls[4].empty() && !urls_.NetworkNames[4].empty();
    customButton_.SetEnabled(enabled && customSet);
    EnableMenuItem(menu, kDownloadCustomCmd, MF_BYCOMMAND | (enabled && customSet ? MF_ENABLED : MF_GRAYED));
}

void TMainF::BeginNetworkActivity() {
    StartLoadingBlink();
    SetNetworkControlsEnabled(false);
    UpdateLastSessionItems();
    ProcessMessages();
}

void TMainF::EndNetworkActivity() {
    StopLoadingBlink();
    SyncLoadState();
    SetNetworkControlsEnabled(true);
    UpdateLastSessionItems();
    ProcessMessages();
    ShowProgressBar(false);
}

void TMainF::BeginDataProcessing() {
    for (const ShownList& shown : shownLists_) shown.view->SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void TMainF::EndDataProcessing() {
    const bool details = NetworkData.CurrentNetwork != 1 && !NetworkData.BookingMode;
    for (const ShownList& shown : shownLists_)
        shown.view->SetCursor(details && shown.view->Model().Count() > 0 ? LoadCursor(nullptr, IDC_HAND) : nullptr);
}

}  // namespace orvalink
