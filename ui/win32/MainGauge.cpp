#include "ui/win32/MainGauge.h"

#include "data/GlobalUnit.h"
#include "ui/GaugeRows.h"
#include "winui/FolderDialog.h"

namespace orvalink {

TMainGauge::TMainGauge(const TMainSectionLinks& main, IPrompt& prompt, IFolderDialog* folders, winui::Timer& timer5,
                       winui::Timer& timer2, std::function<bool()> customEnabled)
    : main_(main),
      timer2_(timer2),
      customEnabled_(std::move(customEnabled)),
      folders_(folders),
      exchange_(main.settings, *this, prompt, simulator_, timer5) {}

void TMainGauge::GaugeSettings1Click() {
    main_.view.CloseDetailsWindows();
    if (!folders_) {
        ownFolders_ = std::make_unique<winui::Win32FolderDialog>(main_.window);
        folders_ = ownFolders_.get();
    }
    exchange_.GaugeSettings1Click(main_.window, *folders_, main_.help);
}

int TMainGauge::GaugeActivityState() const {
    if (main_.view.ActivityState() > 0) return main_.view.ActivityState();
    // Parsing or filling the pages: a load asked for now is done after it.
    if (main_.dataProcessing()) return kGaugeBusyWithData;
    // A weather request between its downloads, or its reports being listed:
    // a load asked for now waits for the whole run.
    if (main_.weatherRunning()) return kGaugeBusyWithWeather;
    return main_.programIdle() ? 0 : 1;
}

void TMainGauge::LoadGaugeNetwork(int network) {
    // The buttons are numbered from 2 (VATSIM) on the load road.
    if (network == 3 && !customEnabled_()) return;
    if (network >= 1 && network <= 3) main_.loadNetwork(network + 1);
}

void TMainGauge::ApplyAutoLoadTimer(const TAutoLoadTimerPlan& plan) {
    if (plan.Enabled) timer2_.SetInterval(plan.IntervalMs);
    timer2_.SetEnabled(plan.Enabled);
}

// A channel the gauge passes in LAN mode takes the program's one join path.
void TMainGauge::JoinVoiceChannel(const std::string& voice) { main_.joinVoice(voice); }

bool TMainGauge::GaugeStations(TGaugeStationSource& source) {
    if (NetworkData.BookingMode || NetworkData.CurrentNetwork == 0) return false;
    source = GaugeStationSourceOf(NetworkData, main_.shownNetworkName(), &main_.selectedControllers(),
                                  main_.controllers().active);
    return true;
}

bool TMainGauge::WaitUntilShownAfterError() {
    if (!main_.view.WindowHidden()) return !main_.view.Closing();
    main_.view.ShowErrorInTray();
    return main_.view.WaitUntilShown() && !main_.view.Closing();
}

}  // namespace orvalink
