// The "Network Servers" page: one row per server of the loaded network
// (check box, button, location, address, connections, five response-time
// panels and the average) in a scrolling area under fixed headings, and the
// ping-all and export buttons. In booking mode the rows are the network's
// vACCs and a row's button opens its web site.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Prompt.h"
#include "base/Shell.h"
#include "data/Settings.h"
#include "ui/PingRun.h"
#include "ui/ServersPage.h"
#include "ui/win32/PageView.h"
#include "winui/Control.h"
#include "winui/Panel.h"
#include "winui/ScrollBox.h"

namespace orvalink {

class TNetworkServersPage : public TPageView, private IPingPanels {
public:
    enum : int { kPingBtnId = 1701, kExpIpBtnId };

    struct Parts {
        TSettings& settings;
        TPingRunner& pinger;
        IShell* shell;
        // The network name and the custom network's name for the summary.
        std::function<std::string()> networkName, customNetworkName;
        // Status panel 1 and the top label when the summary changes.
        std::function<void(const SummaryText&)> showSummary;
        // Brings this page to the front (ping-all).
        std::function<void()> bringToFront;
        std::function<void()> exportServers;
    };
    explicit TNetworkServersPage(Parts parts);
    ~TNetworkServersPage() override;

    // Rebuilds the rows after a load.
    void BuildServersPage(const TNetworkData& data);
    // A row's button (row from 1), and the ping-all button.
    void ServerButtonClick(int row);
    void PingBtnClick();
    void ServerCheckBoxClick(int row);

    SummaryText Summary(const TNetworkData& data) const override;
    void Arrange(int width, int height, const MainLayoutResult& layout) override;
    void EnableNetworkControls(bool enabled) override;

    // What the user sees, for tests (row from 1, try 1-5).
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const winui::Panel& TryPanel(int row, int tryNumber) const;
    const winui::Panel& AveragePanel(int row) const;
    winui::CheckBox* CheckBox(int row);
    winui::Button& ServerButton(int row);
    std::string LocationText(int row) const;
    std::string AddressText(int row) const;
    std::string ConnectionsText(int row) const;
    winui::Button& PingBtn() { return pingBtn_; }
    winui::Button& ExpIPBtn() { return expIpBtn_; }

protected:
    void CreateControls(HWND sheet) override;

private:
    struct Row;
    void ClearPingPanels(int first, int last);
    void ShowSummaryNow();
    // IPingPanels
    void ShowTry(int row, int tryNumber, const TPingPanel& panel) override;
    void ShowAverage(int row, const TPingPanel& panel) override;
    void ShowSummary() override { ShowSummaryNow(); }

    Parts parts_;
    TServersPage model_;
    std::vector<std::unique_ptr<Row>> rows_;
    winui::ScrollBox scrollBox2_;
    std::vector<std::unique_ptr<winui::Label>> headings_;
    winui::Button pingBtn_, expIpBtn_;
};

}  // namespace orvalink
