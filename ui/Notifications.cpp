#include "ui/Notifications.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {

void TNotificationState::ForgetOpenPositions() {
    NotifiedAtcCallsigns.clear();
    NotifiedAtcPositions.clear();
}

bool CheckSelectedAtcChanges(const ListModel& selectedControllers, TNotificationState& state) {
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
        const std::string position = k < state.NotifiedAtcPositions.size() ? state.NotifiedAtcPositions[k] : "";
        if (listed(callsign)) {
            keptCallsigns.push_back(callsign);
            keptPositions.push_back(position);
        } else {
            state.NotificationLines.push_back(position + " (" + callsign + ") has closed");
        }
    }
    state.NotifiedAtcCallsigns = std::move(keptCallsigns);
    state.NotifiedAtcPositions = std::move(keptPositions);

    // Opened: listed identified positions not remembered yet.
    for (const ListItem& item : selectedControllers.Items()) {
        const std::string& callsign = item.Text(0);
        const std::string& position = item.Text(4);
        if (position == "Unidentified Callsign" || position == "Observer") continue;
        if (std::find(state.NotifiedAtcCallsigns.begin(), state.NotifiedAtcCallsigns.end(), callsign) !=
            state.NotifiedAtcCallsigns.end())
            continue;
        state.NotifiedAtcCallsigns.push_back(callsign);
        state.NotifiedAtcPositions.push_back(position);
        const std::string& frequency = item.Text(1);
        state.NotificationLines.push_back(position + " is open " + (frequency.empty() ? "" : "at " + frequency) + " (" +
                                          callsign + " " + item.Text(2) + " " + item.Text(3) + ")");
    }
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

}  // namespace orvalink
