// "All Controllers": active ATC over observers and unidentified callsigns.
#pragma once

#include "ui/PageFilling.h"
#include "ui/win32/TwoListPage.h"

namespace orvalink {

// "All Controllers".
class TControllersPage : public TTwoListPage {
public:
    // Control ids of the two lists, given to the frame with their ListId in the constructor.
    enum : int { kAtcLv1Id = 1109, kAtcLv2Id = 1110 };
    TControllersPage();
    void Fill(ControllersPage page);
    const ControllersPage& Model() const { return page_; }
    SummaryText Summary(const TNetworkData& data) const override;
    void Arrange(int width, int height, const MainLayoutResult& layout) override;
    // Also hides the lower list while bookings are shown.
    void SetBookingMode(bool booking) override;

protected:
    const winui::ImageList& Images() const override;
    void SortModel(ListId list, int column, const TNetworkData& data) override;

private:
    // The model last given to Fill; sorting and Summary both work on it.
    ControllersPage page_;
};

}  // namespace orvalink
