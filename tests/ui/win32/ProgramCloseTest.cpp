// The real program asked to close (a posted WM_CLOSE, as the task bar and a
// shutdown send it) while one of the main window's modal dialogs is open:
// the process ends, cleanly, every time, and leaves no window behind. With
// entries not saved in the selection editor, the editor asks first.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/SelUnit.h"
#include "ui/win32/SelectedPage.h"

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

struct ById {
    int id;
    HWND found;
};

BOOL CALLBACK FindById(HWND child, LPARAM param) {
    auto* wanted = reinterpret_cast<ById*>(param);
    if (GetDlgCtrlID(child) != wanted->id) return TRUE;
    wanted->found = child;
    return FALSE;
}

// The control with the id anywhere inside top.
HWND ControlOf(HWND top, int id) {
    ById wanted{id, nullptr};
    EnumChildWindows(top, &FindById, reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

bool Exited(HANDLE process) {
    return testsupport::PumpUntil([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, 15000);
}

struct EditorAnswer {
    const char* name;
    int button;  // of the editor's question
};

class CloseWhileEditing : public ::testing::TestWithParam<EditorAnswer> {
protected:
    void TearDown() override { maintest::EndProcess(process_); }

    HWND Question() {
        HWND box = nullptr;
        testsupport::PumpUntil([&] { return (box = maintest::ProcessDialog(process_.dwProcessId, "Orvalink")); });
        return box;
    }

    PROCESS_INFORMATION process_{};
};

// The selection editor holds a FIR typed in and not saved when the program
// is asked to close: the editor's own question comes first. Yes saves the
// set under the name asked for and the program ends; No drops the entry and
// the program ends; Cancel keeps the editor open, its entry and the program
// running, and the next close asks again.
TEST_P(CloseWhileEditing, TheEditorAsksFirstAndEachAnswerDoesWhatItSays) {
    const std::string folder = maintest::ProgramFolder(
        std::string("closeedit-") + GetParam().name,
        "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=9\r\n[OtherParameters]\r\nVersion=202\r\n");
    process_ = maintest::StartProgram(folder);
    ASSERT_NE(process_.hProcess, nullptr);
    const HWND main = maintest::WaitForWindow(process_.dwProcessId, "TMainF", 30000);
    ASSERT_NE(main, nullptr) << "the main window did not appear";
    HWND button = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        button = ControlOf(main, orvalink::TSelectedPage::kSelDefBbtnId);
        return button && IsWindowVisible(button);
    })) << "no \"Edit Selection Definitions\" button";
    PostMessageA(button, BM_CLICK, 0, 0);
    HWND editor = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        return (editor = maintest::ProcessDialog(process_.dwProcessId,
                                                 "Selected Details Definitions - New (not named)")) != nullptr;
    })) << "the editor did not open";
    const HWND fir = ControlOf(editor, orvalink::TSelectedF::kFirE1Id);
    const HWND firs = ControlOf(editor, orvalink::TSelectedF::kFirstListId + 3);
    ASSERT_TRUE(fir && firs);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return SetForegroundWindow(editor) && GetForegroundWindow() == editor; }));
    testsupport::ClickCenter(fir);
    testsupport::TypeText("SBBS");
    testsupport::TypeKeys({VK_RETURN});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return SendMessageA(firs, LB_GETCOUNT, 0, 0) == 1; }))
        << "the FIR was not listed";

    PostMessageA(main, WM_CLOSE, 0, 0);
    HWND box = Question();
    ASSERT_NE(box, nullptr) << "the program closed without asking";
    EXPECT_NE(maintest::ChildTexts(box).find("Do you want to save the changes you have made?"), std::string::npos)
        << maintest::ChildTexts(box);
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(GetParam().button), 0);
    const std::string saved = folder + "Mine.sel";
    if (GetParam().button == IDYES) {
        HWND name = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return (name = maintest::ProcessDialog(process_.dwProcessId, "Save selection definitions")); }))
            << "no name was asked for";
        SendMessageA(ControlOf(name, 100), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Mine"));
        PostMessageA(name, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(Exited(process_.hProcess)) << "the program stayed open after the set was saved";
        EXPECT_NE(testsupport::ReadFileBytes(saved).find("[AtcFir]\r\nSBBS\r\n"), std::string::npos);
    } else if (GetParam().button == IDNO) {
        ASSERT_TRUE(Exited(process_.hProcess)) << "the program stayed open after the entry was dropped";
        EXPECT_FALSE(testsupport::FileExists(saved));
    } else {
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(box); }));
        testsupport::Pump();
        EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
        EXPECT_TRUE(IsWindowVisible(editor));
        EXPECT_EQ(SendMessageA(firs, LB_GETCOUNT, 0, 0), 1);
        // Still unsaved: the next close asks again.
        PostMessageA(main, WM_CLOSE, 0, 0);
        box = Question();
        ASSERT_NE(box, nullptr) << "the second close did not ask";
        PostMessageA(box, WM_COMMAND, IDNO, 0);
        ASSERT_TRUE(Exited(process_.hProcess));
    }
    DWORD code = 1;
    GetExitCodeProcess(process_.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseWhileEditing,
                         ::testing::Values(EditorAnswer{"Yes", IDYES}, EditorAnswer{"No", IDNO},
                                           EditorAnswer{"Cancel", IDCANCEL}),
                         [](const ::testing::TestParamInfo<EditorAnswer>& info) { return std::string(info.param.name); });

}  // namespace
