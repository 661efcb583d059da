// The Windows profile functions and the portable store must agree byte for
// byte on what they write and value for value on what they read.
#include <gtest/gtest.h>

#include "base/IniStore.h"
#include "data/Settings.h"
#include "base/win32/ProfileStore.h"
#include "tests/support/FailingWriteLayer.h"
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
