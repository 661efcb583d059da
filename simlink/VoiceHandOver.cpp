#include "simlink/VoiceHandOver.h"

#include "base/TextUtils.h"

namespace orvalink {

namespace {

// Control characters would let a crafted name start a new line or hide text.
std::string WithoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= ' ') out += c;
    return out;
}

}  // namespace

std::string VoiceHostOf(std::string_view address) {
    std::string_view rest = TrimView(address);
    if (rest.size() >= 7 && SameText(rest.substr(0, 7), "http://")) rest.remove_prefix(7);
    rest = rest.substr(0, rest.find('/'));
    rest = rest.substr(0, rest.find(':'));
    return Trim(rest);
}

bool IsIvaoTeamSpeakHost(std::string_view address) {
    const std::string host = UpperCase(VoiceHostOf(address));
    const std::string domain = UpperCase(kIvaoTeamSpeakDomain);
    return host == domain || EndsWith(host, "." + domain);
}

std::string RogerWilcoJoinFile(std::string_view target) {
    return "/join1 " + WithoutControls(target) + "\r\n";
}

std::string TeamSpeakJoinUrl(std::string_view host, std::string_view nickname, std::string_view login,
                             std::string_view password, std::string_view channel) {
    std::string url = "teamspeak://";
    url += WithoutControls(host);
    url += "?nickname=" + WithoutControls(nickname);
    url += "?loginname=" + WithoutControls(login);
    url += "?password=" + WithoutControls(password);
    url += "?channel=" + WithoutControls(channel);
    return url;
}

}  // namespace orvalink
