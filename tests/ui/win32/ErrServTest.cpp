/*
 * Tests the server-warning dialog TErrServF and its data-server list TDataServersListF, driving
 * them both by WM_COMMAND messages and by real keystrokes. Each TErrServF test creates the dialog
 * hidden, gives it data servers and an exclusion vector through SetDataServers, then a question
 * from Question() through Prepare or Ask. The result is read from Answer() or from Ask's return
 * value. A ScriptedPrompt records every message shown, so tests check both what was said and that
 * nothing was said. Key tests first show the dialog and make it foreground, since real input goes
 * to the foreground window.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/FakeHelp.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/win32/KeyWalk.h"
#include "tests/support/win32/RealInput.h"
#include "ui/ServerWarning.h"
#include "ui/win32/ErrServUnit.h"

namespace orvalink {
namespace {

// Three options whose values 1, 2 and 3 are what modalResult reports; the second is the web-page
// option, and preselectedServer 1 is what the first test later sees as chosenServer.
ServerErrorQuestion Question() {
    ServerErrorQuestion q;
    q.label1 = "Data server http://one.example/ not responding";
    q.options = {"Try a different server:", kWebPageOption, "Show the data anyway"};
    q.optionValues = {1, 2, 3};
    q.serverHosts = {"two.example", "three.example"};
    q.serverNumbers = {2, 3};
    q.preselectedServer = 1;
    return q;
}

TEST(TErrServF, OkNeedsAChoiceAndTheWebPageIsExplained) {
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeHelp help;
    TErrServF dialog(prompt, help);
    ASSERT_TRUE(dialog.CreateHidden(nullptr));
    EXPECT_EQ(dialog.Caption(), "Server Data Warning");
    // Twenty zero flags: no data server starts excluded.
    std::vector<std::uint8_t> excluded(20, 0);
    dialog.SetDataServers({"http://one.example/a", "http://two.example/b"}, &excluded, "http://www.example.net/who");
    dialog.Prepare(Question());
    EXPECT_EQ(dialog.OptionCount(), 3);
    EXPECT_TRUE(dialog.DataServersEnabled());
    EXPECT_EQ(dialog.ControlText(TErrServF::kLabel1Id), "Data server http://one.example/ not responding");

    // OK with no option checked is refused with an error prompt, and the dialog stays open.
    SendMessageA(dialog.Handle(), WM_COMMAND, TErrServF::kOkId, 0);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Please select one of the available options");
    EXPECT_EQ(prompt.shown[0].kind, PromptKind::Error);
    EXPECT_FALSE(dialog.Finished());

    // Option ids run on from kFirstOptionId, so +1 is the web-page option with value 2; choosing
    // it and pressing OK shows an information prompt naming the URL given to SetDataServers, then
    // finishes with modalResult 2.
    SendMessageA(GetDlgItem(dialog.Handle(), TErrServF::kFirstOptionId + 1), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(dialog.Handle(), WM_COMMAND, TErrServF::kOkId, 0);
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].kind, PromptKind::Information);
    EXPECT_NE(prompt.shown[1].text.find("(http://www.example.net/who)"), std::string::npos);
    EXPECT_TRUE(dialog.Finished());
    EXPECT_EQ(dialog.Answer().modalResult, 2);
    EXPECT_EQ(dialog.Answer().chosenServer, 1);
}

using testsupport::Pump;

// An option chosen with Space, then Enter: OK, the default button, answers.
TEST(TErrServF, EnterPressesOk) {
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeHelp help;
    TErrServF dialog(prompt, help);
    ASSERT_TRUE(dialog.CreateHidden(nullptr));
    std::vector<std::uint8_t> excluded(20, 0);
    dialog.SetDataServers({"http://one.example/a", "http://two.example/b"}, &excluded, "");
    dialog.Prepare(Question());
    dialog.Show();
    ASSERT_TRUE(testsupport::MakeForeground(dialog.Handle(), Pump));
    // kFirstOptionId + 2 is "Show the data anyway", whose value 3 the Enter key should report.
    const HWND anyway = GetDlgItem(dialog.Handle(), TErrServF::kFirstOptionId + 2);
    SetFocus(anyway);
    testsupport::PressKeys({VK_SPACE});
    // Real key input arrives through the queue, so the test pumps until the check shows; the
    // assertion after it catches a timeout.
    testsupport::PumpUntil([&] { return SendMessageA(anyway, BM_GETCHECK, 0, 0) == BST_CHECKED; });
    ASSERT_EQ(SendMessageA(anyway, BM_GETCHECK, 0, 0), BST_CHECKED);
    testsupport::PressKeys({VK_RETURN});
    testsupport::PumpUntil([&] { return dialog.Finished(); });
    EXPECT_TRUE(dialog.Finished());
    EXPECT_EQ(dialog.Answer().modalResult, 3);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(TErrServF, CancelAnswersTwentyAndOneServerDisablesTheList) {
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeHelp help;
    TErrServF dialog(prompt, help);
    ASSERT_TRUE(dialog.CreateHidden(nullptr));
    std::vector<std::uint8_t> excluded(20, 0);
    // With a single data server the server list is disabled.
    dialog.SetDataServers({"http://one.example/a"}, &excluded, "");
    // Posted rather than sent, so the command waits in the queue until Ask pumps messages and then
    // ends the question.
    PostMessageA(dialog.Handle(), WM_COMMAND, TErrServF::kCancelId, 0);
    ServerErrorAnswer answer = dialog.Ask(Question());
    EXPECT_FALSE(dialog.DataServersEnabled());
    EXPECT_EQ(answer.modalResult, TErrServF::kCancelResult);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(TDataServersListF, BoxesShowHostsAndExcludingAllIsUndone) {
    testsupport::ScriptedPrompt prompt;
    // Server b starts excluded and shows unchecked; the window is 20 pixels taller per server, so
    // three servers give 20 * 3 + 100 = 160.
    std::vector<std::uint8_t> excluded = {0, 1, 0};
    TDataServersListF list(prompt, {"http://a.example/x", "http://b.example/y", "http://c.example/z"}, excluded);
    ASSERT_TRUE(list.CreateModeless(nullptr));
    RECT rect{};
    GetWindowRect(list.Handle(), &rect);
    EXPECT_EQ(rect.bottom - rect.top, 20 * 3 + 100);
    char text[64] = {};
    GetDlgItemTextA(list.Handle(), TDataServersListF::kFirstBoxId, text, sizeof(text));
    EXPECT_STREQ(text, "a.example");
    EXPECT_EQ(IsDlgButtonChecked(list.Handle(), TDataServersListF::kFirstBoxId + 1), BST_UNCHECKED);
    // Unchecking every box and pressing OK would exclude all servers; the list warns with
    // AllServersExcludedText and clears every flag back to 0 instead.
    for (int i = 0; i < 3; ++i) CheckDlgButton(list.Handle(), TDataServersListF::kFirstBoxId + i, BST_UNCHECKED);
    SendMessageA(list.Handle(), WM_COMMAND, TDataServersListF::kOkId, 0);
    EXPECT_TRUE(list.Ended());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, AllServersExcludedText());
    EXPECT_EQ(excluded, (std::vector<std::uint8_t>{0, 0, 0}));
}

// The options first, as one group, then the server list, then the buttons;
// Esc answers as Cancel does.
TEST(TErrServF, TheOptionsComeFirstAsOneStopAndEscIsCancel) {
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeHelp help;
    TErrServF dialog(prompt, help);
    ASSERT_TRUE(dialog.CreateHidden(nullptr));
    std::vector<std::uint8_t> excluded(20, 0);
    dialog.SetDataServers({"http://one.example/a", "http://two.example/b"}, &excluded, "");
    // Asked twice: the second question's options are walked as the first's.
    dialog.Prepare(Question());
    // A second Prepare must not add option controls; extra ones would show up as extra stops in
    // the tab cycle below.
    dialog.Prepare(Question());
    dialog.Show();
    ASSERT_TRUE(testsupport::MakeForeground(dialog.Handle(), testsupport::Pump));
    const int first = TErrServF::kFirstOptionId;
    // It opens on the options.
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), first);
    SetFocus(GetDlgItem(dialog.Handle(), first));

    // The cycle starts on the first option and lists the stops after it; the three options make
    // one stop, so none of their ids appear.
    const std::vector<int> expected{TErrServF::kServerComboId, TErrServF::kOkId, TErrServF::kCancelId,
                                    TErrServF::kDataServersId, TErrServF::kHelpId};
    EXPECT_EQ(testsupport::ControlIds(testsupport::TabCycle()), expected);

    // Down chooses the next option; the group's stop moves with the choice.
    testsupport::PressKeys({VK_DOWN});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetDlgCtrlID(GetFocus()) == first + 1; }));
    EXPECT_EQ(SendMessageA(GetFocus(), BM_GETCHECK, 0, 0), BST_CHECKED);
    SetFocus(GetDlgItem(dialog.Handle(), TErrServF::kServerComboId));
    // Shift+Tab from the combo box returns to the option now checked, first + 1, not to the first
    // one.
    ASSERT_TRUE(testsupport::PressAndFollowFocus({VK_SHIFT, VK_TAB}));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), first + 1);

    // Esc on Cancel's button: the answer is Cancel's.
    SetFocus(GetDlgItem(dialog.Handle(), TErrServF::kCancelId));
    testsupport::PressKeys({VK_ESCAPE});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return dialog.Finished(); }));
    EXPECT_EQ(dialog.Answer().modalResult, TErrServF::kCancelResult);
    EXPECT_TRUE(prompt.shown.empty());

    // Asked again, it opens on the options, not on the button left.
    dialog.Prepare(Question());
    dialog.Show();
    ASSERT_TRUE(testsupport::MakeForeground(dialog.Handle(), testsupport::Pump));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), first);
}

}  // namespace
}  // namespace orvalink
