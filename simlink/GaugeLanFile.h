// The LAN command file ollan.dat, which the gauge writes when the program runs
// on another computer: line 1 a command code, line 2 "0" or a voice channel.
// The poller reads it once a tick and hands a command out only after the
// file is deleted, so no command runs twice. A file whose first line is no
// number is consumed without action: it was not written by the gauge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "simlink/GaugeCommands.h"

namespace orvalink {

struct TGaugeLanContent {
    bool Complete = false;   // both lines ended by a line end
    bool CodeValid = false;  // line 1 is a number
    std::int32_t Code = 0;   // line 1; 0 when not a number
    std::string Line2;
};
TGaugeLanContent ParseGaugeLanFile(std::string_view bytes);

// Files beyond this size are read only this far: both lines fit many times.
inline constexpr std::size_t kGaugeLanFileReadLimit = 4096;

class TGaugeLanPoller {
public:
    enum class TOutcome {
        NoFile,  // nothing to do
        Wait,    // left in place for the next tick
        Act,     // deleted; Command() is to be done
    };

    // One tick of the poll in folder, with the activity state at that time.
    TOutcome Poll(const std::string& folder, int activityState);
    const TGaugeCommand& Command() const { return command_; }

private:
    TGaugeCommand command_;
    // Bytes of an unfinished file seen on the last tick: when a file stays
    // unfinished across two ticks its writer has stopped, and it is taken as
    // it stands.
    std::string unfinished_;
};

}  // namespace orvalink
