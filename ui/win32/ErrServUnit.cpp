#include "ui/win32/ErrServUnit.h"

#include "data/AuxiliaryUnit.h"
#include "ui/ServerWarning.h"
#include "ui/win32/FormHelpers.h"

namespace orvalink {
namespace {

constexpr int kWidth = 440;
constexpr int kOptionsTop = 120;
constexpr int kOptionHeight = 22;

}  // namespace

// ---- Data Servers List ------------------------------------------------------

bool TDataServersListF::CreateWindowFor(HWND owner) {
    const int n = static_cast<int>(hosts_.size());
    if (!Create("TDataServersListF", "Data Servers List", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW,
                0, 0, 200, 20 * n + 100, owner))
        return false;
    CentreOver(Handle(), owner);
    AddChild(Handle(), "STATIC", "Uncheck servers to exclude:", SS_LEFT, 0, 10, 5, 190, 16);
    for (int i = 1; i <= n; ++i) {
        HWND box = AddChild(Handle(), "BUTTON", HostOfUrl(hosts_[i - 1]), BS_AUTOCHECKBOX | WS_TABSTOP,
                            kFirstBoxId + i - 1, 10, 20 * i + 5, 190, 18);
        const bool excluded = static_cast<std::size_t>(i - 1) < excluded_.size() && excluded_[i - 1];
        SendMessageA(box, BM_SETCHECK, excluded ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    AddChild(Handle(), "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kOkId, 10, 20 * n + 45, 50, 22);
    AddChild(Handle(), "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, kCancelId, 140, 20 * n + 45, 50, 22);
    return true;
}

void TDataServersListF::ShowModal(HWND owner) {
    if (!Handle() && !CreateWindowFor(owner)) return;
    RunModal(Handle(), owner, [this] { return closed_; });
    Destroy();
}

void TDataServersListF::Accept() {
    std::vector<bool> checked;
    for (std::size_t i = 0; i < hosts_.size(); ++i)
        checked.push_back(IsDlgButtonChecked(Handle(), kFirstBoxId + static_cast<int>(i)) == BST_CHECKED);
    closed_ = true;
    ShowWindow(Handle(), SW_HIDE);
    if (!ApplyServerExclusions(checked, excluded_))
        prompt_.Show(PromptKind::Warning, PromptButtons::Ok, AllServersExcludedText());
}

LRESULT TDataServersListF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kOkId) {
                Accept();
                return 0;
            }
            if (LOWORD(wParam) == kCancelId) {
                closed_ = true;
                ShowWindow(Handle(), SW_HIDE);
                return 0;
            }
            break;
        case WM_CLOSE:
            closed_ = true;
            ShowWindow(Handle(), SW_HIDE);
            return 0;
    }
    return DefaultHandler(msg, wParam, lParam);
}

// ---- Server Data Warning ----------------------------------------------------

bool TErrServF::CreateHidden(HWND owner) {
    owner_ = owner;
    // No title-bar buttons.
    if (!Create("TErrServF", "Server Data Warning", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, 0, 0, kWidth, 360,
                owner))
        return false;
    AddChild(Handle(), "STATIC", "", SS_LEFT, kLabel1Id, 12, 8, kWidth - 30, 16);
    AddChild(Handle(), "STATIC", "", SS_LEFT, kLabel2Id, 12, 24, kWidth - 30, 16);
    AddChild(Handle(), "STATIC", "", SS_LEFT, kLabel3Id, 12, 40, kWidth - 30, 16);
    AddChild(Handle(), "STATIC", "This warning does NOT mean that the network is down", SS_LEFT, 0, 12, 62,
             kWidth - 30, 16);
    AddChild(Handle(), "STATIC", "Most probablly there is traffic out there but Orvalink cannot show it", SS_LEFT,
             0, 12, 78, kWidth - 30, 16);
    AddChild(Handle(), "STATIC", "Just connect to the network with SB or PC and fly/control as usual", SS_LEFT, 0,
             12, 94, kWidth - 30, 16);
    group_ = AddChild(Handle(), "BUTTON", "Available Options :  ", BS_GROUPBOX, 0, 8, kOptionsTop - 8, kWidth - 24,
                      150);
    combo_ = AddChild(Handle(), "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kServerComboId, 250,
                      kOptionsTop + 12, kWidth - 280, 200);
    AddChild(Handle(), "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kOkId, 20, 290, 80, 26);
    AddChild(Handle(), "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, kCancelId, 110, 290, 80, 26);
    AddChild(Handle(), "BUTTON", "Data Servers", BS_PUSHBUTTON | WS_TABSTOP, kDataServersId, 200, 290, 100, 26);
    AddChild(Handle(), "BUTTON", "Help", BS_PUSHBUTTON | WS_TABSTOP, kHelpId, 310, 290, 80, 26);
    return true;
}

void TErrServF::SetDataServers(std::vector<std::string> urls, std::vector<std::uint8_t>* excluded,
                               std::string webPageUrl) {
    serverUrls_ = std::move(urls);
    excluded_ = excluded;
    webPageUrl_ = std::move(webPageUrl);
}

void TErrServF::ClearOptions() {
    for (HWND option : options_) DestroyWindow(option);
    options_.clear();
    optionTexts_.clear();
}

void TErrServF::Prepare(const ServerErrorQuestion& question) {
    finished_ = false;
    answer_ = ServerErrorAnswer{};
    SetDlgItemTextA(Handle(), kLabel1Id, question.label1.c_str());
    SetDlgItemTextA(Handle(), kLabel2Id, question.label2.c_str());
    SetDlgItemTextA(Handle(), kLabel3Id, question.label3.c_str());
    ClearOptions();
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        DWORD style = BS_AUTORADIOBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
        options_.push_back(AddChild(Handle(), "BUTTON", question.options[i], style,
                                    kFirstOptionId + static_cast<int>(i), 20,
                                    kOptionsTop + 12 + static_cast<int>(i) * kOptionHeight, 225, 20));
        optionTexts_.push_back(question.options[i]);
    }
    SendMessageA(combo_, CB_RESETCONTENT, 0, 0);
    for (const std::string& host : question.serverHosts)
        SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(host.c_str()));
    SendMessageA(combo_, CB_SETCURSEL, static_cast<WPARAM>(question.preselectedServer), 0);
    ShowWindow(combo_, question.serverHosts.empty() ? SW_HIDE : SW_SHOW);
    EnableWindow(GetDlgItem(Handle(), kDataServersId), serverUrls_.size() > 1);
    CentreOver(Handle(), owner_);
}

ServerErrorAnswer TErrServF::Ask(const ServerErrorQuestion& question) {
    Prepare(question);
    RunModal(Handle(), owner_, [this] { return finished_; });
    ShowWindow(Handle(), SW_HIDE);
    return answer_;
}

bool TErrServF::DataServersEnabled() const { return IsWindowEnabled(GetDlgItem(Handle(), kDataServersId)); }

std::string TErrServF::ControlText(int id) const {
    char text[512] = {};
    GetDlgItemTextA(Handle(), id, text, sizeof(text));
    return text;
}

void TErrServF::Finish(int modalResult) {
    answer_.modalResult = modalResult;
    const LRESULT server = SendMessageA(combo_, CB_GETCURSEL, 0, 0);
    answer_.chosenServer = server == CB_ERR ? -1 : static_cast<int>(server);
    finished_ = true;
    ShowWindow(Handle(), SW_HIDE);
}

void TErrServF::OnOk() {
    int chosen = -1;
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (SendMessageA(options_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) chosen = static_cast<int>(i);
    if (chosen < 0) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, "Please select one of the available options");
        return;
    }
    const std::string info = WebPageOptionInfo(optionTexts_[static_cast<std::size_t>(chosen)], webPageUrl_);
    if (!info.empty()) prompt_.Show(PromptKind::Information, PromptButtons::Ok, info);
    Finish(chosen + 1);
}

LRESULT TErrServF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kOkId:
                    OnOk();
                    return 0;
                case kCancelId:
                    Finish(kCancelResult);
                    return 0;
                case kDataServersId:
                    if (excluded_) {
                        TDataServersListF list(prompt_, serverUrls_, *excluded_);
                        list.ShowModal(Handle());
                    }
                    return 0;
            }
            break;
        case WM_CLOSE:
            return 0;  // only OK or Cancel leave the dialog
    }
    return DefaultHandler(msg, wParam, lParam);
}

}  // namespace orvalink
