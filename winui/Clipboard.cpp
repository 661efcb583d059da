/*
 * Reads and replaces the clipboard's CF_TEXT as a whole string, and opens and closes the clipboard
 * within each call. When the clipboard cannot be opened, the read returns empty and the write does
 * nothing.
 */
#include "winui/Clipboard.h"

#include <algorithm>

namespace winui {

std::string ClipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
            // The copy stops at the first NUL byte of the clipboard data.
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    if (!text.empty()) {
        // SetClipboardData needs movable global memory. When it succeeds the system owns the
        // block; when it fails the block is freed here.
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
            if (char* chars = static_cast<char*>(GlobalLock(memory))) {
                std::copy(text.begin(), text.end(), chars);
                chars[text.size()] = '\0';
                GlobalUnlock(memory);
                if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
            } else {
                GlobalFree(memory);
            }
        }
    }
    CloseClipboard();
}

}  // namespace winui
