/*
 * Lists the current network's voice servers in a combo that ends with a "none" item. It reads the
 * chosen server's channels through the loader into a tree, joins the selected channel through the
 * joiner, and pings the shown address, with results returning through the IPingPanels callbacks.
 * FillVoiceServers runs after each load and calls RWServerCBChange when the network changes.
 * RWServerCBChange sets treeServer_, which RWJoinClick needs, and ShowGuidance clears it. Network
 * work only starts while the view's activity state is 0.
 */
#include "ui/win32/VoiceServersPage.h"

#include "base/TextUtils.h"
#include "ui/win32/Glyphs.h"
#include "ui/win32/PingPanels.h"

namespace orvalink {

namespace {

// Width of the right-hand column that holds the label, combo, buttons and ping panels.
constexpr int kSideWidth = 230;

}  // namespace

TVoiceServersPage::TVoiceServersPage(Parts parts)
    : TPageView(kVoicePage, "Voice Servers"), parts_(std::move(parts)) {}

void TVoiceServersPage::CreateControls(HWND sheet) {
    rwGroupBox_.Create(sheet, 0, "", 4, 2, 400, 300);
    treeView1_.Create(sheet, kTreeView1Id, 12, 20, 380, 270);
    treeView1_.SetImages(VoiceImages().Handle());
    serverLbl_.Create(sheet, 0, "Voice Server:", 0, 0, 100, 16);
    rwServerCb_.Create(sheet, kRwServerCbId, 0, 0, kSideWidth, 300);
    rwServerCb_.SetHint("Select Voice Server");
    // Both a combo choice and Refresh reload the chosen server as a user action.
    rwServerCb_.onChange = [this] { RWServerCBChange(true); };
    rwRefresh_.Create(sheet, kRwRefreshId, "Refresh", 0, 0, 80, 26);
    rwRefresh_.SetHint("Press to refresh channel information");
    rwRefresh_.onClick = [this] { RWServerCBChange(true); };
    rwIpMm_.Create(sheet, kRwIpMmId, "", 0, 0, kSideWidth, 22, ES_AUTOHSCROLL | ES_READONLY);
    pingLbl_.Create(sheet, 0, "Response Times (ms)", 0, 0, kSideWidth, 16);
    for (winui::Panel& panel : rwPing_) panel.Create(sheet, 0, "", 0, 0, 40, 26);
    rwPingAvg_.Create(sheet, 0, "", 0, 0, 50, 26);
    rwPingAvg_.SetBevel(3);
    rwPingAvg_.SetBold(true);
    pingRwBtn_.Create(sheet, kPingRwBtnId, "Ping", 0, 0, 80, 26);
    pingRwBtn_.onClick = [this] { PingRwBtnClick(); };
    rwJoin_.Create(sheet, kRwJoinId, "Join Channel", 0, 0, 110, 26);
    rwJoin_.SetHint("Press to join the selected channel");
    rwJoin_.onClick = [this] { RWJoinClick(); };
    rwExpand_.Create(sheet, kRwExpandId, "Expand All", 0, 0, 110, 26);
    rwExpand_.onClick = [this] { RWExpandClick(); };
    rwCollapse_.Create(sheet, kRwCollapseId, "Collapse All", 0, 0, 110, 26);
    rwCollapse_.onClick = [this] { RWCollapseClick(); };
    rwCheckBox_.Create(sheet, kRwCheckBoxId, "Always start expanded", 0, 0, kSideWidth, 22);
    rwCheckBox_.SetChecked(parts_.settings.ShowVoiceExpanded == 1);
    // Each click writes the checkbox straight into the settings as 1 or 0.
    rwCheckBox_.onClick = [this] { parts_.settings.ShowVoiceExpanded = rwCheckBox_.Checked() ? 1 : 0; };
    // Starts with the no-server tree and no top-label message, since the user has chosen nothing
    // yet.
    ShowGuidance(false);
}

void TVoiceServersPage::Arrange(int width, int height, const MainLayoutResult&) {
    // Example: width 800 gives side 558 for the right column and treeWidth 550, so the tree is 534
    // wide. Very narrow widths fall back to 40.
    const int side = width - kSideWidth - 12;
    const int treeWidth = side - 8;
    rwGroupBox_.SetBounds(4, 2, treeWidth > 40 ? treeWidth : 40, height > 8 ? height - 6 : 0);
    treeView1_.SetBounds(12, 20, treeWidth > 56 ? treeWidth - 16 : 40, height > 34 ? height - 32 : 0);
    // The right-column controls stack down from y 8, each step adding the previous row's height
    // plus a gap. The ping panels sit 45 apart.
    int y = 8;
    serverLbl_.SetBounds(side, y, kSideWidth, 16);
    rwServerCb_.SetBounds(side, y += 18, kSideWidth, 300);
    rwRefresh_.SetBounds(side, y += 28, 80, 26);
    rwIpMm_.SetBounds(side, y += 34, kSideWidth, 22);
    pingLbl_.SetBounds(side, y += 30, kSideWidth, 16);
    y += 18;
    for (std::size_t c = 0; c < rwPing_.size(); ++c) rwPing_[c].SetBounds(side + static_cast<int>(c) * 45, y, 40, 26);
    rwPingAvg_.SetBounds(side + 45, y += 32, 50, 26);
    pingRwBtn_.SetBounds(side + 110, y, 80, 26);
    rwJoin_.SetBounds(side, y += 44, 110, 26);
    rwExpand_.SetBounds(side, y += 34, 110, 26);
    rwCollapse_.SetBounds(side + 118, y, 110, 26);
    rwCheckBox_.SetBounds(side, y += 32, kSideWidth, 22);
}

void TVoiceServersPage::EnableNetworkControls(bool enabled) {
    // Only the server combo, Refresh and Ping are switched. Join, Expand and Collapse stay as they
    // are.
    for (winui::Control* control : std::initializer_list<winui::Control*>{&rwServerCb_, &rwRefresh_, &pingRwBtn_})
        control->SetEnabled(enabled);
}

int TVoiceServersPage::SelectedServer() const {
    const int index = rwServerCb_.SelectedIndex();
    // The last combo item is the "none" entry, so it reads as -1. Example: three servers plus that
    // item give Count 4, so index 3 gives -1 and index 2 gives 2.
    return index < 0 || index >= rwServerCb_.Count() - 1 ? -1 : index;
}

void TVoiceServersPage::FillVoiceServers(const TNetworkData& data) {
    const int network = data.CurrentNetwork;
    if (network < 0 || network > kNetworkCount) return;
    // Adds entries 1 to count, since server lists start at 1, capped at kVoiceServersPerNetwork,
    // then appends the "none" item last.
    auto refill = [&] {
        rwServerCb_.Clear();
        const int count = std::min(VoiceServerCountOf(data, network), kVoiceServersPerNetwork);
        for (int k = 1; k <= count; ++k) rwServerCb_.Add(data.VoiceServers[network][k][vsAddress]);
        rwServerCb_.Add(kNoVoiceServerItem);
    };
    // A new network clears the tree and selects "none", which RWServerCBChange turns into the
    // guidance tree without a user message.
    if (network != comboNetwork_) {
        comboNetwork_ = network;
        treeView1_.Clear();
        rwGroupBox_.SetText("");
        refill();
        rwServerCb_.SetSelectedIndex(rwServerCb_.Count() - 1);
        RWServerCBChange(false);
    } else if (network == 3 || network == 4) {
        const int selected = SelectedServer();
        const std::string remembered = selected < 0 ? std::string() : rwServerCb_.ItemText(selected);
        refill();
        int found = -1;
        // The search skips the "none" item and stops at the first match. With nothing remembered
        // it does not run, so "none" gets selected.
        for (int i = 0; i + 1 < rwServerCb_.Count() && found < 0 && !remembered.empty(); ++i)
            if (rwServerCb_.ItemText(i) == remembered) found = i;
        // A kept choice leaves the shown tree alone; only a lost choice resets it.
        if (found >= 0) {
            rwServerCb_.SetSelectedIndex(found);
        } else {
            rwServerCb_.SetSelectedIndex(rwServerCb_.Count() - 1);
            RWServerCBChange(false);
        }
    }
}

void TVoiceServersPage::ClearPingPanels() {
    for (winui::Panel& panel : rwPing_) {
        ClearPingPanel(panel);
    }
    ClearPingPanel(rwPingAvg_);
}

void TVoiceServersPage::ShowGuidance(bool fromUser) {
    tree_.ShowNoServer();
    // Clearing treeServer_ empties its address, which makes RWJoinClick do nothing.
    treeServer_ = TVoiceServer{};
    treeView1_.SetLines(false);
    treeView1_.Fill(tree_.Tree());
    rwIpMm_.SetText("");
    if (fromUser && parts_.setTopLabel) parts_.setTopLabel("RW server not selected");
    rwGroupBox_.SetText("");
}

void TVoiceServersPage::RWServerCBChange(bool fromUser) {
    // Ping results belong to the server shown before, so they are cleared first, even when the
    // load below is refused.
    ClearPingPanels();
    const int index = SelectedServer();
    if (index < 0 || comboNetwork_ < 1) {
        ShowGuidance(fromUser);
        return;
    }
    ILoadView& view = parts_.view;
    if (view.ActivityState() != 0) return;  // one network activity at a time
    // The index is shifted by one because server entries start at 1, as refill adds them.
    const TVoiceServer server = NetworkData.VoiceServers[comboNetwork_][index + 1];
    if (!view.WindowHidden() && fromUser && parts_.bringToFront) parts_.bringToFront();
    const std::string& type = server[vsType];
    // Busy from here on: a close or a second activity arriving in the first
    // pump waits for this one, and Esc there stops the query before it starts.
    parts_.loader.ClearAbort();
    view.SetActivityState(type == "T" ? 6 : 2);
    const std::string saved = view.StatusPanel(1);
    view.SetStatusPanel(1, " Connecting to " + server[vsName] + " (ESC to abort)...");
    view.ProcessMessages();
    // If the pump left the state at 0 or below, as Esc does, the earlier status text returns and
    // nothing is read.
    if (view.ActivityState() <= 0) {
        view.SetActivityState(0);
        view.SetStatusPanel(1, saved);
        return;
    }
    view.BeginNetworkActivity();
    TVoiceLoadResult result;
    // For an unsupported type, result stays default-constructed. The state is still reset and the
    // activity ended below.
    if (type != "R" && type != "T") {
        parts_.prompt.Show(PromptKind::Information, PromptButtons::Ok, "This Voice Server type is not supported");
        view.SetStatusPanel(1, saved);
    } else if (type == "T") {
        result = parts_.loader.LoadTeamSpeak(server[vsAddress], saved);
    } else {
        result = parts_.loader.LoadRogerWilco(server[vsAddress], saved);
    }
    view.SetActivityState(0);
    view.EndNetworkActivity();
    // A failed load or a closing window keeps the previous tree and treeServer_, so a join still
    // pairs with the server the tree came from.
    if (!result.loaded || view.Closing()) return;

    const bool teamSpeak = type == "T";
    std::string name = server[vsName];
    if (parts_.setTopLabel) parts_.setTopLabel(name + " Voice Server");
    // The location goes only into the group caption, not the top label. Example: server ABC at
    // Paris of type R gives "ABC ( Location: Paris) Roger Wilco Voice Server".
    if (!server[vsLocation].empty() && server[vsLocation] != "unknown")
        name += " ( Location: " + server[vsLocation] + ")";
    rwIpMm_.SetText(server[vsAddress]);
    rwGroupBox_.SetText(name + (teamSpeak ? " TeamSpeak Voice Server" : " Roger Wilco Voice Server"));
    // The same channel picture goes on the Join button and into tree_.Show.
    joinGlyph_ = teamSpeak ? kTeamSpeakChannelImage : kRogerWilcoChannelImage;
    rwJoin_.SetGlyph(VoiceImages().Handle(), joinGlyph_);
    tree_.Show(result.channels, joinGlyph_, NetworkData);
    treeServer_ = server;
    channelCount_ = result.channels.channelCount;
    memberCount_ = result.channels.memberCount;
    // The tree model is expanded before Fill, so the view is built already open.
    if (rwCheckBox_.Checked()) tree_.Tree().ExpandAll(true);
    treeView1_.SetLines(true);
    treeView1_.Fill(tree_.Tree());
    treeView1_.ScrollToTop();
    // The counts go to the status bar only when this page is active; otherwise the text from
    // before the load returns.
    if (parts_.isActivePage && parts_.isActivePage())
        view.SetStatusPanel(1, " " + IntToStr(memberCount_) + " connected in " + IntToStr(channelCount_) + " channels");
    else
        view.SetStatusPanel(1, saved);
}

void TVoiceServersPage::RWJoinClick() {
    const int index = SelectedServer();
    HTREEITEM node = treeView1_.Selected();
    // Each condition is required: a chosen server, a selected node, a network, a joiner, and a
    // tree read from a server.
    if (index < 0 || !node || comboNetwork_ < 1 || !parts_.joiner || treeServer_[vsAddress].empty()) return;
    // The channel is looked up from the number stored as the node's data. It is joined on
    // treeServer_ rather than the combo's current choice.
    parts_.joiner->JoinServerChannel(treeServer_, tree_.ChannelOfNumber(treeView1_.NodeData(node)),
                                     NetworkData.CurrentNetwork);
}

void TVoiceServersPage::RWExpandClick() {
    treeView1_.ExpandAll();
    treeView1_.ScrollToTop();
}

void TVoiceServersPage::RWCollapseClick() {
    treeView1_.ExpandToDepth(0);
    treeView1_.ScrollToTop();
}

void TVoiceServersPage::PingRwBtnClick() {
    const std::string address = rwIpMm_.Text();
    // The edit holds the address of the last server loaded and is empty under guidance. A ping
    // already running is not restarted.
    if (address.empty() || parts_.pinger.Busy()) return;
    ClearPingPanels();
    // Pings one target, on row 1. Its tries and average come back through ShowTry and ShowAverage
    // below.
    parts_.pinger.Run({TPingTarget{1, address, ""}}, PingParametersOf(parts_.settings), *this);
}

void TVoiceServersPage::ShowTry(int, int tryNumber, const TPingPanel& shown) {
    // The row is ignored because there is only one target. Try n goes to panel n-1, and tries
    // outside 1 to kPingColumns are dropped.
    if (tryNumber < 1 || tryNumber > kPingColumns) return;
    winui::Panel& panel = rwPing_[static_cast<std::size_t>(tryNumber - 1)];
    ShowPingPanel(panel, shown);
}

void TVoiceServersPage::ShowAverage(int, const TPingPanel& shown) {
    ShowPingPanel(rwPingAvg_, shown);
}

SummaryText TVoiceServersPage::Summary(const TNetworkData&) const {
    const int index = SelectedServer();
    // The combo items are server addresses, so the summary gets the selected address, or "" when
    // none is selected.
    return VoiceServersSummary(memberCount_, channelCount_, index < 0 ? std::string() : rwServerCb_.ItemText(index));
}

void TVoiceServersPage::ShowSummaryNow() {
    const SummaryText summary = Summary(NetworkData);
    // Called through the ping runner's ShowSummary callback, it puts the page's summary on status
    // panel 1 and the top label.
    parts_.view.SetStatusPanel(1, summary.panel);
    if (parts_.setTopLabel) parts_.setTopLabel(summary.topLabel);
}

}  // namespace orvalink
