// The traffic indicator beside a country button: two small shapes, the upper
// for ATC in the country (green, or pink when only an upper-airspace
// controller covers it) and the lower for flights (yellow), in the button
// face colour without outline when there is none.
#pragma once

#include "data/Analysis.h"
#include "winui/Window.h"

namespace orvalink {

class TIndicatorPanel : public winui::Window {
public:
    static constexpr const char* kClassName = "TIndicatorPanel";
    bool CreatePanel(HWND parent, int x, int y, int width, int height);
    void SetState(const TCountryIndicator& state);
    const TCountryIndicator& State() const { return state_; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    TCountryIndicator state_;
};

}  // namespace orvalink
