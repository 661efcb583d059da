/*
 * Checks the text and number helpers in AuxiliaryUnit. Field splitting and line-break search are
 * tested against plain reference scans over random input. The other helpers are tested by table:
 * integer parsing, file-name checks, list lookup, HTML cell text, line-end fixing on strings and
 * files, great-circle distances and flight status codes. Only the line-break file test writes to
 * disk, in its own scratch folder.
 */
#include "data/AuxiliaryUnit.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/TestPaths.h"

namespace orvalink {
namespace {

TEST(AuxiliaryUnit, SplitFieldsFollowsTheTrailingSeparatorRule)
{
    // Each case holds the text, the separator, the largest number of fields kept, and the fields
    // expected from index 1 on.
    struct Case { const char* text; char sep; int max; std::vector<std::string> expected; };
    const Case cases[] = {
        {"a:b", ':', 40, {"a", "b"}},
        {"a:b:", ':', 40, {"a", "b"}},
        {"a::b", ':', 40, {"a", "", "b"}},
        {"  x  ", ':', 40, {"x"}},
        {"a:b:c", ':', 2, {"a", "b"}},
        {" a : b :c ", ':', 40, {"a", "b", "c"}},
        {"", ':', 40, {}},
        {"::", ':', 40, {"", ""}},
        {"EGLL/London Heathrow/+051.477500-000.461389", '/', 6,
         {"EGLL", "London Heathrow", "+051.477500-000.461389"}},
        {"BAW\\BA\\British Airways", '\\', 6, {"BAW", "BA", "British Airways"}},
        {"a\tb\t", '\t', 16, {"a", "b"}},
    };
    // The vector starts with stale entries, so the test shows that SplitFields resizes it to max +
    // 1 and clears every slot past the count. For example, "" with max 40 must leave all 41
    // entries empty.
    std::vector<std::string> fields = {"stale", "stale", "stale"};
    for (const Case& c : cases) {
        // Taken together, the cases give the rule: an inner empty field counts ("a::b" gives 3)
        // but a trailing separator adds none ("a:b:" gives 2), and "::" gives two empty fields.
        int count = SplitFields(c.text, c.sep, fields, c.max);
        ASSERT_EQ(count, static_cast<int>(c.expected.size())) << c.text;
        ASSERT_EQ(fields.size(), static_cast<std::size_t>(c.max) + 1) << c.text;
        for (int i = 0; i <= c.max; ++i) {
            // Results are 1-based: slot 0 stays empty and slots 1..count hold the fields. So
            // "a:b:c" with max 2 gives {"", "a", "b"}, and the third field is dropped rather than
            // joined to the second.
            std::string want = i >= 1 && i <= count ? c.expected[static_cast<std::size_t>(i) - 1] : "";
            EXPECT_EQ(fields[static_cast<std::size_t>(i)], want) << c.text << " field " << i;
        }
    }
}

// The word-at-a-time separator search against a literal split, on long and
// short fields, high bytes and separators at every offset.
TEST(AuxiliaryUnit, SplitFieldsAndLineBreaksMatchTheLiteralScans)
{
    // This is the reference split. Empty text gives no fields. Text without the separator gives
    // one trimmed field, so whitespace-only text gives one empty field. Otherwise each piece is
    // trimmed and cut at the separator until max fields are taken or nothing is left, which is why
    // a trailing separator adds no field.
    auto literal = [](std::string_view text, char sep, int max) {
        std::vector<std::string> out;
        std::string_view rest = TrimView(text);
        if (text.empty()) return out;
        if (rest.find(sep) == std::string_view::npos) return std::vector<std::string>{std::string(rest)};
        while (!rest.empty() && static_cast<int>(out.size()) < max) {
            const std::size_t at = rest.find(sep);
            out.emplace_back(TrimView(rest.substr(0, at)));
            rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
        }
        return out;
    };
    // A fixed seed makes every run check the same 20000 texts.
    std::mt19937 rng(3);
    // The first three symbols are the two separators and a high byte. Odd n draws from the whole
    // alphabet and even n only from those three, which gives dense runs of separators. ';' and
    // '\x01' become CR and LF for the line-break check.
    const char alphabet[] = {':', '\x80', '\xBA', '\x01', ' ', 'a', '9', ';'};
    std::vector<std::string> fields;
    for (int n = 0; n < 20000; ++n) {
        // Short texts and lines past the splitter's blocks of 16 and 64 bytes.
        std::string text(rng() % (n % 4 ? 60 : 300), 'a');
        for (char& c : text) c = alphabet[rng() % (n % 2 ? sizeof alphabet : 3)];
        // Every third text splits on the high byte '\xBA', so a separator above 0x7F is compared
        // byte for byte.
        const char sep = n % 3 ? ':' : '\xBA';
        // Every fifth text allows 80 fields so long lines are split fully; the others hit the cap
        // of 12.
        const int max = n % 5 ? 12 : 80;
        const std::vector<std::string> want = literal(text, sep, max);
        ASSERT_EQ(SplitFields(text, sep, fields, max), static_cast<int>(want.size())) << text;
        for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(fields[i + 1], want[i]) << text;
        // The vector is reused from the previous text, so slots past the new count must have been
        // cleared, not just left over.
        for (std::size_t i = want.size() + 1; i < fields.size(); ++i) ASSERT_EQ(fields[i], "") << text;
        // Line breaks found the same way.
        std::string lines = text;
        for (char& c : lines) c = c == ';' ? '\r' : c == '\x01' ? '\n' : c;
        const std::size_t from = lines.empty() ? 0 : rng() % lines.size();
        // When no CR or LF lies at or after from, the expected value is the text length, not npos.
        const std::size_t want_break = std::min(lines.find_first_of("\r\n", from), lines.size());
        ASSERT_EQ(FindLineBreak(lines, from), want_break) << lines;
    }
}

TEST(AuxiliaryUnit, SmallTextHelpers)
{
    int v = 5;
    // A failed parse resets the output to 0 instead of keeping the earlier 5.
    EXPECT_FALSE(SafeStrToInt("12a", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(SafeStrToInt("+42", v));
    EXPECT_EQ(v, 42);

    EXPECT_TRUE(IsValidFileName("my selection"));
    // Names are rejected only when they are a reserved device name, in any case and with or
    // without an extension ("Aux.old"). So "com", "COM0", "COM10" and "NULL.x" pass, while "com1"
    // and "LPT9" fail.
    for (const char* good : {"CONSOLE", "com", "COM10", "COM0", "lpt", "NULL.x", "my.set"})
        EXPECT_TRUE(IsValidFileName(good)) << good;
    for (const char* bad : {"", "a!b", "a\"b", "a*b", "a/b", "a:b", "a<b", "a>b", "a?b", "a\\b", "a|b", "a\tb", "CON",
                            "nul", "Aux.old", "com1", "LPT9", "prn ", "CONIN$"})
        EXPECT_FALSE(IsValidFileName(bad)) << bad;

    const std::vector<std::string> list = {"EGTT", "egtt", "EGTT"};
    // Lookup is exact and case-sensitive. It returns the first of repeated entries and -1 for a
    // prefix.
    EXPECT_EQ(FindInList(list, "EGTT"), 0);
    EXPECT_EQ(FindInList(list, "egtt"), 1);
    EXPECT_EQ(FindInList(list, "EGT"), -1);

    // Each digit is removed and every other character is kept.
    EXPECT_EQ(StripDigits("EDDF_1_TWR"), "EDDF__TWR");
    EXPECT_EQ(ScrambleText("abc"), "vut");
    // The round trip must hold for control and high bytes as well as letters.
    EXPECT_EQ(UnscrambleText(ScrambleText("p\x17 w\xe9")), "p\x17 w\xe9");

    EXPECT_EQ(HostOfUrl("http://data.example.net/status/data.txt"), "data.example.net");
    EXPECT_EQ(HostOfUrl("HTTP://data.example.net/x"), "HTTP:");
    EXPECT_EQ(HostOfUrl("host.only"), "host.only");
}

TEST(AuxiliaryUnit, HtmlCellText)
{
    struct Case { const char* in; const char* out; };
    // Leading tags and &nbsp; in either case are stripped and the rest is trimmed. Text that does
    // not start with a tag comes back unchanged, and empty input gives a single space.
    const Case cases[] = {
        {"<td><b>EGLL</b></td>", "EGLL"},
        {"<TD> <font size=2> LFPG </font>", "LFPG"},
        {"&nbsp;", ""},
        {"<td>&NBSP;x&nbsp;</td>", "x"},
        {"", " "},
        {"plain <b>text</b>", "plain <b>text</b>"},
        {"<td>", ""},
        {"<td><b", ""},            // unterminated tag: ends, never loops
        {"<", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlCellText(c.in), c.out) << c.in;
}

TEST(AuxiliaryUnit, FixLineBreaksNormalisesEveryLineEnd)
{
    // A lone CR, CR LF and LF each become CR LF. A last line without an end gets one, and two more
    // CR LF follow in every case, so "" gives exactly two.
    EXPECT_EQ(FixLineBreaksText("a\rb\r\nc\nd"), "a\r\nb\r\nc\r\nd\r\n\r\n\r\n");
    EXPECT_EQ(FixLineBreaksText("a\r\n"), "a\r\n\r\n\r\n");
    EXPECT_EQ(FixLineBreaksText("\r\r"), "\r\n\r\n\r\n\r\n");
    EXPECT_EQ(FixLineBreaksText(""), "\r\n\r\n");

    std::string folder = testsupport::MakeScratchFolder("fixlinebreaks");
    std::string path = folder + "data.txt";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "!GENERAL\nVERSION = 8\n"));
    ASSERT_TRUE(FixLineBreaks(path));
    // An LF-only file is one line whose LFs become CR LF.
    EXPECT_EQ(testsupport::ReadFileBytes(path), "!GENERAL\r\nVERSION = 8\r\n\r\n\r\n\r\n");
    // The file form adds more empty lines on each run: four CR LF after the last text become six.
    ASSERT_TRUE(FixLineBreaks(path));  // replaces an existing file on every platform
    EXPECT_EQ(testsupport::ReadFileBytes(path), "!GENERAL\r\nVERSION = 8\r\n\r\n\r\n\r\n\r\n\r\n");
    // A missing file reports failure and is not created.
    EXPECT_FALSE(FixLineBreaks(folder + "missing.txt"));
    EXPECT_FALSE(FileExists(folder + "missing.txt"));
}

TEST(AuxiliaryUnit, GreatCircleDistance)
{
    // Coordinates are decimal degrees as text and the result is whole nautical miles as text, so
    // one degree of latitude gives 60.
    EXPECT_EQ(GreatCircleDistance("50", "10", "51", "10"), "60");
    EXPECT_EQ(GreatCircleDistance("+51.4775", "-0.461389", "+51.4775", "-0.461389"), "0");
    // London Heathrow to New York Kennedy, about 2989 NM.
    EXPECT_EQ(GreatCircleDistance("51.4775", "-0.461389", "40.639751", "-73.778925"), "2989");
    // Antipodes: half the circumference, never an arithmetic failure.
    EXPECT_EQ(GreatCircleDistance("0", "0", "0", "180"), "10800");
    // This pair is antipodal too: the latitudes are opposite and the longitudes 180 apart, giving
    // 180 × 60 = 10800.
    EXPECT_EQ(GreatCircleDistance("45", "10", "-45", "-170"), "10800");
    // An empty, lettered or comma-decimal first coordinate gives "N/A".
    for (const char* bad : {"", "N/A", "1,5", "abc"})
        EXPECT_EQ(GreatCircleDistance(bad, "0", "1", "0"), "N/A") << bad;
}

TEST(AuxiliaryUnit, FlightStatusCode)
{
    struct Case { const char* speed; const char* dep; const char* dest; const char* code; };
    // Reading the cases: speed above 60 gives "1". Otherwise a destination within 4 NM gives "3"
    // and is checked first, and a departure within 4 NM gives "2". Non-integer speed text, or no
    // distance within 4 NM, gives "".
    const Case cases[] = {
        {"61", "0", "0", "1"},   {"60", "3", "3", "3"},   {"0", "N/A", "4", "3"},
        {"0", "4", "N/A", "2"},  {"0", "5", "5", ""},     {"", "0", "0", ""},
        {"12.5", "0", "0", ""},  {"0", "N/A", "N/A", ""}, {"-1", "0", "9", "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlightStatusCode(c.speed, c.dep, c.dest), c.code) << c.speed << " " << c.dep << " " << c.dest;
    // The parser's form on numbers gives the same codes for every distance
    // it can produce (-1 is "N/A").
    for (const char* speed : {"0", "60", "61", "", "x"})
        for (const std::int64_t dep : {-1, 0, 4, 5, 300})
            for (const std::int64_t dest : {-1, 0, 4, 5, 300}) {
                auto text = [](std::int64_t nm) { return nm < 0 ? std::string("N/A") : std::to_string(nm); };
                // The integer form takes -1 for "N/A" and must agree with the text form across the
                // 4/5 NM boundary and invalid speeds.
                EXPECT_EQ(FlightStatusCodeNm(speed, dep, dest), FlightStatusCode(speed, text(dep), text(dest)))
                    << speed << " " << dep << " " << dest;
            }
}

}  // namespace
}  // namespace orvalink
