/*
 * Joins a voice channel either by writing a Roger Wilco command file and opening it through the
 * shell, or by opening a TeamSpeak join URL. JoinVoiceChannel splits "host/channel" text and
 * checks the host. It then picks TeamSpeak for an IVAO TeamSpeak host or for a matched "T" server
 * of the current network, and Roger Wilco otherwise. JoinServerChannel makes the same choice from
 * a known server row's type. Each refusal or failure shows a prompt and stops, and the login and
 * password from the settings go only to IVAO servers, which require both.
 */
#include "ui/VoiceJoin.h"

#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "data/Settings.h"
#include "simlink/VoiceHandOver.h"
#include "ui/VoicePage.h"

namespace orvalink {

namespace {

const std::string kCredentialsText =
    "To join any IVAO TeamSpeak Server id and password are reequired\r\r"
    "Please provide this information in the \"Options->Connection Parameters\" menu";

// The shell's own reason speaks of files; say which voice program it took.
std::string VoiceProgramFailure(const std::string& program, const std::string& error) {
    return program + " is not installed or could not be started" + (error.empty() ? "" : " (" + error + ")");
}

}  // namespace

bool TVoiceJoiner::CredentialsMissing() {
    // Both login and password must be non-empty; otherwise a warning is shown and true tells the
    // caller to stop.
    if (!settings_.TeamSpeakLogin.empty() && !settings_.TeamSpeakPassword.empty()) return false;
    prompt_.Show(PromptKind::Warning, PromptButtons::Ok, kCredentialsText);
    return true;
}

void TVoiceJoiner::JoinRogerWilco(const std::string& target) {
    // The file is opened only once it is written; a failed write names its path.
    if (!WriteWholeFile(rwcPath_, RogerWilcoJoinFile(target))) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, "Unable to write " + rwcPath_);
        return;
    }
    std::string error;
    if (!shell_.Open(ShellRequest{rwcPath_, {}, {}, ShellShow::Normal}, &error))
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, VoiceProgramFailure("Roger Wilco", error));
}

bool TVoiceJoiner::ChannelRefused(const std::string& channel) {
    if (IsPlainVoiceChannel(channel)) return false;
    prompt_.Show(PromptKind::Warning, PromptButtons::Ok, "The voice channel " + channel + " is not a valid channel name");
    return true;
}

bool TVoiceJoiner::HostRefused(const std::string& host) {
    if (IsPlainVoiceHost(host)) return false;
    prompt_.Show(PromptKind::Warning, PromptButtons::Ok, InvalidVoiceHostText(host));
    return true;
}

bool TVoiceJoiner::IsIvaoServer(const std::string& address) const {
    // An address counts as IVAO by its host alone or by matching an IVAO voice server in the data
    // (index above 0).
    return IsIvaoTeamSpeakHost(VoiceHostOf(address)) || MatchVoiceServer(data_, kIvaoNetwork, address) > 0;
}

void TVoiceJoiner::OpenTeamSpeak(const std::string& host, const std::string& channel, bool withLogin) {
    std::string error;
    // Without login, empty login and password go into the URL; the nickname is always sent.
    const std::string url = TeamSpeakJoinUrl(host, settings_.TeamSpeakNickname,
                                             withLogin ? settings_.TeamSpeakLogin : std::string(),
                                             withLogin ? settings_.TeamSpeakPassword : std::string(), channel);
    if (!shell_.OpenUrl(url, &error))
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, VoiceProgramFailure("TeamSpeak", error));
}

void TVoiceJoiner::JoinVoiceChannel(const std::string& voice) {
    if (voice.empty()) return;
    // Text before the first '/' is the host and the rest is the channel. For example
    // "host/EDDF_TWR" gives host "host" and channel "EDDF_TWR"; without a '/', the whole text is
    // the host and the channel is empty.
    const std::size_t slash = voice.find('/');
    const std::string host = voice.substr(0, slash);
    const std::string channel = slash == std::string::npos ? std::string() : voice.substr(slash + 1);
    if (HostRefused(host)) return;
    // A name merely mentioning the domain elsewhere is a Roger Wilco channel.
    if (IsIvaoTeamSpeakHost(host)) {
        if (CredentialsMissing()) return;
        OpenTeamSpeak(host, channel, true);
        return;
    }
    const int network = data_.CurrentNetwork;
    // Only a matched "T" server of the current network goes to JoinServerChannel; any other host
    // falls through to Roger Wilco with the whole voice text.
    if (network >= 1 && network <= kNetworkCount) {
        const int k = MatchVoiceServer(data_, network, host);
        if (k > 0 && data_.VoiceServers[network][k][vsType] == "T") {
            JoinServerChannel(data_.VoiceServers[network][k], channel, network);
            return;
        }
    }
    // The channel name is checked only on the Roger Wilco path.
    if (ChannelRefused(channel)) return;
    JoinRogerWilco(voice);
}

void TVoiceJoiner::JoinServerChannel(const TVoiceServer& server, const std::string& channel, int currentNetwork) {
    // An empty channel returns without a prompt.
    if (channel.empty()) return;
    if (server[vsClientsAllowed] == "0") {
        prompt_.Show(PromptKind::Information, PromptButtons::Ok,
                     "Sorry, no joining allowed at the " + server[vsName] + " server");
        return;
    }
    if (server[vsType] == "R") {
        // The address goes into the command file as it stands: only a plain
        // host (the page's own "http://" in front allowed) adds no command.
        const std::string& address = server[vsAddress];
        const bool web = address.size() >= 7 && SameText(std::string_view(address).substr(0, 7), "http://");
        if (HostRefused(web ? address.substr(7) : address) || ChannelRefused(channel)) return;
        JoinRogerWilco(address + channel);
    } else if (server[vsType] == "T") {
        // The IVAO login is for IVAO's own servers: another network's
        // server is joined without it.
        const bool ivao = currentNetwork == kIvaoNetwork || IsIvaoServer(server[vsAddress]);
        // Credentials are demanded only when the server counts as IVAO's; servers of other types
        // do nothing.
        if (ivao && CredentialsMissing()) return;
        OpenTeamSpeak(server[vsAddress], channel, ivao);
    }
}

}  // namespace orvalink
