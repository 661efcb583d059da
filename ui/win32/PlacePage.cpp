/*
 * Builds and lays out a place page whose parts_ hold the controllers' list first and the flight
 * lists after, each with its group box, list view and last model. ShowModels may run before
 * CreateControls; the stored model pointer lets the views show it once they exist. Arrange splits
 * the sheet below the strip between the controllers' box and one or two flight boxes.
 */
#include "ui/win32/PlacePage.h"

#include "ui/ListColumns.h"
#include "ui/win32/Glyphs.h"

namespace orvalink {

// parts_ gets one entry more than flights; index 0 is always the controllers' list.
TPlacePage::TPlacePage(int index, std::string caption, ListPart atc, std::vector<ListPart> flights)
    : TPageView(index, std::move(caption)), parts_(1 + flights.size()) {
    parts_[0].spec = atc;
    for (std::size_t i = 0; i < flights.size(); ++i) parts_[i + 1].spec = flights[i];
}

void TPlacePage::CreateControls(HWND sheet) {
    // The row at the top first: Tab follows the layout, and the page's first
    // stop is that row, where the user picks or types the place.
    CreateStrip(sheet);
    // Every box and view is created at a 100 by 100 placeholder; Arrange gives them their real
    // bounds.
    for (Part& part : parts_) {
        part.box.Create(sheet, 0, part.spec.boxCaption, 0, 0, 100, 100);
        part.view.Create(sheet, part.spec.controlId, 0, 0, 100, 100);
        part.view.SetColumns(ListSpecOf(part.spec.list).columns);
        part.view.SetSmallImages(IsPilotList(part.spec.list) ? PilotImages().Handle() : ControllerImages().Handle());
        // A page filled before its controls were made shows its models now.
        if (part.model) part.view.ShowModel(part.model);
    }
}

std::vector<TPageView::PageList> TPlacePage::Lists() {
    std::vector<PageList> lists;
    for (Part& part : parts_) lists.push_back({part.spec.list, &part.view, part.model});
    return lists;
}

winui::ListView& TPlacePage::View(ListId list) {
    for (Part& part : parts_)
        if (part.spec.list == list) return part.view;
    // A list id that is not on this page falls back to the controllers' view.
    return parts_[0].view;
}

void TPlacePage::SortByColumn(ListId list, int column, const TNetworkData& data) {
    View(list).Reorder([&] { SortModel(list, column, data); });
}

void TPlacePage::ShowModels(const std::vector<ListModel*>& models) {
    // Models are matched to parts by position; any surplus on either side is ignored.
    for (std::size_t i = 0; i < parts_.size() && i < models.size(); ++i) {
        parts_[i].model = models[i];
        parts_[i].view.ShowModel(models[i]);
    }
}

void TPlacePage::SetBookingMode(bool booking) {
    TPageView::SetBookingMode(booking);
    // Index 0 is skipped, so booking mode leaves only the controllers' list visible, and Arrange
    // then gives it the whole area.
    for (std::size_t i = 1; i < parts_.size(); ++i) {
        parts_[i].box.SetVisible(!booking);
        parts_[i].view.SetVisible(!booking);
    }
}

void TPlacePage::Arrange(int width, int height, const MainLayoutResult& layout) {
    auto place = [](Part& part, int x, int y, int w, int h) {
        part.box.SetBounds(x, y, w, h);
        // The list sits 6 px inside the box and 16 px below its top. Tiny boxes still give the
        // list a width of at least 1 and a height of at least 2.
        part.view.SetBounds(x + 6, y + 16, w > 12 ? w - 12 : 1, h > 24 ? h - 22 : 2);
    };
    const int strip = StripHeight();
    const int area = height - strip;
    int atc = AtcBoxHeight(layout);
    if (BookingMode()) atc = area;
    else if (atc <= 0 || atc >= area) atc = area / 3;
    place(parts_[0], 2, strip, width - 4, atc);
    const int top = strip + atc;
    const int rest = height - top;
    if (parts_.size() == 2) {
        place(parts_[1], 2, top, width - 4, rest);
    } else if (parts_.size() == 3) {
        int first = FirstFlightsWidth(layout);
        // With width 800 and FirstFlightsWidth 0, first is 400. The boxes span x 2 to 400 and x
        // 400 to 798.
        if (first <= 0 || first >= width) first = width / 2;
        place(parts_[1], 2, top, first - 2, rest);
        place(parts_[2], first, top, width - first - 2, rest);
    }
}

}  // namespace orvalink
