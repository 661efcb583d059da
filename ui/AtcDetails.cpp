/*
 * Turns one controller row into the texts of the ATC details window and reads downloaded ATIS
 * pages back into the data. BuildAtcDetails fills the plain fields, then FillAtis splits the
 * stored ATIS and picks out the voice text. Only when a line exists do FillVoice and FillAtisTime
 * label the voice server and work out the ATIS age. On the other path, ParseAtisPage joins a page
 * into a mark-separated ATIS that StoreAtisPage writes, with a UTC stamp and a voice channel, into
 * the row the next BuildAtcDetails reads.
 */
#include "ui/AtcDetails.h"

#include "base/FieldSplit.h"
#include "base/TextUtils.h"
#include "data/StatusParser.h"
#include "simlink/VoiceHandOver.h"
#include "ui/FlightDetails.h"
#include "ui/PageFormatters.h"
#include "ui/VoicePage.h"

namespace orvalink {

namespace {

inline constexpr int kMaxAtisFields = 20;
inline constexpr std::int64_t kAgeShownBelow = 300;  // minutes

void FillAtis(const std::vector<std::string>& row, const TAtcDetailsContext& ctx, TAtcDetailsTexts& out) {
    std::vector<std::string> fields;
    // At most kMaxAtisFields fields are split off, and they are read from index 1 through the
    // returned count, so fields[0] is never shown.
    const int count = SplitFields(CellOf(row, acAtis), kAtisLineMark, fields, kMaxAtisFields);
    std::string voice = CellOf(row, acVoiceChannel);
    std::vector<std::string> lines;
    for (int k = 1; k <= count; ++k) {
        const std::string& field = fields[static_cast<size_t>(k)];
        if (field.empty()) continue;
        // A field starting with '$' is replaced by the hidden-line notice rather than dropped, so
        // the line count stays as the controller sent it.
        if (field[0] == '$') {
            lines.push_back(kHiddenAtisLine);
            // A channel the controller hid is not offered either.
            if (!voice.empty() && Contains(field, voice)) voice.clear();
        } else {
            lines.push_back(field);
        }
    }
    // hasAtis comes from the real lines, before the loading or no-ATIS text replaces them, so
    // voice and age are still filled while a fetch for this callsign runs.
    out.hasAtis = !lines.empty();
    if (!ctx.requestedCallsign.empty() && ctx.requestedCallsign == out.callsign)
        out.atisLines = {kAtisLoadingText};
    else if (lines.empty())
        out.atisLines = {kNoAtisText};
    else
        out.atisLines = std::move(lines);
    out.voiceText = voice;
}

void FillVoice(const TAtcDetailsContext& ctx, TAtcDetailsTexts& out) {
    if (out.voiceText.empty()) return;
    const int slash = Pos("/", out.voiceText);
    // The voice text splits at its first '/': the server comes before it and the channel from it
    // on. With no '/', the whole text is the server and the channel stays empty.
    const std::string server = slash > 0 ? Copy(out.voiceText, 1, slash - 1) : out.voiceText;
    out.voiceChannel = slash > 0 ? CopyFrom(out.voiceText, slash) : std::string();
    TVoiceServerLabel label{server, true};
    if (ctx.data) label = DescribeVoiceServer(*ctx.data, ctx.currentNetwork, server);
    out.voiceServer = label.text;
    // A host that is not a plain host name is shown but never joined.
    out.joinEnabled = label.joinAllowed && IsPlainVoiceHost(server);
}

void FillAtisTime(const std::vector<std::string>& row, const TAtcDetailsContext& ctx, TAtcDetailsTexts& out) {
    out.atisTime = "N/A";
    DateTime utc;
    // A missing or unparsable time keeps "N/A" and leaves atisAgo empty.
    if (CellOf(row, acAtisTime).empty() || !ParseUpdateTime(Trim(CellOf(row, acAtisTime)), utc)) return;
    out.atisTime = LocalDataStamp(utc, *ctx.clock);
    const std::int64_t seconds = ToUnixSeconds(ctx.clock->Now().utc) - ToUnixSeconds(utc);
    // Minutes are rounded half to even: 150 seconds is 2.5 and gives 2, while 210 seconds is 3.5
    // and gives 4. An ATIS time ahead of the clock counts as 0.
    std::int64_t age = RoundHalfEven(static_cast<double>(seconds) / 60.0);
    if (age < 0) age = 0;
    if (age < kAgeShownBelow) out.atisAgo = IntToStr(age) + "' ago";
}

}  // namespace

std::string ControllerDisplayName(const std::string& name) {
    const int slash = Pos("/", name);
    const std::string before = slash > 0 ? Copy(name, 1, slash - 1) : name;
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < before.size()) {
        const size_t end = std::min(before.find(' ', pos), before.size());
        if (end > pos) words.push_back(before.substr(pos, end - pos));
        pos = end + 1;
    }
    return CapitaliseWords(words);
}

TVoiceServerLabel DescribeVoiceServer(const TNetworkData& data, int network, const std::string& serverText) {
    // Matched by host only: an ATIS naming a known server inside another
    // host must not be shown as that server.
    const int k = network >= 1 && network <= kNetworkCount ? MatchVoiceServer(data, network, serverText) : -1;
    // An unknown server, or a network outside 1..kNetworkCount, keeps its own text with Join
    // allowed.
    if (k < 1) return {serverText, true};
    const TVoiceServer& vs = data.VoiceServers[static_cast<size_t>(network)][static_cast<size_t>(k)];
    const std::string& type = vs[vsType];
    const char* kind = type == "R" ? " RW Voice Server" : type == "T" ? " TeamSpeak Voice Server" : " Voice Server";
    return {vs[vsName] + kind, vs[vsClientsAllowed] != "0"};
}

TAtcDetailsTexts BuildAtcDetails(const std::vector<std::string>& row, const TAtcDetailsContext& ctx) {
    TAtcDetailsTexts out;
    out.callsign = CellOf(row, acCallsign);
    out.caption = "ATC Details for " + out.callsign;
    out.name = ControllerDisplayName(CellOf(row, acName));
    out.timeLogged = FormatTimeLogged(CellOf(row, acLogonTime), ToUnixSeconds(ctx.clock->Now().utc));
    int id = 0;
    const bool numeric = TryParseInt(CellOf(row, acMemberId), id);
    out.memberTag = numeric ? id : 0;
    out.nameIsLink = numeric && !ctx.memberPageUrl.empty();
    FillAtis(row, ctx, out);
    // Voice and ATIS time come only from an ATIS with lines, since FillVoice reads the voiceText
    // that FillAtis left.
    if (out.hasAtis) {
        FillVoice(ctx, out);
        FillAtisTime(row, ctx, out);
    }
    if (!CellOf(row, acServer).empty()) out.server = "Connected to " + CellOf(row, acServer) + " server";
    if (!CellOf(row, acMemberId).empty()) out.cid = "CID: " + CellOf(row, acMemberId);
    return out;
}

bool AtisRefreshEnabled(bool networkHasAtisUrl, bool requestRunning, const std::string& firstAtisLine,
                        const std::string& atisAgo, int atisRefreshMinimum) {
    if (!networkHasAtisUrl || requestRunning) return false;
    const int mark = Pos("'", atisAgo);
    // With no ATIS, or no minute mark in the age text, Refresh is enabled at once; FillAtisTime
    // leaves that text empty at 300 minutes or more.
    if (firstAtisLine == kNoAtisText || mark == 0) return true;
    int age = 0;
    // The number before the mark is the age in minutes: "12' ago" gives 12, which enables Refresh
    // when the minimum is 12 or less. An unreadable number counts as 0.
    if (!TryParseInt(Trim(Copy(atisAgo, 1, mark - 1)), age)) age = 0;
    return age >= atisRefreshMinimum;
}

TAtisPage ParseAtisPage(std::string_view page) {
    TAtisPage out;
    size_t pos = 0;
    while (pos < page.size()) {
        const size_t end = FindLineBreak(page, pos);
        // The line mark inside a line would split it when shown again, so a
        // stray one reads as a blank.
        std::string raw(page.substr(pos, end - pos));
        for (char& c : raw)
            if (c == kAtisLineMark) c = ' ';
        const std::string line = Trim(raw);
        pos = end + 1;
        if (line.empty()) continue;
        out.shownLines.push_back(line);
        // The first line containing ERROR in any case ends the reading. It is listed for the
        // window but not added to the stored ATIS, and error keeps StoreAtisPage from writing.
        if (Contains(UpperCase(line), "ERROR")) {
            out.error = true;
            break;
        }
        out.atis += kAtisLineMark;
        out.atis += line;
    }
    return out;
}

int StoreAtisPage(TNetworkData& data, const std::string& callsign, const TAtisPage& page, const DateTime& nowUtc) {
    for (int r = 1; r <= data.AtcCount && static_cast<size_t>(r) < data.AtcData.size(); ++r) {
        std::vector<std::string>& row = data.AtcData[static_cast<size_t>(r)];
        if (CellOf(row, acCallsign) != callsign) continue;
        // An error page, or a row shorter than kAtcColumns, still returns the row number but
        // leaves the row as it was.
        if (page.error || row.size() < static_cast<size_t>(kAtcColumns)) return r;
        row[acAtis] = page.atis;
        row[acAtisTime] = ZeroPad(nowUtc.year, 4) + ZeroPad(nowUtc.month, 2) + ZeroPad(nowUtc.day, 2) +
                          ZeroPad(nowUtc.hour, 2) + ZeroPad(nowUtc.minute, 2) + ZeroPad(nowUtc.second, 2);
        // The channel is taken again from the new ATIS, so the voice icon and Join match what is
        // now stored.
        row[acVoiceChannel] = ExtractVoiceChannel(row[acAtis]);
        return r;
    }
    return 0;
}

int AtcVoiceImage(const std::vector<std::string>& row) {
    if (CellOf(row, acAtis).empty()) return 4;
    return CellOf(row, acVoiceChannel).empty() ? 3 : 2;
}

}  // namespace orvalink
