// Sorting a pilots list of a large network: the caption column, a text
// column, and the icon column, on rows in random order.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "ui/ListSort.h"

namespace {

orvalink::ListModel MakePilots(int count) {
    // The fixed seed gives the same rows on every run, so results for 1,000 and 5,000 rows stay
    // comparable.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> letter('A', 'Z');
    // Icon values range from -1 to 5.
    std::uniform_int_distribution<int> icon(-1, 5);
    orvalink::ListModel model;
    model.Reserve(static_cast<std::size_t>(count));
    for (int row = 1; row <= count; ++row) {
        std::string callsign;
        for (int i = 0; i < 3; ++i) callsign += static_cast<char>(letter(random));
        // Callsigns can repeat: rows 5 and 1002 both end in 5, and they match if the random
        // letters match too, so ties in the sort are exercised.
        callsign += std::to_string(row % 997);
        std::string airport = "E";
        for (int i = 0; i < 3; ++i) airport += static_cast<char>(letter(random));
        model.Add({"", callsign, "Pilot " + std::to_string(row), airport + " Somewhere", "KJFK New York", "1 h 05 min"},
                  icon(random), row);
    }
    return model;
}

void SortPilots(benchmark::State& state, int column) {
    const orvalink::ListModel source = MakePilots(static_cast<int>(state.range(0)));
    orvalink::ListSortContext context;
    context.list = orvalink::ListId::PilLV1;
    context.column = column;
    for (auto _ : state) {
        // The copy of the unsorted source is made with timing paused, so each iteration times only
        // SortListModel on rows in the same random order.
        state.PauseTiming();
        orvalink::ListModel model = source;
        state.ResumeTiming();
        orvalink::SortListModel(model, context);
        benchmark::DoNotOptimize(model.Items().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Column 0 holds the empty caption cell and the icon, column 1 the callsign, and column 3 the
// airport text.
void BM_SortPilotsByIcon(benchmark::State& state) { SortPilots(state, 0); }
void BM_SortPilotsByCallsign(benchmark::State& state) { SortPilots(state, 1); }
void BM_SortPilotsByDeparture(benchmark::State& state) { SortPilots(state, 3); }

BENCHMARK(BM_SortPilotsByIcon)->Arg(1000)->Arg(5000);
BENCHMARK(BM_SortPilotsByCallsign)->Arg(1000)->Arg(5000);
BENCHMARK(BM_SortPilotsByDeparture)->Arg(1000)->Arg(5000);

}  // namespace
