// Shared by the details-window tests: the program's reference data read
// once, rows built from named cells, and the real status samples parsed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "data/StatusParser.h"
#include "tests/data/StatusTestSupport.h"
#include "tests/support/TestPaths.h"

namespace detailstest {

// Reads refdata/orvalink.dat and fir.dat from a scratch copy (the readers
// write their error log beside the file).
inline bool LoadProgramReference()
{
    // Read again when another test has emptied or replaced the lists since
    // (a main window reads the reference file of its own folder).
    static bool loaded = false;
    static std::size_t airports = 0, controls = 0, airlines = 0;
    if (loaded && orvalink::AirportCodes.size() == airports && orvalink::ControlCodes.size() == controls &&
        orvalink::AirlineNames.size() == airlines)
        return true;
    const std::string folder = testsupport::MakeScratchFolder("details_reference");
    for (const char* name : {"orvalink.dat", "fir.dat"})
        if (!testsupport::WriteFileBytes(folder + name,
                                         testsupport::ReadFileBytes(testsupport::SourcePath(std::string("refdata/") + name))))
            return false;
    statustest::OkPrompt prompt;
    loaded = orvalink::ReadIcaoCodes(folder + "orvalink.dat", prompt, 300) &&
             orvalink::ReadFirBoundaries(folder + "fir.dat") == orvalink::FirReadResult::Ok;
    airports = orvalink::AirportCodes.size();
    controls = orvalink::ControlCodes.size();
    airlines = orvalink::AirlineNames.size();
    return loaded;
}

// A table row of the given width with the named cells set.
inline std::vector<std::string> Row(int columns, const std::map<int, std::string>& cells)
{
    std::vector<std::string> row(static_cast<size_t>(columns));
    for (const auto& [column, text] : cells) row[static_cast<size_t>(column)] = text;
    return row;
}

// A real sample parsed as a user-opened file; false when it is missing.
inline bool ParseSample(const std::string& name, int network, orvalink::TNetworkData& data)
{
    const std::string path = testsupport::SharedPath("data/samples/" + name);
    if (!testsupport::FileExists(path)) return false;
    const std::string work = testsupport::MakeScratchFolder("details_samples") + "orvalink.tmp";
    if (!testsupport::WriteFileBytes(work, testsupport::ReadFileBytes(path))) return false;
    data.CurrentNetwork = network;
    statustest::FakeView view;
    statustest::FakeHost host;
    orvalink::FixedClock clock;
    orvalink::StatusParser parser{data, view, host, clock, orvalink::StatusParseSettings{}, work};
    int server = 1;
    return parser.ParseStatusFile(2, server) == 0;
}

}  // namespace detailstest
