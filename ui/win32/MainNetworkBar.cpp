/*
 * Lays out the VATSIM, IVAO and custom buttons, the preset up-down and Abort in one row across the
 * top of the main window, and passes their clicks and moves to the callbacks in Parts.
 * ShowCustomNetwork and ChoosePreset both read TSettings.SelectedNetwork. ChoosePreset writes it
 * back only after the session has accepted the new preset, so the settings never name a preset the
 * session refused. SetNetworkControlsEnabled keeps Abort in the opposite state to the other
 * controls.
 */
#include "ui/win32/MainNetworkBar.h"

#include "ui/CustomNetwork.h"

namespace orvalink {

TMainNetworkBar::TMainNetworkBar(Parts parts) : p_(std::move(parts)) {}

void TMainNetworkBar::Create(HWND mainWindow) {
    vatsimButton_.Create(mainWindow, kVatsimButtonId, "VATSIM", 4, 4, 58, 26);
    ivaoButton_.Create(mainWindow, kIvaoButtonId, "IVAO", 66, 4, 58, 26);
    // Wide enough for the longest preset's name ("IVAO Scheduling").
    customButton_.Create(mainWindow, kCustomButtonId, "Custom", 128, 4, 100, 26);
    // The custom button stays off until ShowCustomNetwork or ChoosePreset finds that a custom
    // network is set.
    customButton_.SetEnabled(false);
    customUpDwn_.Create(mainWindow, kCustomUpDwnId, 228, 4, 17, 26);
    customUpDwn_.SetRange(0, kNetworkPresetCount);
    // The callback is given the target position, which is the current position plus the move, and
    // its result is handed back to the control.
    customUpDwn_.onChanging = [this](int position, int delta) { return p_.choosePreset(position + delta); };
    abortBtn_.Create(mainWindow, kAbortBtnId, "Abort", 249, 4, 48, 26);
    abortBtn_.SetEnabled(false);
    abortBtn_.onClick = [this] { p_.abort(); };
    vatsimButton_.onClick = [this] { p_.load(2); };
    ivaoButton_.onClick = [this] { p_.load(3); };
    customButton_.onClick = [this] { p_.load(4); };
}

void TMainNetworkBar::ShowCustomNetwork(TDataSession& session) {
    const TSettings& s = p_.settings;
    const bool customSet = session.CustomNetworkSet();
    customButton_.SetEnabled(customSet);
    // Index 4 of NetworkNames holds the custom network's name, the same number load(4) uses for
    // it.
    if (customSet) customButton_.SetText(session.Urls().NetworkNames[4]);
    // The choice is asked for with busy false, so a running load cannot refuse it here; a refusal
    // at this point shows the "not set" hint.
    const TCustomNetworkChoice custom = CustomNetworkChoice(s, s.SelectedNetwork, false);
    customButton_.SetHint(custom.Refused ? "Custom Network (not set)" : custom.Hint);
    // A negative SelectedNetwork puts the up-down on 0, the bottom of its range.
    customUpDwn_.SetPosition(s.SelectedNetwork < 0 ? 0 : s.SelectedNetwork);
}

bool TMainNetworkBar::ChoosePreset(int v, TDataSession& session, bool busy) {
    const TCustomNetworkChoice choice = CustomNetworkChoice(p_.settings, v, busy);
    // The session is asked only when the choice itself is allowed. Either refusal leaves the
    // settings, the button's text, its hint and its enabled state as they were.
    if (choice.Refused || !session.SelectCustomNetwork(choice.Selected, choice.Name, choice.Url)) {
        MessageBeep(MB_OK);
        return false;
    }
    p_.settings.SelectedNetwork = choice.Selected;
    p_.settings.CustomNetworkName = choice.Name;
    customButton_.SetText(choice.ButtonEnabled ? choice.Name : "Custom");
    customButton_.SetHint(choice.Hint);
    customButton_.SetEnabled(choice.ButtonEnabled);
    return true;
}

void TMainNetworkBar::SetNetworkControlsEnabled(bool enabled, bool customSet) {
    // Abort is on exactly when the network buttons and the up-down are off.
    abortBtn_.SetEnabled(!enabled);
    customUpDwn_.SetEnabled(enabled);
    vatsimButton_.SetEnabled(enabled);
    ivaoButton_.SetEnabled(enabled);
    customButton_.SetEnabled(enabled && customSet);
}

}  // namespace orvalink
