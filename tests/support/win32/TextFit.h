// Finds texts a window's controls cannot show whole: each static text, check
// box, radio button, group box caption, push button, combo box item, list
// box item and report list's first column is measured with the control's own font against the room the control gives it.
// Used over every window, so a text cut short shows up as a test failure
// naming the window, the control and the text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

struct TextFitProblem {
    std::string window;   // the name the caller gave the window
    std::string control;  // class and id of the control
    std::string text;     // the text that does not fit
    int needed = 0;       // pixels the text needs (width, or height when wrapped)
    int room = 0;         // pixels the control gives it
    bool height = false;  // true when the wrapped text is too tall, not too wide

    std::string Describe() const;
};

// Walks every descendant of window that is shown within it (its own and its
// parents' WS_VISIBLE up to window; window itself may be hidden) and returns
// the controls whose texts do not fit.
std::vector<TextFitProblem> FindCutTexts(HWND window, const std::string& name);
// The same in each state the window's switches give: every check box or
// radio button whose click enables or disables other controls is clicked,
// the window looked at again, the click undone, and the window looked at
// once more (a control may draw itself anew when it changes state).
std::vector<TextFitProblem> FindCutTextsInEveryState(HWND window, const std::string& name);

// Writes what the screen shows of the window to a .bmp file, to look at the
// layout by eye; false when it cannot.
bool SaveWindowPicture(HWND window, const std::string& path);

}  // namespace testsupport
