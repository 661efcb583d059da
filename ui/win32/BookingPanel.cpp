#include "ui/win32/BookingPanel.h"

namespace orvalink {

bool TBookingPanel::Create(HWND mainWindow) {
    if (!panel_.CreateSheet(mainWindow)) return false;
    HWND self = panel_.Handle();
    fromLbl_.Create(self, 0, "From :", 4, 8, 36, 18);
    from_.Create(self, kFromCmbId, 40, 4, 170, 300);
    toLbl_.Create(self, 0, "To :", 216, 8, 24, 18);
    to_.Create(self, kToCmbId, 240, 4, 170, 300);
    reset_.Create(self, kResetBtnId, "All Dates", 418, 3, 70, 24);
    today_.Create(self, kTodayBtnId, "Today", 492, 3, 56, 24);
    dn_.Create(self, kDnBtnId, "<", 552, 3, 26, 24);
    up_.Create(self, kUpBtnId, ">", 580, 3, 26, 24);
    timesLbl_.Create(self, 0, "Times :", 616, 8, 40, 18);
    times_.Create(self, kTimesCmbId, 658, 4, 70, 100);
    times_.Add("UTC");
    times_.Add("Local");
    times_.SetSelectedIndex(0);
    from_.onChange = [this] { EbFromCmbBxChange(true); };
    to_.onChange = [this] { EbFromCmbBxChange(false); };
    reset_.onClick = [this] { EbResetBtnClick(); };
    today_.onClick = [this] { EbTodayBtnClick(); };
    dn_.onClick = [this] { EbDnBtnClick(); };
    up_.onClick = [this] { EbUpBtnClick(); };
    times_.onChange = [this] {
        if (onTimesChanged) onTimesChanged();
    };
    return true;
}

void TBookingPanel::SetBounds(int x, int y, int width, int height) {
    SetWindowPos(panel_.Handle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TBookingPanel::SetVisible(bool visible) { ShowWindow(panel_.Handle(), visible ? SW_SHOW : SW_HIDE); }
bool TBookingPanel::Visible() const { return IsWindowVisible(panel_.Handle()) != FALSE; }

int TBookingPanel::TimesItem() const { return times_.SelectedIndex() == 1 ? 1 : 0; }
void TBookingPanel::SetTimesItem(int item) { times_.SetSelectedIndex(item == 1 ? 1 : 0); }

void TBookingPanel::Setup() {
    filter_.Setup(data_, clock_.Now().local);
    ShowDays();
}

void TBookingPanel::Rebuild() {
    filter_.Rebuild(data_, clock_.Now().local);
    ShowDays();
}

void TBookingPanel::ShowDays() {
    for (winui::ComboBox* list : {&from_, &to_}) {
        list->Clear();
        for (const std::string& day : filter_.Days()) list->Add(day);
    }
    // Nothing to filter: the controls are off rather than pointing nowhere.
    const bool days = !filter_.Empty();
    for (winui::Control* c : std::initializer_list<winui::Control*>{&from_, &to_, &reset_, &today_, &dn_, &up_})
        c->SetEnabled(days);
    ShowChoice();
}

void TBookingPanel::ShowChoice() {
    from_.SetSelectedIndex(filter_.From());
    to_.SetSelectedIndex(filter_.To());
}

void TBookingPanel::Changed(bool focusFrom) {
    ShowChoice();
    if (focusFrom) SetFocus(from_.Handle());
    if (onFilterChanged) onFilterChanged();
}

void TBookingPanel::EbFromCmbBxChange(bool fromList) {
    if (fromList) filter_.FromChosen(from_.SelectedIndex(), data_);
    else filter_.ToChosen(to_.SelectedIndex(), data_);
    Changed(false);
}

void TBookingPanel::EbResetBtnClick() {
    filter_.AllDates(data_);
    Changed(false);
}

void TBookingPanel::EbTodayBtnClick() {
    filter_.Today(clock_.Now().local, data_);
    Changed(true);
}

void TBookingPanel::EbDnBtnClick() {
    if (!filter_.Back(data_)) {
        MessageBeep(MB_OK);
        return;
    }
    Changed(true);
}

void TBookingPanel::EbUpBtnClick() {
    if (!filter_.Forward(data_)) {
        MessageBeep(MB_OK);
        return;
    }
    Changed(true);
}

}  // namespace orvalink
