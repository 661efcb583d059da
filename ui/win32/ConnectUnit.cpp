/*
 * Builds the "Connection Parameters" dialog's controls at fixed positions, fills them from the
 * copy held in values_, and keeps dependent controls enabled or read-only as the checkboxes and
 * the network selector change. The network selector and the two custom edits write into values_
 * while the user works, so the start-up combo's third item can name the current custom network.
 * ReadControls copies the other controls only when OK is pressed. Accept stores the custom edits,
 * reads the controls, then refuses a bad proxy port or autosave choice with a prompt and the focus
 * on the field, which keeps the dialog open.
 */
#include "ui/win32/ConnectUnit.h"

#include <algorithm>

#include "base/TextUtils.h"
#include "simlink/GaugeFiles.h"

namespace orvalink {
namespace {

// Clears before adding, so a second call (as RefreshStartItem makes on every change) rebuilds the
// list rather than appending to it.
void FillCombo(winui::ComboBox& combo, const std::vector<std::string>& items, int selected) {
    combo.Clear();
    for (const std::string& item : items) combo.Add(item);
    combo.SetSelectedIndex(selected);
}

// Selector entries 0 and 1 are the only ones whose URL and name may be edited; NetworkChosen makes
// the edits read-only for every other index, and CustomEditLeft ignores them.
bool IsCustomEntry(int index) { return index == 0 || index == 1; }

}  // namespace

TConnectF::TConnectF(IPrompt& prompt, IFolderDialog& folders, IHelp& help, std::string programFolder,
                     TConnectValues values)
    : prompt_(prompt), folders_(folders), help_(help), programFolder_(std::move(programFolder)),
      values_(std::move(values)) {}

winui::Dialog::Layout TConnectF::GetLayout() const {
    Layout layout;
    layout.caption = "Connection Parameters";
    layout.clientWidth = 680;
    layout.clientHeight = 466;
    return layout;
}

// Handlers are attached before Fill, and Fill ends with NetworkChosen and EnableGroups, so the
// custom edits, the start-up items and the disabled groups match the loaded values from the first
// paint.
bool TConnectF::OnInit() {
    HWND self = Handle();
    staleGB_.Create(self, 0, "Show warning and available alternatives", 10, 8, 340, 56);
    staleLbl_.Create(self, 0, "when downloaded data are older than :", 20, 30, 225, 18);
    // A combo's height here (200) is the height including its drop-down list, not just the visible
    // field.
    stale_.Create(self, kStaleCmbId, 248, 27, 95, 200);

    proxyGB_.Create(self, 0, "Proxy", 10, 72, 340, 150);
    useProxy_.Create(self, kUseProxyId, "Use a proxy server", 20, 90, 200, 20);
    addressLbl_.Create(self, 0, "Address :", 20, 117, 70, 18);
    proxyAddress_.Create(self, kProxyAddressId, "", 95, 114, 215, 22);
    portLbl_.Create(self, 0, "Port :", 20, 143, 70, 18);
    proxyPort_.Create(self, kProxyPortId, "", 95, 140, 60, 22);
    userLbl_.Create(self, 0, "Username :", 20, 169, 70, 18);
    proxyUser_.Create(self, kProxyUserId, "", 95, 166, 215, 22);
    passwordLbl_.Create(self, 0, "Password :", 20, 195, 70, 18);
    proxyPassword_.Create(self, kProxyPasswordId, "", 95, 192, 82, 22, ES_AUTOHSCROLL | ES_PASSWORD);
    savePassword_.Create(self, kSavePasswordId, "remember password", 184, 194, 160, 20);

    tsGB_.Create(self, 0, "TeamSpeak", 10, 230, 340, 104);
    tsLoginLbl_.Create(self, 0, "Login name :", 20, 251, 85, 18);
    tsLogin_.Create(self, kTsLoginId, "", 110, 248, 200, 22);
    tsPasswordLbl_.Create(self, 0, "Password :", 20, 277, 85, 18);
    tsPassword_.Create(self, kTsPasswordId, "", 110, 274, 200, 22, ES_AUTOHSCROLL | ES_PASSWORD);
    tsNicknameLbl_.Create(self, 0, "Nickname :", 20, 303, 85, 18);
    tsNickname_.Create(self, kTsNicknameId, "", 110, 300, 200, 22);

    networkGB_.Create(self, 0, "Custom Network", 360, 8, 310, 112);
    cnImage_.Create(self, kCNImageId, 370, 28, 290, 250);
    urlLbl_.Create(self, 0, "URL :", 370, 59, 45, 18);
    networkUrl_.Create(self, kNetworkUrlId, "", 415, 56, 245, 22);
    nameLbl_.Create(self, 0, "Name :", 370, 87, 45, 18);
    networkName_.Create(self, kNetworkNameId, "", 415, 84, 245, 22);

    reloadGB_.Create(self, 0, "Automatic Data Loading", 360, 128, 310, 150);
    autoloadStart_.Create(self, kAutoloadStartId, "at program start-up from :", 370, 147, 170, 20);
    startNetwork_.Create(self, kStartNetworkId, 542, 145, 118, 200);
    reloadMinimized_.Create(self, kReloadMinimizedId, "when display is minimized", 370, 173, 260, 20);
    reloadRestored_.Create(self, kReloadRestoredId, "when display is normal", 370, 197, 260, 20);
    reloadVoice_.Create(self, kReloadVoiceId, "Also reload voice data", 370, 221, 260, 20);
    intervalLbl_.Create(self, 0, "Reload interval :", 370, 250, 100, 18);
    interval_.Create(self, kIntervalId, 475, 247, 100, 200);

    saveGB_.Create(self, 0, "Automatic Saving", 360, 286, 310, 130);
    autosave_.Create(self, kAutosaveId, "Enable automatic saving*", 370, 304, 220, 20);
    prefixLbl_.Create(self, 0, "File name prefix :", 370, 332, 125, 18);
    autosavePrefix_.Create(self, kAutosavePrefixId, "", 500, 329, 90, 22);
    pathLbl_.Create(self, 0, "Directory :", 370, 358, 125, 18);
    autosavePath_.Create(self, kAutosavePathId, "", 500, 355, 130, 22);
    browse_.Create(self, kAutosaveBrowseId, "...", 635, 354, 25, 24);
    numberLbl_.Create(self, 0, "Start numbering from* :", 370, 385, 150, 18);
    autosaveNumber_.Create(self, kAutosaveNumberId, "", 525, 382, 60, 22, ES_AUTOHSCROLL | ES_NUMBER);
    // With ES_NUMBER and four characters the start number can only be typed as 0 to 9999.
    autosaveNumber_.SetMaxLength(4);

    helpBtn_.Create(self, kHelpId, "Help", 10, 430, 80, 26);
    ok_.Create(self, IDOK, "OK", 500, 430, 80, 26, BS_DEFPUSHBUTTON);
    cancel_.Create(self, IDCANCEL, "Cancel", 590, 430, 80, 26);

    proxyPort_.onChange = [this] { PortChanged(); };
    useProxy_.onClick = [this] { EnableGroups(); };
    autoloadStart_.onClick = [this] { EnableGroups(); };
    autosave_.onClick = [this] { EnableGroups(); };
    browse_.onClick = [this] { BrowseAutosave(); };
    cnImage_.onChange = [this] { NetworkChosen(); };
    startNetwork_.onChange = [this] { StartNetworkChosen(); };
    Fill();
    return true;
}

// Order matters: the selector must be filled before NetworkChosen reads its index, and
// NetworkChosen fills the start-up combo's three items, which must exist before its selection is
// set.
void TConnectF::Fill() {
    const TConnectValues& v = values_;
    FillCombo(stale_, StaleDataItems(), v.StaleItem);
    useProxy_.SetChecked(v.UseProxy);
    proxyAddress_.SetText(v.ProxyAddress);
    proxyPort_.SetText(v.ProxyPort);
    proxyUser_.SetText(v.ProxyUsername);
    proxyPassword_.SetText(v.ProxyPassword);
    savePassword_.SetChecked(v.SavePassword);
    tsLogin_.SetText(v.TeamSpeakLogin);
    tsPassword_.SetText(v.TeamSpeakPassword);
    tsNickname_.SetText(v.TeamSpeakNickname);
    // Only the preset names go into this TSettings, enough to build the selector captions; the
    // URLs stay in values_.
    TSettings names;
    names.PresetNames = v.PresetNames;
    FillCombo(cnImage_, NetworkSelectorItems(names), v.SelectedNetwork);
    NetworkChosen();
    autoloadStart_.SetChecked(v.AutoloadAtStart);
    startNetwork_.SetSelectedIndex(v.StartNetworkItem);
    reloadMinimized_.SetChecked(v.ReloadMinimized);
    reloadRestored_.SetChecked(v.ReloadRestored);
    reloadVoice_.SetChecked(v.ReloadVoice);
    FillCombo(interval_, ReloadIntervalItems(), v.IntervalItem);
    autosave_.SetChecked(v.Autosave);
    autosavePrefix_.SetText(v.AutosavePrefix);
    autosavePath_.SetText(v.AutosavePath);
    autosaveNumber_.SetText(v.AutosaveNumber);
    EnableGroups();
}

// Nothing is stored: each group's enabled state is derived from its checkbox every time, so
// calling this again is harmless.
void TConnectF::EnableGroups() {
    const bool proxy = useProxy_.Checked();
    for (winui::Control* c : std::initializer_list<winui::Control*>{&proxyAddress_, &proxyPort_, &proxyUser_,
                                                                    &proxyPassword_, &savePassword_})
        c->SetEnabled(proxy);
    startNetwork_.SetEnabled(autoloadStart_.Checked());
    const bool save = autosave_.Checked();
    for (winui::Control* c : std::initializer_list<winui::Control*>{&autosavePrefix_, &autosavePath_, &browse_,
                                                                    &autosaveNumber_})
        c->SetEnabled(save);
}

// Strips every non-digit from the port while keeping the caret where the user was typing, e.g.
// "80x80" with the caret after the "x" (3) becomes "8080" with the caret at 2.
void TConnectF::PortChanged() {
    // Set around SetText below so the change that SetText itself reports is not filtered a second
    // time.
    if (filtering_) return;
    const std::string text = proxyPort_.Text();
    const std::string digits = DigitsOnly(text);
    // Nothing was removed, so the text and caret are left alone.
    if (digits == text) return;
    DWORD caret = 0;
    // EM_GETSEL writes the selection start into caret; the end is not asked for.
    SendMessageA(proxyPort_.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    filtering_ = true;
    proxyPort_.SetText(digits);
    filtering_ = false;
    // The caret goes back by what was taken out before it.
    const std::string before = text.substr(0, std::min<std::size_t>(caret, text.size()));
    const auto at = static_cast<LPARAM>(DigitsOnly(before).size());
    SendMessageA(proxyPort_.Handle(), EM_SETSEL, static_cast<WPARAM>(at), at);
}

// Stores the choice in values_ at once, then loads the chosen preset's URL and name into the
// edits.
void TConnectF::NetworkChosen() {
    const int index = cnImage_.SelectedIndex();
    values_.SelectedNetwork = index;
    // Index -1 (no selection) or one past the presets gets empty edits instead of reading outside
    // the preset arrays.
    const bool entry = index >= 0 && index < kNetworkPresetCount;
    networkUrl_.SetText(entry ? values_.PresetUrls[static_cast<std::size_t>(index)] : "");
    networkName_.SetText(entry ? values_.PresetNames[static_cast<std::size_t>(index)] : "");
    networkUrl_.SetReadOnly(!IsCustomEntry(index));
    networkName_.SetReadOnly(!IsCustomEntry(index));
    RefreshStartItem();
}

// Writes the edited name as typed, or the URL trimmed, back to the selected custom preset, and
// renames the start-up item to match; runs when either edit loses focus and from Accept.
void TConnectF::CustomEditLeft(bool name) {
    const int index = cnImage_.SelectedIndex();
    if (!IsCustomEntry(index)) return;
    const std::size_t i = static_cast<std::size_t>(index);
    if (name) values_.PresetNames[i] = networkName_.Text();
    else values_.PresetUrls[i] = Trim(networkUrl_.Text());
    RefreshStartItem();
}

// The third start-up item names the chosen custom network, when it is set.
void TConnectF::RefreshStartItem() {
    const int index = cnImage_.SelectedIndex();
    const bool entry = index >= 0 && index < kNetworkPresetCount;
    const std::string third = entry ? CustomStartItem(values_.PresetNames[static_cast<std::size_t>(index)],
                                                      values_.PresetUrls[static_cast<std::size_t>(index)])
                                    : kCustomNotSet;
    // The selection is kept across the refill, except when the third item is selected and now
    // reads kCustomNotSet; it is then cleared, so no start-up network points at an unset custom
    // entry.
    int selected = startNetwork_.SelectedIndex();
    if (third == kCustomNotSet && selected == 2) selected = -1;
    FillCombo(startNetwork_, {"VATSIM", "IVAO", third}, selected);
}

// Choosing the third item while it reads kCustomNotSet is undone and explained with a warning.
void TConnectF::StartNetworkChosen() {
    if (startNetwork_.SelectedIndex() != 2 || startNetwork_.ItemText(2) != kCustomNotSet) return;
    startNetwork_.SetSelectedIndex(-1);
    prompt_.Show(PromptKind::Warning, PromptButtons::Ok, "No custom network set");
}

// The folder dialog starts at the current path; cancelling it leaves the edit unchanged.
void TConnectF::BrowseAutosave() {
    std::string folder = autosavePath_.Text();
    if (!folders_.ChooseFolder("Autosave directory", folder)) return;
    autosavePath_.SetText(folder);
    SetFocus(autosaveNumber_.Handle());
}

void TConnectF::ReadControls() {
    TConnectValues& v = values_;
    v.StaleItem = stale_.SelectedIndex();
    v.UseProxy = useProxy_.Checked();
    v.ProxyAddress = proxyAddress_.Text();
    // The port is stored digits only, whatever the edit holds.
    v.ProxyPort = DigitsOnly(proxyPort_.Text());
    v.ProxyUsername = proxyUser_.Text();
    v.ProxyPassword = proxyPassword_.Text();
    v.SavePassword = savePassword_.Checked();
    v.TeamSpeakLogin = tsLogin_.Text();
    v.TeamSpeakPassword = tsPassword_.Text();
    v.TeamSpeakNickname = tsNickname_.Text();
    v.SelectedNetwork = cnImage_.SelectedIndex();
    v.AutoloadAtStart = autoloadStart_.Checked();
    v.StartNetworkItem = startNetwork_.SelectedIndex();
    v.ReloadMinimized = reloadMinimized_.Checked();
    v.ReloadRestored = reloadRestored_.Checked();
    v.ReloadVoice = reloadVoice_.Checked();
    v.IntervalItem = interval_.SelectedIndex();
    v.Autosave = autosave_.Checked();
    v.AutosavePrefix = autosavePrefix_.Text();
    v.AutosavePath = autosavePath_.Text();
    v.AutosaveNumber = autosaveNumber_.Text();
}

bool TConnectF::Accept() {
    // The custom edits store what they hold even when OK is pressed in them.
    CustomEditLeft(true);
    CustomEditLeft(false);
    ReadControls();
    // A port the transfer could never use is refused here, not at the next download.
    int port = 0;
    // An empty port passes; otherwise "0", "70000" or text too long for TryParseInt is refused
    // with the whole port selected for retyping.
    if (!values_.ProxyPort.empty() && (!TryParseInt(values_.ProxyPort, port) || port < 1 || port > 65535)) {
        SetFocus(proxyPort_.Handle());
        SendMessageA(proxyPort_.Handle(), EM_SETSEL, 0, -1);
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, kInvalidProxyPortMessage);
        return false;
    }
    // The edits are set back from values_ before the result is looked at, so they show the path
    // and prefix as values_ holds them after the check, also when it fails.
    const TAutosaveCheck check = ValidateAutoSave(values_, programFolder_, FolderExists);
    autosavePath_.SetText(values_.AutosavePath);
    autosavePrefix_.SetText(values_.AutosavePrefix);
    if (check.Ok) return true;
    // The check names which field failed; the focus goes to the path edit or else to the prefix
    // edit.
    SetFocus((check.Focus == TAutosaveCheck::Field::Path ? autosavePath_ : autosavePrefix_).Handle());
    prompt_.Show(PromptKind::Error, PromptButtons::Ok, check.Message);
    return false;
}

// F1 (WM_HELP) opens the dialog's help topic; result TRUE marks it handled, and every other
// message is left to the base class.
bool TConnectF::HandleMessage(UINT msg, WPARAM, LPARAM, INT_PTR& result) {
    if (msg != WM_HELP) return false;
    help_.ShowContext(HelpContext::kConnectionParameters);
    result = TRUE;
    return true;
}

bool TConnectF::OnCommand(int id, int code) {
    switch (id) {
        case kNetworkNameId:
        case kNetworkUrlId:
            // Other notifications from these two edits are swallowed; only losing focus stores
            // their text.
            if (code == EN_KILLFOCUS) CustomEditLeft(id == kNetworkNameId);
            return true;
        case kHelpId: help_.ShowContext(HelpContext::kConnectionParameters); return true;
        case IDOK:
            // A refused Accept keeps the dialog open; Cancel falls through to the base class and
            // leaves the caller's values untouched.
            if (Accept()) End(IDOK);
            return true;
        default: return Dialog::OnCommand(id, code);
    }
}

}  // namespace orvalink
