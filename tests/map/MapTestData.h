// Small reference data for the map tests: a few airports, countries and
// control positions, and fir.dat boundaries parsed from text, installed into
// the program's globals and removed again by the fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FirBoundaries.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"

namespace orvalink::test {

// "+051.477500-000.461389" style airport position.
std::string AirportPositionText(double lat, double lon);

// Replaces the fir.dat boundaries with the parsed text (which must be good).
void InstallFirText(const std::string& text);

// A pilot row at the position ("lat/lon"), with status and destination.
int AddPilot(TNetworkData& data, const std::string& callsign, const std::string& position,
             const std::string& status = "1", const std::string& destination = "");
int AddController(TNetworkData& data, const std::string& callsign, const std::string& positionCode);

class MapDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Airport code at (lat, lon) degrees, time zone "1".
    static void AddAirport(const std::string& code, double lat, double lon);
};

}  // namespace orvalink::test
