// Status bar with text panels and a progress bar that lies over one of them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "winui/Control.h"

namespace winui {

class StatusBar : public Control {
public:
    bool Create(HWND parent, int id);

    // Panel widths from the left; the last panel reaches the right edge.
    void SetPanelWidths(const std::vector<int>& widths);
    const std::vector<int>& PanelWidths() const { return widths_; }
    int PanelCount() const;
    void SetPanelText(int panel, const std::string& text);
    std::string PanelText(int panel) const;

    // Creates the progress bar (hidden) at the given place inside the bar.
    bool CreateProgress(int left, int top, int width, int height);
    ProgressBar& Progress() { return progress_; }

    int Height() const;
    // Follows the parent's new size (call from the parent's WM_SIZE).
    // Follows the parent's size; drawn whole again, so the size grip moves too.
    void AutoSize() {
        Send(WM_SIZE);
        InvalidateRect(Handle(), nullptr, TRUE);
    }

private:
    std::vector<int> widths_;
    ProgressBar progress_;
};

}  // namespace winui
