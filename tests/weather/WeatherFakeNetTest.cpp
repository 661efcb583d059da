// Weather requests against the fake network on loopback, through a real
// socket client: every source, a region request over the cycle files (the
// real sample cycle when it is there), the transfer faults, and the demo's
// network with a report for every airport, also reached as a proxy.
#include <gtest/gtest.h>

#include <set>

#include "base/TextUtils.h"
#include "data/ReferenceData.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/weather/WeatherFakes.h"
#include "weather/StationList.h"
#include "weather/WeatherReport.h"
#include "weather/WeatherRequest.h"
#include "weather/WeatherText.h"
#include "weather/WeatherUrls.h"

namespace orvalink {
namespace {

using testsupport::HttpGetText;
using testsupport::ScriptedPrompt;
using weathertest::FakeListView;
using weathertest::FakeWeatherView;
using weathertest::SampleCycle;

// The cycle the peer serves: the sample, or its built-in stations.
bool CycleServed(std::string& text) {
    if (!SampleCycle().empty()) {
        text = testsupport::ReadFileBytes(SampleCycle());
        return !text.empty();
    }
    text = "EDDF 091850Z 26012KT 9999 FEW035 11/05 Q1013\n\nEDDM 091850Z 24005KT 0800 FG VV002 05/05 Q1014\n\n"
           "KJFK 091851Z 31010KT 10SM +TSRA BKN030CB 05/M05 A2990\n\n";
    return true;
}

class WeatherFakeNet : public weathertest::WeatherPeerTest {
protected:
    WeatherFakeNet()
        : folder(testsupport::MakeScratchFolder("weather_fakenet")), r(http, prompt, view, SystemClock(), folder) {
        HttpGetText(peer_->Port(), "/control/reset");
        r.Urls = PeerUrls();
    }
    void Fault(const std::string& name) { HttpGetText(peer_->Port(), "/control/" + name + "/on"); }
    std::vector<std::string> Request(int source, const std::string& text) {
        r.State.ReportSource = source;
        r.MetarE1KeyPress(text, "", {});
        return r.State.ReportList;
    }

    std::string folder;
    testsupport::LoopbackHttpSource http;
    ScriptedPrompt prompt;
    FakeWeatherView view;
    TWeatherRetrieval r;
};

TEST_F(WeatherFakeNet, EverySourceAnswers) {
    // The networks: many METARs by prefix, LF ends (VATSIM) and CR LF (IVAO).
    for (const int source : {kSourceVatsim, kSourceIvao}) {
        const std::vector<std::string> lines = Request(source, "ED/LF/");
        ASSERT_GE(lines.size(), 2u) << source;
        for (const std::string& line : lines) EXPECT_TRUE(StartsWith(line, "ED") || StartsWith(line, "LF")) << line;
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    }
    EXPECT_EQ(Request(kSourceNoaaMetar, "EDDF/ZZZZ").size(), 2u);
    EXPECT_TRUE(StartsWith(r.State.ReportList[0], "EDDF "));
    EXPECT_EQ(r.State.ReportList[1], "METAR could not be retrieved");
    // A TAF over several lines of the page: one line per period.
    const std::vector<std::string> taf = Request(kSourceNoaaTaf, "EDDF");
    ASSERT_EQ(taf.size(), 5u);
    EXPECT_TRUE(StartsWith(taf[1], "TEMPO "));
    EXPECT_TRUE(StartsWith(taf[2], "PROB30 TEMPO "));
    EXPECT_TRUE(StartsWith(taf[4], "FM"));
    EXPECT_EQ(Request(kSourceNoaaShortTaf, "EDDF").size(), 4u);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(WeatherFakeNet, PrefixRequestOverTheCycleFilesListsEveryMatchingStation) {
    r.Cycles.Confirm = 0;
    const std::vector<std::string> lines = Request(kSourceNoaaMetar, "ED*K");
    // What the cycle file holds for the pattern, read straight from it.
    TCycleReportCollector expected("*ED*K*");
    std::string text;
    ASSERT_TRUE(CycleServed(text));
    expected.AddCycleFile(text);
    std::vector<std::string> want = expected.Take();
    std::sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    EXPECT_EQ(lines, want);
    EXPECT_TRUE(testsupport::FileExists(folder + CycleFileName(CycleName(CurrentCycleHour(SystemClock().Now().utc), 0))));

    FakeListView listView;
    TStationList list(prompt, listView, SystemClock());
    std::vector<std::string> pending = lines;
    const TRefreshResult listed = list.RefreshMetarList(TRefreshMode::Append, pending, kSourceNoaaMetar, false, -1);
    EXPECT_TRUE(listed.RanThrough);
    EXPECT_GT(list.Model.Count(), 0);
    EXPECT_EQ(list.ShownReportList.size(), static_cast<std::size_t>(list.Model.Count()));
}

// The demo's network: a report for every airport of the reference data.
class WeatherFakeNetDemo : public WeatherFakeNet {
protected:
    static void SetUpTestSuite() {
        peer_ = new testsupport::PeerProcess;
        ASSERT_TRUE(peer_->Start("fakenet_peer", {"--clients", "10", "--refdata",
                                                  testsupport::SourcePath("refdata/orvalink.dat"), "--airport-weather"}))
            << peer_->Error();
    }
    void SetUp() override {
        ScriptedPrompt quiet;
        ASSERT_TRUE(ReadIcaoCodes(testsupport::SourcePath("refdata/orvalink.dat"), quiet, 1000));
        for (std::size_t i = 0; i < CountryNames.size() && i < CountryCodes.size(); ++i)
            if (CountryNames[i] == "Greece") prefixes.push_back(CountryCodes[i]);
        for (const std::string& code : AirportCodes)
            for (const std::string& prefix : prefixes)
                if (code.size() == 4 && StartsWith(code, prefix)) airports.insert(code);
        ASSERT_GT(airports.size(), 20u);
    }
    void TearDown() override { ClearReferenceData(); }

    // One decodable report for each airport of Greece, and no other.
    void ExpectEveryAirportOfTheCountry(const std::vector<std::string>& lines) {
        std::set<std::string> answered;
        for (const std::string& line : lines) {
            TWeatherReport report;
            DecodeWeatherReport(line, false, false, report, 0);
            EXPECT_EQ(report.Station, line.substr(0, 4)) << line;
            EXPECT_NE(report.Temperature, kWeatherNone) << line;
            EXPECT_NE(report.DewPoint, kWeatherNone) << line;
            EXPECT_GE(report.WindSpeed, 0) << line;
            EXPECT_NE(report.PressureUnit, "X") << line;  // a pressure given
            answered.insert(line.substr(0, 4));
        }
        EXPECT_EQ(answered, airports);
    }

    std::vector<std::string> prefixes;  // Greece's
    std::set<std::string> airports;
};

// A request for any airport or country answers as on line: one decodable
// report for each airport asked for.
TEST_F(WeatherFakeNetDemo, EveryAirportAndCountryAnswers) {
    for (const int source : {kSourceVatsim, kSourceIvao}) {
        SCOPED_TRACE(source);
        const std::vector<std::string> one = Request(source, "LGAV");
        ASSERT_EQ(one.size(), 1u);
        EXPECT_TRUE(StartsWith(one[0], "LGAV ")) << one[0];
        ExpectEveryAirportOfTheCountry(Request(source, RegionRequestText("Greece", source, prefixes)));
    }
    EXPECT_TRUE(prompt.shown.empty());
}

// The demo makes the peer the program's proxy, so the NOAA sources answer
// at their own fixed addresses: the station pages, and the cycle files of a
// country request, which hold every airport too.
TEST_F(WeatherFakeNetDemo, NoaaSourcesAnswerThroughThePeerAsProxy) {
    http.proxyPort = peer_->Port();
    r.Urls = DefaultWeatherUrls();
    const std::vector<std::string> one = Request(kSourceNoaaMetar, "LGAV");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(StartsWith(one[0], "LGAV ")) << one[0];
    EXPECT_EQ(Request(kSourceNoaaTaf, "LGAV").size(), 5u);
    EXPECT_EQ(Request(kSourceNoaaShortTaf, "LGAV").size(), 4u);
    r.Cycles.Confirm = 0;
    ExpectEveryAirportOfTheCountry(Request(kSourceNoaaMetar, RegionRequestText("Greece", kSourceNoaaMetar, prefixes)));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(WeatherFakeNet, CutDeadAndSlowTransfers) {
    Fault("cut");
    EXPECT_TRUE(Request(kSourceIvao, "ED").empty());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(EndsWith(prompt.shown[0].text, "\r\rMETAR data could not be retrieved"));

    HttpGetText(peer_->Port(), "/control/reset");
    Fault("dead");
    r.Cycles.Confirm = 0;
    r.Cycles.Cycles = 0;
    Request(kSourceNoaaMetar, "ED");
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(EndsWith(prompt.shown[1].text, " could not be retrieved"));
    EXPECT_NE(prompt.shown[1].text.find("NOAA METAR cycle "), std::string::npos);

    // Esc during a slow answer: a silent stop. The first block already
    // counts, so the answer's size (with or without the shared sample
    // behind it) does not matter.
    HttpGetText(peer_->Port(), "/control/reset");
    Fault("slow");
    http.onBlock = [&] { r.Abort(); };
    r.State.ReportSource = kSourceVatsim;
    EXPECT_FALSE(r.DownloadWeather("ALL", 2));
    EXPECT_TRUE(r.State.ReportList.empty());
    EXPECT_EQ(prompt.shown.size(), 2u);
}

// Answers without end stop at the limit of their kind, with the reason in
// the message, and leave no cycle file behind to be taken for a real one.
TEST_F(WeatherFakeNet, EndlessAnswersStopAtTheirLimits) {
    Fault("endless");
    EXPECT_TRUE(Request(kSourceIvao, "ED").empty());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, TooLargeReason(kMaxWeatherPageBytes) + "\r\rMETAR data could not be retrieved");

    r.Cycles.Confirm = 0;
    r.Cycles.Cycles = 0;
    Request(kSourceNoaaMetar, "ED");
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text.rfind(TooLargeReason(kMaxCycleFileBytes) + "\r\rNOAA METAR cycle ", 0), 0u)
        << prompt.shown[1].text;
    EXPECT_FALSE(testsupport::FileExists(folder + CycleFileName(CycleName(CurrentCycleHour(SystemClock().Now().utc), 0))));
}

}  // namespace
}  // namespace orvalink
