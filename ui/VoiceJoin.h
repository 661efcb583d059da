// Joining a voice channel: the one path every window, the tray menu and the
// gauge's LAN commands take. It writes the Roger Wilco command file whole or
// builds the TeamSpeak URL and hands either to the shell.
#pragma once

#include <string>

#include "base/Prompt.h"
#include "base/Shell.h"
#include "data/GlobalUnit.h"

namespace orvalink {

struct TSettings;

inline constexpr int kIvaoNetwork = 3;

class IVoiceJoin {
public:
    virtual ~IVoiceJoin() = default;
    // voice: host and channel joined by a slash, as in the controller rows.
    virtual void JoinVoiceChannel(const std::string& voice) = 0;
};

class TVoiceJoiner : public IVoiceJoin {
public:
    // rwcPath: the full path of tmp.rwc in the program folder; data: the
    // loaded network data, whose voice servers a voice text may name.
    TVoiceJoiner(const TSettings& settings, std::string rwcPath, IShell& shell, IPrompt& prompt,
                 const TNetworkData& data = NetworkData)
        : settings_(settings), rwcPath_(std::move(rwcPath)), shell_(shell), prompt_(prompt), data_(data) {}

    // A voice text names its host in free text: only a plain host name is
    // joined, a Roger Wilco channel only when it adds no command to the
    // command file (a TeamSpeak channel is encoded in its URL and joined as
    // the server names it), and the IVAO TeamSpeak login goes only to IVAO's
    // servers (its loaded voice list or a host of its TeamSpeak domain).
    void JoinVoiceChannel(const std::string& voice) override;
    // The page's join: the selected server and the bare channel name; the
    // login goes with it when the server is IVAO's.
    void JoinServerChannel(const TVoiceServer& server, const std::string& channel, int currentNetwork);

private:
    bool CredentialsMissing();
    // Says so when a channel text could add to the Roger Wilco command it
    // goes into.
    bool ChannelRefused(const std::string& channel);
    // Says so when a host is not a plain host name (IsPlainVoiceHost).
    bool HostRefused(const std::string& host);
    // A server of IVAO's loaded voice list or a host in its domain.
    bool IsIvaoServer(const std::string& address) const;
    void JoinRogerWilco(const std::string& target);
    void OpenTeamSpeak(const std::string& host, const std::string& channel, bool withLogin);

    const TSettings& settings_;
    std::string rwcPath_;
    IShell& shell_;
    IPrompt& prompt_;
    const TNetworkData& data_;
};

}  // namespace orvalink
