/*
 * Tests ReadIcaoCodes, which loads the reference database into global parallel lists, and the
 * lookups that read those lists: airports, countries, FIR and UIR controls, airlines, aircraft
 * types and time zones. Every test runs between two ClearReferenceData calls, so lists never carry
 * over from one test to the next. Most tests load the fixture database first; others write their
 * own database into a scratch folder. Prompts go through a local ScriptedPrompt that records each
 * kind, button set and text, which is how the tests observe format and fatal errors. Format
 * details are also written to orvalink.err beside the database. The last tests check that the
 * indexed nearest-airport search gives the same answer as the linear scan.
 */
#include "data/ReferenceData.h"

#include <gtest/gtest.h>

#include <random>

#include "data/AuxiliaryUnit.h"
#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

// Answers every prompt with a fixed answer and keeps what was shown.
class ScriptedPrompt : public IPrompt {
public:
    // The default answer is Ok. Tests pass Abort or Ignore to choose how ReadIcaoCodes reacts to
    // its format warning.
    explicit ScriptedPrompt(PromptAnswer answer = PromptAnswer::Ok) : answer_(answer) {}
    PromptAnswer Show(PromptKind kind, PromptButtons buttons, const std::string& text) override
    {
        kinds.push_back(kind);
        buttons_.push_back(buttons);
        texts.push_back(text);
        return answer_;
    }
    // Three parallel vectors with one entry per Show call, in call order.
    std::vector<PromptKind> kinds;
    std::vector<PromptButtons> buttons_;
    std::vector<std::string> texts;

private:
    PromptAnswer answer_;
};

constexpr int kFlagImages = 250;

class ReferenceDataTest : public ::testing::Test {
protected:
    // SetUp clears the lists so that a test filling them by hand starts empty. TearDown clears
    // them so no later test sees leftovers.
    void SetUp() override { ClearReferenceData(); }
    void TearDown() override { ClearReferenceData(); }

    // Loads the fixture database; the lookups below run on it.
    void LoadFixture()
    {
        ScriptedPrompt prompt;
        // A failed ASSERT here only returns from LoadFixture. The calling test goes on and runs
        // its checks on whatever was loaded.
        ASSERT_TRUE(ReadIcaoCodes(testsupport::SourcePath("tests/data/fixtures/orvalink.dat"), prompt, kFlagImages));
        // A clean load shows no prompt; if one appears, its first text is printed.
        ASSERT_TRUE(prompt.texts.empty()) << prompt.texts.front();
    }

    // Writes a database into a fresh folder and returns its path.
    std::string WriteDatabase(const std::string& name, const std::string& text)
    {
        std::string folder = testsupport::MakeScratchFolder(name);
        // The tests later read the log as ExtractFilePath(path) + "orvalink.err", so it lands in
        // this same folder.
        std::string path = folder + "orvalink.dat";
        EXPECT_TRUE(testsupport::WriteFileBytes(path, text));
        return path;
    }
};

// The three mandatory sections with one record each: a country, an airport naming its FIR, and
// that FIR as a control.
const char* const kMinimalSections =
    "[Countries]\r\nGreece/LG\r\n[Airports]\r\nLGAV/Athens/+037.936389+023.947222//LGGG/\r\n"
    "[Controls]\r\nLGGG/Athinai\r\n";
// The three optional sections, left empty. Their headers alone keep the missing-section notes out
// of the log.
const char* const kOptionalSections = "[Airlines]\r\n[Aircrafts]\r\n[Time Zones]\r\n";

// The fixture's lists stay aligned, and gaps get defaults: a missing flag becomes "-1", missing
// fields become empty strings, and a time-zone slot that is never defined has an empty name.
TEST_F(ReferenceDataTest, FixtureLoadsIntoParallelListsWithoutLog)
{
    LoadFixture();
    EXPECT_FALSE(testsupport::FileExists(testsupport::SourcePath("tests/data/fixtures/orvalink.err")));
    ASSERT_EQ(CountryNames.size(), 4u);
    EXPECT_EQ(CountryFlags[0], "-1");  // Greece/LG: no flag given
    EXPECT_EQ(CountryTimeZones[0], "");
    EXPECT_EQ(AirportCodes.size(), 6u);  // the unknown section's record is skipped
    EXPECT_EQ(AirportPositions.size(), AirportCodes.size());
    EXPECT_EQ(ControlAltCodes[2], "NYCX");
    EXPECT_EQ(AirlineIataCodes[2], "");
    EXPECT_EQ(AircraftPerformance[1], "");  // fewer than 3 fields
    EXPECT_EQ(TimeZoneTable[2].name, "Central European");
    EXPECT_EQ(TimeZoneTable[2].bias, -60);
    EXPECT_EQ(TimeZoneTable[2].standardRule.month, 10);
    EXPECT_EQ(TimeZoneTable[2].standardRule.weekday, 0);
    EXPECT_EQ(TimeZoneTable[2].standardRule.occurrence, 5);
    EXPECT_EQ(TimeZoneTable[2].standardRule.hour, 3);
    EXPECT_EQ(TimeZoneTable[2].daylightRule.month, 3);
    EXPECT_EQ(TimeZoneTable[2].daylightRule.occurrence, 5);
    EXPECT_EQ(TimeZoneTable[2].daylightRule.hour, 2);
    EXPECT_EQ(TimeZoneTable[5].name, "");
}

TEST_F(ReferenceDataTest, CodeLookups)
{
    LoadFixture();
    // Codes match case-sensitively, and a duplicated code resolves to its first record.
    EXPECT_EQ(AirportName("EGLL"), "London Heathrow");  // first of two EGLL records
    EXPECT_EQ(AirportName("egll"), "");
    EXPECT_EQ(AirportFir("KJFK"), "KZNY");
    EXPECT_EQ(AirportIndex("EHAM"), 4);
    EXPECT_EQ(CountryOfIcao("EGKK"), "United Kingdom");
    // A code of one letter, or an empty code, finds no country.
    EXPECT_EQ(CountryOfIcao("E"), "");
    EXPECT_EQ(CountryOfIcao(""), "");
    EXPECT_EQ(FirName("KZNY", true), "New York ARTCC");
    EXPECT_EQ(FirName("EGTT", true), "London FIR");
    // With false, the type word is left off the FIR name.
    EXPECT_EQ(FirName("EGTT", false), "London");
    EXPECT_EQ(FirName("XXXX", true), "");
    EXPECT_EQ(UirName("EGUK"), "United Kingdom UIR");
    EXPECT_EQ(UirOfFir("EGPX"), "EGUK");
    EXPECT_EQ(UirOfFir("GTT"), "EGUK");  // member lists match anywhere
    EXPECT_EQ(UirOfFir(""), "");
    EXPECT_EQ(ControlAltCode("KZNY"), "NYCX");
    // A control without an alternative code returns its own code; an unknown control returns
    // empty.
    EXPECT_EQ(ControlAltCode("EGTT"), "EGTT");
    EXPECT_EQ(ControlAltCode("ZZZZ"), "");
    EXPECT_EQ(CountryFlagIndex(0), 'G' - 53);  // letter image of "Greece"
    EXPECT_EQ(CountryFlagIndex(1), 5);
    EXPECT_EQ(CountryFlagIndex(3), 'N' - 53);  // flag "-1" given explicitly
    // Index 4 is past the four fixture countries, and negative indices also give -1.
    EXPECT_EQ(CountryFlagIndex(4), -1);
    EXPECT_EQ(CountryFlagIndex(-1), -1);
    EXPECT_EQ(AirportTimeZone("LGAV"), 4);   // the airport's own zone
    EXPECT_EQ(AirportTimeZone("EGLL"), 1);   // the country's zone
    EXPECT_EQ(AirportTimeZone("EHAM"), 2);
    // Unknown or too-short airport codes give -1.
    EXPECT_EQ(AirportTimeZone("ZZZZ"), -1);
    EXPECT_EQ(AirportTimeZone("EGL"), -1);
    EXPECT_EQ(CompassPointName("W"), "West");
    EXPECT_EQ(CompassPointName("SE"), "Southeast");
    // Compass-point names are case-sensitive as well.
    EXPECT_EQ(CompassPointName("w"), "");
    // An empty string counts as all slashes.
    EXPECT_TRUE(IsAllSlashes(""));
    EXPECT_TRUE(IsAllSlashes("///"));
    EXPECT_FALSE(IsAllSlashes("//a"));
}

TEST_F(ReferenceDataTest, DistancesToAirports)
{
    LoadFixture();
    // Distances come back as whole-number strings; one degree of latitude north of EGLL gives 60.
    // An unknown airport or an empty or non-numeric coordinate gives N/A.
    EXPECT_EQ(AirportDistance("EGLL", "51.477500", "-0.461389"), "0");
    EXPECT_EQ(AirportDistance("EGLL", "52.477500", "-0.461389"), "60");
    EXPECT_EQ(AirportDistance("ZZZZ", "51", "0"), "N/A");
    EXPECT_EQ(AirportDistance("EGLL", "", "0"), "N/A");
    EXPECT_EQ(AirportDistance("EGLL", "x", "0"), "N/A");
    // The first airport in database order closer than the threshold wins,
    // not the nearest one.
    EXPECT_EQ(NearestAirport("51.3", "-0.3", 100), "0/12");
    // Answers read "index/distance"; no match, including unparsable input, gives "-1/100000".
    EXPECT_EQ(NearestAirport("51.3", "-0.3", 5), "1/10");
    EXPECT_EQ(NearestAirport("40.64", "-73.78", 5), "3/0");
    EXPECT_EQ(NearestAirport("0.01", "0", 5), "5/1");
    EXPECT_EQ(NearestAirport("abc", "0", 5), "-1/100000");
    EXPECT_EQ(NearestAirport("", "0", 5), "-1/100000");
}

TEST_F(ReferenceDataTest, AircraftTypes)
{
    LoadFixture();
    // The type code is taken from the middle of a prefix/type/suffix string, or the whole string
    // is used when there are no slashes. Here "A/B/C" looks up B, which is unknown.
    TAircraftTypeInfo heavy = AircraftTypeInfo("H/B744/F");
    EXPECT_EQ(heavy.name, "Boeing 747-400");
    EXPECT_EQ(heavy.performance, "4JH303002500");
    EXPECT_EQ(AircraftTypeInfo("C172").name, "Cessna 172");
    EXPECT_EQ(AircraftTypeInfo("T/C172/G").name, "Cessna 172");
    EXPECT_EQ(AircraftTypeInfo("A/B/C").name, "");
    EXPECT_EQ(AircraftTypeInfo("").name, "");
    EXPECT_EQ(DescribeAircraftCategory("4JH303002500"),
              "4 Jet engines\rWeight Class: Heavy\rSame Runway Separation: III\rClimb Rate: 0300\rDescend Rate: 2500");
    EXPECT_EQ(DescribeAircraftCategory("1PS1"),
              "1 Piston engine\rWeight Class: Small\rSame Runway Separation: I\rClimb Rate: \rDescend Rate: ");
    // Even an empty code yields every label, so the description always has five lines.
    EXPECT_EQ(DescribeAircraftCategory(""), " engines\rWeight Class:\rSame Runway Separation: \rClimb Rate: \rDescend Rate: ");
    EXPECT_EQ(VirtualAirForceUnit("CHI"), "vRAAF Chief of Air Force\r[Chieftan]");
    EXPECT_EQ(VirtualAirForceUnit("GRF"), "vRAR Chief of Army\r[Griffin]");
    EXPECT_EQ(VirtualAirForceUnit("TIA"), "vRAN 723 Training Squadron\r[Taipan]");
    // Unit codes are case-sensitive; an unknown code gets the fallback text.
    EXPECT_EQ(VirtualAirForceUnit("chi"), "UNAF AvDF");
}

TEST_F(ReferenceDataTest, CallsignDecoding)
{
    LoadFixture();
    // When a file named folder + "Logos\\" + code + ".bmp" exists, the picture is "L" followed by
    // that path. Otherwise the picture starts with F and a number for registrations, or is X.
    std::string folder = testsupport::MakeScratchFolder("callsign-logos");
    testsupport::MakeScratchFolder("callsign-logos/Logos");  // where the logo lives on Windows
    // The path the program builds; off Windows it is a flat file name.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "Logos\\BAW.bmp", "BM"));

    // Only a prefix of the picture is compared, so the logo path, which depends on folder, does
    // not enter the table.
    struct Case { const char* callsign; const char* op; int airline; const char* picture; };
    const Case cases[] = {
        {"BAW123", "British Airways\r[SPEEDBIRD]", 0, "L"},
        {"BA123", "British Airways\r[SPEEDBIRD]", 0, "L"},
        {"KLM1", "KLM Royal Dutch Airlines\r[KLM]", 1, "X"},
        {"AAL", "American Airlines", 2, "X"},  // nothing after the code
        {"G-ABCD", "Registration: United Kingdom", -1, "F5"},
        {"PH-ABC", "Registration: Netherlands", -1, "F25"},
        {"N123AB", "Registration: USA", -1, "F7"},
        {"ABCD", "", -1, "X"},
        {"XYZ123", "", -1, "X"},
        {"F-AVXX", "Aeroclub France\r[FRANCE]", 4, "X"},
        {"$CHI1", "vRAAF Chief of Air Force\r[Chieftan]", 3, "X"},
        {"", "", -1, "X"},
        {"B", "", -1, "X"},
        {"-", "", -1, "X"},
    };
    for (const Case& c : cases) {
        TCallsignInfo info = DecodeCallsign(c.callsign, folder);
        EXPECT_EQ(info.operatorText, c.op) << c.callsign;
        EXPECT_EQ(info.airlineIndex, c.airline) << c.callsign;
        EXPECT_EQ(info.picture.substr(0, std::string(c.picture).size()), c.picture) << c.callsign;
    }
    EXPECT_EQ(DecodeCallsign("BAW123", folder).picture, "L" + folder + "Logos\\BAW.bmp");

    EXPECT_EQ(CallsignOperator("BAW123"), "British Airways");
    EXPECT_EQ(CallsignOperator("BA123"), "British Airways");
    // A $ callsign with an unknown unit still gets a generic operator name.
    EXPECT_EQ(CallsignOperator("$05X"), "Virtual Air Force");
    EXPECT_EQ(CallsignOperator("N1"), "Registration: USA");
    EXPECT_EQ(CallsignOperator("ABCD"), "");
}

// For each failed check, the log holds the record, a starred reason and a blank line, in file
// order; one record can log several reasons, as the Greece record does. A missing optional section
// adds a two-line note, and a closing line counts airports without a FIR.
TEST_F(ReferenceDataTest, FormatErrorsAreLoggedAndIgnoredOrAborted)
{
    const std::string text = std::string(
        "[Countries]\r\n"
        "Greece/LGR/300\r\n"
        "Italy/LI/x\r\n"
        "[Airports]\r\n"
        "LGA/Athens/+037.936389+023.947222//LGGG/\r\n"
        "LIRF/Rome/+41.800000+012.238889\r\n"
        "[Controls]\r\n"
        "LGG/Athinai\r\n"
        "LIRR/Roma//LIR\r\n"
        "[Airlines]\r\n"
        "BA\\BAW\\Speedbird\r\n"
        "[Time Zones]\r\n"
        "0/Bad/0000000000000000\r\n"
        "101/Bad/0000000000000000\r\n"
        "7/Short/00\r\n");
    // Only the Aircrafts note appears, because the database has Airlines and Time Zones headers.
    // LIRF is the one airport with no FIR.
    const std::string expectedLog =
        "Greece/LGR/300\r\n*  country code should be 2 characters\r\n\r\n"
        "Greece/LGR/300\r\n*  flag index out of bounds\r\n\r\n"
        "Italy/LI/x\r\n*  flag index not numerical\r\n\r\n"
        "LGA/Athens/+037.936389+023.947222//LGGG/\r\n*  airport code should be 4 characters\r\n\r\n"
        "LIRF/Rome/+41.800000+012.238889\r\n*  bad coordinates format\r\n\r\n"
        "LGG/Athinai\r\n*  control position code should be 4 characters\r\n\r\n"
        "LIRR/Roma//LIR\r\n*  control position code should be 4 characters\r\n\r\n"
        "BA\\BAW\\Speedbird\r\n*  airline ICAO code should be 3 characters\r\n\r\n"
        "BA\\BAW\\Speedbird\r\n*  airline IATA code should be 2 characters\r\n\r\n"
        "0/Bad/0000000000000000\r\n*  error in Time zone definition\r\n\r\n"
        "101/Bad/0000000000000000\r\n*  error in Time zone definition\r\n\r\n"
        "7/Short/00\r\n*  error in Time zone definition\r\n\r\n"
        "\r\nAircrafts section not found in the orvalink.dat file\r\n"
        "Orvalink will work OK, but no aircraft type descriptions will be displayed\r\n"
        "*  1 airports with no FIR/ARTCC code\r\n\r\n";

    std::string path = WriteDatabase("refdata-errors", text);
    std::string log = ExtractFilePath(path) + "orvalink.err";
    {
        // Abort makes the load fail and keep nothing, yet the log has already been written.
        ScriptedPrompt abort(PromptAnswer::Abort);
        EXPECT_FALSE(ReadIcaoCodes(path, abort, kFlagImages));
        ASSERT_EQ(abort.texts.size(), 1u);
        EXPECT_EQ(abort.kinds[0], PromptKind::Warning);
        EXPECT_EQ(abort.buttons_[0], PromptButtons::AbortIgnore);
        EXPECT_EQ(abort.texts[0], "Formatting errors were found in the orvalink.dat file\rthat might affect the "
                                  "information displayed by Orvalink.\r\rSee the orvalink.err file for details.");
        EXPECT_TRUE(CountryNames.empty());  // nothing taken on Abort
        EXPECT_EQ(testsupport::ReadFileBytes(log), expectedLog);
    }
    // Ignore keeps every record as read, even those that failed a check, and the log ends up with
    // the same content.
    ScriptedPrompt ignore(PromptAnswer::Ignore);
    EXPECT_TRUE(ReadIcaoCodes(path, ignore, kFlagImages));
    EXPECT_EQ(testsupport::ReadFileBytes(log), expectedLog);
    // Records are kept as read, whatever their checks found.
    EXPECT_EQ(CountryCodes, (TStringList{"LGR", "LI"}));
    EXPECT_EQ(AirportName("LGA"), "Athens");
    EXPECT_EQ(AirlineNames, (TStringList{"Speedbird"}));
    // Zone 7's definition was too short, so its slot stays unnamed. LIRF's malformed position
    // gives N/A distances.
    EXPECT_EQ(TimeZoneTable[7].name, "");
    EXPECT_EQ(AirportDistance("LIRF", "41.8", "12"), "N/A");
}

// Missing mandatory sections, or no FIR codes at all, end the load with an Error prompt even when
// the answer is Ignore. The lists loaded earlier from the fixture remain usable.
TEST_F(ReferenceDataTest, FatalErrorsEndStartUpAndKeepTheLists)
{
    LoadFixture();
    struct Case { const char* name; std::string text; std::string message; };
    const Case cases[] = {
        {"no-countries", "[Airports]\r\nLGAV/A/+037.936389+023.947222//LGGG/\r\n[Controls]\r\n",
         "Countries section not found in the orvalink.dat file"},
        {"no-controls", "[Countries]\r\n[UIRs]\r\n[Airports]\r\nLGAV/A/+037.936389+023.947222//LGGG/\r\n",
         "Controls section not found in the orvalink.dat file"},
        {"no-fir", "[Countries]\r\n[Airports]\r\nLGAV/A/+037.936389+023.947222\r\n[Controls]\r\n",
         "The orvalink.dat file contains no FIR/ARTCC codes\r\rMake sure that you are using a orvalink.dat file "
         "that was \rdistributed with version 1.23 or later"},
        {"empty", "", "The orvalink.dat file contains no FIR/ARTCC codes\r\rMake sure that you are using a "
                      "orvalink.dat file that was \rdistributed with version 1.23 or later"},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt(PromptAnswer::Ignore);
        // Each case writes to its own scratch folder.
        EXPECT_FALSE(ReadIcaoCodes(WriteDatabase(std::string("refdata-") + c.name, c.text), prompt, kFlagImages));
        ASSERT_EQ(prompt.texts.size(), 1u) << c.name;
        EXPECT_EQ(prompt.kinds[0], PromptKind::Error);
        EXPECT_EQ(prompt.texts[0], c.message) << c.name;
        EXPECT_EQ(AirportName("EGLL"), "London Heathrow") << c.name;
    }
    ScriptedPrompt prompt;
    // A missing file is reported by its full path.
    std::string missing = testsupport::MakeScratchFolder("refdata-missing") + "orvalink.dat";
    EXPECT_FALSE(ReadIcaoCodes(missing, prompt, kFlagImages));
    ASSERT_EQ(prompt.texts.size(), 1u);
    EXPECT_EQ(prompt.texts[0], missing + " not found");
}

TEST_F(ReferenceDataTest, LineEndsAndMissingOptionalSections)
{
    // LF-only and CR-only files read the same; only the optional sections are
    // missing, which is a format error the user may ignore.
    for (const char* eol : {"\n", "\r"}) {
        // Each pass swaps every CR LF for the line end under test.
        std::string text = ReplaceAll(kMinimalSections, "\r\n", eol);
        std::string path = WriteDatabase("refdata-eol", text);
        ScriptedPrompt prompt(PromptAnswer::Ignore);
        ASSERT_TRUE(ReadIcaoCodes(path, prompt, kFlagImages));
        EXPECT_EQ(AirportFir("LGAV"), "LGGG");
        // The single prompt is the format warning about the missing optional sections, answered
        // with Ignore.
        EXPECT_EQ(prompt.texts.size(), 1u);
        EXPECT_EQ(testsupport::ReadFileBytes(ExtractFilePath(path) + "orvalink.err"),
                  "\r\nAirlines section not found in the orvalink.dat file\r\n"
                  "Orvalink will work OK, but no airline names and logos will be displayed\r\n"
                  "\r\nAircrafts section not found in the orvalink.dat file\r\n"
                  "Orvalink will work OK, but no aircraft type descriptions will be displayed\r\n"
                  "\r\nTime Zones section not found in the orvalink.dat file\r\n"
                  "Orvalink will work OK, but the world clock function will not be able to display the times\r\n");
    }
    ScriptedPrompt quiet;
    // With all six headers present, the load is silent and no log file is created.
    std::string path = WriteDatabase("refdata-complete", std::string(kMinimalSections) + kOptionalSections);
    EXPECT_TRUE(ReadIcaoCodes(path, quiet, kFlagImages));
    EXPECT_TRUE(quiet.texts.empty());
    EXPECT_FALSE(testsupport::FileExists(ExtractFilePath(path) + "orvalink.err"));
}

// Random airports, many near the poles and the date line, and random queries:
// the indexed search must answer exactly what the scan in database order does.
TEST_F(ReferenceDataTest, NearestAirportMatchesTheLinearScan)
{
    // A fixed seed makes the random database and the queries the same on every run.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> anyLat(-90, 90), anyLon(-180, 180), jitter(-0.3, 0.3);
    // Builds the database's 22-character position: for latitude and then longitude, a sign plus
    // the six-decimal degrees zero-padded to ten characters. For example, 51.4775 and -0.461389
    // give "+051.477500-000.461389".
    auto position = [](double lat, double lon) {
        auto part = [](double v) {
            std::string digits = FormatFixed(std::fabs(v), 6);
            digits.insert(0, 10 - digits.size(), '0');
            return (v < 0 ? "-" : "+") + digits;
        };
        return part(lat) + part(lon);
    };
    for (int i = 0; i < 1500; ++i) {
        double lat = anyLat(rng), lon = anyLon(rng);
        // Every fifth airport gets a latitude between 88.1 and 89.9.
        if (i % 5 == 0)
            lat = std::clamp(89.0 + jitter(rng) * 3, -90.0, 90.0);
        // Every seventh airport lies within 0.3 degrees of the date line, on the east or west side
        // depending on whether i is odd or even.
        if (i % 7 == 0)
            lon = std::clamp(180.0 - std::fabs(jitter(rng)), -180.0, 180.0) * (i % 2 ? 1 : -1);
        AirportCodes.push_back("A" + std::to_string(i));
        AirportPositions.push_back(position(lat, lon));
        // Every tenth airport gets three neighbours, each with latitude shifted by at most 0.03
        // degrees.
        if (i % 10 == 0)  // clusters of airports a few miles apart
            for (int k = 0; k < 3; ++k) {
                AirportCodes.push_back("B" + std::to_string(i) + "_" + std::to_string(k));
                AirportPositions.push_back(position(std::clamp(lat + jitter(rng) / 10, -90.0, 90.0), lon));
            }
    }
    // Malformed and out-of-range positions must be treated the same by both searches.
    AirportPositions[17] = "+051.4775-000.461389xx";  // 22 characters that do not parse
    AirportPositions[18] = "short";
    AirportPositions[19] = "+095.000000+200.000000";  // off the globe, still a position
    // The lists were filled by hand, so the index has to be rebuilt after the last push and before
    // any indexed query.
    RebuildReferenceIndex();
    // Zero and negative thresholds are included.
    const int thresholds[] = {5, 0, 100, 1000, 100000, -3};
    for (int q = 0; q < 2500; ++q) {
        double lat = anyLat(rng), lon = anyLon(rng);
        // One query in three lands within 0.06 degrees of a random airport, provided that
        // airport's position parses.
        if (q % 3 == 0) {  // near an airport
            const std::string& p = AirportPositions[rng() % AirportPositions.size()];
            double alat = 0, alon = 0;
            if (p.size() == 22 && TryParseDecimal(p.substr(0, 11), alat) && TryParseDecimal(p.substr(11), alon)) {
                lat = alat + jitter(rng) / 5;
                lon = alon + jitter(rng) / 5;
            }
        }
        // Every 101st query uses latitude 91.5, off the globe.
        if (q % 101 == 0)
            lat = 91.5;  // off the globe
        // Queries have five decimals, unlike the database's six.
        std::string la = FormatFixed(lat, 5), lo = FormatFixed(lon, 5);
        int threshold = thresholds[q % 6];
        TNearestAirport fast = NearestAirportOf(la, lo, threshold);
        TNearestAirport slow = NearestAirportLinear(la, lo, threshold);
        // Both index and distance must agree, so ties between airports have to be resolved the
        // same way.
        ASSERT_EQ(fast.index, slow.index) << la << "," << lo << " threshold " << threshold;
        ASSERT_EQ(fast.distance, slow.distance) << la << "," << lo << " threshold " << threshold;
    }
}

TEST_F(ReferenceDataTest, ShippedDatabaseLoadsWithoutFormatErrors)
{
    std::string path = testsupport::SourcePath("refdata/orvalink.dat");
    // The test is skipped rather than failed when the shipped database has not been built.
    if (!testsupport::FileExists(path))
        GTEST_SKIP() << "refdata/orvalink.dat not built yet";
    // Copy it away so the log is written in a scratch folder.
    std::string copy = WriteDatabase("refdata-shipped", testsupport::ReadFileBytes(path));
    ScriptedPrompt prompt;
    ASSERT_TRUE(ReadIcaoCodes(copy, prompt, kFlagImages));
    EXPECT_TRUE(prompt.texts.empty()) << testsupport::ReadFileBytes(ExtractFilePath(copy) + "orvalink.err");
    // Rough checks that the real data actually loaded.
    EXPECT_GT(AirportCodes.size(), 1000u);
    EXPECT_EQ(AirportName("EGLL").empty(), false);
    // The indexed nearest-airport search on the real data, against the scan.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    for (int q = 0; q < 120; ++q) {
        // On the real data, four-decimal queries at two thresholds compare the indexed and linear
        // searches again.
        std::string la = FormatFixed(lat(rng), 4), lo = FormatFixed(lon(rng), 4);
        for (int threshold : {5, 100}) {
            TNearestAirport fast = NearestAirportOf(la, lo, threshold);
            TNearestAirport slow = NearestAirportLinear(la, lo, threshold);
            ASSERT_EQ(fast.index, slow.index) << la << "," << lo;
            ASSERT_EQ(fast.distance, slow.distance) << la << "," << lo;
        }
    }
}

}  // namespace
}  // namespace orvalink
