// The main window created in-process over a run folder of our own.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/support/TestPaths.h"
#include "ui/SheetSummaries.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

const char kQuietIni[] =
    "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up window=1\r\nStart-up page=10\r\n"
    "[ConnectionParameters]\r\nAutoload when minimized=1\r\nAutoload when restored=1\r\nAutoload interval=5\r\n"
    "[OtherParameters]\r\nVersion=202\r\n";

TEST(TMainF, StartsWithPagesStatusTextsAndSettings) {
    const std::string folder = maintest::RunFolder("mainwindow", kQuietIni);
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    EXPECT_FALSE(main.TerminationRequested());
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    EXPECT_EQ(main.Caption(), "Orvalink 2.02");
    EXPECT_EQ(main.SettingsFile(), main.ProgramFolder() + "orvalink.ini");
    EXPECT_NE(main.GaugeCommandMessage(), 0u);

    ASSERT_EQ(main.PageControl1().TabCount(), 10);
    EXPECT_EQ(main.PageControl1().TabCaption(0), "ATC Overview");
    EXPECT_EQ(main.PageControl1().TabCaption(6), "Selected Details [0]");
    EXPECT_EQ(main.PageControl1().TabCaption(9), "Map");
    EXPECT_EQ(main.PageControl1().ActivePage(), kMapPage);  // "Start-up page" 10

    EXPECT_EQ(main.StatusBar1().PanelText(0), " No data loaded yet");
    EXPECT_EQ(main.StatusBar1().PanelText(2), " ATC & Pilots connected: 0");
    EXPECT_EQ(main.StatusBar1().PanelText(3), " AUTO min norm");
    EXPECT_TRUE(main.Timer2().Running());
    EXPECT_EQ(main.Timer2().Interval(), 300000);

    main.PageControl1().SetActivePage(kControllersPage);
    EXPECT_EQ(main.TopLbl(), "No data");

    // Closing writes the settings file.
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
    const std::string ini = testsupport::ReadFileBytes(folder + "orvalink.ini");
    EXPECT_NE(ini.find("Version=202"), std::string::npos);
    EXPECT_NE(ini.find("Start-up page=10"), std::string::npos);
}

TEST(TMainF, MissingFirFileEndsTheProgram) {
    const std::string folder = maintest::RunFolder("mainwindow-nofir", kQuietIni, false);
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_HIDE, nullptr));
    EXPECT_TRUE(main.TerminationRequested());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Fir.dat file not found");
    EXPECT_EQ(prompt.shown[0].kind, PromptKind::Warning);
    maintest::DropQuit();
}

TEST(TMainF, UnreadableReferenceDatabaseEndsTheProgram) {
    const std::string folder = testsupport::MakeScratchFolder("mainwindow-noref");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_HIDE, nullptr));
    EXPECT_TRUE(main.TerminationRequested());
    EXPECT_FALSE(prompt.shown.empty());
    maintest::DropQuit();
}

}  // namespace
}  // namespace orvalink
