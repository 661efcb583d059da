// The welcome window: what is new in this version, and "Don't show again".
#pragma once

#include "winui/Window.h"

namespace orvalink {

class TWelF : public winui::Window {
public:
    enum : int { kCheckBox1Id = 201, kOkId };
    bool CreateWindowFor(HWND owner);
    void ShowModal(HWND owner);
    // "Don't show again", read after the window closed.
    bool DontShowAgain() const { return dontShowAgain_; }
    bool Closed() const { return closed_; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Close();
    bool closed_ = false;
    bool dontShowAgain_ = false;
};

}  // namespace orvalink
