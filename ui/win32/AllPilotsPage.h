// "All Pilots": flights over pilots without a flight plan.
#pragma once

#include "ui/PageFilling.h"
#include "ui/win32/TwoListPage.h"

namespace orvalink {

// "All Pilots".
class TPilotsPage : public TTwoListPage {
public:
    enum : int { kPilLv1Id = 1111, kPilLv2Id = 1112 };
    TPilotsPage();
    void Fill(PilotsPage page);
    const PilotsPage& Model() const { return page_; }
    SummaryText Summary(const TNetworkData& data) const override;
    void Arrange(int width, int height, const MainLayoutResult& layout) override;

protected:
    const winui::ImageList& Images() const override;
    void SortModel(ListId list, int column, const TNetworkData& data) override;

private:
    PilotsPage page_;
};

}  // namespace orvalink
