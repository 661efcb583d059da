/*
 * Tests the data-file helpers and the loader's file commands. Table tests cover the network read
 * from a path, last-session file names, the header lines written before saved data, autosave and
 * save-dialog names, and the stamp a save is dated with. The DataFileCommands fixture drives a
 * LoaderFixture loader that has one locator and one data server. The tests check saves, loads,
 * failures, last-session reloads and export through the files left in the scratch folder, the
 * recorded parses and fills, and the prompts shown.
 */
#include <gtest/gtest.h>

#include "base/FileDialog.h"

#include "data/DataFiles.h"
#include "data/StatusParser.h"
#include "tests/data/LoadFakes.h"
#include "tests/data/StatusTestSupport.h"
#include "tests/support/TestPaths.h"

using namespace orvalink;

TEST(DataFiles, NetworkComesFromTheFileNamesExtension) {
    const struct {
        const char* path;
        int network;
    } cases[] = {
        {"now.srv", 1},          {"now.sat", 2},
        {"now.iva", 3},          {"now.cus", 4},
        {"DATA.SAT", 4},         {"noext", 0},
        {"a.b.sat", 4},          {"C:\\my.files\\noext", 0},
        {"C:\\my.files\\x.iva", 3}, {"/home/u.v/x.srvx", 1},
    };
    // Only the file name counts, so dots in folders are ignored. "DATA.SAT" gives 4, so the match
    // is case-sensitive, and "a.b.sat" also gives 4. Trailing characters after a known extension
    // ("x.srvx") still match.
    for (const auto& c : cases) EXPECT_EQ(NetworkFromFileName(c.path), c.network) << c.path;
}

TEST(DataFiles, CustomNetworkNamesMakeSafeDistinctFileNames) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"NVAS", "NVAS.tmp"},           {"Cardinal VA", "Cardinal VA.tmp"},
        {"a/b:c*d", "a_b_c_d.tmp"},     {"trail. ", "trail.tmp"},
        {"orvalink", "net_orvalink.tmp"}, {"IVAO", "net_IVAO.tmp"},
        {"Vatsim1", "net_Vatsim1.tmp"}, {"rwurl", "net_rwurl.tmp"},
        {"CON", "net_CON.tmp"},         {"nul.x", "net_nul.x.tmp"},
        {"", "net_.tmp"},               {"COM10", "COM10.tmp"},
    };
    // Characters not allowed in file names become '_' and trailing dots and spaces are trimmed.
    // "net_" is added when the result is empty, a reserved device name, or equal, ignoring case,
    // to a name the program uses itself.
    for (const auto& c : cases) EXPECT_EQ(LastSessionFileName(4, c.name), c.file) << c.name;
    EXPECT_EQ(LastSessionFileName(1, "x"), "VATSIM1.tmp");
    EXPECT_EQ(LastSessionFileName(2, "x"), "VATSIM.tmp");
    EXPECT_EQ(LastSessionFileName(3, "x"), "ivao.tmp");
    // Networks 1 to 3 have fixed names, and an unknown network gets an empty name.
    EXPECT_EQ(LastSessionFileName(9, "x"), "");
}

TEST(DataFiles, HeaderLinesAndFiltering) {
    const std::string working = "![DateStamp]01/01/2026 10:00\r\n![Network]Old\r\n!GENERAL\nUPDATE = 1\r!CLIENTS";
    // Old "![" header lines are dropped and a fresh stamp line is written. Lone CR and LF become
    // CR LF, and the text ends with one. The second call, for network 3 with false, gets no
    // Network line.
    EXPECT_EQ(BuildDataFileText(working, "12/12/2026 14:05", 4, "NVAS", true),
              "![DateStamp]12/12/2026 14:05\r\n![Network]NVAS\r\n!GENERAL\r\nUPDATE = 1\r\n!CLIENTS\r\n");
    EXPECT_EQ(BuildDataFileText("a\r\n", "s", 3, "IVAO", false), "![DateStamp]s\r\na\r\n");
}

TEST(DataFiles, AutosaveNamesAndExport) {
    // The number is zero-padded to four digits and longer numbers stay whole. A '/' folder gets
    // '/', others get a backslash, and none is added after a trailing separator. Network 1 and 2
    // both end in .sat here, while SaveExtension(1) is srv.
    EXPECT_EQ(AutosaveFileName("C:\\saves", "auto", 7, 3), "C:\\saves\\auto0007.iva");
    EXPECT_EQ(AutosaveFileName("/tmp/saves/", "auto", 12345, 2), "/tmp/saves/auto12345.sat");
    EXPECT_EQ(AutosaveFileName("/tmp", "x", 1, 1), "/tmp/x0001.sat");
    EXPECT_EQ(AutosaveFileName("d", "x", 1, 4), "d\\x0001.cus");
    // Each server becomes "host name" plus CR LF, and one extra CR LF closes the list.
    EXPECT_EQ(ServerListExportText({{"1.2.3.4", "EUROPE-C"}, {"h.example", "USA-E"}}),
              "1.2.3.4 EUROPE-C\r\nh.example USA-E\r\n\r\n");
    EXPECT_EQ(SaveExtension(1), "srv");
    EXPECT_EQ(SaveFilter(4), "Custom Network files|*.cus");
}

TEST(DataFiles, SaveDialogPieces) {
    // The '|' becomes NUL and two NULs end the filter. The length 35 keeps the embedded NULs in
    // the expected string.
    EXPECT_EQ(DialogFilterText(SaveFilter(1)), std::string("VATSIM files - version 1.00\0*.srv\0\0", 35));
    const struct {
        const char* typed;
        int network;
        const char* saved;
    } names[] = {
        {"C:\\data\\today", 3, "C:\\data\\today.iva"}, {"C:\\my.dir\\today", 4, "C:\\my.dir\\today.cus"},
        {"today.sat", 3, "today.sat"},                   {"today.txt", 2, "today.txt"},
        {"/tmp/now", 1, "/tmp/now.srv"},                 {"now", 0, "now"},
    };
    // The network's extension is added only when the file name itself has no dot. Folder dots
    // don't count and network 0 adds nothing.
    for (const auto& n : names) EXPECT_EQ(SaveFileNameWithExtension(n.typed, n.network), n.saved) << n.typed;
    // Only the file part of the path is named, and the lines are joined by bare CR.
    EXPECT_EQ(UnknownDataFileText("C:\\x.y\\plain"),
              "The file plain has no extension naming its network\r\rData files end in .srv, .sat, .iva or .cus"
              "\r\rData not loaded");
}

TEST(DataFiles, SavedStampComesFromTheData) {
    const FixedClock now(FixedClock::At({2026, 12, 12, 14, 5, 0}, -60));
    const struct {
        const char* shown;
        const char* data;
        const char* stamp;
    } cases[] = {
        {"12/12/2026 15:00", "![DateStamp]01/01/2001 01:01\r\n", "12/12/2026 15:00"},
        {"", "![DateStamp]01/01/2001 01:01\r\n!GENERAL\r\nUPDATE = 20261212093000\r\n", "01/01/2001 01:01"},
        {"", "![DateStamp]\r\n!GENERAL\r\nUPDATE = 20261212093000\r\n", "12/12/2026 10:30"},
        {" ", "!GENERAL\nUPDATE=20261212093000\n", "12/12/2026 10:30"},
        {"", "!GENERAL\r\nUPDATE = soon\r\n", "unknown date"},
        {"", "", "unknown date"},
    };
    // The order of preference is: the shown stamp unless blank, then a non-empty DateStamp header,
    // then the UTC UPDATE time shifted to local, with or without spaces around '='. Without any of
    // these the result is "unknown date".
    for (const auto& c : cases) EXPECT_EQ(SavedDataStamp(c.shown, c.data, now), c.stamp) << c.data;
}

namespace {

using namespace loadtest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

class DataFileCommands : public LoaderFixture {
protected:
    DataFileCommands() : LoaderFixture("data_file_commands") {
        // The locator lists one data server, which the constructor serves with its default data.
        ServeLocator("http://loc.example/data", "url0=http://a.example/w\r\n");
        ServeData("http://a.example/w");
    }
};

TEST_F(DataFileCommands, SaveWritesTheDataOnShowWithOneHeader) {
    ASSERT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    // A later download that the parser refuses leaves other bytes in the working file.
    ServeData("http://a.example/w", "!GENERAL\r\nUPDATE = 1\r\n");
    // The next parse is refused, so the new download sits in the working file while the first data
    // stay on show.
    parseResults = {2};
    loader.VATSIMButtonClick(2);
    ASSERT_TRUE(loader.SaveDataFile(folder + "saved.sat"));
    const std::string saved = ReadFileBytes(folder + "saved.sat");
    // The save writes the data on show under their stamp, not the refused bytes from the working
    // file.
    EXPECT_EQ(saved, "![DateStamp]12/12/2026 15:00\r\n" + std::string(kStatus));

    // Loading the saved file and saving it again keeps one header line.
    EXPECT_EQ(loader.LoadDataFile(folder + "saved.sat"), LoadOutcome::Loaded);
    EXPECT_EQ(parses.back(), std::make_pair(2, 0));
    EXPECT_EQ(fills.back(), std::make_pair(2, std::string("saved")));
    ASSERT_TRUE(loader.SaveDataFile(folder + "again.sat"));
    // Saving a loaded file again gives the same bytes, because the old header is replaced rather
    // than kept.
    EXPECT_EQ(ReadFileBytes(folder + "again.sat"), saved);

    // A custom network's file names the network its data came from.
    WriteFileBytes(folder + "other.cus", "![DateStamp]x\r\n![Network]FPI\r\n!CLIENTS\r\n");
    // The hook gives the network name and stamp found in the file's header.
    loader.Hooks.ParseStatusFile = [this](int, int&) {
        loader.State.LoadedNetworkName = "FPI";
        loader.State.DataStamp = "x";
        return 0;
    };
    ASSERT_EQ(loader.LoadDataFile(folder + "other.cus"), LoadOutcome::Loaded);
    ASSERT_TRUE(loader.SaveDataFile(folder + "fpi.cus"));
    // rfind from position 0 tests that the saved text starts with this header.
    EXPECT_EQ(ReadFileBytes(folder + "fpi.cus").rfind("![DateStamp]x\r\n![Network]FPI\r\n!CLIENTS\r\n", 0), 0u);
}

TEST_F(DataFileCommands, OpenFailuresLeaveTheShownNetwork) {
    ASSERT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    // The panel is marked so the test can see that a failed load leaves it alone.
    view.panels[0] = " shown";
    parses.clear();
    EXPECT_EQ(loader.LoadDataFile(folder + "missing.iva"), LoadOutcome::NotLoaded);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Open File Error");
    EXPECT_TRUE(parses.empty());

    // The parser refuses the file: the network on show comes back.
    WriteFileBytes(folder + "bad.iva", "junk");
    parseResults = {2};
    EXPECT_EQ(loader.LoadDataFile(folder + "bad.iva"), LoadOutcome::NotLoaded);
    // After a refused parse, the network and panel from before the load come back.
    EXPECT_EQ(loader.State.CurrentNetwork, 2);
    EXPECT_EQ(view.panels[0], " shown");

    // A file without "." in its name is not parsed, whatever its folder
    // holds; the user is told, and the working file keeps its data.
    const std::string dotted = testsupport::MakeScratchFolder("data_file_commands/dir.sat");
    WriteFileBytes(dotted + "plain", "other bytes");
    parses.clear();
    prompt.shown.clear();
    const std::string working = ReadFileBytes(loader.DataFilePath());
    EXPECT_EQ(loader.LoadDataFile(dotted + "plain"), LoadOutcome::NotLoaded);
    EXPECT_TRUE(parses.empty());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, UnknownDataFileText("plain"));
    // The refused file is never copied in, so the working file is unchanged.
    EXPECT_EQ(ReadFileBytes(loader.DataFilePath()), working);
    WriteFileBytes(dotted + "data.iva", kStatus);
    EXPECT_EQ(loader.LoadDataFile(dotted + "data.iva"), LoadOutcome::Loaded);
    EXPECT_EQ(loader.State.CurrentNetwork, 3);
}

// Where the working file cannot be made (as in a program folder the user may
// not write), a load names that file, not the one chosen, which reads fine.
TEST_F(DataFileCommands, AWorkingFileThatCannotBeMadeIsNamedAsTheCause) {
    WriteFileBytes(folder + "saved.iva", kStatus);
    // The last-session file for network 3 exists, so LastSessionClick(3) reaches the point of
    // making the working file.
    WriteFileBytes(folder + "ivao.tmp", kStatus);
    DeleteFileAt(loader.DataFilePath());
    // A folder at the working file's path stops that file from being created. The existing file is
    // deleted first so the folder can take its place.
    const std::string inTheWay = testsupport::MakeScratchFolder("data_file_commands/orvalink.tmp");
    ASSERT_EQ(inTheWay, loader.DataFilePath() + "/");
    for (const bool lastSession : {false, true}) {
        prompt.shown.clear();
        const LoadOutcome outcome = lastSession ? loader.LastSessionClick(3) : loader.LoadDataFile(folder + "saved.iva");
        EXPECT_EQ(outcome, LoadOutcome::NotLoaded);
        ASSERT_EQ(prompt.shown.size(), 1u) << lastSession;
        EXPECT_EQ(prompt.shown[0].kind, PromptKind::Error);
        EXPECT_EQ(prompt.shown[0].text, "Cannot create file " + loader.DataFilePath()) << lastSession;
    }
    EXPECT_TRUE(parses.empty());
}

// Through the real parser: a raw status file loads with its own time, saves
// under the network's extension with that time, and loads back the same.
TEST_F(DataFileCommands, RawFilesKeepTheirTimeThroughSaveAndLoad) {
    TNetworkData data;
    NullDataProcessingView processing;
    statustest::FakeHost host;
    StatusParser parser{data, processing, host, clock, StatusParseSettings{}, loader.DataFilePath()};
    // The real parser fills its own TNetworkData. The hook copies the loader's networks in before
    // parsing and copies the stamp and name back afterwards.
    loader.Hooks.ParseStatusFile = [&](int mode, int& server) {
        data.CurrentNetwork = loader.State.CurrentNetwork;
        data.ShownNetwork = loader.State.ShownNetwork;
        const int r = parser.ParseStatusFile(mode, server);
        loader.State.DataStamp = data.DataStamp;
        loader.State.LoadedNetworkName = data.LoadedNetworkName;
        return r;
    };
    const std::string raw = "!GENERAL\r\nUPDATE = 20261212093000\r\n!CLIENTS\r\nAAA:1:x:PILOT:\r\n";
    WriteFileBytes(folder + "raw.iva", raw);
    ASSERT_EQ(loader.LoadDataFile(folder + "raw.iva"), LoadOutcome::Loaded);
    EXPECT_EQ(loader.State.DataStamp, "12/12/2026 10:30");  // UTC 09:30, one hour east

    // A name without an extension gets .iva from network 3, and the raw bytes follow the new
    // header unchanged.
    ASSERT_TRUE(loader.SaveDataFile(folder + "typed"));
    EXPECT_EQ(ReadFileBytes(folder + "typed.iva"), "![DateStamp]12/12/2026 10:30\r\n" + raw);
    // The stamp is overwritten so the reload can only get 10:30 back from the saved header.
    loader.State.DataStamp = "other";
    ASSERT_EQ(loader.LoadDataFile(folder + "typed.iva"), LoadOutcome::Loaded);
    EXPECT_EQ(loader.State.DataStamp, "12/12/2026 10:30");
    EXPECT_EQ(data.PilotCount, 1);
    EXPECT_TRUE(host.questions.empty());
}

// Downloaded data without an update time are dated by their download, never
// by the data shown before them (here a file's), on screen and when saved.
TEST_F(DataFileCommands, DownloadsWithoutAnUpdateTimeAreDatedByTheDownload) {
    TNetworkData data;
    NullDataProcessingView processing;
    statustest::FakeHost host;
    StatusParser parser{data, processing, host, clock, StatusParseSettings{}, loader.DataFilePath()};
    loader.Hooks.ParseStatusFile = [&](int mode, int& server) {
        data.CurrentNetwork = loader.State.CurrentNetwork;
        data.ShownNetwork = loader.State.ShownNetwork;
        const int r = parser.ParseStatusFile(mode, server);
        loader.State.DataStamp = data.DataStamp;
        return r;
    };
    WriteFileBytes(folder + "raw.sat", "!GENERAL\r\nUPDATE = 20261212093000\r\n!CLIENTS\r\nAAA:1:x:PILOT:\r\n");
    ASSERT_EQ(loader.LoadDataFile(folder + "raw.sat"), LoadOutcome::Loaded);
    ASSERT_EQ(loader.State.DataStamp, "12/12/2026 10:30");

    // These data have a VERSION line but no UPDATE time.
    const std::string timeless = "!GENERAL\r\nVERSION = 8\r\n!CLIENTS\r\nBBB:2:y:PILOT:\r\n";
    ServeData("http://a.example/w", timeless);
    ASSERT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    EXPECT_EQ(loader.State.DataStamp, "12/12/2026 15:05");
    EXPECT_EQ(fills.back(), std::make_pair(1, std::string("D")));
    ASSERT_TRUE(loader.SaveDataFile(folder + "saved.sat"));
    EXPECT_EQ(ReadFileBytes(folder + "saved.sat").rfind("![DateStamp]12/12/2026 15:05\r\n" + timeless, 0), 0u);
}

TEST_F(DataFileCommands, LastSessionReloadAndExport) {
    // No VATSIM.tmp exists yet, so the click does nothing and shows nothing.
    EXPECT_EQ(loader.LastSessionClick(2), LoadOutcome::NotLoaded);  // no file yet: ignored
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    // Setting another network shows that the last-session click switches to network 2.
    loader.State.CurrentNetwork = 3;
    EXPECT_EQ(loader.LastSessionClick(2), LoadOutcome::Loaded);
    EXPECT_EQ(parses.back().first, 3);
    EXPECT_EQ(fills.back(), std::make_pair(3, std::string()));
    EXPECT_EQ(loader.State.CurrentNetwork, 2);
    // The working file becomes a copy of the last-session file.
    EXPECT_EQ(ReadFileBytes(loader.DataFilePath()), ReadFileBytes(folder + "VATSIM.tmp"));

    ASSERT_TRUE(loader.ExportServerList(folder + "ipaddr.txt", {{"1.2.3.4", "EU"}}));
    EXPECT_EQ(ReadFileBytes(folder + "ipaddr.txt"), "1.2.3.4 EU\r\n\r\n");
    // Writing into a missing folder fails and shows an error prompt.
    EXPECT_FALSE(loader.ExportServerList(folder + "no/such/folder/ipaddr.txt", {}));
    EXPECT_EQ(prompt.shown.back().kind, PromptKind::Error);
}

}  // namespace
