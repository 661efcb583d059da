// The main window's flight and ATC details windows: the lists that open
// them (a booking's double click opens its event page instead), the ATIS
// request they start and its abort, the flight details' airport link, and
// the map's click on an aircraft.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "data/DataSession.h"
#include "ui/win32/DetailsWindows.h"
#include "ui/win32/MainPages.h"

namespace orvalink {

class TMainDetails {
public:
    struct Parts {
        DetailsParts windows;
        TMainPages& pages;
        TDataSession& session;
        // A double click on a controller list while bookings are shown.
        std::function<void(winui::ListView&)> bookingDoubleClick;
    };
    explicit TMainDetails(Parts parts);

    // Watches the lists of the pages made so far; WatchPage takes a page
    // made later.
    bool Create(HWND owner);
    void WatchPage(TPageView& page);
    TDetailsWindows& Windows() { return windows_; }
    void CloseAll() { windows_.CloseAll(); }
    // A page shown from the flight details leaves them open.
    bool KeepOpen() const { return keepOpen_; }
    // The map's click on an aircraft: its item in PilLV1, else PilLV2, is
    // selected and its flight details open.
    void ShowFlightDetailsOf(const std::string& callsign);

private:
    TDetailsWindows windows_;
    TMainPages& pages_;
    TDataSession& session_;
    IHttpSource& http_;
    std::function<void(winui::ListView&)> bookingDoubleClick_;
    bool keepOpen_ = false;
};

}  // namespace orvalink
