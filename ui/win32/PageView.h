// One page of the main window's tab control: its sheet window, the controls
// on it and the portable page object whose models they show. The main window
// keeps the pages by their fixed logical index and talks to each through
// this base: create, arrange, summarise, list its report lists, show the
// wait cursor. A new page is a new class in a file of its own.
#pragma once

#include <string>
#include <vector>

#include "data/GlobalUnit.h"
#include "data/ReportLists.h"
#include "ui/MainLayout.h"
#include "ui/SheetSummaries.h"
#include "winui/ListView.h"
#include "winui/Window.h"

namespace orvalink {

// The window of a tab page: a plain child that hands its controls'
// notifications back to them.
class TSheet : public winui::Window {
public:
    bool CreateSheet(HWND parent);
};

class TPageView {
public:
    TPageView(int index, std::string caption) : index_(index), caption_(std::move(caption)) {}
    TPageView(const TPageView&) = delete;
    TPageView& operator=(const TPageView&) = delete;
    virtual ~TPageView() = default;

    int Index() const { return index_; }
    const std::string& Caption() const { return caption_; }
    HWND Sheet() const { return sheet_.Handle(); }
    // Whether the page's windows exist (pages are made when first needed).
    bool Created() const { return sheet_.Handle() != nullptr; }

    // Creates the sheet as a child of the main window, then the controls.
    bool Create(HWND mainWindow);
    // Sizes the controls for a sheet of the given client size.
    virtual void Arrange(int /*width*/, int /*height*/, const MainLayoutResult& /*layout*/) {}
    // The status-bar panel and top label while the page is on show.
    virtual SummaryText Summary(const TNetworkData& data) const = 0;

    // The report lists on the page, for their column widths and cursors.
    struct PageList {
        ListId id;
        winui::ListView* view;
        // The model the list shows, for changes to single items (the view
        // then redraws them); none while the list shows nothing.
        ListModel* model = nullptr;
    };
    virtual std::vector<PageList> Lists() { return {}; }
    // Sorts one of the page's lists as a click on its header does.
    virtual void SortByColumn(ListId /*list*/, int /*column*/, const TNetworkData& /*data*/) {}
    // Shows the wait cursor over the lists while data are processed, then
    // the hand where a double-click opens details.
    virtual void SetBusy(bool busy, const TNetworkData& data);
    // Booking data show controllers only: the page hides its flight and
    // observer lists (the next Arrange gives the controllers the room).
    virtual void SetBookingMode(bool booking) { bookingMode_ = booking; }
    bool BookingMode() const { return bookingMode_; }
    // The page's controls that start a network activity, off while one runs.
    virtual void EnableNetworkControls(bool /*enabled*/) {}

protected:
    virtual void CreateControls(HWND sheet) = 0;

private:
    bool bookingMode_ = false;
    int index_;
    std::string caption_;
    TSheet sheet_;
};

}  // namespace orvalink
