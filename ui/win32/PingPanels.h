// Showing one ping result in a panel, the same on the servers page and the
// voice page.
#pragma once

#include "ui/ServersPage.h"
#include "winui/Panel.h"

namespace orvalink {

inline void ShowPingPanel(winui::Panel& panel, const TPingPanel& shown) {
    if (shown.buttonFace) panel.SetButtonFace();
    else panel.SetColor(shown.color);
    panel.Show(shown.text);
}

inline void ClearPingPanel(winui::Panel& panel) {
    panel.SetText("");
    panel.SetButtonFace();
}

}  // namespace orvalink
