// The clipboard's text (CF_TEXT, bytes as they stand), read and replaced
// whole: the weather window copies reports there.
#pragma once

#include <windows.h>

#include <string>

namespace winui {

// Empty when the clipboard holds no text or cannot be opened.
std::string ClipboardText(HWND owner);
// Empty text leaves the clipboard empty.
void SetClipboardText(HWND owner, const std::string& text);

}  // namespace winui
