/*
 * Builds inputs for the map tests: airports appended to the global reference lists, pilot and
 * controller rows appended to a TNetworkData, and fir.dat text parsed into the global boundaries.
 * MapDataTest clears both sets of globals before and after each test, so airports or boundaries
 * added in one test never reach the next.
 */
#include "tests/map/MapTestData.h"

#include <cstdio>

namespace orvalink::test {

std::string AirportPositionText(double lat, double lon)
{
    char text[64];
    // Always signed and zero-padded to 11 characters with six decimals: 51.4775 gives +051.477500
    // and -0.461389 gives -000.461389.
    std::snprintf(text, sizeof text, "%+011.6f%+011.6f", lat, lon);
    return text;
}

void InstallFirText(const std::string& text)
{
    std::string error;
    ASSERT_EQ(ParseFirBoundaries(text, FirBoundaryList, FirBoundaries, &error), FirReadResult::Ok) << error;
}

int AddPilot(TNetworkData& data, const std::string& callsign, const std::string& position, const std::string& status,
             const std::string& destination)
{
    // Columns not set here stay empty strings.
    std::vector<std::string> row(kPilotColumns);
    row[pcCallsign] = callsign;
    row[pcPosition] = position;
    row[pcStatus] = status;
    row[pcDestination] = destination;
    return data.AppendPilotRow(std::move(row));
}

int AddController(TNetworkData& data, const std::string& callsign, const std::string& positionCode)
{
    std::vector<std::string> row(kAtcColumns);
    row[acCallsign] = callsign;
    row[acPositionCode] = positionCode;
    return data.AppendAtcRow(std::move(row));
}

void MapDataTest::SetUp()
{
    ClearReferenceData();
    ClearFirBoundaries();
}

void MapDataTest::TearDown()
{
    ClearReferenceData();
    ClearFirBoundaries();
}

void MapDataTest::AddAirport(const std::string& code, double lat, double lon)
{
    AirportCodes.push_back(code);
    AirportNames.push_back(code + " airport");
    AirportPositions.push_back(AirportPositionText(lat, lon));
    AirportAliases.push_back("");
    AirportFirs.push_back("");
    AirportTimeZones.push_back("1");
}

}  // namespace orvalink::test
