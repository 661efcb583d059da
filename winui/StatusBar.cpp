/*
 * Wraps a status bar control. Panel widths are turned into the right edges the control takes, text
 * goes in and out by panel index, and a hidden progress bar is made as the bar's own child.
 */
#include "winui/StatusBar.h"

#include <commctrl.h>

namespace winui {

bool StatusBar::Create(HWND parent, int id) {
    return CreateControl(parent, id, STATUSCLASSNAMEA, "", SBARS_SIZEGRIP | WS_CLIPCHILDREN, 0, 0,
                         0, 0, 0);
}

void StatusBar::SetPanelWidths(const std::vector<int>& widths) {
    widths_ = widths;
    std::vector<int> edges;
    int right = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        right += widths[i];
        // Widths add up to right edges, and the last edge is -1 so that panel runs to the right
        // side: {100, 50, 80} gives {100, 150, -1}.
        edges.push_back(i + 1 == widths.size() ? -1 : right);
    }
    // With no widths, a single panel spans the whole bar.
    if (edges.empty()) edges.push_back(-1);
    Send(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

int StatusBar::PanelCount() const { return static_cast<int>(Send(SB_GETPARTS, 0, 0)); }

void StatusBar::SetPanelText(int panel, const std::string& text) {
    Send(SB_SETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.c_str()));
}

std::string StatusBar::PanelText(int panel) const {
    const LRESULT info = Send(SB_GETTEXTLENGTHA, static_cast<WPARAM>(panel));
    const size_t length = LOWORD(info);
    // The low word is the text length; one more character holds the terminator, which is trimmed
    // off afterwards.
    std::string text(length + 1, '\0');
    Send(SB_GETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

bool StatusBar::CreateProgress(int left, int top, int width, int height) {
    if (!progress_.Create(Handle(), 1, left, top, width, height)) return false;
    progress_.SetVisible(false);
    progress_.SetRange(0, 100);
    progress_.SetStep(1);
    progress_.SetPosition(0);
    return true;
}

int StatusBar::Height() const {
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    return rect.bottom - rect.top;
}

}  // namespace winui
