/*
 * Holds two dialogs: a small list of check boxes for excluding data servers, and the "Server Data
 * Warning" that offers a question's radio options and a server list and returns a
 * ServerErrorAnswer. The warning is made hidden once through CreateHidden, then each Ask refills
 * it in Prepare and runs it modally on the stored owner; Finish records the answer that Ask
 * returns. AskWithServers copies one network's server URLs and exclusion flags into a scratch
 * vector that both dialogs share, and copies the flags back afterwards.
 */
#include "ui/win32/ErrServUnit.h"

#include "data/AuxiliaryUnit.h"
#include "ui/ServerWarning.h"
#include "winui/TabOrder.h"

namespace orvalink {
namespace {

constexpr int kWidth = 440;
constexpr int kOptionsTop = 120;
constexpr int kOptionHeight = 22;

}  // namespace

// ---- Data Servers List ------------------------------------------------------

winui::Dialog::Layout TDataServersListF::GetLayout() const {
    Layout layout;
    layout.caption = "Data Servers List";
    layout.clientWidth = 200;
    // One 20-pixel row per host plus room for the label and buttons; with 3 hosts the client area
    // is 160 tall.
    layout.clientHeight = 20 * static_cast<int>(hosts_.size()) + 100;
    layout.outerSize = true;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    layout.exStyle = WS_EX_TOOLWINDOW;
    return layout;
}

bool TDataServersListF::OnInit() {
    const int n = static_cast<int>(hosts_.size());
    label_.Create(Handle(), 0, "Uncheck servers to exclude:", 10, 5, 190, 16);
    boxes_.clear();
    // i counts from 1 so that row i sits at 20*i+5, below the label; the first box is at 25 and
    // takes id kFirstBoxId.
    for (int i = 1; i <= n; ++i) {
        auto box = std::make_unique<winui::CheckBox>();
        box->Create(Handle(), kFirstBoxId + i - 1, HostOfUrl(hosts_[i - 1]), 10, 20 * i + 5, 190, 18);
        // excluded_ may be shorter than hosts_; a host without a flag counts as not excluded, so
        // its box starts checked.
        const bool excluded = static_cast<std::size_t>(i - 1) < excluded_.size() && excluded_[i - 1];
        box->SetChecked(!excluded);
        boxes_.push_back(std::move(box));
    }
    // The buttons sit below the last box: with 3 hosts, at 20*3+45 = 105.
    ok_.Create(Handle(), kOkId, "OK", 10, 20 * n + 45, 50, 22, BS_DEFPUSHBUTTON);
    cancel_.Create(Handle(), kCancelId, "Cancel", 140, 20 * n + 45, 50, 22);
    return true;
}

bool TDataServersListF::OnCommand(int id, int code) {
    // Only OK is handled here; Cancel (IDCANCEL) falls to the base dialog, which leaves excluded_
    // untouched.
    if (id != kOkId) return Dialog::OnCommand(id, code);
    Accept();
    return true;
}

void TDataServersListF::Accept() {
    std::vector<bool> checked;
    for (const auto& box : boxes_) checked.push_back(box->Checked());
    // The dialog is ended before ApplyServerExclusions runs, so its warning appears after the list
    // has closed; when the call returns false, the all-servers-excluded text is shown.
    End(IDOK);
    if (!ApplyServerExclusions(checked, excluded_))
        prompt_.Show(PromptKind::Warning, PromptButtons::Ok, AllServersExcludedText());
}

// ---- Server Data Warning ----------------------------------------------------

winui::Dialog::Layout TErrServF::GetLayout() const {
    Layout layout;
    layout.caption = "Server Data Warning";
    layout.clientWidth = kWidth;
    layout.clientHeight = 360;
    layout.outerSize = true;
    layout.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;  // no title-bar buttons
    layout.exStyle = WS_EX_DLGMODALFRAME;
    return layout;
}

bool TErrServF::CreateHidden(HWND owner) {
    owner_ = owner;
    return EnsureModeless(owner);
}

bool TErrServF::OnInit() {
    HWND self = Handle();
    label1_.Create(self, kLabel1Id, "", 12, 8, kWidth - 30, 16);
    label2_.Create(self, kLabel2Id, "", 12, 24, kWidth - 30, 16);
    label3_.Create(self, kLabel3Id, "", 12, 40, kWidth - 30, 16);
    notDown_.Create(self, 0, "This warning does NOT mean that the network is down", 12, 62, kWidth - 30, 16);
    probably_.Create(self, 0, "Most probablly there is traffic out there but Orvalink cannot show it", 12, 78,
                     kWidth - 30, 16);
    connect_.Create(self, 0, "Just connect to the network with SB or PC and fly/control as usual", 12, 94,
                    kWidth - 30, 16);
    group_.Create(self, 0, "Available Options :  ", 8, kOptionsTop - 8, kWidth - 24, 150);
    // The combo starts at x 250, just right of a first option narrowed to 225 pixels from x 20.
    combo_.Create(self, kServerComboId, 250, kOptionsTop + 12, kWidth - 280, 200);
    ok_.Create(self, kOkId, "OK", 20, 290, 80, 26, BS_DEFPUSHBUTTON);
    cancel_.Create(self, kCancelId, "Cancel", 110, 290, 80, 26);
    dataServers_.Create(self, kDataServersId, "Data Servers", 200, 290, 100, 26);
    helpBtn_.Create(self, kHelpId, "Help", 310, 290, 80, 26);
    // OK is the default button though its id is not IDOK: Enter anywhere
    // but on another button presses it.
    SendMessageA(self, DM_SETDEFID, kOkId, 0);
    ok_.onClick = [this] { OnOk(); };
    cancel_.onClick = [this] { Finish(kCancelResult); };
    dataServers_.onClick = [this] {
        // Without the flags from SetDataServers the button does nothing; the list edits *excluded_
        // in place.
        if (!excluded_) return;
        TDataServersListF list(prompt_, serverUrls_, *excluded_);
        list.RunModal(Handle());
    };
    return true;
}

void TErrServF::SetDataServers(std::vector<std::string> urls, std::vector<std::uint8_t>* excluded,
                               std::string webPageUrl) {
    serverUrls_ = std::move(urls);
    excluded_ = excluded;
    webPageUrl_ = std::move(webPageUrl);
}

void TErrServF::Prepare(const ServerErrorQuestion& question) {
    // Reset on each ask, so a previous ask's result or chosen server never carries over.
    answer_ = ServerErrorAnswer{};
    label1_.SetText(question.label1);
    label2_.SetText(question.label2);
    label3_.SetText(question.label3);
    options_.clear();
    optionTexts_.clear();
    // The options come first in the tab order, after their group's frame.
    HWND previous = group_.Handle();
    // Option i gets id kFirstOptionId+i and sits kOptionHeight lower than the one before it.
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        auto option = std::make_unique<winui::RadioButton>();
        // Only the first row shares its line with the server list.
        const bool besideList = i == 0 && !question.serverHosts.empty();
        option->Create(Handle(), kFirstOptionId + static_cast<int>(i), question.options[i], 20,
                       kOptionsTop + 12 + static_cast<int>(i) * kOptionHeight, besideList ? 225 : kWidth - 48, 20,
                       i == 0);
        // Putting each option right after the previous one in z-order makes the dialog's Tab order
        // run from the group frame through the options in order.
        SetWindowPos(option->Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = option->Handle();
        options_.push_back(std::move(option));
        optionTexts_.push_back(question.options[i]);
    }
    combo_.Clear();
    for (const std::string& host : question.serverHosts) combo_.Add(host);
    combo_.SetSelectedIndex(question.preselectedServer);
    combo_.SetVisible(!question.serverHosts.empty());
    // Exclusion is offered only when there is more than one server URL.
    dataServers_.SetEnabled(serverUrls_.size() > 1);
    winui::ArrangeRadioGroups(Handle());
    Recentre();
}

ServerErrorAnswer TErrServF::Ask(const ServerErrorQuestion& question) {
    Prepare(question);
    // Returns once Finish has ended the modal loop and filled answer_.
    RunModal(owner_, true);
    return answer_;
}

std::string TErrServF::ControlText(int id) const {
    char text[512] = {};
    // Text longer than the 512-byte buffer is cut short.
    GetDlgItemTextA(Handle(), id, text, sizeof(text));
    return text;
}

void TErrServF::Finish(int modalResult) {
    answer_.modalResult = modalResult;
    // The combo's selection is recorded on Cancel too.
    answer_.chosenServer = combo_.SelectedIndex();
    End(modalResult);
}

void TErrServF::OnOk() {
    int chosen = -1;
    // If more than one option is checked, the last one wins.
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i]->Checked()) chosen = static_cast<int>(i);
    if (chosen < 0) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, "Please select one of the available options");
        return;
    }
    // When WebPageOptionInfo gives text for the chosen option, that text is shown before the
    // dialog ends.
    const std::string info = WebPageOptionInfo(optionTexts_[static_cast<std::size_t>(chosen)], webPageUrl_);
    if (!info.empty()) prompt_.Show(PromptKind::Information, PromptButtons::Ok, info);
    // The result counts options from 1, so the first option gives 1; Cancel gives kCancelResult
    // (20).
    Finish(chosen + 1);
}

bool TErrServF::FocusOptions() {
    if (GetActiveWindow() != Handle()) return false;
    // Focus goes to each option with a Tab stop in turn, so the last such option keeps it; the
    // call returns true even when none has one.
    for (const auto& option : options_)
        if (GetWindowLongA(option->Handle(), GWL_STYLE) & WS_TABSTOP) SetFocus(option->Handle());
    return true;
}

bool TErrServF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // Each time it is asked the dialog opens on the options, where Enter is
    // OK, not on the button used the last time: now when it is active
    // already, else once it is activated.
    if (msg == WM_SHOWWINDOW) {
        // Hiding clears the flag; showing sets it only when the dialog was not yet active to take
        // the focus.
        openOnOptions_ = wParam != 0 && !FocusOptions();
        return false;
    }
    if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && openOnOptions_) {
        openOnOptions_ = false;
        FocusOptions();
        result = TRUE;  // instead of the dialog's own restore of the focus
        return true;
    }
    // All other messages except F1 go to the base dialog.
    if (msg != WM_HELP) return Dialog::HandleMessage(msg, wParam, lParam, result);
    help_.ShowContext(HelpContext::kServerWarning);  // F1
    result = TRUE;
    return true;
}

// OK and Cancel are the only ways out; Esc is Cancel.
bool TErrServF::OnCommand(int id, int) {
    switch (id) {
        case kOkId: OnOk(); return true;
        case kCancelId:
        case IDCANCEL: Finish(kCancelResult); return true;
        case kHelpId: help_.ShowContext(HelpContext::kServerWarning); return true;
        default: return false;
    }
}

ServerErrorAnswer TErrServF::AskWithServers(const ServerErrorQuestion& question, TNetworkUrls& urls, int network) {
    std::vector<std::string> servers;
    // Reset to kMaxDataServers cleared flags on every call, so nothing is left from another
    // network.
    excludedScratch_.assign(static_cast<std::size_t>(kMaxDataServers), 0);
    // An unknown network gets an empty server list, so Data Servers is disabled and urls is left
    // as it was.
    const bool known = network >= 0 && network < kNetworkSlots;
    if (known) {
        // The urls arrays count servers from 1; slot i maps to scratch index i-1. At most
        // kMaxDataServers are taken.
        for (int i = 1; i <= urls.DataServerCount[network] && i <= kMaxDataServers; ++i) {
            servers.push_back(urls.DataServerUrls[network][i]);
            excludedScratch_[static_cast<std::size_t>(i - 1)] = urls.DataServerExcluded[network][i] ? 1 : 0;
        }
    }
    SetDataServers(servers, &excludedScratch_, urls.WhoIsOnlineUrl);
    const ServerErrorAnswer answer = Ask(question);
    if (known)
        for (std::size_t i = 0; i < servers.size(); ++i)
            urls.DataServerExcluded[network][i + 1] = excludedScratch_[i] != 0;
    return answer;
}

}  // namespace orvalink
