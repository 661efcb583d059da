// The keyboard's way through a window that is no dialog (the main window
// with its tab pages): Tab and Shift+Tab move the focus from control to
// control as the dialog manager does in a dialog, and a page shown hands the
// focus to its first control. The order is the controls' creation order,
// except that a tab control's shown page comes right after its tab row, as
// in a property sheet, wherever the page's window lies among its siblings.
// Radio buttons take one stop a group, as in a dialog.
#pragma once

#include <windows.h>

#include <vector>

namespace winui {

// The controls Tab stops at inside container, in order: its visible,
// enabled children with WS_TABSTOP; a child without WS_TABSTOP that holds
// controls (a page, a panel) gives its own in its place.
std::vector<HWND> TabStops(HWND container);
// The first of them; null when there is none.
HWND FirstTabStop(HWND container);
// The stop after (or before) the one that holds the focus, wrapping round;
// with the focus on none of them, the first (or last). Null when there is
// no stop.
HWND NextTabStop(HWND container, HWND focus, bool backward);
// Whether the focused control takes Tab itself (an editor that types it).
bool WantsTab(HWND control);
// Gives control the focus as Tab does: an edit field's text is selected.
void FocusByTab(HWND control);

// Makes each run of radio buttons among the parent's children (and those of
// its sheets) one group, as the dialog manager walks them: WS_GROUP on its
// first button and on the control after its last, and one Tab stop, at
// the checked button or at the first when none is. Dialogs do this after
// their controls are made; call it again after adding buttons later.
void ArrangeRadioGroups(HWND parent);

}  // namespace winui
