/*
 * Builds two group boxes, each holding a report list, gives the lists their columns and images,
 * and shows models handed in by the owning page. ShowModels may run before or after
 * CreateControls, because the model pointers are kept and applied once the controls exist.
 */
#include "ui/win32/TwoListPage.h"

#include "ui/ListColumns.h"

namespace orvalink {

TTwoListPage::TTwoListPage(int index, std::string caption, Half upper, Half lower)
    : TPageView(index, std::move(caption)), upper_(upper), lower_(lower) {}

void TTwoListPage::CreateControls(HWND sheet) {
    // The 100x100 bounds are placeholders until ArrangeHalves sets the real ones.
    upperGB_.Create(sheet, 0, upper_.boxCaption, 0, 0, 100, 100);
    lowerGB_.Create(sheet, 0, lower_.boxCaption, 0, 0, 100, 100);
    for (auto [half, view] : {std::pair{&upper_, &upperLV_}, std::pair{&lower_, &lowerLV_}}) {
        view->Create(sheet, half->controlId, 0, 0, 100, 100);
        view->SetColumns(ListSpecOf(half->list).columns);
        view->SetSmallImages(Images().Handle());
    }
    // A page filled before its controls were made shows its models now.
    if (upperModel_ && lowerModel_) ShowModels(*upperModel_, *lowerModel_);
}

std::vector<TPageView::PageList> TTwoListPage::Lists() {
    // Both model pointers stay null until ShowModels has run.
    return {{upper_.list, &upperLV_, upperModel_}, {lower_.list, &lowerLV_, lowerModel_}};
}

void TTwoListPage::SortByColumn(ListId list, int column, const TNetworkData& data) {
    // Any list id other than the upper one is taken to be the lower list.
    winui::ListView& view = list == upper_.list ? upperLV_ : lowerLV_;
    view.Reorder([&] { SortModel(list, column, data); });
}

void TTwoListPage::ShowModels(ListModel& upper, ListModel& lower) {
    upperModel_ = &upper;
    // The models are not owned here, so they must outlive the page's use of them.
    lowerModel_ = &lower;
    upperLV_.ShowModel(&upper);
    lowerLV_.ShowModel(&lower);
}

void TTwoListPage::ShowLowerHalf(bool visible) {
    lowerGB_.SetVisible(visible);
    lowerLV_.SetVisible(visible);
}

void TTwoListPage::ArrangeHalves(int width, int height, int upperHeight) {
    auto place = [width](winui::GroupBox& box, winui::ListView& list, int top, int boxHeight) {
        box.SetBounds(2, top, width - 4, boxHeight);
        list.SetBounds(8, top + 16, width - 16, boxHeight > 24 ? boxHeight - 22 : 2);
    };
    // Example: height 400 with upperHeight 0 gives upper 200, so each box is 200 high and its list
    // 178 high, starting 16 below the box top. A box 24 high or less gets a 2-pixel list.
    const int upper = upperHeight > 0 ? upperHeight : height / 2;
    place(upperGB_, upperLV_, 0, upper);
    place(lowerGB_, lowerLV_, upper, height - upper);
}

}  // namespace orvalink
