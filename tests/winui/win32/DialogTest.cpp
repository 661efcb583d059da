/*
 * Tests drive a winui::Dialog subclass by posting messages from OnInit, so each message is handled
 * by the dialog's own loop once its window exists. The modal test checks several things from
 * RunModal: its result, the caption and client size taken from GetLayout, the handler error count,
 * the destroyed handle, and the re-enabled owner. The modeless test checks that End hides the
 * dialog instead of destroying it. A last test checks that Win32Shell reports failures as text.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/MessagePump.h"
#include "winui/Shell.h"
#include "winui/Window.h"

namespace {

class Owner : public winui::Window {
public:
    // Created visible so the dialogs have a real owner to disable during a modal run and hand back
    // enabled.
    Owner() { Create("OrvalinkDialogOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 400, 300); }
};

// A dialog with one button; the test scripts what happens once it is up.
class ScriptedDialog : public winui::Dialog {
public:
    enum class Script { PressOk, PressEscape, ClickButton, ThrowThenClose };
    explicit ScriptedDialog(Script script) : script_(script) {}
    winui::Button button;
    int errors = 0;
    std::string captionSeen;
    SIZE clientSeen{};

protected:
    Layout GetLayout() const override {
        Layout layout;
        layout.caption = "Server Data Warning";
        layout.clientWidth = 320;
        layout.clientHeight = 180;
        return layout;
    }
    bool OnInit() override {
        char caption[64] = {};
        GetWindowTextA(Handle(), caption, sizeof(caption));
        captionSeen = caption;
        RECT client{};
        GetClientRect(Handle(), &client);
        clientSeen = {client.right, client.bottom};
        button.Create(Handle(), 100, "&Try another server", 10, 10, 150, 24);
        button.onClick = [this] {
            // In ThrowThenClose the handler throws before End(42), so the test expects one
            // reported error and IDCANCEL from the WM_CLOSE queued after the click.
            if (script_ == Script::ThrowThenClose) throw std::runtime_error("handler failed");
            End(42);
        };
        switch (script_) {
            case Script::PressOk: PostMessageA(Handle(), WM_COMMAND, IDOK, 0); break;
            case Script::PressEscape:
                // Escape goes to the child button, not the dialog, yet the run still ends with
                // IDCANCEL.
                PostMessageA(button.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
                break;
            case Script::ClickButton:
            case Script::ThrowThenClose:
                // The BN_CLICKED command carries id 100 and the button's handle, so it reaches
                // button.onClick, which ends a normal run with 42.
                PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(100, BN_CLICKED),
                             reinterpret_cast<LPARAM>(button.Handle()));
                // Queued behind the click, so the close is handled only after the throwing handler
                // has run.
                if (script_ == Script::ThrowThenClose) PostMessageA(Handle(), WM_CLOSE, 0, 0);
                break;
        }
        return true;
    }
    // Counts each exception reported from a handler instead of letting it escape.
    void OnHandlerError(const char*) override { ++errors; }

private:
    Script script_;
};

TEST(Dialog, RunsModallyOverItsOwnerAndReturnsTheResult) {
    Owner owner;
    struct Case {
        ScriptedDialog::Script script;
        INT_PTR result;
        int errors;
    };
    const Case cases[] = {
        {ScriptedDialog::Script::PressOk, IDOK, 0},
        {ScriptedDialog::Script::PressEscape, IDCANCEL, 0},
        {ScriptedDialog::Script::ClickButton, 42, 0},
        // The failing handler is reported and the dialog carries on until closed.
        {ScriptedDialog::Script::ThrowThenClose, IDCANCEL, 1},
    };
    for (const Case& c : cases) {
        ScriptedDialog dialog(c.script);
        EXPECT_EQ(dialog.RunModal(owner.Handle()), c.result);
        EXPECT_EQ(dialog.errors, c.errors);
        EXPECT_EQ(dialog.captionSeen, "Server Data Warning");
        EXPECT_EQ(dialog.clientSeen.cx, 320);
        EXPECT_EQ(dialog.clientSeen.cy, 180);
        EXPECT_EQ(dialog.Handle(), nullptr);  // destroyed after the run
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    }
}

TEST(Dialog, ModelessDialogHidesOnEndAndCanBeShownAgain) {
    Owner owner;
    ScriptedDialog dialog(ScriptedDialog::Script::ClickButton);
    // OnInit has already run by the time this returns, but the dialog starts hidden until Show.
    ASSERT_TRUE(dialog.CreateModeless(owner.Handle()));
    EXPECT_EQ(dialog.captionSeen, "Server Data Warning");
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    dialog.Show();
    EXPECT_TRUE(IsWindowVisible(dialog.Handle()));
    // The click posted at creation ends it: hidden, not destroyed, owner untouched.
    winui::MessagePump::WaitUntil([&] { return dialog.Ended(); });
    EXPECT_EQ(dialog.Result(), 42);
    EXPECT_NE(dialog.Handle(), nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    dialog.Show();
    // Showing it again clears the ended state.
    EXPECT_FALSE(dialog.Ended());
    dialog.Destroy();
    EXPECT_EQ(dialog.Handle(), nullptr);
}

TEST(Shell, FailuresComeBackAsTexts) {
    winui::Win32Shell shell;
    std::string error;
    // An empty request fails with a fixed text; a missing target fails with whatever text the
    // shell gives, checked only for being non-empty.
    EXPECT_FALSE(shell.Open(orvalink::ShellRequest{}, &error));
    EXPECT_EQ(error, "Nothing to open");
    error.clear();
    orvalink::ShellRequest missing;
    missing.target = "Z:\\no\\such\\folder\\orvalink-none.txt";
    EXPECT_FALSE(shell.Open(missing, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
