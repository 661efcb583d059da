// The network controls on the main window's top panel: the VATSIM, IVAO and
// custom-network buttons, the up-down that picks the custom network among
// the presets, and Abort. Off while a network activity runs (Abort the
// other way round).
#pragma once

#include <windows.h>

#include <functional>

#include "data/DataSession.h"
#include "data/Settings.h"
#include "winui/Control.h"

namespace orvalink {

class TMainNetworkBar {
public:
    enum : int { kVatsimButtonId = 1101, kIvaoButtonId, kCustomButtonId, kAbortBtnId = 1114, kCustomUpDwnId };

    struct Parts {
        TSettings& settings;
        // A click on a network button: 2 VATSIM, 3 IVAO, 4 custom.
        std::function<void(int network)> load;
        std::function<void()> abort;
        // The up-down moved to a preset; false (a beep) when refused.
        std::function<bool(int preset)> choosePreset;
    };
    explicit TMainNetworkBar(Parts parts);

    void Create(HWND mainWindow);
    // After the settings were applied to the session: the custom button's
    // name and hint, and the up-down on the chosen preset.
    void ShowCustomNetwork(TDataSession& session);
    // The custom network becomes preset v; false (a beep) when refused: no
    // such preset, or busy (a load keeps the network it has).
    bool ChoosePreset(int v, TDataSession& session, bool busy);
    void SetNetworkControlsEnabled(bool enabled, bool customSet);

    winui::UpDown& CustomUpDwn() { return customUpDwn_; }
    winui::Button& CustomButton() { return customButton_; }

private:
    Parts p_;
    winui::Button vatsimButton_, ivaoButton_, customButton_, abortBtn_;
    winui::UpDown customUpDwn_;
};

}  // namespace orvalink
