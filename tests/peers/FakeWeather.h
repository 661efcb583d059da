// The weather side of the fake network: METARs by station (from a NOAA
// cycle file given on the command line, or a small built-in set, and made-up
// ones for every other airport of the reference data when asked), the
// networks' weather pages (one or many METARs by code, prefix or "ALL"),
// NOAA's station pages for METAR, TAF and short-term TAF (one report in
// HTML, or the not-found page), and the hourly cycle directory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fakeweather {

// The latest report of every station, by code.
inline std::map<std::string, std::string>& Reports() {
    static std::map<std::string, std::string> reports;
    return reports;
}
// The cycle file served under every "NNZ.TXT" name.
inline std::string& CycleText() {
    static std::string text;
    return text;
}

inline std::string TrimmedLine(const std::string& line) {
    std::size_t a = 0, b = line.size();
    while (a < b && static_cast<unsigned char>(line[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(line[b - 1]) <= ' ') --b;
    return line.substr(a, b - a);
}

// Reads the cycle file (LF or CR LF) into the station table; without one a
// few stations of Europe and the US stand in.
inline void Load(const std::string& cyclePath) {
    std::string text;
    if (!cyclePath.empty()) {
        std::ifstream in(cyclePath, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (text.empty())
        text = "2026/12/09 18:50\nEDDF 091850Z 26012KT 9999 FEW035 11/05 Q1013\n\n"
               "2026/12/09 18:50\nEDDM 091850Z 24005KT 0800 FG VV002 05/05 Q1014\n\n"
               "2026/12/09 18:50\nEGLL 091850Z 22030G45KT 9999 BKN012 09/07 Q1008\n\n"
               "2026/12/09 18:50\nLFMN 091850Z 09005KT CAVOK 15/08 Q1020\n\n"
               "2026/12/09 18:51\nKJFK 091851Z 31010KT 10SM +TSRA BKN030CB 05/M05 A2990\n\n";
    CycleText() = text;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = TrimmedLine(text.substr(at, end - at));
        at = end + 1;
        if (line.size() < 4 || (line.size() >= 5 && line[4] == '/') || line.find("Z NIL") != std::string::npos) continue;
        Reports()[line.substr(0, 4)] = line;
    }
}

// A plausible METAR for an airport at a latitude, observed at dayTime
// ("DDHHMM"): the same code always gets the same weather, milder towards the
// equator. For the airports a cycle file does not hold.
inline std::string MadeUpReport(const std::string& code, double latitude, const std::string& dayTime) {
    std::uint32_t h = 2166136261u;
    for (char c : code) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    const auto pick = [&h](int n) {
        h = h * 1103515245u + 12345u;
        return static_cast<int>((h >> 8) % static_cast<std::uint32_t>(n));
    };
    // "M05", "12"; "005", "120".
    const auto temperatureText = [](int v) {
        return (v < 0 ? "M" : "") + std::string(std::abs(v) < 10 ? "0" : "") + std::to_string(std::abs(v));
    };
    const auto threeDigits = [](int v) {
        return std::string(v < 100 ? "0" : "") + (v < 10 ? "0" : "") + std::to_string(v);
    };
    const char* const kWeather[] = {"6000 -RA", "4000 BR", "8000 -SHRA"};
    const char* const kCover[] = {"FEW", "SCT", "BKN"};
    const int wind = (pick(36) + 1) * 10, speed = pick(16) + 2;
    const int weather = pick(10);
    const int cover = pick(3), base = pick(36) + 10;
    const int temperature = static_cast<int>(28 - 0.45 * std::abs(latitude)) + pick(7) - 3;
    const int dewPoint = temperature - pick(8) - 1;
    const int qnh = 1005 + pick(21);
    return code + " " + dayTime + "Z " + threeDigits(wind) + (speed < 10 ? "0" : "") + std::to_string(speed) + "KT " +
           (weather < 7 ? "9999" : kWeather[weather - 7]) + " " + kCover[cover] + threeDigits(base) + " " +
           temperatureText(temperature) + "/" + temperatureText(dewPoint) + " Q" + std::to_string(qnh);
}

// Gives every airport (codes and "+051.477500-000.461389" positions of the
// reference data) without a report of its own a made-up one, so a request
// for any airport or country answers as the networks' pages do; the reports
// there already are dated dayTime too, so all of them are current. The
// cycle file then holds every report under the date line ("2026/12/09
// 18:50"), so the NOAA region requests find every airport as well.
inline void AddAirportReports(const std::vector<std::string>& codes, const std::vector<std::string>& positions,
                              const std::string& dayTime, const std::string& dateLine) {
    for (auto& [code, report] : Reports())
        if (report.size() > 12 && report[11] == 'Z') report.replace(5, 6, dayTime);
    for (std::size_t i = 0; i < codes.size() && i < positions.size(); ++i) {
        const std::string& code = codes[i];
        if (code.size() != 4 || Reports().count(code)) continue;
        Reports()[code] = MadeUpReport(code, std::atof(positions[i].substr(0, 11).c_str()), dayTime);
    }
    std::string cycle;
    for (const auto& [code, report] : Reports()) cycle += dateLine + "\n" + report + "\n\n";
    CycleText() = cycle;
}

// Every METAR whose code begins with the request ("ALL": every one), one
// a line with the given line end.
inline std::string NetworkPage(const std::string& request, const std::string& lineEnd) {
    std::string out;
    for (const auto& [code, report] : Reports())
        if (request == "ALL" || code.compare(0, request.size(), request) == 0) out += report + lineEnd;
    return out;
}

inline std::string NotFoundPage(const std::string& code) {
    return "<HTML>\r\n<HEAD><TITLE>Weather Data</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n"
           "<H2>No current data were found for the station " + code + ".</H2>\r\n<HR>\r\n</BODY></HTML>\r\n";
}

inline std::string StationPage(const std::string& what, const std::string& report) {
    return "<HTML>\r\n<HEAD><TITLE>Weather Data</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n"
           "<FONT FACE=\"Arial,Helvetica\" SIZE=-1>The " + what + " is:</FONT>\r\n<PRE><FONT FACE=\"Courier\" SIZE=\"5\">\r\n" +
           report + "\r\n</FONT></PRE>\r\n<hr>\r\n<A HREF=\"/\">Back</A>\r\n</BODY></HTML>\r\n";
}

// The NOAA station pages: "metar", "taf" or "staf" for code.
inline std::string NoaaPage(const std::string& kind, const std::string& code) {
    const auto found = Reports().find(code);
    if (code.size() != 4 || found == Reports().end()) return NotFoundPage(code);
    if (kind == "metar") return StationPage("observation", found->second);
    const std::string time = found->second.substr(5, 6);
    const std::string day = time.substr(0, 2);
    // A forecast over several lines, as the service formats it.
    return StationPage("forecast", code + " " + time + "Z " + day + "18/" + day + "24 25010KT 9999 SCT030\r\n"
                                       "      TEMPO " + day + "18/" + day + "22 4000 SHRA\r\n"
                                       "      PROB30 TEMPO " + day + "20/" + day + "23 TSRA BKN020CB\r\n"
                                       "      BECMG " + day + "22/" + day + "24 VRB03KT" +
                                       (kind == "taf" ? " FM" + day + "2300 18005KT CAVOK" : std::string()));
}

// The value of a query key ("?id=ED" gives "ED" for "id"), empty when absent.
inline std::string QueryValue(const std::string& path, const std::string& key) {
    const std::size_t q = path.find("?" + key + "=");
    if (q == std::string::npos) return std::string();
    const std::size_t from = q + key.size() + 2;
    return path.substr(from, path.find('&', from) - from);
}

}  // namespace fakeweather
