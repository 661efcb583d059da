// The main window's ten pages by their fixed index: the place navigator
// over the country, FIR and airport pages, the ping and voice query the
// servers and voice pages share, and what the window does to every report
// list at once (column widths, colours, sorting, captions, voice icons).
//
// Every page has its tab from the start, but its windows are made when it
// is first shown, or by CreateAllPages: a page made late gets what the
// window did to every page before (colours, widths, layout, modes), and
// onPageCreated lets the main window add its own.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Help.h"
#include "base/Prompt.h"
#include "base/Shell.h"
#include "base/StartupSteps.h"
#include "data/DataEvents.h"
#include "data/LoadView.h"
#include "data/Settings.h"
#include "net/HttpProt.h"
#include "ui/ListColumns.h"
#include "ui/PingRun.h"
#include "ui/SheetSummaries.h"
#include "ui/VoiceJoin.h"
#include "ui/VoiceLoad.h"
#include "ui/win32/AllControllersPage.h"
#include "ui/win32/AllPilotsPage.h"
#include "ui/win32/MapPage.h"
#include "ui/win32/NetworkServersPage.h"
#include "ui/win32/OverviewPage.h"
#include "ui/win32/PageView.h"
#include "ui/win32/PlaceNavigator.h"
#include "ui/win32/SelectedPage.h"
#include "ui/win32/VoiceServersPage.h"
#include "winui/TabControl.h"

namespace orvalink {

class TIcmpEcho;
class TDataLoader;

class TMainPages {
public:
    static constexpr int kPageCount = 10;
    struct Parts {
        TSettings& settings;
        IPrompt& prompt;
        IShell* shell;  // none: no voice join
        ILoadView& view;
        IDataProcessingView& processing;
        IHttpSource& http;
        std::string programFolder;
        IHelp& help;
        // Shows a page with its summary.
        std::function<void(int page)> showPage;
        std::function<MetarButtonState(const std::string& airport)> metarButton;
        // The network on show and the custom network's name.
        std::function<std::string()> networkName, customNetworkName;
        // Status panel 1 and the top label.
        std::function<void(const SummaryText&)> showSummary;
        std::function<void(const std::string&)> setTopLabel;
        std::function<void()> exportServers;
        std::function<int()> activePage;
    };
    explicit TMainPages(Parts parts);
    ~TMainPages();

    // Adds every page to the tab control; a page's windows are made on the
    // main window when the tab control first shows it, or by CreatePage.
    // Each page made is marked to STEPS when given.
    void Create(HWND mainWindow, winui::TabControl& tabs, IStartupSteps* steps = nullptr);
    // Makes the page's windows unless they exist. A page Windows cannot make
    // (out of window handles or desktop heap) is reported once and given up:
    // the other pages go on.
    void CreatePage(int index);
    // Makes the first page not made nor given up yet; false when none is left.
    bool CreateNextPage();
    void CreateAllPages();
    // Whether a page is neither made nor given up.
    bool PagesLeftToMake() const;
    // A page's windows were just made.
    std::function<void(TPageView& page)> onPageCreated;
    // The page with a fixed index; none outside 0..9.
    TPageView* Page(int index);

    TOverviewPage& Overview() { return *overview_; }
    TControllersPage& Controllers() { return *controllers_; }
    TPilotsPage& Pilots() { return *pilots_; }
    TMapPage& Map() { return *map_; }
    TSelectedPage& Selected() { return *selected_; }
    TNetworkServersPage& Servers() { return *servers_; }
    TVoiceServersPage& Voice() { return *voice_; }
    TPlaceNavigator& Places() { return *places_; }
    TVoiceLoader& VoiceLoader() { return *voiceLoader_; }
    TVoiceJoiner* VoiceJoiner() { return voiceJoiner_.get(); }

    // A report list by its control id (AtcLV1 for an unknown one).
    winui::ListView& List(int id);
    // Sorts a list by a column as a click on its header does.
    void SortListByColumn(int listId, int column);

    // The widths in force, by list.
    ColumnWidthTable& ColumnWidths() { return columnWidths_; }
    void ShowColumnWidths();
    void ReadColumnWidths();
    // The stored widths of the settings, unless the defaults are chosen.
    void ApplyStoredColumnWidths();
    // The widths in force into the settings.
    void StoreColumnWidths();
    // "Default column widths" for a window of the given width.
    void SetDefaultColumnWidths(int windowWidth, bool bookingMode);

    void ApplyListColors();
    // After an ATIS request: the voice icons of the callsign's items in the
    // controller lists.
    void UpdateAtcVoiceIcons(const std::string& callsign);
    // The controller lists' column captions (bookings in UTC or local time,
    // or controllers).
    void ShowControllerCaptions(bool localTimes);

    void Arrange(int width, int height, const MainLayoutResult& layout);
    void SetBusy(bool busy);
    void SetBookingMode(bool booking);
    void EnableNetworkControls(bool enabled);

    // Esc or Abort during a ping run (state 3) or a voice-server query (6).
    void HookPingAndQueryAbort(TDataLoader& loader);

private:
    // Shows a page and gives its sheet the focus.
    void BringToFront(int page);
    // The report lists of the pages made so far.
    std::vector<TPageView::PageList> CreatedLists();
    void ApplyListColors(TPageView& page);
    void ShowColumnWidths(TPageView& page);
    void ShowControllerCaptions(TPageView& page, bool localTimes);
    TPageView::PageList FindList(int id, TPageView** owner);

    Parts p_;
    HWND mainWindow_ = nullptr;
    winui::TabControl* tabs_ = nullptr;
    IStartupSteps* steps_ = nullptr;
    // What every page was given so far, for a page made later.
    bool bookingMode_ = false, busy_ = false, networkEnabled_ = true;
    std::optional<bool> captionsInLocalTime_;  // set once the captions were shown
    struct Arrangement {
        int width = 0, height = 0;
        MainLayoutResult layout{};
    };
    std::optional<Arrangement> arrangement_;
    std::array<std::unique_ptr<TPageView>, kPageCount> pages_;
    std::array<bool, kPageCount> givenUp_{};  // pages Windows could not make
    bool shortOfResourcesTold_ = false;       // the user was told a page could not be made
    TOverviewPage* overview_ = nullptr;
    TControllersPage* controllers_ = nullptr;
    TPilotsPage* pilots_ = nullptr;
    TMapPage* map_ = nullptr;
    TSelectedPage* selected_ = nullptr;
    TNetworkServersPage* servers_ = nullptr;
    TVoiceServersPage* voice_ = nullptr;
    std::unique_ptr<TPlaceNavigator> places_;
    std::unique_ptr<TVoiceJoiner> voiceJoiner_;
    std::unique_ptr<TIcmpEcho> echo_;
    std::unique_ptr<TPingRunner> pinger_;
    std::unique_ptr<TVoiceLoader> voiceLoader_;
    ColumnWidthTable columnWidths_;
};

}  // namespace orvalink
