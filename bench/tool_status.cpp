// orvalink-bench status FILE [--refdata DIR] [--repeat N]
//   Loads the reference files, parses FILE as an opened status data file and
//   runs the post-load analysis, N times; prints the counts of the last run
//   and the median time of one run.
// orvalink-bench statusgen CLIENTS OUTFILE [--refdata DIR] [--seed S]
//   Writes a synthetic status file of CLIENTS clients.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchCommand.h"
#include "bench/BenchTool.h"
#include "tests/fakes/StatusGenerator.h"
#include "data/Analysis.h"
#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "data/StatusParser.h"

namespace {

using namespace orvalink;

using bench::AcceptingHost;
using bench::LoadReference;
using bench::OptionValue;

int RunStatus(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fprintf(stderr, "usage: status FILE [--refdata DIR] [--repeat N]\n");
        return 2;
    }
    const std::string file = args[0];
    int repeat = 1;
    // An unparsable or below-1 --repeat value falls back to 1.
    if (!SafeStrToInt(OptionValue(args, "--repeat", "1"), repeat) || repeat < 1) repeat = 1;
    // Reference data must load before any parsing; a failure exits with 1.
    if (!LoadReference(OptionValue(args, "--refdata", "refdata"))) return 1;
    if (!FileExists(file)) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }

    NullDataProcessingView view;
    AcceptingHost host;
    std::vector<double> times;
    TNetworkData data;
    int result = 0;
    for (int i = 0; i < repeat; ++i) {
        // Data is reset on each run, so counts come from one parse rather than adding up. After
        // the loop, data holds the last run.
        data = TNetworkData();
        // Network 2 is used throughout: CurrentNetwork, the first argument of ParseStatusFile, and
        // VoiceServerCountOf all take 2.
        data.CurrentNetwork = 2;
        TWorkLists lists;
        StatusParser parser{data, view, host, SystemClock(), StatusParseSettings{}, file};
        int server = 1;
        // The clock starts after the parser is built, so constructing it is not measured. The two
        // identification passes are measured with the parse.
        const auto start = std::chrono::steady_clock::now();
        result = parser.ParseStatusFile(2, server);
        IdentifyAtcPositions(data, lists, view);
        IdentifyFlights(data, lists, view);
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    // With an odd count the median is the middle time; with an even count it is the mean of the
    // two middle ones. Sorted times 3, 5, 8, 9 give (5 + 8) / 2 = 6.5 ms.
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2 ? times[times.size() / 2]
                                           : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    // All counts and the result are from the last run only.
    std::printf("servers %d\npilots %d\ncontrollers %d\nvoiceservers %d\nresult %d\nms_per_run %s\n", data.ServerCount,
                data.PilotCount, data.AtcCount, VoiceServerCountOf(data, 2), result, FormatFixed(median, 3).c_str());
    return 0;
}

int RunStatusGen(const std::vector<std::string>& args)
{
    int clients = 0;
    // CLIENTS must parse as a non-negative integer and OUTFILE must follow it. Zero clients is
    // accepted.
    if (args.size() < 2 || !SafeStrToInt(args[0], clients) || clients < 0) {
        std::fprintf(stderr, "usage: statusgen CLIENTS OUTFILE [--refdata DIR] [--seed S]\n");
        return 2;
    }
    int seed = 1;
    SafeStrToInt(OptionValue(args, "--seed", "1"), seed);
    if (!LoadReference(OptionValue(args, "--refdata", "refdata"))) return 1;
    // The seed is converted to an unsigned 32-bit value, so a seed of -1 becomes 4294967295.
    if (!WriteWholeFile(args[1], bench::GenerateStatusFile(clients, static_cast<std::uint32_t>(seed)))) {
        std::fprintf(stderr, "cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

// Every table row and work list after one parse and analysis, one line each,
// for comparing the results of two builds byte for byte.
int RunStatusDump(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fprintf(stderr, "usage: statusdump FILE [--refdata DIR]\n");
        return 2;
    }
    if (!LoadReference(OptionValue(args, "--refdata", "refdata"))) return 1;
    NullDataProcessingView view;
    AcceptingHost host;
    TNetworkData data;
    data.CurrentNetwork = 2;
    TWorkLists lists;
    // The same parse and analysis as status, once and untimed, so two builds given the same file
    // can be compared line by line.
    StatusParser parser{data, view, host, SystemClock(), StatusParseSettings{}, args[0]};
    int server = 1;
    const int result = parser.ParseStatusFile(2, server);
    IdentifyAtcPositions(data, lists, view);
    IdentifyFlights(data, lists, view);
    std::printf("result %d\n", result);
    // Prints rows from index 1 up to count, also bounded by the vector size. Row 0 is never
    // printed, and a count larger than the table is cut short.
    auto table = [](const char* name, const std::vector<std::vector<std::string>>& rows, int count) {
        for (int r = 1; r <= count && static_cast<size_t>(r) < rows.size(); ++r) {
            std::printf("%s", name);
            for (const std::string& cell : rows[static_cast<size_t>(r)]) std::printf("|%s", cell.c_str());
            std::printf("\n");
        }
    };
    table("server", data.ServerData, data.ServerCount);
    table("pilot", data.PilotData, data.PilotCount);
    table("atc", data.AtcData, data.AtcCount);
    // Voice servers are printed from index 1 up to the count for network 2, each as one "voice"
    // line.
    for (int v = 1; v <= VoiceServerCountOf(data, 2); ++v) {
        std::printf("voice");
        for (const std::string& cell : data.VoiceServers[2][static_cast<size_t>(v)]) std::printf("|%s", cell.c_str());
        std::printf("\n");
    }
    // Each work list prints on one line: its name, then its entries, each preceded by |. An empty
    // list still prints its name.
    const std::pair<const char*, const std::vector<std::string>*> listsShown[] = {
        {"countries", &lists.TrafficCountries}, {"marks", &lists.TrafficCountryMarks},
        {"airports", &lists.TrafficAirports},   {"airportcountries", &lists.TrafficAirportCountries},
        {"firs", &lists.TrafficFirs},           {"uirs", &lists.MannedUirs},
        {"keys", &lists.OverviewKeys},          {"keystates", &lists.OverviewKeyStates}};
    for (const auto& [name, list] : listsShown) {
        std::printf("%s", name);
        for (const std::string& entry : *list) std::printf("|%s", entry.c_str());
        std::printf("\n");
    }
    return 0;
}

// The three commands register under their names during static initialization.
const bench::Command regStatus("status", "FILE [--refdata DIR] [--repeat N]", &RunStatus);
const bench::Command regDump("statusdump", "FILE [--refdata DIR]", &RunStatusDump);
const bench::Command regGen("statusgen", "CLIENTS OUTFILE [--refdata DIR] [--seed S]", &RunStatusGen);

}  // namespace
