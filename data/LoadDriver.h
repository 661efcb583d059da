// The road of one network data load and the commands around it: finding the
// network's servers from its locator file, the voice-server list, the status
// data from a randomly chosen data server, the server-data warning question,
// the who-is-online page, the abort command, the progress display, the
// last-session and autosave copies, and the data file commands (open, save,
// last-session reload, server list export).
//
// Everything runs on the GUI thread; every download blocks in the HTTP
// source, which pumps messages, so Esc and the abort button work meanwhile.
// The parts of the program the load drives (the status parser, page
// filling, the voice-server and data tables) are reached through LoadHooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "data/DataFiles.h"
#include "data/HttpSource.h"
#include "data/LoadView.h"
#include "data/LocatorFile.h"
#include "base/Prompt.h"
#include "base/RandomSource.h"

namespace orvalink {

struct WebPageData;

inline constexpr int kMaxVoiceServers = 50;

// Size limits of the loads' downloads. Status data of 20,000 clients (or
// the who-is-online page of as many) come to a few megabytes; a locator
// file or a voice-server list to a few kilobytes.
inline constexpr std::int64_t kMaxStatusDataBytes = 64ll << 20;
inline constexpr std::int64_t kMaxLocatorFileBytes = 1ll << 20;
inline constexpr std::int64_t kMaxVoiceListBytes = 1ll << 20;

struct VoiceServerEntry {
    std::string address, location, name, clientsAllowed, type;
    friend bool operator==(const VoiceServerEntry&, const VoiceServerEntry&) = default;
};

// Voice servers of a downloaded list: every line after "!VOICE SERVERS"
// that does not begin with "!" (at most kMaxVoiceServers).
std::vector<VoiceServerEntry> ParseVoiceServerList(std::string_view text);

// Announced length from the response header lines (the first line holding
// "CONTENT-LENGTH:"), 0 when none or not a number.
std::int64_t ParseContentLength(const std::vector<std::string>& headerLines);
// "10 of 20 KB (50%)", or "10 KB" without an announced length; percent gets
// the percentage (at most 100), 0 without a length.
std::string FormatTransferProgress(std::int64_t received, std::int64_t contentLength, int& percent);
// "1 hours and 15 minutes ago" above 59 minutes, else "59 minutes ago".
std::string AgeText(int minutes);

// Shared state of the loads (kept by the main window for the whole run).
struct LoadState {
    int CurrentNetwork = 0;
    int ShownNetwork = 0;
    std::string DataStamp;          // "dd/mm/yyyy hh:mm" of the shown data
    std::string LoadedNetworkName;  // set by a parsed file's "![Network]" line
    std::string PrevStatusText;
    bool BookingMode = false;
    bool NoDataShownYet = true;
    bool UseCachedLocator = false;
    bool RedirectFollowed = false;
    std::string TransferText;
    std::int64_t ContentLength = 0;
    bool AutosaveEnabled = false;
    int AutosaveCounter = 1;
    // The working data of the data on show, as accepted: what a save writes.
    std::string ShownData;
    bool LoadRunning = false;
    // Set by the abort command; a transfer that ends after it counts as aborted.
    bool AbortRequested = false;
};

struct LoadSettings {
    int OutdatedDataWarning = 10;  // minutes, -1 never warn
    std::string AutosavePath;      // empty: the program folder
    std::string AutosavePrefix = "auto";
    int SelectedNetwork = -1;      // custom network preset in use
};

// The rest of the program, as the loads see it. Unset hooks do nothing.
struct LoadHooks {
    // The status data parser on the working file; mode 1 downloaded, 2 a
    // file, 3 last session. Result 0 loaded, 1 use the web page, 2 not loaded.
    std::function<int(int mode, int& serverNumber)> ParseStatusFile;
    // Fills every page: mode 1 download, 2 file (text = file name), 3 last
    // session; text is the source mark "S"/"D" for mode 1.
    std::function<void(int mode, const std::string& text)> FillAllPages;
    // Replaces the voice servers of a network (and adds the extra server).
    std::function<void(int network, const std::vector<VoiceServerEntry>& servers)> StoreVoiceServers;
    std::function<int(int network)> VoiceServerCount;
    std::function<void(int network)> ClearVoiceServers;
    // Puts parsed who-is-online tables in place of the shown tables.
    std::function<void(const WebPageData& page)> CommitWebPage;
    // Forgets the selected ATC positions of the previous load.
    std::function<void()> ClearNotificationLists;
    // Forgets the previous pilot callsigns and positions.
    std::function<void()> ClearPreviousPilots;
    std::function<void()> ShowFlightsPage;
    // Aborts an activity other than a data download (ping, weather, ATIS,
    // TeamSpeak query) and returns its message.
    std::function<std::string(int activityState)> AbortOtherActivity;
};

enum class LoadOutcome { Loaded, NotLoaded, Aborted, Refused };

class TDataLoader {
public:
    TDataLoader(IHttpSource& http, IPrompt& prompt, ILoadView& view, IRandomSource& random, const IClock& clock,
                TNetworkUrls& urls, std::string programFolder);

    LoadState State;
    // Elaborated: the settings file reader of data/Settings.h has the same name.
    struct LoadSettings Settings;
    LoadHooks Hooks;

    // Path of a file in the program folder.
    std::string ProgramPath(const std::string& name) const;
    std::string DataFilePath() const { return ProgramPath(kDataFileName); }

    // A load of network 2, 3 or 4; 0 reloads the network on show. Refused
    // while another activity or load runs (the caller may keep the request).
    LoadOutcome VATSIMButtonClick(int network);
    void VATSIMButtonMouseDown(bool shiftHeld) { State.UseCachedLocator = shiftHeld; }
    // The who-is-online page on its own (the confirmed Ctrl+F10 command).
    LoadOutcome LoadWhoIsOnlinePage();

    int DownloadLocatorFile(const std::string& locatorUrl);
    void ParseLocatorFile(bool usingCache);
    // The locator file's text into the URL tables of the current network.
    void ApplyLocatorText(const std::string& text, bool usingCache);
    void ReportLocatorError(const std::string& reason);

    int DownloadStatusData(int& serverNumber);
    int DownloadVoiceServerList(int listNumber);
    int DownloadWhoIsOnlinePage();
    // dataStamp: the time of the data an outdated-data warning is about.
    ServerErrorQuestion BuildServerErrorQuestion(int serverNumber, const std::string& message,
                                                 const std::string& dataStamp);
    int AskServerErrorChoice(int serverNumber, const std::string& message, const std::string& dataStamp);
    // Puts back the status text and network of the data on show.
    void AbortDataLoad();
    // The abort button and Esc.
    void AbortBtnClick();

    // Who-is-online page in the working file into the tables; 0 or 2.
    int ParseWebPageData(int mode);

    // Data file commands; path is what the file dialog gave (a save adds
    // the network's extension to a name typed without one).
    LoadOutcome LoadDataFile(const std::string& path);
    bool SaveDataFile(const std::string& path);
    LoadOutcome LastSessionClick(int network);
    bool ExportServerList(const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& hostsAndIdents);

    // The host of a data server of the current network; empty when the
    // number is outside the list.
    std::string DataServerHost(int serverNumber) const;

private:
    class Progress;
    friend class Progress;

    bool Busy() const;
    // Puts a saved or last-session file in place of the working data file;
    // a failure is told by its cause: the file cannot be read, or the
    // working file cannot be made.
    bool CopyOverWorkingFile(const std::string& from);
    // A transfer of the data activity begins: an abort from now on stops it,
    // also one that comes before its request is made.
    void BeginTransfer();
    // It has ended: idle before the controls come back, so that no message
    // pumped meanwhile takes the finished transfer for a running one.
    void EndTransfer();
    HttpGetResult RunGet(const std::string& url, const std::string& path, std::int64_t maxBytes);
    void KeepShownData();
    void WriteLastSession(const std::string& fileName, const std::string& text);
    LoadOutcome FinishLoad(bool pageCommand);
    std::string LocalNowStamp() const;
    std::string NetworkName(int network) const;

    IHttpSource& http_;
    IPrompt& prompt_;
    ILoadView& view_;
    IRandomSource& random_;
    const IClock& clock_;
    TNetworkUrls& urls_;
    std::string folder_;
};

}  // namespace orvalink
