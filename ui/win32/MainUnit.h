// The main window: the frame around the pages (network buttons, the tab
// control with its ten pages, the status bar), its menus and timers, the
// activity state and the road of a load, and the program's start-up and
// shut-down, which its creation, first paint and closing run in their fixed
// order. The data road belongs to the data session; the pages, the map
// wiring, the options dialogs, the Selected Details page, the bookings view,
// the details windows, the weather window, the tray, the notifications and
// the gauge link are sections in files of their own, which the frame owns
// and calls.
#pragma once

#include <memory>
#include <string>

#include "base/ColorDialog.h"
#include "base/FileDialog.h"
#include "base/FolderDialog.h"
#include "base/Help.h"
#include "base/InputQuery.h"
#include "base/Prompt.h"
#include "base/Shell.h"
#include "base/StartupSteps.h"
#include "data/DataEvents.h"
#include "data/DataSession.h"
#include "data/LoadView.h"
#include "data/Settings.h"
#include "data/win32/HttpCliSource.h"
#include "net/HttpProt.h"
#include "ui/SelectionDefinitions.h"
#include "ui/TrayMenu.h"
#include "ui/win32/BookingPanel.h"
#include "ui/win32/ClockUnit.h"
#include "ui/win32/MainBookings.h"
#include "ui/win32/MainDetails.h"
#include "ui/win32/MainFiles.h"
#include "ui/win32/MainMap.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainNetworkBar.h"
#include "ui/win32/MainOptions.h"
#include "ui/win32/MainPages.h"
#include "ui/win32/MainSelection.h"
#include "ui/win32/MainToolBar.h"
#include "ui/win32/MainWeather.h"
#include "winui/Control.h"
#include "winui/FocusKeeper.h"
#include "winui/Gdi.h"
#include "winui/ListView.h"
#include "winui/Menu.h"
#include "winui/StatusBar.h"
#include "winui/TabControl.h"
#include "winui/Timer.h"
#include "winui/TreeView.h"
#include "winui/Window.h"

namespace orvalink {

class TSplashF;
class TErrServF;
class TMainGauge;
class TGaugeExchange;
class TIcmpEcho;
class TMainTray;
class TMainNotify;
class THelpF;

// What the main window needs from outside; tests pass their own.
struct MainEnvironment {
    IPrompt* prompt = nullptr;
    IShell* shell = nullptr;
    // Full path of the program file; its folder holds the reference files,
    // the working files and the settings file.
    std::string programPath;
    // The open and save dialogs; none: the system's own.
    IFileDialog* fileDialog = nullptr;
    // The folder picker; none: the system's folder browser.
    IFolderDialog* folderDialog = nullptr;
    // One-line questions; none: the program's input box.
    IInputQuery* input = nullptr;
    // The colour chooser; none: the system's.
    IColorDialog* colorDialog = nullptr;
    // The tray icon; none: the shell's notify icon.
    ITrayIcon* trayIcon = nullptr;
    // F1, the Help menu and the Help buttons; none: the program's help window.
    IHelp* help = nullptr;
    // Marks of the start-up steps; none in the shipped program.
    IStartupSteps* steps = nullptr;
    // The pages other than the start-up page are made right after the first
    // paint, one a message, as the program ships; anything else the window is
    // asked to do first makes the rest. Off: every page is made before the
    // window shows.
    bool pagesAfterFirstPaint = true;
};

class TMainF : public winui::Window, public ILoadView, public IDataProcessingView, public MainMenuIds {
public:
    static constexpr const char* kClassName = "TMainF";
    static constexpr int kDesignWidth = 795;
    static constexpr int kDesignHeight = 580;
    static constexpr int kMinWidth = 798;
    static constexpr int kMinHeight = 580;
    static constexpr int kTopPanelHeight = 34;

    // Control identifiers (the menu's commands are MainMenuIds).
    enum : int {
        kVatsimButtonId = TMainNetworkBar::kVatsimButtonId, kIvaoButtonId = TMainNetworkBar::kIvaoButtonId,
        kCustomButtonId = TMainNetworkBar::kCustomButtonId, kTopLblId = 1104, kLoadLblId, kPageControlId,
        kStatusBarId, kOverviewTvId = TOverviewPage::kOverviewTvId,
        kAtcLv1Id = TControllersPage::kAtcLv1Id, kAtcLv2Id = TControllersPage::kAtcLv2Id,
        kPilLv1Id = TPilotsPage::kPilLv1Id, kPilLv2Id = TPilotsPage::kPilLv2Id,
        kAbortBtnId = TMainNetworkBar::kAbortBtnId, kCustomUpDwnId = TMainNetworkBar::kCustomUpDwnId,
    };
    // The focus-on-map button and the "Map Display is disabled" image of the top panel.
    enum : int { kMapBtnId = TMainMap::kMapBtnId, kNoMapImgId = TMainMap::kNoMapImgId };

    explicit TMainF(MainEnvironment environment);
    ~TMainF() override;

    // Creates the window (running FormCreate) and shows it.
    bool CreateWindowAndShow(int showCommand, TSplashF* splash);
    // Start-up failed (reference database or "fir.dat"): the program ends
    // when its message loop starts.
    bool TerminationRequested() const { return terminate_; }

    // The sections.
    TMainPages& Pages() { return *pages_; }
    TMainMap& Map() { return *map_; }
    // Pages still to be made after the first paint.
    bool PagesPending() const { return pagesPending_; }
    TMainOptions& Options() { return *options_; }
    TMainSelection& SelectionPage() { return *selectionPage_; }
    TMainBookings& Bookings() { return *bookings_; }
    TMainWeather& Weather() { return *weather_; }
    TGaugeExchange& Gauge();
    TMainTray& Tray() { return *tray_; }
    TMainNotify& Notify() { return *notify_; }
    IHelp& Help();

    // Parts other code and tests read.
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& SettingsFile() const { return settingsFile_; }
    TSettings& Settings() { return settings_; }
    UINT GaugeCommandMessage() const { return gaugeMessage_; }
    winui::TabControl& PageControl1() { return pageControl1_; }
    winui::StatusBar& StatusBar1() { return statusBar1_; }
    // A report list by its control id.
    winui::ListView& List(int id) { return pages_->List(id); }
    winui::TreeView& OverviewTV() { return pages_->Overview().OverviewTV(); }
    TMapPage& MapPage() { return pages_->Map(); }
    TPlaceNavigator& Places() { return pages_->Places(); }
    TNetworkServersPage& ServersPage() { return pages_->Servers(); }
    TVoiceServersPage& VoicePage() { return pages_->Voice(); }
    TVoiceLoader& VoiceLoader() { return pages_->VoiceLoader(); }
    TSelectedPage& SelectedDetails() { return pages_->Selected(); }
    TBookingPanel& BookingPanel() { return bookings_->Panel(); }
    // The weather window, made hidden when first asked for; nullptr when it
    // cannot be made.
    TMetarF* MakeMetarF() { return weather_->MadeWindow(); }
    TDetailsWindows& Details() { return details_->Windows(); }
    TClockF& ClockF();
    std::string TopLbl() const { return topLbl_.Text(); }
    TMainToolBar& ToolBar1() { return toolBar1_; }
    bool LoadLblVisible() const { return loadLbl_.Visible(); }
    winui::Timer& Timer2() { return timer2_; }
    winui::Timer& Timer3() { return timer3_; }
    winui::Timer& Timer4() { return timer4_; }
    winui::Timer& Timer5() { return timer5_; }
    winui::UpDown& CustomUpDwn() { return networkBar_->CustomUpDwn(); }
    winui::Button& CustomButton() { return networkBar_->CustomButton(); }
    // Between BeginDataProcessing and EndDataProcessing.
    bool DataProcessing() const { return dataProcessing_; }
    // No network activity, no load between its downloads, no parse.
    bool ProgramIdle() const;
    bool ServerWarningVisible() const;
    const ControllersPage& ControllersModel() { return pages_->Controllers().Model(); }
    // The selection definitions in force. Subscribe to follow every change
    // of them (a set chosen, loaded or saved): the notifications forget
    // their remembered open positions there. The Selected Details page and
    // the gauge's station file follow them already.
    TSelection& Selection() { return selection_; }
    // The controllers the Selected Details page lists (what the
    // notifications compare after each load).
    const ListModel& SelectedControllers() { return pages_->Selected().Model().controllers; }
    const ListModel& SelectedPilots() { return pages_->Selected().Model().pilots; }
    // Name of the network whose data are on show.
    std::string ShownNetworkName() const;
    TDataSession& Session() { return *session_; }
    TDataLoader& Loader() { return session_->Loader(); }
    TNetworkUrls& Urls() { return session_->Urls(); }
    // "ICAO codes": the codes browser, modal; a map mark it ends with shows
    // the map page on that place.
    void ShowIcaoCodesDialog();
    // The one voice join of the program: the ATC details window, the gauge's
    // LAN commands, the voice page and (later) the tray menu go through it.
    void JoinVoiceChannel(const std::string& voice);
    // The "Metars" menu as it opens: its airport and country items.
    void Metar1Click();

    // The sheet on show changed, or its contents did.
    void SheetShow(int page);
    // The custom-network selector moves to preset v; false (a beep) when
    // refused: no such preset, or a load is running.
    bool CustomUpDwnChangingEx(int v);
    void ShowAutoloadMode();
    void ArrangeLayout();

    // Runs the first paint's work now (normally posted after the first paint).
    void RunFirstPaint();

    // Rebuilds every page after a load: mode 1 downloaded ("D" when the
    // stamp is the download time), 2 from a file, 3 last session, 4 refill.
    void FillAllPages(int mode, const std::string& text);
    // A click on a network button (2 VATSIM, 3 IVAO, 4 custom).
    LoadOutcome VATSIMButtonClick(int network);
    // The main window's key preview: Esc aborts (with nothing to abort it
    // closes the details window on show), F6 hands the keys to the details
    // window on show, Ctrl+F10 loads the who-is-online page, F1 opens help; Tab, Ctrl+Tab and Ctrl+PgDn (with
    // Shift or PgUp backwards) move between the controls and the pages. True
    // when the key was used.
    bool FormKeyDown(WPARAM key, bool control);
    // Esc in any window of the program while a download or another
    // activity runs: aborts it. False when there is none, and the key goes
    // on as usual.
    bool EscapeAbortsDownload();
    // A load or another activity runs: the selection's tool bar only beeps.
    bool Busy() const;
    bool CloseRequested() const { return closeRequested_; }

    // ILoadView, IDataProcessingView
    std::string StatusPanel(int index) const override;
    void SetStatusPanel(int index, const std::string& text) override;
    void ShowProgressBar(bool visible) override;
    void SetProgressPosition(int percent) override;
    void StopLoadingBlink() override;
    void StartLoadingBlink() override;
    bool WindowHidden() const override;
    void SetTrayTip(const std::string& text) override;
    void ShowErrorInTray() override;
    bool ProcessMessages() override;
    bool WaitUntilShown() override;
    // Closing, or a close waits for the running activity to unwind.
    bool Closing() const override { return closing_ || closeRequested_; }
    int ActivityState() const override { return activityState_; }
    void SetActivityState(int state) override;
    void BeginNetworkActivity() override;
    void EndNetworkActivity() override;
    void CloseDetailsWindows() override;
    void RepaintMain() override { InvalidateRect(Handle(), nullptr, FALSE); }
    void StoreColumnWidths() override { pages_->ReadColumnWidths(); }
    ServerErrorAnswer AskServerError(const ServerErrorQuestion& question) override;
    void BeginDataProcessing() override;
    void EndDataProcessing() override;
    std::string StatusText() const override { return StatusPanel(0); }
    void SetStatusText(const std::string& text) override { SetStatusPanel(0, text); }
    void SetAtisRefreshLabel(const std::string& text) override {
        if (details_) details_->Windows().AtcDetailsF().SetRefreshLabel(text);
    }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnSize(int width, int height) override;
    bool OnClose() override;

private:
    void FormCreate();
    void FormClose();
    void RunCommand(int id);
    void BuildControls();
    // The sections that stand on the pages, made with them.
    void BuildSections();
    void SetSplashProgress(const char* text);
    void MarkStep(const char* step) {
        if (env_.steps) env_.steps->Mark(step);
    }
    void RequestTermination(int exitCode = 0);
    // A start-up step failed: says so, naming startupFile_.
    void StartupFailed(const char* what) noexcept;
    void FreeSplash();
    void SetupHttpClient();
    void ApplyNetworkSettings();
    void SetNetworkControlsEnabled(bool enabled);
    // The weather window's request edit and Go, off while a network activity runs.
    void EnableWeatherRequests(bool enabled);
    // The weather window's transfers lock the network controls while they run.
    void WeatherTransferLocked(bool locked);
    // An activity ended, however it ran: the gauge's requests kept meanwhile
    // and a close asked meanwhile follow it.
    void RunWhatWaitsForActivity();
    void AfterLoadCommand();
    void UpdateLastSessionItems();
    void WireClockWindow();
    // A page's windows were just made: the window's own wiring of them.
    void PageCreated(TPageView& page);
    void CreateNextPageAfterFirstPaint();
    void PaintWaitingControls();
    // Every page not made yet is made now.
    void FinishPages();
    // No more pages are made after the first paint (the window goes).
    void StopPagesAfterFirstPaint();
    void ApplyProxy();
    bool NavigationKey(WPARAM key, bool control);
    void FocusShownPage();
    void ShowPageSummary(const SummaryText& summary);
    // The page's index shown and its summary given, as a click on its tab.
    void ShowPage(int page);

    MainEnvironment env_;
    TSplashF* splash_ = nullptr;
    std::unique_ptr<IPrompt> promptAfterSplash_;
    std::string programFolder_;
    std::string settingsFile_;
    std::string startupFile_;  // the file start-up is reading, for a failure's message
    // The settings file could not be read at start: the defaults in force
    // are never written over the user's own.
    bool settingsUnread_ = false;
    TSettings settings_;
    UINT gaugeMessage_ = 0;
    bool firstPaint_ = true;
    bool pagesPending_ = false;  // pages still to be made after the first paint
    bool closing_ = false;
    bool terminate_ = false;
    bool closeRequested_ = false;

    TMainMenu menu_;
    TMainToolBar toolBar1_;
    winui::Label topLbl_, loadLbl_;
    winui::TabControl pageControl1_;
    winui::StatusBar statusBar1_;
    TSelection selection_;
    winui::Timer timer1_{250}, timer2_{180000}, timer3_{200}, timer4_{6000}, timer5_{1000};
    winui::Font topFont_;
    std::unique_ptr<IInputQuery> ownInput_;
    // The program's help window, when the environment brings none; made on
    // first use and kept to the end, so every window's help may reach it.
    std::unique_ptr<THelpF> ownHelp_;
    bool dataProcessing_ = false;
    int loadsRunning_ = 0;  // network loads under way, from the click to the filled pages
    bool weatherLocked_ = false;  // the weather window holds its lock: a request or its listing runs

    // The main road of a load: the HTTP client under the data session.
    int activityState_ = 0;
    // Where the focus was when a download disabled the controls.
    winui::FocusKeeper activityFocus_;
    THttpCli httpCli1_;
    THttpCliSource httpSource_{httpCli1_};
    std::unique_ptr<TDataSession> session_;
    std::unique_ptr<TErrServF> errServF_;

    // The sections, in the order they are made.
    std::unique_ptr<TMainNetworkBar> networkBar_;
    std::unique_ptr<TMainPages> pages_;
    std::unique_ptr<TMainWeather> weather_;
    std::unique_ptr<TMainBookings> bookings_;
    std::unique_ptr<TMainSelection> selectionPage_;
    std::unique_ptr<TMainMap> map_;
    std::unique_ptr<TMainGauge> gauge_;
    std::unique_ptr<TMainTray> tray_;
    std::unique_ptr<TMainNotify> notify_;
    std::unique_ptr<TMainFiles> files_;
    std::unique_ptr<TMainOptions> options_;
    std::unique_ptr<TMainDetails> details_;
    std::unique_ptr<TClockF> clockF_;
};

}  // namespace orvalink
