// Status data of any shape through the parser (every mode, every network
// number, the warning answers) and then the post-load analysis.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Analysis.h"
#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "data/StatusParser.h"

namespace {

using namespace orvalink;

class ScriptedHost : public IStatusLoadHost {
public:
    int answer = 0;
    int AskServerErrorChoice(int, const std::string&, const std::string&) override { return answer; }
    int DownloadStatusData(int&) override { return 2; }
};

void LoadReference()
{
    // Two records share a name (France, LF and TF), as in the real data.
    CountryNames = {"United Kingdom", "Germany", "Greece", "France", "France"};
    CountryCodes = {"EG", "ED", "LG", "LF", "TF"};
    CountryFlags = {"-1", "-1", "-1", "-1", "-1"};
    CountryRegPrefixes = {"G", "D", "SX", "F", "F"};
    CountryCenterWords = {"", "Radar", "", "", ""};
    CountryTimeZones = {"1", "2", "3", "2", "4"};
    AirportCodes = {"EGLL", "EGKK", "EDDF", "LGAV", "TFFR"};
    AirportNames = {"London Heathrow", "London Gatwick", "Frankfurt", "Athens", "Pointe-a-Pitre"};
    AirportPositions = {"+051.477500-000.461389", "+051.148056-000.190278", "+050.033333+008.570556", "bad",
                        "+016.265278-061.531944"};
    AirportAliases = {"", "LGW", "FRA", "", ""};
    AirportFirs = {"EGTT", "EGTT", "EDGG", "LGGG", "TFFF"};
    AirportTimeZones = {"", "", "", "", ""};
    ControlCodes = {"EGTT", "EDGG", "EDWW", "LGGG"};
    ControlNames = {"London", "Langen", "Bremen", "Athens"};
    ControlAliases = {"LON", "", "", "ATH"};
    ControlAltCodes = {"", "", "EDGG", ""};
    UirCodes = {"EURM", "EMPT"};
    UirNames = {"Euro Upper", "Empty"};
    UirMembers = {"EGTT+EDGG+XXXX", ""};
    RebuildReferenceIndex();
    ParseFirBoundaries("EGTT,4,49,-6,56,2,0000000,52,-2\r\n49,-6\r\n56,-6\r\n56,2\r\n49,2\r\n", FirBoundaryList,
                       FirBoundaries);
    RebuildFirIndex();
}

}  // namespace

// The reference data are the same for every input: read once per process.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LoadReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size < 2) return 0;
    const int mode = 1 + bytes[0] % 3;
    const int network = bytes[1] % 6;  // 0 and 5 are not networks
    const std::string text(reinterpret_cast<const char*>(bytes) + 2, size - 2);

    TNetworkData data;
    data.CurrentNetwork = network;
    data.ShownNetwork = bytes[0] & 0x80 ? network : 2;
    data.MapMark = bytes[1] >> 4;
    NullDataProcessingView view;
    ScriptedHost host;
    host.answer = (bytes[0] >> 2) % 3;
    FixedClock clock(FixedClock::At(DateTime{2026, 12, 12, 12, 0, 0, 0}, -60));
    StatusParseSettings settings;
    settings.ShowPrefiled = bytes[0] >> 4 & 1;
    settings.ShowRobotPilots = bytes[0] >> 5 & 1;
    settings.ExtraRW = bytes[0] & 0x40 ? "x" : "extra.net:Home:Mine:1";
    StatusParser parser{data, view, host, clock, settings, std::string()};
    int server = 1;
    for (int pass = 0; pass < 2; ++pass) {
        parser.ParseStatusData(mode, server, text);
        TWorkLists lists;
        IdentifyAtcPositions(data, lists, view);
        IdentifyFlights(data, lists, view);
    }
    ExtractVoiceChannel(text);
    return 0;
}
