/*
 * Drives one network data load on the GUI thread and supplies the text helpers it uses. A load
 * runs through VATSIMButtonClick, or LoadWhoIsOnlinePage for the web page: locator file, then
 * voice-server list, then status data from a randomly picked server, then the parse hook, then
 * FinishLoad. FinishLoad fills the pages and writes the last-session and autosave copies. Each
 * download goes through BeginTransfer, RunGet and EndTransfer, and Progress reports the bytes
 * received to the view. AbortBtnClick, reached from the message pump during a download, sets
 * State.AbortRequested and aborts the HTTP source; RunGet then turns the result into an aborted
 * one.
 */
#include "data/LoadDriver.h"

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"
#include "base/Utf8Text.h"

namespace orvalink {

namespace {

// The text of status panel 0 while a request is being made; only the URL's host is shown.
std::string ConnectingText(const std::string& url) {
    return " Connecting to " + HostOfUrl(url) + " (ESC to abort)...";
}

// Marks a load as running for its whole road, so a request that comes in
// through the message pump meanwhile is refused instead of nesting.
class RunningMark {
public:
    // Sets the flag for the mark's lifetime; the destructor clears it on every return path, early
    // returns included.
    explicit RunningMark(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningMark() { flag_ = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Lines before the "!VOICE SERVERS" header are skipped, as are blank lines, lines starting with
// ';' and, inside the section, other lines starting with '!'. Fields are split on ':' and each is
// recoded from UTF-8 when the recoding succeeds.
std::vector<VoiceServerEntry> ParseVoiceServerList(std::string_view text) {
    std::vector<VoiceServerEntry> servers;
    bool inSection = false;
    std::vector<std::string> f;
    for (const std::string& raw : SplitTextLines(text)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        if (!inSection) {
            inSection = StartsWith(line, "!VOICE SERVERS");
            continue;
        }
        if (line[0] == '!') continue;
        // Reading stops once kMaxVoiceServers entries are collected, so any later lines are
        // ignored.
        if (static_cast<int>(servers.size()) >= kMaxVoiceServers) break;
        SplitFields(line, ':', f, 5);
        for (std::string& field : f) {
            std::string recoded;
            if (Utf8FieldToWindows1252(field, recoded)) field = std::move(recoded);
        }
        VoiceServerEntry entry{f[1], f[2], f[3], f[4], f[5]};
        // Any text from this marker onward is cut from the server name.
        const std::size_t cut = entry.name.find("- Roger Wilco");
        if (cut != std::string::npos) entry.name.erase(cut);
        servers.push_back(std::move(entry));
    }
    return servers;
}

// Only the first line that contains the key is used. A present but unreadable or negative value
// gives 0 rather than moving on to the next line.
std::int64_t ParseContentLength(const std::vector<std::string>& headerLines) {
    for (const std::string& line : headerLines) {
        // Matching uses an upper-cased copy, so the header name is found in any letter case. A
        // position of 0 is treated as no match.
        const int at = Pos("CONTENT-LENGTH:", UpperCase(line));
        if (at == 0) continue;
        std::int64_t length = 0;
        // The value starts 15 characters past the match, which is the key's length.
        if (!TryParseInt64(Trim(CopyFrom(line, at + 15)), length) || length < 0) length = 0;
        return length;
    }
    return 0;
}

// Example: received 10240 and length 20480 give "10 of 20 KB (50%)" and percent 50. Received 30720
// against the same length gives 150, which is clamped to 100.
std::string FormatTransferProgress(std::int64_t received, std::int64_t contentLength, int& percent) {
    percent = 0;
    std::string text = IntToStr(RoundHalfEven(static_cast<double>(received) / 1024.0));
    if (contentLength > 0) {
        text += " of " + IntToStr(RoundHalfEven(static_cast<double>(contentLength) / 1024.0));
        // A server may send more than it announced; the bar stops at 100.
        const std::int64_t p = RoundHalfEven(static_cast<double>(received) * 100.0 / static_cast<double>(contentLength));
        percent = static_cast<int>(p > 100 ? 100 : p < 0 ? 0 : p);
    }
    text += " KB";
    if (contentLength > 0) text += " (" + IntToStr(percent) + "%)";
    return text;
}

// Example: 75 gives "1 hours and 15 minutes ago", and 59 gives "59 minutes ago".
std::string AgeText(int minutes) {
    if (minutes > 59) return IntToStr(minutes / 60) + " hours and " + IntToStr(minutes % 60) + " minutes ago";
    return IntToStr(minutes) + " minutes ago";
}

// Progress display of the running transfer.
class TDataLoader::Progress : public IHttpProgress {
public:
    explicit Progress(TDataLoader& loader) : l_(loader) {}

    // Stores the announced length for DocData. In state 1 the progress bar is shown only when a
    // length is known, so an unknown size shows bytes only. State 2 reports in panel 1 instead.
    void HeaderEnd(const std::vector<std::string>& headerLines) override {
        l_.State.ContentLength = ParseContentLength(headerLines);
        const int state = l_.view_.ActivityState();
        if (state == 1) {
            l_.view_.SetStatusPanel(0, l_.State.TransferText);
            if (l_.State.ContentLength > 0) l_.view_.ShowProgressBar(true);
        } else if (state == 2) {
            l_.view_.SetStatusPanel(1, " Receiving RW info");
        }
    }

    // Called as data arrives with the running byte count. In state 1 it updates panel 0 and the
    // bar; in state 2 it updates panel 1. Other states show nothing.
    void DocData(std::int64_t received) override {
        int percent = 0;
        const std::string text = FormatTransferProgress(received, l_.State.ContentLength, percent);
        const int state = l_.view_.ActivityState();
        if (state == 1) {
            l_.view_.SetStatusPanel(0, l_.State.TransferText + " " + text);
            l_.view_.SetProgressPosition(percent);
        } else if (state == 2) {
            l_.view_.SetStatusPanel(1, " Receiving RW info " + text);
        }
    }

private:
    TDataLoader& l_;
};

// Holds references to every collaborator, so each must outlive the loader.
TDataLoader::TDataLoader(IHttpSource& http, IPrompt& prompt, ILoadView& view, IRandomSource& random,
                         const IClock& clock, TNetworkUrls& urls, std::string programFolder)
    : http_(http), prompt_(prompt), view_(view), random_(random), clock_(clock), urls_(urls),
      folder_(std::move(programFolder)) {}

std::string TDataLoader::ProgramPath(const std::string& name) const { return JoinPath(folder_, name); }

// True while a load runs, since RunningMark sets LoadRunning, or while any other activity (ping,
// weather, voice data) is in progress.
bool TDataLoader::Busy() const { return State.LoadRunning || view_.ActivityState() != 0; }

// Returns an empty name for any index outside the slot table.
std::string TDataLoader::NetworkName(int network) const {
    return network >= 0 && network < kNetworkSlots ? urls_.NetworkNames[static_cast<std::size_t>(network)] : std::string();
}

// Network 0 is rejected. Server numbers count from 1 and index the URL table directly.
std::string TDataLoader::DataServerHost(int serverNumber) const {
    const int net = State.CurrentNetwork;
    if (net < 1 || net >= kNetworkSlots) return std::string();
    const auto n = static_cast<std::size_t>(net);
    if (serverNumber < 1 || serverNumber > urls_.DataServerCount[n]) return std::string();
    return HostOfUrl(urls_.DataServerUrls[n][static_cast<std::size_t>(serverNumber)]);
}

// Builds day/month/year hour:minute from local time, each part zero-padded.
std::string TDataLoader::LocalNowStamp() const {
    const DateTime t = clock_.Now().local;
    return ZeroPad(t.day, 2) + "/" + ZeroPad(t.month, 2) + "/" + ZeroPad(t.year, 4) + " " + ZeroPad(t.hour, 2) + ":" +
           ZeroPad(t.minute, 2);
}

// Progress lives on this stack frame, so the HTTP source may call it only during this Get.
// ContentLength is reset so a length left from the previous transfer never scales this bar.
HttpGetResult TDataLoader::RunGet(const std::string& url, const std::string& path, std::int64_t maxBytes) {
    Progress progress(*this);
    State.ContentLength = 0;
    // Esc pressed as the transfer began ("Connecting..."): it is not made.
    if (State.AbortRequested) {
        State.AbortRequested = false;
        view_.ShowProgressBar(false);
        // An abort before the request returns the same result as one during the transfer, so
        // callers test only Aborted().
        return HttpGetResult{false, 404, kAbortReason};
    }
    HttpGetResult result = http_.Get(url, path, &progress, maxBytes);
    view_.ShowProgressBar(false);
    // Esc pressed as the last block arrived: the abort has already put the
    // shown network back, so the data must not be used.
    // Its file is half a document like any aborted one's.
    if ((view_.Closing() || State.AbortRequested) && result.ok) {
        result = HttpGetResult{false, 404, kAbortReason};
        DeleteFileAt(path);
    }
    // Cleared on every path, so the next transfer starts without a stale abort.
    State.AbortRequested = false;
    return result;
}

void TDataLoader::BeginTransfer() {
    State.AbortRequested = false;
    // The state first: the controls' change lets messages run, Esc among them.
    view_.SetActivityState(1);
    view_.BeginNetworkActivity();
}

void TDataLoader::EndTransfer() {
    view_.SetActivityState(0);
    view_.EndNetworkActivity();
}

// ShownData becomes the current working file's contents; FinishLoad calls this after the pages are
// filled.
void TDataLoader::KeepShownData() { ReadWholeFile(DataFilePath(), State.ShownData); }

// The autosave copy is written only when the last-session file was written. The counter then
// advances whether or not the autosave write succeeded, giving each autosave a new name.
void TDataLoader::WriteLastSession(const std::string& fileName, const std::string& text) {
    if (fileName.empty()) return;
    const std::string path = ProgramPath(fileName);
    if (!WriteWholeFile(path, text)) return;
    if (!State.AutosaveEnabled) return;
    // An empty autosave path means the program folder.
    const std::string folder = Settings.AutosavePath.empty() ? folder_ : Settings.AutosavePath;
    WriteWholeFile(AutosaveFileName(folder, Settings.AutosavePrefix, State.AutosaveCounter, State.CurrentNetwork), text);
    ++State.AutosaveCounter;
}

void TDataLoader::AbortDataLoad() {
    view_.SetStatusPanel(0, State.PrevStatusText);
    State.CurrentNetwork = State.ShownNetwork;
}

// Result codes inside this method: 0 continue or loaded, 1 fall back to the web page, 2 abort, 3
// retry the locator. A network outside 2 to 4, such as 0, keeps the current network, which reloads
// the data on show.
LoadOutcome TDataLoader::VATSIMButtonClick(int network) {
    if (Busy()) return LoadOutcome::Refused;
    RunningMark running(State.LoadRunning);
    State.RedirectFollowed = false;
    view_.CloseDetailsWindows();
    view_.RepaintMain();
    State.PrevStatusText = view_.StatusPanel(0);
    // Remembered so AbortDataLoad can restore the network on show if this load fails.
    State.ShownNetwork = State.CurrentNetwork;
    if (network >= 2 && network <= 4) State.CurrentNetwork = network;
    const int net = State.CurrentNetwork;
    // Network 1 is the web page, so it is fetched and parsed without servers or locator.
    if (net == 1) {
        // Reloading web-page data fetches the page again.
        State.CurrentNetwork = 1;
        if (DownloadWhoIsOnlinePage() == 2 || ParseWebPageData(1) == 2) {
            AbortDataLoad();
            return LoadOutcome::NotLoaded;
        }
        return FinishLoad(false);
    }
    if (net < 2 || net > 4) return LoadOutcome::NotLoaded;
    const auto n = static_cast<std::size_t>(net);
    // Column widths are stored only when leaving normal (non-booking) mode, which keeps
    // booking-mode widths from overwriting them.
    if (!State.BookingMode) view_.StoreColumnWidths();
    State.BookingMode = false;
    if (view_.WindowHidden()) view_.SetTrayTip("Loading " + NetworkName(net) + " data...");

    int r = 0;
    // With no known data servers the locator is fetched, and a result of 3 gets exactly one more
    // try.
    if (urls_.DataServerCount[n] == 0) {
        r = DownloadLocatorFile(urls_.LocatorUrls[n]);
        if (r == 3) r = DownloadLocatorFile(urls_.LocatorUrls[n]);
        if (r == 3) {
            // The configured locator gave no servers either.
            ReportLocatorError("Not found");
            r = 2;
        }
    }
    if (view_.Closing()) return LoadOutcome::Aborted;
    int server = 0;
    if (r == 0) {
        // The voice list is fetched for networks 3 and 4, or for any network with no voice servers
        // known yet. It is fetched only when the network has list URLs. The random index
        // 0..count-1 becomes the 1-based list number.
        if (urls_.VoiceListCount[n] > 0 &&
            (net == 3 || net == 4 || !Hooks.VoiceServerCount || Hooks.VoiceServerCount(net) == 0)) {
            const int k = random_.NextInt(urls_.VoiceListCount[n]);
            if (DownloadVoiceServerList(k + 1) == 2) {
                AbortDataLoad();
                return LoadOutcome::Aborted;
            }
        }
        // Candidate servers are those not excluded, numbered from 1. Example: 3 servers with
        // server 2 excluded give candidates {1, 3}.
        std::vector<int> candidates;
        for (int i = 1; i <= urls_.DataServerCount[n]; ++i)
            if (!urls_.DataServerExcluded[n][static_cast<std::size_t>(i)]) candidates.push_back(i);
        if (candidates.empty()) {
            // Every server excluded: take them all back rather than load nothing.
            for (int i = 1; i <= urls_.DataServerCount[n]; ++i) {
                urls_.DataServerExcluded[n][static_cast<std::size_t>(i)] = false;
                candidates.push_back(i);
            }
        }
        if (candidates.empty()) {
            r = 2;
        } else {
            const int pick = random_.NextInt(static_cast<int>(candidates.size()));
            // An out-of-range random value falls back to the first candidate.
            server = candidates[static_cast<std::size_t>(pick < 0 || pick >= static_cast<int>(candidates.size()) ? 0 : pick)];
            // DownloadStatusData may change server when the user picks another one after an error,
            // so the later steps see the server actually used.
            r = DownloadStatusData(server);
        }
    }
    if (view_.Closing()) return LoadOutcome::Aborted;
    if (r == 2) {
        AbortDataLoad();
        return LoadOutcome::Aborted;
    }
    if (r == 0) {
        r = Hooks.ParseStatusFile ? Hooks.ParseStatusFile(1, server) : 2;
        // The server that delivered data is made eligible again for later picks.
        if (server >= 1 && server <= kMaxDataServers) urls_.DataServerExcluded[n][static_cast<std::size_t>(server)] = false;
    }
    if (view_.Closing()) return LoadOutcome::Aborted;
    // The parser asked for the web page: the load switches to network 1 and fetches it instead.
    if (r == 1) {
        State.CurrentNetwork = 1;
        if (DownloadWhoIsOnlinePage() == 2 || ParseWebPageData(1) == 2) r = 2;
        else r = 0;
    }
    if (r != 0) {
        AbortDataLoad();
        return LoadOutcome::NotLoaded;
    }
    return FinishLoad(false);
}

// mark is "S" when the parser already set a data stamp, and "D" when none was set and the local
// time is used. pageCommand true is the confirmed web-page command, which stores the stamp inside
// the data file itself.
LoadOutcome TDataLoader::FinishLoad(bool pageCommand) {
    if (view_.Closing()) return LoadOutcome::Aborted;
    std::string mark = "S";
    if (State.DataStamp.empty()) {
        mark = "D";
        State.DataStamp = LocalNowStamp();
    }
    const int net = State.CurrentNetwork;
    // Notification lists are cleared only when the network changed, so a reload of the same
    // network keeps them.
    if (!pageCommand && net != State.ShownNetwork && Hooks.ClearNotificationLists) Hooks.ClearNotificationLists();
    if (Hooks.FillAllPages) Hooks.FillAllPages(1, mark);
    State.NoDataShownYet = false;
    State.ShownNetwork = net;
    if (view_.WindowHidden()) view_.SetTrayTip(view_.StatusPanel(0));
    KeepShownData();
    if (pageCommand) {
        // The web page keeps its time stamp at the end.
        std::string text = State.ShownData;
        // A line break is added first when the data lacks a trailing one, so the stamp line starts
        // on its own line.
        if (!text.empty() && !EndsWith(text, "\n") && !EndsWith(text, "\r")) text += "\r\n";
        text += "\r\n![DateStamp]" + State.DataStamp + "\r\n";
        WriteWholeFile(DataFilePath(), text);
        WriteWholeFile(ProgramPath(LastSessionFileName(1, "")), text);
        return LoadOutcome::Loaded;
    }
    // A network name read from the parsed file wins over the slot name.
    const std::string name = State.LoadedNetworkName.empty() ? NetworkName(net) : State.LoadedNetworkName;
    WriteLastSession(LastSessionFileName(net, urls_.NetworkNames[4]),
                     BuildDataFileText(State.ShownData, State.DataStamp, net, name, true));
    return LoadOutcome::Loaded;
}

// Runs only after a Yes to the confirmation. On failure the previous network and status text come
// back through AbortDataLoad.
LoadOutcome TDataLoader::LoadWhoIsOnlinePage() {
    if (Busy()) return LoadOutcome::Refused;
    RunningMark running(State.LoadRunning);
    if (prompt_.Show(PromptKind::Confirmation, PromptButtons::YesNo,
                     "Download data from VATSIM \"who-is-online\" web page?") != PromptAnswer::Yes)
        return LoadOutcome::NotLoaded;
    State.ShownNetwork = State.CurrentNetwork;
    State.PrevStatusText = view_.StatusPanel(0);
    view_.CloseDetailsWindows();
    State.CurrentNetwork = 1;
    if (DownloadWhoIsOnlinePage() == 2 || ParseWebPageData(1) == 2) {
        AbortDataLoad();
        return LoadOutcome::NotLoaded;
    }
    return FinishLoad(true);
}

// Returns 0 when received, 2 when aborted, closing or declined. When the user picks another server
// after an error, the answer comes back as server number + 2, serverNumber is updated and the
// download repeats. Example: answer 5 retries with server 3.
int TDataLoader::DownloadStatusData(int& serverNumber) {
    for (;;) {
        const int net = State.CurrentNetwork;
        std::string url;
        if (net >= 1 && net < kNetworkSlots && serverNumber >= 1 &&
            serverNumber <= urls_.DataServerCount[static_cast<std::size_t>(net)])
            url = urls_.DataServerUrls[static_cast<std::size_t>(net)][static_cast<std::size_t>(serverNumber)];
        BeginTransfer();
        State.TransferText = " Receiving data";
        view_.SetStatusPanel(0, ConnectingText(url));
        int result;
        // Pumping messages before the request lets the "Connecting" text paint and lets Esc
        // arrive. False means the program is closing.
        if (!view_.ProcessMessages()) {
            result = 2;
        } else {
            const HttpGetResult got = RunGet(url, DataFilePath(), kMaxStatusDataBytes);
            if (got.ok) {
                view_.SetStatusPanel(0, " Received " + IntToStr(FileSizeOf(DataFilePath())) + " bytes");
                result = 0;
            } else if (got.Aborted()) {
                result = 2;
            } else {
                result = AskServerErrorChoice(serverNumber, got.reason, std::string());
            }
        }
        EndTransfer();
        if (result <= 2) return result;
        serverNumber = result - 2;
    }
}

// Returns 2 only when aborted. A failed download is reported and returns 0, so the load goes on
// with the voice list it had.
int TDataLoader::DownloadVoiceServerList(int listNumber) {
    const int net = State.CurrentNetwork;
    std::string url;
    if (net >= 1 && net < kNetworkSlots && listNumber >= 1 && listNumber <= urls_.VoiceListCount[static_cast<std::size_t>(net)])
        url = urls_.VoiceListUrls[static_cast<std::size_t>(net)][static_cast<std::size_t>(listNumber)];
    BeginTransfer();
    const std::string path = ProgramPath(kVoiceListFileName);
    view_.SetStatusPanel(0, ConnectingText(url));
    State.TransferText = " Receiving RW list";
    const HttpGetResult got = RunGet(url, path, kMaxVoiceListBytes);
    int result = 0;
    if (got.ok) {
        view_.SetStatusPanel(0, " Received " + IntToStr(FileSizeOf(path)) + " bytes");
        std::string bytes;
        ReadWholeFile(path, bytes);
        if (Hooks.StoreVoiceServers) Hooks.StoreVoiceServers(net, ParseVoiceServerList(bytes));
    } else if (got.Aborted()) {
        result = 2;
    } else {
        // The "Loading" blink is paused while the warning is open and started again afterwards.
        view_.StopLoadingBlink();
        // A refused list leaves the network's list as it was: empty only when
        // nothing was loaded before.
        const bool kept = Hooks.VoiceServerCount && Hooks.VoiceServerCount(net) > 0;
        prompt_.Show(PromptKind::Warning, PromptButtons::Ok,
                     got.reason + "\r\rAddresses of " + NetworkName(net) + " RW voice servers could not be retrieved\r\r" +
                         (kept ? "The RW drop-down list keeps the servers loaded before"
                               : "The RW drop-down list will be empty"));
        view_.StartLoadingBlink();
    }
    EndTransfer();
    return result;
}

// result stays 2 unless the page arrives, so closing, abort and failure all stop the load. Only a
// failure that was not an abort is shown to the user.
int TDataLoader::DownloadWhoIsOnlinePage() {
    const std::string url = urls_.WhoIsOnlineUrl;
    BeginTransfer();
    State.TransferText = " Receiving webpage data";
    view_.SetStatusPanel(0, ConnectingText(url));
    int result = 2;
    if (view_.ProcessMessages()) {
        const HttpGetResult got = RunGet(url, DataFilePath(), kMaxStatusDataBytes);
        if (got.ok) {
            view_.SetStatusPanel(0, " Received " + IntToStr(FileSizeOf(DataFilePath())) + " bytes");
            result = 0;
        } else if (!got.Aborted()) {
            prompt_.Show(PromptKind::Error, PromptButtons::Ok,
                         "Web-page data\r" + got.reason + "\r" +
                             (State.NoDataShownYet ? "Data not loaded" : "New data not loaded"));
        }
    }
    EndTransfer();
    return result;
}

// A message starting with '#' means outdated data; the rest holds the age in minutes, with 0 when
// unreadable. Option values: 3 another server (only with two or more servers), 1 web page (network
// 2 only), 0 show outdated data, 2 load nothing (always last). Example: network 2, three servers,
// a plain error gives options valued 3, 1, 2.
ServerErrorQuestion TDataLoader::BuildServerErrorQuestion(int serverNumber, const std::string& message,
                                                          const std::string& dataStamp) {
    ServerErrorQuestion q;
    const std::string host = DataServerHost(serverNumber);
    const bool outdated = StartsWith(message, "#");
    if (outdated) {
        int age = 0;
        if (!TryParseInt(CopyFrom(message, 2), age)) age = 0;
        q.label1 = "The data retrieved from " + host + " server";
        q.label2 = "were last updated on :";
        q.label3 = dataStamp + " (" + AgeText(age) + ")";
    } else {
        q.label1 = "The following error has occured while retreiving data from";
        q.label2 = host + " server :";
        q.label3 = "\"" + message + "\"";
    }
    const int net = State.CurrentNetwork;
    const int count = net >= 1 && net < kNetworkSlots ? urls_.DataServerCount[static_cast<std::size_t>(net)] : 0;
    if (count >= 2) {
        q.options.push_back("Try a different server:");
        q.optionValues.push_back(3);
        for (int i = 1; i <= count; ++i) {
            if (i == serverNumber) continue;
            // The failing server is left out of the list, so serverNumbers maps each list index to
            // its real server number.
            q.serverHosts.push_back(HostOfUrl(urls_.DataServerUrls[static_cast<std::size_t>(net)][static_cast<std::size_t>(i)]));
            q.serverNumbers.push_back(i);
        }
        if (!q.serverHosts.empty()) q.preselectedServer = random_.NextInt(static_cast<int>(q.serverHosts.size()));
    }
    if (net == 2) {
        q.options.push_back("Retrieve data from the VATSIM site \"who is online\" web-page");
        q.optionValues.push_back(1);
    }
    if (outdated) {
        q.options.push_back("Display these outdated data anyway");
        q.optionValues.push_back(0);
    }
    q.options.push_back("Do not load any data");
    q.optionValues.push_back(2);
    return q;
}

// Returns the chosen option's value, or server number + 2 for "Try a different server". When the
// window is hidden it waits until it is shown, returning 2 if the program closes instead.
int TDataLoader::AskServerErrorChoice(int serverNumber, const std::string& message, const std::string& dataStamp) {
    if (view_.WindowHidden()) {
        view_.ShowErrorInTray();
        if (!view_.WaitUntilShown()) return 2;
    }
    const ServerErrorQuestion q = BuildServerErrorQuestion(serverNumber, message, dataStamp);
    view_.StopLoadingBlink();
    // Only "Do not load any data" is possible, so a plain error box replaces the question.
    if (q.options.size() == 1) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok,
                     q.label1 + "\r" + q.label2 + " " + q.label3 + "\r\rNo data are loaded");
        return 2;
    }
    const ServerErrorAnswer answer = view_.AskServerError(q);
    // A dialog left without a choice, which gives modalResult 20, or any out-of-range result
    // counts as "load nothing".
    if (view_.Closing() || answer.modalResult < 1 || answer.modalResult > static_cast<int>(q.options.size())) return 2;
    const int value = q.optionValues[static_cast<std::size_t>(answer.modalResult - 1)];
    if (value != 3) return value;
    int chosen = answer.chosenServer;
    // An invalid server index falls back to the preselected one; if that is invalid too, nothing
    // is loaded.
    if (chosen < 0 || chosen >= static_cast<int>(q.serverNumbers.size())) chosen = q.preselectedServer;
    if (chosen < 0 || chosen >= static_cast<int>(q.serverNumbers.size())) return 2;
    return q.serverNumbers[static_cast<std::size_t>(chosen)] + 2;
}

// States 1 and 2 set the abort flag before stopping the HTTP source, so RunGet treats even a
// transfer that completes as aborted. State 1 also restores the shown network at once. States 3
// and above go to the hook, and an empty message shows no box.
void TDataLoader::AbortBtnClick() {
    const int state = view_.ActivityState();
    if (state <= 0) return;
    view_.StopLoadingBlink();
    std::string message;
    if (state == 1) {
        State.AbortRequested = true;
        http_.Abort();
        AbortDataLoad();
        message = "Data downloading aborted";
    } else if (state == 2) {
        State.AbortRequested = true;
        http_.Abort();
        view_.SetStatusPanel(1, " Aborted");
        message = "RW channel data downloading aborted";
    } else if (Hooks.AbortOtherActivity) {
        message = Hooks.AbortOtherActivity(state);
    }
    if (!message.empty()) prompt_.Show(PromptKind::Information, PromptButtons::Ok, message);
}

}  // namespace orvalink
