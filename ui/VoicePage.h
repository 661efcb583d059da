// The Voice Servers page as portable state: the server-query answers
// collected line by line, the two channel parsers (Roger Wilco base-station
// page, TeamSpeak query answers), the channel labels naming the controllers,
// and the channel/member tree whose nodes remember their bare channel names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/TreeModel.h"
#include "data/Analysis.h"
#include "data/GlobalUnit.h"

namespace orvalink {

// Tree images.
inline constexpr int kRogerWilcoChannelImage = 8;
inline constexpr int kMemberImage = 9;
inline constexpr int kTeamSpeakChannelImage = 40;

inline constexpr const char* kTeamSpeakQueryPort = "51234";
inline constexpr int kRogerWilcoPagePort = 18009;
inline constexpr const char* kNoVoiceServerItem = "---  N O N E   ---";

// Appends received bytes (exactly len of them) to the lines: the part before
// the first line end continues the last line; every CR, and every LF not
// right after a CR, starts a new line (servers answer with CR LF, bare CR or
// bare LF). Zero bytes are dropped. The list always ends with the line still
// being received. afterCr carries "the last byte was a CR" from one packet to
// the next, so a CR LF split between two packets is one line end.
void AppendTelnetText(std::vector<std::string>& lines, const char* data, std::size_t len, bool& afterCr);
// True when the last complete line, trimmed, is "OK".
bool QueryAnswerComplete(const std::vector<std::string>& lines);

struct TVoiceChannel {
    std::string name;  // as shown before any label: "/122.800", "EDDF_TWR"
    std::string key;   // upper-cased, without the Roger Wilco slash
    std::vector<std::string> members;
};
struct TVoiceChannels {
    std::vector<TVoiceChannel> channels;
    int channelCount = 0;
    int memberCount = 0;
};

TVoiceChannels ParseTeamSpeakChannels(const std::vector<std::string>& lines);
TVoiceChannels ParseRogerWilcoChannels(std::string_view page);

// Controllers working on a frequency: one gives its position, several
// "CALLSIGN,Country or ..." with code "#MUL", none code "#UNI".
TAtcPosition FindAtcByFrequency(const TNetworkData& data, double frequency);
// The channel key as a frequency, else as an ATC callsign.
TAtcPosition ChannelPosition(const TNetworkData& data, const std::string& key);
// The node text: the name, then for an identified controller a blank, dots
// and the bracketed description.
std::string ChannelNodeText(const std::string& name, const TAtcPosition& position);

// The voice-server URL of a Roger Wilco base station's channel page.
std::string RogerWilcoChannelUrl(const std::string& address, int port = kRogerWilcoPagePort);

// The page's tree. Every node's data is its channel's number (from 1) in
// Channels(), so a join takes the bare name whatever the label added.
class TVoiceTree {
public:
    // The guidance lines shown when no server is selected.
    void ShowNoServer();
    // A parse shown with the channel image; labels from the data tables.
    void Show(const TVoiceChannels& parsed, int channelImage, const TNetworkData& data);
    const TreeModel& Tree() const { return tree_; }
    TreeModel& Tree() { return tree_; }
    // The bare channel name of the node (or its channel), empty when none.
    std::string ChannelOfNode(const TreeNode& node) const { return ChannelOfNumber(node.data); }
    // The same by a node's data value, as the tree control hands it back.
    std::string ChannelOfNumber(int number) const;

private:
    TreeModel tree_;
    std::vector<std::string> names_;
};

// Index (from 1) of the first voice server of the network whose host is the
// host of serverText, compared whole and without case; -1 when none. Text
// after the host part (channel, port) never decides a match.
int MatchVoiceServer(const TNetworkData& data, int network, const std::string& serverText);

}  // namespace orvalink
