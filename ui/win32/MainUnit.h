// The main window: the frame around the pages (network buttons, the tab
// control with its ten pages, the status bar), its menus and timers, and the
// program's start-up and shut-down, which its creation, first paint and
// closing run in their fixed order. The data road belongs to the data
// session; each page lives in a file of its own.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ColorDialog.h"
#include "base/FileDialog.h"
#include "base/FolderDialog.h"
#include "base/Help.h"
#include "base/InputQuery.h"
#include "base/Prompt.h"
#include "base/Shell.h"
#include "data/DataEvents.h"
#include "data/DataSession.h"
#include "data/LoadView.h"
#include "data/Settings.h"
#include "data/win32/HttpCliSource.h"
#include "net/HttpProt.h"
#include "ui/ListColumns.h"
#include "ui/SelectionDefinitions.h"
#include "ui/PingRun.h"
#include "ui/TrayMenu.h"
#include "ui/VoiceJoin.h"
#include "ui/VoiceLoad.h"
#include "ui/win32/AllControllersPage.h"
#include "ui/win32/AllPilotsPage.h"
#include "ui/win32/ClockUnit.h"
#include "ui/win32/BookingPanel.h"
#include "ui/win32/DetailsWindows.h"
#include "ui/win32/MainToolBar.h"
#include "ui/win32/MapPage.h"
#include "ui/win32/NetworkServersPage.h"
#include "ui/win32/OverviewPage.h"
#include "ui/win32/PageView.h"
#include "ui/win32/SelectedPage.h"
#include "ui/win32/VoiceServersPage.h"
#include "weather/win32/MetarUnit.h"
#include "ui/win32/PlaceNavigator.h"
#include "winui/Control.h"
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
};

class TMainF : public winui::Window, public ILoadView, public IDataProcessingView {
public:
    static constexpr const char* kClassName = "TMainF";
    static constexpr int kDesignWidth = 795;
    static constexpr int kDesignHeight = 580;
    static constexpr int kMinWidth = 798;
    static constexpr int kMinHeight = 580;

    // Menu and control identifiers.
    enum : int {
        kExitCmd = 1001, kAboutCmd, kHelpTopicsCmd, kDownloadVatsimCmd, kDownloadIvaoCmd, kDownloadCustomCmd,
        kLoadFromFileCmd, kSaveToFileCmd, kLastVatsimWebCmd, kLastVatsimCmd, kLastIvaoCmd, kLastCustomCmd,
        kExportIpaddrCmd, kOptColCmd, kGaugeSettingsCmd, kCustomizeButtonsCmd, kIcaoCodesCmd, kWorldClockCmd,
        kConnectionParametersCmd, kDisplayPreferencesCmd, kWeatherSettingsCmd,
        kPingParametersCmd, kNoticationSettings1Cmd,
        kVatsimButtonId = 1101, kIvaoButtonId, kCustomButtonId, kTopLblId, kLoadLblId, kPageControlId,
        kStatusBarId, kOverviewTvId = TOverviewPage::kOverviewTvId,
        kAtcLv1Id = TControllersPage::kAtcLv1Id, kAtcLv2Id = TControllersPage::kAtcLv2Id,
        kPilLv1Id = TPilotsPage::kPilLv1Id, kPilLv2Id = TPilotsPage::kPilLv2Id,
        kAbortBtnId = 1114, kCustomUpDwnId,
    };
    // The "Metars" menu.
    enum : int { kIcaoReq1Cmd = 1501, kAirport2Cmd, kCountry2Cmd };
    // "Options", "Map Display Settings"; the focus-on-map button and the
    // "Map Display is disabled" image of the top panel.
    enum : int { kMapDisplaySettingsCmd = 1601, kMapBtnId = 1131, kNoMapImgId };

    explicit TMainF(MainEnvironment environment);
    ~TMainF() override;

    // Creates the window (running FormCreate) and shows it.
    bool CreateWindowAndShow(int showCommand, TSplashF* splash);
    // Start-up failed (reference database or "fir.dat"): the program ends
    // when its message loop starts.
    bool TerminationRequested() const { return terminate_; }

    // Parts other code and tests read.
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& SettingsFile() const { return settingsFile_; }
    TSettings& Settings() { return settings_; }
    UINT GaugeCommandMessage() const { return gaugeMessage_; }
    winui::TabControl& PageControl1() { return pageControl1_; }
    winui::StatusBar& StatusBar1() { return statusBar1_; }
    // A report list by its control id.
    winui::ListView& List(int id);
    winui::TreeView& OverviewTV() { return overviewPage_->OverviewTV(); }
    TMapPage& MapPage() { return *mapPage_; }
    TPlaceNavigator& Places() { return *places_; }
    TNetworkServersPage& ServersPage() { return *serversPage_; }
    TVoiceServersPage& VoicePage() { return *voicePage_; }
    TVoiceLoader& VoiceLoader() { return *voiceLoader_; }
    // "&Ping Parameters": the dialog, and the values it leaves.
    void PingParameters1Click();
    std::string TopLbl() const { return topLbl_.Text(); }
    TMainToolBar& ToolBar1() { return toolBar1_; }
    bool LoadLblVisible() const { return loadLbl_.Visible(); }
    winui::Timer& Timer2() { return timer2_; }
    winui::Timer& Timer3() { return timer3_; }
    winui::Timer& Timer4() { return timer4_; }
    winui::Timer& Timer5() { return timer5_; }
    TGaugeExchange& Gauge();
    TMainTray& Tray() { return *tray_; }
    TMainNotify& Notify() { return *notify_; }
    IHelp& Help();
    // Between BeginDataProcessing and EndDataProcessing.
    bool DataProcessing() const { return dataProcessing_; }
    // No network activity, no load between its downloads, no parse.
    bool ProgramIdle() const;
    bool ServerWarningVisible() const;
    const ControllersPage& ControllersModel() const { return controllersPage_->Model(); }
    // The selection definitions in force. Subscribe to follow every change
    // of them (a set chosen, loaded or saved): the notifications forget
    // their remembered open positions there. The Selected Details page and
    // the gauge's station file follow them already.
    TSelection& Selection() { return selection_; }
    TSelectedPage& SelectedDetails() { return *selectedPage_; }
    // The controllers the Selected Details page lists (what the
    // notifications compare after each load).
    const ListModel& SelectedControllers() const { return selectedPage_->Model().controllers; }
    const ListModel& SelectedPilots() const { return selectedPage_->Model().pilots; }
    // Name of the network whose data are on show.
    std::string ShownNetworkName() const;
    TDataSession& Session() { return *session_; }
    TDataLoader& Loader() { return session_->Loader(); }
    TNetworkUrls& Urls() { return session_->Urls(); }
    TMetarF& MetarF() { return *metarF_; }
    TDetailsWindows& Details() { return *details_; }
    TClockF& ClockF() { return *clockF_; }
    // "ICAO codes": the codes browser, modal; a map mark it ends with shows
    // the map page on that place.
    void ShowIcaoCodesDialog();
    // After the codes browser's map button: the mark and the view it chose.
    void ShowMapMark(int mark, const TMapRect& view);
    // The one voice join of the program: the ATC details window, the gauge's
    // LAN commands, the voice page and (later) the tray menu go through it.
    void JoinVoiceChannel(const std::string& voice);
    // The "Metars" menu as it opens: its airport and country items.
    void Metar1Click();
    // The airport page's "Get METAR".
    void MetarBClick();
    // After an ATIS request: the voice icons of the callsign's items in the
    // controller lists.
    void UpdateAtcVoiceIcons(const std::string& callsign);
    // The controller lists' column captions for the data on show (bookings,
    // in UTC or local time, or controllers).
    void ShowControllerCaptions();

    // The sheet on show changed, or its contents did.
    void SheetShow(int page);
    // "Map Display Settings" (the menu item, the map's settings button and
    // the "Map Display is disabled" image): runs TMapF and brings the map up
    // to date on OK. onMapSettings, when set, sees the dialog before it runs
    // (tests drive it from there).
    void MapDisplaySettings1Click();
    std::function<void(class TMapF&)> onMapSettings;
    // Shows the map sheet, or repaints it when it is on show already.
    void ShowMapSheet();
    // "Focus map on currently displayed data" (pages 3-6): the page's place,
    // or the selected flights marked, becomes the map's view.
    void MapBtnClick();
    winui::Button& MapBtn() { return mapBtn_; }
    bool NoMapImgVisible() const { return noMapImg_.Visible(); }

    // The Options menu's dialogs.
    void ConnectionParameters1Click();
    void DisplayPreferences1Click();
    void WeatherDisplaySettings1Click();
    // The custom-network selector moves to preset v; false (a beep) when
    // refused: no such preset, or a load is running.
    bool CustomUpDwnChangingEx(int v);
    winui::UpDown& CustomUpDwn() { return customUpDwn_; }
    winui::Button& CustomButton() { return customButton_; }
    // The bookings view follows BookingMode after a load.
    void SetupBookingModeView();
    TBookingPanel& BookingPanel() { return *bookingPanel_; }
    // A double click on a controller list with booking data: the event
    // booking's web page.
    void AtcLV1DblClick(winui::ListView& list);
    void ShowAutoloadMode();
    void ArrangeLayout();

    // Runs the first paint's work now (normally posted after the first paint).
    void RunFirstPaint();

    // Rebuilds every page after a load: mode 1 downloaded ("D" when the
    // stamp is the download time), 2 from a file, 3 last session, 4 refill.
    void FillAllPages(int mode, const std::string& text);
    // A click on a network button (2 VATSIM, 3 IVAO, 4 custom).
    LoadOutcome VATSIMButtonClick(int network);
    // The main window's key preview: Esc aborts, Ctrl+F10 loads the
    // who-is-online page, F1 opens help. True when the key was used.
    bool FormKeyDown(WPARAM key, bool control);
    // Sorts a list by a column as a click on its header does.
    void SortListByColumn(int listId, int column);
    // The Selected Details page's tool bar: a stored set chosen, the default
    // mark, the definitions editor.
    void SelCBChange();
    void DefSelChkbClick();
    void SelDefBbtnClick();
    // Rebuilds the Selected Details page from the lists on show.
    void FillSelectedPage();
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
    void StoreColumnWidths() override { ReadColumnWidths(); }
    ServerErrorAnswer AskServerError(const ServerErrorQuestion& question) override;
    void BeginDataProcessing() override;
    void EndDataProcessing() override;
    std::string StatusText() const override { return StatusPanel(0); }
    void SetStatusText(const std::string& text) override { SetStatusPanel(0, text); }
    void SetAtisRefreshLabel(const std::string& text) override {
        if (details_) details_->AtcDetailsF().SetRefreshLabel(text);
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
    void BuildMenu();
    void BuildControls();
    void BuildPages();
    // The flight and ATC details windows and the lists that open them.
    void BuildDetailsWindows();
    void SetSplashProgress(const char* text);
    // The page showing a list, and the list, by control id.
    TPageView::PageList FindList(int id, TPageView** page = nullptr);
    void ShowColumnWidths();
    void ReadColumnWidths();
    void RequestTermination();
    void FreeSplash();
    void SetupHttpClient();
    void ApplyNetworkSettings();
    void SetNetworkControlsEnabled(bool enabled);
    void AfterLoadCommand();
    void UpdateLastSessionItems();
    void OpenDataFile();
    void SaveDataFile();
    void ExportServers();
    IFileDialog& FileDialog();
    void CreateMetarWindow();
    // What the map opens elsewhere: the details windows, the weather window
    // and its pop-up, the status bar's position panel.
    void WireMapPage();
    // The map's click on an aircraft: its item in PilLV1, else PilLV2, is
    // selected and its flight details open.
    void ShowFlightDetailsOf(const std::string& callsign);
    // "Download and display weather": a METAR request for the regions in view.
    void GetWxBtnClick();
    // The map tab, NoMapImg and the weather window's map button after the
    // map was loaded, or found off.
    void ShowMapAvailability(bool mapShown);
    void FlightDetailsMapClick();
    // The PilotData rows of the selected-pilots list, for the map's mark.
    std::vector<int> SelectedPilotRows() const;
    void CreateClockWindow();
    void ApplyListColors();
    void ApplyReloadTimer();
    IFolderDialog& FolderDialog();
    IColorDialog& ColorDialog();
    void ApplyProxy();
    // Start-up: the default set, then the stored sets in SelCB.
    void LoadDefaultSelection();
    void ListSelectionFiles();
    // The definitions in force changed: the page and the gauge follow.
    void SelectionChanged();
    // The abort command for a ping run and a voice-server query.
    void HookPingAndQueryAbort();
    void ShowPageSummary(const SummaryText& summary);

    MainEnvironment env_;
    TSplashF* splash_ = nullptr;
    std::string programFolder_;
    std::string settingsFile_;
    TSettings settings_;
    UINT gaugeMessage_ = 0;
    bool firstPaint_ = true;
    bool closing_ = false;
    bool terminate_ = false;
    bool closeRequested_ = false;
    ColumnWidthTable columnWidths_;

    winui::Menu menu_, metarsMenu_;
    // A page shown from the flight details leaves them open.
    bool keepDetailsOpen_ = false;
    winui::Button vatsimButton_, ivaoButton_, customButton_, abortBtn_;
    TMainToolBar toolBar1_;
    winui::UpDown customUpDwn_;
    winui::Label topLbl_, loadLbl_;
    winui::Button mapBtn_;
    winui::Label noMapImg_;
    winui::Bitmap noMapPicture_;
    winui::TabControl pageControl1_;
    winui::StatusBar statusBar1_;
    // The pages by their fixed index; the three built so far are also kept
    // by their own type.
    // The program's help window, when the environment brings none; made on
    // first use and kept to the end, so every window's help may reach it.
    std::unique_ptr<THelpF> ownHelp_;
    std::array<std::unique_ptr<TPageView>, 10> pages_;
    TOverviewPage* overviewPage_ = nullptr;
    TControllersPage* controllersPage_ = nullptr;
    TPilotsPage* pilotsPage_ = nullptr;
    TMapPage* mapPage_ = nullptr;
    TSelectedPage* selectedPage_ = nullptr;
    TSelection selection_;
    TNetworkServersPage* serversPage_ = nullptr;
    TVoiceServersPage* voicePage_ = nullptr;
    // The country, FIR and airport pages and every way of moving between them.
    std::unique_ptr<TPlaceNavigator> places_;
    winui::Timer timer1_{250}, timer2_{180000}, timer3_{200}, timer4_{6000}, timer5_{1000};
    winui::Font topFont_;
    std::unique_ptr<IFileDialog> ownFileDialog_;
    std::unique_ptr<IFolderDialog> ownFolderDialog_;
    std::unique_ptr<IColorDialog> ownColorDialog_;
    // The bookings view: its filter panel, whether it is on, and the live
    // column widths kept while it shows its own.
    std::unique_ptr<TBookingPanel> bookingPanel_;
    bool bookingView_ = false;
    ColumnWidthTable liveColumnWidths_;
    std::unique_ptr<TMainGauge> gauge_;
    std::unique_ptr<TMainTray> tray_;
    std::unique_ptr<TMainNotify> notify_;
    bool dataProcessing_ = false;
    int loadsRunning_ = 0;  // network loads under way, from the click to the filled pages

    // The main road of a load: the HTTP client under the data session.
    int activityState_ = 0;
    THttpCli httpCli1_;
    THttpCliSource httpSource_{httpCli1_};
    std::unique_ptr<TDataSession> session_;
    std::unique_ptr<TErrServF> errServF_;
    std::unique_ptr<TMetarF> metarF_;
    std::unique_ptr<TVoiceJoiner> voiceJoiner_;
    std::unique_ptr<TIcmpEcho> echo_;
    std::unique_ptr<TPingRunner> pinger_;
    std::unique_ptr<TVoiceLoader> voiceLoader_;
    std::unique_ptr<TDetailsWindows> details_;
    std::unique_ptr<IInputQuery> ownInput_;
    std::unique_ptr<TClockF> clockF_;
    std::vector<std::uint8_t> excludedScratch_;
};

}  // namespace orvalink
