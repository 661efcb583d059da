/*
 * Builds the addresses the weather retrieval fetches from. The built-in table comes first, and the
 * networks' locator values can then override its network pages. Each code is checked and
 * percent-encoded before it is appended to a page prefix or to the cycle directory.
 */
#include "weather/WeatherUrls.h"

#include "base/TextUtils.h"

namespace orvalink {

TWeatherUrls DefaultWeatherUrls() {
    TWeatherUrls urls;
    // Slot 0 of Pages stays empty because sources are numbered from 1. The web page and the
    // network page start out with the same prefix.
    urls.Pages[kWeatherVatsimWebPage] = "http://metar.vatsim.net/data/metar.php?id=";
    urls.Pages[kWeatherVatsim] = "http://metar.vatsim.net/data/metar.php?id=";
    urls.Pages[kWeatherIvao] = "http://wx.ivao.aero/network/metar.asp?id=";
    urls.Pages[kWeatherNoaaMetar] = "http://weather.noaa.gov/cgi-bin/mgetmetar.pl?cccc=";
    urls.Pages[kWeatherNoaaTaf] = "http://weather.noaa.gov/cgi-bin/mgettaf.pl?cccc=";
    urls.Pages[kWeatherNoaaShortTaf] = "http://weather.noaa.gov/cgi-bin/mgetstaf.pl?cccc=";
    urls.CycleDirectory = "http://weather.noaa.gov/pub/data/observations/metar/cycles/";
    return urls;
}

void ApplyNetworkWeatherUrls(TWeatherUrls& urls, const std::array<std::string, 5>& networkWeatherUrls) {
    // The VATSIM web page has no locator of its own; it shares VATSIM's.
    const std::string& vatsim = networkWeatherUrls[2].empty() ? networkWeatherUrls[1] : networkWeatherUrls[2];
    // Index 2 takes precedence over index 1 when both are set. If both are empty, both built-in
    // pages stay; an empty index 3 keeps the built-in kWeatherIvao page.
    if (!vatsim.empty()) urls.Pages[kWeatherVatsimWebPage] = urls.Pages[kWeatherVatsim] = vatsim;
    if (!networkWeatherUrls[3].empty()) urls.Pages[kWeatherIvao] = networkWeatherUrls[3];
}

bool IsValidStationCode(std::string_view code) {
    // A valid code has 1 to 4 characters, each an ASCII letter or digit: "EDDF" and "ED" pass,
    // while "ED-F" and "" fail.
    if (code.empty() || code.size() > 4) return code == "ALL";
    for (char c : code)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c)) return false;
    return true;
}

std::string EncodeQueryValue(std::string_view value) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
            continue;
        }
        // Each other byte becomes % plus two upper-case hex digits of its unsigned value, high
        // half first: a space gives "%20" and "/" gives "%2F".
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string WeatherPageUrl(const TWeatherUrls& urls, int number, std::string_view code) {
    // Number 0, or any number above kWeatherSourceCount, gives an empty address instead of an
    // index outside Pages.
    if (number < 1 || number > kWeatherSourceCount) return std::string();
    return urls.Pages[static_cast<std::size_t>(number)] + EncodeQueryValue(code);
}

std::string CycleFileUrl(const TWeatherUrls& urls, std::string_view cycleName) {
    // The cycle name is encoded too, although names such as "07Z" pass through unchanged.
    return urls.CycleDirectory + EncodeQueryValue(cycleName) + ".TXT";
}

}  // namespace orvalink
