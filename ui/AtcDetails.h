// Everything the ATC details window shows for one controller row (name,
// time logged, server, member id, the ATIS with its age, the voice server
// and channel named in it), the rule of its Refresh button, and the reading
// of a downloaded ATIS page into the controller's row. Portable, so the
// window only copies the results into its controls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "data/GlobalUnit.h"

namespace orvalink {

// Separates the lines of a stored ATIS.
inline constexpr char kAtisLineMark = '\xA7';
inline constexpr const char* kAtisLoadingText = "L o a d i n g  .... (esc to abort)";
inline constexpr const char* kNoAtisText = "No ATIS available";
inline constexpr const char* kHiddenAtisLine = "=== This line is hidden by the Controller ===";

struct TAtcDetailsTexts {
    std::string callsign;
    std::string caption;
    std::string name;
    int memberTag = 0;
    bool nameIsLink = false;
    std::string timeLogged;
    std::vector<std::string> atisLines;  // AtisM
    bool hasAtis = false;                // at least one ATIS field
    std::string voiceText;               // RWToSwitch: what Join hands over
    std::string voiceServer, voiceChannel;
    bool joinEnabled = false;
    std::string atisTime;  // "dd/mm/yyyy hh:nn" local, "N/A" when unreadable or missing
    std::string atisAgo;   // "12' ago" while younger than 300 minutes
    std::string server, cid;
};

struct TAtcDetailsContext {
    int currentNetwork = 0;
    std::string memberPageUrl;
    std::string requestedCallsign;  // the ATIS being fetched, "" when none
    const IClock* clock = &SystemClock();  // now, and the zone's offset at the ATIS time
    const TNetworkData* data = nullptr;  // for the network's voice servers
};

// The window's texts for an AtcData row (shorter rows read as empty cells).
TAtcDetailsTexts BuildAtcDetails(const std::vector<std::string>& row, const TAtcDetailsContext& context);

// The controller's name: the text before the first "/", each word
// capitalised and followed by one blank.
std::string ControllerDisplayName(const std::string& name);

// The voice server's label for a server text and whether Join may be used.
struct TVoiceServerLabel {
    std::string text;
    bool joinAllowed = true;
};
TVoiceServerLabel DescribeVoiceServer(const TNetworkData& data, int network, const std::string& serverText);

// Whether Refresh is enabled, from the window's first ATIS line and age text.
bool AtisRefreshEnabled(bool networkHasAtisUrl, bool requestRunning, const std::string& firstAtisLine,
                        const std::string& atisAgo, int atisRefreshMinimum);

// One downloaded ATIS page read: what the window lists (up to and including
// an error line) and the ATIS to store.
struct TAtisPage {
    std::vector<std::string> shownLines;
    std::string atis;  // every line preceded by kAtisLineMark
    bool error = false;
};
TAtisPage ParseAtisPage(std::string_view page);

// Stores a page in the first row of callsign: on error the row keeps its
// ATIS; otherwise ATIS, its time (UTC "yyyymmddhhnnss") and voice channel
// are replaced. The row number, 0 when the callsign is not in the data.
int StoreAtisPage(TNetworkData& data, const std::string& callsign, const TAtisPage& page, const DateTime& nowUtc);

// The Frequency column's image of a controller row: 4 no ATIS, 2 ATIS with a
// voice channel, 3 ATIS without.
int AtcVoiceImage(const std::vector<std::string>& row);

}  // namespace orvalink
