/*
 * Turns gauge codes into commands and decides whether each one acts now, waits or is dropped while
 * an activity runs. Commands that wait are kept in order, without duplicates, until TakeDeferred
 * hands them out one by one. The automatic-load mode and the settings decide whether the reload
 * timer runs and at what interval.
 */
#include "simlink/GaugeCommands.h"

#include <algorithm>
#include <climits>

#include "base/TextUtils.h"
#include "simlink/VoiceHandOver.h"

namespace orvalink {

TGaugeCommand GaugeCommandOf(std::int32_t code, std::string_view voice) {
    TGaugeCommand command;
    switch (code) {
        case kGaugeLoadVatsim:
        case kGaugeLoadIvao:
        case kGaugeLoadCustom:
            command.Action = TGaugeAction::LoadNetwork;
            command.Network = code;
            break;
        case kGaugeAutoLoadOff:
        case kGaugeAutoLoadOn:
        case kGaugeAutoLoadConfigured:
            command.Action = TGaugeAction::SetAutoLoad;
            // The mode is the code's negation.
            command.AutoLoad = -code;
            break;
        case kGaugeJoinVoice: {
            // "0" is what the gauge writes on line 2 when there is no channel.
            std::string channel = Trim(voice);
            // One byte of the record's voice field is left for the terminator. A text that fails
            // this check leaves the command as None.
            if (IsPlausibleVoiceText(channel, sizeof(TGaugeRecord::Voice) - 1)) {
                command.Action = TGaugeAction::JoinVoice;
                command.Voice = std::move(channel);
            }
            break;
        }
        default:
            break;
    }
    return command;
}

TGaugeDisposition GaugeMessageDisposition(const TGaugeCommand& command, int activityState) {
    // An activity state of zero or less means none runs, so every command acts.
    if (command.Action != TGaugeAction::LoadNetwork || activityState <= 0) return TGaugeDisposition::Act;
    // Example: a load during activity 1 is dropped, and during activity 2 it waits.
    return activityState == 1 ? TGaugeDisposition::Drop : TGaugeDisposition::Defer;
}

TGaugeDisposition GaugeLanDisposition(const TGaugeCommand& command, int activityState) {
    if (command.Action == TGaugeAction::LoadNetwork && activityState > 0) return TGaugeDisposition::Defer;
    return TGaugeDisposition::Act;
}

std::optional<TGaugeCommand> TGaugeRequestQueue::Receive(const TGaugeCommand& command, int activityState) {
    switch (GaugeMessageDisposition(command, activityState)) {
        case TGaugeDisposition::Act:
            // An unknown code acts as nothing at all.
            if (command.Action == TGaugeAction::None) return std::nullopt;
            return command;
        case TGaugeDisposition::Defer:
            if (std::find(deferred_.begin(), deferred_.end(), command) == deferred_.end())
                deferred_.push_back(command);
            return std::nullopt;
        case TGaugeDisposition::Drop:
            break;
    }
    return std::nullopt;
}

std::optional<TGaugeCommand> TGaugeRequestQueue::TakeDeferred() {
    if (deferred_.empty()) return std::nullopt;
    TGaugeCommand next = std::move(deferred_.front());
    deferred_.pop_front();
    return next;
}

TAutoLoadTimerPlan AutoLoadTimerFor(int autoLoad, const TSettings& settings) {
    TAutoLoadTimerPlan plan;
    // Minutes are multiplied in 64 bits and clamped. For example, 30 gives 1,800,000 ms, and a
    // negative interval gives 0.
    plan.IntervalMs = static_cast<int>(std::clamp<long long>(settings.AutoloadInterval * 60000LL, 0, INT_MAX));
    // Any other mode, such as 1 (off), leaves the timer disabled.
    if (autoLoad == 2)
        plan.Enabled = settings.AutoloadInterval > 0;
    else if (autoLoad == 3)
        plan.Enabled = (settings.AutoloadWhenMinimized == 1 || settings.AutoloadWhenRestored == 1) &&
                       settings.AutoloadInterval > 0;
    return plan;
}

}  // namespace orvalink
