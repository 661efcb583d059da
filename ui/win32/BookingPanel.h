// The filter panel of the ATC bookings view (EbFilterPnl): the From and To
// day lists, "All Dates", "Today", a day back and forward, and the UTC or
// local times box. It shows a TBookingFilter and changes the data's filter
// bounds through it; the main window refills the pages when told.
#pragma once

#include <functional>

#include "base/Clock.h"
#include "data/GlobalUnit.h"
#include "ui/BookingView.h"
#include "ui/win32/PageView.h"
#include "winui/Control.h"

namespace orvalink {

class TBookingPanel {
public:
    enum : int {
        kFromCmbId = 1601, kToCmbId, kResetBtnId, kTodayBtnId, kDnBtnId, kUpBtnId, kTimesCmbId,
    };
    static constexpr int kHeight = 30;

    TBookingPanel(TNetworkData& data, const IClock& clock) : data_(data), clock_(clock) {}

    // Made when bookings are first shown; the times choice is kept before.
    bool Create(HWND mainWindow);
    bool Created() const { return panel_.Handle() != nullptr; }
    HWND Handle() const { return panel_.Handle(); }
    void SetBounds(int x, int y, int width, int height);
    void SetVisible(bool visible);
    bool Visible() const;

    // The day lists from the table's booking dates (Setup), or again after
    // a time conversion (Rebuild); no days switch the filter controls off.
    void Setup();
    void Rebuild();
    const TBookingFilter& Filter() const { return filter_; }

    // EbTimesCmbBx: 0 UTC, 1 Local.
    int TimesItem() const;
    void SetTimesItem(int item);

    // The handlers, also for tests.
    void EbFromCmbBxChange(bool fromList);
    void EbResetBtnClick();
    void EbTodayBtnClick();
    void EbDnBtnClick();
    void EbUpBtnClick();
    winui::ComboBox& EbFromCmbBx() { return from_; }
    winui::ComboBox& EbToCmbBx() { return to_; }
    winui::ComboBox& EbTimesCmbBx() { return times_; }

    // The bounds changed: refill the pages.
    std::function<void()> onFilterChanged;
    // The times box changed.
    std::function<void()> onTimesChanged;

private:
    void ShowDays();
    void ShowChoice();
    void Changed(bool focusFrom);

    TNetworkData& data_;
    const IClock& clock_;
    TBookingFilter filter_;
    int timesItem_ = 0;
    TSheet panel_;
    winui::Label fromLbl_, toLbl_, timesLbl_;
    winui::ComboBox from_, to_, times_;
    winui::Button reset_, today_, dn_, up_;
};

}  // namespace orvalink
