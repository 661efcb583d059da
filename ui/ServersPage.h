// The Network Servers page as portable state: one row per server (check box,
// button, location, address, connections), the five response-time panels and
// the average of every row, the colour thresholds, the ping parameters and
// the texts a ping run shows. The window only draws what is here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/GlobalUnit.h"

namespace orvalink {

struct TSettings;

inline constexpr int kPingColumns = 5;

// Colours ($00BBGGRR) of the result panels.
inline constexpr std::uint32_t kPingLime = 0x0000FF00u;
inline constexpr std::uint32_t kPingYellow = 0x0000FFFFu;
inline constexpr std::uint32_t kPingRed = 0x000000FFu;
inline constexpr std::uint32_t kPingWhite = 0x00FFFFFFu;

struct TPingParameters {
    int Tries = 5;
    int PacketSize = 32;
    int TimeOut = 4000;  // ms
    int ColorRange1 = 250;
    int ColorRange2 = 500;
};
// Values brought into what the echo layer and the panels accept: tries 1-5,
// packet size 0-65500, a time-out of at least 1 ms, thresholds not negative.
TPingParameters ClampPingParameters(TPingParameters p);
TPingParameters PingParametersOf(const TSettings& settings);
void StorePingParameters(TSettings& settings, const TPingParameters& p);

// Lime below range 1, yellow below range 2, red from there on.
std::uint32_t PingTimeColor(int milliseconds, int colorRange1, int colorRange2);

// "Unchecked" holds the left-out idents, each followed by ":". Entries are
// compared whole, so "EU" never matches "EU1:".
bool IsServerUnchecked(const std::string& unchecked, const std::string& ident);
// Checking removes the ident's entry, unchecking appends it when absent.
std::string SetServerChecked(const std::string& unchecked, const std::string& ident, bool checked);

struct TServerRow {
    int row = 0;  // ServerData row
    std::string ident, host, location, name;
    std::string connections;  // empty for "0"
    bool checked = true;
    std::string hint;  // the button's hint
};

struct TServersPage {
    bool bookingMode = false;
    std::vector<TServerRow> rows;
    int totalConnections = 0;
};
TServersPage BuildServersPage(const TNetworkData& data, const std::string& unchecked);

// Booking mode: "http://" + the trimmed host, or empty (nothing to open) when
// that is 4 characters or fewer.
std::string BookingSiteUrl(const std::string& host);

struct TPingPanel {
    std::string text;
    bool buttonFace = true;  // system colour; otherwise color applies
    std::uint32_t color = 0;
};
struct TPingRowPanels {
    std::array<TPingPanel, kPingColumns> tries;
    TPingPanel average;
};

// One server's tries: results, the lost flag and the sum for the average.
class TPingRun {
public:
    explicit TPingRun(const TPingParameters& p) : params_(p) {}
    void StartServer();
    // A try's panel: "Lost" in white, or the time coloured by the thresholds.
    TPingPanel Result(const std::string& text);
    // "N/A" in white after a lost try, else the rounded mean coloured.
    TPingPanel Average();
    bool Lost() const { return lost_; }
    bool Stop = false;

private:
    TPingParameters params_;
    long long sum_ = 0;
    bool lost_ = false;
};

// Status texts of a ping. ident is empty for the voice server.
std::string PingTryText(const std::string& ident, int tryNumber);
std::string PingSendingText(int packetSize, const std::string& ip, const std::string& ident, int tryNumber);
std::string PingLostText(const std::string& ip, const std::string& ident, const std::string& errorText);

inline constexpr const char* kRequestTimedOut = "Request timed out";

}  // namespace orvalink
