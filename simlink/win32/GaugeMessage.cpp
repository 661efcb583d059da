#include "simlink/win32/GaugeMessage.h"

namespace orvalink {

UINT GaugeCommandMessageId() {
    static const UINT id = RegisterWindowMessageA(kGaugeMessageName);
    return id;
}

TGaugeCommand GaugeCommandOfMessage(WPARAM wParam) {
    const std::int32_t code = GaugeCodeOfWParam(wParam);
    // The message never asks for a voice channel: that needs line 2 of the LAN file.
    return code == kGaugeJoinVoice ? TGaugeCommand{} : GaugeCommandOf(code);
}

}  // namespace orvalink
