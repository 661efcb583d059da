#include "simlink/VoiceHandOver.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {

namespace {

constexpr std::size_t kMaxHostName = 253;
constexpr std::size_t kMaxPortDigits = 5;

// Control characters would let a crafted name start a new line or hide text.
std::string WithoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= ' ') out += c;
    return out;
}

constexpr std::size_t kMaxLabel = 63;

bool IsLabelChar(char c) { return IsAsciiDigit(c) || IsAsciiLetter(c) || c == '-'; }

// One dot-separated part of a host name.
bool IsHostLabel(std::string_view label) {
    // A label has 1 to 63 letters, digits or hyphens, and does not start or end with a hyphen.
    return !label.empty() && label.size() <= kMaxLabel && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), IsLabelChar);
}

}  // namespace

std::string VoiceHostOf(std::string_view address) {
    std::string_view rest = TrimView(address);
    if (rest.size() >= 7 && SameText(rest.substr(0, 7), "http://")) rest.remove_prefix(7);
    rest = rest.substr(0, rest.find('/'));
    rest = rest.substr(0, rest.find(':'));
    return Trim(rest);
}

bool IsPlainVoiceHost(std::string_view host) {
    const std::size_t colon = host.find(':');
    const std::string_view name = host.substr(0, colon);
    // The whole name is limited to 253 characters before its labels are checked.
    if (name.empty() || name.size() > kMaxHostName) return false;
    // Each dot-separated label is checked, so an empty label from a leading, trailing or doubled
    // dot fails the whole name.
    for (std::size_t at = 0;;) {
        const std::size_t dot = name.find('.', at);
        if (!IsHostLabel(name.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at)))
            return false;
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    if (colon == std::string_view::npos) return true;
    const std::string_view port = host.substr(colon + 1);
    // The port must be one to five digits; its value is not checked, so "99999" passes.
    return !port.empty() && port.size() <= kMaxPortDigits && std::all_of(port.begin(), port.end(), IsAsciiDigit);
}

std::string InvalidVoiceHostText(std::string_view host) {
    return "The voice server " + std::string(host) + " is not a valid host name";
}

bool IsPlainVoiceChannel(std::string_view channel) {
    const std::string kept = WithoutControls(channel);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Control characters are removed first; then any quote, or a slash right after a space,
        // refuses the channel.
        if (kept[i] == '"' || kept[i] == '\'') return false;
        if (kept[i] == '/' && i > 0 && kept[i - 1] == ' ') return false;
    }
    return true;
}

bool IsPlausibleVoiceText(std::string_view voice, std::size_t maxChars) {
    const std::size_t slash = voice.find('/');
    // Example: "host/" fails because the channel after the first slash is empty, while
    // "host/Lobby" goes on to the host and channel checks.
    if (voice.size() > maxChars || slash == std::string_view::npos || slash + 1 == voice.size()) return false;
    const std::string_view channel = voice.substr(slash + 1);
    // The channel may hold any byte from a space up, except DEL.
    const auto printable = [](char c) { return static_cast<unsigned char>(c) >= ' ' && c != '\x7F'; };
    return IsPlainVoiceHost(voice.substr(0, slash)) && std::all_of(channel.begin(), channel.end(), printable);
}

bool IsIvaoTeamSpeakHost(std::string_view host) {
    if (!IsPlainVoiceHost(host)) return false;
    // The port is cut off and the name upper-cased, so the comparison ignores letter case.
    const std::string name = UpperCase(host.substr(0, host.find(':')));
    const std::string domain = UpperCase(kIvaoTeamSpeakDomain);
    // Example: for a domain d, both d itself and any "sub.d" match, but "xd" does not, because a
    // dot is required before the domain.
    return name == domain || EndsWith(name, "." + domain);
}

std::string EncodeUrlValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        // Letters, digits and . _ ~ - are kept; every other byte becomes % and two uppercase hex
        // digits, so a space becomes %20.
        if (IsAsciiDigit(c) || IsAsciiLetter(c) || c == '.' || c == '_' || c == '~' || c == '-') {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string RogerWilcoJoinFile(std::string_view target) {
    // Control characters are removed, so the target cannot add a line to the file beyond the one
    // ended by CR LF.
    return "/join1 " + WithoutControls(target) + "\r\n";
}

std::string TeamSpeakJoinUrl(std::string_view host, std::string_view nickname, std::string_view login,
                             std::string_view password, std::string_view channel) {
    std::string url = "teamspeak://";
    // A plain host, port included, goes in as it is; any other host text is percent-encoded.
    url += IsPlainVoiceHost(host) ? std::string(host) : EncodeUrlValue(host);
    // Every parameter, the first one included, follows a "?".
    url += "?nickname=" + EncodeUrlValue(nickname);
    url += "?loginname=" + EncodeUrlValue(login);
    url += "?password=" + EncodeUrlValue(password);
    url += "?channel=" + EncodeUrlValue(channel);
    return url;
}

}  // namespace orvalink
