// The codes browser's searches, descriptions, browse lists and map targets
// on the shipped reference data, with a few rows added where the shipped
// data have no example.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"
#include "map/MapRegions.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/ShippedReference.h"
#include "ui/CodesBrowser.h"

namespace orvalink {
namespace {

// Each test reloads the shipped reference data if another test replaced it. The ASSERT in SetUp
// stops the test before any search runs on other data.
class CodesBrowserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reftest::EnsureShippedReference()); }
};

// Keeps only each line's text, so a whole result list, including its order, can be compared in one
// EXPECT_EQ.
std::vector<std::string> Texts(const std::vector<TCodeResult>& results)
{
    std::vector<std::string> texts;
    for (const TCodeResult& r : results) texts.push_back(r.text);
    return texts;
}

// Matches whole lines only; a line that merely starts with the text does not count.
bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A blank search, or a text search of a single letter, returns no value at all, meaning no search
// ran. A code that matches nothing instead returns an empty list.
TEST_F(CodesBrowserTest, BlankSearchesAndSingleLetterTextDoNothing)
{
    for (const char* text : {"", "   ", "\t"}) {
        EXPECT_FALSE(SearchByCode(text).has_value()) << '"' << text << '"';
        EXPECT_FALSE(SearchByText(text).has_value()) << '"' << text << '"';
    }
    EXPECT_FALSE(SearchByText(" a ").has_value());
    // A code that names nothing is a search with no lines.
    ASSERT_TRUE(SearchByCode("QQQQQQQ").has_value());
    EXPECT_TRUE(SearchByCode("QQQQQQQ")->empty());
}

// Input is trimmed and case-folded before matching. When a code matches several kinds, the lines
// come in a fixed order: CTR before UIR and airport, and country before airline and registration
// prefix. An airline code with several records adds each record's name after a dash.
TEST_F(CodesBrowserTest, CodeSearchListsEachKindInOrderWithItsRow)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {" egll ", {"Airport: EGLL"}},
        {"EGTT", {"CTR position: EGTT"}},
        {"NZAA", {"CTR position: NZAA", "Airport: NZAA"}},
        {"eurn", {"UIR position: EURN"}},
        {"ADR_U", {"UIR position: ADR_U"}},
        {"BAW", {"Airline: BAW"}},
        {"LH", {"Country: LH", "Airline: LH"}},
        {"YA", {"Country: YA", "Registration Prefix: YA"}},
        {"VH", {"Country: VH", "Airline: VH", "Registration Prefix: VH"}},
        {"N", {"Registration Prefix: N"}},
        {"CAL", {"Airline: CAL-China Airlines", "Airline: CAL-Cardinal Airlines"}},
        // the records of the fixed lines' codes that no fixed line stands for
        {"AAC", {"Airline: AAC-Antic Airline", "Airline: AAC-UKDFv Virtual Airmy Air Corps", "Airline: AAC-Army Air Corps"}},
        {"OAV", {"Airline: OAV-OMNI - Aviacao e Tecnologia", "Airline: OAV-Olympic Airways Virtual"}},
    };
    for (const Case& c : cases) {
        const auto results = SearchByCode(c.text);
        ASSERT_TRUE(results.has_value()) << c.text;
        EXPECT_EQ(Texts(*results), c.lines) << c.text;
    }
    // Rows: each line keeps the entry it names.
    EXPECT_EQ(SearchByCode("EGLL")->at(0).row, AirportIndex("EGLL"));
    // Each line's row indexes the list of its own kind, so the same code "LH" gives a row in
    // CountryCodes and another row in AirlineIataCodes.
    EXPECT_EQ(SearchByCode("LH")->at(0).row, FindInList(CountryCodes, "LH"));
    EXPECT_EQ(SearchByCode("LH")->at(1).row, FindInList(AirlineIataCodes, "LH"));
    // The VH registration-prefix line points at Australia's country row, found under its code YA.
    EXPECT_EQ(SearchByCode("VH")->back().row, FindInList(CountryCodes, "YA"));
    // "N" is also Puerto Rico's prefix; it stands for the USA.
    EXPECT_EQ(SearchByCode("N")->at(0).row, FindInList(CountryCodes, "KA"));
    const auto cal = *SearchByCode("CAL");
    // In the shipped data, Cardinal Airlines is not in AirlineNames, so both sides of the second
    // check are -1, as the next test asserts.
    EXPECT_EQ(cal[0].row, FindInList(AirlineIcaoCodes, "CAL"));
    EXPECT_EQ(cal[1].row, FindInList(AirlineNames, "Cardinal Airlines"));
    EXPECT_EQ(SearchByCode("AAC")->back().row, FindInList(AirlineIcaoCodes, "AAC"));
    // The OAV record is found even though its name is stored in a different case from the line
    // text.
    EXPECT_EQ(SearchByCode("OAV")->front().row, FindInList(AirlineIcaoCodes, "OAV"));  // the name in another case
}

// Every airline code of the reference data leads to its record.
TEST_F(CodesBrowserTest, EveryAirlineCodeFindsItsRecords)
{
    // Walks every three-letter ICAO code and checks that some line of its search, in any position,
    // carries that record's row. Codes of other lengths are skipped.
    for (std::size_t r = 0; r < AirlineIcaoCodes.size(); ++r) {
        const std::string& code = AirlineIcaoCodes[r];
        if (code.size() != 3) continue;
        const auto results = SearchByCode(code);
        ASSERT_TRUE(results.has_value()) << code;
        EXPECT_TRUE(std::any_of(results->begin(), results->end(),
                                [r](const TCodeResult& line) { return line.row == static_cast<int>(r); }))
            << code << " " << AirlineNames[r];
    }
    // two records of one code get a line each, with their names
    reftest::ExtraRows airlines(reftest::AirlineLists());
    // Once a second BAW record exists, the single "Airline: BAW" line splits into one line per
    // record, each with its name, in list order.
    airlines.Add({"BAW", "", "Bee Air Works", "", "", ""});
    EXPECT_EQ(Texts(*SearchByCode("BAW")), (std::vector<std::string>{"Airline: BAW-British Airways",
                                                                      "Airline: BAW-Bee Air Works"}));
}

// A line whose row is -1 is described from its own text. The name is shown in upper case, with the
// code and a note that there is no record. It has no picture, and the map stays off.
TEST_F(CodesBrowserTest, LinesWhoseEntryIsMissingShowWhatTheyAre)
{
    // The shipped data have no Cardinal Airlines: its line shows what it names.
    const TCodeResult cardinal = SearchByCode("CAL")->back();
    ASSERT_EQ(cardinal.row, -1);
    const TCodeDetails details = DescribeCodeResult(cardinal, "");
    EXPECT_EQ(details.lines, (std::vector<std::string>{"CARDINAL AIRLINES", "", "ICAO Code: CAL", "",
                                                       "This airline has no record in the reference data"}));
    EXPECT_EQ(details.picture, TCodePicture::None);
    EXPECT_FALSE(details.mapEnabled);
    EXPECT_FALSE(MapTargetOf(cardinal, NetworkData).has_value());
    // STHN has no row without the extra record that a later test adds, so its ICAO line reads N/A.
    const TCodeResult sthn = SearchByCode("STHN")->at(0);
    ASSERT_EQ(sthn.row, -1);
    EXPECT_EQ(DescribeCodeResult(sthn, "").lines.at(0), "SOUTHERN AUSTRALIA AIRLINES");
    EXPECT_EQ(DescribeCodeResult(sthn, "").lines.at(2), "ICAO Code: N/A");
    // Rows past the lists (the data were replaced) as well.
    EXPECT_TRUE(DescribeCodeResult(TCodeResult{TCodeKind::Airport, 1 << 30, "Airport: XXXX"}, "").lines.empty());
    EXPECT_FALSE(MapTargetOf(TCodeResult{TCodeKind::Uir, 1 << 30, "UIR position: XXXX"}, NetworkData).has_value());
}

TEST_F(CodesBrowserTest, UnlistedAirportsAreNotFound)
{
    // This airport row ends in "0", and both searches leave it out, by code and by name alike.
    reftest::ExtraRows airports(reftest::AirportLists());
    airports.Add({"ZZZQ", "Hidden Field Zulu", "+010.000000+010.000000", "", "EGTT", "0"});
    EXPECT_TRUE(SearchByCode("ZZZQ")->empty());
    EXPECT_TRUE(SearchByText("hidden field zulu")->empty());
}

TEST_F(CodesBrowserTest, TextSearchFindsNamePiecesInAnyCaseOnce)
{
    // The text search is trimmed and case-insensitive, and a piece of the name is enough to match.
    const auto results = SearchByText("  heathrow ");
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(Texts(*results), std::vector<std::string>{"Airport: EGLL"});

    // Countries (each of their codes), airlines, positions and airports.
    const std::vector<std::string> lines = Texts(*SearchByText("ausTRALIA"));
    EXPECT_TRUE(HasLine(lines, "Country: YA"));
    EXPECT_TRUE(HasLine(lines, "Country: YB"));
    // An entry matched through several fields still appears only once in the result.
    for (const std::string& line : lines) EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    const auto london = Texts(*SearchByText("London"));
    EXPECT_TRUE(HasLine(london, "CTR position: EGTT"));
    EXPECT_TRUE(HasLine(london, "Airport: EGLL"));
    EXPECT_TRUE(HasLine(Texts(*SearchByText("lufthansa")), "Airline: DLH"));

    // The two airlines listed under other codes.
    reftest::ExtraRows airlines(reftest::AirlineLists());
    // Airlines stored under the "$02" and "$01" codes appear as STHN and F-AV/F-AA. LastRow gives
    // the index of the row just added, which the line must carry.
    airlines.Add({"$02", "", "Southern Australia Airlines", "SOUTHERN"});
    const int southern = airlines.LastRow();
    airlines.Add({"$01", "", "Ailes Virtuelles", "AILES"});
    const auto special = *SearchByText("southern australia");
    ASSERT_EQ(Texts(special), std::vector<std::string>{"Airline: STHN"});
    EXPECT_EQ(special[0].row, southern);
    EXPECT_EQ(Texts(*SearchByText("ailes virt")), std::vector<std::string>{"Airline: F-AV/F-AA"});
    // With the record present, the code search for "sthn" now finds its row, where the shipped
    // data gave -1.
    EXPECT_EQ(SearchByCode("sthn")->at(0).row, southern);
    EXPECT_EQ(DescribeCodeResult(special[0], "").lines.at(2), "ICAO Code: N/A");
}

// The search page shows the name, a blank line, every country code whose row is named USA, the
// registration prefixes and, where the zone differs by row, "Time zone varies". The flag comes
// from the country's own CountryFlags entry, read as an integer.
TEST_F(CodesBrowserTest, CountryTextsInBothForms)
{
    const TCodeDetails usa = DescribeCodeResult(SearchByCode("N")->at(0), "");
    ASSERT_GE(usa.lines.size(), 5u);
    EXPECT_EQ(usa.lines[0], "USA");
    EXPECT_EQ(usa.lines[1], "");
    EXPECT_TRUE(StartsWith(usa.lines[2], "Country codes: KA, KB, KC"));
    EXPECT_EQ(usa.lines[4], "Aircraft registration prefixes: N");
    EXPECT_TRUE(HasLine(usa.lines, "Time zone varies"));
    EXPECT_EQ(usa.picture, TCodePicture::Flag);
    const std::size_t usaRow = static_cast<std::size_t>(FindInList(CountryNames, "USA"));
    EXPECT_EQ(usa.flagImage, std::stoi(CountryFlags[usaRow]));  // its own flag, not the letter
    EXPECT_TRUE(usa.mapEnabled);

    // Australia: codes of every row, the prefixes it has, no empty lines on
    // the browse page and no "varies" there either.
    const std::vector<std::string> browse = BrowseDetails("Australia", nullptr, nullptr);
    EXPECT_EQ(browse[0], "AUSTRALIA");
    EXPECT_TRUE(StartsWith(browse[1], "Country codes: YA, YB, YC"));
    EXPECT_EQ(browse[2], "Aircraft registration prefixes: VH");
    EXPECT_FALSE(HasLine(browse, ""));
    EXPECT_FALSE(HasLine(browse, "Time zone varies"));
}

TEST_F(CodesBrowserTest, ControlUirAndAirportTexts)
{
    // A CTR line is described as "<NAME> Control", followed by its country, the FIR it covers and
    // its aliases.
    const TCodeDetails egtt = DescribeCodeResult(SearchByCode("EGTT")->at(0), "");
    ASSERT_GE(egtt.lines.size(), 4u);
    // The United Kingdom's word for a centre.
    EXPECT_EQ(egtt.lines[0], "LONDON Control");
    EXPECT_EQ(egtt.lines[2], "Country: United Kingdom");
    EXPECT_EQ(egtt.lines[3], "Covers " + FirName("EGTT", false));
    EXPECT_TRUE(HasLine(egtt.lines, "Aliases: LON"));
    // The upper-airspace line is expected only when the FIR has a UIR, so the check follows the
    // data rather than assuming one.
    if (const std::string uir = UirOfFir("EGTT"); !uir.empty()) {
        EXPECT_TRUE(HasLine(egtt.lines, "When EGTT_CTR is not manned the upper airspace (above FL245) is covered by " +
                                            uir + "_FSS [" + UirName(uir) + "]"));
    }

    const TCodeDetails eurn = DescribeCodeResult(SearchByCode("EURN")->at(0), "");
    // UIRs share one fixed image, kUirFlagImage, instead of a country flag.
    EXPECT_EQ(eurn.flagImage, kUirFlagImage);
    EXPECT_EQ(eurn.lines[0], "EURONORTH");
    EXPECT_EQ(eurn.lines[2], "When no CTR position is manned in one of the following FIRs, EuroNorth covers it's "
                             "upper airspace (above FL245)");
    // Each covered FIR is listed as its code followed by its name.
    EXPECT_EQ(eurn.lines[4], "EKDK " + FirName("EKDK", false));
    EXPECT_EQ(eurn.lines.back(), "The above definitions are used by the VATSIM European Division. EuroNorth is "
                                 "logged to the network with an _FSS callsign");

    const TCodeDetails egll = DescribeCodeResult(SearchByCode("EGLL")->at(0), "");
    const std::vector<std::string> expected = {
        "LONDON HEATHROW", "", "Country: United Kingdom", "Belongs to " + FirName("EGTT", false) + " (EGTT)",
        "Lat: +051.477500", "Lon: -000.461389", "Aliases: LHR"};
    ASSERT_GE(egll.lines.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(egll.lines.begin(), egll.lines.begin() + 7), expected);
    // The time-zone line is the zone name plus the UTC offset, with a space before the closing
    // bracket. The daylight-saving rule follows on its own line.
    EXPECT_EQ(egll.lines[7], TimeZoneTable[41].name + " time (UTC+0 )");
    EXPECT_EQ(egll.lines[8], "Daylight Saving Time is observed from the last Sunday of March until the last "
                             "Sunday of October");
    // Every alias row of Sydney, and the zone's southern rule.
    const TCodeDetails yssy = DescribeCodeResult(SearchByCode("YSSY")->at(0), "");
    // Every alias row of Sydney is joined into one "Aliases:" line in list order.
    EXPECT_TRUE(HasLine(yssy.lines, "Aliases: SY, SY-D, SY-DE, SY-E, SY-N, SY-W, SY-C, SY-R"));
    EXPECT_TRUE(HasLine(yssy.lines, "Australian Eastern time (UTC+10 )"));
    EXPECT_TRUE(HasLine(yssy.lines, "Daylight Saving Time is observed from the first Sunday of October until the "
                                    "first Sunday of April"));
    // Half hours as "%g".
    EXPECT_TRUE(HasLine(DescribeCodeResult(SearchByCode("VIDP")->at(0), "").lines, "India time (UTC+5.5 )"));
}

TEST_F(CodesBrowserTest, AirlineTextsWebsitesAndLogo)
{
    // The scratch folder takes the place of the program folder, and the logo is looked for in its
    // "Logos" subfolder.
    const std::string folder = testsupport::MakeScratchFolder("codes_logos");
    reftest::ExtraRows airlines(reftest::AirlineLists());
    // Websites are separated by '$'. Each digit of "123" pairs with one site in order: 1 gives
    // VATSIM, 2 gives IVAO and 3 gives both.
    airlines.Add({"QQA", "Q1", "Three Sites Air", "THREESITE", "www.a.test$www.b.test (cargo)$www.c.test", "123"});
    airlines.Add({"QQB", "", "One Site Air", "ONESITE", "www.one.test", "2"});
    const TCodeResult three{TCodeKind::Airline, airlines.LastRow() - 1, "Airline: QQA"};
    const TCodeResult one{TCodeKind::Airline, airlines.LastRow(), "Airline: QQB"};

    const TCodeDetails d3 = DescribeCodeResult(three, folder);
    const std::vector<std::string> expected3 = {
        "THREE SITES AIR", "", "ICAO Code: QQA", "IATA Code: Q1", "Voice Callsign: THREESITE", "",
        "Website url: http://www.a.test", "Airline is active in VATSIM", "",
        "Website url: http://www.b.test (cargo)", "Airline is active in IVAO", "",
        "Website url: http://www.c.test", "Airline is active in VATSIM and IVAO", "",
        "[click on logo to select a website to visit]"};
    EXPECT_EQ(d3.lines, expected3);
    EXPECT_FALSE(d3.mapEnabled);
    // Without a logo bitmap there is no picture, and the websites are not attached to one,
    // although the lines still show the click hint.
    EXPECT_EQ(d3.picture, TCodePicture::None);  // no logo file
    EXPECT_TRUE(d3.websites.empty());

    const TCodeDetails d1 = DescribeCodeResult(one, folder);
    const std::vector<std::string> tail1 = {"Website url: http://www.one.test", "[click on logo to visit website]", "",
                                            "Airline is active in IVAO", ""};
    ASSERT_GE(d1.lines.size(), tail1.size());
    // A single-site airline shows its click hint directly after the url, and the activity line
    // follows after a blank line.
    EXPECT_EQ(std::vector<std::string>(d1.lines.end() - 5, d1.lines.end()), tail1);

    // With its bitmap the logo carries the sites.
    std::filesystem::create_directories(folder + "Logos");
    // The bitmap is named by the ICAO code. The test shows that a file holding only "BM" is enough
    // for the logo to be used.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "Logos\\QQA.bmp", "BM"));
    const TCodeDetails withLogo = DescribeCodeResult(three, folder);
    EXPECT_EQ(withLogo.picture, TCodePicture::Logo);
    EXPECT_EQ(withLogo.logoPath, folder + "Logos\\QQA.bmp");
    EXPECT_EQ(withLogo.websites, (std::vector<std::string>{"www.a.test", "www.b.test (cargo)", "www.c.test"}));
    EXPECT_EQ(WebsiteItemUrl(" www.b.test (cargo)"), "http://www.b.test");
    EXPECT_EQ(WebsiteItemUrl("www.c.test "), "http://www.c.test");
}

TEST_F(CodesBrowserTest, BrowseListsKeepTheirRows)
{
    // Country names come sorted and once each, even where a country has several code rows.
    const std::vector<std::string> countries = BrowseCountries();
    EXPECT_TRUE(std::is_sorted(countries.begin(), countries.end()));
    EXPECT_EQ(std::count(countries.begin(), countries.end(), "Australia"), 1);

    const std::vector<TBrowseItem> firs = BrowseFirs("United Kingdom");
    ASSERT_FALSE(firs.empty());
    auto egtt = std::find_if(firs.begin(), firs.end(), [](const TBrowseItem& i) { return i.text == "EGTT London"; });
    ASSERT_NE(egtt, firs.end());
    EXPECT_EQ(ControlCodes[static_cast<std::size_t>(egtt->row)], "EGTT");
    // Only CTR rows with no alternative code are offered as FIRs, and each item keeps its row in
    // ControlCodes.
    for (const TBrowseItem& fir : firs) EXPECT_TRUE(ControlAltCodes[static_cast<std::size_t>(fir.row)].empty());

    const std::vector<TBrowseItem> airports = BrowseAirports("United Kingdom", &*egtt);
    auto egll = std::find_if(airports.begin(), airports.end(),
                             [](const TBrowseItem& i) { return i.text == "EGLL London Heathrow"; });
    ASSERT_NE(egll, airports.end());
    // Given a FIR, the airport list holds only airports whose AirportFirs entry is that FIR's
    // code.
    for (const TBrowseItem& a : airports) EXPECT_EQ(AirportFirs[static_cast<std::size_t>(a.row)], "EGTT") << a.text;
    // Sydney's alias rows give one line.
    const auto sydney = BrowseAirports("Australia", nullptr);
    // Sydney's alias rows collapse into a single "YSSY" item.
    EXPECT_EQ(std::count_if(sydney.begin(), sydney.end(),
                            [](const TBrowseItem& i) { return StartsWith(i.text, "YSSY "); }),
              1);

    const std::vector<std::string> details = BrowseDetails("United Kingdom", &*egtt, &*egll);
    EXPECT_EQ(details[0], "UNITED KINGDOM");
    EXPECT_TRUE(HasLine(details, "LONDON Control"));
    EXPECT_TRUE(HasLine(details, "LONDON HEATHROW"));
    // The browse details leave out the "Country:" line that only the search page shows.
    EXPECT_FALSE(HasLine(details, "Country: United Kingdom"));  // the search page's line only
    // An empty country name gives empty FIR and airport lists.
    EXPECT_TRUE(BrowseFirs("").empty());
    EXPECT_TRUE(BrowseAirports("", nullptr).empty());
}

TEST_F(CodesBrowserTest, MapTargetsAndMarks)
{
    const TCodeResult egll = SearchByCode("EGLL")->at(0);
    const auto airport = MapTargetOf(egll, NetworkData);
    ASSERT_TRUE(airport.has_value());
    // Each kind's mark adds a fixed base to its row: 10000 for airports, 20000 for countries,
    // 30000 for CTRs and 40000 for UIRs. A mark therefore names both the kind and the row.
    EXPECT_EQ(airport->mark, 10000 + AirportIndex("EGLL"));
    EXPECT_EQ(airport->view, GetAirportZoomRect(NetworkData, "EGLL", 7000));

    const auto eurn = MapTargetOf(SearchByCode("EURN")->at(0), NetworkData);
    ASSERT_TRUE(eurn.has_value());
    // UIRs use fixed map rectangles, which differ between EURN and ADR_U.
    EXPECT_EQ(eurn->view, (TMapRect{-20000, 60000, 36000, 30000}));
    EXPECT_EQ(eurn->mark, 40000 + FindInList(UirCodes, "EURN"));
    EXPECT_EQ(MapTargetOf(SearchByCode("ADR_U")->at(0), NetworkData)->view, (TMapRect{-40000, 83000, 36000, 34000}));

    const auto ctr = MapTargetOf(SearchByCode("EGTT")->at(0), NetworkData);
    EXPECT_EQ(ctr->view, GetFirBounds("EGTT", 0.3));
    EXPECT_EQ(ctr->mark, 30000 + FindInList(ControlCodes, "EGTT"));

    const auto usa = MapTargetOf(SearchByCode("N")->at(0), NetworkData);
    // The USA line from a search marks the KA row it carries. CountryMapTarget looks the country
    // up by name instead, through CountryIndex.
    EXPECT_EQ(usa->mark, 20000 + FindInList(CountryCodes, "KA"));
    EXPECT_EQ(usa->view, GetCountryZoomRect("USA", 0.3));
    EXPECT_EQ(CountryMapTarget("USA")->mark, 20000 + CountryIndex("USA"));
    EXPECT_FALSE(CountryMapTarget("Atlantis").has_value());
    // An unknown country name and an airline line both have no map target.
    EXPECT_FALSE(MapTargetOf(SearchByCode("BAW")->at(0), NetworkData).has_value());
}

}  // namespace
}  // namespace orvalink
