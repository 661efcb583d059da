/*
 * Times TMapPainter::Paint on generated networks of several sizes, painting a world view and a
 * Europe view on each. RunMapBench reads the options and, with --compare, reads the figures of an
 * earlier run. It then loads the reference files and the world map. For each pilot count it calls
 * LoadNetwork, which writes a status file to a temporary path, parses it, trims it and analyses it
 * as a load would. Each view is painted repeat + 1 times on a surface from the caller's maker, and
 * the median and fastest times of the timed paints are printed. With --calls, CallTimer sits
 * between the painter and the surface's canvas; NullCanvas, behind NullSurface, only measures
 * text.
 */
#include "bench/MapBench.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchTool.h"
#include "data/Analysis.h"
#include "map/MapPainter.h"
#include "map/MapRegions.h"
#include "tests/fakes/MapTestCanvas.h"
#include "tests/fakes/StatusGenerator.h"

namespace orvalink::bench {
namespace {

// Every network is trimmed to exactly this many controller rows, so the reported keys and any
// compared figures stay comparable.
constexpr int kControllers = 300;

// A network of exactly `pilots` pilot rows and kControllers controller rows,
// parsed and analysed as a load would be.
bool LoadNetwork(int pilots, const std::string& file, TNetworkData& data, TWorkLists& lists)
{
    // The generator makes about one controller in eight clients.
    const int clients = std::max(pilots + pilots / 5, 3000);
    // Example: 1,000 pilots ask for max(1200, 3000) = 3000 clients, and 5,000 pilots ask for 6000;
    // the floor leaves room for 300 controllers in small networks.
    if (!WriteWholeFile(file, GenerateStatusFile(clients, 11))) return false;
    NullDataProcessingView view;
    AcceptingHost host;
    // The previous network's rows would otherwise remain, because the caller's data is reused
    // across pilot counts.
    data = TNetworkData();
    data.CurrentNetwork = 2;
    StatusParser parser{data, view, host, SystemClock(), StatusParseSettings{}, file};
    int server = 1;
    parser.ParseStatusFile(2, server);
    // Trimming can only shrink the tables, so a generated file with too few rows of either kind
    // ends the run with exit code 1.
    if (data.PilotCount < pilots || data.AtcCount < kControllers) {
        std::fprintf(stderr, "generated network too small: %d pilots, %d controllers\n", data.PilotCount, data.AtcCount);
        return false;
    }
    // The counts are set to exactly the requested figures first; TrimTables runs after them, so
    // the tables are cut to these counts before any analysis sees them.
    data.PilotCount = pilots;
    data.AtcCount = kControllers;
    data.TrimTables();
    // Analysis runs after trimming, so only the kept rows are identified and painted.
    IdentifyAtcPositions(data, lists, view);
    IdentifyFlights(data, lists, view);
    return true;
}

// Passes every call on and adds up, per kind of call, how many were made and
// the time they took (--calls).
class CallTimer : public IMapCanvas {
public:
    // Holds a reference only, so the wrapped canvas (the surface's) must outlive the timer.
    explicit CallTimer(IMapCanvas& inner) : inner_(inner) {}
    void SetPen(const TMapPen& pen) override { Time(0, [&] { inner_.SetPen(pen); }); }
    void SetBrush(const TMapBrush& brush) override { Time(1, [&] { inner_.SetBrush(brush); }); }
    void SetFont(const TMapFont& font) override { Time(2, [&] { inner_.SetFont(font); }); }
    void Polygon(const TMapPoint* points, int count) override
    {
        // Only Polygon and Polyline add to points_; the other kinds keep a point count of zero.
        points_[3] += count;
        Time(3, [&] { inner_.Polygon(points, count); });
    }
    void Polyline(const TMapPoint* points, int count) override
    {
        points_[4] += count;
        Time(4, [&] { inner_.Polyline(points, count); });
    }
    void Rectangle(int l, int t, int r, int b) override { Time(5, [&] { inner_.Rectangle(l, t, r, b); }); }
    void Ellipse(int l, int t, int r, int b) override { Time(6, [&] { inner_.Ellipse(l, t, r, b); }); }
    void TextOut(int x, int y, const std::string& text) override { Time(7, [&] { inner_.TextOut(x, y, text); }); }
    TTextSize TextExtent(const std::string& text) override
    {
        TTextSize size;
        // The result is captured inside the lambda, so the measured time includes the inner call
        // only.
        Time(8, [&] { size = inner_.TextExtent(text); });
        return size;
    }
    void Pixel(int x, int y, TMapColor color) override { Time(9, [&] { inner_.Pixel(x, y, color); }); }
    void DrawIcon(TMapIconSet set, int index, int x, int y) override
    {
        Time(10, [&] { inner_.DrawIcon(set, index, x, y); });
    }
    void Reset()
    {
        // Zeroes all three arrays. RunMapBench calls this before every paint, so Print shows the
        // figures of the last paint alone.
        for (int i = 0; i < kKinds; ++i) count_[i] = points_[i] = 0, ms_[i] = 0;
    }
    void Print() const
    {
        // The order of the names must match the kind numbers passed to Time by the overrides (0
        // for SetPen through 10 for DrawIcon).
        static const char* const names[kKinds] = {"SetPen", "SetBrush", "SetFont", "Polygon", "Polyline", "Rectangle",
                                                  "Ellipse", "TextOut", "TextExtent", "Pixel", "DrawIcon"};
        // Kinds the paint never used are left out of the printout.
        for (int i = 0; i < kKinds; ++i)
            if (count_[i])
                std::printf("  %-10s calls %7ld points %8ld ms %s\n", names[i], count_[i], points_[i],
                            FormatFixed(ms_[i], 3).c_str());
    }

private:
    static constexpr int kKinds = 11;
    template <class Fn>
    void Time(int kind, Fn&& fn)
    {
        // steady_clock is used so that clock adjustments cannot distort the times; each call adds
        // its milliseconds, as a fraction, to the kind's total.
        const auto start = std::chrono::steady_clock::now();
        fn();
        ms_[kind] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++count_[kind];
    }
    IMapCanvas& inner_;
    long count_[kKinds] = {}, points_[kKinds] = {};
    double ms_[kKinds] = {};
};

// Backs NullSurface. It draws nothing but remembers the last font, so TextExtent gives sizes that
// depend on the font in use.
class NullCanvas : public IMapCanvas {
public:
    void SetPen(const TMapPen&) override {}
    void SetBrush(const TMapBrush&) override {}
    void SetFont(const TMapFont& font) override { font_ = font; }
    void Polygon(const TMapPoint*, int) override {}
    void Polyline(const TMapPoint*, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override {}
    TTextSize TextExtent(const std::string& text) override
    {
        // Only the font and the string's length reach the measurement, not its characters.
        return test::TMapTestCanvas::MeasureText(font_, text.size());
    }
    void Pixel(int, int, TMapColor) override {}
    void DrawIcon(TMapIconSet, int, int, int) override {}

private:
    TMapFont font_;
};

// Takes the vector by value, so sorting leaves the caller's times untouched. Example: {3,1,2}
// gives 2, and {4,1,3,2} gives (2+3)/2 = 2.5.
double MedianMs(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

}  // namespace

NullSurface::NullSurface() : canvas_(std::make_unique<NullCanvas>()) {}
NullSurface::~NullSurface() = default;

int RunMapBench(const std::vector<std::string>& args, const MapBenchSurfaceMaker& makeSurface)
{
    const std::string dir = OptionValue(args, "--refdata", "refdata");
    int repeat = 20, width = 1280, height = 1024;
    // A value that is not a number, or is below 1, falls back to 20 paints without an error.
    if (!SafeStrToInt(OptionValue(args, "--repeat", "20"), repeat) || repeat < 1) repeat = 20;
    const std::string size = OptionValue(args, "--size", "1280x1024");
    // Example: "800x600" gives width 800 and height 600. A missing 'x', a part that is not a
    // number, or a size below 1 ends the run with exit code 2.
    const std::size_t cross = size.find('x');
    if (cross == std::string::npos || !SafeStrToInt(size.substr(0, cross), width) ||
        !SafeStrToInt(size.substr(cross + 1), height) || width < 1 || height < 1) {
        std::fprintf(stderr, "bad --size %s\n", size.c_str());
        return 2;
    }
    const bool calls = HasOption(args, "--calls");
    // Another run's figures (this tool's output, from the other canvas) to
    // print the ratio to: key -> median, fastest.
    std::map<std::string, std::pair<double, double>> compared;
    if (const std::string other = OptionValue(args, "--compare", ""); !other.empty()) {
        std::string text;
        if (!ReadWholeFile(other, text)) {
            std::fprintf(stderr, "cannot read %s\n", other.c_str());
            return 1;
        }
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Example: "pilots 1000 controllers 300 view world ms_per_paint 12.345 min_ms 11.900"
            // stores key "pilots 1000 controllers 300 view world" with {12.345, 11.900}. Lines
            // without the marker, such as the --calls rows, are skipped. The 14 is the length of "
            // ms_per_paint ".
            const std::size_t at = line.find(" ms_per_paint ");
            if (at == std::string::npos) continue;
            double median = 0, fastest = 0;
            std::istringstream figures(line.substr(at + 14));
            std::string minLabel;
            // minLabel swallows the "min_ms" word; anything after the second figure, such as an
            // earlier ratio, is ignored.
            figures >> median >> minLabel >> fastest;
            compared[line.substr(0, at)] = {median, fastest};
        }
    }
    if (!LoadReference(dir)) return 1;
    TWorldMap world;
    if (ReadWorldMap(dir + "/Worldmap.dat", world) != WorldMapReadResult::Ok) {
        std::fprintf(stderr, "cannot read %s/Worldmap.dat\n", dir.c_str());
        return 1;
    }
    // One temporary status file is rewritten for each network and deleted after the last one.
    const std::string file = (std::filesystem::temp_directory_path() / "orvalink-bench-map.txt").string();
    const std::vector<std::string> regions = BuildMapRegionList(CountryNames);
    std::printf("airports %zu\nfir_boundaries %zu\nworld_polygons %zu\n", AirportCodes.size(), FirBoundaries.size(),
                world.polygons.size());
    std::vector<int> counts;
    std::vector<std::string> fields;
    const std::string pilotList = OptionValue(args, "--pilots", "1000,5000");
    // The fields are read from index 1, so SplitFields fills them from 1. The limit of the
    // string's length + 1 can never cut the list short. Example: "1000,5000" gives listed = 2,
    // fields[1] = "1000" and fields[2] = "5000".
    const int listed = SplitFields(pilotList, ',', fields, static_cast<int>(pilotList.size()) + 1);
    for (int f = 1; f <= listed; ++f) {
        int n = 0;
        // One bad entry rejects the whole list with exit code 2, before any network is built.
        if (!SafeStrToInt(fields[static_cast<std::size_t>(f)], n) || n < 1) {
            std::fprintf(stderr, "bad --pilots %s\n", pilotList.c_str());
            return 2;
        }
        counts.push_back(n);
    }
    // Each count gets its own network, hit grid, painter and surface; only the world map and the
    // region list are shared.
    for (int pilots : counts) {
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
        // The hit grid covers the full surface size that the painter is given.
        grid.Allocate(width, height);
        TMapPainter painter;
        const std::unique_ptr<MapBenchSurface> surface = makeSurface(width, height);
        if (!surface) {
            std::fprintf(stderr, "cannot make a %dx%d surface\n", width, height);
            return 1;
        }
        // The timer is always built, but it is handed to the painter only with --calls; then the
        // paint times include the timer's own overhead.
        CallTimer timer(surface->Canvas());
        for (const auto& [name, position] : {std::pair{"world", 0}, std::pair{"europe", 4}}) {
            TMapViewState view;
            TMapViewHistory history;
            std::vector<double> times;
            // Example: repeat 20 gives 21 paints. The first one, i == 0, is not recorded, so 20
            // times reach MedianMs and times is never empty.
            for (int i = 0; i <= repeat; ++i) {
                // The view and the surface are reset before the clock starts, so every timed paint
                // starts from the same region on a cleared surface, and clearing is not timed.
                view.SetView(RegionRect(regions, position));
                surface->Clear(scene.display.SeaColor);
                timer.Reset();
                const auto start = std::chrono::steady_clock::now();
                painter.Paint(scene, view, history, calls ? timer : surface->Canvas(), grid, width, height);
                const auto stop = std::chrono::steady_clock::now();
                if (i > 0) times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            }
            // The fastest paint too: on a busy machine it moves least.
            const double median = MedianMs(times), fastest = *std::min_element(times.begin(), times.end());
            // The key is built from the trimmed counts in the same shape the --compare parser
            // splits off, so a run on another canvas with the same options finds matching keys.
            const std::string key = "pilots " + std::to_string(data.PilotCount) + " controllers " +
                                    std::to_string(data.AtcCount) + " view " + name;
            std::printf("%s ms_per_paint %s min_ms %s", key.c_str(), FormatFixed(median, 3).c_str(),
                        FormatFixed(fastest, 3).c_str());
            const auto other = compared.find(key);
            // A ratio is printed only when both stored figures are positive, which avoids dividing
            // by zero. Example: median 6.000 against a stored 12.000 prints ratio 0.50.
            if (other != compared.end() && other->second.first > 0 && other->second.second > 0)
                std::printf(" ratio %s min_ratio %s", FormatFixed(median / other->second.first, 2).c_str(),
                            FormatFixed(fastest / other->second.second, 2).c_str());
            std::printf("\n");
            if (calls) timer.Print();  // of the last paint
        }
    }
    DeleteFileAt(file);
    return 0;
}

}  // namespace orvalink::bench
