// The main window's bookings view: booking data hide the flights and voice
// pages, turn the controller lists into a schedule with column widths of its
// own (the live ones come back after it) and show the filter panel between
// the pages and the status bar; a double click on a booking opens the event's
// web page.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "base/Shell.h"
#include "data/Settings.h"
#include "ui/ListColumns.h"
#include "ui/win32/BookingPanel.h"
#include "ui/win32/MainPages.h"
#include "winui/ListView.h"
#include "winui/TabControl.h"

namespace orvalink {

class TMainBookings {
public:
    struct Parts {
        TMainPages& pages;
        winui::TabControl& tabs;
        TSettings& settings;
        IShell* shell;
        // The pages filled again from the data on show.
        std::function<void()> refill;
        std::function<void()> arrange;
    };
    explicit TMainBookings(Parts parts);
    ~TMainBookings();

    bool Create(HWND mainWindow);
    TBookingPanel& Panel() { return *panel_; }
    // The bookings view is on (the filter panel takes its room).
    bool Shown() const { return shown_; }

    // The view follows BookingMode after a load.
    void SetupBookingModeView();
    // Before the pages are filled: the bookings' times in UTC or local
    // time; a refill (mode 4) that moved bookings to other days rebuilds the
    // day lists.
    void ConvertTimes(int mode);
    void ShowControllerCaptions();
    // A double click on a controller list with booking data.
    void AtcLV1DblClick(winui::ListView& list);
    // Shut-down: the live widths are the ones kept.
    void RestoreLiveColumnWidths();

private:
    Parts p_;
    HWND main_ = nullptr;
    std::unique_ptr<TBookingPanel> panel_;
    bool shown_ = false;
    ColumnWidthTable liveColumnWidths_;
};

}  // namespace orvalink
