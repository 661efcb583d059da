// The "Voice Servers" page: the voice servers of the current network in a
// combo box, the channels and members of the chosen one as a tree (read when
// it is chosen or refreshed), joining the selected channel, and pinging the
// server with its five result panels and average.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/Prompt.h"
#include "data/LoadView.h"
#include "data/Settings.h"
#include "ui/PingRun.h"
#include "ui/VoiceJoin.h"
#include "ui/VoiceLoad.h"
#include "ui/VoicePage.h"
#include "ui/win32/PageView.h"
#include "winui/Control.h"
#include "winui/ImageList.h"
#include "winui/Panel.h"
#include "winui/TreeView.h"

namespace orvalink {

class TVoiceServersPage : public TPageView, private IPingPanels {
public:
    enum : int {
        kRwServerCbId = 1801, kRwRefreshId, kTreeView1Id, kRwJoinId, kRwExpandId, kRwCollapseId, kRwCheckBoxId,
        kRwIpMmId, kPingRwBtnId,
    };

    struct Parts {
        TSettings& settings;
        TVoiceLoader& loader;
        TPingRunner& pinger;
        ILoadView& view;
        IPrompt& prompt;
        TVoiceJoiner* joiner;  // none without a shell
        std::function<void(const std::string&)> setTopLabel;
        std::function<void()> bringToFront;
        std::function<bool()> isActivePage;
    };
    explicit TVoiceServersPage(Parts parts);

    // After a load: the combo follows the current network's voice servers.
    void FillVoiceServers(const TNetworkData& data);
    // Reads and shows the selected server's channels; fromUser is set for a
    // choice, a refresh or the tray item (the "sender").
    void RWServerCBChange(bool fromUser);
    void RWJoinClick();
    void RWExpandClick();
    void RWCollapseClick();
    void PingRwBtnClick();

    SummaryText Summary(const TNetworkData& data) const override;
    void Arrange(int width, int height, const MainLayoutResult& layout) override;
    void EnableNetworkControls(bool enabled) override;

    // For tests and the main window.
    winui::ComboBox& RWServerCB() { return rwServerCb_; }
    winui::TreeView& TreeView1() { return treeView1_; }
    winui::CheckBox& RWCheckBox() { return rwCheckBox_; }
    std::string GroupCaption() const { return rwGroupBox_.Text(); }
    std::string RwIpText() const { return rwIpMm_.Text(); }
    int JoinGlyph() const { return rwJoin_.Glyph(); }  // the picture on "Join Channel"
    const winui::Panel& PingPanel(int tryNumber) const { return rwPing_.at(static_cast<std::size_t>(tryNumber - 1)); }
    const winui::Panel& PingAveragePanel() const { return rwPingAvg_; }

protected:
    void CreateControls(HWND sheet) override;

private:
    // The selected server's entry, -1 when none is selected.
    int SelectedServer() const;
    void ShowGuidance(bool fromUser);
    void ClearPingPanels();
    void ShowSummaryNow();
    // IPingPanels
    void ShowTry(int row, int tryNumber, const TPingPanel& panel) override;
    void ShowAverage(int row, const TPingPanel& panel) override;
    void ShowSummary() override { ShowSummaryNow(); }

    Parts parts_;
    int comboNetwork_ = -1;  // the network whose servers the combo lists
    TVoiceTree tree_;
    // The server the channels on show were read from: a failed load leaves
    // the tree, and a join must not pair its channel with the newly chosen
    // server. No address while the tree shows no server's channels.
    TVoiceServer treeServer_{};
    int channelCount_ = 0, memberCount_ = 0;
    int joinGlyph_ = kRogerWilcoChannelImage;
    winui::ComboBox rwServerCb_;
    winui::Button rwRefresh_, rwExpand_, rwCollapse_, pingRwBtn_;
    winui::GlyphButton rwJoin_;
    winui::CheckBox rwCheckBox_;
    winui::GroupBox rwGroupBox_;
    winui::TreeView treeView1_;
    winui::Edit rwIpMm_;
    winui::Label serverLbl_, pingLbl_;
    std::array<winui::Panel, kPingColumns> rwPing_;
    winui::Panel rwPingAvg_;
};

}  // namespace orvalink
