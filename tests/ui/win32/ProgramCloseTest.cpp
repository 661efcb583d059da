// The real program asked to close (a posted WM_CLOSE, as the task bar and a
// shutdown send it) while one of the main window's modal dialogs is open:
// the process ends, cleanly, every time, and leaves no window behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"

namespace {

std::string RunFolder() {
    static const std::string folder = maintest::ProgramFolder("programclose");
    return folder;
}

struct ModalCase {
    const char* name;
    int command;  // the menu command that opens it
};

class CloseWhileModal : public ::testing::TestWithParam<ModalCase> {};

TEST_P(CloseWhileModal, EndsTheProcess) {
    PROCESS_INFORMATION process = maintest::StartProgram(RunFolder());
    ASSERT_NE(process.hProcess, nullptr);
    HWND main = maintest::WaitForWindow(process.dwProcessId, "TMainF", 30000);
    ASSERT_NE(main, nullptr) << "the main window did not appear";

    PostMessageA(main, WM_COMMAND, static_cast<WPARAM>(GetParam().command), 0);
    // A modal dialog disables its owner while it is open.
    bool open = false;
    for (int waited = 0; waited < 15000 && !open; waited += 20) {
        open = !IsWindowEnabled(main);
        if (!open) Sleep(20);
    }
    ASSERT_TRUE(open) << GetParam().name << " did not open";
    Sleep(200);  // the dialog up and idle, as a user would leave it

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 15000), WAIT_OBJECT_0)
        << "the program still runs after a close request with " << GetParam().name << " open ("
        << (IsWindow(main) ? "its main window too" : "without its main window") << ")";
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);
    maintest::EndProcess(process);
}

using TMainMenu = orvalink::MainMenuIds;
INSTANTIATE_TEST_SUITE_P(
    MainWindowDialogs, CloseWhileModal,
    ::testing::Values(ModalCase{"About", TMainMenu::kAboutCmd}, ModalCase{"GaugeSettings", TMainMenu::kGaugeSettingsCmd},
                      ModalCase{"CustomizeButtons", TMainMenu::kCustomizeButtonsCmd},
                      ModalCase{"IcaoCodes", TMainMenu::kIcaoCodesCmd},
                      ModalCase{"ConnectionParameters", TMainMenu::kConnectionParametersCmd},
                      ModalCase{"DisplayPreferences", TMainMenu::kDisplayPreferencesCmd},
                      ModalCase{"PingParameters", TMainMenu::kPingParametersCmd},
                      ModalCase{"NotificationSettings", TMainMenu::kNoticationSettings1Cmd},
                      ModalCase{"LoadFromFile", TMainMenu::kLoadFromFileCmd}),
    [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

}  // namespace
