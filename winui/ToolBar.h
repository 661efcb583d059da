// Tool bar of image buttons (plain, check and grouped check buttons).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <map>
#include <string>

#include "winui/Control.h"

namespace winui {

class ToolBar : public Control {
public:
    enum class Kind { Push, Check, GroupCheck };
    bool Create(HWND parent, int id, int x, int y, int width, int height,
                DWORD style = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NODIVIDER);
    void SetImages(HIMAGELIST images);
    // Adds a button with the given command id; image -1 for none, text may be empty.
    bool AddButton(int commandId, int image, const std::string& text = {}, Kind kind = Kind::Push);
    void AddSeparator();
    void SetButtonText(int commandId, const std::string& text);
    // Shows the buttons' texts as their tool tips instead of under the images.
    void UseTextsAsHints();
    // A tool tip of its own for a button, besides the text it shows.
    void SetButtonHint(int commandId, const std::string& hint);
    std::string ButtonHint(int commandId) const;
    int ButtonCount() const;
    // A hidden button takes no room on the bar.
    void SetButtonVisible(int commandId, bool visible);
    bool ButtonVisible(int commandId) const;
    // Width of the shown buttons and separators side by side, in pixels.
    int ButtonsWidth() const;

    void SetButtonEnabled(int commandId, bool enabled);
    bool ButtonEnabled(int commandId) const;
    // "Down" state of check buttons.
    void SetButtonChecked(int commandId, bool checked);
    bool ButtonChecked(int commandId) const;
    // Enables or disables every button.
    void SetAllEnabled(bool enabled);
    // The grey "neither up nor down" look of a check button.
    void SetButtonIndeterminate(int commandId, bool indeterminate);
    bool ButtonIndeterminate(int commandId) const;
    // Height the buttons need at the bar's width (a wrapping bar may take
    // several rows).
    int NeededHeight() const;

    // Makes the bar one Tab stop of its window: while it has the focus the
    // arrow keys, Home and End move among the buttons that can be pressed
    // (the one reached shows raised), and Space or Enter press it as a
    // click does. That button shows a focus frame.
    void EnableKeyboard();

    std::function<void(int commandId)> onClick;

protected:
    bool OnCommandId(int id, int code) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    static LRESULT CALLBACK KeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR data);
    bool DrawKeyFocus(const NMTBCUSTOMDRAW& draw, LRESULT& result);
    bool CanPress(int index) const;
    // The button the keys act on: the raised one, else the last one reached.
    int KeyButton() const;
    void ReachButton(int index);
    // From the button the keys act on, step buttons on (+1 or -1) round the bar.
    void StepButton(int step);
    void PressButton(int index);
    std::map<int, std::string> hints_;
    bool keyboard_ = false;  // EnableKeyboard was called
    int keyButton_ = -1;     // index of the last button reached by keys
};

}  // namespace winui
