// The network URL tables and the locator file "status.txt" that fills them:
// data servers ("url0="), voice-server lists ("url1="), weather, ATIS and
// member pages, administrators' messages ("msg0=") and a moved locator
// ("moveto0="). Networks: 1 VATSIM web page, 2 VATSIM, 3 IVAO, 4 custom.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvalink {

inline constexpr int kNetworkSlots = 5;       // indexes 0-4, 0 = no network
inline constexpr int kMaxDataServers = 20;    // per network, numbered from 1
inline constexpr int kMaxVoiceLists = 20;

struct TNetworkUrls {
    std::array<std::string, kNetworkSlots> LocatorUrls;
    // [network][1..20]; entry 0 unused.
    std::array<std::array<std::string, kMaxDataServers + 1>, kNetworkSlots> DataServerUrls;
    std::array<int, kNetworkSlots> DataServerCount{};
    std::array<std::array<bool, kMaxDataServers + 1>, kNetworkSlots> DataServerExcluded{};
    std::array<std::array<std::string, kMaxVoiceLists + 1>, kNetworkSlots> VoiceListUrls;
    std::array<int, kNetworkSlots> VoiceListCount{};
    std::array<std::string, kNetworkSlots> WeatherUrls;
    std::array<std::string, kNetworkSlots> AtisUrls;
    std::array<std::string, kNetworkSlots> UserInfoUrls;
    std::array<std::string, kNetworkSlots> NewLocatorUrls;
    std::array<bool, kNetworkSlots> UseNewLocator{true, true, true, true, true};
    // The custom network preset selected when a "moveto0=" was learned, so
    // the settings writer stores the new address under that preset.
    std::array<int, kNetworkSlots> NewLocatorSelection{-1, -1, -1, -1, -1};
    std::array<std::string, kNetworkSlots> NetworkNames{"", "VATSIM", "VATSIM", "IVAO", ""};
    // The VATSIM "who is online" page.
    std::string WhoIsOnlineUrl;
};

// The program's URL tables, with their built-in addresses.
TNetworkUrls& NetworkUrls();
// Built-in addresses: default locators of networks 2 and 3, member pages of
// networks 1-3, and the who-is-online page.
void SetBuiltInUrls(TNetworkUrls& urls);

// The address fetched for a locator URL: the URL, one "/", then "status.txt".
std::string LocatorFileUrl(std::string_view locatorUrl);

// Cached locator file name of a network ("VATSIM.loc", "ivao.loc", custom
// name + ".loc"); empty for networks without a locator.
std::string CachedLocatorName(int network, std::string_view customName);

// Outcome of reading one locator file.
struct LocatorParseResult {
    bool movedTo = false;              // reading stopped at a "moveto0=" line
    std::vector<std::string> messages; // "msg0=" texts to show, in order
    std::string cacheText;             // what the cached copy should hold
    bool writeCache = false;
};

// Reads locator text (any line ends) into the tables of network. usingCache
// is true when the text came from the cached copy. selectedNetwork is the
// custom preset in use, remembered with a learned "moveto0=" address.
// Network numbers outside 1-4 change nothing.
LocatorParseResult ParseLocatorText(std::string_view text, int network, bool usingCache, int selectedNetwork,
                                    TNetworkUrls& urls);

// "A message from the <name> network administrators :" text of a "msg0=".
std::string LocatorMessageText(std::string_view networkName, std::string_view message);
// The warning shown when no server list can be had.
std::string LocatorErrorText(std::string_view reason);

}  // namespace orvalink
