// Reading one voice server's channels: a TeamSpeak server over its query
// port with the telnet client, a Roger Wilco base station's channel page
// over HTTP into the working file. Messages, status texts and the activity
// state are handled here; the page shows what comes back.
#pragma once

#include <memory>
#include <string>

#include "base/Prompt.h"
#include "data/HttpSource.h"
#include "data/LoadView.h"
#include "net/NetPlatform.h"
#include "ui/TeamSpeakQuery.h"
#include "ui/VoicePage.h"

namespace orvalink {

class TTnCnx;

// Far more than any base station's page (a few kilobytes): the download
// stops there.
inline constexpr std::int64_t kMaxRogerWilcoPageBytes = 8ll << 20;

struct TVoiceLoadResult {
    bool loaded = false;
    TVoiceChannels channels;
    long long bytes = 0;  // size of a base-station page
};

class TVoiceLoader {
public:
    TVoiceLoader(NetPlatform& net, IHttpSource& http, ILoadView& view, IPrompt& prompt, std::string channelFile);
    ~TVoiceLoader();

    // The servers' ports: the fixed ones unless a test points them elsewhere.
    std::string QueryPort = kTeamSpeakQueryPort;
    int RogerWilcoPort = kRogerWilcoPagePort;
    std::int64_t QueryTimeoutMs = kTeamSpeakQueryTimeoutMs;
    // The flag the abort command sets for a base-station download (activity
    // 2); an Esc that comes before the transfer starts or as its last block
    // arrives counts too. None: only the transfer's own abort counts.
    bool* AbortFlag = nullptr;
    // Forgets an abort meant for an earlier activity; called as a load starts.
    void ClearAbort() {
        if (AbortFlag) *AbortFlag = false;
    }

    // Activity 6 while it runs. savedStatus is put back on a failure.
    TVoiceLoadResult LoadTeamSpeak(const std::string& address, const std::string& savedStatus);
    // Activity 2 while it runs.
    TVoiceLoadResult LoadRogerWilco(const std::string& address, const std::string& savedStatus);
    // The abort command during a query: the session closes, the wait ends.
    std::string AbortQuery();

private:
    // While the window is hidden in the tray: the error icon, then wait
    // until the user brings the window back before any message.
    void WaitForWindow();

    NetPlatform& net_;
    IHttpSource& http_;
    ILoadView& view_;
    IPrompt& prompt_;
    std::string channelFile_;
    std::unique_ptr<TTnCnx> tn_;
};

}  // namespace orvalink
