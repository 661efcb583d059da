/*
 * Loads the locator text of the current network into the per-network URL tables and downloads that
 * text. NetworkUrls holds one table set, built on first use with the built-in addresses.
 * ParseLocatorText resets a network's server and voice-list counts, then fills the tables line by
 * line. TDataLoader feeds it either a freshly downloaded file or the cached copy written after an
 * earlier download that gave servers. DownloadLocatorFile returns 0 when servers were loaded, 2
 * when loading stops, and 3 when a moved locator failed and the old address should be used again.
 */
#include "data/LocatorFile.h"

#include "data/AuxiliaryUnit.h"
#include "data/DataFiles.h"
#include "data/LoadDriver.h"
#include "base/TextUtils.h"

namespace orvalink {

TNetworkUrls& NetworkUrls() {
    // The lambda runs once, on the first call, so the built-in addresses are in place before any
    // locator text can overwrite them.
    static TNetworkUrls urls = [] {
        TNetworkUrls u;
        SetBuiltInUrls(u);
        return u;
    }();
    return urls;
}

void SetBuiltInUrls(TNetworkUrls& urls) {
    urls.LocatorUrls[2] = "http://status.vatsim.net/data";
    urls.LocatorUrls[3] = "http://www.ivao.aero/whazzup/";
    urls.UserInfoUrls[1] = "http://www.vatsim.net/members/info.php?id=";
    urls.UserInfoUrls[2] = "http://www.vatsim.net/members/info.php?id=";
    urls.UserInfoUrls[3] = "http://www.ivao.aero/members/person/details.asp?id=";
    urls.WhoIsOnlineUrl = "http://www.vatsim.net/data/who.html";
}

std::string LocatorFileUrl(std::string_view locatorUrl) {
    std::string url(locatorUrl);
    if (!EndsWith(url, "/")) url += '/';
    return url + "status.txt";
}

std::string CachedLocatorName(int network, std::string_view customName) {
    switch (network) {
    case 2: return "VATSIM.loc";
    case 3: return "ivao.loc";
    case 4: return NetworkFileStem(customName) + ".loc";
    // Network 1 and any other number give an empty name.
    default: return std::string();
    }
}

LocatorParseResult ParseLocatorText(std::string_view text, int network, bool usingCache, int selectedNetwork,
                                    TNetworkUrls& urls) {
    LocatorParseResult result;
    // Out-of-range networks return an empty result with movedTo and writeCache false and the
    // tables untouched.
    if (network < 1 || network >= kNetworkSlots) return result;
    const auto n = static_cast<std::size_t>(network);
    // The counts restart at zero on each read. Entries beyond the new count are ignored rather
    // than cleared.
    urls.DataServerCount[n] = 0;
    urls.VoiceListCount[n] = 0;
    // Only the custom network loses its weather, ATIS and member-page addresses. The other
    // networks keep their built-in or earlier values unless the text gives new ones.
    if (network == 4) {
        urls.WeatherUrls[n].clear();
        urls.AtisUrls[n].clear();
        urls.UserInfoUrls[n].clear();
    }
    for (const std::string& line : SplitTextLines(text)) {
        // Each non-empty line that is not a ';' comment goes into the cached copy, ended with CR
        // LF.
        if (!line.empty() && line[0] != ';') result.cacheText += line + "\r\n";
        if (StartsWith(line, "msg0=")) {
            // Messages are collected only while no moved locator is known for this network.
            if (urls.NewLocatorUrls[n].empty()) result.messages.push_back(Trim(CopyFrom(line, 6)));
        } else if (StartsWith(line, "moveto0=")) {
            std::string value = Trim(CopyFrom(line, 9));
            // Only the first moved address is taken, and never from the cached copy. Reading stops
            // at once, so writeCache stays false and later lines are not applied.
            if (urls.NewLocatorUrls[n].empty() && !usingCache && !value.empty()) {
                urls.NewLocatorUrls[n] = value;
                urls.NewLocatorSelection[n] = selectedNetwork;
                result.movedTo = true;
                return result;
            }
        } else if (StartsWith(line, "url0=")) {
            // The table holds 20 servers; further lines are ignored.
            if (urls.DataServerCount[n] < kMaxDataServers)
                urls.DataServerUrls[n][static_cast<std::size_t>(++urls.DataServerCount[n])] = Trim(CopyFrom(line, 6));
        } else if (StartsWith(line, "url1=")) {
            // Voice lists are read only for networks 3 and 4. Like servers, they are stored from
            // entry 1 because the count is incremented first.
            if ((network == 3 || network == 4) && urls.VoiceListCount[n] < kMaxVoiceLists)
                urls.VoiceListUrls[n][static_cast<std::size_t>(++urls.VoiceListCount[n])] = Trim(CopyFrom(line, 6));
        } else if (StartsWith(line, "metar0=")) {
            urls.WeatherUrls[n] = Trim(CopyFrom(line, 8)) + "?id=";
        } else if (StartsWith(line, "atis0=")) {
            urls.AtisUrls[n] = Trim(CopyFrom(line, 7)) + "?callsign=";
        } else if (StartsWith(line, "user0=")) {
            // The suffix depends on the network's name: "NVAS" gets "?id=", any other name gets
            // "?vid=".
            urls.UserInfoUrls[n] = Trim(CopyFrom(line, 7)) + (urls.NetworkNames[n] == "NVAS" ? "?id=" : "?vid=");
        }
    }
    // The cache is rewritten only after a fresh download that listed at least one data server.
    result.writeCache = !usingCache && urls.DataServerCount[n] > 0;
    return result;
}

std::string LocatorMessageText(std::string_view networkName, std::string_view message) {
    return "A message from the " + std::string(networkName) + " network administrators :\r\r" + std::string(message);
}

std::string LocatorErrorText(std::string_view reason) {
    const std::string dashes(51, '-');
    return std::string(reason) + "\r\rList of available servers cannot be retrieved\r\rData not loaded\r\r" + dashes +
           "\rYou can get the servers list from a locally \rcached file by holding down the SHIFT key\r"
           "when you press the download button\r" +
           dashes;
}

void TDataLoader::ParseLocatorFile(bool usingCache) {
    std::string text;
    // Downloaded text has its line breaks normalized and is written back to the data file before
    // parsing, so the file holds the normalized form.
    ReadWholeFile(DataFilePath(), text);
    if (!usingCache) {
        text = FixLineBreaksText(text);
        WriteWholeFile(DataFilePath(), text);
    }
    ApplyLocatorText(text, usingCache);
}

void TDataLoader::ApplyLocatorText(const std::string& text, bool usingCache) {
    const int net = State.CurrentNetwork;
    if (net < 1 || net >= kNetworkSlots) return;
    // Runs before parsing, which resets the custom network's voice-list count to zero.
    if (net == 4 && Hooks.ClearVoiceServers) Hooks.ClearVoiceServers(4);
    const LocatorParseResult parsed = ParseLocatorText(text, net, usingCache, Settings.SelectedNetwork, urls_);
    for (const std::string& message : parsed.messages)
        prompt_.Show(PromptKind::Information, PromptButtons::Ok, LocatorMessageText(NetworkName(net), message));
    if (parsed.writeCache) WriteWholeFile(ProgramPath(CachedLocatorName(net, urls_.NetworkNames[4])), parsed.cacheText);
}

void TDataLoader::ReportLocatorError(const std::string& reason) {
    view_.StopLoadingBlink();
    const int net = State.CurrentNetwork;
    // An abort zeroes the server count without showing any prompt.
    if (reason == kAbortReason) {
        if (net >= 1 && net < kNetworkSlots) urls_.DataServerCount[static_cast<std::size_t>(net)] = 0;
        return;
    }
    // With the window hidden, the error goes to the tray first. The warning is skipped if the
    // window is not shown again.
    if (view_.WindowHidden()) {
        view_.ShowErrorInTray();
        if (!view_.WaitUntilShown()) return;
    }
    prompt_.Show(PromptKind::Warning, PromptButtons::Ok, LocatorErrorText(reason));
}

int TDataLoader::DownloadLocatorFile(const std::string& locatorUrl) {
    const int net = State.CurrentNetwork;
    // Network 1 has no locator, so it stops with 2.
    if (net < 2 || net >= kNetworkSlots) return 2;
    const auto n = static_cast<std::size_t>(net);
    if (State.UseCachedLocator) {
        // The cached-copy request applies to one call only.
        State.UseCachedLocator = false;
        // Read in place: a folder the program cannot write in still has it.
        std::string bytes;
        if (!ReadWholeFile(ProgramPath(CachedLocatorName(net, urls_.NetworkNames[4])), bytes)) {
            view_.StopLoadingBlink();
            prompt_.Show(PromptKind::Warning, PromptButtons::Ok, "No locally cached locator file exists\rData not loaded");
            return 2;
        }
        ApplyLocatorText(bytes, true);
        if (urls_.DataServerCount[n] > 0) return 0;
        // A cached copy without servers cannot give a load.
        ReportLocatorError("Not found");
        return 2;
    }
    const std::string url = LocatorFileUrl(locatorUrl);
    BeginTransfer();
    std::string panel = " Connecting to " + HostOfUrl(url) + " (ESC to abort)...";
    // The panel shows whether the moved locator or the old one is being tried.
    if (!urls_.NewLocatorUrls[n].empty()) panel += urls_.UseNewLocator[n] ? "(NEW URL)" : "(REVERTING TO OLD URL)";
    view_.SetStatusPanel(0, panel);
    State.TransferText = " Receiving servers list";
    const HttpGetResult got = RunGet(url, DataFilePath(), kMaxLocatorFileBytes);
    int result;
    if (got.ok) {
        view_.SetStatusPanel(0, " Received " + IntToStr(FileSizeOf(DataFilePath())) + " bytes");
        result = 0;
    } else if (got.Aborted()) {
        // Esc stops the load, even while trying a moved locator.
        ReportLocatorError(got.reason);
        result = 2;
    } else if (!urls_.NewLocatorUrls[n].empty()) {
        urls_.UseNewLocator[n] = false;
        result = 3;
    } else {
        ReportLocatorError(got.reason);
        result = 2;
    }
    EndTransfer();
    if (result == 2) return 2;
    // Parsing may learn a "moveto0=" address, which the next step follows.
    if (result == 0) ParseLocatorFile(false);
    // The moved locator is followed once, guarded by RedirectFollowed. The nested call's result
    // replaces this one.
    if (!urls_.NewLocatorUrls[n].empty() && urls_.UseNewLocator[n] && !State.RedirectFollowed) {
        State.RedirectFollowed = true;
        result = DownloadLocatorFile(urls_.NewLocatorUrls[n]);
    }
    // A file without servers counts as a failure. With a moved locator known, it returns 3 so the
    // old address is tried.
    if (result == 0 && urls_.DataServerCount[n] == 0) {
        if (!urls_.NewLocatorUrls[n].empty()) {
            urls_.UseNewLocator[n] = false;
            result = 3;
        } else {
            ReportLocatorError("Not found");
            result = 2;
        }
    }
    return result;
}

}  // namespace orvalink
