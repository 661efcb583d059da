// The File menu's file dialogs, as a section by itself over the fakes: what
// each dialog is asked, and what a cancel and a choice do.
#include <gtest/gtest.h>

#include <memory>

#include "base/FileUtils.h"
#include "data/DataSession.h"
#include "data/GlobalUnit.h"
#include "tests/data/LoadFakes.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/StartupRules.h"
#include "ui/win32/MainFiles.h"
#include "ui/win32/MainUnit.h"
#include "winui/Prompt.h"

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

const char kQuietIni[] = "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n";

// The main window over a run folder, its file dialogs scripted, as a user
// finds it once it has started; closed as the user closes it.
struct FilesWindow {
    testsupport::FakeShell shell;
    testsupport::ScriptedFileDialog dialog;
    std::unique_ptr<TMainF> main;

    bool Start(IPrompt& prompt, const std::string& folder) {
        MainEnvironment environment{&prompt, &shell, folder + "Orvalink.exe"};
        environment.fileDialog = &dialog;
        main = std::make_unique<TMainF>(environment);
        return main->CreateWindowAndShow(SW_SHOWNORMAL, nullptr) && maintest::Settle(*main);
    }
    void Command(int command) { SendMessageA(main->Handle(), WM_COMMAND, command, 0); }
    void Close() {
        if (!main) return;
        SendMessageA(main->Handle(), WM_CLOSE, 0, 0);
        main.reset();
        maintest::DropQuit();
    }
    ~FilesWindow() { Close(); }
};

// Each dialog opens in the folder the user last chose in it; the export's
// folder is kept in the settings file ("ipaddr path") for the next run.
TEST(MainFiles, EachDialogOpensWhereItWasLastUsed) {
    const std::string folder = maintest::RunFolder("main-files-folders", kQuietIni);
    const std::string elsewhere = testsupport::MakeScratchFolder("main-files-elsewhere");
    testsupport::ScriptedPrompt prompt;
    FilesWindow window;
    ASSERT_TRUE(window.Start(prompt, folder));
    for (const int command : {MainMenuIds::kExportIpaddrCmd, MainMenuIds::kLoadFromFileCmd,
                              MainMenuIds::kSaveToFileCmd}) {
        window.dialog.calls.clear();
        window.dialog.answers = {elsewhere + "chosen.txt", ""};
        window.Command(command);
        window.Command(command);
        ASSERT_EQ(window.dialog.calls.size(), 2u) << command;
        EXPECT_EQ(window.dialog.calls[0].request.folder, window.main->ProgramFolder()) << command;
        EXPECT_EQ(window.dialog.calls[1].request.folder, elsewhere) << command;
    }
    window.Close();
    EXPECT_NE(testsupport::ReadFileBytes(folder + "orvalink.ini").find("ipaddr path=" + elsewhere + "\r\n"),
              std::string::npos);

    // The next run's export offers that folder at once.
    window.dialog.calls.clear();
    ASSERT_TRUE(window.Start(prompt, folder));
    window.Command(MainMenuIds::kExportIpaddrCmd);
    ASSERT_EQ(window.dialog.calls.size(), 1u);
    EXPECT_EQ(window.dialog.calls[0].request.folder, elsewhere);
}

// The box a load shows, seen from a timer inside its own loop: who owns it
// and whether it lies above the main window; then it is answered.
struct LoadBox {
    static inline HWND main = nullptr;
    static inline HWND box = nullptr;
    static inline HWND owner = nullptr;
    static inline bool aboveMain = false;

    static BOOL CALLBACK Find(HWND hwnd, LPARAM) {
        char className[16] = {};
        GetClassNameA(hwnd, className, sizeof className);
        if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
        box = hwnd;
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), &Find, 0);
        if (!box) return;
        KillTimer(nullptr, timer);
        owner = GetWindow(box, GW_OWNER);
        for (HWND below = GetWindow(box, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
            if (below == main) aboveMain = true;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
};

// A message of a load, in the program's own message box: it belongs to the
// main window and lies above it, so it cannot hide behind it.
TEST(MainFiles, AMessageOfALoadIsOwnedByAndAboveTheMainWindow) {
    const std::string folder = maintest::RunFolder("main-files-owner", kQuietIni);
    testsupport::WriteFileBytes(folder + "notes", "no network data");
    winui::Win32Prompt prompt;
    FilesWindow window;
    ASSERT_TRUE(window.Start(prompt, folder));
    LoadBox::main = window.main->Handle();
    LoadBox::box = nullptr;
    LoadBox::owner = nullptr;
    LoadBox::aboveMain = false;
    SetTimer(nullptr, 0, 50, &LoadBox::Tick);
    window.dialog.answers = {folder + "notes"};
    window.Command(MainMenuIds::kLoadFromFileCmd);
    ASSERT_NE(LoadBox::box, nullptr) << "the load showed no message";
    EXPECT_EQ(LoadBox::owner, window.main->Handle());
    EXPECT_TRUE(LoadBox::aboveMain);
}

// Installed where the user may not write (a read-only file system the test
// run mounts where the machine allows it): one warning at start says what
// that stops, and a load names the working file it could not make.
TEST(MainFiles, AProgramFolderThatCannotBeWrittenIsToldAtStart) {
    const std::string folder = testsupport::BinaryPath("read-only-folder/");
    if (!testsupport::FileExists(folder + "ready") || FolderWritable(folder))
        GTEST_SKIP() << "no read-only file system was mounted at " << folder << " (needs root and tmpfs)";
    const std::string elsewhere = testsupport::MakeScratchFolder("main-files-saved");
    testsupport::WriteFileBytes(elsewhere + "saved.sat", "![DateStamp]12/12/2026 15:00\r\n!GENERAL\r\n");
    testsupport::ScriptedPrompt prompt;
    FilesWindow window;
    ASSERT_TRUE(window.Start(prompt, folder));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompt.shown[0].text, ProgramFolderReadOnlyText(window.main->ProgramFolder()));

    prompt.shown.clear();
    window.dialog.answers = {elsewhere + "saved.sat"};
    window.Command(MainMenuIds::kLoadFromFileCmd);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Cannot create file " + window.main->ProgramFolder() + "orvalink.tmp");
}

}  // namespace
