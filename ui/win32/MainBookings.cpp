/*
 * Switches the main window between the live view and the bookings schedule. Create wires the
 * filter panel's callbacks and records the main window, which SetupBookingModeView later needs to
 * make the panel on first use. shown_ records whether the widths table holds the schedule's
 * widths, and SetupBookingModeView and RestoreLiveColumnWidths both rely on it to keep a saved
 * live copy.
 */
#include "ui/win32/MainBookings.h"

#include "base/Clock.h"
#include "data/GlobalUnit.h"
#include "ui/BookingView.h"
#include "ui/PageFilling.h"

namespace orvalink {

TMainBookings::TMainBookings(Parts parts)
    : p_(std::move(parts)), panel_(std::make_unique<TBookingPanel>(NetworkData, SystemClock())) {}

TMainBookings::~TMainBookings() = default;

bool TMainBookings::Create(HWND mainWindow) {
    main_ = mainWindow;
    panel_->onFilterChanged = [this] { p_.refill(); };
    panel_->onTimesChanged = [this] {
        // The times choice is stored in the settings even while bookings are off. The captions and
        // the refill follow only while booking data are shown.
        p_.settings.EurobookTimes = panel_->TimesItem();
        if (!NetworkData.BookingMode) return;
        ShowControllerCaptions();
        p_.refill();
    };
    return true;
}

void TMainBookings::SetupBookingModeView() {
    const bool booking = NetworkData.BookingMode;
    p_.tabs.SetPageVisible(kFlightsPage, !booking);
    p_.tabs.SetPageVisible(kVoicePage, !booking);
    p_.tabs.SetPageCaption(kServersPage, booking ? "VACCs" : "Network Servers");
    p_.pages.SetBookingMode(booking);
    // The schedule has widths of its own; the live ones come back after it.
    ColumnWidthTable& widths = p_.pages.ColumnWidths();
    // The copy is taken only on the switch into bookings. A second call while bookings stay on
    // keeps the saved live widths instead of taking the schedule's.
    if (booking && !shown_) liveColumnWidths_ = widths;
    if (!booking && shown_) widths = liveColumnWidths_;
    shown_ = booking;
    // The panel is made when bookings are first shown.
    if (booking && !panel_->Created()) {
        panel_->Create(main_);
        panel_->SetVisible(false);
    }
    panel_->SetVisible(booking);
    if (booking) {
        panel_->Setup();
        RECT window{};
        GetWindowRect(main_, &window);
        SetDefaultColumnWidths(widths, window.right - window.left, true);
    }
    ShowControllerCaptions();
    p_.pages.ShowColumnWidths();
    p_.arrange();
}

void TMainBookings::ConvertTimes(int mode) {
    if (!NetworkData.BookingMode) return;
    // The basis is read before the conversion so that a change to it can be seen afterwards.
    const int basis = NetworkData.BookingTimesLocal;
    ConvertBookingTimes(NetworkData, panel_->TimesItem(), SystemClock());
    // Bookings near midnight moved to other days: the day lists follow.
    if (mode == 4 && basis != NetworkData.BookingTimesLocal) panel_->Rebuild();
}

void TMainBookings::ShowControllerCaptions() { p_.pages.ShowControllerCaptions(panel_->TimesItem() == 1); }

void TMainBookings::AtcLV1DblClick(winui::ListView& list) {
    if (!NetworkData.BookingMode || list.SelectedIndex() < 0) return;
    const std::string url = BookingEventUrl(TableRow(NetworkData.AtcData, list.SelectedRow()));
    if (!url.empty() && p_.shell) p_.shell->OpenUrl(url);
}

void TMainBookings::RestoreLiveColumnWidths() {
    // While the schedule is on show, the table holds the schedule's widths, so the saved live copy
    // goes back into it. Otherwise ReadColumnWidths supplies them.
    if (shown_) p_.pages.ColumnWidths() = liveColumnWidths_;
    else p_.pages.ReadColumnWidths();
}

}  // namespace orvalink
