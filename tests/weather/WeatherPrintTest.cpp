/*
 * Tests how weather reports become print lines and how those lines are laid out on pages. Job
 * builds a print job with a fixed local time and fixed name lookups. BuildPrintLines turns the job
 * into TPrintLine values, and the tests check each line's text, font size and bold flag.
 * PrintLinesOn then sends the lines to an IPrinterDevice. Here that device is RecordingPrinter,
 * which keeps every text and its y position per page, so page breaks and wrapping can be checked.
 */
#include "weather/WeatherPrint.h"
#include "weather/WeatherDate.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvalink {
namespace {

// The name lookup knows only EDDF, and its name has a trailing space that the printed line drops
// ("Frankfurt Main, Germany"). Every code maps to Germany, so an unknown code prints as "EDXX,
// Germany".
TPrintJob Job(std::vector<std::string> reports, bool taf = false) {
    TPrintJob job;
    job.Reports = std::move(reports);
    job.Taf = taf;
    job.SourceName = taf ? "NOAA (TAF)" : "VATSIM";
    // A fixed local time keeps the header at "Printed on 9 Dec 2026 14:05".
    job.LocalNow = DateTime{2026, 12, 9, 14, 5};
    job.Names.AirportName = [](std::string_view code) { return code == "EDDF" ? std::string("Frankfurt Main ") : std::string(); };
    job.Names.CountryOfIcao = [](std::string_view) { return std::string("Germany"); };
    return job;
}

// Keeping only the texts lets a whole layout be compared with one EXPECT_EQ.
std::vector<std::string> Texts(const std::vector<TPrintLine>& lines) {
    std::vector<std::string> out;
    for (const TPrintLine& l : lines) out.push_back(l.Text);
    return out;
}

TEST(WeatherPrint, NamesReportsAndDecodedLines) {
    TPrintJob job = Job({"EDDF 091250Z 27015KT 9999 FEW040 15/10 Q1013", "EDXX 091250Z 27015KT CAVOK 15/10 Q1013"});
    // With decoding off, each station gets only a blank line, its name line and its raw report,
    // after the header and its three blank lines.
    job.Settings.PrintDecoded = 0;
    std::vector<TPrintLine> lines = BuildPrintLines(job);
    const std::vector<std::string> expected = {
        "     Weather Information by Orvalink  -  Source: VATSIM  -  Printed on 9 Dec 2026 14:05", "     ", "     ",
        "     ", "     Frankfurt Main, Germany", "     EDDF 091250Z 27015KT 9999 FEW040 15/10 Q1013",
        "     ", "     EDXX, Germany", "     EDXX 091250Z 27015KT CAVOK 15/10 Q1013"};
    EXPECT_EQ(Texts(lines), expected);
    // The header is set in 9 points, and only the station's name line is bold.
    EXPECT_EQ(lines[0].FontPoints, 9);
    EXPECT_TRUE(lines[4].Bold);
    EXPECT_FALSE(lines[5].Bold);

    // With decoding on and names off, dash rules as long as the report (index 3 and 5) frame the
    // raw report at index 4.
    job.Settings.PrintDecoded = 1;
    job.Settings.PrintNames = 0;
    lines = BuildPrintLines(job);
    EXPECT_EQ(lines[3].Text, "     " + std::string(job.Reports[0].size(), '-'));
    EXPECT_EQ(lines[4].Text, "     EDDF 091250Z 27015KT 9999 FEW040 15/10 Q1013");
    EXPECT_EQ(lines[5].Text, lines[3].Text);
    EXPECT_GT(lines.size(), 12u);  // the decoded lines of both stations
}

// The second report is a TEMPO period of the same forecast, so the station name is printed only
// once.
TEST(WeatherPrint, TafHeadingOnceThenEveryPeriodDecoded) {
    TPrintJob job = Job({"TAF EDDF 091100Z 0912/1018 25010KT 9999 SCT030", "TEMPO 0912/0916 4000 SHRA"}, true);
    const std::vector<std::string> texts = Texts(BuildPrintLines(job));
    // the station stands behind the word TAF
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "     Frankfurt Main, Germany"), 1);
    EXPECT_EQ(texts[5], "     TAF EDDF 091100Z 0912/1018 25010KT 9999 SCT030");
    EXPECT_EQ(texts[6], "     TEMPO 0912/0916 4000 SHRA");
    // 46 is the length of the first TAF line, so the rule matches the line above it.
    EXPECT_EQ(texts[7], "     " + std::string(46, '-'));
}

// A printer stand-in: what was printed where, on which page. Its font is
// fixed-pitch, a character six units wide, as Courier New at 10 points on
// a 72 dpi page.
class RecordingPrinter : public IPrinterDevice {
public:
    // The recorder starts with one empty page, so text sent before any NewPage lands on page 0.
    std::vector<std::vector<std::pair<int, std::string>>> pages{1};
    bool ended = false;
    int pageWidth = 6000;
    bool BeginDoc() override { return true; }
    void SetFont(const std::string& name, int points, bool) override {
        EXPECT_EQ(name, "Courier New");
        // Line height is twice the point size: 9 points give 18 units and 10 points give 20.
        height_ = points * 2;
    }
    int LineHeight() const override { return height_; }
    int PageHeight() const override { return 100; }
    int PageWidth() const override { return pageWidth; }
    int TextWidth(const std::string& text) const override { return static_cast<int>(text.size()) * 6; }
    void TextOut(int y, const std::string& text) override { pages.back().push_back({y, text}); }
    void NewPage() override { pages.emplace_back(); }
    void EndDoc() override { ended = true; }

private:
    int height_ = 0;
};

// The 9-point first line is 18 high and the rest are 20, so page 0 gets y 0, 18, 38, 58 and 78,
// ending at 98. A sixth line would end at 118, past 100, so it starts a new page. Page 1 holds
// five 20-unit lines, ending exactly at 100, which still fits. That leaves 2 of the 12 lines for
// page 2.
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

// Splitting on whitespace lets the comparison ignore where lines were wrapped.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Long reports on a page narrower than their lines: every line printed fits
// the page, and every word of every line is printed, in order.
TEST(WeatherPrint, LinesWiderThanThePageGoOnBelowAndLoseNothing) {
    TPrintJob job = Job({"KJFK 121851Z 05014G22KT 3SM -RA BR BKN008 OVC015 09/08 A2990 RMK AO2 PK WND 05028/1812 "
                         "RAB1757 SLP088 P0005 T00890078",
                         "LGAV 121850Z 36010KT CAVOK 14/06 Q1021 NOSIG"});
    job.Settings.PrintDecoded = 1;
    job.Settings.PrintNames = 1;
    // A clock two weeks past the report makes the age text long enough to need wrapping.
    job.NowUtc = EncodeDateTime(DateTime{2026, 12, 26, 18, 0});  // two weeks on: a long age line
    std::vector<TPrintLine> lines = BuildPrintLines(job);
    // At 150 characters, this single word is wider than either page (60 columns is 360 units).
    lines.push_back(TPrintLine{"     " + std::string(150, 'X') + " end", 10, false});  // one word wider than the page
    for (const int columns : {60, 80}) {
        RecordingPrinter printer;
        // TextWidth is six units per character, so a page holds at most `columns` characters per
        // line.
        printer.pageWidth = columns * 6;
        ASSERT_TRUE(PrintLinesOn(lines, printer));
        std::vector<std::string> printed;
        int rules = 0;
        for (const auto& page : printer.pages)
            for (const auto& [y, text] : page) {
                EXPECT_LE(printer.TextWidth(text), printer.pageWidth) << columns << ": " << text;
                EXPECT_EQ(text.rfind("     ", 0), 0u) << "the indent is kept: " << text;
                // A line made only of spaces and dashes is a rule. It is counted, not compared,
                // because it is cut at the page edge.
                if (text.find_first_not_of(" -") == std::string::npos && text.find('-') != std::string::npos) {
                    ++rules;
                    continue;
                }
                for (const std::string& word : Words(text)) printed.push_back(word);
            }
        std::vector<std::string> wanted;
        for (const TPrintLine& line : lines) {
            if (line.Rule) continue;
            for (const std::string& word : Words(line.Text)) wanted.push_back(word);
        }
        // The long word is broken where the page ends; the rest of it follows.
        std::vector<std::string> joined;
        // A piece made only of X and shorter than 150 is a fragment of the broken long word, so
        // the next X piece is glued back onto it.
        for (const std::string& word : printed) {
            if (!joined.empty() && joined.back().find_first_not_of('X') == std::string::npos &&
                joined.back().size() < 150 && word[0] == 'X')
                joined.back() += word;
            else
                joined.push_back(word);
        }
        EXPECT_EQ(joined, wanted) << columns << " columns";
        // Two reports with two rules each give four.
        EXPECT_EQ(rules, 4) << "each report's two rules, cut at the page's edge";
    }
}

}  // namespace
}  // namespace orvalink
