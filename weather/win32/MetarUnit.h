// "METAR and TAF Reports": the weather window. A request edit with the
// region and source combos on top, the station list with its four icon
// columns, the decoded report below, and a tool bar for clearing, finding,
// filtering, settings, remarks, printing and the map. The main window
// creates it once at start-up and keeps it; closing it only hides it. The
// downloads and the listing are the portable retrieval and station list;
// this window shows what they report.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Help.h"
#include "base/Prompt.h"
#include "data/HttpSource.h"
#include "data/LoadView.h"
#include "data/LocatorFile.h"
#include "weather/StationList.h"
#include "weather/WeatherMapList.h"
#include "weather/WeatherPrint.h"
#include "weather/WeatherRetrieval.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/FocusKeeper.h"
#include "winui/ImageList.h"
#include "winui/ListView.h"
#include "winui/StatusBar.h"
#include "winui/ToolBar.h"

namespace orvalink {

// What the weather window needs from the program.
struct MetarWindowParts {
    IHttpSource& http;
    IPrompt& prompt;
    ILoadView& main;  // activity state, status panel 0, network activity
    const IClock& clock;
    std::string programFolder;
    const TNetworkUrls* networkUrls = nullptr;  // the locator files' weather pages
    IHelp* help = nullptr;                      // F1, the help button and the settings' help
};

class TMetarF : public winui::Dialog, public IWeatherView, public IStationListView {
public:
    enum : int {
        kMetarE1Id = 2001, kGoButtonId, kCountryCbBxId, kComboBox1Id, kToolBar1Id, kAirportLId, kLabel5Id,
        kGroupBox3Id, kMetarLstVwId, kMemoId, kStatusBar1Id, kPercentLabelId,
        // tool bar commands
        kClearButtonId = 2101, kFindButtonId, kUpButtonId, kDownButtonId, kFilterBtn1Id, kSettingsBtnId, kRmkBtnId,
        kPrintBtnId, kWxMapBtnId, kToolButton10Id, kToolButton8Id, kAbortButtonId,
        // list pop-up menu
        kCopy1Id = 2201, kCopyAllId, kAdd1Id, kAddAllId, kClearClipId,
    };

    explicit TMetarF(MetarWindowParts parts);
    ~TMetarF() override;

    // Created hidden when first used (after the reference lists are read),
    // unless it exists.
    bool CreateHidden(HWND owner);

    TWeatherRetrieval& Retrieval() { return retrieval_; }
    TStationList& Stations() { return list_; }
    TMetarSettings& Settings() { return list_.Settings; }
    winui::ListView& MetarLstVw() { return metarLstVw_; }
    // The station list's icons; the map draws them too.
    HIMAGELIST StationImages() const;
    std::string RequestText() const { return metarE1_.Text(); }
    void SetRequestText(const std::string& text) { metarE1_.SetText(text); }
    std::string MemoText() const { return memo_.Text(); }
    std::string StatusText() const { return statusBar1_.PanelText(0); }
    std::string AirportLabel() const { return airportL_.Text(); }
    winui::ComboBox& CountryCbBx() { return countryCbBx_; }
    winui::ComboBox& ComboBox1() { return comboBox1_; }
    winui::MultiLineEdit& Memo() { return memo_; }
    winui::ToolBar& ToolBar1() { return toolBar1_; }
    const TWeatherMapList& MapList() const { return mapList_; }
    // The decoded report of a listed row as the map's pop-up shows it; the
    // memo keeps what it shows. False for a row the list no longer holds.
    bool DecodedReportOf(int index, std::vector<std::string>& lines) const;

    // Outside parties: the printer (the print dialog's choice unless set),
    // the map's weather mode and filter button, the ICAO codes window, and
    // the main window's controls that a weather transfer locks.
    std::function<std::unique_ptr<IPrinterDevice>()> ChoosePrinter;
    std::function<void(const TWeatherMapList&)> onShowOnMap;
    std::function<void(bool down)> onFilterChanged;
    std::function<void()> onIcaoCodes;
    std::function<void(bool locked)> onMainControlsLocked;

    // The main window's weather commands. currentNetwork is the network on
    // show (0 none).
    void FormShow(int currentNetwork);
    void ICAOReq1Click();
    void Airport2Click(const std::string& airportText);
    void Country2Click(const std::string& country);
    // The airport page's "Get METAR": the text for its report edit; false
    // when the code was refused (the error box was shown).
    bool MetarBClick(const std::string& airportText, int currentNetwork, std::string& metarText);

    // The main window's network activities: the request edit and Go are off
    // while one runs, so that no request of this window meets its transfer.
    void SetRequestEnabled(bool enabled);

    // The window's own commands.
    void MetarE1KeyPress();
    void ComboBox1Change(int newSource);
    void CountryCbBxChange(int item);
    void AbortButtonClick();
    void ClearButtonClick();
    bool FindDialog1Find(const std::string& text, bool upwards);
    void UpButtonClick();
    void DownButtonClick();
    void FilterBtn1Click(bool down);
    void SettingsBtnClick();
    void RmkBtnClick();
    void PrintBtnClick();
    void WxMapBtnClick();
    void ColumnClick(int column);
    void CopyMetarsToClipboard(bool all, bool clearFirst);
    void ClearClipClick();
    void RefreshMetarList(TRefreshMode mode);
    // The splitter between the list and the report was dragged to make the
    // list's group this high (never below 90 pixels).
    void Splitter1Moved(int groupHeight);
    int GroupBox3Height() const;
    // The NOAA and display options changed (the settings dialog's OK).
    void ApplySettings(const TMetarSettings& before);

    // IWeatherView
    int ActivityState() const override { return main_.ActivityState(); }
    void SetActivityState(int state) override { main_.SetActivityState(state); }
    void BeginNetworkActivity() override { main_.BeginNetworkActivity(); }
    void EndNetworkActivity() override { main_.EndNetworkActivity(); }
    std::string MainStatusPanel() const override { return main_.StatusPanel(0); }
    void SetMainStatusPanel(const std::string& text) override { main_.SetStatusPanel(0, text); }
    void ShowActivityInTray() override;
    void AppendAirportReport(const std::string& line) override { airportReport_ += line; }
    void BeginWeatherDownload() override;
    void EndWeatherDownload() override;
    void ShowWeatherWindow() override;
    void SetWeatherStatus(const std::string& text) override { SetStatusText(text); }
    void ShowWeatherProgress(bool visible) override { ShowProgress(visible); }
    void SetWeatherProgress(int percent, const std::string& text) override { SetProgress(percent, text); }
    // Both views: false once the window is hidden or the program closes.
    bool ProcessMessages() override;

    // IStationListView
    void SetStatusText(const std::string& text) override { statusBar1_.SetPanelText(0, text); }
    void ShowProgress(bool visible) override;
    void SetProgress(int percent, const std::string& label) override;
    void ClearMemo() override;
    void SetAirportLabel(const std::string& text) override { airportL_.SetText(text); }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    void OnSize(int width, int height) override;
    bool OnClose() override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void BuildToolBar();
    // Fits the tool bar to the window's width, on as many rows as it takes.
    void PlaceToolBar();
    // Lays the list's group out at a height, and the report below it.
    void PlaceListAndMemo(int groupHeight);
    // Whether a client point lies on the splitter bar.
    bool OnSplitter(int y) const;
    void ApplyMetarSource(int newSource);
    // Shows the window; from hidden as its first showing does (FormShow).
    void ComeUp();
    // Renders a row into the label and the report, shown in one step.
    void RenderRow(int index, bool fromUser);
    void RenderRowText(int index, bool fromUser);
    // Runs fill, which changes the label and the report, then shows both at once.
    void ShowInOneStep(const std::function<void()>& fill);
    void ShowMemoLines();
    void ShowRow(int index);
    // The row the commands for "the selected item" take: the selected one,
    // else the one on show (a rendered row does not stay selected, it keeps
    // the focus mark); -1 when none.
    int SelectedOrShownIndex() const;
    void ShowColumnMarks();
    void ClearDisplay();
    // What every request does first: the network's pages, the cycle options, no failure yet.
    void PrepareRetrieval();
    void SetLocked(bool locked);
    // While the request is off, the dialog's own activation and focus keep
    // the keys on the window, and the request control gets them back once
    // it is on again; false when there is nothing to keep.
    bool KeepRequestKeys(UINT msg, WPARAM wParam);
    void OpenFindDialog();
    void ShowListMenu(int x, int y);
    void OpenHelp();
    TStationNames Names() const;

    IPrompt& prompt_;
    ILoadView& main_;
    const IClock& clock_;
    std::string programFolder_;
    const TNetworkUrls* networkUrls_;
    IHelp* help_;
    TWeatherRetrieval retrieval_;
    TStationList list_;
    TWeatherMapList mapList_;
    std::vector<std::string> memoLines_;
    std::string airportReport_;
    int lockDepth_ = 0;
    bool requestOff_ = false;  // a network activity of the main window runs
    HWND requestKeys_ = nullptr;  // the request control that had the keys when the request went off
    winui::FocusKeeper lockedFocus_;  // where the focus was when the controls were locked
    bool showing_ = false;  // the window selects a row it renders itself
    int groupHeight_ = 0;
    int topHeight_ = 64;  // the request row and the tool bar's rows
    bool splitting_ = false;  // the splitter is being dragged
    int grab_ = 0;            // where in the bar it was taken
    int rmkTop_ = 10, rmkLeft_ = 10, rmkWidth_ = 360, rmkHeight_ = 500;

    winui::Edit metarE1_;
    winui::Button goButton_;
    winui::ComboBox countryCbBx_, comboBox1_;
    winui::ToolBar toolBar1_;
    winui::Label airportL_, label5_, percentLabel_;
    winui::GroupBox groupBox3_;
    winui::ListView metarLstVw_;
    winui::MultiLineEdit memo_;
    winui::StatusBar statusBar1_;
    HBRUSH memoBrush_ = nullptr;
    COLORREF memoColor_ = RGB(128, 0, 0);
    // The find dialog's state; the dialog itself is modeless.
    UINT findMessage_ = 0;
    HWND findDialog_ = nullptr;
    std::unique_ptr<struct FindState> find_;
};

}  // namespace orvalink
