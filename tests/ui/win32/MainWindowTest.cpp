// The main window created in-process over a run folder of our own.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/FileUtils.h"
#include "tests/support/FakeShell.h"
#include "tests/support/Premise.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/ScannedWriteLayer.h"
#include "tests/support/win32/UnixLink.h"
#include "ui/SheetSummaries.h"
#include "data/FirBoundaries.h"
#include "ui/win32/AllControllersPage.h"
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

    // Closing writes the settings file and removes the working files and the
    // weather cache (read-only or not), a link by one of their names by
    // itself: the file it names stays, its read-only mark too.
    const std::string victim = folder + "victim.txt";
    const std::string readOnlyVictim = folder + "kept.txt";
    ASSERT_TRUE(testsupport::WriteFileBytes(victim, "theirs"));
    ASSERT_TRUE(testsupport::WriteFileBytes(readOnlyVictim, "kept"));
    ASSERT_TRUE(SetFileAttributesA(readOnlyVictim.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "orvalink.tmp", "data"));
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "C_06Z.noa", "cycle"));
    ASSERT_TRUE(SetFileAttributesA((folder + "C_06Z.noa").c_str(), FILE_ATTRIBUTE_READONLY));
    const bool linked = testsupport::MakeUnixLink(folder + "rwurl.tmp", victim) &&
                        testsupport::MakeUnixLink(folder + "C_07Z.noa", readOnlyVictim);
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
    const std::string ini = testsupport::ReadFileBytes(folder + "orvalink.ini");
    EXPECT_NE(ini.find("Version=202"), std::string::npos);
    EXPECT_NE(ini.find("Start-up page=10"), std::string::npos);
    EXPECT_FALSE(testsupport::FileExists(folder + "orvalink.tmp"));
    EXPECT_EQ(GetFileAttributesA((folder + "C_06Z.noa").c_str()), INVALID_FILE_ATTRIBUTES);
    if (linked) {
        EXPECT_EQ(testsupport::ReadFileBytes(victim), "theirs");
        EXPECT_EQ(testsupport::ReadFileBytes(readOnlyVictim), "kept");
        EXPECT_EQ(GetFileAttributesA(readOnlyVictim.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
        EXPECT_EQ(GetFileAttributesA((folder + "rwurl.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetFileAttributesA((folder + "C_07Z.noa").c_str()), INVALID_FILE_ATTRIBUTES);
    } else {
        testsupport::NoteMissingPremise("no Unix links could be made in the program folder");
    }
}

// The settings' new file held by another program (a virus scanner) for
// longer than the save waits for it and for its removal: the message names
// the cause, the old file stays, and the new one is gone once the close is
// done.
TEST(TMainF, ASettingsSaveHeldAtTheCloseLeavesNoNewFile) {
    const std::string folder = maintest::RunFolder("mainwindow-heldsave", kQuietIni);
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_HIDE, nullptr));
    {
        testsupport::ExclusivelyScannedWriteLayer layer(2800, main.SettingsFile());
        SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
        maintest::DropQuit();
        EXPECT_TRUE(layer.scannerHeld) << layer.scanner.Error();
    }
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text,
              "Cannot write the settings file " + main.SettingsFile() + "\rAnother program is using the file.");
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "orvalink.ini"), kQuietIni);
    for (const std::string& name : FolderFileNames(folder)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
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

// A damaged fir.dat, and an empty one, are logged; the program starts with
// what could be read.
TEST(TMainF, DamagedFirFileIsReportedAndTheProgramStarts) {
    // One boundary of 100,000 points far off the world after the shipped ones.
    std::string bad = "ZZZZ,100000,-999999,-999999,999999,999999,-------,0,0\r\n";
    for (int k = 0; k < 100000; ++k) bad += k % 2 ? "999999,-999999\r\n" : "-999999,999999\r\n";
    const struct {
        const char* name;
        bool empty;
        const char* logged;
    } cases[] = {{"mainwindow-badfir", false, "*  FIR boundary ZZZZ "},
                 {"mainwindow-emptyfir", true, "*  no FIR boundary in the file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = maintest::RunFolder(c.name, kQuietIni);
        testsupport::WriteFileBytes(folder + "fir.dat",
                                    c.empty ? std::string() : testsupport::ReadFileBytes(folder + "fir.dat") + bad);
        testsupport::ScriptedPrompt prompt;
        testsupport::FakeShell shell;
        TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
        ASSERT_TRUE(main.CreateWindowAndShow(SW_HIDE, nullptr));
        EXPECT_FALSE(main.TerminationRequested());
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
        EXPECT_NE(testsupport::ReadFileBytes(folder + "orvalink.err").find(c.logged), std::string::npos);
        if (!c.empty) {
            EXPECT_GT(FirBoundaries.size(), 300u);
            EXPECT_NE(FirBoundaries.back().code, "ZZZZ");
        }
        SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
        maintest::DropQuit();
    }
}

// Whatever fails while the program starts is told before it ends: here the
// prompt itself fails on the first message it is asked for.
class FailingPrompt : public testsupport::ScriptedPrompt {
public:
    PromptAnswer Show(PromptKind kind, PromptButtons buttons, const std::string& text) override {
        if (shown.empty()) {
            shown.push_back({kind, buttons, text});
            throw std::runtime_error("The device is not ready");
        }
        return ScriptedPrompt::Show(kind, buttons, text);
    }
};

TEST(TMainF, FailureWhileStartingIsToldWithTheFile) {
    const std::string folder = maintest::RunFolder("mainwindow-failing", kQuietIni);
    DeleteFileA((folder + "Worldmap.dat").c_str());  // its warning is the first message
    FailingPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_HIDE, nullptr));
    EXPECT_TRUE(main.TerminationRequested());
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].kind, PromptKind::Error);
    EXPECT_EQ(prompt.shown[1].text, "Orvalink could not start.\r\rError while reading " + main.ProgramFolder() +
                                        "Worldmap.dat:\rThe device is not ready");
    MSG quit{};
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 1u);  // the program ends with a failure's exit code
    maintest::DropQuit();
}

using testsupport::Pump;

// The list the user clicked keeps the keyboard while another window of the
// program is used, and has it again when the main window is clicked where no
// control takes the focus. The click is the X server's: with a window manager
// it is the window manager that activates the window, as it does for a click
// on its title bar (a click made through Wine alone activates the window
// behind its back, and it gives the focus back to the window it had).
TEST(TMainF, GivesTheFocusBackWhenActivatedAgain) {
    const std::string folder = maintest::RunFolder("mainwindow-focus", kQuietIni);
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    main.PageControl1().SetActivePage(kControllersPage);
    // Side by side with the help window.
    ShowWindow(main.Handle(), SW_RESTORE);
    MoveWindow(main.Handle(), 20, 100, 760, 560, TRUE);
    ASSERT_TRUE(testsupport::MakeForeground(main.Handle(), Pump));
    // The page's second list: the first is where the page puts the focus anyway.
    const HWND list = main.List(TControllersPage::kAtcLv2Id).Handle();
    testsupport::ClickClient(list, 20, 40);
    testsupport::PumpUntil([&] { return GetFocus() == list; });
    ASSERT_EQ(GetFocus(), list);

    main.Help().ShowContents();
    testsupport::PumpUntil([&] { return GetForegroundWindow() != main.Handle(); });
    MoveWindow(GetForegroundWindow(), 800, 100, 400, 400, TRUE);
    ASSERT_NE(GetForegroundWindow(), main.Handle());
    ASSERT_NE(GetFocus(), list);

    POINT status{40, 6};
    ClientToScreen(main.StatusBar1().Handle(), &status);
    if (!testsupport::ClickOnDisplay(status)) {
        SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
        maintest::DropQuit();
        ORVALINK_MISSING_PREMISE("no click through the X server (the xdotool program)");
    }
    testsupport::PumpUntil([&] { return GetForegroundWindow() == main.Handle() && GetFocus() == list; });
    EXPECT_EQ(GetForegroundWindow(), main.Handle());
    EXPECT_EQ(GetFocus(), list);

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

}  // namespace
}  // namespace orvalink
