// The File menu's file dialogs, as a section by itself over the fakes: what
// each dialog is asked, and what a cancel and a choice do.
#include <gtest/gtest.h>

#include "data/DataSession.h"
#include "data/GlobalUnit.h"
#include "tests/data/LoadFakes.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/TestPaths.h"
#include "ui/win32/MainFiles.h"

namespace {

using namespace orvalink;

TEST(MainFiles, EachDialogAsksWhereAndOnlyAChoiceActs) {
    const std::string folder = testsupport::MakeScratchFolder("main-files");
    loadtest::FakeHttp http;
    loadtest::FakeView view;
    loadtest::ScriptedPrompt prompt;
    loadtest::ScriptedRandom random;
    NullDataProcessingView processing;
    const FixedClock clock;
    TNetworkData data;
    TNetworkUrls urls;
    TDataSession session(DataSessionParts{http, prompt, view, processing, random, clock, data, urls, folder});
    TSettings settings;
    testsupport::ScriptedFileDialog dialog;
    int afterLoads = 0;
    TMainFiles files(TMainFiles::Parts{session, settings, &dialog, nullptr, folder, [&] { ++afterLoads; }});

    // Cancelled: nothing loaded, and the menus are left as they are.
    files.OpenDataFile();
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_FALSE(dialog.calls[0].save);
    EXPECT_EQ(dialog.calls[0].request.title, "Load data from file");
    EXPECT_EQ(dialog.calls[0].request.folder, folder);
    EXPECT_NE(dialog.calls[0].request.filter.find("*.srv;*.sat;*.iva;*.cus"), std::string::npos);
    EXPECT_EQ(afterLoads, 0);

    // A file chosen goes to the session, whatever it is; the menus follow.
    testsupport::WriteFileBytes(folder + "notes.txt", "not network data");
    dialog.answers = {folder + "notes.txt"};
    files.OpenDataFile();
    EXPECT_EQ(afterLoads, 1);
    ASSERT_EQ(prompt.shown.size(), 1u);  // told, not loaded
    EXPECT_EQ(prompt.shown[0].kind, PromptKind::Error);

    // Save offers the shown network's own type.
    const int shown = NetworkData.CurrentNetwork;
    NetworkData.CurrentNetwork = 3;
    files.SaveDataFile();
    NetworkData.CurrentNetwork = shown;
    ASSERT_EQ(dialog.calls.size(), 3u);
    EXPECT_TRUE(dialog.calls[2].save);
    EXPECT_EQ(dialog.calls[2].request.filter, "IVAO files|*.iva");
    EXPECT_EQ(dialog.calls[2].request.defaultExtension, "iva");

    // The export goes to the folder of the settings, else the program's.
    files.ExportServers();
    settings.IpaddrPath = "c:\\fs\\";
    files.ExportServers();
    ASSERT_EQ(dialog.calls.size(), 5u);
    EXPECT_EQ(dialog.calls[3].request.folder, folder);
    EXPECT_EQ(dialog.calls[3].request.fileName, "ipaddr.txt");
    EXPECT_EQ(dialog.calls[4].request.folder, "c:\\fs\\");
}

}  // namespace
