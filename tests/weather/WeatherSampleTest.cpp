/*
 * Runs the report decoder over a large real NOAA cycle file, skipping the tests when the sample
 * file is absent. The file is split into stamped report lines. The first test renders each line
 * for printing and lets only lines with non-ASCII bytes fail. The second checks that the quick
 * decoding agrees with the full one on the fields the station list uses. The third counts reports
 * with groups that must not stop decoding. The large minimum counts guard against the split or the
 * decoder silently skipping most of the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/TextUtils.h"
#include "tests/support/TestPaths.h"
#include "weather/WeatherFile.h"
#include "weather/WeatherRender.h"
#include "weather/WeatherReport.h"

namespace orvalink {
namespace {

// The cast matters because char may be signed: without it, bytes of 128 and above would compare as
// negative and never exceed 126.
bool HasByteOutsideAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 126) return true;
    return false;
}

// Every report decodes, except the few whose groups are glued together by
// bytes outside ASCII (no-break spaces): those render the error line.
TEST(WeatherSamples, EveryReportOfTheCycleFileDecodesAndRenders) {
    const std::string path = testsupport::SharedPath("data/samples/noaa-cycle-19Z.TXT");
    if (!testsupport::FileExists(path)) GTEST_SKIP() << "sample cycle file not present";
    const std::string text = testsupport::ReadFileBytes(path);
    const std::vector<TReportLine> reports = SplitReportFile(text);
    // A floor that catches a truncated file or a broken split.
    ASSERT_GT(reports.size(), 30000u);
    std::vector<std::string> failed;
    std::vector<std::string> lines;
    for (const TReportLine& report : reports) {
        // Each report's own stamp serves as "now" for decoding, so relative times stay consistent.
        ASSERT_NE(report.Stamp, 0) << report.Text;
        TWeatherRow row;
        row.ReportText = report.Text;
        row.NowUtc = report.Stamp;
        lines.clear();
        const bool decoded = RenderWeatherToPrint(row, lines);
        ASSERT_FALSE(lines.empty());
        if (!decoded) {
            // A failed decode must render exactly one error line. Only failures on pure-ASCII
            // lines are collected as real faults.
            EXPECT_EQ(lines, std::vector<std::string>{"Unable to decode line " + std::string(report.Text)});
            if (!HasByteOutsideAscii(report.Text)) failed.emplace_back(report.Text);
        }
    }
    EXPECT_TRUE(failed.empty()) << ::testing::PrintToString(failed);
}

// The station list decodes in quick mode: it must see the same wind,
// visibility, weather and sky as the full decoding of the same line.
TEST(WeatherSamples, QuickModeAgreesWithFullModeOnTheCycleFile) {
    const std::string path = testsupport::SharedPath("data/samples/noaa-cycle-19Z.TXT");
    if (!testsupport::FileExists(path)) GTEST_SKIP() << "sample cycle file not present";
    const std::string text = testsupport::ReadFileBytes(path);
    TWeatherReport quick, full;
    int withTemperature = 0;
    for (const TReportLine& report : SplitReportFile(text)) {
        // The same two reports are reused for every line, so these checks rely on each decode
        // overwriting the fields compared.
        DecodeWeatherReport(report.Text, false, true, quick, report.Stamp);
        DecodeWeatherReport(report.Text, false, false, full, report.Stamp);
        ASSERT_EQ(quick.Station, full.Station) << report.Text;
        ASSERT_EQ(quick.WindSpeed, full.WindSpeed) << report.Text;
        ASSERT_EQ(quick.WindGust, full.WindGust) << report.Text;
        ASSERT_EQ(quick.Visibility, full.Visibility) << report.Text;
        ASSERT_EQ(quick.Weather, full.Weather) << report.Text;
        ASSERT_EQ(quick.CloudCount, full.CloudCount) << report.Text;
        ASSERT_EQ(quick.VerticalVisibility, full.VerticalVisibility) << report.Text;
        // Quick decoding must leave the temperature unset, while full decoding finds one in more
        // than 30000 lines.
        ASSERT_EQ(quick.Temperature, kWeatherNone) << report.Text;
        if (full.Temperature != kWeatherNone) ++withTemperature;
    }
    EXPECT_GT(withTemperature, 30000);
}

// "NCD" or "NSC" in the sky position: right before the temperatures.
bool NoCloudBeforeTemperature(std::string_view text) {
    // Example: " NCD 12/05 Q1013" takes the six characters after the five-character word, "12/05
    // ", which starts with a digit and holds '/'. A leading 'M' covers minus temperatures such as
    // "M02/M05". The size check rejects a word too near the end of the line.
    for (const char* word : {" NCD ", " NSC "}) {
        const std::size_t at = text.find(word);
        if (at == std::string_view::npos) continue;
        const std::string_view next = text.substr(at + 5, 6);
        if (next.size() == 6 && (IsAsciiDigit(next[0]) || next[0] == 'M') && next.find('/') != std::string_view::npos)
            return true;
    }
    return false;
}

// Today's groups that once stopped the decoding: the reports that hold them
// now decode on past them.
TEST(WeatherSamples, TodaysGroupsOfTheCycleFileDecodeOn) {
    const std::string path = testsupport::SharedPath("data/samples/noaa-cycle-19Z.TXT");
    if (!testsupport::FileExists(path)) GTEST_SKIP() << "sample cycle file not present";
    const std::string text = testsupport::ReadFileBytes(path);
    TWeatherReport r;
    int noCloud = 0, states = 0, minimum = 0;
    for (const TReportLine& report : SplitReportFile(text)) {
        DecodeWeatherReport(report.Text, false, false, r, report.Stamp);
        if (NoCloudBeforeTemperature(report.Text)) {
            ++noCloud;
            // Such reports must decode the no-cloud group and still reach the temperatures.
            EXPECT_TRUE(r.CloudCount == kCloudNcd || r.CloudCount == kCloudNsc) << report.Text;
            EXPECT_NE(r.Temperature, kWeatherNone) << report.Text;
        }
        if (r.RunwayStateCount > 0) ++states;
        if (r.MinimumVisibility != kWeatherNone) ++minimum;
        // No report may decode to a visibility at or above kVisibilityLargest.
        EXPECT_LT(r.Visibility, kVisibilityLargest) << report.Text;
    }
    // Floors showing the file really contains these groups in numbers, so the checks above are not
    // passing vacuously.
    EXPECT_GT(noCloud, 800);
    EXPECT_GT(states, 250);
    EXPECT_GT(minimum, 10);
}

}  // namespace
}  // namespace orvalink
