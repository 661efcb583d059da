#include "ui/win32/MainUnit.h"

#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"
#include "net/win32/WinsockPlatform.h"
#include "ui/win32/AboutUnit.h"
#include "ui/win32/CodesUnit.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/HelpUnit.h"
#include "ui/win32/MainGauge.h"
#include "ui/win32/MainMessages.h"
#include "ui/win32/MainNotify.h"
#include "ui/win32/MainTray.h"
#include "ui/win32/SplashUnit.h"
#include "winui/MessagePump.h"
#include "winui/OneStepRefill.h"
#include "winui/TabOrder.h"

namespace orvalink {
namespace {

// Enter on a focused push button presses it, as the dialog manager does in
// every dialog; other controls (the code boxes) keep their own Enter.
bool PressFocusedButton() {
    const HWND focus = GetFocus();
    char name[16] = {};
    if (!focus || !IsWindowEnabled(focus) || !GetClassNameA(focus, name, sizeof name) || lstrcmpiA(name, "Button") != 0)
        return false;
    const LONG type = GetWindowLongA(focus, GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_OWNERDRAW) return false;
    SendMessageA(GetParent(focus), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                 reinterpret_cast<LPARAM>(focus));
    return true;
}

}  // namespace

TMainF::TMainF(MainEnvironment environment)
    : env_(std::move(environment)), httpCli1_(WinsockPlatform()) {
    // The program's folder, lower-cased, with its trailing backslash.
    programFolder_ = LowerCase(ExtractFilePath(env_.programPath));
    settingsFile_ = SettingsFileName(env_.programPath);
    if (env_.prompt) {
        promptAfterSplash_ = std::make_unique<TPromptAfterSplash>(*env_.prompt, [this] { FreeSplash(); });
        env_.prompt = promptAfterSplash_.get();
    }
}

TMainF::~TMainF() = default;

IHelp& TMainF::Help() {
    if (env_.help) return *env_.help;
    if (!ownHelp_) ownHelp_ = std::make_unique<THelpF>(settingsFile_);
    return *ownHelp_;
}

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
    networkBar_->ShowCustomNetwork(*session_);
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

void TMainF::ShowPage(int page) {
    pageControl1_.SetActivePage(page);
    SheetShow(page);
}

void TMainF::Metar1Click() {
    TPlaceNavigator& places = pages_->Places();
    const MetarMenuState state =
        MetarMenuFor(places.Airport().AirportE().Text(), places.Selection().Country(), NetworkData.CurrentNetwork);
    menu_.ShowMetarItems(state, activityState_ == 0);
}

void TMainF::JoinVoiceChannel(const std::string& voice) {
    if (TVoiceJoiner* joiner = pages_->VoiceJoiner()) joiner->JoinVoiceChannel(voice);
}

void TMainF::CloseDetailsWindows() {
    if (details_) details_->CloseAll();
}

void TMainF::ArrangeLayout() {
    RECT client{};
    GetClientRect(Handle(), &client);
    RECT window{};
    GetWindowRect(Handle(), &window);
    statusBar1_.AutoSize();
    const int statusHeight = statusBar1_.Height();
    // The bookings' filter panel sits between the pages and the status bar.
    const int panel = bookings_->Shown() ? TBookingPanel::kHeight + 10 : 0;
    const int pageHeight = client.bottom - kTopPanelHeight - statusHeight - panel;
    pageControl1_.SetBounds(0, kTopPanelHeight, client.right, pageHeight > 0 ? pageHeight : 0);
    bookings_->Panel().SetBounds(0, client.bottom - statusHeight - panel + 5, client.right, TBookingPanel::kHeight);
    pageControl1_.ArrangeSheets();
    // The tool bar on the right, the blinking label before it, the top
    // label in the room between the map button (and its "disabled" picture)
    // and them.
    const int toolsWidth = toolBar1_.Width();
    const int toolsLeft = client.right - 4 - toolsWidth;
    toolBar1_.SetBounds(toolsLeft, 4, toolsWidth, TMainToolBar::kHeight);
    loadLbl_.SetBounds(toolsLeft - 64, 9, 60, 20);
    const int labelLeft = map_->NoMapImgVisible() ? 366 : 338;
    topLbl_.SetBounds(labelLeft, 9, std::max(toolsLeft - 68 - labelLeft, 0), 20);

    const RECT area = pageControl1_.SheetArea();
    MainLayoutInput in;
    in.windowWidth = window.right - window.left;
    in.bookingMode = bookings_->Shown();
    in.countrySheetWidth = area.right - area.left;
    in.countrySheetHeight = in.controllersSheetHeight = in.firSheetHeight = in.airportSheetHeight =
        in.selSheetHeight = area.bottom - area.top;
    const MainLayoutResult layout = ArrangeMainLayout(in);
    statusBar1_.SetPanelWidths({layout.statusPanels[0], layout.statusPanels[1], layout.statusPanels[2],
                                layout.statusPanels[3]});
    pages_->Arrange(in.countrySheetWidth, in.countrySheetHeight, layout);
}

void TMainF::OnSize(int, int) {
    if (!closing_ && pageControl1_.Handle()) ArrangeLayout();
}

void TMainF::ShowAutoloadMode() {
    statusBar1_.SetPanelText(3, AutoloadModeText(settings_.AutoloadWhenMinimized, settings_.AutoloadWhenRestored));
}

void TMainF::SheetShow(int page) {
    if (TPageView* sheet = pages_->Page(page); sheet && page != kMapPage) {
        // The map keeps both texts.
        SummaryText summary = sheet->Summary(NetworkData);
        if (NetworkData.CurrentNetwork == 0) summary.topLabel = "No data";
        ShowPageSummary(summary);
    } else if (NetworkData.CurrentNetwork == 0) {
        topLbl_.SetText("No data");
    }
    map_->UpdateMapButton(page, topLbl_.Text());
}

bool TMainF::OnCommand(int id, int, HWND control) {
    if (control) return false;  // controls report through their own events
    RunCommand(id);
    return true;
}

void TMainF::RunCommand(int id) {
    switch (id) {
        case kExitCmd: PostMessageA(Handle(), WM_CLOSE, 0, 0); break;
        case kIcaoReq1Cmd: weather_->ICAOReq1Click(); break;
        case kAirport2Cmd: weather_->Airport2Click(); break;
        case kCountry2Cmd: weather_->Country2Click(); break;
        case kAboutCmd: {
            TAboutF about([this](const std::string& url) {
                if (env_.shell) env_.shell->OpenUrl(url);
            });
            about.RunModal(Handle());
            break;
        }
        case kHelpTopicsCmd:
            Help().ShowContents();
            break;
        case kDownloadVatsimCmd: VATSIMButtonClick(2); break;
        case kDownloadIvaoCmd: VATSIMButtonClick(3); break;
        case kDownloadCustomCmd: VATSIMButtonClick(4); break;
        case kLoadFromFileCmd: files_->OpenDataFile(); break;
        case kSaveToFileCmd: files_->SaveDataFile(); break;
        case kExportIpaddrCmd: files_->ExportServers(); break;
        case kLastVatsimWebCmd:
        case kLastVatsimCmd:
        case kLastIvaoCmd:
        case kLastCustomCmd:
            session_->LastSessionClick(id - kLastVatsimWebCmd + 1);
            AfterLoadCommand();
            break;
        case kGaugeSettingsCmd: gauge_->GaugeSettings1Click(); break;
        case kConnectionParametersCmd: options_->ConnectionParameters1Click(); break;
        case kDisplayPreferencesCmd: options_->DisplayPreferences1Click(); break;
        case kWeatherSettingsCmd: options_->WeatherDisplaySettings1Click(); break;
        case kCustomizeButtonsCmd:
            CloseDetailsWindows();
            pages_->Places().CustomizeButtons(Handle());
            break;
        case kMapDisplaySettingsCmd: map_->MapDisplaySettings1Click(); break;
        case kIcaoCodesCmd: ShowIcaoCodesDialog(); break;
        case kWorldClockCmd: ClockF().WorldClock1Click(pages_->Places().Airport().AirportE().Text()); break;
        case kPingParametersCmd: options_->PingParameters1Click(); break;
        case kNoticationSettings1Cmd: notify_->NoticationSettings1Click(); break;
        case kOptColCmd: {
            RECT window{};
            GetWindowRect(Handle(), &window);
            pages_->SetDefaultColumnWidths(window.right - window.left, bookings_->Shown());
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
    // The selection editor asks about its unsaved entries first; the close
    // comes again once it has ended, unless the user stays.
    if (selectionPage_ && selectionPage_->EditorHoldsClose()) return false;
    FormClose();
    return true;
}

LRESULT TMainF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages sent from elsewhere (the gauge, the tray) pass no pump: they
    // too find every page made.
    if (pagesPending_ && msg >= WM_USER && msg != kCreatePageMessage && msg != kFirstPaintMessage) FinishPages();
    if (LRESULT result = 0; tray_ && !closing_ && tray_->HandleMessage(msg, wParam, lParam, result)) return result;
    switch (msg) {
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
        case WM_SETFOCUS: {
            const LRESULT result = Window::HandleMessage(msg, wParam, lParam);
            if (GetFocus() == Handle()) FocusShownPage();
            return result;
        }
        case kCreatePageMessage:
            CreateNextPageAfterFirstPaint();
            return 0;
        case WM_INITMENUPOPUP:
            if (menu_.IsMetarsMenu(reinterpret_cast<HMENU>(wParam))) Metar1Click();
            return Window::HandleMessage(msg, wParam, lParam);
        case kGaugeDeferredMessage:
            if (gauge_) gauge_->Exchange().DoDeferred();
            return 0;
        case kActivityEndedMessage:
            AfterLoadCommand();
            return 0;
        case WM_ACTIVATEAPP:
            // The program's activation handlers.
            if (notify_ && wParam) notify_->NotifyAppActivate();
            else if (notify_) notify_->NotifyAppDeactivate();
            return Window::HandleMessage(msg, wParam, lParam);
        case WM_DESTROY:
            if (tray_) tray_->Shutdown();  // the icon never outlives its window
            winui::MessagePump::SetKeyPreview(nullptr, nullptr);
            winui::MessagePump::SetAbortKey(nullptr);
            StopPagesAfterFirstPaint();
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
    if (gauge_ && gauge_->Exchange().HasDeferred()) PostMessageA(Handle(), kGaugeDeferredMessage, 0, 0);
    if (closeRequested_ && activityState_ == 0 && !session_->LoadRunning()) {
        closeRequested_ = false;
        PostMessageA(Handle(), WM_CLOSE, 0, 0);
    }
}

void TMainF::UpdateLastSessionItems() {
    menu_.UpdateLastSessionItems(session_->Urls(), session_->CustomNetworkSet(), activityState_ == 0, programFolder_);
}

bool TMainF::FormKeyDown(WPARAM key, bool control) {
    if (NavigationKey(key, control)) return true;
    if (key == VK_ESCAPE) {
        // With nothing to abort, Esc closes the details window on show.
        if (activityState_ <= 0) CloseDetailsWindows();
        session_->Abort();
        return true;
    }
    if (key == VK_F6 && details_ && details_->Windows().EnterShownWindow()) return true;
    if (key == VK_RETURN && pages_->Map().MapCountriesCbBxKeyDown(GetFocus())) return true;
    if (key == VK_F10 && control) {
        session_->LoadWhoIsOnlinePage();  // asks first
        AfterLoadCommand();
        return true;
    }
    if (key == VK_F1) {
        const auto context = PageHelpContext(pageControl1_.ActivePage(), NetworkData.CurrentNetwork != 0);
        if (context) Help().ShowContext(*context);
        else Help().ShowContents();
        return true;
    }
    return false;
}

// The keys of a window of pages: Tab and Shift+Tab walk the controls,
// Ctrl+Tab and Ctrl+PgDn show the next page, with Shift or PgUp the one
// before; Enter presses the focused button.
bool TMainF::NavigationKey(WPARAM key, bool control) {
    if (control && pageControl1_.TurnPage(key)) return true;
    if (key == VK_RETURN) return PressFocusedButton();
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (key != VK_TAB || (GetKeyState(VK_MENU) & 0x8000)) return false;
    const HWND focus = GetFocus();
    if (focus && focus != Handle() && winui::WantsTab(focus)) return false;
    if (HWND next = winui::NextTabStop(Handle(), focus == Handle() ? nullptr : focus, shift)) winui::FocusByTab(next);
    return true;
}

// A page shown hands the keyboard to its first control when the focus went
// with the page before it, or is nowhere in the active main window; so
// does the window itself when it gets the focus with no control to give it
// to (at start). A control that still can keeps the focus: the tab row,
// where the user steps through the tabs, a button above the pages.
void TMainF::FocusShownPage() {
    if (closing_) return;
    const HWND focus = GetFocus();
    if (focus && focus != Handle()) {
        if (!IsChild(Handle(), focus) || (IsWindowVisible(focus) && IsWindowEnabled(focus))) return;
    } else if (!focus && GetActiveWindow() != Handle()) {
        return;
    }
    HWND first = winui::FirstTabStop(pageControl1_.ShownSheet());
    SetFocus(first ? first : pageControl1_.Handle());
}

bool TMainF::EscapeAbortsDownload() {
    // The server warning asked between two downloads takes its own Esc.
    if (activityState_ <= 0 || ServerWarningVisible()) return false;
    session_->Abort();
    return true;
}

ServerErrorAnswer TMainF::AskServerError(const ServerErrorQuestion& question) {
    errServF_->CreateHidden(Handle());
    return errServF_->AskWithServers(question, session_->Urls(), session_->Loader().State.CurrentNetwork);
}

void TMainF::FillAllPages(int mode, const std::string& text) {
    // A details window opened while the data came in shows data that are gone.
    CloseDetailsWindows();
    pages_->Voice().FillVoiceServers(NetworkData);
    WorkLists.Clear();
    bookings_->ConvertTimes(mode);
    if (mode != 4) bookings_->SetupBookingModeView();
    IdentifyAtcPositions(NetworkData, WorkLists, *this,
                         [](const std::string& date) { return InBookingDateRange(NetworkData, date); });
    const std::int64_t now = ToUnixSeconds(SystemClock().Now().utc);
    pages_->Pilots().Fill(FillPilotsPage(NetworkData, now));
    IdentifyFlights(NetworkData, WorkLists, *this);

    menu_.DataShown(NetworkData.BookingMode);
    SetStatusPanel(0, " Filling pages...");
    ProcessMessages();

    pages_->Controllers().Fill(FillControllersPage(NetworkData, now, [](const std::string& code) {
        return FirName(code, true);
    }));
    pages_->Overview().Fill(WorkLists);
    pages_->Places().AfterLoad();
    if (!selection_.SelectionName().empty()) selectionPage_->FillSelectedPage();
    if (mode != 4) pages_->Servers().BuildServersPage(NetworkData);
    // In booking mode the servers page lists the network's vACCs.
    pageControl1_.SetPageCaption(kServersPage, NetworkData.BookingMode ? "VACCs" : "Network Servers");

    const std::string status = DataStatusText(mode, text, ShownNetworkName(), NetworkData.DataStamp);
    SetStatusPanel(0, status);
    SetStatusPanel(2, ConnectedCountText(NetworkData.BookingMode, NetworkData.AtcCount + NetworkData.PilotCount));
    SheetShow(pageControl1_.ActivePage());
    pages_->Map().DataReplaced(pageControl1_.ActivePage() == kMapPage);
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
    return orvalink::ProgramIdle(
        {activityState_, loadsRunning_ > 0 || session_->LoadRunning(), dataProcessing_, weatherLocked_});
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
    const bool customSet = session_->CustomNetworkSet();
    menu_.EnableNetworkItems(enabled, NetworkData.CurrentNetwork != 0 && !session_->Loader().State.ShownData.empty(),
                             NetworkData.BookingMode, customSet);
    pages_->Places().Airport().MetarB().SetEnabled(enabled && NetworkData.CurrentNetwork != 0);
    pages_->Places().SetQuickButtonsLocked(!enabled);
    toolBar1_.SetNetworkIdle(enabled);  // the weather button, as its menu item
    networkBar_->SetNetworkControlsEnabled(enabled, customSet);
    pages_->EnableNetworkControls(enabled);
}

void TMainF::BeginNetworkActivity() {
    activityFocus_.Remember();
    StartLoadingBlink();
    SetNetworkControlsEnabled(false);
    EnableWeatherRequests(false);
    UpdateLastSessionItems();
    ProcessMessages();
}

void TMainF::EndNetworkActivity() {
    StopLoadingBlink();
    SetNetworkControlsEnabled(true);
    EnableWeatherRequests(true);
    activityFocus_.Restore();
    UpdateLastSessionItems();
    ProcessMessages();
    ShowProgressBar(false);
    RunWhatWaitsForActivity();
}

void TMainF::WeatherTransferLocked(bool locked) {
    weatherLocked_ = locked;
    SetNetworkControlsEnabled(!locked);
    // Its end is the end of an activity as any other (its failure box may
    // have been open meanwhile).
    if (!locked) RunWhatWaitsForActivity();
}

void TMainF::RunWhatWaitsForActivity() {
    // Posted last, so the activity has returned and left its state before
    // the gauge's kept requests and a close asked meanwhile run.
    if (gauge_ && gauge_->Exchange().HasDeferred()) PostMessageA(Handle(), kGaugeDeferredMessage, 0, 0);
    if (closeRequested_) PostMessageA(Handle(), kActivityEndedMessage, 0, 0);
}

void TMainF::EnableWeatherRequests(bool enabled) {
    if (TMetarF* metar = weather_ ? weather_->Window() : nullptr) metar->SetRequestEnabled(enabled);
}

void TMainF::BeginDataProcessing() {
    dataProcessing_ = true;
    toolBar1_.SetDataProcessing(true);
    pages_->SetBusy(true);
}

void TMainF::EndDataProcessing() {
    dataProcessing_ = false;
    toolBar1_.SetDataProcessing(false);
    pages_->SetBusy(false);
}

// The clock's window is made when first asked for; until then the airport
// edit has nothing to follow.
void TMainF::WireClockWindow() {
    clockF_ = std::make_unique<TClockF>(
        ClockWindowParts{settings_, SystemClock(), *env_.input, *env_.prompt, Help()});
    pages_->Places().Airport().AirportE().onChange = [this] {
        clockF_->AirportEChange(pages_->Places().Airport().AirportE().Text());
    };
}

TClockF& TMainF::ClockF() {
    // A window of its own, not owned by the main window: a window manager
    // minimises an owned window together with its owner, and the main
    // window minimised goes to the tray.
    clockF_->CreateHidden(nullptr);
    return *clockF_;
}

void TMainF::ShowIcaoCodesDialog() {
    CloseDetailsWindows();
    TCodesF codes(env_.shell, programFolder_, Help());
    const INT_PTR result = codes.RunModal(Handle());
    if (result > 9999) map_->ShowMapMark(static_cast<int>(result), codes.MapView());
}

bool TMainF::CustomUpDwnChangingEx(int v) {
    if (!networkBar_->ChoosePreset(v, *session_, activityState_ != 0 || session_->LoadRunning())) return false;
    UpdateLastSessionItems();
    return true;
}

bool TMainF::Busy() const { return activityState_ != 0 || (session_ && session_->LoadRunning()); }

void TMainF::ShowPageSummary(const SummaryText& summary) {
    // The header and the page's status panel change together, in one picture.
    winui::RefillControlsInOneStep(Handle(), {topLbl_.Handle(), statusBar1_.Handle()}, [&] {
        statusBar1_.SetPanelText(1, summary.panel);
        topLbl_.SetText(summary.topLabel);
    });
}

}  // namespace orvalink
