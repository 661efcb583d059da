// "ATC Overview": the tree of countries, their FIRs and the manned airports.
#pragma once

#include "data/Analysis.h"
#include "ui/PageFilling.h"
#include "ui/win32/PageView.h"
#include "winui/ImageList.h"
#include "winui/TreeView.h"

namespace orvalink {

class TOverviewPage : public TPageView {
public:
    enum : int { kOverviewTvId = 1108 };
    TOverviewPage();

    // Shows the overview of the data just analysed.
    void Fill(const TWorkLists& lists);
    SummaryText Summary(const TNetworkData& data) const override;
    void Arrange(int width, int height, const MainLayoutResult& layout) override;
    winui::TreeView& OverviewTV() { return overviewTV_; }

protected:
    void CreateControls(HWND sheet) override;

private:
    winui::TreeView overviewTV_;
    winui::ImageList treeImages_;
    int positionImageOffset_ = 0;
    OverviewTree overview_;
};

}  // namespace orvalink
