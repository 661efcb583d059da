// What each command of the gauge does, decided apart from the window
// procedure and the timer that receive it: the registered message "olgauge"
// and the LAN command file ollan.dat carry the same codes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "data/Settings.h"
#include "simlink/GaugeFormats.h"

namespace orvalink {

enum class TGaugeAction {
    None,         // unknown code: ignored
    LoadNetwork,  // click the network's button (1 VATSIM, 2 IVAO, 3 custom)
    SetAutoLoad,  // the automatic-load mode the gauge reports (1 off, 2 on, 3 as configured)
    JoinVoice,    // join the voice channel
};

struct TGaugeCommand {
    TGaugeAction Action = TGaugeAction::None;
    int Network = 0;    // LoadNetwork: 1-3
    int AutoLoad = 0;   // SetAutoLoad: 1-3, also the new GaugeFsState
    std::string Voice;  // JoinVoice: server and channel

    bool operator==(const TGaugeCommand&) const = default;
};

// The command of a code; voice is line 2 of the LAN file (blank or the
// placeholder "0" join nothing, and so does anything but a plausible
// host/channel text that fits the station file's voice field).
TGaugeCommand GaugeCommandOf(std::int32_t code, std::string_view voice = {});

// How a command that arrives while an activity runs is handled.
enum class TGaugeDisposition {
    Act,    // now
    Drop,   // ignored: a data download runs
    Defer,  // kept and done when the running activity ends
};

// The registered message: loads are dropped during a data download
// (activity 1) and wait for any other activity; the rest act at once.
TGaugeDisposition GaugeMessageDisposition(const TGaugeCommand& command, int activityState);
// The LAN file: loads wait (the file stays) while any activity runs.
TGaugeDisposition GaugeLanDisposition(const TGaugeCommand& command, int activityState);

// Commands that arrived by message while another activity ran. They are done
// in turn as activities end, never by waiting inside the window procedure.
// A gauge repeats its request while it waits, so a command equal to one
// already waiting is dropped: each waiting request runs once.
class TGaugeRequestQueue {
public:
    // The command to do now, if any; a deferred one is kept (unless an equal
    // one waits already), a dropped one lost.
    std::optional<TGaugeCommand> Receive(const TGaugeCommand& command, int activityState);
    // Once the running activity has ended: the next kept command.
    std::optional<TGaugeCommand> TakeDeferred();
    bool Empty() const { return deferred_.empty(); }

private:
    std::deque<TGaugeCommand> deferred_;
};

// The automatic reload timer after a SetAutoLoad command.
struct TAutoLoadTimerPlan {
    bool Enabled = false;
    int IntervalMs = 0;  // applied only when Enabled
};
TAutoLoadTimerPlan AutoLoadTimerFor(int autoLoad, const TSettings& settings);

// The message's wParam as the gauge's signed code.
inline std::int32_t GaugeCodeOfWParam(std::uintptr_t wParam) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam));
}

}  // namespace orvalink
