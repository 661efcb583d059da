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
#include "tests/ui/ShippedReference.h"

namespace detailstest {

// The shipped refdata/orvalink.dat and fir.dat, read again when another
// test replaced them.
inline bool LoadProgramReference() { return reftest::EnsureShippedReference(); }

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
