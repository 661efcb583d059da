/*
 * Tests the text helpers the program uses in place of a runtime library's string routines. Copy
 * and Pos use 1-based positions and clamp rather than read out of range; trimming and case folding
 * touch only ASCII, leaving Windows-1252 letters as they are. Number parsing is strict and
 * locale-free, reports failure by returning false and leaving 0, and stops at the type's limits.
 * Rounding is half to even and clamps to the integer range, and FormatFixed and ZeroPad build on
 * it.
 */
#include "base/TextUtils.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace orvalink {
namespace {

TEST(TextUtils, CopyAndPosAreOneBasedAndNeverReadPastTheEnd)
{
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");   // index below 1 counts as 1
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Copy("abcdef", 2, -1), "");
    EXPECT_EQ(Copy("", 1, 1), "");
    EXPECT_EQ(CopyFrom("abcdef", 4), "def");
    EXPECT_EQ(CopyFrom("abc", 9), "");
    // Pos gives a 1-based index, 0 when absent or when searching for an empty string.
    EXPECT_EQ(Pos("cd", "abcdcd"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    // The search starts at position 4, so the first "cd" at 3 is skipped and the one at 5 found.
    EXPECT_EQ(PosFrom("cd", "abcdcd", 4), 5);
    EXPECT_EQ(PosFrom("cd", "abcdcd", 99), 0);
}

TEST(TextUtils, TrimRemovesEveryByteUpToBlankButKeepsHighBytes)
{
    // Every byte up to and including the blank counts as white space, control bytes too.
    EXPECT_EQ(Trim(" \t\r\n\x01 ab c\x1f "), "ab c");
    EXPECT_EQ(Trim("\xa0x\xe9"), "\xa0x\xe9");  // Windows-1252 letters are not blanks
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
}

TEST(TextUtils, CaseFoldingIsAsciiOnly)
{
    EXPECT_EQ(UpperCase("abc\xe9z"), "ABC\xe9Z");
    EXPECT_EQ(LowerCase("ABC\xc9Z"), "abc\xc9z");
    EXPECT_TRUE(SameText("eGtT", "EGTT"));
    EXPECT_FALSE(SameText("\xe9", "\xc9"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_GT(CompareStr("\xe9", "z"), 0);  // bytes order as unsigned
    EXPECT_EQ(ReplaceAllNoCase("a&NBSP;b&nbsp;", "&nbsp;", ""), "ab");
    // Matches from the left, never overlapping, never inside a replacement.
    EXPECT_EQ(ReplaceAll("^a^b^^c^", "^", ""), "abc");
    // "aaa": the leftmost "aa" is replaced, leaving one "a", so the result is "ba", not "bb".
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abcabc", "bc", "bcbc"), "abcbcabcbc");
    // An empty pattern leaves the text unchanged.
    EXPECT_EQ(ReplaceAll("x", "", "y"), "x");
    EXPECT_EQ(ReplaceAll("", "^", ""), "");
}

TEST(TextUtils, IntegerParsingStopsExactlyAtTheLimits)
{
    struct Case { const char* text; bool ok; std::int64_t value; };
    const Case cases[] = {
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", false, 0}, {"-9223372036854775809", false, 0},
        {"92233720368547758070", false, 0}, {"-0009223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        // Each failure is expected to reset the starting 77 to 0.
        std::int64_t v = 77;
        EXPECT_EQ(TryParseInt64(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(TextUtils, IntegersAsText)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(1234567890123), "1234567890123");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(TextUtils, IntegerParsing)
{
    struct Case { const char* text; bool ok; int value; };
    const Case cases[] = {
        {"0", true, 0},          {"+12", true, 12},       {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483647", true, std::numeric_limits<int>::max()},
        {"2147483648", false, 0}, {"12a", false, 0},      {"", false, 0},
        {"+", false, 0},          {" 1", false, 0},       {"1.0", false, 0},
        {"$1F", false, 0},        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        int v = 77;
        EXPECT_EQ(TryParseInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(TextUtils, DecimalParsingIsLocaleFreeAndStrict)
{
    struct Case { const char* text; bool ok; double value; };
    const Case cases[] = {
        {"51.4775", true, 51.4775}, {"+051.477500", true, 51.4775}, {"-0.461389", true, -0.461389},
        {" 12 ", true, 12},         {".5", true, 0.5},                {"5.", true, 5},
        {"1e3", true, 1000},        {"1,5", false, 0},                {"", false, 0},
        {"-", false, 0},            {".", false, 0},                  {"inf", false, 0},
        {"nan", false, 0},          {"+-1", false, 0},                {"1e999", false, 0},
        {"0x10", false, 0},         {"12a", false, 0},
    };
    for (const Case& c : cases) {
        double v = 77;
        EXPECT_EQ(TryParseDecimal(c.text, v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

// Every plain decimal gives the very double a full conversion gives.
TEST(TextUtils, DecimalParsingIsCorrectlyRounded)
{
    // A fixed seed makes every run test the same 200000 texts.
    std::mt19937 rng(5);
    for (int n = 0; n < 200000; ++n) {
        std::string text = n % 3 == 0 ? "-" : "";
        const int length = 1 + static_cast<int>(rng() % 17);
        // A point at index 0 is never written, so then the text is a plain integer such as "042".
        const int point = static_cast<int>(rng() % (length + 1));
        for (int k = 0; k < length; ++k) {
            if (k == point && k > 0) text += '.';
            text += static_cast<char>('0' + rng() % 10);
        }
        double expected = 0;
        // The sign is skipped here and applied after, so "-0" expects -0.0.
        std::from_chars(text.data() + (text[0] == '-'), text.data() + text.size(), expected);
        if (text[0] == '-') expected = -expected;
        double v = 0;
        ASSERT_TRUE(TryParseDecimal(text, v)) << text;
        // Bits are compared, so -0.0 must not come back as +0.0.
        ASSERT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << text;
    }
}

TEST(TextUtils, RoundingIsHalfToEvenAndClamped)
{
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    // Ties go to the even neighbour: 1.5 and 2.5 both give 2.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.5000001), 3);
    // NaN gives 0, and values beyond the range clamp to the type's limits.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(FormatFixed(2.5, 0), "2");
    // 0.125 is exact in binary, so the tie rounds to even: "0.12".
    EXPECT_EQ(FormatFixed(0.125, 2), "0.12");
    // A negative value that rounds to zero prints without a minus sign.
    EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(FormatFixed(51.4775, 6), "51.477500");
    EXPECT_EQ(ZeroPad(7, 3), "007");
    // The width counts digits only; the sign comes in front: "-07".
    EXPECT_EQ(ZeroPad(-7, 2), "-07");
}

}  // namespace
}  // namespace orvalink
