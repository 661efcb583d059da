#include <gtest/gtest.h>

#include "base/IniStore.h"
#include "tests/support/TestPaths.h"

namespace {

using orvalink::IniStore;

// A file as people edit them by hand: comments, blank lines, blanks around
// names and values, a repeated section, bare lines and CR-only line ends.
const char kHandEdited[] =
    "; top comment\n"
    "\n"
    "[S1] trailing words\n"
    " a = 1 \n"
    "b=\"q q\"\n"
    "c='x'\n"
    "d=\"\n"
    "e=\"a'\n"
    "dup=1\r\n"
    "dup=2\r"
    "bare\n"
    "[S2\n"
    "[s1]\n"
    "hidden=1\n"
    "  [ S 3 ]  \n"
    "\tk\t=\t3\t\n";

TEST(IniStore, ReadsLikeTheProfileFunctions)
{
    IniStore ini;
    ini.LoadText(kHandEdited);
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"S1", "a", "1"},       {"s1", "A", "1"},          {"S1", "b", "q q"},   {"S1", "c", "x"},
        {"S1", "d", "\""},      {"S1", "e", "\"a'"},       {"S1", "dup", "1"},   {"S1", "bare", "<def>"},
        {"S1", "[S2", "<def>"}, {"S1", "hidden", "<def>"}, {"S 3", "k", "3"},    {"S3", "k", "<def>"},
        {"S1", "; top comment", "<def>"}, {"none", "a", "<def>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.expected) << c.section << "/" << c.key;
}

// What the program does not write stays as the user left it, byte for byte;
// a changed key becomes key=value in its place, a new one ends its section.
TEST(IniStore, KeepsEveryLineItDoesNotWrite)
{
    IniStore ini;
    ini.LoadText(kHandEdited);
    EXPECT_EQ(ini.Text(), kHandEdited);
    ini.WriteString("s1", "B", "new");
    ini.WriteString("S1", "bare", "now set");
    ini.WriteString("S1", "a", "1");  // unchanged: the line keeps its blanks
    ini.WriteString("S1", "c", "x");  // reads back so: the line keeps its quotes
    ini.WriteString("S 3", "k2", "v");
    ini.WriteString("New", "k", "  padded ");
    EXPECT_EQ(ini.Text(),
              "; top comment\n"
              "\n"
              "[S1] trailing words\n"
              " a = 1 \n"
              "b=new\n"
              "c='x'\n"
              "d=\"\n"
              "e=\"a'\n"
              "dup=1\r\n"
              "dup=2\r"
              "bare=now set\n"
              "[S2\n"
              "[s1]\n"
              "hidden=1\n"
              "  [ S 3 ]  \n"
              "\tk\t=\t3\t\n"
              "k2=v\r\n"
              "[New]\r\n"
              "k=\"  padded \"\r\n");
    EXPECT_EQ(ini.ReadString("New", "k", ""), "  padded ");
}

// A settings file laid out by hand: blank lines between sections, comments,
// a user's own section with spaced keys, a last line without its line end.
TEST(IniStore, NewKeysEndTheirSectionBeforeItsBlankLines)
{
    IniStore ini;
    ini.LoadText("; my settings\r\n"
                 "\r\n"
                 "[DisplayParameters]\r\n"
                 "Window Width=800\r\n"
                 "\r\n"
                 "\r\n"
                 "[Mine]\r\n"
                 "  spaced key = spaced value  \r\n"
                 "; keep me\r\n"
                 "\r\n"
                 "[MapDisplay]\r\n"
                 "FontSize=7");
    ini.WriteString("DisplayParameters", "Window Width", "-1");
    ini.WriteString("DisplayParameters", "Window Height", "600");
    ini.WriteString("MapDisplay", "FontName", "Verdana");
    ini.WriteString("OtherParameters", "Version", "202");
    EXPECT_EQ(ini.Text(),
              "; my settings\r\n"
              "\r\n"
              "[DisplayParameters]\r\n"
              "Window Width=-1\r\n"
              "Window Height=600\r\n"
              "\r\n"
              "\r\n"
              "[Mine]\r\n"
              "  spaced key = spaced value  \r\n"
              "; keep me\r\n"
              "\r\n"
              "[MapDisplay]\r\n"
              "FontSize=7\r\n"
              "FontName=Verdana\r\n"
              "[OtherParameters]\r\n"
              "Version=202\r\n");
    EXPECT_EQ(ini.ReadString("Mine", "spaced key", ""), "spaced value");
}

TEST(IniStore, ValuesReadBackExactlyAsWritten)
{
    IniStore ini;
    const std::string values[] = {"", " lead", "trail ", "\"quoted\"", "'single'", "\"", "x\"", "a=b;c", "\t\x1a",
                                  "\xa0nbsp\xe9", "[not a section]"};
    int i = 0;
    for (const std::string& v : values) ini.WriteString("S", "k" + std::to_string(i++), v);
    IniStore reread;
    reread.LoadText(ini.Text());
    i = 0;
    for (const std::string& v : values) EXPECT_EQ(reread.ReadString("S", "k" + std::to_string(i++), "<def>"), v);
}

// A file kept in UTF-8 (with its mark) stays so: the program's Windows-1252
// text goes in and comes out recoded, the lines it does not write untouched.
TEST(IniStore, KeepsAUtf8FileInUtf8)
{
    IniStore ini;
    ini.LoadText("\xEF\xBB\xBF[M]\r\nA = 1\r\n\r\n[Caf\xC3\xA9]\r\nName = Z\xC3\xBCrich \xE2\x82\xAC\r\n");
    EXPECT_EQ(ini.ReadString("M", "A", ""), "1");
    EXPECT_EQ(ini.ReadString("Caf\xE9", "Name", ""), "Z\xFCrich \x80");
    ini.WriteString("Caf\xE9", "Name", "Z\xFCrich \x80");  // unchanged
    ini.WriteString("M", "B", "M\xFCnchen");
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[M]\r\nA = 1\r\nB=M\xC3\xBCnchen\r\n\r\n[Caf\xC3\xA9]\r\nName = Z\xC3\xBCrich \xE2\x82\xAC\r\n");
    EXPECT_EQ(ini.ReadString("M", "B", ""), "M\xFCnchen");
    // Bytes the code page leaves undefined come back too.
    ini.WriteString("M", "C", "\x81\x9D\x80");
    EXPECT_EQ(ini.ReadString("M", "C", ""), "\x81\x9D\x80");

    // Letters the code page lacks read as '?'; written back so, their lines
    // stay as they are, quotes and blanks too; changed, a value is UTF-8.
    const std::string lines = "[T]\r\nNick = \xC5\x81ukasz\r\nNet=\"\xC5\x81\xC3\xB3\x64\xC5\xBA Net\"\r\nUser = \xC5\xBB" "aneta\r\n";
    ini.LoadText("\xEF\xBB\xBF" + lines);
    EXPECT_EQ(ini.ReadString("T", "Nick", ""), "?ukasz");
    EXPECT_EQ(ini.ReadString("T", "Net", ""), "?\xF3\x64? Net");
    ini.WriteString("T", "Nick", "?ukasz");
    ini.WriteString("T", "Net", "?\xF3\x64? Net");
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF" + lines);
    ini.WriteString("T", "User", "\xC9milie");
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[T]\r\nNick = \xC5\x81ukasz\r\nNet=\"\xC5\x81\xC3\xB3\x64\xC5\xBA Net\"\r\nUser=\xC3\x89milie\r\n");
}

TEST(IniStore, FlushWritesTheFileWholeAndOnlyWhenChanged)
{
    const std::string folder = testsupport::MakeScratchFolder("inistore_flush");
    const std::string path = folder + "settings.ini";
    {
        IniStore ini(path);
        EXPECT_FALSE(ini.Existed());
        EXPECT_TRUE(ini.Flush());  // nothing written: no file
        EXPECT_FALSE(testsupport::FileExists(path));
        ini.WriteString("A", "k", "1");
        ASSERT_TRUE(ini.Flush());
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), "[A]\r\nk=1\r\n");
    IniStore again(path);
    EXPECT_TRUE(again.Existed());
    EXPECT_EQ(again.ReadString("A", "k", ""), "1");
    again.WriteString("A", "k", "2");
    ASSERT_TRUE(again.Flush());
    EXPECT_EQ(testsupport::ReadFileBytes(path), "[A]\r\nk=2\r\n");
}

}  // namespace
