/*
 * Runs a modal dialog with a prompt label, an edit pre-filled with the current value, and OK and
 * Cancel buttons. The caller's value changes only when the dialog closes with OK. The dialog
 * copies the edit's text into its own value as OK's command arrives, so Ask can read it back after
 * RunModal returns.
 */
#include "winui/InputQuery.h"

#include "winui/Control.h"
#include "winui/Dialog.h"

namespace winui {
namespace {

class InputBox : public Dialog {
public:
    InputBox(const std::string& caption, const std::string& prompt, const std::string& value)
        : caption_(caption), prompt_(prompt), value_(value) {}
    const std::string& Value() const { return value_; }

protected:
    Layout GetLayout() const override {
        Layout layout;
        layout.caption = caption_;
        layout.clientWidth = 300;
        layout.clientHeight = 100;
        return layout;
    }
    bool OnInit() override {
        promptLbl_.Create(Handle(), 0, prompt_, 10, 10, 280, 18);
        edit_.Create(Handle(), 100, value_, 10, 32, 280, 22);
        ok_.Create(Handle(), IDOK, "OK", 130, 66, 75, 25, BS_DEFPUSHBUTTON);
        cancel_.Create(Handle(), IDCANCEL, "Cancel", 215, 66, 75, 25);
        SetFocus(edit_.Handle());
        // Selects the whole pre-filled text (0 to -1), so typing replaces it.
        SendMessageA(edit_.Handle(), EM_SETSEL, 0, -1);
        return false;  // the focus is set
    }
    bool OnCommand(int id, int code) override {
        // Read before Dialog::OnCommand ends the dialog.
        if (id == IDOK) value_ = edit_.Text();
        return Dialog::OnCommand(id, code);
    }

private:
    std::string caption_, prompt_, value_;
    Label promptLbl_;
    Edit edit_;
    Button ok_, cancel_;
};

}  // namespace

bool Win32InputQuery::Ask(const std::string& caption, const std::string& prompt, std::string& value) {
    InputBox box(caption, prompt, value);
    if (box.RunModal(owner_) != IDOK) return false;
    value = box.Value();
    return true;
}

}  // namespace winui
