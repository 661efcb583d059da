#include "weather/WeatherPrint.h"

#include <gtest/gtest.h>

namespace orvalink {
namespace {

TPrintJob Job(std::vector<std::string> reports, bool taf = false) {
    TPrintJob job;
    job.Reports = std::move(reports);
    job.Taf = taf;
    job.SourceName = taf ? "NOAA (TAF)" : "VATSIM";
    job.LocalNow = DateTime{2026, 12, 9, 14, 5};
    job.Names.AirportName = [](std::string_view code) { return code == "EDDF" ? std::string("Frankfurt Main ") : std::string(); };
    job.Names.CountryOfIcao = [](std::string_view) { return std::string("Germany"); };
    return job;
}

std::vector<std::string> Texts(const std::vector<TPrintLine>& lines) {
    std::vector<std::string> out;
    for (const TPrintLine& l : lines) out.push_back(l.Text);
    return out;
}

TEST(WeatherPrint, NamesReportsAndDecodedLines) {
    TPrintJob job = Job({"EDDF 091250Z 27015KT 9999 FEW040 15/10 Q1013", "EDXX 091250Z 27015KT CAVOK 15/10 Q1013"});
    job.Settings.PrintDecoded = 0;
    std::vector<TPrintLine> lines = BuildPrintLines(job);
    const std::vector<std::string> expected = {
        "     Weather Information by Orvalink  -  Source: VATSIM  -  Printed on 9 Dec 2026 14:05", "     ", "     ",
        "     ", "     Frankfurt Main, Germany", "     EDDF 091250Z 27015KT 9999 FEW040 15/10 Q1013",
        "     ", "     EDXX, Germany", "     EDXX 091250Z 27015KT CAVOK 15/10 Q1013"};
    EXPECT_EQ(Texts(lines), expected);
    EXPECT_EQ(lines[0].FontPoints, 9);
    EXPECT_TRUE(lines[4].Bold);
    EXPECT_FALSE(lines[5].Bold);

    job.Settings.PrintDecoded = 1;
    job.Settings.PrintNames = 0;
    lines = BuildPrintLines(job);
    EXPECT_EQ(lines[3].Text, "     " + std::string(job.Reports[0].size(), '-'));
    EXPECT_EQ(lines[4].Text, "     EDDF 091250Z 27015KT 9999 FEW040 15/10 Q1013");
    EXPECT_EQ(lines[5].Text, lines[3].Text);
    EXPECT_GT(lines.size(), 12u);  // the decoded lines of both stations
}

TEST(WeatherPrint, TafHeadingOnceThenEveryPeriodDecoded) {
    TPrintJob job = Job({"TAF EDDF 091100Z 0912/1018 25010KT 9999 SCT030", "TEMPO 0912/0916 4000 SHRA"}, true);
    const std::vector<std::string> texts = Texts(BuildPrintLines(job));
    // the station stands behind the word TAF
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "     Frankfurt Main, Germany"), 1);
    EXPECT_EQ(texts[5], "     TAF EDDF 091100Z 0912/1018 25010KT 9999 SCT030");
    EXPECT_EQ(texts[6], "     TEMPO 0912/0916 4000 SHRA");
    EXPECT_EQ(texts[7], "     " + std::string(46, '-'));
}

class RecordingPrinter : public IPrinterDevice {
public:
    std::vector<std::vector<std::pair<int, std::string>>> pages{1};
    bool ended = false;
    bool BeginDoc() override { return true; }
    void SetFont(const std::string& name, int points, bool) override {
        EXPECT_EQ(name, "Courier New");
        height_ = points * 2;
    }
    int LineHeight() const override { return height_; }
    int PageHeight() const override { return 100; }
    void TextOut(int y, const std::string& text) override { pages.back().push_back({y, text}); }
    void NewPage() override { pages.emplace_back(); }
    void EndDoc() override { ended = true; }

private:
    int height_ = 0;
};

TEST(WeatherPrint, PageBreaksBeforeTheLineThatWouldNotFit) {
    std::vector<TPrintLine> lines(12, TPrintLine{"x", 10, false});
    lines[0].FontPoints = 9;
    RecordingPrinter printer;
    ASSERT_TRUE(PrintLinesOn(lines, printer));
    ASSERT_EQ(printer.pages.size(), 3u);
    EXPECT_EQ(printer.pages[0].size(), 5u);  // 18 + 4 x 20 = 98
    EXPECT_EQ(printer.pages[0].back().first, 78);
    EXPECT_EQ(printer.pages[1].front().first, 0);
    EXPECT_EQ(printer.pages[1].size(), 5u);
    EXPECT_EQ(printer.pages[2].size(), 2u);
    EXPECT_TRUE(printer.ended);
}

}  // namespace
}  // namespace orvalink
