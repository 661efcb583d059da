// The two details windows together, as the main window uses them: opening
// flight details from a pilot list and ATC details from a controller list
// (only while the clicked item's row still holds its callsign), keeping
// one of them visible at a time, and refreshing an ATIS over HTTP. A window
// opens without the keys; F6 hands them to it and back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Help.h"
#include "base/Prompt.h"
#include "base/Shell.h"
#include "data/GlobalUnit.h"
#include "data/HttpSource.h"
#include "data/LoadView.h"
#include "data/LocatorFile.h"
#include "data/ReportLists.h"
#include "ui/VoiceJoin.h"
#include "ui/win32/AtcDetailsUnit.h"
#include "ui/win32/FDetailsUnit.h"
#include "winui/ListView.h"

namespace orvalink {

struct DetailsParts {
    IShell* shell;
    IPrompt& prompt;
    IHttpSource& http;
    ILoadView& view;
    const TNetworkUrls& urls;
    std::string programFolder;
    IHelp& help;
    IVoiceJoin* voice = nullptr;
};

class TDetailsWindows {
public:
    explicit TDetailsWindows(DetailsParts parts);
    // Wires the windows to the owner; each is made when first opened.
    bool Create(HWND owner);

    // A click in a pilot list; flightsList: opened from a list of flights
    // (the window then sits at the screen's right).
    bool ShowFlightDetails(winui::ListView& list, bool flightsList);
    bool ShowAtcDetails(winui::ListView& list);
    // From a remembered row: opens only while the row holds the callsign.
    bool ShowAtcDetailsOfRow(int row, const std::string& callsign);
    bool ShowFlightDetailsOfRow(int row, const std::string& callsign);
    // A selection change: a visible window follows the list (a flight's
    // window once the keys that move the list are done).
    void SelectionChanged(winui::ListView& list, bool pilots, bool flightsList);
    // A report list of the main window: a click on a pilot or controller
    // opens its details, a selection change refills a visible window.
    void WatchList(ListId id, winui::ListView& list);
    // The focus left a watched list for next: a move to another control of
    // the main window closes the list's window (a flight's window stays for
    // another pilot list; a controller's window that already shows an item
    // of another list stays) and clears the list's selection; a move to
    // another window (the details window itself, a box, another program)
    // changes nothing.
    void ListExit(winui::ListView& list, bool pilots, HWND next);
    void CloseAll();
    // F6 in the main window: the details window on show takes the keys
    // (its first control); false when none shows.
    bool EnterShownWindow();
    void RequestAtis(const std::string& callsign);

    // An ATIS request has ended (the lists' voice icons follow the row).
    std::function<void(const std::string& callsign)> onAtisDone;
    // Esc in the ATC details window while an activity runs: the abort command.
    std::function<void()> onAbort;

    TFDetails& FDetails() { return *fDetails_; }
    TAtcDetailsF& AtcDetailsF() { return *atcDetailsF_; }

private:
    bool EnsureWindows();
    void FillAtc(const std::vector<std::string>& row);
    void GiveFocusBack(winui::ListView& list);
    // The keys leave a details window: back to the control they came from,
    // else to the list the window came from, else to the main window.
    void GiveKeysBack(winui::ListView* source);
    // Whether the ATC window shows the selected item of list, opened from it.
    bool ShowsSelectedItemOf(const winui::ListView& list) const;
    void ShowFlight(int row, bool flightsList);
    void UpdateAtisRefreshButton();
    // The refresh button's rule for an ATIS whose memo starts with firstAtisLine.
    bool RefreshAllowed(const std::string& firstAtisLine, const std::string& ago) const;
    std::string MemberPageUrl() const;

    DetailsParts p_;
    HWND owner_ = nullptr;
    std::unique_ptr<TFDetails> fDetails_;
    std::unique_ptr<TAtcDetailsF> atcDetailsF_;
    winui::ListView* flightDetailsSource_ = nullptr;
    winui::ListView* atcDetailsSource_ = nullptr;
    // The pilot list a visible flight window is to follow.
    winui::ListView* followList_ = nullptr;
    bool followFlightsList_ = true;
    std::vector<HWND> pilotLists_;
    // The main window's control that had the keys when F6 was pressed.
    HWND keysFrom_ = nullptr;
    std::string atisCallsign_;
};

}  // namespace orvalink
