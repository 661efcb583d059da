// The main window's start-up and shut-down, in the order the program runs
// them: the window, its menus, controls and sections; the settings, the
// start-up page, the reference files and the default selection; the first
// paint and the other pages after it; and at the end the settings written
// back and the working files removed. The secondary windows are made when
// first used.
#include "ui/win32/MainUnit.h"

#include <vector>

#include "base/FileUtils.h"
#include "base/win32/ProfileStore.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "data/Version.h"
#include "simlink/win32/GaugeMessage.h"
#include "ui/StartupRules.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/FlagImages.h"
#include "ui/win32/MainGauge.h"
#include "ui/win32/MainMessages.h"
#include "ui/win32/MainNotify.h"
#include "ui/win32/MainTray.h"
#include "ui/win32/SplashUnit.h"
#include "ui/win32/WelUnit.h"
#include "winui/Guard.h"
#include "winui/InputQuery.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

// Files the program writes into its folder while it runs.
const char* const kWorkingFiles[] = {"tmp.rwc", "channel.tmp", "orvalink.tmp", "rwurl.tmp", "metar.tmp", "atis.tmp"};

// Messages that run nothing of the pages: paints, mouse moves, the system's
// own timers (caret, scrolling), and the making of the pages itself. Any
// other has every page made first.
bool LeavesPagesAlone(const MSG& msg) {
    constexpr UINT kSystemTimer = 0x0118;
    // Any message not listed here, such as a click or a key press, has the pending pages made
    // before it is dispatched.
    switch (msg.message) {
        case WM_NULL:
        case WM_PAINT:
        case WM_NCPAINT:
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
        case WM_MOUSELEAVE:
        case WM_NCMOUSELEAVE:
        case WM_MOUSEHOVER:
        case WM_NCMOUSEHOVER:
        case kSystemTimer:
        case kCreatePageMessage:
            return true;
        default:
            return false;
    }
}

// Whatever the files' marks; a link by such a name goes itself, never what
// it names, whose marks stay too. Listed first: the removal makes and drops
// files in the folder.
void DeleteMatching(const std::string& folder, const std::string& pattern) {
    std::vector<WIN32_FIND_DATAA> matches;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
    // No match, or no such folder: nothing was opened, so there is nothing to close.
    if (search == INVALID_HANDLE_VALUE) return;
    do matches.push_back(found);
    while (FindNextFileA(search, &found));
    FindClose(search);
    for (const WIN32_FIND_DATAA& match : matches) {
        // Directories are skipped, so only files matching the pattern go.
        if ((match.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        RemoveFileItselfWhateverItsMarks(folder + match.cFileName);
    }
}

}  // namespace

// Returns false only when the window itself cannot be made. A start-up failure still returns true,
// with terminate_ set and the quit message posted.
bool TMainF::CreateWindowAndShow(int showCommand, TSplashF* splash) {
    splash_ = splash;
    winui::InitCommonControlClasses();
    SetMinimumTrackSize(kMinWidth, kMinHeight);
    if (!Create(kClassName, kMainCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                CW_USEDEFAULT, CW_USEDEFAULT, kDesignWidth, kDesignHeight))
        return false;
    menu_.Build(Handle());
    BuildControls();
    // Start-up runs inside the one guard: a failure is told, naming the file
    // being read, and ends the program instead of unwinding through the
    // window procedure.
    if (!winui::GuardedWith([this] { FormCreate(); }, [this](const char* what) { StartupFailed(what); }))
        RequestTermination(1);
    // After a failed start-up the details windows and the clock are never wired, and the posted
    // quit ends the message loop.
    if (terminate_) return true;
    details_ = std::make_unique<TMainDetails>(TMainDetails::Parts{
        DetailsParts{env_.shell, *env_.prompt, httpSource_, *this, session_->Urls(), programFolder_,
                     Help(), pages_->VoiceJoiner()},
        *pages_, *session_, [this](winui::ListView& list) { bookings_->AtcLV1DblClick(list); }});
    details_->Create(Handle());
    map_->Wire(*details_);
    WireClockWindow();
    MarkStep("details and clock wired");

    // Window state by "Start-up window".
    if (StartupWindowStateFor(settings_.StartupWindow, settings_.WindowWidth) == StartupWindowState::Normal) {
        MoveWindow(Handle(), settings_.WindowLeft, settings_.WindowTop, settings_.WindowWidth,
                   settings_.WindowHeight, FALSE);
        ShowWindow(Handle(), showCommand == SW_HIDE ? SW_HIDE : SW_SHOWNORMAL);
    } else {
        ShowWindow(Handle(), showCommand == SW_HIDE ? SW_HIDE : SW_SHOWMAXIMIZED);
    }
    // Paints the window at once instead of waiting for the message loop.
    UpdateWindow(Handle());
    MarkStep("window shown");
    return true;
}

void TMainF::SetSplashProgress(const char* text) {
    if (splash_) splash_->SetProgress(text);
}

void TMainF::FreeSplash() {
    // The pointer is cleared, so later progress texts and a second call do nothing.
    if (splash_) splash_->Destroy();
    splash_ = nullptr;
}

// Runs inside its own guard, so a failure while reporting cannot escape a noexcept function.
void TMainF::StartupFailed(const char* what) noexcept {
    winui::Guarded("start-up", [&] {
        FreeSplash();
        // startupFile_ names the file whose read was under way; FormCreate sets it before each
        // read.
        env_.prompt->Show(PromptKind::Error, PromptButtons::Ok, StartupFailureText(startupFile_, what));
    });
}

void TMainF::RequestTermination(int exitCode) {
    // terminate_ lets CreateWindowAndShow stop early; PostQuitMessage ends the message loop with
    // exitCode.
    terminate_ = true;
    PostQuitMessage(exitCode);
}

void TMainF::BuildSections() {
    // An input query given by the environment is used as it is; otherwise the window makes and
    // owns its own.
    if (!env_.input) {
        ownInput_ = std::make_unique<winui::Win32InputQuery>(Handle());
        env_.input = ownInput_.get();
    }
    networkBar_ = std::make_unique<TMainNetworkBar>(TMainNetworkBar::Parts{
        settings_, [this](int network) { VATSIMButtonClick(network); },
        [this] {
            // The session may not exist yet, so the abort is skipped without it.
            if (session_) session_->Abort();
        },
        [this](int preset) { return CustomUpDwnChangingEx(preset); }});
    pages_ = std::make_unique<TMainPages>(TMainPages::Parts{
        settings_, *env_.prompt, env_.shell, *this, *this, httpSource_, programFolder_, Help(),
        [this](int page) { ShowPage(page); },
        [this](const std::string& airport) {
            // The network index is checked against 0 to kNetworkSlots - 1 before NetworkNames is
            // read; a negative or out-of-range index gives an empty name.
            const int network = NetworkData.CurrentNetwork;
            const std::string name = session_ && network >= 0 && network < kNetworkSlots
                                         ? session_->Urls().NetworkNames[network]
                                         : std::string();
            return MetarButtonFor(airport, network, activityState_, name);
        },
        [this] { return ShownNetworkName(); },
        [this] { return session_ ? session_->Urls().NetworkNames[4] : std::string(); },
        [this](const SummaryText& summary) { ShowPageSummary(summary); },
        [this](const std::string& text) { topLbl_.SetText(text); }, [this] {
            // files_ is only made in FormCreate, so an export asked for before then does nothing.
            if (files_) files_->ExportServers();
        },
        [this] { return pageControl1_.ActivePage(); }});
    pages_->Places().onIcaoCodes = [this] { ShowIcaoCodesDialog(); };
    weather_ = std::make_unique<TMainWeather>(
        TMainWeather::Parts{settings_, *env_.prompt, *this, programFolder_, Help(), *pages_,
                            [this](bool locked) { WeatherTransferLocked(locked); },
                            [this] { ShowIcaoCodesDialog(); }});
    bookings_ = std::make_unique<TMainBookings>(
        TMainBookings::Parts{*pages_, pageControl1_, settings_, env_.shell, [this] { FillAllPages(4, StatusPanel(0)); },
                             [this] { ArrangeLayout(); }});
    // The map takes references to the pages and the weather section, so it has to be made after
    // both.
    map_ = std::make_unique<TMainMap>(TMainMap::Parts{*pages_, *weather_, pageControl1_, statusBar1_, settings_,
                                                      *env_.prompt, programFolder_, Help(), kTopPanelHeight,
                                                      [this](int page) { SheetShow(page); },
                                                      [this] { ArrangeLayout(); }});
}

void TMainF::BuildControls() {
    HWND self = Handle();
    // The sections come first: the controls made below are created through them or wired to them.
    BuildSections();
    MarkStep("main window sections");
    networkBar_->Create(self);
    // A negative height asks GDI for a character height of 16 pixels; topFont_ owns the font and
    // TopLbl uses it.
    topFont_.Reset(CreateFontA(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    MarkStep("top buttons");
    toolBar1_.Create(self, TMainToolBar::Commands{[this] { RunCommand(kIcaoReq1Cmd); },
                                                  [this] { RunCommand(kIcaoCodesCmd); },
                                                  [this] { RunCommand(kWorldClockCmd); },
                                                  [this] { RunCommand(kOptColCmd); }});
    MarkStep("tool bar");
    map_->CreateControls(self);
    MarkStep("map controls");
    topLbl_.Create(self, kTopLblId, "No data", 338, 9, 232, 20, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS);
    topLbl_.SetFont(topFont_.Get());
    loadLbl_.Create(self, kLoadLblId, "Loading", 576, 9, 60, 20);
    loadLbl_.SetVisible(false);
    // The tabs start below the top panel, at kTopPanelHeight.
    pageControl1_.Create(self, kPageControlId, 0, kTopPanelHeight, kDesignWidth, 400);
    statusBar1_.Create(self, kStatusBarId);
    statusBar1_.SetPanelWidths({290, 240, 150, 70});
    MarkStep("tabs and status bar");
    // Set before the pages are made, so every page made from here on gets its quick buttons, and
    // the details watch once details_ exists.
    pages_->onPageCreated = [this](TPageView& page) { PageCreated(page); };
    pages_->Create(self, pageControl1_, env_.steps);
    bookings_->Create(self);
    MarkStep("bookings view");
    pages_->Places().Airport().MetarB().onClick = [this] { weather_->MetarBClick(); };
    pageControl1_.onPageShow = [this](int page) {
        // Each change of page closes the details windows unless they are set to stay open.
        if (!details_ || !details_->KeepOpen()) CloseDetailsWindows();
        SheetShow(page);
        FocusShownPage();
    };
    selectionPage_ = std::make_unique<TMainSelection>(TMainSelection::Parts{
        selection_, pages_->Selected(), pages_->Controllers(), pages_->Pilots(), pageControl1_, settings_,
        *env_.prompt, *env_.input, programFolder_, Help(), self, [this] { return Busy(); }, [this] { CloseDetailsWindows(); },
        [this] { ShowIcaoCodesDialog(); }, [this](int page) { SheetShow(page); },
        [this] {
            if (gauge_) gauge_->Exchange().WriteStationFile();
        },
        [this] { PostMessageA(Handle(), WM_CLOSE, 0, 0); }});
    // timer3 blinks the loading label by flipping its visibility on each tick.
    timer3_.onTimer = [this] { loadLbl_.SetVisible(!loadLbl_.Visible()); };
}

void TMainF::FormCreate() {
    SetSplashProgress("Initializing...");
    gaugeMessage_ = GaugeCommandMessageId();
    SetCaption(kMainCaption);
    // The tables and work lists start empty, with their first sizes: no data.
    NetworkData = TNetworkData{};
    WorkLists.Clear();

    SetSplashProgress(" Setting user preferences...");
    // Set before each read, so StartupFailed can name the file that failed.
    startupFile_ = settingsFile_;
    ProfileStore store(settingsFile_);
    LoadSettings(store, settings_, programFolder_);
    // An unreadable settings file is reported here, and FormClose then skips the save, so the file
    // is not overwritten with defaults.
    settingsUnread_ = store.Unreadable();
    if (settingsUnread_)
        env_.prompt->Show(PromptKind::Error, PromptButtons::Ok, "Cannot read the settings file " + settingsFile_ + store.FailureCause());
    MarkStep("settings");
    bookings_->Panel().SetTimesItem(settings_.EurobookTimes);
    pages_->ApplyListColors();
    SetupHttpClient();
    // One set of links is shared by the gauge, the tray and the notifications; its callbacks
    // answer from the window's state at the time of each call.
    const TMainSectionLinks links{Handle(),
                                  *this,
                                  settings_,
                                  Help(),
                                  [this] { return DataProcessing(); },
                                  [this] { return ProgramIdle(); },
                                  [this] { return weatherLocked_; },
                                  [this](int network) { VATSIMButtonClick(network); },
                                  [this](const std::string& voice) { JoinVoiceChannel(voice); },
                                  [this] { return ShownNetworkName(); },
                                  [this]() -> const ControllersPage& { return ControllersModel(); },
                                  [this]() -> const ListModel& { return SelectedControllers(); },
                                  [this]() -> const ListModel& { return SelectedPilots(); }};
    gauge_ = std::make_unique<TMainGauge>(links, *env_.prompt, env_.folderDialog, timer5_, timer2_,
                                          [this] { return IsWindowEnabled(GetDlgItem(Handle(), kCustomButtonId)) != FALSE; });
    gauge_->Exchange().SettingsLoaded();
    tray_ = std::make_unique<TMainTray>(TMainTray::Parts{
        links, env_.trayIcon, timer1_, timer2_, *session_, gauge_->Exchange(), pages_->Places(),
        [this](int row, const std::string& callsign) {
            if (details_) details_->Windows().ShowAtcDetailsOfRow(row, callsign);
        },
        [this](int row, const std::string& callsign) {
            if (details_) details_->Windows().ShowFlightDetailsOfRow(row, callsign);
        },
        [this] { return ServerWarningVisible(); }, [this] { ShowAutoloadMode(); }});
    notify_ = std::make_unique<TMainNotify>(links, timer4_, [this] { weather_->MinimiseShownWindow(); });
    notify_->Create(Handle());
    toolBar1_.SetNotifyHandler([this] { RunCommand(kNoticationSettings1Cmd); });
    // The loader's reset and any change of definitions both clear the notifications' open
    // positions.
    session_->Loader().Hooks.ClearNotificationLists = [this] { notify_->ForgetOpenPositions(); };
    // Other definitions in force: what was open under the old ones is no
    // base for the next comparison.
    selection_.Subscribe([this] { notify_->ForgetOpenPositions(); });
    files_ = std::make_unique<TMainFiles>(TMainFiles::Parts{*session_, settings_, env_.fileDialog, Handle(),
                                                            programFolder_, [this] { AfterLoadCommand(); }});
    options_ = std::make_unique<TMainOptions>(TMainOptions::Parts{
        settings_, *env_.prompt, env_.folderDialog, env_.colorDialog, Handle(), programFolder_, Help(), *session_, *pages_,
        *weather_, [this] { CloseDetailsWindows(); }, [this] { ApplyProxy(); },
        [this](int preset) {
            // The up-down control moves to the preset only when the change is accepted.
            if (CustomUpDwnChangingEx(preset)) networkBar_->CustomUpDwn().SetPosition(preset);
        },
        [this] { tray_->ArmTimer2(); },
        [this] { SheetShow(pageControl1_.ActivePage()); }});
    ApplyNetworkSettings();
    // Made hidden when a download first fails.
    errServF_ = std::make_unique<TErrServF>(*env_.prompt, Help());
    winui::MessagePump::SetKeyPreview(Handle(), [this](WPARAM key) {
        return FormKeyDown(key, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
    });
    winui::MessagePump::SetAbortKey([this] { return EscapeAbortsDownload(); });
    UpdateLastSessionItems();

    // Showing the start-up page makes it.
    if (const int page = StartupPageIndex(settings_.StartupPage); page >= 0) pageControl1_.SetActivePage(page);
    else pageControl1_.SetActivePage(kOverviewPage);
    // Unless the pages are to be made after the first paint, all of them are made now.
    if (!env_.pagesAfterFirstPaint) pages_->CreateAllPages();
    pages_->ApplyStoredColumnWidths();
    MarkStep("menus, pages and column widths");

    SetSplashProgress(" Reading ICAO codes...");
    startupFile_ = programFolder_ + "orvalink.dat";
    // A failed read ends start-up: the splash is freed, the quit is posted and the rest of
    // FormCreate is skipped.
    if (!ReadIcaoCodes(programFolder_ + "orvalink.dat", *env_.prompt, FlagImages().Count())) {
        FreeSplash();
        RequestTermination();
        return;
    }
    MarkStep("reference database");
    weather_->Create(Handle(), *session_);
    pages_->HookPingAndQueryAbort(session_->Loader());
    pages_->Places().SetupQuickButtons();
    MarkStep("quick buttons");
    SetSplashProgress(" Almost done...");
    statusBar1_.SetPanelText(0, " No data loaded yet");
    statusBar1_.SetPanelText(2, ConnectedCountText(false, 0));
    tray_->ArmTimer2();

    const std::string firFile = programFolder_ + "fir.dat";
    startupFile_ = firFile;
    // A missing fir.dat ends start-up with a warning, the same way as a failed ICAO read.
    if (GetFileAttributesA(firFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
        ReadFirBoundaries(firFile);
        MarkStep("FIR boundaries");
    } else {
        env_.prompt->Show(PromptKind::Warning, PromptButtons::Ok, "Fir.dat file not found");
        FreeSplash();
        RequestTermination();
        return;
    }

    // With no default set named, startupFile_ stays empty while the selection loads.
    startupFile_ = settings_.SelectionDefinitions.empty() ? std::string()
                                                          : programFolder_ + settings_.SelectionDefinitions + ".sel";
    selectionPage_->LoadDefaultSelection();
    MarkStep("default selection");
    startupFile_.clear();
    statusBar1_.CreateProgress(185, 4, 100, statusBar1_.Height() - 6);
    SetSplashProgress("Reading map data...");
    startupFile_ = programFolder_ + "Worldmap.dat";
    map_->LoadWorldMap();
    MarkStep("world map and regions");
}

void TMainF::RunFirstPaint() {
    // A start-up window setting of 2 sends the window to the tray before the first layout.
    if (settings_.StartupWindow == 2) tray_->MinimizeToTray();
    ArrangeLayout();
    if (settings_.DefaultColumnWidths == 1) RunCommand(kOptColCmd);
    FreeSplash();
    MarkStep("first paint");
    // Told once, before anything fails for it: loads and the settings need
    // the program folder.
    if (!FolderWritable(programFolder_))
        env_.prompt->Show(PromptKind::Warning, PromptButtons::Ok, ProgramFolderReadOnlyText(programFolder_));
    // Pages still to make are made one per posted message. The dispatch hook forces all of the
    // rest as soon as a message that uses the pages arrives.
    if (pages_->PagesLeftToMake()) {
        pagesPending_ = true;
        winui::MessagePump::SetBeforeDispatch([this](const MSG& msg) {
            if (!LeavesPagesAlone(msg)) FinishPages();
        });
        PostMessageA(Handle(), kCreatePageMessage, 0, 0);
    }
    // The flag is set to 1 before the dialog runs, so only ticking "don't show again" clears it. A
    // new settings version shows the welcome even if the flag was 0.
    if (settings_.ShowWelcomeScreen == 1 || settings_.Version != kSettingsVersion) {
        TWelF welcome;
        settings_.ShowWelcomeScreen = 1;
        welcome.RunModal(Handle());
        if (welcome.DontShowAgain()) settings_.ShowWelcomeScreen = 0;
    }
    // An autoload fills every page, so all of them are made before the load starts.
    if (const int network = AutoloadNetworkAtStart(settings_.DefaultNetwork, settings_.AutoloadAtStart)) {
        FinishPages();
        VATSIMButtonClick(network);
    }
}

void TMainF::PageCreated(TPageView& page) {
    // details_ is still null for pages made during BuildControls, so those are not watched.
    if (details_) details_->WatchPage(page);
    pages_->Places().ShowQuickButtons(page);
}

void TMainF::CreateNextPageAfterFirstPaint() {
    // A kCreatePageMessage still queued after FinishPages has run does nothing.
    if (!pagesPending_) return;
    PaintWaitingControls();
    // Another message is posted only if a page was made and more remain; otherwise FinishPages
    // stops the chain and clears the hook.
    if (pages_->CreateNextPage() && pages_->PagesLeftToMake()) PostMessageA(Handle(), kCreatePageMessage, 0, 0);
    else FinishPages();
}

// The pages' chain of posted messages comes before every paint in the queue:
// a control erased by the layout or a click (the tab row, a list's header)
// would stay blank until the last page is made. What waits is painted first.
void TMainF::PaintWaitingControls() {
    // RDW_UPDATENOW with RDW_ALLCHILDREN paints at once whatever is invalid in the window and in
    // all its child windows.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TMainF::StopPagesAfterFirstPaint() {
    if (!pagesPending_) return;
    pagesPending_ = false;
    // Clearing the hook lets messages be dispatched without the page check.
    winui::MessagePump::SetBeforeDispatch(nullptr);
}

void TMainF::FinishPages() {
    if (!pagesPending_) return;
    // Clearing pagesPending_ first makes any nested call return at once.
    StopPagesAfterFirstPaint();
    PaintWaitingControls();
    while (pages_->CreateNextPage()) PaintWaitingControls();
    MarkStep("pages after the first paint");
}

void TMainF::FormClose() {
    // closing_ is set before the sections shut down.
    closing_ = true;
    if (notify_) notify_->Shutdown();
    if (tray_) tray_->Shutdown();
    // All five timers are stopped, so none of them fires during the save or the file removals.
    timer1_.Stop();
    timer2_.Stop();
    timer3_.Stop();
    timer4_.Stop();
    timer5_.Stop();
    // Keep the geometry for "Last Session's Size and Position".
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(Handle(), &placement)) {
        // rcNormalPosition is the restored rectangle, even when the window is maximised or
        // minimised.
        const RECT& r = placement.rcNormalPosition;
        const bool maximised = placement.showCmd == SW_SHOWMAXIMIZED;
        // A maximised window stores a width of -1, which StartupWindowStateFor receives at the
        // next start.
        settings_.WindowWidth = maximised ? -1 : r.right - r.left;
        settings_.WindowHeight = r.bottom - r.top;
        settings_.WindowLeft = r.left;
        settings_.WindowTop = r.top;
    }
    // The schedule's widths are its own: the live ones are what is kept.
    bookings_->RestoreLiveColumnWidths();
    pages_->StoreColumnWidths();
    weather_->StoreSettings();
    // Skipped when the settings file could not be read at start-up.
    if (!settingsUnread_) {
        ProfileStore store(settingsFile_);
        if (!SaveSettings(store, settings_, LearnedLocators{}))
            env_.prompt->Show(PromptKind::Error, PromptButtons::Ok, "Cannot write the settings file " + settingsFile_ + store.FailureCause());
    }
    // By name, but never through a link someone put there.
    for (const char* name : kWorkingFiles) RemoveFileItself(programFolder_ + name);
    // Files matching C_*.noa in the program folder go the same way, one at a time.
    DeleteMatching(programFolder_, "C_*.noa");
    // The gauge exchange is shut down after the settings are saved and the working files are
    // removed.
    if (gauge_) gauge_->Exchange().Shutdown();
    // New files of ours another program held when a save gave up on them.
    RemoveLeftoverFiles(true);
}

}  // namespace orvalink
