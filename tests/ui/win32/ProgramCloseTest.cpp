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
    bool named = true;  // after Yes: a name given, or its box cancelled
};

// The shipped program with the selection editor open (from the Selected
// Details page), its FIR box and list found.
class Editing : public ::testing::Test {
protected:
    void TearDown() override { maintest::EndProcess(process_); }

    void OpenEditor(const std::string& name) {
        folder_ = maintest::ProgramFolder(
            name, "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=9\r\n[OtherParameters]\r\nVersion=202\r\n");
        process_ = maintest::StartProgram(folder_);
        ASSERT_NE(process_.hProcess, nullptr);
        main_ = maintest::WaitForWindow(process_.dwProcessId, "TMainF", 30000);
        ASSERT_NE(main_, nullptr) << "the main window did not appear";
        HWND button = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            button = ControlOf(main_, orvalink::TSelectedPage::kSelDefBbtnId);
            return button && IsWindowVisible(button);
        })) << "no \"Edit Selection Definitions\" button";
        PostMessageA(button, BM_CLICK, 0, 0);
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            return (editor_ = maintest::ProcessDialog(process_.dwProcessId,
                                                      "Selected Details Definitions - New (not named)")) != nullptr;
        })) << "the editor did not open";
        fir_ = ControlOf(editor_, orvalink::TSelectedF::kFirE1Id);
        firs_ = ControlOf(editor_, orvalink::TSelectedF::kFirstListId + 3);
        ASSERT_TRUE(fir_ && firs_);
    }
    // A FIR code typed into the editor's FIR box, and Enter.
    void TypeFir(const char* code) {
        // Clicked until it has the keyboard: the editor sets its own focus
        // as it comes up.
        const DWORD thread = GetWindowThreadProcessId(editor_, nullptr);
        const auto focused = [&] {
            GUITHREADINFO gui{};
            gui.cbSize = sizeof gui;
            return GetGUIThreadInfo(thread, &gui) && gui.hwndFocus == fir_;
        };
        for (int tries = 0; tries < 50 && !focused(); ++tries) {
            SetForegroundWindow(editor_);
            testsupport::ClickCenter(fir_);
            testsupport::PumpUntil(focused, 200);
        }
        ASSERT_TRUE(focused()) << "the FIR box did not take the keyboard";
        testsupport::TypeText(code);
        testsupport::TypeKeys({VK_RETURN});
    }
    int Listed() const { return static_cast<int>(SendMessageA(firs_, LB_GETCOUNT, 0, 0)); }
    // The program's message box, or nullptr when none came.
    HWND Box() {
        HWND box = nullptr;
        testsupport::PumpUntil([&] { return (box = maintest::ProcessDialog(process_.dwProcessId, "Orvalink")); });
        return box;
    }
    unsigned long ExitCode() const {
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    std::string folder_;
    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    HWND editor_ = nullptr;
    HWND fir_ = nullptr;
    HWND firs_ = nullptr;
};

class CloseWhileEditing : public Editing, public ::testing::WithParamInterface<EditorAnswer> {};

// The selection editor holds a FIR typed in and not saved when the program
// is asked to close: the editor's own question comes first. Yes saves the
// set under the name asked for and the program ends; No drops the entry and
// the program ends; Cancel, or Yes with the name left ungiven, keeps the
// editor open, its entry and the program running, and the next close asks
// again.
TEST_P(CloseWhileEditing, TheEditorAsksFirstAndEachAnswerDoesWhatItSays) {
    OpenEditor(std::string("closeedit-") + GetParam().name);
    if (HasFatalFailure()) return;
    TypeFir("SBBS");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Listed() == 1; })) << "the FIR was not listed";

    PostMessageA(main_, WM_CLOSE, 0, 0);
    HWND box = Box();
    ASSERT_NE(box, nullptr) << "the program closed without asking";
    EXPECT_NE(maintest::ChildTexts(box).find("Do you want to save the changes you have made?"), std::string::npos)
        << maintest::ChildTexts(box);
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(GetParam().button), 0);
    const std::string saved = folder_ + "Mine.sel";
    HWND name = nullptr;
    if (GetParam().button == IDYES) {
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return (name = maintest::ProcessDialog(process_.dwProcessId, "Save selection definitions")); }))
            << "no name was asked for";
    }
    if (GetParam().button == IDYES && !GetParam().named) PostMessageA(name, WM_COMMAND, IDCANCEL, 0);
    if (GetParam().button == IDYES && GetParam().named) {
        SendMessageA(ControlOf(name, 100), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Mine"));
        PostMessageA(name, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(Exited(process_.hProcess)) << "the program stayed open after the set was saved";
        EXPECT_NE(testsupport::ReadFileBytes(saved).find("[AtcFir]\r\nSBBS\r\n"), std::string::npos);
    } else if (GetParam().button == IDNO) {
        ASSERT_TRUE(Exited(process_.hProcess)) << "the program stayed open after the entry was dropped";
        EXPECT_FALSE(testsupport::FileExists(saved));
    } else {
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(box) && (!name || !IsWindow(name)); }));
        testsupport::Pump();
        EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
        EXPECT_TRUE(IsWindowVisible(editor_));
        EXPECT_EQ(Listed(), 1);
        EXPECT_FALSE(testsupport::FileExists(saved));
        // Still unsaved: the next close asks again.
        PostMessageA(main_, WM_CLOSE, 0, 0);
        box = Box();
        ASSERT_NE(box, nullptr) << "the second close did not ask";
        PostMessageA(box, WM_COMMAND, IDNO, 0);
        ASSERT_TRUE(Exited(process_.hProcess));
    }
    EXPECT_EQ(ExitCode(), 0u);
}

// The close comes while a box of the editor is open (a refused code): the
// box is answered first, and the editor's question comes once the editor is
// back.
TEST_F(Editing, ACloseDuringABoxOfTheEditorAsksOnceTheBoxIsAnswered) {
    OpenEditor("closeedit-box");
    if (HasFatalFailure()) return;
    TypeFir("SBBS");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Listed() == 1; })) << "the FIR was not listed";
    TypeFir("ZZZZ");
    if (HasFatalFailure()) return;
    HWND box = Box();
    ASSERT_NE(box, nullptr) << "the code was not refused";
    ASSERT_NE(maintest::ChildTexts(box).find("Invalid ICAO code"), std::string::npos) << maintest::ChildTexts(box);

    const auto question = [&] {
        const HWND found = maintest::ProcessDialog(process_.dwProcessId, "Orvalink");
        return found && found != box &&
                       maintest::ChildTexts(found).find("Do you want to save the changes you have made?") !=
                           std::string::npos
                   ? found
                   : nullptr;
    };
    PostMessageA(main_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(testsupport::PumpUntil([&] { return question() != nullptr; }, 1000))
        << "the question came over the open box";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return question() != nullptr; })) << "no question after the box";
    PostMessageA(question(), WM_COMMAND, IDNO, 0);
    ASSERT_TRUE(Exited(process_.hProcess)) << "the program stayed open after the entry was dropped";
    EXPECT_EQ(ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseWhileEditing,
                         ::testing::Values(EditorAnswer{"Yes", IDYES}, EditorAnswer{"No", IDNO},
                                           EditorAnswer{"Cancel", IDCANCEL},
                                           EditorAnswer{"YesWithoutName", IDYES, false}),
                         [](const ::testing::TestParamInfo<EditorAnswer>& info) { return std::string(info.param.name); });

}  // namespace
