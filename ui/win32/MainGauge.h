// The main window's side of the gauge exchange: what the exchange needs of
// the window (its activity, its network buttons, the reload timer, the
// controller lists for the station file) and the exchange itself, with the
// simulator as the source of the aircraft position.
#pragma once

#include <memory>

#include "base/FolderDialog.h"
#include "simlink/win32/FPCuser.h"
#include "simlink/win32/GaugeExchange.h"
#include "ui/win32/MainSectionLinks.h"
#include "winui/Timer.h"

namespace orvalink {

class TMainGauge : public IGaugeHost {
public:
    // The activity the gauge is told while the data are parsed or the pages
    // filled: no download, so its loads wait for the end instead of being dropped.
    static constexpr int kGaugeBusyWithData = 7;
    // And while the weather window holds its lock between transfers: the weather activity's.
    static constexpr int kGaugeBusyWithWeather = 4;

    // folders: the folder picker of the settings dialog; none: the system's.
    // timer5: the exchange's; timer2: the automatic reload, which the gauge
    // may arm. customEnabled: whether the custom network's button is on.
    TMainGauge(const TMainSectionLinks& main, IPrompt& prompt, IFolderDialog* folders, winui::Timer& timer5,
               winui::Timer& timer2, std::function<bool()> customEnabled);

    TGaugeExchange& Exchange() { return exchange_; }
    // TMainF.GaugeSettings1Click.
    void GaugeSettings1Click();

    // IGaugeHost
    int GaugeActivityState() const override;
    void LoadGaugeNetwork(int network) override;
    void ApplyAutoLoadTimer(const TAutoLoadTimerPlan& plan) override;
    void JoinVoiceChannel(const std::string& voice) override;
    bool GaugeStations(TGaugeStationSource& source) override;
    bool WaitUntilShownAfterError() override;

private:
    TMainSectionLinks main_;
    winui::Timer& timer2_;
    std::function<bool()> customEnabled_;
    IFolderDialog* folders_;
    std::unique_ptr<IFolderDialog> ownFolders_;
    TFsuipcPositionSource simulator_;
    TGaugeExchange exchange_;
};

}  // namespace orvalink
