/*
 * Connects a loader and a status parser around data and URL tables that the caller owns. Every
 * load command goes through the loader and then copies the loader's current and shown network into
 * the tables. The constructor builds the loader over a closing-aware HTTP source, then the parser
 * with the session as its load host, then installs the loader hooks. Those hooks write parsed or
 * web-page data into the tables. Whenever data are replaced, subscribers are told in subscription
 * order.
 */
#include "data/DataSession.h"

#include <algorithm>
#include <utility>

#include "data/Settings.h"
#include "data/WhoIsOnline.h"

namespace orvalink {

HttpGetResult TDataSession::GuardedHttp::Get(const std::string& url, const std::string& path,
                                             IHttpProgress* progress, std::int64_t maxBytes) {
    // The transfer is refused before the inner source is touched, so nothing new starts while the
    // program is closing.
    if (view_.Closing()) return HttpGetResult{false, 404, kAbortReason};
    return inner_.Get(url, path, progress, maxBytes);
}

TDataSession::TDataSession(const DataSessionParts& parts)
    : data_(parts.data), urls_(parts.urls), http_(parts.view, parts.http) {
    // The loader must exist before the parser, which takes the loader's data file path; http_ is
    // already built because it is declared before loader_.
    loader_ = std::make_unique<TDataLoader>(http_, parts.prompt, parts.view, parts.random, parts.clock, urls_,
                                            parts.programFolder);
    // Built in place: the parser is an aggregate of references.
    parser_.reset(new StatusParser{data_, parts.processing, *this, parts.clock, StatusParseSettings(),
                                   loader_->DataFilePath()});
    // The hooks capture this, which is why copying the session is deleted.
    SetupHooks();
}

void TDataSession::SetupHooks() {
    TDataLoader& loader = *loader_;
    // The tables get the loader's network before parsing; afterwards the stamp, network name and
    // booking mode the parser set are copied back so the loader's state agrees.
    loader.Hooks.ParseStatusFile = [this](int mode, int& server) {
        SyncLoadState();
        const int result = parser_->ParseStatusFile(mode, server);
        loader_->State.DataStamp = data_.DataStamp;
        loader_->State.LoadedNetworkName = data_.LoadedNetworkName;
        loader_->State.BookingMode = data_.BookingMode;
        return result;
    };
    loader.Hooks.FillAllPages = [this](int mode, const std::string& text) {
        // A download without a time of its own is dated by the loader.
        data_.DataStamp = loader_->State.DataStamp;
        // Syncing before notifying lets subscribers read the loader's networks from the tables.
        SyncLoadState();
        NotifyDataReplaced(mode, text);
    };
    loader.Hooks.CommitWebPage = [this](const WebPageData& page) {
        // The page's tables hold rows from 1, as the data tables do.
        data_.ServerData = page.servers;
        data_.ServerCount = page.serverCount;
        data_.AtcData = page.controllers;
        data_.AtcCount = page.controllerCount;
        data_.PilotData = page.pilots;
        data_.PilotCount = page.pilotCount;
        data_.BookingMode = false;
        data_.LoadedNetworkName.clear();
        data_.DataStamp = loader_->State.DataStamp;
        // A web page load always counts as network 1 and clears any booking mode or loaded name.
        data_.CurrentNetwork = 1;
    };
    loader.Hooks.VoiceServerCount = [this](int network) { return VoiceServerCountOf(data_, network); };
    loader.Hooks.ClearVoiceServers = [this](int network) {
        // A network number outside 1..kNetworkCount is ignored here and in StoreVoiceServers.
        if (network >= 1 && network <= kNetworkCount) data_.VoiceServerCount[network] = 0;
    };
    loader.Hooks.StoreVoiceServers = [this](int network, const std::vector<VoiceServerEntry>& servers) {
        if (network < 1 || network > kNetworkCount) return;
        int count = 0;
        for (const VoiceServerEntry& entry : servers) {
            if (count >= kVoiceServersPerNetwork) break;
            // Rows are filled from 1. For example, three entries fill rows 1 to 3 and set the
            // count to 3; entries beyond kVoiceServersPerNetwork are dropped.
            TVoiceServer& row = data_.VoiceServers[network][++count];
            row[vsAddress] = entry.address;
            row[vsLocation] = entry.location;
            row[vsName] = entry.name;
            row[vsClientsAllowed] = entry.clientsAllowed;
            row[vsType] = entry.type;
        }
        data_.VoiceServerCount[network] = count;
        // The extra voice server is added after the count is stored, using extraRw_ from the last
        // ApplyLoadSettings.
        AddExtraVoiceServer(data_, network, extraRw_);
    };
}

void TDataSession::ApplySettings(const TSettings& settings) {
    // Starting from empty tables drops earlier overrides and any data servers learned so far
    // before the built-in addresses are set.
    urls_ = TNetworkUrls{};
    SetBuiltInUrls(urls_);
    // An empty setting keeps the built-in locator.
    if (!settings.VatsimLocatorUrl.empty()) urls_.LocatorUrls[2] = settings.VatsimLocatorUrl;
    if (!settings.IvaoLocatorUrl.empty()) urls_.LocatorUrls[3] = settings.IvaoLocatorUrl;
    const int preset = settings.SelectedNetwork;
    // An out-of-range preset leaves slot 4 with its built-in values.
    if (preset >= 0 && preset < kNetworkPresetCount) {
        urls_.LocatorUrls[4] = settings.PresetUrls[static_cast<std::size_t>(preset)];
        urls_.NetworkNames[4] = settings.PresetNames[static_cast<std::size_t>(preset)];
    }
    ApplyLoadSettings(settings);
}

void TDataSession::ApplyLoadSettings(const TSettings& settings) {
    loader_->Settings.OutdatedDataWarning = settings.OutdatedDataWarning;
    loader_->Settings.AutosavePath = settings.AutosavePath;
    loader_->Settings.AutosavePrefix = settings.AutosavePrefix;
    loader_->Settings.SelectedNetwork = settings.SelectedNetwork;
    parser_->settings.ShowRobotPilots = settings.ShowRobotPilots;
    parser_->settings.ShowPrefiled = settings.ShowPrefiled;
    parser_->settings.OutdatedDataWarning = settings.OutdatedDataWarning;
    parser_->settings.ExtraRW = settings.ExtraRW;
    // Kept separately because the StoreVoiceServers hook reads it.
    extraRw_ = settings.ExtraRW;
}

bool TDataSession::SelectCustomNetwork(int preset, const std::string& name, const std::string& url) {
    if (loader_->State.LoadRunning) return false;
    urls_.LocatorUrls[4] = url;
    urls_.NetworkNames[4] = name;
    // A zero server count makes the next load read the new locator.
    urls_.DataServerCount[4] = 0;
    loader_->Settings.SelectedNetwork = preset;
    return true;
}

bool TDataSession::CustomNetworkSet() const {
    return !urls_.LocatorUrls[4].empty() && !urls_.NetworkNames[4].empty();
}

LoadOutcome TDataSession::LoadNetwork(int network, bool shiftHeld) {
    // The shift state is passed as a separate mouse-down before the click, matching the loader's
    // two-step button handling.
    loader_->VATSIMButtonMouseDown(shiftHeld);
    const LoadOutcome outcome = loader_->VATSIMButtonClick(network);
    SyncLoadState();
    return outcome;
}

LoadOutcome TDataSession::LoadWhoIsOnlinePage() {
    const LoadOutcome outcome = loader_->LoadWhoIsOnlinePage();
    SyncLoadState();
    return outcome;
}

LoadOutcome TDataSession::LoadDataFile(const std::string& path) {
    const LoadOutcome outcome = loader_->LoadDataFile(path);
    SyncLoadState();
    return outcome;
}

bool TDataSession::SaveDataFile(const std::string& path) { return loader_->SaveDataFile(path); }

LoadOutcome TDataSession::LastSessionClick(int network) {
    const LoadOutcome outcome = loader_->LastSessionClick(network);
    SyncLoadState();
    return outcome;
}

bool TDataSession::ExportServerList(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> servers;
    // Rows start at 1 and stop at whichever limit comes first. For example, a ServerCount of 5
    // with a table of size 4 exports rows 1 to 3.
    for (int r = 1; r <= data_.ServerCount && static_cast<std::size_t>(r) < data_.ServerData.size(); ++r) {
        const auto& row = data_.ServerData[static_cast<std::size_t>(r)];
        servers.emplace_back(row[scHost], row[scIdent]);
    }
    return loader_->ExportServerList(path, servers);
}

void TDataSession::Abort() {
    loader_->AbortBtnClick();
    SyncLoadState();
}

// The loader decides which network is current and which is on show (an
// abort puts the shown one back); the tables follow it.
void TDataSession::SyncLoadState() {
    data_.CurrentNetwork = loader_->State.CurrentNetwork;
    data_.ShownNetwork = loader_->State.ShownNetwork;
}

int TDataSession::Subscribe(DataReplacedHandler handler) {
    // Ids start at 1 and only grow, so an unsubscribed id is never handed out again.
    subscribers_.push_back(Subscriber{++lastSubscription_, std::move(handler)});
    return lastSubscription_;
}

void TDataSession::Unsubscribe(int subscription) {
    // An unknown id removes nothing.
    std::erase_if(subscribers_, [subscription](const Subscriber& s) { return s.id == subscription; });
}

void TDataSession::NotifyDataReplaced(int mode, const std::string& text) {
    const DataReplaced event{mode, text};
    // A copy: a handler may subscribe or unsubscribe while it runs.
    const std::vector<Subscriber> subscribers = subscribers_;
    for (const Subscriber& s : subscribers)
        if (s.handler) s.handler(event);
}

int TDataSession::AskServerErrorChoice(int serverNumber, const std::string& message, const std::string& dataStamp) {
    // The parser's host calls are forwarded to the loader.
    return loader_->AskServerErrorChoice(serverNumber, message, dataStamp);
}

int TDataSession::DownloadStatusData(int& serverNumber) { return loader_->DownloadStatusData(serverNumber); }

}  // namespace orvalink
