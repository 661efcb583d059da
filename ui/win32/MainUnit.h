// The main window: network buttons, the ten pages, the status bar, timers
// and menus; its creation, first paint and closing run the program's
// start-up and shut-down in their fixed order.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DataEvents.h"
#include "data/LoadDriver.h"
#include "data/LoadView.h"
#include "data/Prompt.h"
#include "data/Settings.h"
#include "data/StatusParser.h"
#include "data/win32/HttpCliSource.h"
#include "net/HttpProt.h"
#include "ui/ListColumns.h"
#include "ui/PageFilling.h"
#include "ui/Shell.h"
#include "winui/Control.h"
#include "winui/ImageList.h"
#include "winui/ListView.h"
#include "winui/StatusBar.h"
#include "winui/TabControl.h"
#include "winui/Timer.h"
#include "winui/TreeView.h"
#include "winui/Window.h"

namespace orvalink {

class TSplashF;

// What the main window needs from outside; tests pass their own.
struct MainEnvironment {
    IPrompt* prompt = nullptr;
    IShell* shell = nullptr;
    // Full path of the program file; its folder holds the reference files,
    // the working files and the settings file.
    std::string programPath;
};

// A page of the tab control: a plain child window that hands its controls'
// notifications back to them.
class TSheet : public winui::Window {
public:
    bool CreateSheet(HWND parent);
};

class TErrServF;

class TMainF : public winui::Window,
               public ILoadView,
               public IDataProcessingView,
               public IStatusLoadHost {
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
        kExportIpaddrCmd, kOptColCmd,
        kVatsimButtonId = 1101, kIvaoButtonId, kCustomButtonId, kTopLblId, kLoadLblId, kPageControlId,
        kStatusBarId, kOverviewTvId, kAtcLv1Id, kAtcLv2Id, kPilLv1Id, kPilLv2Id, kOptColBtnId, kAbortBtnId,
    };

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
    winui::ListView& List(int id);
    winui::TreeView& OverviewTV() { return overviewTV_; }
    std::string TopLbl() const { return topLbl_.Text(); }
    bool LoadLblVisible() const { return loadLbl_.Visible(); }
    winui::Timer& Timer2() { return timer2_; }
    winui::Timer& Timer3() { return timer3_; }

    // The sheet on show changed, or its contents did.
    void SheetShow(int page);
    void ShowAutoloadMode();
    void ArrangeLayout();

    // Shows freshly filled controller and pilot pages.
    void ShowControllersPage(const ControllersPage& page);
    void ShowPilotsPage(const PilotsPage& page);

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
    bool CloseRequested() const { return closeRequested_; }
    TDataLoader& Loader() { return *loader_; }
    TNetworkUrls& Urls() { return urls_; }

    // ILoadView, IDataProcessingView
    std::string StatusPanel(int index) const override;
    void SetStatusPanel(int index, const std::string& text) override;
    void ShowProgressBar(bool visible) override;
    void SetProgressPosition(int percent) override;
    void StopLoadingBlink() override;
    void StartLoadingBlink() override;
    bool WindowHidden() const override;
    void SetTrayTip(const std::string& text) override;
    void ShowErrorInTray() override {}
    bool ProcessMessages() override;
    bool WaitUntilShown() override;
    // Closing, or a close waits for the running activity to unwind.
    bool Closing() const override { return closing_ || closeRequested_; }
    int ActivityState() const override { return activityState_; }
    void SetActivityState(int state) override { activityState_ = state; }
    void BeginNetworkActivity() override;
    void EndNetworkActivity() override;
    void CloseDetailsWindows() override {}
    void RepaintMain() override { InvalidateRect(Handle(), nullptr, FALSE); }
    void StoreColumnWidths() override { ReadColumnWidths(); }
    ServerErrorAnswer AskServerError(const ServerErrorQuestion& question) override;
    void BeginDataProcessing() override;
    void EndDataProcessing() override;
    std::string StatusText() const override { return StatusPanel(0); }
    void SetStatusText(const std::string& text) override { SetStatusPanel(0, text); }
    void SetAtisRefreshLabel(const std::string&) override {}
    // IStatusLoadHost
    int AskServerErrorChoice(int serverNumber, const std::string& message, const std::string& dataStamp) override;
    int DownloadStatusData(int& serverNumber) override;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void FormClose();
    void FormResize();
    void OnCommand(int id);
    void BuildMenu();
    void BuildControls();
    void BuildSheets();
    void SetSplashProgress(const char* text);
    // The lists this window shows: control id, place in the column tables.
    struct ShownList {
        int id;
        ListId list;
        winui::ListView* view;
    };
    const ShownList& Shown(int id) const;
    void ShowColumnWidths();
    void ReadColumnWidths();
    void RequestTermination();
    void FreeSplash();
    void SetupLoader();
    void ApplyNetworkSettings();
    void SetNetworkControlsEnabled(bool enabled);
    // The loader keeps its own view of the network on show; the tables'
    // copy follows it after every command.
    void SyncLoadState();
    void AfterLoadCommand();
    void UpdateLastSessionItems();
    void OpenDataFile();
    void SaveDataFile();
    void ExportServers();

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
    int sortColumn_ = 0;
    bool fontAdded_ = false;
    int observerCount_ = 0;
    int noPlanCount_ = 0;
    int pilotRows_ = 0;
    int overviewCountries_ = 0;
    int overviewFirs_ = 0;
    ColumnWidthTable columnWidths_;

    winui::Button vatsimButton_, ivaoButton_, customButton_, optColBtn_, abortBtn_;
    winui::Label topLbl_, loadLbl_;
    winui::TabControl pageControl1_;
    winui::StatusBar statusBar1_;
    std::array<std::unique_ptr<TSheet>, 10> sheets_;
    winui::Button atcGB1_, atcGB2box_, pilGB0_, pilGB2box_;
    winui::TreeView overviewTV_;
    winui::ListView atcLV1_, atcLV2_, pilLV1_, pilLV2_;
    const std::array<ShownList, 4> shownLists_{{{kAtcLv1Id, ListId::AtcLV1, &atcLV1_},
                                                {kAtcLv2Id, ListId::AtcLV2, &atcLV2_},
                                                {kPilLv1Id, ListId::PilLV1, &pilLV1_},
                                                {kPilLv2Id, ListId::PilLV2, &pilLV2_}}};
    winui::Timer timer1_{250}, timer2_{180000}, timer3_{200}, timer4_{6000}, timer5_{1000};
    HFONT topFont_ = nullptr;
    winui::ImageList atcImages_, pilotImages_, treeImages_;
    int positionImageOffset_ = 0;

    // The main road of a load: HTTP client, URL tables, loader and parser.
    int activityState_ = 0;
    std::string trayTip_;
    THttpCli httpCli1_;
    THttpCliSource httpSource_{httpCli1_};
    // Starts no transfer once the window is closing.
    class GuardedHttp : public IHttpSource {
    public:
        GuardedHttp(TMainF& owner, IHttpSource& inner) : owner_(owner), inner_(inner) {}
        HttpGetResult Get(const std::string& url, const std::string& path, IHttpProgress* progress) override {
            if (owner_.Closing()) return HttpGetResult{false, 404, kAbortReason};
            return inner_.Get(url, path, progress);
        }
        void Abort() override { inner_.Abort(); }

    private:
        TMainF& owner_;
        IHttpSource& inner_;
    };
    GuardedHttp guardedHttp_{*this, httpSource_};
    TNetworkUrls& urls_;
    std::unique_ptr<TDataLoader> loader_;
    std::unique_ptr<StatusParser> parser_;
    std::unique_ptr<TErrServF> errServF_;
    std::vector<std::uint8_t> excludedScratch_;
};

}  // namespace orvalink
