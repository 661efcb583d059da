/*
 * Turns raw server answers into the page's channel list and shows it. Telnet bytes are gathered
 * into lines by AppendTelnetText until QueryAnswerComplete sees the closing OK.
 * ParseTeamSpeakChannels and ParseRogerWilcoChannels both yield TVoiceChannels, which
 * TVoiceTree::Show puts into the tree with labels from ChannelPosition and ChannelNodeText. The
 * tree keeps the bare names in names_ and gives each node its channel's 1-based index, so
 * ChannelOfNumber recovers the name whatever the label added. MatchVoiceServer ties a free-text
 * server back to the loaded voice list.
 */
#include "ui/VoicePage.h"

#include <algorithm>

#include "base/FieldSplit.h"
#include "base/TextUtils.h"
#include "simlink/VoiceHandOver.h"

namespace orvalink {

namespace {

// Caps the controllers collected for one frequency; rows past the cap are not examined.
constexpr int kMaxFrequencyMatches = 20;

// The text without its first and last character (quotes around a name).
std::string Unquote(const std::string& text) {
    // For example "\"EDDF\"" gives EDDF; a text of fewer than two characters gives an empty name.
    return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
}

// A row or column outside the table reads as an empty cell, so short rows count as blanks.
std::string Cell(const TTextTable& table, int row, int column) {
    if (row < 0 || row >= static_cast<int>(table.size())) return {};
    const auto& cells = table[row];
    return column < static_cast<int>(cells.size()) ? cells[column] : std::string();
}

}  // namespace

// Tracing "A\r" then "\nB": the CR starts a new empty line and sets afterCr, the LF of the next
// packet is skipped, and B lands on that line, giving "A" and "B".
void AppendTelnetText(std::vector<std::string>& lines, const char* data, std::size_t len, bool& afterCr) {
    if (lines.empty()) lines.emplace_back();
    for (std::size_t i = 0; i < len; ++i) {
        const char c = data[i];
        // Decided before afterCr is overwritten by this byte.
        const bool lfOfCrLf = c == '\n' && afterCr;
        afterCr = c == '\r';
        if (c == '\r' || (c == '\n' && !lfOfCrLf))
            lines.emplace_back();
        else if (c != '\0' && c != '\n')
            lines.back() += c;
    }
}

bool QueryAnswerComplete(const std::vector<std::string>& lines) {
    // The last element is the line still being received (empty right after a line end), so the OK
    // must be the one before it.
    return lines.size() > 1 && Trim(lines[lines.size() - 2]) == "OK";
}

TVoiceChannels ParseTeamSpeakChannels(const std::vector<std::string>& lines) {
    // Each header line switches the section; data lines before any header, blank lines and OK
    // lines are ignored.
    enum { None, Channels, Players } section = None;
    std::vector<std::string> channelLines, playerLines;
    for (const auto& raw : lines) {
        const std::string line = Trim(raw);
        if (line.empty() || line == "OK") continue;
        if (StartsWith(line, "p_id")) section = Players;
        else if (StartsWith(line, "id")) section = Channels;
        else if (section == Channels) channelLines.push_back(line);
        else if (section == Players) playerLines.push_back(line);
    }
    TVoiceChannels out;
    out.channelCount = static_cast<int>(channelLines.size());
    out.memberCount = static_cast<int>(playerLines.size());
    std::vector<std::string> f, p;
    for (const auto& line : channelLines) {
        // Channel lines give the id in field 1 and the quoted name in field 6; each player line is
        // split again for every channel and joins it when its field 2 equals that id.
        SplitFields(line, '\t', f, 16);
        TVoiceChannel channel;
        channel.name = Unquote(Trim(f[6]));
        channel.key = UpperCase(channel.name);
        const std::string id = Trim(f[1]);
        for (const auto& player : playerLines) {
            SplitFields(player, '\t', p, 16);
            if (Trim(p[2]) == id) channel.members.push_back(Unquote(Trim(p[15])));
        }
        out.channels.push_back(std::move(channel));
    }
    return out;
}

TVoiceChannels ParseRogerWilcoChannels(std::string_view page) {
    // The markers are searched in an upper-cased copy, so the page's case does not matter, while
    // names are cut from the original text.
    static constexpr std::string_view kAnchor = "?ACTION=JOIN1\">CHANNEL";
    static constexpr std::string_view kNameEnd = "</A><BLOCKQUOTE>";
    static constexpr std::string_view kListEnd = "</BLOCKQUOTE><P>";
    TVoiceChannels out;
    std::string text(page);
    std::string up = UpperCase(text);
    // Both copies are cut by the same amount, so a position found in up also indexes text.
    auto drop = [&](std::size_t n) {
        text.erase(0, n);
        up.erase(0, n);
    };
    for (std::size_t anchor = up.find(kAnchor); anchor != std::string::npos; anchor = up.find(kAnchor)) {
        drop(anchor + 15);  // the text now begins with the word Channel
        const std::size_t nameEnd = up.find(kNameEnd);
        // A channel without the name terminator is skipped; its text is already dropped, so the
        // next search moves past it.
        if (nameEnd == std::string::npos) continue;
        TVoiceChannel channel;
        // The name starts at index 9 and stops one character short of the terminator; a terminator
        // 10 or fewer characters in gives an empty name.
        channel.name = nameEnd > 10 ? Trim(text.substr(9, nameEnd - 10)) : std::string();
        // The key starts at the name's second character, leaving out its leading slash.
        channel.key = UpperCase(CopyFrom(channel.name, 2));
        drop(nameEnd + kNameEnd.size());
        for (;;) {
            const std::size_t br = up.find("<BR>");
            const std::size_t listEnd = up.find(kListEnd);
            // A <BR> past the list end belongs to a later channel, so the member list stops there.
            if (br == std::string::npos || listEnd == std::string::npos || br > listEnd) break;
            channel.members.push_back(Unquote(Trim(text.substr(0, br))));
            ++out.memberCount;
            drop(br + 4);
        }
        out.channels.push_back(std::move(channel));
        ++out.channelCount;
    }
    // The member line read last is the page's footer, not a member.
    for (auto it = out.channels.rbegin(); it != out.channels.rend(); ++it) {
        // Channels without members are passed over, so the footer comes off the last channel that
        // has any.
        if (it->members.empty()) continue;
        it->members.pop_back();
        --out.memberCount;
        break;
    }
    return out;
}

TAtcPosition FindAtcByFrequency(const TNetworkData& data, double frequency) {
    TAtcPosition result{"", "", "#UNI"};
    std::vector<int> matches;
    // Row 0 is the header; data rows are read up to the smaller of AtcCount and the table's last
    // row.
    const int count = std::min<int>(data.AtcCount, static_cast<int>(data.AtcData.size()) - 1);
    for (int r = 1; r <= count && static_cast<int>(matches.size()) < kMaxFrequencyMatches; ++r) {
        double value = -100.0;
        if (!TryParseDecimal(Cell(data.AtcData, r, acFrequency), value)) value = -100.0;
        const std::string code = Cell(data.AtcData, r, acPositionCode);
        // Observer and unidentified rows never count as a controller on the frequency.
        if (value == frequency && code != "#OBS" && code != "#UNI") matches.push_back(r);
    }
    if (matches.size() == 1) {
        const int r = matches.front();
        return {Cell(data.AtcData, r, acPositionText), Cell(data.AtcData, r, acCountry),
                Cell(data.AtcData, r, acPositionCode)};
    }
    if (matches.empty()) return result;
    for (int r : matches) {
        // For EDDF_TWR with country Germany and EDDM_TWR with none, this builds "EDDF_TWR,Germany
        // or EDDM_TWR or ", and the resize below cuts the final " or ".
        result.positionText += Cell(data.AtcData, r, acCallsign);
        const std::string country = Cell(data.AtcData, r, acCountry);
        if (!country.empty()) result.positionText += "," + country;
        result.positionText += " or ";
    }
    result.positionText.resize(result.positionText.size() - 4);
    result.code = "#MUL";
    return result;
}

TAtcPosition ChannelPosition(const TNetworkData& data, const std::string& key) {
    double frequency = 0;
    // A key that parses as a decimal is a frequency; any other key is looked up as a callsign.
    if (TryParseDecimal(key, frequency)) return FindAtcByFrequency(data, frequency);
    return IdentifyAtcPosition(key, nullptr);
}

std::string ChannelNodeText(const std::string& name, const TAtcPosition& position) {
    if (position.code == "#UNI") return name;
    const int length = static_cast<int>(name.size());
    // Pads to line labels up: a name of 8 characters gets 12 dots, putting '[' at index 21; a name
    // of 19 or more gets one dot.
    const int dots = length <= 19 ? 20 - length : 1;
    std::string text = name + " " + std::string(static_cast<std::size_t>(dots), '.') + "[" + position.positionText;
    // A country beginning with '+' is left out of the label.
    if (!position.country.empty() && position.country[0] != '+') text += ", " + position.country;
    return text + "]";
}

std::string RogerWilcoChannelUrl(const std::string& address, int port) {
    const std::string base = Copy(address, 1, 7) == "http://" ? address : "http://" + address;
    return base + ":" + IntToStr(port) + "/?opts=-R";
}

// The blank roots push the two guidance lines down the tree.
void TVoiceTree::ShowNoServer() {
    tree_.Clear();
    names_.clear();
    for (const char* line : {"", "", "", "", "", "No Voice Server is selected", "",
                             "To select a Server use the drop-down list on the right"})
        tree_.AddRoot(line);
}

void TVoiceTree::Show(const TVoiceChannels& parsed, int channelImage, const TNetworkData& data) {
    tree_.Clear();
    names_.clear();
    for (const auto& channel : parsed.channels) {
        names_.push_back(channel.name);
        // Taken after the push, so every node's data equals the 1-based index of its name in
        // names_.
        const int number = static_cast<int>(names_.size());
        TreeNode& node = tree_.AddRoot(ChannelNodeText(channel.name, ChannelPosition(data, channel.key)), channelImage);
        node.data = number;
        for (const auto& member : channel.members) {
            TreeNode& child = node.AddChild(member, kMemberImage);
            child.selectedImage = kMemberImage;
            child.data = number;
        }
    }
}

std::string TVoiceTree::ChannelOfNumber(int number) const {
    if (number < 1 || number > static_cast<int>(names_.size())) return {};
    // Stored names are trimmed on the way out, so a join gets the name without surrounding blanks.
    return Trim(names_[static_cast<std::size_t>(number) - 1]);
}

int MatchVoiceServer(const TNetworkData& data, int network, const std::string& serverText) {
    const std::string host = UpperCase(VoiceHostOf(serverText));
    if (host.empty()) return -1;
    // Servers are indexed from 1, and no more than kVoiceServersPerNetwork of them are checked.
    const int count = std::min(VoiceServerCountOf(data, network), kVoiceServersPerNetwork);
    for (int i = 1; i <= count; ++i)
        if (UpperCase(VoiceHostOf(data.VoiceServers[network][i][vsAddress])) == host) return i;
    return -1;
}

}  // namespace orvalink
