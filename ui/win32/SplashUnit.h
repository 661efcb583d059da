// The splash window shown while the program starts.
#pragma once

#include <string>

#include "winui/Window.h"

namespace orvalink {

class TSplashF : public winui::Window {
public:
    bool CreateAndShow();
    // Sets the progress label and repaints at once.
    void SetProgress(const std::string& text);
    std::string Progress() const;
    std::string DateLabel() const;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HWND label1_ = nullptr;     // progress
    HWND dateLabel_ = nullptr;
    HFONT titleFont_ = nullptr;
};

}  // namespace orvalink
