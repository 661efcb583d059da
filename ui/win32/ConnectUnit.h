// "Connection Parameters": the stale-data warning, the proxy, the TeamSpeak
// login, the custom network presets, automatic loading and automatic
// saving. The dialog edits a copy of the values; OK checks the autosave
// choices and hands the copy back, Cancel leaves everything as it was.
#pragma once

#include <string>

#include "base/FolderDialog.h"
#include "base/Help.h"
#include "base/Prompt.h"
#include "ui/ConnectOptions.h"
#include "winui/Control.h"
#include "winui/Dialog.h"

namespace orvalink {

inline constexpr const char* kInvalidProxyPortMessage = "The proxy port must be a number from 1 to 65535";

class TConnectF : public winui::Dialog {
public:
    enum : int {
        kStaleCmbId = 400, kUseProxyId, kProxyAddressId, kProxyPortId, kProxyUserId, kProxyPasswordId,
        kSavePasswordId, kTsLoginId, kTsPasswordId, kTsNicknameId, kCNImageId, kNetworkUrlId, kNetworkNameId,
        kAutoloadStartId, kStartNetworkId, kReloadMinimizedId, kReloadRestoredId, kReloadVoiceId, kIntervalId,
        kAutosaveId, kAutosavePrefixId, kAutosavePathId, kAutosaveBrowseId, kAutosaveNumberId, kHelpId,
    };

    TConnectF(IPrompt& prompt, IFolderDialog& folders, IHelp& help, std::string programFolder,
              TConnectValues values);

    // The values as OK left them.
    const TConnectValues& Values() const { return values_; }

    // Controls, for tests.
    winui::Edit& ProxyPortEdit() { return proxyPort_; }
    winui::ComboBox& NetworkSelector() { return cnImage_; }
    winui::ComboBox& StartNetworkCombo() { return startNetwork_; }
    winui::Edit& NetworkNameEdit() { return networkName_; }
    winui::Edit& NetworkUrlEdit() { return networkUrl_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void Fill();
    void EnableGroups();
    void PortChanged();
    void NetworkChosen();
    void CustomEditLeft(bool name);
    void RefreshStartItem();
    void StartNetworkChosen();
    void BrowseAutosave();
    bool Accept();
    void ReadControls();

    IPrompt& prompt_;
    IFolderDialog& folders_;
    IHelp& help_;
    std::string programFolder_;
    TConnectValues values_;
    bool filtering_ = false;

    winui::GroupBox staleGB_, proxyGB_, tsGB_, networkGB_, reloadGB_, saveGB_;
    winui::Label staleLbl_, addressLbl_, portLbl_, userLbl_, passwordLbl_, tsLoginLbl_, tsPasswordLbl_,
        tsNicknameLbl_, urlLbl_, nameLbl_, intervalLbl_, prefixLbl_, pathLbl_, numberLbl_;
    winui::ComboBox stale_, cnImage_, startNetwork_, interval_;
    winui::CheckBox useProxy_, savePassword_, autoloadStart_, reloadMinimized_, reloadRestored_, reloadVoice_,
        autosave_;
    winui::Edit proxyAddress_, proxyPort_, proxyUser_, proxyPassword_, tsLogin_, tsPassword_, tsNickname_,
        networkUrl_, networkName_, autosavePrefix_, autosavePath_, autosaveNumber_;
    winui::Button browse_, ok_, cancel_, helpBtn_;
};

}  // namespace orvalink
