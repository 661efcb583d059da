// "Notification settings": how selected ATC positions that open or close
// are told (messages in the simulator's window, pop-up windows, a beep) and
// which lists the tray menu carries. The launcher fills it from the
// settings and stores the values back on OK.
#pragma once

#include <string>

#include "base/Help.h"
#include "ui/NotifySettings.h"
#include "winui/Control.h"
#include "winui/Dialog.h"

namespace orvalink {

class TNotifyF : public winui::Dialog {
public:
    enum : int {
        kOKBtnId = IDOK, kCancelBtnId = IDCANCEL,
        kScrollNoneId = 801, kScrollScrollingId, kScrollStaticId, kDisplayTimeEId, kDisplayTimeSEId,
        kNotifyNeverId, kNotifyNoFsId, kNotifyFsId, kNotifyAlwaysId, kTopEId, kTopSEId, kLeftEId, kLeftSEId,
        kCenterCBId, kShowAtcRangeCBId, kShowSelAtcCBId, kShowSelPilCBId, kPlayBeepCBId, kHelpBtnId,
    };

    TNotifyF(IHelp& help, TNotifyDialogValues values) : help_(help), initial_(values) {}

    TNotifyDialogValues Values() const;
    // The values confirmed by OK.
    const TNotifyDialogValues& Chosen() const { return chosen_; }

    // The handlers, also for tests driving a modeless dialog.
    void ScrollRGClick();
    void CenterCBClick();
    void OKBtnClick();

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void ShowHelp();

    IHelp& help_;
    TNotifyDialogValues initial_;
    TNotifyDialogValues chosen_;
    winui::GroupBox scrollRG_, notifyRG_, placeGroup_, menuGroup_;
    winui::RadioButton scrollNone_, scrollScrolling_, scrollStatic_;
    winui::RadioButton notifyNever_, notifyNoFs_, notifyFs_, notifyAlways_;
    winui::Label timeLbl_, secondsLbl_, topLbl_, leftLbl_, unitsLbl_;
    winui::Edit displayTimeE_, topE_, leftE_;
    winui::UpDown displayTimeSE_, topSE_, leftSE_;
    winui::CheckBox centerCB_, showAtcRangeCB_, showSelAtcCB_, showSelPilCB_, playBeepCB_;
    winui::Button okBtn_, cancelBtn_, helpBtn_;
};

}  // namespace orvalink
