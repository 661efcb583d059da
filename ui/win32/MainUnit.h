// The main window.
#pragma once

#include "winui/Window.h"

namespace orvalink {

class TMainF : public winui::Window {
public:
    static constexpr const char* kClassName = "TMainF";
    static constexpr int kDesignWidth = 795;
    static constexpr int kDesignHeight = 580;
    static constexpr int kMinWidth = 798;
    static constexpr int kMinHeight = 580;

    bool CreateWindowAndShow(int showCommand);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void FormClose();
};

}  // namespace orvalink
