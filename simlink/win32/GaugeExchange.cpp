/*
 * Runs the gauge's commands, which arrive three ways: the registered message, the LAN file polled
 * by Timer5, and requests deferred while an activity ran. All three pass through Do, which hands
 * each command to IGaugeHost. link_ keeps the gauge-only values, while settings_ is the main
 * window's settings, changed here when the folder is missing or the dialog is confirmed. busy_ is
 * set through TScopedValue around anything that may run messages, so a tick arriving inside it
 * does nothing.
 */
#include "simlink/win32/GaugeExchange.h"

#include "base/ScopedValue.h"
#include "data/DataFiles.h"
#include "simlink/GaugeDialog.h"
#include "simlink/win32/FPCuser.h"
#include "simlink/win32/GaugeMessage.h"
#include "simlink/win32/GaugesUnit.h"

namespace orvalink {

TGaugeExchange::TGaugeExchange(TSettings& settings, IGaugeHost& host, IPrompt& prompt,
                               IAircraftPositionSource& simulator, winui::Timer& timer5)
    : settings_(settings), host_(host), prompt_(prompt), simulator_(simulator), timer5_(timer5) {
    // The tick is wired here, but the timer fires only once SettingsLoaded or the dialog enables
    // it.
    timer5_.onTimer = [this] { Timer5Timer(); };
}

// Enabled only when GaugeSettingsLoaded returns true.
void TGaugeExchange::SettingsLoaded() { timer5_.SetEnabled(GaugeSettingsLoaded(settings_, link_)); }

bool TGaugeExchange::ReceiveMessage(UINT msg, WPARAM wParam) {
    // Messages with another id go back to the caller with false.
    if (msg != GaugeCommandMessageId()) return false;
    // The queue gets the current activity. An empty result means nothing to run now, and
    // HasDeferred tells whether the request was kept.
    if (auto command = queue_.Receive(GaugeCommandOfMessage(wParam), host_.GaugeActivityState())) Do(*command);
    return true;
}

void TGaugeExchange::DoDeferred() {
    // Checked again before every command: a load just run may have started an activity, which
    // stops the loop.
    while (host_.GaugeActivityState() == 0) {
        const std::optional<TGaugeCommand> command = queue_.TakeDeferred();
        if (!command) return;
        Do(*command);
    }
}

void TGaugeExchange::Timer5Timer() {
    // Polls only in gauge output mode 1, and never inside a running action or a message box of the
    // link.
    if (settings_.GaugeOutput != 1 || busy_) return;
    if (poller_.Poll(settings_.FsPath, host_.GaugeActivityState()) != TGaugeLanPoller::TOutcome::Act) return;
    // A copy: the load it may start runs ticks of its own meanwhile.
    const TGaugeCommand command = poller_.Command();
    // Restored on return, even by an exception.
    const TScopedValue<bool> busy(busy_, true);
    Do(command);
}

void TGaugeExchange::Do(const TGaugeCommand& command) {
    switch (command.Action) {
        case TGaugeAction::LoadNetwork: host_.LoadGaugeNetwork(command.Network); break;
        case TGaugeAction::SetAutoLoad:
            // The gauge's choice is recorded first, then the reload timer is set from it and the
            // settings.
            link_.GaugeFsState = command.AutoLoad;
            host_.ApplyAutoLoadTimer(AutoLoadTimerFor(command.AutoLoad, settings_));
            break;
        case TGaugeAction::JoinVoice: host_.JoinVoiceChannel(command.Voice); break;
        case TGaugeAction::None: break;
    }
}

void TGaugeExchange::WriteStationFile() {
    // Booking data, where GaugeStations returns false, writes nothing either.
    if (settings_.GaugeOutput != 1) return;
    TGaugeStationSource source;
    if (!host_.GaugeStations(source)) return;
    ReportStationFile(WriteGaugeData(2, settings_, link_, &source, &simulator_));
}

void TGaugeExchange::ReportStationFile(TGaugeWriteResult result) {
    if (result == TGaugeWriteResult::FolderMissing) {
        // Off first: the wait below runs messages, and a load may end in it.
        const std::string folder = settings_.FsPath;
        settings_.GaugeOutput = 0;
        const TScopedValue<bool> busy(busy_, true);
        if (host_.WaitUntilShownAfterError()) ShowLinkMessage(PromptKind::Warning, GaugeFolderMissingText(folder));
    } else if (result == TGaugeWriteResult::Failed) {
        // Reported on every failure but GaugeOutput is left on, so the next load tries again.
        ShowLinkMessage(PromptKind::Error, "Cannot write the file " + JoinPath(settings_.FsPath, kGaugeStationFileName));
    }
}

void TGaugeExchange::ShowLinkMessage(PromptKind kind, const std::string& text) {
    const TScopedValue<bool> busy(busy_, true);
    prompt_.Show(kind, PromptButtons::Ok, text);
}

bool TGaugeExchange::GaugeSettings1Click(HWND owner, IFolderDialog& folders, IHelp& help) {
    TGaugeF dialog(prompt_, folders, help, GaugeDialogValuesFrom(settings_, link_));
    if (dialog.RunModal(owner) != IDOK) return false;
    // Copies taken before storing, so GaugeFolderLeft sees both the old and the stored values.
    const TSettings before = settings_;
    const TGaugeLinkValues linkBefore = link_;
    StoreGaugeDialogValues(dialog.Chosen(), settings_, link_);
    GaugeFolderLeft(before, linkBefore, settings_);
    TGaugeStationSource source;
    const bool stations = host_.GaugeStations(source);
    const TGaugeConfirmOutcome outcome =
        GaugeSettingsConfirmed(settings_, link_, stations ? &source : nullptr, &simulator_);
    timer5_.SetEnabled(outcome.PollLanFile);
    ReportStationFile(outcome.StationFile);
    return true;
}

void TGaugeExchange::Shutdown() {
    // The timer is stopped first so no tick runs during shut-down; the link is closed last.
    timer5_.Stop();
    GaugeShutdown(settings_, link_);
    FsuipcClose();
}

}  // namespace orvalink
