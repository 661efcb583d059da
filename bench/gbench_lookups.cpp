// Position lookups with the shipped reference files: the FIR of a position
// and the nearest airport, for batches of 1,000 and 10,000 random clients,
// indexed and (for comparison) by the plain scan.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"

namespace {

class QuietPrompt : public orvalink::IPrompt {
public:
    orvalink::PromptAnswer Show(orvalink::PromptKind, orvalink::PromptButtons, const std::string&) override
    {
        return orvalink::PromptAnswer::Ignore;
    }
};

bool LoadReferenceFiles()
{
    static const bool loaded = [] {
        const std::string dir = std::string(ORVALINK_SOURCE_DIR) + "/refdata/";
        // The database reader writes its log beside the file; read a copy.
        std::string bytes;
        const std::string copy = "/tmp/orvalink-gbench-orvalink.dat";
        if (!orvalink::ReadWholeFile(dir + "orvalink.dat", bytes) || !orvalink::WriteWholeFile(copy, bytes))
            return false;
        QuietPrompt prompt;
        return orvalink::ReadIcaoCodes(copy, prompt, 300) &&
               orvalink::ReadFirBoundaries(dir + "fir.dat") == orvalink::FirReadResult::Ok;
    }();
    return loaded;
}

struct Position {
    std::string lat, lon;
    std::int32_t lat10k, lon10k;
};

// Clients spread like traffic: within `spread` degrees of an airport, and
// every `anywhereEvery`-th one anywhere (0: none).
std::vector<Position> Positions(std::size_t count, double spread = 1.5, std::size_t anywhereEvery = 4)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> lat(-70, 75), lon(-180, 180), near(-spread, spread);
    std::vector<Position> out;
    for (std::size_t i = 0; i < count; ++i) {
        double la = lat(rng), lo = lon(rng);
        const std::string& pos = orvalink::AirportPositions.empty()
                                     ? std::string()
                                     : orvalink::AirportPositions[rng() % orvalink::AirportPositions.size()];
        double alat = 0, alon = 0;
        if ((anywhereEvery == 0 || i % anywhereEvery != 0) && pos.size() == 22 && orvalink::TryParseDecimal(pos.substr(0, 11), alat) &&
            orvalink::TryParseDecimal(pos.substr(11), alon)) {
            la = alat + near(rng);
            lo = alon + near(rng);
        }
        out.push_back({orvalink::FormatFixed(la, 5), orvalink::FormatFixed(lo, 5), orvalink::RoundToInt(la * 10000),
                       orvalink::RoundToInt(lo * 10000)});
    }
    return out;
}

// Runs lookup over a batch of state.range(0) positions per iteration.
template <typename Fn>
void RunBatch(benchmark::State& state, double spread, std::size_t anywhereEvery, Fn lookup)
{
    if (!LoadReferenceFiles()) {
        state.SkipWithError("reference files not found");
        return;
    }
    auto positions = Positions(static_cast<std::size_t>(state.range(0)), spread, anywhereEvery);
    for (auto _ : state)
        for (const Position& p : positions)
            lookup(p);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <std::string (*Lookup)(std::int32_t, std::int32_t)>
void BM_Fir(benchmark::State& state)
{
    RunBatch(state, 1.5, 4, [](const Position& p) { benchmark::DoNotOptimize(Lookup(p.lat10k, p.lon10k)); });
}

template <orvalink::TNearestAirport (*Lookup)(std::string_view, std::string_view, int)>
void BM_Nearest(benchmark::State& state)
{
    RunBatch(state, 1.5, 4, [](const Position& p) { benchmark::DoNotOptimize(Lookup(p.lat, p.lon, 5)); });
}

// Pilots on the ground, as the status parser asks: at an airport.
void BM_NearestOnGround(benchmark::State& state)
{
    RunBatch(state, 0.02, 0,
             [](const Position& p) { benchmark::DoNotOptimize(orvalink::NearestAirportOf(p.lat, p.lon, 5)); });
}

BENCHMARK_TEMPLATE(BM_Fir, orvalink::FirAtPosition)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Fir, orvalink::FirAtPositionLinear)->Arg(1000)->Unit(benchmark::kMillisecond);

// Building the position index once the boundaries are read.
void BM_RebuildFirIndex(benchmark::State& state)
{
    if (!LoadReferenceFiles()) {
        state.SkipWithError("reference files not loaded");
        return;
    }
    for (auto _ : state) orvalink::RebuildFirIndex();
}
BENCHMARK(BM_RebuildFirIndex)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Nearest, orvalink::NearestAirportOf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestOnGround)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Nearest, orvalink::NearestAirportLinear)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
