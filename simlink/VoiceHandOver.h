// The two ways a voice join reaches the user's voice client: the Roger Wilco
// command file and the TeamSpeak URL. The program and the gauge module both
// write them, so the texts are built here, once, together with the checks a
// voice host from a controller's ATIS must pass before anything is handed
// to it.
#pragma once

#include <string>
#include <string_view>

namespace orvalink {

inline constexpr const char* kRogerWilcoJoinFileName = "tmp.rwc";
// The domain of the IVAO network's TeamSpeak servers, and the eight-character
// fragment of it that the gauge looks for inside a voice text: one setting for
// the program and the gauge module.
inline constexpr const char* kIvaoTeamSpeakDomain = "ivao.aero";
inline constexpr std::string_view kIvaoTeamSpeakFragment = ".ivao.ae";
static_assert(std::string_view(".ivao.aero").starts_with(kIvaoTeamSpeakFragment) &&
              std::string_view(".ivao.aero").substr(1) == std::string_view(kIvaoTeamSpeakDomain));

// The host of a voice address: without a leading "http://" (any case), cut at
// the first "/" and then at the first ":" (the port), trimmed.
std::string VoiceHostOf(std::string_view address);
// True for a plain host name: labels of letters, digits and inner hyphens
// joined by single dots, none empty, optionally ":" and a port number,
// nothing else. A voice text names its server in free text (an ATIS), and
// "?", "#", "@", a blank or an empty label there would make the URL or the
// command line mean another host (or a path) than the one shown.
bool IsPlainVoiceHost(std::string_view host);
// The warning for a voice host that is not a plain host name, wherever it
// was to be used.
std::string InvalidVoiceHostText(std::string_view host);
// True for a channel text that stays one argument of one command in the
// Roger Wilco command file: no quote, and no "/" after a blank (control
// characters, which are dropped, do not count) that would start a command.
bool IsPlainVoiceChannel(std::string_view channel);
// True for a voice text that can be joined: a plain host name, "/", and a
// channel of printable characters, maxChars in all at most.
bool IsPlausibleVoiceText(std::string_view voice, std::size_t maxChars);
// True when host (the part of a voice text before its "/") is a plain host
// name whose whole name is the IVAO TeamSpeak domain or a name inside it.
bool IsIvaoTeamSpeakHost(std::string_view host);

// Percent-encoding of every byte outside A-Z, a-z, 0-9 and "._~-", so that a
// value stays one value in the URL and the URL one argument for the shell.
std::string EncodeUrlValue(std::string_view value);

// The whole content of tmp.rwc: "/join1 " + target, CR LF. Control
// characters are dropped so the file never holds a second command.
std::string RogerWilcoJoinFile(std::string_view target);
// "teamspeak://" + host + "?nickname=" ... "?channel=" + channel; empty values
// stay empty after their keys. Every value is encoded (EncodeUrlValue); so is
// a host that is not a plain host name, which callers refuse beforehand.
std::string TeamSpeakJoinUrl(std::string_view host, std::string_view nickname, std::string_view login,
                             std::string_view password, std::string_view channel);

}  // namespace orvalink
