/*
 * Puts the "All Controllers" page on a two-list frame: active ATC above, observers and
 * unidentified callsigns below, both drawn with the controller glyphs. Fill stores the model and
 * shows both lists. Sorting and the summary read the stored model.
 */
#include "ui/win32/AllControllersPage.h"

#include "ui/win32/Glyphs.h"

namespace orvalink {

TControllersPage::TControllersPage()
    : TTwoListPage(kControllersPage, "All Controllers", {ListId::AtcLV1, kAtcLv1Id, "Active ATC"},
                   {ListId::AtcLV2, kAtcLv2Id, "Observers / Unidentified Callsigns"}) {}

const winui::ImageList& TControllersPage::Images() const { return ControllerImages(); }

void TControllersPage::Fill(ControllersPage page) {
    page_ = std::move(page);
    ShowModels(page_.active, page_.observers);
}

void TControllersPage::SortModel(ListId list, int column, const TNetworkData& data) {
    page_.SortBy(list, column, data);
}

SummaryText TControllersPage::Summary(const TNetworkData& data) const {
    return ControllersSummary(data.BookingMode, page_.ControllerRows(), page_.observerCount);
}

void TControllersPage::SetBookingMode(bool booking) {
    TPageView::SetBookingMode(booking);
    // In booking mode only the upper list shows. The observers' half is hidden, and it comes back
    // when booking mode ends.
    ShowLowerHalf(!booking);
}

void TControllersPage::Arrange(int width, int height, const MainLayoutResult& layout) {
    // The split between the halves comes from the main layout's atcGB1Height.
    ArrangeHalves(width, height, layout.atcGB1Height);
}

}  // namespace orvalink
