// The two ways a voice join reaches the user's voice client: the Roger Wilco
// command file and the TeamSpeak URL. The program and the gauge module both
// write them, so the texts are built here, once.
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
// True when the host part of the address is the IVAO TeamSpeak domain or a
// name inside it; text after the host (a channel, a path) never counts.
bool IsIvaoTeamSpeakHost(std::string_view address);

// The whole content of tmp.rwc: "/join1 " + target, CR LF. Control
// characters are dropped so the file never holds a second command.
std::string RogerWilcoJoinFile(std::string_view target);
// "teamspeak://" + host + "?nickname=" ... "?channel=" + channel; empty values
// stay empty after their keys.
std::string TeamSpeakJoinUrl(std::string_view host, std::string_view nickname, std::string_view login,
                             std::string_view password, std::string_view channel);

}  // namespace orvalink
