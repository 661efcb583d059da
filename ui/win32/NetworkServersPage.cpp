/*
 * Builds the "Network Servers" page: fixed column headings, a scroll box with one row of controls
 * per server, and the Ping All and Export buttons below it. BuildServersPage rebuilds model_ and
 * rows_ together from the network data, so rows_[k] and model_.rows[k] always describe the same
 * server, and every handler takes a 1-based row number. Pings go through parts_.pinger, which
 * reports results back to this page through ShowTry and ShowAverage. In booking mode a row has
 * only a button and a location, and the button opens the booking site instead of pinging.
 */
#include "ui/win32/NetworkServersPage.h"

#include <array>

#include "ui/win32/PingPanels.h"

namespace orvalink {

namespace {

// Column positions in pixels, shared by the headings in CreateControls and the row controls in
// BuildServersPage.
constexpr int kRowPitch = 30;
constexpr int kHeadingsHeight = 22;
constexpr int kBottomHeight = 38;
constexpr int kSelLeft = 5;
constexpr int kButtonsLeft = 35;
constexpr int kIpLeft = 300;
constexpr int kConLeft = 415;
constexpr int kResAllLeft = 478;
// The response times heading covers one 45-pixel step per ping column, minus the final 5-pixel
// gap.
constexpr int kResAllWidth = kPingColumns * 45 - 5;
constexpr int kAverageLeft = kResAllLeft + kResAllWidth + 10;

// Rows are 30 pixels apart, starting 4 pixels down: RowTop(2) is 64.
int RowTop(int index) { return index * kRowPitch + 4; }

}  // namespace

// The controls of one server row; in booking mode only the button and location are created.
struct TNetworkServersPage::Row {
    winui::CheckBox check;
    winui::Button button;
    winui::Panel location;
    winui::Edit address;
    winui::Panel connections;
    std::array<winui::Panel, kPingColumns> tries;
    winui::Panel average;
};

TNetworkServersPage::TNetworkServersPage(Parts parts)
    : TPageView(kServersPage, "Network Servers"), parts_(std::move(parts)) {}

TNetworkServersPage::~TNetworkServersPage() = default;

void TNetworkServersPage::CreateControls(HWND sheet) {
    struct Heading {
        const char* text;
        int left, width;
    };
    const Heading headings[] = {{"Server", kButtonsLeft, 75},          {"Location", 115, 180},
                                {"IP Address", kIpLeft, 100},          {"Connections", kConLeft - 13, 74},
                                {"Response Times (ms)", kResAllLeft, kResAllWidth}, {"Average", kAverageLeft, 50}};
    for (const Heading& h : headings) {
        auto label = std::make_unique<winui::Label>();
        // Only the response times heading, which spans all the ping columns, is centred.
        label->Create(sheet, 0, h.text, h.left, 4, h.width, 16, h.left == kResAllLeft ? SS_CENTER : SS_LEFT);
        headings_.push_back(std::move(label));
    }
    // Arrange gives the scroll box its real size and places the two buttons.
    scrollBox2_.Create(sheet, 0, kHeadingsHeight, 100, 100);
    pingBtn_.Create(sheet, kPingBtnId, "Ping All", 8, 0, 100, 26);
    pingBtn_.SetHint("Press to ping all checked servers");
    pingBtn_.onClick = [this] { PingBtnClick(); };
    expIpBtn_.Create(sheet, kExpIpBtnId, "Export ipaddr.txt", 116, 0, 130, 26);
    // Export stays disabled until EnableNetworkControls finds rows while not in booking mode.
    expIpBtn_.SetEnabled(false);
    expIpBtn_.onClick = [this] {
        if (parts_.exportServers) parts_.exportServers();
    };
}

void TNetworkServersPage::Arrange(int width, int height, const MainLayoutResult&) {
    // The box fills the space between the headings and the bottom strip, and its height is never
    // negative: for a height of 400 the box is 340 high and the buttons sit at 368.
    const int boxHeight = height - kHeadingsHeight - kBottomHeight;
    MoveWindow(scrollBox2_.Handle(), 0, kHeadingsHeight, width, boxHeight > 0 ? boxHeight : 0, TRUE);
    pingBtn_.SetBounds(8, height - kBottomHeight + 6, 100, 26);
    expIpBtn_.SetBounds(116, height - kBottomHeight + 6, 130, 26);
}

void TNetworkServersPage::EnableNetworkControls(bool enabled) {
    pingBtn_.SetEnabled(enabled && !model_.bookingMode);
    expIpBtn_.SetEnabled(enabled && !model_.bookingMode && !model_.rows.empty());
}

void TNetworkServersPage::BuildServersPage(const TNetworkData& data) {
    HWND box = scrollBox2_.Handle();
    // The box stays hidden while its rows are destroyed and rebuilt, and is shown once at the end.
    ShowWindow(box, SW_HIDE);
    rows_.clear();
    // The PingUnchecked setting keeps, by ident, the servers the user has unchecked; the model
    // uses it to set each row's check box.
    model_ = orvalink::BuildServersPage(data, parts_.settings.PingUnchecked);
    const bool booking = model_.bookingMode;
    HWND canvas = scrollBox2_.Canvas();
    const int buttonWidth = booking ? 100 : 75;
    const int detailsLeft = booking ? 140 : 115;
    const int detailsWidth = booking ? 350 : 180;
    for (std::size_t k = 0; k < model_.rows.size(); ++k) {
        const TServerRow& server = model_.rows[k];
        const int top = RowTop(static_cast<int>(k));
        // number is 1-based and captured by value, so each row's handlers find their own row.
        const int number = static_cast<int>(k) + 1;
        auto row = std::make_unique<Row>();
        if (!booking) {
            row->check.Create(canvas, 0, "", kSelLeft, top - 2, 25, 30);
            row->check.SetChecked(server.checked);
            row->check.onClick = [this, number] { ServerCheckBoxClick(number); };
        }
        row->button.Create(canvas, 0, server.ident, kButtonsLeft, top, buttonWidth, 26);
        row->button.SetHint(server.hint);
        row->button.onClick = [this, number] { ServerButtonClick(number); };
        row->location.Create(canvas, 0, " " + server.location, detailsLeft, top, detailsWidth, 26);
        row->location.SetAlignment(winui::Panel::Align::Left);
        if (!booking) {
            row->location.SetHint(server.name);
            row->address.Create(canvas, 0, server.host, kIpLeft, top, 100, 26, ES_AUTOHSCROLL | ES_READONLY);
            row->connections.Create(canvas, 0, server.connections, kConLeft, top, 40, 26);
            for (int c = 0; c < kPingColumns; ++c) {
                winui::Panel& panel = row->tries[static_cast<std::size_t>(c)];
                // Ping panels are 40 pixels wide on a 45-pixel pitch: panel c starts at
                // kResAllLeft + c * 45 + 5, so the first starts at 483 and the second at 528.
                panel.Create(canvas, 0, "", kResAllLeft + (c + 1) * 45 - 40, top, 40, 26);
            }
            row->average.Create(canvas, 0, "", kAverageLeft, top, 50, 26);
            row->average.SetBevel(3);
            row->average.SetBold(true);
        }
        rows_.push_back(std::move(row));
    }
    // The content height is 30 per row plus 10, so five rows give 160.
    scrollBox2_.SetContentHeight(static_cast<int>(model_.rows.size()) * kRowPitch + 10);
    scrollBox2_.ScrollTo(0);
    ShowWindow(box, SW_SHOW);
    // If a ping is still running from before, the buttons stay disabled.
    EnableNetworkControls(!parts_.pinger.Busy());
}

SummaryText TNetworkServersPage::Summary(const TNetworkData&) const {
    // A name callback that is not set gives an empty string.
    return ServersSummary(model_.bookingMode, static_cast<int>(model_.rows.size()), model_.totalConnections,
                          parts_.networkName ? parts_.networkName() : std::string(),
                          parts_.customNetworkName ? parts_.customNetworkName() : std::string());
}

void TNetworkServersPage::ShowSummaryNow() {
    if (parts_.showSummary) parts_.showSummary(Summary(NetworkData));
}

void TNetworkServersPage::ServerCheckBoxClick(int number) {
    if (number < 1 || number > RowCount()) return;
    const TServerRow& server = model_.rows[static_cast<std::size_t>(number - 1)];
    const bool checked = rows_[static_cast<std::size_t>(number - 1)]->check.Checked();
    // Both the setting and model_ are updated, so a later rebuild keeps the user's choice.
    parts_.settings.PingUnchecked = SetServerChecked(parts_.settings.PingUnchecked, server.ident, checked);
    model_.rows[static_cast<std::size_t>(number - 1)].checked = checked;
}

void TNetworkServersPage::ClearPingPanels(int first, int last) {
    // The last row number is capped at RowCount.
    for (int number = first; number <= last && number <= RowCount(); ++number) {
        Row& row = *rows_[static_cast<std::size_t>(number - 1)];
        for (winui::Panel& panel : row.tries) {
            ClearPingPanel(panel);
        }
        ClearPingPanel(row.average);
    }
}

void TNetworkServersPage::ServerButtonClick(int number) {
    if (number < 1 || number > RowCount()) return;
    const TServerRow& server = model_.rows[static_cast<std::size_t>(number - 1)];
    if (model_.bookingMode) {
        const std::string url = BookingSiteUrl(server.host);
        // In booking mode the button opens the server's booking site (when a URL can be built and
        // a shell is set) and never pings.
        if (!url.empty() && parts_.shell) parts_.shell->OpenUrl(url);
        return;
    }
    // Clicks are ignored while a ping runs. Otherwise only this row's panels are cleared and this
    // server is pinged alone, with this page receiving the results.
    if (parts_.pinger.Busy()) return;
    ClearPingPanels(number, number);
    parts_.pinger.Run({TPingTarget{number, server.host, server.ident}}, PingParametersOf(parts_.settings), *this);
}

void TNetworkServersPage::PingBtnClick() {
    if (model_.bookingMode || parts_.pinger.Busy()) return;
    if (parts_.bringToFront) parts_.bringToFront();
    // The panels of every row are cleared, but only the checked rows are pinged.
    ClearPingPanels(1, RowCount());
    std::vector<TPingTarget> targets;
    for (int number = 1; number <= RowCount(); ++number) {
        const TServerRow& server = model_.rows[static_cast<std::size_t>(number - 1)];
        if (rows_[static_cast<std::size_t>(number - 1)]->check.Checked())
            targets.push_back(TPingTarget{number, server.host, server.ident});
    }
    parts_.pinger.Run(targets, PingParametersOf(parts_.settings), *this);
}

void TNetworkServersPage::ShowTry(int number, int tryNumber, const TPingPanel& shown) {
    // tryNumber is 1-based and runs up to kPingColumns; reports for an unknown row or try are
    // dropped.
    if (number < 1 || number > RowCount() || tryNumber < 1 || tryNumber > kPingColumns) return;
    winui::Panel& panel = rows_[static_cast<std::size_t>(number - 1)]->tries[static_cast<std::size_t>(tryNumber - 1)];
    ShowPingPanel(panel, shown);
}

void TNetworkServersPage::ShowAverage(int number, const TPingPanel& shown) {
    if (number < 1 || number > RowCount()) return;
    winui::Panel& panel = rows_[static_cast<std::size_t>(number - 1)]->average;
    ShowPingPanel(panel, shown);
}

const winui::Panel& TNetworkServersPage::TryPanel(int number, int tryNumber) const {
    // at() throws std::out_of_range for a number outside 1..RowCount.
    return rows_.at(static_cast<std::size_t>(number - 1))->tries.at(static_cast<std::size_t>(tryNumber - 1));
}

const winui::Panel& TNetworkServersPage::AveragePanel(int number) const {
    return rows_.at(static_cast<std::size_t>(number - 1))->average;
}

winui::CheckBox* TNetworkServersPage::CheckBox(int number) {
    // Booking rows have no check box, so this returns nullptr for them.
    if (number < 1 || number > RowCount() || model_.bookingMode) return nullptr;
    return &rows_[static_cast<std::size_t>(number - 1)]->check;
}

winui::Button& TNetworkServersPage::ServerButton(int number) {
    return rows_.at(static_cast<std::size_t>(number - 1))->button;
}

std::string TNetworkServersPage::LocationText(int number) const {
    return rows_.at(static_cast<std::size_t>(number - 1))->location.Text();
}

std::string TNetworkServersPage::AddressText(int number) const {
    return rows_.at(static_cast<std::size_t>(number - 1))->address.Text();
}

std::string TNetworkServersPage::ConnectionsText(int number) const {
    return rows_.at(static_cast<std::size_t>(number - 1))->connections.Text();
}

}  // namespace orvalink
