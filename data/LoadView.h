// What a network data load needs from the windows: status-bar panels and
// progress bar, the "Loading" blink, the tray, the nested message pump, the
// activity state, the details windows and the server-data warning dialog.
// The main window implements it; tests record and script it.
#pragma once

#include <string>
#include <vector>

namespace orvalink {

// The server-data warning question, ready to show: three label lines, the
// options in order with the answer value of each, and the other servers'
// hosts (with their server numbers) for "Try a different server:".
struct ServerErrorQuestion {
    std::string label1, label2, label3;
    std::vector<std::string> options;
    std::vector<int> optionValues;
    std::vector<std::string> serverHosts;
    std::vector<int> serverNumbers;
    int preselectedServer = -1;  // index into serverHosts, -1 when the list is empty
};

// How the dialog was left: modalResult is the chosen option's position + 1,
// or 20 when it was left without a choice; chosenServer indexes serverHosts.
struct ServerErrorAnswer {
    int modalResult = 20;
    int chosenServer = -1;
};

class ILoadView {
public:
    virtual ~ILoadView() = default;

    // Status-bar panels from 0; panel 0 shows the load's progress.
    virtual std::string StatusPanel(int index) const = 0;
    virtual void SetStatusPanel(int index, const std::string& text) = 0;
    virtual void ShowProgressBar(bool visible) = 0;
    virtual void SetProgressPosition(int percent) = 0;
    virtual void StopLoadingBlink() = 0;
    virtual void StartLoadingBlink() = 0;

    // Tray: the tip while hidden (icon action 2) and the blinking "Error" icon.
    virtual bool WindowHidden() const = 0;
    virtual void SetTrayTip(const std::string& text) = 0;
    virtual void ShowErrorInTray() = 0;

    // Nested pump: both return false when the program is closing, so the
    // waiting code unwinds at once.
    virtual bool ProcessMessages() = 0;
    virtual bool WaitUntilShown() = 0;
    virtual bool Closing() const = 0;

    // Activity state: 0 idle, 1 network data, 2 voice-server data, 3 ping,
    // 4 METAR, 5 ATIS, 6 TeamSpeak query.
    virtual int ActivityState() const = 0;
    virtual void SetActivityState(int state) = 0;
    virtual void BeginNetworkActivity() = 0;
    virtual void EndNetworkActivity() = 0;

    virtual void CloseDetailsWindows() = 0;
    virtual void RepaintMain() = 0;
    virtual void StoreColumnWidths() = 0;

    virtual ServerErrorAnswer AskServerError(const ServerErrorQuestion& question) = 0;
};

}  // namespace orvalink
