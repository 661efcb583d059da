// The gauge's registered window message "olgauge" on the receiving side: its
// id, and the command a received wParam carries.
#pragma once

#include <windows.h>

#include "simlink/GaugeCommands.h"

namespace orvalink {

// Registered once per process; every window that receives the gauge's
// broadcast compares against this id.
UINT GaugeCommandMessageId();

// The command of a received message (the code as the gauge's signed
// integer; 0 and unknown codes give no action).
TGaugeCommand GaugeCommandOfMessage(WPARAM wParam);

}  // namespace orvalink
