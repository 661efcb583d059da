// "Orvalink Notification": the small always-on-top tool window that lists
// the selected ATC positions that opened (first) or closed since the last
// load. Created once beside the main window and refilled by each check. It
// shows without taking the keys from the window the user types in; once
// clicked it has them, and Esc closes it.
#pragma once

#include <string>
#include <vector>

#include "base/ListModel.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"
#include "winui/ImageList.h"
#include "winui/ListView.h"

namespace orvalink {

class TNotifyMsgF : public winui::Dialog {
public:
    enum : int { kMsgLvId = 701 };

    // ShowNotifyMessages: fills the list from the lines, sizes and places
    // the window (popupTop below 0: centred), stamps the caption with the
    // local time and shows it; beeps when asked to.
    void ShowNotifyMessages(const std::vector<std::string>& lines, int popupTop, int popupLeft, bool beep);
    bool IsVisible() const { return Handle() && IsWindowVisible(Handle()); }
    const winui::ListView& MsgLv() const { return msgLv_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    void OnSize(int width, int height) override;
    // Esc closes it wherever its keys are, its list included.
    bool OnDialogKey(const MSG& key) override;

private:
    winui::ListView msgLv_;
    winui::ImageList images_;
    winui::Font font_;
    ListModel model_;
};

}  // namespace orvalink
