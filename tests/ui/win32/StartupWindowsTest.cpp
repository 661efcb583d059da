#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/AboutUnit.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/SplashUnit.h"
#include "ui/win32/WelUnit.h"

namespace orvalink {
namespace {

TEST(TSplashF, ShowsCaptionDateAndProgress) {
    TSplashF splash;
    ASSERT_TRUE(splash.CreateAndShow());
    EXPECT_EQ(splash.Caption(), "OL");
    EXPECT_EQ(splash.Progress(), "");
    EXPECT_EQ(splash.DateLabel(), "December 2003");
    RECT rect{};
    GetWindowRect(splash.Handle(), &rect);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 174);
    splash.SetProgress(" Reading ICAO codes...");
    EXPECT_EQ(splash.Progress(), " Reading ICAO codes...");
}

// Each message of a start-up that lacks one of its files: the splash has
// gone before the message shows, so nothing lies in front of it.
TEST(TSplashF, GoesBeforeAnyStartupMessage) {
    for (const char* missing : {"orvalink.dat", "fir.dat", "Worldmap.dat"}) {
        const std::string folder = maintest::RunFolder(
            "splashfirst", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
        ASSERT_TRUE(DeleteFileA((folder + missing).c_str())) << missing;
        TSplashF splash;
        ASSERT_TRUE(splash.CreateAndShow());
        testsupport::ScriptedPrompt prompt;
        std::vector<std::string> behindTheSplash;
        prompt.whileOpen = [&](const testsupport::ScriptedPrompt::Shown& shown) {
            if (splash.Handle() && IsWindowVisible(splash.Handle())) behindTheSplash.push_back(shown.text);
        };
        testsupport::FakeShell shell;
        {
            TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
            main.CreateWindowAndShow(SW_SHOWNORMAL, &splash);
            EXPECT_FALSE(prompt.shown.empty()) << missing << ": nothing was said";
            for (const std::string& text : behindTheSplash) ADD_FAILURE() << missing << ": \"" << text << "\" behind the splash";
            if (IsWindow(main.Handle())) SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
        }
        maintest::DropQuit();
    }
}

// A shown window of the process with the class and caption, or nullptr.
struct ShownWindow {
    DWORD process;
    const char* className;
    const char* caption;
    HWND found;
};
BOOL CALLBACK FindShownWindow(HWND hwnd, LPARAM param) {
    auto* wanted = reinterpret_cast<ShownWindow*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    char className[64] = {}, caption[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    GetWindowTextA(hwnd, caption, sizeof caption);
    if (process != wanted->process || !IsWindowVisible(hwnd) || std::string(className) != wanted->className ||
        std::string(caption) != wanted->caption)
        return TRUE;
    wanted->found = hwnd;
    return FALSE;
}
HWND FindShown(DWORD process, const char* className, const char* caption) {
    ShownWindow wanted{process, className, caption, nullptr};
    EnumWindows(&FindShownWindow, reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

// The shipped program, started where "fir.dat" is missing: its message is
// in front, where the user sees it, with no splash over it, and answering
// it ends the program.
TEST(TSplashF, TheShippedStartupShowsItsErrorInFront) {
    const std::string folder = maintest::ProgramFolder("splashprocess");
    ASSERT_TRUE(DeleteFileA((folder + "fir.dat").c_str()));
    PROCESS_INFORMATION program = maintest::StartProgram(folder);
    ASSERT_NE(program.hProcess, nullptr);
    HWND box = nullptr;
    for (int waited = 0; !box && waited < 30000; waited += 50) {
        box = FindShown(program.dwProcessId, "#32770", "Orvalink");
        if (!box) Sleep(50);
    }
    ASSERT_NE(box, nullptr) << "no message came";
    EXPECT_EQ(FindShown(program.dwProcessId, "#32770", "OL"), nullptr) << "the splash still shows";
    RECT r{};
    GetWindowRect(box, &r);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(GetAncestor(WindowFromPoint(centre), GA_ROOT), box) << "something lies over the message";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitForSingleObject(program.hProcess, 20000), WAIT_OBJECT_0);
    maintest::EndProcess(program);
}

TEST(TAboutF, PictureLabelsAndClicks) {
    std::vector<std::string> opened;
    TAboutF about([&](const std::string& url) { opened.push_back(url); });
    ASSERT_TRUE(about.CreateModeless(nullptr));
    EXPECT_EQ(about.Caption(), "About Orvalink");
    EXPECT_TRUE(about.HasPicture());
    EXPECT_EQ(about.LabelText(TAboutF::kVersionId), "Orvalink 2.02");
    EXPECT_EQ(about.LabelText(TAboutF::kDateId), "December 2003");

    // The home-page label opens its own text and keeps the window open.
    SendMessageA(about.Handle(), WM_COMMAND, MAKEWPARAM(TAboutF::kHomePageId, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(about.Handle(), TAboutF::kHomePageId)));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], about.LabelText(TAboutF::kHomePageId));
    EXPECT_FALSE(about.Ended());
    // Any other label closes it.
    SendMessageA(about.Handle(), WM_COMMAND, MAKEWPARAM(TAboutF::kDateId, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(about.Handle(), TAboutF::kDateId)));
    EXPECT_TRUE(about.Ended());
}

// The box as users get it: from the main window's Help menu, run modally by
// the program's pump and typed into with the keyboard, one step a timer
// tick (a timer comes only once the input before it has been taken). Tab must not leave the focus on the picture, and Esc or Enter close
// the box as a click does.
struct AboutKeys {
    static inline WORD closingKey = 0;
    static inline HWND box = nullptr;
    static inline int focusAfterTab = 0;  // the control id
    static inline bool forced = false;
    static inline int step = 0;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (step == 0) {
            box = FindWindowA(nullptr, "About Orvalink");
            if (!box || !IsWindowVisible(box)) return;
            SetForegroundWindow(box);
            testsupport::PressKeys({VK_TAB});
        } else if (step == 1) {
            focusAfterTab = GetDlgCtrlID(GetFocus());
            testsupport::PressKeys({closingKey});
        } else if (step == 8 && IsWindow(box)) {
            forced = true;  // the key did nothing: close it so that the test goes on
            PostMessageA(box, WM_CLOSE, 0, 0);
        }
        ++step;
    }
};

TEST(TAboutF, EscAndEnterCloseItAndTabFindsNoPicture) {
    const std::string folder = maintest::RunFolder(
        "aboutkeys", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    MainEnvironment environment{&prompt, &shell, folder + "Orvalink.exe"};
    TMainF main(environment);
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    for (const WORD closingKey : {VK_ESCAPE, VK_RETURN}) {
        AboutKeys::closingKey = closingKey;
        AboutKeys::box = nullptr;
        AboutKeys::focusAfterTab = 0;
        AboutKeys::forced = false;
        AboutKeys::step = 0;
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, &AboutKeys::Tick);
        SendMessageA(main.Handle(), WM_COMMAND, MainMenuIds::kAboutCmd, 0);
        KillTimer(nullptr, timer);
        ASSERT_NE(AboutKeys::box, nullptr);
        EXPECT_FALSE(AboutKeys::forced) << "key " << closingKey << " left the box open";
        EXPECT_FALSE(IsWindow(AboutKeys::box) && IsWindowVisible(AboutKeys::box));
        EXPECT_EQ(AboutKeys::focusAfterTab, TAboutF::kHomePageId) << "the link is the one place to go";
    }
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

TEST(TWelF, CaptionSizeAndDontShowAgain) {
    TWelF welcome;
    ASSERT_TRUE(welcome.CreateModeless(nullptr));
    EXPECT_EQ(welcome.Caption(), "Welcome to Orvalink 2.02");
    RECT client{};
    GetClientRect(welcome.Handle(), &client);
    EXPECT_EQ(client.right, 540);
    EXPECT_EQ(client.bottom, 500);
    CheckDlgButton(welcome.Handle(), TWelF::kCheckBox1Id, BST_CHECKED);
    // Closing through OK while the modal loop runs.
    PostMessageA(welcome.Handle(), WM_COMMAND, TWelF::kOkId, 0);
    EXPECT_EQ(welcome.RunModal(nullptr), IDOK);
    EXPECT_TRUE(welcome.DontShowAgain());
}

}  // namespace
}  // namespace orvalink
