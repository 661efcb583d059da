// The program's end of the exchange with the gauge module, as the main
// window runs it: the gauge steps of start-up and shut-down, the station file
// after each load, the registered message, the LAN command file polled by
// Timer5, and the "Gauge Settings" launcher. It also keeps the gauge values
// that live only in olgauge.cfg. What it needs of the main window (its
// activity, its network buttons, the reload timer, the lists on show) comes
// through IGaugeHost.
#pragma once

#include <windows.h>

#include <string>

#include "base/FolderDialog.h"
#include "base/Help.h"
#include "base/Prompt.h"
#include "data/Settings.h"
#include "simlink/GaugeCommands.h"
#include "simlink/GaugeLanFile.h"
#include "simlink/GaugeLink.h"
#include "winui/Timer.h"

namespace orvalink {

class IGaugeHost {
public:
    virtual ~IGaugeHost() = default;
    // The running network activity (0 none, 1 a data download, ...); a load
    // between two of its downloads counts as a download.
    virtual int GaugeActivityState() const = 0;
    // As a click on a network's button: 1 VATSIM, 2 IVAO, 3 custom (nothing
    // while the custom button is disabled). Returns when the load is over.
    virtual void LoadGaugeNetwork(int network) = 0;
    // The automatic reload timer as the gauge asked.
    virtual void ApplyAutoLoadTimer(const TAutoLoadTimerPlan& plan) = 0;
    virtual void JoinVoiceChannel(const std::string& voice) = 0;
    // The rows of the station file from the lists on show; false when there
    // is nothing to hand over (booking data).
    virtual bool GaugeStations(TGaugeStationSource& source) = 0;
    // Before the missing-folder warning: while the window is hidden, blink
    // "Error" in the tray and wait until the user restores it. False when the
    // program closes meanwhile.
    virtual bool WaitUntilShownAfterError() = 0;
};

class TGaugeExchange {
public:
    // timer5 is the main window's LAN poll timer; its tick is set here.
    TGaugeExchange(TSettings& settings, IGaugeHost& host, IPrompt& prompt, IAircraftPositionSource& simulator,
                   winui::Timer& timer5);
    TGaugeExchange(const TGaugeExchange&) = delete;
    TGaugeExchange& operator=(const TGaugeExchange&) = delete;

    const TGaugeLinkValues& Link() const { return link_; }

    // Start-up, after the settings file was read.
    void SettingsLoaded();
    // A message of the main window: true when it was the gauge's.
    bool ReceiveMessage(UINT msg, WPARAM wParam);
    // Loads asked for while another activity ran.
    bool HasDeferred() const { return !queue_.Empty(); }
    // Does them in turn while the program is idle; call once an activity ended.
    void DoDeferred();
    void Timer5Timer();
    // After a load or a change of the selection: the station file (mode 2).
    void WriteStationFile();
    // "Gauge Settings": the dialog, and on OK the settings stored back, the
    // LAN poll set and the gauge files written. True on OK.
    bool GaugeSettings1Click(HWND owner, IFolderDialog& folders, IHelp& help);
    // Shut-down, after the settings file was written.
    void Shutdown();

private:
    void Do(const TGaugeCommand& command);
    void ReportStationFile(TGaugeWriteResult result);
    // Shows a message of the link; no LAN command is acted on meanwhile.
    void ShowLinkMessage(PromptKind kind, const std::string& text);

    TSettings& settings_;
    IGaugeHost& host_;
    IPrompt& prompt_;
    IAircraftPositionSource& simulator_;
    winui::Timer& timer5_;
    TGaugeLinkValues link_;
    TGaugeRequestQueue queue_;
    TGaugeLanPoller poller_;
    // A LAN command's action, or a message box of the link, is running: the
    // timer ticks on inside it (a load's waits, a box's own loop), and a
    // second command must wait until it is over, or boxes stack.
    bool busy_ = false;
};

}  // namespace orvalink
