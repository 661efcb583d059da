#include "ui/win32/OverviewPage.h"

#include "ui/win32/FlagImages.h"
#include "ui/win32/Glyphs.h"

namespace orvalink {

TOverviewPage::TOverviewPage() : TPageView(kOverviewPage, "ATC Overview") {}

void TOverviewPage::CreateControls(HWND sheet) {
    overviewTV_.Create(sheet, kOverviewTvId, 0, 0, 100, 100);
    // The flags first (countries), then the position types after them.
    FlagImages().FillSmall(treeImages_);
    positionImageOffset_ = treeImages_.AppendFrom(PositionTypeImages());
    overviewTV_.SetImages(treeImages_.Handle());
}

void TOverviewPage::Fill(const TWorkLists& lists) {
    overview_ = FillOverviewTree(lists.OverviewKeys, lists.OverviewKeyStates, lists.MannedUirs, positionImageOffset_);
    overviewTV_.Fill(overview_.tree);
    // Countries open on their FIRs until the overview's expansion buttons exist.
    overviewTV_.ExpandToDepth(1);
    overviewTV_.ScrollToTop();
}

SummaryText TOverviewPage::Summary(const TNetworkData& data) const {
    return OverviewSummary(data.BookingMode, overview_.countries, overview_.firs);
}

void TOverviewPage::Arrange(int width, int height, const MainLayoutResult&) {
    overviewTV_.SetBounds(0, 0, width, height);
}

}  // namespace orvalink
