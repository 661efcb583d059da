// "Server Data Warning": offered by the load driver when a download fails or
// its data are stale; also the "Data Servers List" that excludes servers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Help.h"
#include "base/Prompt.h"
#include "data/LoadView.h"
#include "data/LocatorFile.h"
#include "winui/Control.h"
#include "winui/Dialog.h"

namespace orvalink {

// The small tool window that lets the user exclude data servers.
class TDataServersListF : public winui::Dialog {
public:
    enum : int { kOkId = IDOK, kCancelId = IDCANCEL, kFirstBoxId = 100 };
    TDataServersListF(IPrompt& prompt, std::vector<std::string> hosts, std::vector<std::uint8_t>& excluded)
        : prompt_(prompt), hosts_(std::move(hosts)), excluded_(excluded) {}

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    void Accept();
    IPrompt& prompt_;
    std::vector<std::string> hosts_;
    std::vector<std::uint8_t>& excluded_;
    winui::Label label_;
    std::vector<std::unique_ptr<winui::CheckBox>> boxes_;
    winui::Button ok_, cancel_;
};

class TErrServF : public winui::Dialog {
public:
    enum : int {
        kLabel1Id = 301, kLabel2Id, kLabel3Id, kOkId, kCancelId, kDataServersId, kServerComboId,
        kHelpId, kFirstOptionId = 400
    };
    static constexpr int kCancelResult = 20;

    // help: F1 and the Help button open its topic 13.
    TErrServF(IPrompt& prompt, IHelp& help) : prompt_(prompt), help_(help) {}

    // Created once, hidden, when first needed, and asked again and again;
    // unless it exists.
    bool CreateHidden(HWND owner);
    // The current network's data servers (their URLs) and exclusion flags,
    // and the address of the who-is-online page.
    void SetDataServers(std::vector<std::string> urls, std::vector<std::uint8_t>* excluded,
                        std::string webPageUrl);
    // Shows the question modally and returns the answer.
    ServerErrorAnswer Ask(const ServerErrorQuestion& question);
    // Asks with the network's data servers offered for exclusion; the
    // exclusions chosen go back into urls.
    ServerErrorAnswer AskWithServers(const ServerErrorQuestion& question, TNetworkUrls& urls, int network);

    // Prepares the controls without showing them (Ask does this first).
    void Prepare(const ServerErrorQuestion& question);
    int OptionCount() const { return static_cast<int>(options_.size()); }
    bool DataServersEnabled() const { return dataServers_.Enabled(); }
    std::string ControlText(int id) const;
    bool Finished() const { return Ended(); }
    ServerErrorAnswer Answer() const { return answer_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    bool OnClose() override { return false; }  // only OK or Cancel leave the dialog

private:
    void OnOk();
    void Finish(int modalResult);
    // The focus to the options' Tab stop; false while the dialog is not active.
    bool FocusOptions();

    IPrompt& prompt_;
    IHelp& help_;
    HWND owner_ = nullptr;
    winui::Label label1_, label2_, label3_, notDown_, probably_, connect_;
    winui::GroupBox group_;
    winui::ComboBox combo_;
    winui::Button ok_, cancel_, dataServers_, helpBtn_;
    std::vector<std::unique_ptr<winui::RadioButton>> options_;
    std::vector<std::string> optionTexts_;
    std::vector<std::string> serverUrls_;
    std::vector<std::uint8_t>* excluded_ = nullptr;
    std::vector<std::uint8_t> excludedScratch_;  // AskWithServers' flags while it asks
    std::string webPageUrl_;
    ServerErrorAnswer answer_;
    bool openOnOptions_ = false;  // shown, and not yet active since
};

}  // namespace orvalink
