// The welcome window: what is new in this version, and "Don't show again".
#pragma once

#include "winui/Control.h"
#include "winui/Dialog.h"

namespace orvalink {

class TWelF : public winui::Dialog {
public:
    enum : int { kCheckBox1Id = 201, kOkId = IDOK };
    // "Don't show again", read when the window closed.
    bool DontShowAgain() const { return dontShowAgain_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool OnClose() override;

private:
    winui::Label text_;
    winui::CheckBox checkBox1_;
    winui::Button ok_;
    bool dontShowAgain_ = false;
};

}  // namespace orvalink
