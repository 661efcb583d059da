// The real program's settings save at its exit: a file kept in UTF-8 keeps
// the lines of every value left as it was, letters the program's code page
// lacks and all; another program (a virus scanner) holding the file with no
// sharing at all is waited for a moment, and a longer hold is told with its
// cause while the old file stays as it was. The same holds for the read at
// start: a moment's hold is waited for, and settings that could not be read
// are told of and never written over the user's file at exit.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"

namespace {

using testsupport::PumpUntil;

class SettingsAtExit : public ::testing::Test {
protected:
    void TearDown() override {
        maintest::EndProcess(process_);
        if (reading_) CloseHandle(reading_);
    }

    // The program started in a run folder of its own (its settings file ini,
    // when given); then, when ms is given,
    // another program holds its settings file for ms; and File > Exit is
    // chosen.
    void Exit(const std::string& name, int ms, const std::string& ini = "") {
        folder_ = ini.empty() ? maintest::ProgramFolder(name) : maintest::ProgramFolder(name, ini);
        old_ = testsupport::ReadFileBytes(folder_ + "orvalink.ini");
        process_ = maintest::StartProgram(folder_);
        ASSERT_NE(process_.hProcess, nullptr);
        const HWND main = maintest::WaitForWindow(process_.dwProcessId, "TMainF", 30000);
        ASSERT_NE(main, nullptr) << "the main window did not appear";
        if (ms > 0) {
            ASSERT_TRUE(scanner_.Start("holder_peer", {"--file=" + folder_ + "orvalink.ini", "--ms=" + std::to_string(ms)}))
                << scanner_.Error();
        }
        PostMessageA(main, WM_COMMAND, orvalink::MainMenuIds::kExitCmd, 0);
        PumpUntil([&] { return Ended() || Box(); }, 15000);
    }

    // The program started in a run folder of its own with its settings file
    // held by another program from before the start; the hold lasts until
    // the start-up shows it reads its settings, then ms more (ms < 0: until
    // the test lets go).
    void StartHeld(const std::string& name, int ms) {
        folder_ = maintest::ProgramFolder(name, kUserIni);
        old_ = testsupport::ReadFileBytes(folder_ + "orvalink.ini");
        const std::string event = "orvalink-test-" + name + "-" + std::to_string(GetCurrentProcessId());
        reading_ = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
        ASSERT_NE(reading_, nullptr);
        std::vector<std::string> args{"--file=" + folder_ + "orvalink.ini"};
        args.push_back(ms < 0 ? "--ms=600000" : "--ms=" + std::to_string(ms));
        if (ms >= 0) args.push_back("--until=" + event);
        ASSERT_TRUE(scanner_.Start("holder_peer", args)) << scanner_.Error();
        process_ = maintest::StartProgram(folder_);
        ASSERT_NE(process_.hProcess, nullptr);
        ASSERT_TRUE(PumpUntil([&] {
            const HWND splash = maintest::ProcessDialog(process_.dwProcessId, "OL");
            return splash && maintest::ChildTexts(splash).find("Setting user preferences") != std::string::npos;
        }, 30000)) << "the start-up did not come to its settings";
        SetEvent(reading_);
    }

    // File > Exit chosen in the main window; true once the program ended.
    bool ChooseExit() {
        const HWND main = maintest::WaitForWindow(process_.dwProcessId, "TMainF", 30000);
        if (!main) return false;
        PostMessageA(main, WM_COMMAND, orvalink::MainMenuIds::kExitCmd, 0);
        return PumpUntil([&] { return Ended() || Box(); }, 15000) && Ended();
    }

    bool Ended() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }
    HWND Box() const { return maintest::ProcessDialog(process_.dwProcessId, "Orvalink"); }
    DWORD ExitCode() const {
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    // Settings of the user's own, each unlike its default.
    static constexpr const char* kUserIni =
        "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=3\r\n[ConnectionParameters]\r\n"
        "TeamSpeak nickname=Kept Name\r\n[OtherParameters]\r\nVersion=202\r\n";

    testsupport::PeerProcess scanner_;
    HANDLE reading_ = nullptr;
    std::string folder_;
    std::string old_;
    PROCESS_INFORMATION process_{};
};

// Nothing changed: a nickname and a quoted network name with Ł, ó and ź
// keep their lines byte for byte, blanks and quotes too.
TEST_F(SettingsAtExit, AUtf8FileKeepsTheLinesOfValuesLeftAsTheyWere) {
    const std::string nickname = "TeamSpeak nickname = \xC5\x81ukasz";
    const std::string network = "Network01 Name=\"\xC5\x81\xC3\xB3\x64\xC5\xBA Net\"";
    Exit("program-settings-utf8", 0,
         "\xEF\xBB\xBF[DisplayParameters]\r\nShow welcome screen=0\r\n[ConnectionParameters]\r\n" + nickname + "\r\n" +
             network + "\r\n[OtherParameters]\r\nVersion=202\r\n");
    if (HasFatalFailure()) return;
    if (const HWND box = Box()) FAIL() << maintest::ChildTexts(box);
    ASSERT_TRUE(Ended());
    const std::string saved = testsupport::ReadFileBytes(folder_ + "orvalink.ini");
    EXPECT_EQ(saved.rfind("\xEF\xBB\xBF[DisplayParameters]\r\n", 0), 0u);
    EXPECT_NE(saved.find("\r\n" + nickname + "\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\n" + network + "\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nEurobook Times=0\r\n"), std::string::npos) << saved;
}

TEST_F(SettingsAtExit, AMomentIsWaitedForAndEverySettingSaved) {
    Exit("program-settings-moment", 300);
    if (HasFatalFailure()) return;
    if (const HWND box = Box()) FAIL() << maintest::ChildTexts(box);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(ExitCode(), 0u);
    const std::string saved = testsupport::ReadFileBytes(folder_ + "orvalink.ini");
    EXPECT_GT(std::count(saved.begin(), saved.end(), '\n'), 100) << saved;
    EXPECT_NE(saved.find("Eurobook Times=0\r\n"), std::string::npos) << saved;
}

TEST_F(SettingsAtExit, ALongerHoldIsToldWithItsCause) {
    Exit("program-settings-held", 3000);
    if (HasFatalFailure()) return;
    const HWND box = Box();
    ASSERT_NE(box, nullptr) << "no message came";
    const std::string text = maintest::ChildTexts(box);
    EXPECT_NE(text.find("Cannot write the settings file "), std::string::npos) << text;
    EXPECT_NE(text.find("orvalink.ini\rAnother program is using the file."), std::string::npos) << text;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }, 15000));
    EXPECT_EQ(ExitCode(), 0u);
    scanner_.Stop();  // the file let go, to be read
    EXPECT_EQ(testsupport::ReadFileBytes(folder_ + "orvalink.ini"), old_);
    EXPECT_FALSE(testsupport::FileExists(folder_ + "orvalink.ini.tmp"));
}

// A scanner that holds the file as the program starts only delays it: the
// user's settings are in force and go back whole at exit.
TEST_F(SettingsAtExit, AMomentsHoldAtStartIsWaitedForAndTheSettingsKept) {
    StartHeld("program-settings-start-moment", 300);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ChooseExit()) << (Box() ? maintest::ChildTexts(Box()) : "the program did not end");
    EXPECT_EQ(ExitCode(), 0u);
    const std::string saved = testsupport::ReadFileBytes(folder_ + "orvalink.ini");
    EXPECT_NE(saved.find("\r\nShow welcome screen=0\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nStart-up page=3\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nTeamSpeak nickname=Kept Name\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nEurobook Times=0\r\n"), std::string::npos) << saved;
}

// Held past the wait: the user is told why, the program runs on with the
// defaults, and its exit leaves the file it could not read as it was.
TEST_F(SettingsAtExit, ALongHoldAtStartIsToldAndTheFileLeftAsItWas) {
    StartHeld("program-settings-start-held", -1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PumpUntil([&] { return Box() != nullptr; }, 30000)) << "no message came";
    const std::string text = maintest::ChildTexts(Box());
    EXPECT_NE(text.find("Cannot read the settings file "), std::string::npos) << text;
    EXPECT_NE(text.find("orvalink.ini\rAnother program is using the file."), std::string::npos) << text;
    scanner_.Stop();  // the file let go: the exit could write it now
    PostMessageA(Box(), WM_COMMAND, IDOK, 0);
    // The defaults' welcome window comes at the first paint.
    HWND welcome = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        welcome = maintest::ProcessDialog(process_.dwProcessId, "Welcome to Orvalink 2.02");
        return welcome != nullptr;
    }, 30000));
    PostMessageA(welcome, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(ChooseExit()) << (Box() ? maintest::ChildTexts(Box()) : "the program did not end");
    EXPECT_EQ(ExitCode(), 0u);
    EXPECT_EQ(testsupport::ReadFileBytes(folder_ + "orvalink.ini"), old_);
}

}  // namespace
