#include "ui/win32/MainGauge.h"

#include "data/GlobalUnit.h"
#include "ui/GaugeRows.h"
#include "ui/win32/MainUnit.h"
#include "winui/FolderDialog.h"

namespace orvalink {

TMainGauge::TMainGauge(TMainF& main, IPrompt& prompt, IFolderDialog* folders, winui::Timer& timer5)
    : main_(main), folders_(folders), exchange_(main.Settings(), *this, prompt, simulator_, timer5) {}

void TMainGauge::GaugeSettings1Click() {
    main_.CloseDetailsWindows();
    if (!folders_) {
        ownFolders_ = std::make_unique<winui::Win32FolderDialog>(main_.Handle());
        folders_ = ownFolders_.get();
    }
    exchange_.GaugeSettings1Click(main_.Handle(), *folders_, main_.Help());
}

int TMainGauge::GaugeActivityState() const {
    if (main_.ActivityState() > 0) return main_.ActivityState();
    // Parsing or filling the pages: a load asked for now is done after it.
    if (main_.DataProcessing()) return kGaugeBusyWithData;
    return main_.ProgramIdle() ? 0 : 1;
}

void TMainGauge::LoadGaugeNetwork(int network) {
    // The buttons are numbered from 2 (VATSIM) on the load road.
    if (network == 3 && !IsWindowEnabled(GetDlgItem(main_.Handle(), TMainF::kCustomButtonId))) return;
    if (network >= 1 && network <= 3) main_.VATSIMButtonClick(network + 1);
}

void TMainGauge::ApplyAutoLoadTimer(const TAutoLoadTimerPlan& plan) {
    if (plan.Enabled) main_.Timer2().SetInterval(plan.IntervalMs);
    main_.Timer2().SetEnabled(plan.Enabled);
}

// A channel the gauge passes in LAN mode takes the program's one join path.
void TMainGauge::JoinVoiceChannel(const std::string& voice) { main_.JoinVoiceChannel(voice); }

bool TMainGauge::GaugeStations(TGaugeStationSource& source) {
    if (NetworkData.BookingMode || NetworkData.CurrentNetwork == 0) return false;
    source = GaugeStationSourceOf(NetworkData, main_.ShownNetworkName(), &main_.SelectedControllers(),
                                  main_.ControllersModel().active);
    return true;
}

bool TMainGauge::WaitUntilShownAfterError() {
    if (!main_.WindowHidden()) return !main_.Closing();
    main_.ShowErrorInTray();
    return main_.WaitUntilShown() && !main_.Closing();
}

}  // namespace orvalink
