// The settings file on Windows: read as the profile functions read it, and
// written as the portable store writes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <vector>

#include "base/IniStore.h"
#include "data/Settings.h"
#include "base/win32/ProfileStore.h"
#include "tests/support/FailingWriteLayer.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace orvalink;

const char kSeed[] =
    "; comment\r\n"
    "\r\n"
    "[S1] words\r\n"
    " a = 1 \r\n"
    "b=\"q q\"\r\n"
    "e=\"a'\r\n"
    "dup=1\r\n"
    "dup=2\r"
    "bare\n"
    "[S2\r\n"
    "[s1]\r\n"
    "hidden=1\r\n"
    "  [ S 3 ]  \r\n"
    "\tk\t=\t3\t\r\n";

// A file laid out loosely: blank lines, comments, blanks around names, a
// quoted value, and no line end after its last line.
const char kLoose[] =
    "\r\n"
    "; settings\r\n"
    "[A]\r\n"
    "x=1\r\n"
    "\r\n"
    "# note\r\n"
    "\r\n"
    "[B]\r\n"
    "y = \"q\" \r\n"
    "z=  lead";

TEST(ProfileStore, AgreesWithThePortableStore)
{
    const std::string folder = testsupport::MakeScratchFolder("profilestore_agree");
    const std::string winPath = folder + "win.ini";
    const std::string portablePath = folder + "portable.ini";
    ASSERT_TRUE(testsupport::WriteFileBytes(winPath, kSeed));
    ASSERT_TRUE(testsupport::WriteFileBytes(portablePath, kSeed));
    ProfileStore win(winPath);
    IniStore portable(portablePath);
    EXPECT_TRUE(win.Existed());
    EXPECT_TRUE(portable.Existed());

    const char* reads[][2] = {{"S1", "a"},   {"s1", "B"},      {"S1", "e"},   {"S1", "dup"}, {"S1", "bare"},
                              {"S1", "[S2"}, {"S1", "hidden"}, {"S 3", "k"},  {"S3", "k"},   {"none", "x"}};
    for (const auto& r : reads) EXPECT_EQ(win.ReadString(r[0], r[1], "<d>"), portable.ReadString(r[0], r[1], "<d>")) << r[0] << "/" << r[1];

    const char* writes[][3] = {{"s1", "B", "new"},        {"S1", "bare", "set"},    {"S 3", "k2", "v"},
                               {"New", "k", "  padded "}, {"New", "q", "\"both\""}, {"New", "e", ""},
                               {"S1", "a", "1"},          {"new", "K2", "again"},    {"S1", "x", "'"}};
    for (const auto& w : writes) {
        EXPECT_TRUE(win.WriteString(w[0], w[1], w[2]));
        EXPECT_TRUE(portable.WriteString(w[0], w[1], w[2]));
    }
    ASSERT_TRUE(win.Flush());
    ASSERT_TRUE(portable.Flush());
    EXPECT_EQ(testsupport::ReadFileBytes(winPath), testsupport::ReadFileBytes(portablePath));
    for (const auto& w : writes) EXPECT_EQ(win.ReadString(w[0], w[1], "<d>"), w[2]) << w[0] << "/" << w[1];
}

// The store keeps every line it does not write as the user left it, in UTF-8
// too; a file in UTF-16 text is left to the system's own profile functions.
TEST(ProfileStore, KeepsTheFileAsTheUserLeftIt)
{
    const std::string utf16("\xFF\xFE[\0M\0]\0\r\0\n\0A\0=\0\x31\0\r\0\n\0", 20);
    const struct {
        const char* name;
        std::optional<std::string> seed;
        std::vector<std::vector<std::string>> writes;
        std::optional<std::string> expected;  // none: what the system's functions write
    } cases[] = {
        {"mixed", kSeed, {{"s1", "B", "new"}, {"S1", "bare", "set"}, {"S 3", "k2", "v"}, {"New", "k", "  padded "},
                          {"New", "q", "\"both\""}, {"New", "e", ""}, {"S1", "a", "1"}, {"S1", "x", "'"}},
         "; comment\r\n\r\n[S1] words\r\n a = 1 \r\nb=new\r\ne=\"a'\r\ndup=1\r\ndup=2\rbare=set\n[S2\r\nx=\"'\"\r\n"
         "[s1]\r\nhidden=1\r\n  [ S 3 ]  \r\n\tk\t=\t3\t\r\nk2=v\r\n"
         "[New]\r\nk=\"  padded \"\r\nq=\"\"both\"\"\r\ne=\r\n"},
        {"loose", kLoose, {{"A", "x", "2"}, {"B", "z", "tail"}, {"C", "n", "new"}, {"B", "w", " 'q' "}},
         "\r\n; settings\r\n[A]\r\nx=2\r\n\r\n# note\r\n\r\n[B]\r\ny = \"q\" \r\nz=tail\r\nw=\" 'q' \"\r\n"
         "[C]\r\nn=new\r\n"},
        {"loose, last line only", kLoose, {{"B", "z", "tail"}},
         "\r\n; settings\r\n[A]\r\nx=1\r\n\r\n# note\r\n\r\n[B]\r\ny = \"q\" \r\nz=tail"},
        {"new section only", kLoose, {{"C", "n", "new"}}, std::string(kLoose) + "\r\n[C]\r\nn=new\r\n"},
        {"no file yet", std::nullopt, {{"Main", "UirColor", "16119285"}, {"Main", "Blank", ""}},
         "[Main]\r\nUirColor=16119285\r\nBlank=\r\n"},
        {"utf-16 text", utf16, {{"M", "A", "2"}, {"M", "B", "3"}}, std::nullopt},
        {"utf-8 mark", "\xEF\xBB\xBF; mine\r\n[M]\r\nA = 1\r\n\r\n[O]\r\n; keep\r\nC = caf\xC3\xA9\r\n",
         {{"M", "A", "2"}, {"M", "New", "\xE9t\xE9"}, {"N", "B", "3"}},
         "\xEF\xBB\xBF; mine\r\n[M]\r\nA=2\r\nNew=\xC3\xA9t\xC3\xA9\r\n\r\n[O]\r\n; keep\r\nC = caf\xC3\xA9\r\n[N]\r\nB=3\r\n"},
    };
    const std::string folder = testsupport::MakeScratchFolder("profilestore_system");
    for (const auto& c : cases) {
        const std::string ours = folder + "ours.ini";
        const std::string system = folder + "system.ini";
        DeleteFileA(ours.c_str());
        DeleteFileA(system.c_str());
        if (c.seed) {
            ASSERT_TRUE(testsupport::WriteFileBytes(ours, *c.seed));
            ASSERT_TRUE(testsupport::WriteFileBytes(system, *c.seed));
        }
        {
            ProfileStore store(ours);
            for (const auto& w : c.writes) EXPECT_TRUE(store.WriteString(w[0], w[1], w[2])) << c.name;
            EXPECT_TRUE(store.Flush()) << c.name;
        }
        if (c.expected) {
            EXPECT_EQ(testsupport::ReadFileBytes(ours), *c.expected) << c.name;
        } else {
            for (const auto& w : c.writes)
                WritePrivateProfileStringA(w[0].c_str(), w[1].c_str(), ProfileValueText(w[2]).c_str(), system.c_str());
            WritePrivateProfileStringA(nullptr, nullptr, nullptr, system.c_str());
            EXPECT_EQ(testsupport::ReadFileBytes(ours), testsupport::ReadFileBytes(system)) << c.name;
        }
        for (const auto& w : c.writes) EXPECT_EQ(ProfileStore(ours).ReadString(w[0], w[1], "<d>"), w[2]) << c.name;
    }
    EXPECT_EQ(ProfileStore(folder + "ours.ini").ReadString("O", "C", ""), "caf\xE9");
}

// A settings file kept in UTF-8 with letters the program's code page lacks
// (Ł, ź, Ż): a key reads the same before and after the first write, a value
// the program writes back unchanged keeps its line byte for byte, blanks and
// quotes too, and one the user changed is written in UTF-8.
TEST(ProfileStore, AUtf8FileKeepsTheLettersTheProgramLacks)
{
    const std::string folder = testsupport::MakeScratchFolder("profilestore_utf8");
    const std::string path = folder + "orvalink.ini";
    const std::string nickname = "TeamSpeak nickname = \xC5\x81ukasz";
    const std::string network = "Network01 Name=\"\xC5\x81\xC3\xB3\x64\xC5\xBA Net\"";
    const std::string user = "Proxy username = \xC5\xBB" "aneta";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "\xEF\xBB\xBF[ConnectionParameters]\r\n" + nickname + "\r\n" + network +
                                                      "\r\n" + user + "\r\n[OtherParameters]\r\nVersion=202\r\n"));
    {
        ProfileStore store(path);
        const std::string before = store.ReadString("ConnectionParameters", "TeamSpeak nickname", "");
        EXPECT_EQ(before, "?ukasz");
        ASSERT_TRUE(store.WriteString("OtherParameters", "Version", "202"));
        EXPECT_EQ(store.ReadString("ConnectionParameters", "TeamSpeak nickname", ""), before);
    }
    TSettings s;
    {
        ProfileStore store(path);
        LoadSettings(store, s, folder);
    }
    EXPECT_EQ(s.TeamSpeakNickname, "?ukasz");
    EXPECT_EQ(s.PresetNames[1], "?\xF3\x64? Net");
    EXPECT_EQ(s.ProxyUsername, "?aneta");
    s.ProxyUsername = "\xC9milie";
    {
        ProfileStore store(path);
        ASSERT_TRUE(SaveSettings(store, s, LearnedLocators{}));
    }
    const std::string saved = testsupport::ReadFileBytes(path);
    EXPECT_EQ(saved.rfind("\xEF\xBB\xBF[ConnectionParameters]\r\n", 0), 0u);
    EXPECT_NE(saved.find("\r\n" + nickname + "\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\n" + network + "\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nProxy username=\xC3\x89milie\r\n"), std::string::npos) << saved;
}

// A settings file another program holds (or one we may not read) gives the
// program its defaults; saving them would write over the user's settings,
// so nothing is saved, whether it was held at start or only at the save.
TEST(ProfileStore, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const std::string folder = testsupport::MakeScratchFolder("profilestore_held");
    const std::string path = folder + "orvalink.ini";
    const std::string old = "[Main]\r\nUirColor=16119285\r\nOther=1\r\n";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, old));
    const auto hold = [&] {
        return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        ProfileStore store(path);
        EXPECT_TRUE(store.Existed());
        EXPECT_TRUE(store.Unreadable());
        EXPECT_EQ(store.ReadString("Main", "UirColor", "0"), "0");
        CloseHandle(held);
        EXPECT_FALSE(store.WriteString("Main", "UirColor", "0"));
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.FailureCause(), "\rAnother program is using the file.");
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), old);
    {
        ProfileStore store(path);
        EXPECT_EQ(store.ReadString("Main", "UirColor", "0"), "16119285");
        held = hold();
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(store.WriteString("Main", "UirColor", "0"));
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.FailureCause(), "\rAnother program is using the file.");
        CloseHandle(held);
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), old);
}

// Another program (a virus scanner) holding the settings file for a moment,
// with no sharing at all, as the save opens it or as it first writes: the
// save waits for it and writes every key.
TEST(ProfileStore, AFileHeldForAMomentIsWaitedFor)
{
    const std::string folder = testsupport::MakeScratchFolder("profilestore_moment");
    const std::string path = folder + "orvalink.ini";
    for (const bool heldAtOpen : {true, false}) {
        SCOPED_TRACE(heldAtOpen ? "held as the store opens it" : "held at the first write");
        ASSERT_TRUE(testsupport::WriteFileBytes(path, "[OtherParameters]\r\nVersion=202\r\n"));
        testsupport::PeerProcess scanner;
        const auto hold = [&] { ASSERT_TRUE(scanner.Start("holder_peer", {"--file=" + path, "--ms=300"})) << scanner.Error(); };
        if (heldAtOpen) hold();
        ProfileStore store(path);
        EXPECT_FALSE(store.Unreadable());
        if (!heldAtOpen) hold();
        TSettings s;
        s.AutosavePath = folder;
        EXPECT_TRUE(SaveSettings(store, s, LearnedLocators{}));
        EXPECT_EQ(store.FailureCause(), "");
        EXPECT_NE(testsupport::ReadFileBytes(path).find("Eurobook Times=0"), std::string::npos);
    }
}

TEST(ProfileStore, SettingsFilesAreByteIdentical)
{
    const std::string folder = testsupport::MakeScratchFolder("profilestore_settings");
    TSettings s;
    s.AutosavePath = folder;
    s.SavePassword = 1;
    s.ProxyPassword = "7pw\"";  // stored form begins with a blank
    s.TeamSpeakPassword = "5";
    s.WindowWidth = -1;
    s.WorldClockViews = "101";
    s.CustomNetworkName = "My Net";
    s.SelectedNetwork = 3;
    LearnedLocators learned;
    learned.urls[4] = "http://moved.example/";
    learned.save[4] = true;

    TSettings forWin = s;
    TSettings forPortable = s;
    {
        ProfileStore win(folder + "win.ini");
        ASSERT_TRUE(SaveSettings(win, forWin, learned));
    }
    {
        IniStore portable(folder + "portable.ini");
        ASSERT_TRUE(SaveSettings(portable, forPortable, learned));
    }
    const std::string written = testsupport::ReadFileBytes(folder + "win.ini");
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written, testsupport::ReadFileBytes(folder + "portable.ini"));

    // Saving again over an existing file changes nothing.
    {
        ProfileStore win(folder + "win.ini");
        TSettings again;
        LoadSettings(win, again, folder);
        EXPECT_EQ(again.ProxyPassword, s.ProxyPassword);
        EXPECT_EQ(again.TeamSpeakPassword, s.TeamSpeakPassword);
        EXPECT_EQ(again.PresetUrls[3], "http://moved.example/");
        again.CustomNetworkName = s.CustomNetworkName;  // kept by the window, never read back
        ASSERT_TRUE(SaveSettings(win, again, LearnedLocators{}));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "win.ini"), written);
}

// Settings saved while the disk fills up: the save reports the failure and
// the old file stays whole, down to its last line.
TEST(ProfileStore, AFailedSaveKeepsTheOldFile)
{
    using Fault = testsupport::FailingWriteLayer::Fault;
    const std::string folder = testsupport::MakeScratchFolder("profilestore_fault");
    const std::string path = folder + "orvalink.ini";
    TSettings s;
    s.AutosavePath = folder;
    {
        ProfileStore store(path);
        ASSERT_TRUE(SaveSettings(store, s, LearnedLocators{}));
    }
    const std::string old = testsupport::ReadFileBytes(path);
    ASSERT_GT(old.size(), 2048u);
    s.CustomNetworkName = std::string(3000, 'N');  // longer values to save
    for (const Fault fault : {Fault::ShortWrite, Fault::FailingFlush, Fault::SilentlyShort, Fault::NoFile}) {
        {
            testsupport::FailingWriteLayer layer(fault, 2048);
            ProfileStore store(path);
            TSettings again = s;
            EXPECT_FALSE(SaveSettings(store, again, LearnedLocators{})) << int(fault);
            EXPECT_EQ(layer.opened, 1) << int(fault);
        }
        EXPECT_EQ(testsupport::ReadFileBytes(path), old) << int(fault);
        EXPECT_FALSE(testsupport::FileExists(path + ".tmp")) << int(fault);
    }
    // With room again the same save goes through.
    ProfileStore store(path);
    ASSERT_TRUE(SaveSettings(store, s, LearnedLocators{}));
    EXPECT_NE(testsupport::ReadFileBytes(path), old);
}

TEST(ProfileStore, AFullDiskLosesNothing)
{
    const std::string disk = testsupport::BinaryPath("full-disk/");
    if (!testsupport::FileExists(disk + "ready"))
        GTEST_SKIP() << "no small full file system was mounted at " << disk << " (needs root and tmpfs)";
    const std::string old = testsupport::ReadFileBytes(disk + "orvalink.ini");
    ProfileStore store(disk + "orvalink.ini");
    EXPECT_EQ(store.ReadString("Main", "UirColor", ""), "16119285");
    ASSERT_TRUE(store.WriteString("Main", "WindowWidth", std::string(6000, '9')));
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(testsupport::ReadFileBytes(disk + "orvalink.ini"), old);
    EXPECT_FALSE(testsupport::FileExists(disk + "orvalink.ini.tmp"));
    EXPECT_EQ(ProfileStore(disk + "orvalink.ini").ReadString("Main", "UirColor", ""), "16119285");
}

}  // namespace
