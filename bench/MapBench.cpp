#include "bench/MapBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchTool.h"
#include "data/Analysis.h"
#include "map/MapPainter.h"
#include "map/MapRegions.h"
#include "tests/fakes/StatusGenerator.h"

namespace orvalink::bench {
namespace {

constexpr int kControllers = 300;

// A network of exactly `pilots` pilot rows and kControllers controller rows,
// parsed and analysed as a load would be.
bool LoadNetwork(int pilots, const std::string& file, TNetworkData& data, TWorkLists& lists)
{
    // The generator makes about one controller in eight clients.
    const int clients = std::max(pilots + pilots / 5, 3000);
    if (!WriteWholeFile(file, GenerateStatusFile(clients, 11))) return false;
    NullDataProcessingView view;
    AcceptingHost host;
    data = TNetworkData();
    data.CurrentNetwork = 2;
    StatusParser parser{data, view, host, SystemClock(), StatusParseSettings{}, file};
    int server = 1;
    parser.ParseStatusFile(2, server);
    if (data.PilotCount < pilots || data.AtcCount < kControllers) {
        std::fprintf(stderr, "generated network too small: %d pilots, %d controllers\n", data.PilotCount, data.AtcCount);
        return false;
    }
    data.PilotCount = pilots;
    data.AtcCount = kControllers;
    data.TrimTables();
    IdentifyAtcPositions(data, lists, view);
    IdentifyFlights(data, lists, view);
    return true;
}

double MedianMs(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

}  // namespace

int RunMapBench(const std::vector<std::string>& args, const MapBenchSurfaceMaker& makeSurface)
{
    const std::string dir = OptionValue(args, "--refdata", "refdata");
    int repeat = 20, width = 1280, height = 1024;
    if (!SafeStrToInt(OptionValue(args, "--repeat", "20"), repeat) || repeat < 1) repeat = 20;
    const std::string size = OptionValue(args, "--size", "1280x1024");
    const std::size_t cross = size.find('x');
    if (cross == std::string::npos || !SafeStrToInt(size.substr(0, cross), width) ||
        !SafeStrToInt(size.substr(cross + 1), height) || width < 1 || height < 1) {
        std::fprintf(stderr, "bad --size %s\n", size.c_str());
        return 2;
    }
    if (!LoadReference(dir)) return 1;
    TWorldMap world;
    if (ReadWorldMap(dir + "/Worldmap.dat", world) != WorldMapReadResult::Ok) {
        std::fprintf(stderr, "cannot read %s/Worldmap.dat\n", dir.c_str());
        return 1;
    }
    const std::string file = (std::filesystem::temp_directory_path() / "orvalink-bench-map.txt").string();
    const std::vector<std::string> regions = BuildMapRegionList(CountryNames);
    std::printf("airports %zu\nfir_boundaries %zu\nworld_polygons %zu\n", AirportCodes.size(), FirBoundaries.size(),
                world.polygons.size());
    for (int pilots : {1000, 5000}) {
        TNetworkData data;
        TWorkLists lists;
        if (!LoadNetwork(pilots, file, data, lists)) return 1;
        TMapScene scene;
        scene.data = &data;
        scene.lists = &lists;
        scene.world = &world;
        scene.layers = TMapLayers::FromString(OptionValue(args, "--layers", "111111111"));
        scene.screenWidth = width;
        TMapHitGrid grid;
        grid.Allocate(width, height);
        TMapPainter painter;
        const std::unique_ptr<MapBenchSurface> surface = makeSurface(width, height);
        if (!surface) {
            std::fprintf(stderr, "cannot make a %dx%d surface\n", width, height);
            return 1;
        }
        for (const auto& [name, position] : {std::pair{"world", 0}, std::pair{"europe", 4}}) {
            TMapViewState view;
            TMapViewHistory history;
            std::vector<double> times;
            for (int i = 0; i <= repeat; ++i) {
                view.SetView(RegionRect(regions, position));
                surface->Clear(scene.display.SeaColor);
                const auto start = std::chrono::steady_clock::now();
                painter.Paint(scene, view, history, surface->Canvas(), grid, width, height);
                const auto stop = std::chrono::steady_clock::now();
                if (i > 0) times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            }
            std::printf("pilots %d controllers %d view %s ms_per_paint %s\n", data.PilotCount, data.AtcCount, name,
                        FormatFixed(MedianMs(times), 3).c_str());
        }
    }
    DeleteFileAt(file);
    return 0;
}

}  // namespace orvalink::bench
