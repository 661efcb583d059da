/*
 * Puts the "All Pilots" page on the two-list frame: filed flights above pilots without a plan,
 * drawn with the pilot glyphs. Fill keeps the model and shows both lists. Sorting and the summary
 * work on the kept model, and the summary ignores the network data.
 */
#include "ui/win32/AllPilotsPage.h"

#include "ui/win32/Glyphs.h"

namespace orvalink {

TPilotsPage::TPilotsPage()
    : TTwoListPage(kFlightsPage, "All Pilots", {ListId::PilLV1, kPilLv1Id, "Flights"},
                   {ListId::PilLV2, kPilLv2Id, "No Flight Plans Filed"}) {}

const winui::ImageList& TPilotsPage::Images() const { return PilotImages(); }

void TPilotsPage::Fill(PilotsPage page) {
    page_ = std::move(page);
    ShowModels(page_.flights, page_.noPlan);
}

void TPilotsPage::SortModel(ListId list, int column, const TNetworkData& data) { page_.SortBy(list, column, data); }

SummaryText TPilotsPage::Summary(const TNetworkData&) const {
    return PilotsSummary(page_.PilotRows(), page_.noPlanCount);
}

void TPilotsPage::Arrange(int width, int height, const MainLayoutResult& layout) {
    // The split between the halves comes from the main layout's pilGB0Height.
    ArrangeHalves(width, height, layout.pilGB0Height);
}

}  // namespace orvalink
