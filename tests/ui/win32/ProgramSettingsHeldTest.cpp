// The real program's exit while another program (a virus scanner) holds its
// settings file with no sharing at all: a moment is waited for and every
// setting is saved; a longer hold is told with its cause and the old file
// stays as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"

namespace {

using testsupport::PumpUntil;

class SettingsHeldAtExit : public ::testing::Test {
protected:
    void TearDown() override { maintest::EndProcess(process_); }

    // The program started in a run folder of its own; then another program
    // holds its settings file for ms, and File > Exit is chosen.
    void ExitWhileHeld(const std::string& name, int ms) {
        folder_ = maintest::ProgramFolder(name);
        old_ = testsupport::ReadFileBytes(folder_ + "orvalink.ini");
        process_ = maintest::StartProgram(folder_);
        ASSERT_NE(process_.hProcess, nullptr);
        const HWND main = maintest::WaitForWindow(process_.dwProcessId, "TMainF", 30000);
        ASSERT_NE(main, nullptr) << "the main window did not appear";
        ASSERT_TRUE(scanner_.Start("holder_peer", {"--file=" + folder_ + "orvalink.ini", "--ms=" + std::to_string(ms)}))
            << scanner_.Error();
        PostMessageA(main, WM_COMMAND, orvalink::MainMenuIds::kExitCmd, 0);
        PumpUntil([&] { return Ended() || Box(); }, 15000);
    }

    bool Ended() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }
    HWND Box() const { return maintest::ProcessDialog(process_.dwProcessId, "Orvalink"); }
    DWORD ExitCode() const {
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    testsupport::PeerProcess scanner_;
    std::string folder_;
    std::string old_;
    PROCESS_INFORMATION process_{};
};

TEST_F(SettingsHeldAtExit, AMomentIsWaitedForAndEverySettingSaved) {
    ExitWhileHeld("program-settings-moment", 300);
    if (HasFatalFailure()) return;
    if (const HWND box = Box()) FAIL() << maintest::ChildTexts(box);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(ExitCode(), 0u);
    const std::string saved = testsupport::ReadFileBytes(folder_ + "orvalink.ini");
    EXPECT_GT(std::count(saved.begin(), saved.end(), '\n'), 100) << saved;
    EXPECT_NE(saved.find("Eurobook Times=0\r\n"), std::string::npos) << saved;
}

TEST_F(SettingsHeldAtExit, ALongerHoldIsToldWithItsCause) {
    ExitWhileHeld("program-settings-held", 3000);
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

}  // namespace
