// The status data parser and the post-load analysis with the shipped
// reference files, on synthetic networks of 1,000 and 10,000 clients. (The
// position lookups on their own are in gbench_lookups.cpp.)
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "tests/fakes/StatusGenerator.h"
#include "data/Analysis.h"
#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "data/StatusParser.h"

namespace {

using namespace orvalink;

class QuietPrompt : public IPrompt {
public:
    // Answers Ignore to any prompt the reference reader raises, so loading never stops for a
    // question.
    PromptAnswer Show(PromptKind, PromptButtons, const std::string&) override { return PromptAnswer::Ignore; }
};

// Returns 2 to both the server-error question and the download request.
class RefusingHost : public IStatusLoadHost {
public:
    int AskServerErrorChoice(int, const std::string&, const std::string&) override { return 2; }
    int DownloadStatusData(int&) override { return 2; }
};

bool LoadReference()
{
    // Loaded once per process. A failure is cached too, so every benchmark that needs the files
    // skips.
    static const bool loaded = [] {
        const std::string dir = std::string(ORVALINK_SOURCE_DIR) + "/refdata/";
        std::string bytes;
        const std::string copy = "/tmp/orvalink-gbench-status-orvalink.dat";
        if (!ReadWholeFile(dir + "orvalink.dat", bytes) || !WriteWholeFile(copy, bytes)) return false;
        QuietPrompt prompt;
        return ReadIcaoCodes(copy, prompt, 300) && ReadFirBoundaries(dir + "fir.dat") == FirReadResult::Ok;
    }();
    return loaded;
}

const std::string& StatusFile(int clients)
{
    // Files are cached per client count, so generation with the fixed seed 42 happens once and
    // outside any timed loop. References into the map stay valid as more entries are added.
    static std::map<int, std::string> files;
    auto it = files.find(clients);
    if (it == files.end()) it = files.emplace(clients, bench::GenerateStatusFile(clients, 42)).first;
    return it->second;
}

int Parse(const std::string& bytes, TNetworkData& data)
{
    static NullDataProcessingView view;
    static RefusingHost host;
    // A fixed clock keeps time-dependent results of the parse the same on every run.
    static FixedClock clock(FixedClock::At(DateTime{2026, 12, 12, 12, 0, 0, 0}));
    // Each parse starts from empty data; the network number set here matches the 2 passed to
    // ParseStatusData.
    data = TNetworkData();
    data.CurrentNetwork = 2;
    // The bytes are passed directly, so no file name is given.
    StatusParser parser{data, view, host, clock, StatusParseSettings{}, std::string()};
    int server = 1;
    return parser.ParseStatusData(2, server, bytes);
}

void Analyse(TNetworkData& data, TWorkLists& lists)
{
    static NullDataProcessingView view;
    // The lists are cleared before analysing, so repeated passes over the same data do not build
    // on one another.
    lists.Clear();
    IdentifyAtcPositions(data, lists, view);
    IdentifyFlights(data, lists, view);
    benchmark::DoNotOptimize(lists.OverviewKeys.size());
}

void BM_ParseStatus(benchmark::State& state)
{
    if (!LoadReference()) {
        state.SkipWithError("reference files not loaded");
        return;
    }
    const std::string& bytes = StatusFile(static_cast<int>(state.range(0)));
    TNetworkData data;
    for (auto _ : state) benchmark::DoNotOptimize(Parse(bytes, data));
    // The counts come from the last parse, which the timed loop always leaves in data.
    state.counters["clients"] = data.PilotCount + data.AtcCount;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseStatus)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PostLoadAnalysis(benchmark::State& state)
{
    if (!LoadReference()) {
        state.SkipWithError("reference files not loaded");
        return;
    }
    TNetworkData data;
    // The data is parsed once, outside the loop, so only the analysis is timed.
    Parse(StatusFile(static_cast<int>(state.range(0))), data);
    TWorkLists lists;
    for (auto _ : state) Analyse(data, lists);
}
BENCHMARK(BM_PostLoadAnalysis)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The real sample files, when the shared samples folder is present: the
// figure the speed goal is stated for (a real file, per 1,000 clients).
const char* const kRealSamples[] = {"vatsim-2018-03-22.txt", "ivao-2018-03-21.txt"};

// The sample of the case's number, or false (and the case skipped).
bool ReadSample(benchmark::State& state, std::string& bytes)
{
    // state.range(0) indexes kRealSamples; DenseRange(0, 1) gives cases 0 and 1, one for each
    // entry.
    const std::string path = std::string(ORVALINK_SHARED_DIR) + "/data/samples/" + kRealSamples[state.range(0)];
    if (LoadReference() && ReadWholeFile(path, bytes)) return true;
    state.SkipWithError("reference files or sample not found");
    return false;
}

void RealSampleCase(benchmark::State& state, bool analyse)
{
    std::string bytes;
    if (!ReadSample(state, bytes)) return;
    TNetworkData data;
    // The first parse, outside the loop, gives the client count for the counter. Inside the loop,
    // the parse and, when asked, the analysis are both timed.
    Parse(bytes, data);
    const double clients = data.PilotCount + data.AtcCount;
    TWorkLists lists;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Parse(bytes, data));
        if (analyse) Analyse(data, lists);
    }
    state.counters["clients"] = clients;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// Times the analysis alone on a real sample, parsed once before the loop.
void BM_AnalyseRealSample(benchmark::State& state)
{
    std::string bytes;
    if (!ReadSample(state, bytes)) return;
    TNetworkData data;
    Parse(bytes, data);
    TWorkLists lists;
    for (auto _ : state) Analyse(data, lists);
}
BENCHMARK(BM_AnalyseRealSample)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_ParseRealSample(benchmark::State& state) { RealSampleCase(state, false); }
void BM_ParseAndAnalyseRealSample(benchmark::State& state) { RealSampleCase(state, true); }
BENCHMARK(BM_ParseRealSample)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndAnalyseRealSample)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
