#include "winui/InputQuery.h"

#include "winui/Control.h"
#include "winui/Dialog.h"

namespace winui {
namespace {

class InputDialog : public Dialog {
public:
    enum : int { kEditId = 101, kPromptId };
    InputDialog(std::string caption, std::string prompt, std::string value)
        : caption_(std::move(caption)), prompt_(std::move(prompt)), value_(std::move(value)) {}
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
        promptLbl_.Create(Handle(), kPromptId, prompt_, 10, 10, 280, 16);
        edit_.Create(Handle(), kEditId, value_, 10, 30, 280, 22, ES_AUTOHSCROLL | WS_TABSTOP);
        ok_.Create(Handle(), IDOK, "OK", 130, 64, 75, 26, BS_DEFPUSHBUTTON | WS_TABSTOP);
        cancel_.Create(Handle(), IDCANCEL, "Cancel", 215, 64, 75, 26, BS_PUSHBUTTON | WS_TABSTOP);
        SetFocus(edit_.Handle());
        SendMessageA(edit_.Handle(), EM_SETSEL, 0, -1);
        return false;
    }
    bool OnCommand(int id, int code) override {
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

bool Win32InputQuery::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    InputDialog dialog(caption, prompt, value);
    if (dialog.RunModal(owner_) != IDOK) return false;
    value = dialog.Value();
    return true;
}

}  // namespace winui
