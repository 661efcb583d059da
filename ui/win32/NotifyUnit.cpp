/*
 * Builds the notification settings dialog from the values passed in, and reads them back. OnInit
 * creates the four groups, sets the controls from initial_, binds the handlers and runs the two
 * enable handlers once. Values reads the controls into a new set, and OKBtnClick stores that set
 * in chosen_ and ends with IDOK. The display time fields are enabled only while messages are
 * chosen, and the top and left fields only while the pop-up is not centred.
 */
#include "ui/win32/NotifyUnit.h"

#include <initializer_list>

#include "base/TextUtils.h"

namespace orvalink {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 400;

}  // namespace

winui::Dialog::Layout TNotifyF::GetLayout() const {
    Layout layout;
    layout.caption = "Notification settings";
    layout.clientWidth = kWidth;
    layout.clientHeight = kHeight;
    return layout;
}

bool TNotifyF::OnInit() {
    HWND self = Handle();
    // Created in tab order: the groups from the top left, then the buttons.
    scrollRG_.Create(self, 0, "Messages in FS window :", 8, 6, kWidth - 16, 110);
    scrollNone_.Create(self, kScrollNoneId, "No messages", 20, 24, 250, 18, true);
    scrollScrolling_.Create(self, kScrollScrollingId, "Notify with scrolling messages", 20, 44, 250, 18);
    scrollStatic_.Create(self, kScrollStaticId, "Notify with non-scrolling messages", 20, 64, 250, 18);
    timeLbl_.Create(self, 0, "Keep each FS message displayed for :", 20, 90, 230, 16);
    displayTimeE_.Create(self, kDisplayTimeEId, "", 255, 87, 40, 21, ES_NUMBER);
    displayTimeSE_.Create(self, kDisplayTimeSEId, 295, 87, 16, 21, displayTimeE_.Handle());
    // Display time runs from 1 to kMaxFsMessageTime seconds; the up-down control is tied to the
    // edit on its left.
    displayTimeSE_.SetRange(1, kMaxFsMessageTime);
    secondsLbl_.Create(self, 0, "seconds", 318, 90, 60, 16);

    notifyRG_.Create(self, 0, "Show pop-up windows :", 8, 122, 200, 110);
    notifyNever_.Create(self, kNotifyNeverId, "Never", 20, 140, 180, 18, true);
    notifyNoFs_.Create(self, kNotifyNoFsId, "Only when FS is not running", 20, 160, 180, 18);
    notifyFs_.Create(self, kNotifyFsId, "Only when FS is running", 20, 180, 180, 18);
    notifyAlways_.Create(self, kNotifyAlwaysId, "Always", 20, 200, 180, 18);

    placeGroup_.Create(self, 0, "Pop-up window position", 216, 122, kWidth - 224, 110);
    topLbl_.Create(self, 0, "Top :", 228, 142, 40, 16);
    topE_.Create(self, kTopEId, "", 270, 139, 50, 21, ES_NUMBER);
    topSE_.Create(self, kTopSEId, 320, 139, 16, 21, topE_.Handle());
    // Each place spin stops 50 pixels short of the screen size: on a screen 1080 pixels high, top
    // runs from 0 to 1030.
    topSE_.SetRange(0, GetSystemMetrics(SM_CYSCREEN) - 50);
    leftLbl_.Create(self, 0, "Left :", 228, 168, 40, 16);
    leftE_.Create(self, kLeftEId, "", 270, 165, 50, 21, ES_NUMBER);
    leftSE_.Create(self, kLeftSEId, 320, 165, 16, 21, leftE_.Handle());
    leftSE_.SetRange(0, GetSystemMetrics(SM_CXSCREEN) - 50);
    unitsLbl_.Create(self, 0, "Units in pixels", 340, 155, 70, 30);
    centerCB_.Create(self, kCenterCBId, "Center of screen", 228, 200, 170, 18);

    menuGroup_.Create(self, 0, "Show on the tray icon menu", 8, 238, kWidth - 16, 90);
    showAtcRangeCB_.Create(self, kShowAtcRangeCBId, "All ATC positions within communication range", 20, 256, 380, 18);
    showSelAtcCB_.Create(self, kShowSelAtcCBId, "Selected ATC positions that are on-line", 20, 278, 380, 18);
    showSelPilCB_.Create(self, kShowSelPilCBId, "Selected pilots && flights that are on-line", 20, 300, 380, 18);
    playBeepCB_.Create(self, kPlayBeepCBId, "Beep when a selected ATC position opens or closes", 20, 334, 380, 18);

    okBtn_.Create(self, kOKBtnId, "OK", 96, kHeight - 36, 80, 26, BS_DEFPUSHBUTTON);
    cancelBtn_.Create(self, kCancelBtnId, "Cancel", 186, kHeight - 36, 80, 26);
    helpBtn_.Create(self, kHelpBtnId, "&Help", 276, kHeight - 36, 80, 26);

    (initial_.ScrollIndex == 1 ? scrollScrolling_ : initial_.ScrollIndex == 2 ? scrollStatic_ : scrollNone_)
        .SetChecked(true);
    displayTimeSE_.SetPosition(initial_.DisplayTime);
    winui::RadioButton* modes[] = {&notifyNever_, &notifyNoFs_, &notifyFs_, &notifyAlways_};
    // A NotifyIndex outside 0 to 3 falls back to Never.
    modes[initial_.NotifyIndex >= 0 && initial_.NotifyIndex <= 3 ? initial_.NotifyIndex : 0]->SetChecked(true);
    topSE_.SetPosition(initial_.Top);
    leftSE_.SetPosition(initial_.Left);
    centerCB_.SetChecked(initial_.Center);
    showAtcRangeCB_.SetChecked(initial_.ShowAtcRange);
    showSelAtcCB_.SetChecked(initial_.ShowSelAtc);
    showSelPilCB_.SetChecked(initial_.ShowSelPil);
    playBeepCB_.SetChecked(initial_.PlayBeep);

    scrollNone_.onClick = scrollScrolling_.onClick = scrollStatic_.onClick = [this] { ScrollRGClick(); };
    centerCB_.onClick = [this] { CenterCBClick(); };
    okBtn_.onClick = [this] { OKBtnClick(); };
    helpBtn_.onClick = [this] { ShowHelp(); };
    // Runs once so that the enabled state of the time and place fields matches the initial choices
    // before any click.
    ScrollRGClick();
    CenterCBClick();
    // The first field: the chosen kind of messages.
    for (winui::RadioButton* choice : {&scrollNone_, &scrollScrolling_, &scrollStatic_})
        if (choice->Checked()) SetFocus(choice->Handle());
    return false;
}

TNotifyDialogValues TNotifyF::Values() const {
    TNotifyDialogValues v;
    // Maps the choices back to the indices OnInit read: scrolling 1, non-scrolling 2, otherwise 0.
    v.ScrollIndex = scrollScrolling_.Checked() ? 1 : scrollStatic_.Checked() ? 2 : 0;
    // A number field left empty (or not a number) keeps what it had.
    const auto number = [](const winui::Edit& edit, const winui::UpDown& spin, int old) {
        int typed = 0;
        // The text is only checked to see that it parses; the value taken is the spin position. If
        // Top reads 'abc', the initial Top stays; if it reads '120', the spin's position is used.
        return TryParseInt(Trim(edit.Text()), typed) ? spin.Position() : old;
    };
    v.DisplayTime = number(displayTimeE_, displayTimeSE_, initial_.DisplayTime);
    // If none of the last three buttons is checked, the result is 0, which is Never.
    v.NotifyIndex = notifyNoFs_.Checked() ? 1 : notifyFs_.Checked() ? 2 : notifyAlways_.Checked() ? 3 : 0;
    v.Top = number(topE_, topSE_, initial_.Top);
    v.Left = number(leftE_, leftSE_, initial_.Left);
    // Top and Left are read even while the centre box disables them, so their values survive a
    // switch to centred.
    v.Center = centerCB_.Checked();
    v.ShowAtcRange = showAtcRangeCB_.Checked();
    v.ShowSelAtc = showSelAtcCB_.Checked();
    v.ShowSelPil = showSelPilCB_.Checked();
    v.PlayBeep = playBeepCB_.Checked();
    return v;
}

void TNotifyF::ScrollRGClick() {
    // Any choice other than no messages enables the display time fields.
    const bool messages = !scrollNone_.Checked();
    for (winui::Control* control : std::initializer_list<winui::Control*>{&displayTimeE_, &displayTimeSE_})
        control->SetEnabled(messages);
}

// The place fields follow the box, so they can never disagree with it.
void TNotifyF::CenterCBClick() {
    const bool free = !centerCB_.Checked();
    for (winui::Control* control : std::initializer_list<winui::Control*>{&topE_, &topSE_, &leftE_, &leftSE_})
        control->SetEnabled(free);
}

void TNotifyF::OKBtnClick() {
    // chosen_ is set only here, so after Cancel, Chosen() still holds a default-constructed set.
    chosen_ = Values();
    End(IDOK);
}

bool TNotifyF::OnCommand(int id, int code) {
    // IDOK, the OK button's id, goes through OKBtnClick so the values are stored before the dialog
    // ends; other ids go to the base class.
    if (id == IDOK) {
        OKBtnClick();
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void TNotifyF::ShowHelp() {
    help_.ShowContext(HelpContext::kNotificationSettings);
}

bool TNotifyF::HandleMessage(UINT msg, WPARAM, LPARAM, INT_PTR& result) {
    // WM_HELP, sent for F1, opens this dialog's help topic and is marked as handled; other
    // messages return false.
    if (msg != WM_HELP) return false;
    ShowHelp();
    result = TRUE;
    return true;
}

}  // namespace orvalink
