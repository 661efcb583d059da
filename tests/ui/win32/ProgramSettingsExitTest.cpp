// The real program's settings save at its exit: a file kept in UTF-8 keeps
// the lines of every value left as it was, letters the program's code page
// lacks and all; another program (a virus scanner) holding the file with no
// sharing at all is waited for a moment, and a longer hold is told with its
// cause while the old file stays as it was.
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

class SettingsAtExit : public ::testing::Test {
protected:
    void TearDown() override { maintest::EndProcess(process_); }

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

}  // namespace
