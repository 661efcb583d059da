/*
 * Connects the details windows to the page lists, the data session and the places navigator.
 * Create only watches pages that already exist. Each controller list it watches gets a
 * double-click wrapper that goes to the bookings handler while booking data are shown, and to the
 * list's earlier handler otherwise.
 */
#include "ui/win32/MainDetails.h"

#include "data/GlobalUnit.h"
#include "data/LoadDriver.h"

namespace orvalink {

TMainDetails::TMainDetails(Parts parts)
    : windows_(parts.windows),
      pages_(parts.pages),
      session_(parts.session),
      http_(parts.windows.http),
      bookingDoubleClick_(std::move(parts.bookingDoubleClick)) {}

bool TMainDetails::Create(HWND owner) {
    const bool created = windows_.Create(owner);
    for (int index = 0; index < TMainPages::kPageCount; ++index)
        if (TPageView* page = pages_.Page(index); page && page->Created()) WatchPage(*page);
    windows_.onAtisDone = [this](const std::string& callsign) { pages_.UpdateAtcVoiceIcons(callsign); };
    windows_.onAbort = [this] { session_.Abort(); };
    windows_.FDetails().onAirportLink = [this](const std::string& airport) {
        keepOpen_ = true;
        pages_.Places().ShowAirport(airport);
        keepOpen_ = false;
    };
    // Esc or the abort button during an ATIS request.
    TDataLoader& loader = session_.Loader();
    // The handler set before this one is captured and called for any other state, so it still
    // runs. When there was none, an empty string is returned.
    loader.Hooks.AbortOtherActivity = [this, other = loader.Hooks.AbortOtherActivity](int state) {
        if (state != 5) return other ? other(state) : std::string();
        http_.Abort();
        return std::string("ATIS retrieval aborted");
    };
    return created;
}

void TMainDetails::WatchPage(TPageView& page) {
    for (const TPageView::PageList& list : page.Lists()) {
        windows_.WatchList(list.id, *list.view);
        // AtcLV2 and lists that are not controller lists keep their own double-click handler
        // untouched.
        if (!IsControllerList(list.id) || list.id == ListId::AtcLV2) continue;
        // Bookings have no details; an event booking opens its page.
        list.view->onDoubleClick = [this, view = list.view, details = list.view->onDoubleClick](int item) {
            if (NetworkData.BookingMode) bookingDoubleClick_(*view);
            else if (details) details(item);
        };
    }
}

void TMainDetails::ShowFlightDetailsOf(const std::string& callsign) {
    TPilotsPage& pilots = pages_.Pilots();
    for (winui::ListView* list : {&pilots.Upper(), &pilots.Lower()}) {
        const std::vector<ListItem>& items = list->Model().Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Column 1 is compared with the callsign. The upper list is searched before the lower
            // one, the first match wins, and nothing happens when neither list has the callsign.
            if (items[i].Text(1) != callsign) continue;
            list->SelectIndex(static_cast<int>(i));
            windows_.ShowFlightDetails(*list, list == &pilots.Upper());
            return;
        }
    }
}

}  // namespace orvalink
