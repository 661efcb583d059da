/*
 * Builds and drives the filter strip of the bookings view: two day lists, All Dates, Today, one
 * day back and forward, and the UTC/local box. Each handler changes the TBookingFilter against the
 * network data. Changed then re-selects the chosen days and calls onFilterChanged. Setup and
 * Rebuild refill the day lists from the filter. Create must run before anything touches the
 * controls. The times choice lives in timesItem_, so it can be set before Create.
 */
#include "ui/win32/BookingPanel.h"

namespace orvalink {

bool TBookingPanel::Create(HWND mainWindow) {
    if (!panel_.CreateSheet(mainWindow)) return false;
    HWND self = panel_.Handle();
    fromLbl_.Create(self, 0, "From :", 6, 8, 40, 18);
    from_.Create(self, kFromCmbId, 48, 4, 170, 300);
    toLbl_.Create(self, 0, "To :", 226, 8, 26, 18);
    to_.Create(self, kToCmbId, 254, 4, 170, 300);
    reset_.Create(self, kResetBtnId, "All Dates", 432, 3, 70, 24);
    today_.Create(self, kTodayBtnId, "Today", 506, 3, 56, 24);
    dn_.Create(self, kDnBtnId, "<", 566, 3, 26, 24);
    up_.Create(self, kUpBtnId, ">", 594, 3, 26, 24);
    timesLbl_.Create(self, 0, "Times :", 630, 8, 46, 18);
    times_.Create(self, kTimesCmbId, 678, 4, 70, 100);
    times_.Add("UTC");
    times_.Add("Local");
    // A choice made through SetTimesItem before Create is shown once the box exists.
    times_.SetSelectedIndex(timesItem_);
    from_.onChange = [this] { EbFromCmbBxChange(true); };
    to_.onChange = [this] { EbFromCmbBxChange(false); };
    reset_.onClick = [this] { EbResetBtnClick(); };
    today_.onClick = [this] { EbTodayBtnClick(); };
    dn_.onClick = [this] { EbDnBtnClick(); };
    up_.onClick = [this] { EbUpBtnClick(); };
    times_.onChange = [this] {
        // Any selection but the second item counts as UTC, so timesItem_ stays 0 or 1.
        timesItem_ = times_.SelectedIndex() == 1 ? 1 : 0;
        if (onTimesChanged) onTimesChanged();
    };
    return true;
}

void TBookingPanel::SetBounds(int x, int y, int width, int height) {
    SetWindowPos(panel_.Handle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TBookingPanel::SetVisible(bool visible) { ShowWindow(panel_.Handle(), visible ? SW_SHOW : SW_HIDE); }
bool TBookingPanel::Visible() const { return IsWindowVisible(panel_.Handle()) != FALSE; }

int TBookingPanel::TimesItem() const { return timesItem_; }
void TBookingPanel::SetTimesItem(int item) {
    // The same clamp: anything but 1 means UTC (0).
    timesItem_ = item == 1 ? 1 : 0;
    times_.SetSelectedIndex(timesItem_);
}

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
        // Both lists get the same days in the filter's order, so a list index means the same day
        // in either list and in the filter.
        list->Clear();
        for (const std::string& day : filter_.Days()) list->Add(day);
    }
    // Nothing to filter: the controls are off rather than pointing nowhere.
    const bool days = !filter_.Empty();
    for (winui::Control* c : std::initializer_list<winui::Control*>{&from_, &to_, &reset_, &today_, &dn_, &up_})
        c->SetEnabled(days);
    // The refill drops any selection, so the filter's current bounds are selected again.
    ShowChoice();
}

void TBookingPanel::ShowChoice() {
    from_.SetSelectedIndex(filter_.From());
    to_.SetSelectedIndex(filter_.To());
}

void TBookingPanel::Changed(bool focusFrom) {
    ShowChoice();
    // Today and the day steps put the focus back on From; a list change and All Dates leave it
    // where it is.
    if (focusFrom) SetFocus(from_.Handle());
    if (onFilterChanged) onFilterChanged();
}

void TBookingPanel::EbFromCmbBxChange(bool fromList) {
    // The selected index goes straight to the filter, which changes the data's bounds through
    // data_.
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
    // A step the filter refuses only beeps; the lists, focus and pages stay as they are.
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
