// Synthetic network status data of any size, for benchmarks and scale tests:
// pilots flying between reference airports with flight plans, pilots parked
// at airports without one, controllers at real positions (airports, areas,
// observers), prefiled flights, servers and voice servers. Uses the loaded
// reference lists when there are any, made-up codes otherwise. The same seed
// gives the same file.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"

namespace orvalink::bench {

// One airport for the generator: a code and its decimal latitude and longitude.
struct GeneratedAirport {
    std::string code;
    double lat = 0, lon = 0;
};

// Pairs AirportCodes with AirportPositions by index up to the shorter list. A position must be 22
// characters, latitude in the first 11 and longitude in the rest, and entries that fail to parse
// are dropped.
inline std::vector<GeneratedAirport> GeneratorAirports()
{
    std::vector<GeneratedAirport> out;
    for (size_t i = 0; i < AirportCodes.size() && i < AirportPositions.size(); ++i) {
        const std::string& p = AirportPositions[i];
        double lat = 0, lon = 0;
        if (p.size() != 22 || !TryParseDecimal(p.substr(0, 11), lat) || !TryParseDecimal(p.substr(11), lon)) continue;
        out.push_back({AirportCodes[i], lat, lon});
    }
    // With no usable reference airports it makes 2000 airports from seed 7, so every run gets the
    // same set. Each code is X plus the index in base 26 letters, least significant first; for
    // example, index 27 gives XBBA.
    if (out.empty()) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> lat(-60, 70), lon(-180, 180);
        for (int i = 0; i < 2000; ++i) {
            std::string code = "X";
            for (int k = 0, v = i; k < 3; ++k, v /= 26) code += static_cast<char>('A' + v % 26);
            out.push_back({code, lat(rng), lon(rng)});
        }
    }
    return out;
}

// Every random value comes from one mt19937 drawn in a fixed order, so equal clients and seed give
// equal text within one standard library build. The number of draws varies per client, so changing
// any probability or pick shifts every later client.
inline std::string GenerateStatusFile(int clients, std::uint32_t seed = 1)
{
    std::mt19937 rng(seed);
    // pick(n) draws uniformly from 0..n-1 and needs n of at least 1; the airport list is never
    // empty because of the fallback.
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    const std::vector<GeneratedAirport> airports = GeneratorAirports();
    const char* const servers[] = {"EUROPE-C2", "EUROPE-CW", "USA-E", "USA-W", "CANADA", "AUSTRALIA", "ASIA-SE", "UK-1"};
    const char* const aircraft[] = {"B738", "A320", "B744", "A332", "C172", "B77W", "E190", "CRJ7", "DH8D", "MD11"};
    const char* const atcSuffixes[] = {"_DEL", "_GND", "_TWR", "_APP", "_DEP", "_CTR", "_OBS"};
    auto fixed = [](double v) { return FormatFixed(v, 5); };

    std::string out;
    // About 260 bytes per client plus a fixed allowance are reserved so the string rarely regrows.
    out.reserve(static_cast<size_t>(clients) * 260 + 4096);
    out += "; Synthetic status data\r\n!GENERAL:\r\nVERSION = 8\r\nRELOAD = 2\r\nUPDATE = 20261212120000\r\n";
    out += "ATIS ALLOW MIN = 5\r\nCONNECTED CLIENTS = " + IntToStr(clients) + "\r\n;\r\n!VOICE SERVERS:\r\n";
    for (int i = 1; i <= 12; ++i)
        out += "voice" + IntToStr(i) + ".example.net:Location " + IntToStr(i) + ":Voice " + IntToStr(i) + ":1:R:\r\n";
    out += ";\r\n!CLIENTS:\r\n";
    std::string prefiled;
    for (int c = 0; c < clients; ++c) {
        // Departure and destination are drawn independently and may be the same airport.
        const GeneratedAirport& dep = airports[pick(airports.size())];
        const GeneratedAirport& dest = airports[pick(airports.size())];
        const std::string server = servers[pick(std::size(servers))];
        const std::string id = IntToStr(800000 + c);
        // There are 41 slots so fields 1..40 index directly; slot 0 is unused. Unset fields stay
        // empty, so every line has 40 colon-terminated fields.
        std::vector<std::string> f(41);
        if (chance(0.12)) {
            // A controller at an airport or over an area.
            std::string suffix = atcSuffixes[pick(std::size(atcSuffixes))];
            std::string prefix = dep.code;
            // Only _CTR positions may take their prefix from ControlCodes; all others use the
            // departure code.
            if (suffix == "_CTR" && !ControlCodes.empty()) prefix = ControlCodes[pick(ControlCodes.size())];
            // One in five gets an _N infix, for example XBBA_N_TWR.
            f[1] = prefix + (chance(0.2) ? "_N" : "") + suffix;
            f[3] = "Controller " + id;
            f[4] = "ATC";
            // The frequency runs from 118.000 to 135.999: "1", then 18..35, a dot and three
            // zero-padded digits.
            f[5] = "1" + IntToStr(18 + static_cast<int>(pick(18))) + "." + ZeroPad(static_cast<int>(pick(1000)), 3);
            f[6] = fixed(dep.lat);
            f[7] = fixed(dep.lon);
            f[17] = IntToStr(1 + static_cast<int>(pick(11)));
            f[19] = suffix == "_OBS" ? "0" : IntToStr(1 + static_cast<int>(pick(6)));
            f[20] = IntToStr(suffix == "_CTR" ? 300 : 50);
            // The voice server number 1..12 matches the hosts written under !VOICE SERVERS.
            f[36] = "$ voice" + IntToStr(1 + static_cast<int>(pick(12))) + ".example.net/" + f[1] +
                    "^\xa7" + "Information " + static_cast<char>('A' + pick(26)) + " recorded";
            f[37] = "20261212115500";
        } else {
            const bool parked = chance(0.1);
            // A parked pilot has t 0, which places it at the departure airport, nudged 0.01 in
            // latitude, with field 8 at 100 and field 9 at 0.
            const double t = parked ? 0.0 : std::uniform_real_distribution<double>(0, 1)(rng);
            f[1] = std::string(1, static_cast<char>('A' + pick(26))) + static_cast<char>('A' + pick(26)) +
                   static_cast<char>('A' + pick(26)) + IntToStr(static_cast<int>(pick(9000)) + 100);
            f[3] = chance(0.01) ? "Robot Pilot" : "Pilot " + id;
            f[4] = "PILOT";
            // A moving pilot sits at fraction t along the straight line in latitude and longitude;
            // for example, t 0.5 between (10,20) and (30,40) gives (20,30).
            f[6] = fixed(dep.lat + (dest.lat - dep.lat) * t + (parked ? 0.01 : 0.0));
            f[7] = fixed(dep.lon + (dest.lon - dep.lon) * t);
            f[8] = IntToStr(parked ? 100 : 1000 + static_cast<int>(pick(38000)));
            f[9] = IntToStr(parked ? 0 : 60 + static_cast<int>(pick(460)));
            f[18] = IntToStr(static_cast<int>(pick(7777)));
            // Every moving pilot and about half of the parked ones get a flight plan; the rest
            // leave those fields empty.
            if (!parked || chance(0.5)) {
                f[10] = std::string("T/") + aircraft[pick(std::size(aircraft))] + "/F";
                f[11] = IntToStr(120 + static_cast<int>(pick(380)));
                f[12] = dep.code;
                f[13] = "FL" + IntToStr(100 + static_cast<int>(pick(300)));
                f[14] = dest.code;
                f[22] = chance(0.9) ? "I" : "V";
                f[30] = "/v/ RMK/generated";
                f[31] = "DCT WAYPT" + IntToStr(static_cast<int>(pick(100))) + " DCT";
            }
        }
        f[2] = id;
        f[15] = server;
        // The hour runs from 00 to 11 and the minute from 00 to 59.
        f[38] = "20261212" + ZeroPad(static_cast<int>(pick(12)), 2) + ZeroPad(static_cast<int>(pick(60)), 2) + "00";
        std::string line;
        for (int i = 1; i <= 40; ++i) line += f[static_cast<size_t>(i)] + ":";
        out += line + "\r\n";
        // About 3% of clients, controllers included, also get a prefiled line with the same
        // callsign, id and airports. These lines are collected and written after the servers.
        if (chance(0.03)) {
            prefiled += f[1] + ":" + id + ":::::::" + ":T/B738/F:450:" + dep.code + ":FL350:" + dest.code +
                        ":::::::::::::::::::::::::::\r\n";
        }
    }
    out += ";\r\n!SERVERS:\r\n";
    for (const char* s : servers)
        out += std::string(s) + ":" + LowerCase(s) + ".example.net:Somewhere:" + s + " server:1:\r\n";
    out += ";\r\n!PREFILE:\r\n" + prefiled + ";\r\n; END\r\n";
    return out;
}

}  // namespace orvalink::bench
