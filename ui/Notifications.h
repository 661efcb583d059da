// The check after each load for selected ATC positions that opened or
// closed since the previous load: the remembered open positions in, the
// lines to announce out. Portable, so pairs of loads are checked natively;
// the pop-up and the simulator's message line only show the lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ListModel.h"
#include "data/GlobalUnit.h"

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
// position is remembered. Observers and unidentified callsigns are known by
// the position code of their table row ("#OBS", "#UNI"), whatever the
// position text says. Returns whether any line was added.
bool CheckSelectedAtcChanges(const ListModel& selectedControllers, const TNetworkData& data,
                             TNotificationState& state);

// The pop-up's order: open lines first, then closed ones, each group by
// text without regard to case.
std::vector<std::string> PopupOrder(const std::vector<std::string>& lines);
inline bool IsOpenLine(const std::string& line) { return line.find("is open") != std::string::npos; }

// The simulator's message line through the simulator link.
class IFsMessageLink {
public:
    enum class OpenResult { Opened, AlreadyOpen, Failed };
    virtual ~IFsMessageLink() = default;
    virtual OpenResult Open() = 0;
    // Queues the text and its display time and sends them in one exchange.
    virtual bool SendLine(const std::string& line, std::int16_t displayTime) = 0;
    virtual void Close() = 0;
};

// The 128 bytes of the message text field: at most 127 characters, the rest zero.
inline constexpr std::size_t kFsMessageFieldSize = 128;
std::array<char, kFsMessageFieldSize> FsMessageField(const std::string& line);

// The lines of one check sent into the simulator one at a time by Timer4.
// The link opened by a batch stays open until its last line went out.
class TFsMessagePump {
public:
    static constexpr int kFirstInterval = 100;

    // After a check with lines: opens the link and tells whether the
    // simulator runs. A link still held by the pump's own running batch
    // counts as running, and the new lines replace the old ones. With FS
    // messages off the link is closed again at once; otherwise the batch
    // runs (Running) and Timer4 is to tick at kFirstInterval.
    bool StartBatch(const std::vector<std::string>& lines, bool fsMessagesOn, IFsMessageLink& link);
    bool Running() const { return running_; }
    // One tick of Timer4 at its current interval: sends the next line and
    // returns the interval for the next tick, or 0 after the last line or
    // a failed send (the link is closed and the timer is to stop). sent
    // tells whether a line went out (the beep).
    int Tick(int interval, int fsMessageTime, IFsMessageLink& link, bool& sent);
    // Shut-down or a lost simulator: the batch ends and the link is closed.
    void Stop(IFsMessageLink& link);
    int Index() const { return index_; }

private:
    std::vector<std::string> lines_;
    int index_ = -1;  // FsMessageIndex
    bool running_ = false;
};

// The settings the notification settings change, and when notifications run at all.
bool NotificationsActive(int fsMessagesOn, int popupMode);
// Pop-up mode 0 never, 1 only when the simulator does not run, 2 only when
// it runs, 3 always.
bool PopupWanted(int popupMode, bool simulatorRunning);
// The mode from the two tray marks.
int PopupModeOfMarks(bool whenRunning, bool whenNotRunning);

// Size and place of the pop-up.
struct PopupGeometry {
    int width = 0, height = 0, columnWidth = 0;
    int left = 0, top = 0;
};
PopupGeometry PopupGeometryOf(int widestText, int lineHeight, int lines, int screenWidth, int screenHeight,
                              int popupTop, int popupLeft);

}  // namespace orvalink
