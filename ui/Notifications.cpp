/*
 * Finds which selected ATC positions opened or closed between loads and produces text lines to
 * announce, keeping the open positions in TNotificationState across calls. Separate helpers order
 * the lines for the pop-up, size it, decide from the settings whether it shows, and cut a line to
 * the simulator's message field. TFsMessagePump holds one batch of lines: StartBatch opens the
 * link, each Tick sends one line and gives the next timer interval, and the last line or a failed
 * send closes the link.
 */
#include "ui/Notifications.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {

void TNotificationState::ForgetOpenPositions() {
    NotifiedAtcCallsigns.clear();
    NotifiedAtcPositions.clear();
}

bool CheckSelectedAtcChanges(const ListModel& selectedControllers, const TNetworkData& data,
                             TNotificationState& state) {
    // Each check starts with no lines, so the lines describe only this load.
    state.NotificationLines.clear();
    const auto listed = [&](const std::string& callsign) {
        for (const ListItem& item : selectedControllers.Items())
            if (item.Text(0) == callsign) return true;
        return false;
    };
    // Closed: remembered positions no longer listed.
    std::vector<std::string> keptCallsigns, keptPositions;
    for (std::size_t k = 0; k < state.NotifiedAtcCallsigns.size(); ++k) {
        const std::string& callsign = state.NotifiedAtcCallsigns[k];
        // A callsign with no matching position entry gets an empty position text.
        const std::string position = k < state.NotifiedAtcPositions.size() ? state.NotifiedAtcPositions[k] : "";
        if (listed(callsign)) {
            keptCallsigns.push_back(callsign);
            keptPositions.push_back(position);
        } else {
            // For position "Tower" and callsign "ABC_TWR" the line reads "Tower (ABC_TWR) has
            // closed".
            state.NotificationLines.push_back(position + " (" + callsign + ") has closed");
        }
    }
    state.NotifiedAtcCallsigns = std::move(keptCallsigns);
    state.NotifiedAtcPositions = std::move(keptPositions);

    // Opened: listed identified positions not remembered yet.
    for (const ListItem& item : selectedControllers.Items()) {
        const std::string& callsign = item.Text(0);
        const std::string& position = item.Text(4);
        // The row must lie in 1..AtcCount and inside AtcData before its position code is read.
        const bool rowShown = item.row >= 1 && item.row <= data.AtcCount &&
                              static_cast<std::size_t>(item.row) < data.AtcData.size();
        if (!rowShown) continue;
        const std::vector<std::string>& row = data.AtcData[static_cast<std::size_t>(item.row)];
        const std::string code = static_cast<std::size_t>(acPositionCode) < row.size() ? row[acPositionCode] : "";
        // An empty code or one starting with '#' is never announced or remembered.
        if (code.empty() || code[0] == '#') continue;
        // Callsigns already remembered, including ones added earlier in this loop, are skipped.
        if (std::find(state.NotifiedAtcCallsigns.begin(), state.NotifiedAtcCallsigns.end(), callsign) !=
            state.NotifiedAtcCallsigns.end())
            continue;
        state.NotifiedAtcCallsigns.push_back(callsign);
        state.NotifiedAtcPositions.push_back(position);
        const std::string& frequency = item.Text(1);
        state.NotificationLines.push_back(position + " is open " + (frequency.empty() ? "" : "at " + frequency) + " (" +
                                          callsign + " " + item.Text(2) + " " + item.Text(3) + ")");
    }
    // No lines means nothing changed; the lines stay empty and unsorted.
    if (state.NotificationLines.empty()) return false;
    std::stable_sort(state.NotificationLines.begin(), state.NotificationLines.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return true;
}

std::vector<std::string> PopupOrder(const std::vector<std::string>& lines) {
    std::vector<std::string> ordered = lines;
    std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
        const bool openA = IsOpenLine(a), openB = IsOpenLine(b);
        if (openA != openB) return openA;
        return CompareText(a, b) < 0;
    });
    return ordered;
}

std::array<char, kFsMessageFieldSize> FsMessageField(const std::string& line) {
    std::array<char, kFsMessageFieldSize> field{};
    // At most 127 characters are copied, so the zeroed last byte always ends the text.
    line.copy(field.data(), kFsMessageFieldSize - 1);
    return field;
}

bool TFsMessagePump::StartBatch(const std::vector<std::string>& lines, bool fsMessagesOn, IFsMessageLink& link) {
    const IFsMessageLink::OpenResult opened = link.Open();
    // "Already open" is the pump's own batch still holding the link: the
    // simulator is there.
    const bool runs = opened == IFsMessageLink::OpenResult::Opened ||
                      (opened == IFsMessageLink::OpenResult::AlreadyOpen && running_);
    // A failed open, or AlreadyOpen while no batch runs, counts as no simulator and changes
    // nothing.
    if (!runs) return false;
    if (!fsMessagesOn) {
        // With messages off the link is closed again, yet true still reports the simulator as
        // running.
        Stop(link);
        return true;
    }
    lines_ = lines;
    index_ = -1;
    running_ = true;
    return true;
}

int TFsMessagePump::Tick(int interval, int fsMessageTime, IFsMessageLink& link, bool& sent) {
    sent = false;
    if (!running_) return 0;
    const long long magnitude =
        std::min<long long>(fsMessageTime < 0 ? -static_cast<long long>(fsMessageTime) : fsMessageTime, 32768);
    // Only the first tick changes the interval: fsMessageTime 5 or -5 gives 6000, and the
    // magnitude cap of 32768 keeps the product within int.
    const int next = interval == kFirstInterval ? static_cast<int>(magnitude * 1000 + 1000) : interval;
    if (index_ + 1 < static_cast<int>(lines_.size())) {
        ++index_;
        const auto time = static_cast<std::int16_t>(std::clamp(fsMessageTime, -32768, 32767));
        sent = link.SendLine(lines_[static_cast<std::size_t>(index_)], time);
        if (sent) return next;
        // The simulator went away: no more waiting on it for the rest.
    }
    Stop(link);
    return 0;
}

void TFsMessagePump::Stop(IFsMessageLink& link) {
    running_ = false;
    link.Close();
}

bool NotificationsActive(int fsMessagesOn, int popupMode) { return fsMessagesOn == 1 || popupMode > 0; }

bool PopupWanted(int popupMode, bool simulatorRunning) {
    return popupMode == 3 || (popupMode == 1 && !simulatorRunning) || (popupMode == 2 && simulatorRunning);
}

// Not running adds 1, running adds 2, so both marks give 3.
int PopupModeOfMarks(bool whenRunning, bool whenNotRunning) { return (whenNotRunning ? 1 : 0) + (whenRunning ? 2 : 0); }

PopupGeometry PopupGeometryOf(int widest, int lineHeight, int lines, int screenWidth, int screenHeight, int popupTop,
                              int popupLeft) {
    PopupGeometry g;
    // Width and height stay at least 50 pixels below the screen size; three lines of height 14
    // give 79.
    g.width = std::min(widest + 55, screenWidth - 50);
    g.height = std::min((lineHeight + 4) * lines + 25, screenHeight - 50);
    g.columnWidth = widest + 25;
    // A negative top centres the pop-up and ignores popupLeft.
    if (popupTop < 0) {
        g.left = (screenWidth - g.width) / 2;
        g.top = (screenHeight - g.height) / 2;
    } else {
        g.left = popupLeft;
        g.top = popupTop;
    }
    return g;
}

}  // namespace orvalink
