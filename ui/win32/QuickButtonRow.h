// A row of ten quick buttons (countries, FIRs or airports) on a place page.
// Each button tells its number (0-9) and whether Shift was held on click.
// Created with the style BS_OWNERDRAW the buttons show pictures (the
// countries' flags) instead of captions.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "winui/Control.h"

namespace orvalink {

class TQuickButtonRow {
public:
    static constexpr int kButtons = 10;
    // pitch: the distance from one button to the next (0: the width and a
    // gap); style: the buttons' own (BS_MULTILINE for captions that wrap).
    void Create(HWND parent, int firstId, int x, int y, int buttonWidth, int height, int pitch = 0,
                DWORD style = BS_PUSHBUTTON);
    void SetLook(int button, const std::string& caption, const std::string& hint);
    // The picture of a BS_OWNERDRAW row (the image list stays the caller's);
    // -1 shows the caption alone.
    void SetPicture(int button, HIMAGELIST images, int image);
    // Whether the button's place has traffic.
    void SetEnabled(int button, bool enabled);
    // While a transfer runs every button is off; unlocking brings back what
    // SetEnabled last gave.
    void SetLocked(bool locked);
    bool Locked() const { return locked_; }
    winui::GlyphButton& Button(int button) { return buttons_[static_cast<std::size_t>(button)]; }

    std::function<void(int button, bool shift)> onClick;

private:
    void Show(int button);
    std::array<winui::GlyphButton, kButtons> buttons_;
    std::array<bool, kButtons> enabled_{};
    bool locked_ = false;
};

}  // namespace orvalink
