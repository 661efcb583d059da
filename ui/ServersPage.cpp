/*
 * Keeps the Network Servers page's rules: ping parameters clamped and stored in the settings,
 * response times coloured by two thresholds, and the "Unchecked" string of left-out idents edited
 * entry by entry. It also builds the server rows from the network data. BuildServersPage reads
 * that string through the same whole-entry search SetServerChecked uses, so the check boxes and
 * the string agree. A TPingRun is reset by StartServer for each server, fed each try's text
 * through Result, and closed by Average.
 */
#include "ui/ServersPage.h"

#include <algorithm>

#include "base/TextUtils.h"
#include "data/Settings.h"
#include "net/IcmpText.h"

namespace orvalink {

namespace {

constexpr int kMaxPingTries = 5;

// Offset of ident's whole entry in "Unchecked"; found says whether there is one.
std::size_t FindEntry(const std::string& unchecked, const std::string& ident, bool& found) {
    // Walks the colon-ended entries from the start. For "EU1:EU:" and ident "EU", the entry "EU1"
    // does not match, so start moves to 4, where "EU" matches whole and 4 is returned.
    found = false;
    std::size_t start = 0;
    while (start < unchecked.size()) {
        std::size_t colon = unchecked.find(':', start);
        if (colon == std::string::npos) break;
        if (unchecked.compare(start, colon - start, ident) == 0 && colon - start == ident.size()) {
            found = true;
            return start;
        }
        start = colon + 1;
    }
    // The 0 returned when nothing matched has no meaning and is only used together with found.
    return 0;
}

}  // namespace

TPingParameters ClampPingParameters(TPingParameters p) {
    p.Tries = std::clamp(p.Tries, 1, kMaxPingTries);
    p.PacketSize = ClampPingSize(p.PacketSize);
    // A time-out of at least 1 and thresholds of at least 0 hold whatever the settings held.
    p.TimeOut = std::max(p.TimeOut, 1);
    p.ColorRange1 = std::max(p.ColorRange1, 0);
    p.ColorRange2 = std::max(p.ColorRange2, 0);
    return p;
}

TPingParameters PingParametersOf(const TSettings& s) {
    // The stored values go through the clamp, so out-of-range settings never reach the echo layer
    // or the panels.
    return ClampPingParameters({s.PingTries, s.PingPacketSize, s.PingTimeOut, s.PingColorRange1, s.PingColorRange2});
}

void StorePingParameters(TSettings& s, const TPingParameters& p) {
    s.PingTries = p.Tries;
    s.PingPacketSize = p.PacketSize;
    s.PingTimeOut = p.TimeOut;
    s.PingColorRange1 = p.ColorRange1;
    s.PingColorRange2 = p.ColorRange2;
}

// With thresholds 250 and 500: 249 ms is lime, 250 ms is yellow, and 500 ms or more is red.
std::uint32_t PingTimeColor(int milliseconds, int colorRange1, int colorRange2) {
    if (milliseconds < colorRange1) return kPingLime;
    if (milliseconds < colorRange2) return kPingYellow;
    return kPingRed;
}

bool IsServerUnchecked(const std::string& unchecked, const std::string& ident) {
    bool found = false;
    FindEntry(unchecked, ident, found);
    return found;
}

std::string SetServerChecked(const std::string& unchecked, const std::string& ident, bool checked) {
    bool found = false;
    const std::size_t at = FindEntry(unchecked, ident, found);
    if (checked) {
        if (!found) return unchecked;
        std::string out = unchecked;
        // The ident and its colon go together: checking "EU" in "EU1:EU:" erases 3 characters at
        // 4, leaving "EU1:".
        out.erase(at, ident.size() + 1);
        return out;
    }
    // Appending only when absent keeps each ident in the string at most once.
    return found ? unchecked : unchecked + ident + ":";
}

TServersPage BuildServersPage(const TNetworkData& data, const std::string& unchecked) {
    TServersPage page;
    page.bookingMode = data.BookingMode;
    // Row 0 of ServerData is skipped, and the count is capped at size - 1 so every row read
    // exists. An empty ServerData gives -1, and then no rows are built.
    const int count = std::min<int>(data.ServerCount, static_cast<int>(data.ServerData.size()) - 1);
    for (int r = 1; r <= count; ++r) {
        const auto& cells = data.ServerData[r];
        // A row with fewer cells gives empty strings for the missing columns.
        auto cell = [&](int c) { return c < static_cast<int>(cells.size()) ? cells[c] : std::string(); };
        TServerRow row;
        row.row = r;
        row.ident = cell(scIdent);
        row.host = cell(scHost);
        row.location = cell(scLocation);
        row.name = cell(scName);
        const std::string connections = cell(scConnections);
        row.connections = connections == "0" ? std::string() : connections;
        int n = 0;
        // Only a non-empty count that parses after trimming adds to the total, so "0" and
        // unreadable counts add nothing.
        if (!row.connections.empty() && TryParseInt(Trim(row.connections), n)) page.totalConnections += n;
        row.checked = !IsServerUnchecked(unchecked, row.ident);
        row.hint = page.bookingMode ? "Press to visit website" : "Press to display " + row.ident + " response times";
        page.rows.push_back(std::move(row));
    }
    return page;
}

std::string BookingSiteUrl(const std::string& host) {
    const std::string trimmed = Trim(host);
    return trimmed.size() > 4 ? "http://" + trimmed : std::string();
}

void TPingRun::StartServer() {
    Stop = false;
    sum_ = 0;
    lost_ = false;
}

TPingPanel TPingRun::Result(const std::string& text) {
    TPingPanel panel{text, false, kPingWhite};
    // A lost try sets the flag and leaves the sum as it was. The panel stays white with the text
    // "Lost".
    if (text == "Lost") {
        lost_ = true;
        return panel;
    }
    int ms = 0;
    TryParseInt(text, ms);
    panel.color = PingTimeColor(ms, params_.ColorRange1, params_.ColorRange2);
    sum_ += ms;
    return panel;
}

TPingPanel TPingRun::Average() {
    if (lost_) return {"N/A", false, kPingWhite};
    // The sum is divided by the configured Tries count and rounded. For example, 5 tries summing
    // 1203 give 240.6, shown as 241. The sum is reset here, but the lost flag is only cleared by
    // StartServer.
    const int average = RoundToInt(static_cast<double>(sum_) / params_.Tries);
    sum_ = 0;
    return {IntToStr(average), false, PingTimeColor(average, params_.ColorRange1, params_.ColorRange2)};
}

std::string PingTryText(const std::string& ident, int tryNumber) {
    // The voice server, having no ident, shows only "(Try n)".
    if (ident.empty()) return "(Try " + IntToStr(tryNumber) + ")";
    return " (" + ident + ") Try " + IntToStr(tryNumber);
}

std::string PingSendingText(int packetSize, const std::string& ip, const std::string& ident, int tryNumber) {
    return " Sending " + IntToStr(packetSize) + " bytes to " + ip + PingTryText(ident, tryNumber);
}

std::string PingLostText(const std::string& ip, const std::string& ident, const std::string& errorText) {
    return " " + ip + (ident.empty() ? std::string(" :") : " (" + ident + ") :") + errorText;
}

}  // namespace orvalink
