// The check after each load for selected ATC positions that opened or
// closed since the previous load: the remembered open positions in, the
// lines to announce out. Portable, so pairs of loads are checked natively;
// the pop-up and the simulator's message line only show the lines.
#pragma once

#include <string>
#include <vector>

#include "base/ListModel.h"

namespace orvalink {

struct TNotificationState {
    // The selected positions reported open and not yet reported closed,
    // parallel lists in the order they were reported.
    std::vector<std::string> NotifiedAtcCallsigns;
    std::vector<std::string> NotifiedAtcPositions;
    // The lines of the last check, sorted without regard to case.
    std::vector<std::string> NotificationLines;

    // Forgets the open positions (the selection definitions changed).
    void ForgetOpenPositions();
};

// Compares the Selected Details controllers (caption callsign, then
// frequency, name, level, position) with the remembered open positions:
// closed ones first leave the memory, then every newly listed identified
// position is remembered. Returns whether any line was added.
bool CheckSelectedAtcChanges(const ListModel& selectedControllers, TNotificationState& state);

// The pop-up's order: open lines first, then closed ones, each group by
// text without regard to case.
std::vector<std::string> PopupOrder(const std::vector<std::string>& lines);
inline bool IsOpenLine(const std::string& line) { return line.find("is open") != std::string::npos; }

}  // namespace orvalink
