// Status data of any shape through the parser (every mode, every network
// number, the warning answers), then the post-load analysis and a paint of
// the map over it, at a view the input chooses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Analysis.h"
#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "data/StatusParser.h"
#include "map/MapPainter.h"
#include "tests/fakes/MapTestCanvas.h"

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

// A small map of the loaded data with every layer on, in a view made of
// four input bytes (any size and place, across the date line or the poles).
void PaintMap(const TNetworkData& data, const TWorkLists& lists, const std::uint8_t* view)
{
    static const TWorldMap world;
    static TMapPainter painter;
    static TMapHitGrid grid;
    static test::TMapTestCanvas canvas(96, 64, 0, false);
    if (grid.Columns() == 0) grid.Allocate(96, 64);
    TMapScene scene;
    scene.data = &data;
    scene.lists = &lists;
    scene.world = &world;
    scene.layers = TMapLayers::FromString("111111111");
    scene.screenWidth = 96;
    TMapViewState state;
    TMapViewHistory history;
    const std::int32_t left = (view[0] - 128) * 4000, top = (view[1] - 128) * 700;
    state.SetView({left, top, left + view[2] * view[2] * 6 + 1, top - view[3] * view[3] * 3 - 1});
    painter.Paint(scene, state, history, canvas, grid, 96, 64);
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
    if (size < 6) return 0;
    const int mode = 1 + bytes[0] % 3;
    const int network = bytes[1] % 6;  // 0 and 5 are not networks
    const std::uint8_t* view = bytes + 2;
    const std::string text(reinterpret_cast<const char*>(bytes) + 6, size - 6);

    TNetworkData data;
    data.CurrentNetwork = network;
    data.ShownNetwork = bytes[0] & 0x80 ? network : 2;
    data.MapMark = bytes[1] >> 4;
    NullDataProcessingView nullView;
    ScriptedHost host;
    host.answer = (bytes[0] >> 2) % 3;
    FixedClock clock(FixedClock::At(DateTime{2026, 12, 12, 12, 0, 0, 0}, -60));
    StatusParseSettings settings;
    settings.ShowPrefiled = bytes[0] >> 4 & 1;
    settings.ShowRobotPilots = bytes[0] >> 5 & 1;
    settings.ExtraRW = bytes[0] & 0x40 ? "x" : "extra.net:Home:Mine:1";
    StatusParser parser{data, nullView, host, clock, settings, std::string()};
    int server = 1;
    for (int pass = 0; pass < 2; ++pass) {
        parser.ParseStatusData(mode, server, text);
        TWorkLists lists;
        IdentifyAtcPositions(data, lists, nullView);
        IdentifyFlights(data, lists, nullView);
        PaintMap(data, lists, view);
    }
    ExtractVoiceChannel(text);
    return 0;
}
