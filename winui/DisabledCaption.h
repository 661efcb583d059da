// Whole captions on disabled check boxes and radio buttons. Wine's button
// draws a disabled caption embossed (one pixel wider than the plain text)
// but clips it to the plain caption's box, so the last letter is cut; it
// does so whenever the button draws itself: on a paint, and at once when the
// button is enabled or disabled, checked or given a new caption. Where the
// system draws such captions whole this does nothing.
#pragma once

#include <windows.h>

namespace winui {

// Draws the caption of button (a check box or radio button) again after the
// system, whenever the button is disabled and has drawn itself.
void KeepDisabledCaptionWhole(HWND button);

}  // namespace winui
