/*
 * Builds and drives a row of kButtons buttons placed left to right. Each button's enabled state
 * combines its own flag from SetEnabled with the row lock, and Show recomputes it whenever either
 * one changes. Clicks are passed on through onClick with the button's index.
 */
#include "ui/win32/QuickButtonRow.h"

namespace orvalink {

void TQuickButtonRow::Create(HWND parent, int firstId, int x, int y, int buttonWidth, int height, int pitch,
                             DWORD style) {
    // Example: buttonWidth 40 and pitch 0 give pitch 42, so the buttons start at x, x+42, x+84,
    // and so on.
    if (pitch <= 0) pitch = buttonWidth + 2;
    for (int n = 0; n < kButtons; ++n) {
        winui::GlyphButton& button = buttons_[static_cast<std::size_t>(n)];
        // BS_OWNERDRAW goes through GlyphButton's own Create; any other style calls the base
        // Button::Create with that style.
        if (style == BS_OWNERDRAW) button.Create(parent, firstId + n, "", x + n * pitch, y, buttonWidth, height);
        else button.winui::Button::Create(parent, firstId + n, "", x + n * pitch, y, buttonWidth, height, style);
        button.SetEnabled(false);  // until data show which places have traffic
        // n is captured by value, and Shift is read at click time; the high bit of GetKeyState is
        // set while the key is down.
        button.onClick = [this, n] {
            if (onClick) onClick(n, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
        };
    }
}

void TQuickButtonRow::SetLook(int button, const std::string& caption, const std::string& hint) {
    // Indexes outside 0 to kButtons-1 are ignored, here and in SetPicture and SetEnabled.
    if (button < 0 || button >= kButtons) return;
    buttons_[static_cast<std::size_t>(button)].SetText(caption);
    buttons_[static_cast<std::size_t>(button)].SetHint(hint);
}

void TQuickButtonRow::SetPicture(int button, HIMAGELIST images, int image) {
    if (button < 0 || button >= kButtons) return;
    buttons_[static_cast<std::size_t>(button)].SetGlyph(images, image);
}

void TQuickButtonRow::SetEnabled(int button, bool enabled) {
    if (button < 0 || button >= kButtons) return;
    enabled_[static_cast<std::size_t>(button)] = enabled;
    Show(button);
}

void TQuickButtonRow::SetLocked(bool locked) {
    locked_ = locked;
    for (int n = 0; n < kButtons; ++n) Show(n);
}

// Show does not check its index; its callers pass only valid ones.
void TQuickButtonRow::Show(int button) {
    const auto n = static_cast<std::size_t>(button);
    buttons_[n].SetEnabled(enabled_[n] && !locked_);
}

}  // namespace orvalink
