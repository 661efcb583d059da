// A page of two report lists one above the other, each in its group box, as
// "All Controllers" and "All Pilots" are. The portable page object owns the
// models and the sort state; the list views show them.
#pragma once

#include <functional>

#include "ui/win32/PageView.h"
#include "winui/Control.h"
#include "winui/ImageList.h"
#include "winui/ListView.h"

namespace orvalink {

class TTwoListPage : public TPageView {
public:
    struct Half {
        ListId list;
        int controlId;
        const char* boxCaption;
    };
    TTwoListPage(int index, std::string caption, Half upper, Half lower);

    std::vector<PageList> Lists() override;
    winui::ListView& Upper() { return upperLV_; }
    winui::ListView& Lower() { return lowerLV_; }
    void SortByColumn(ListId list, int column, const TNetworkData& data) override;

protected:
    void CreateControls(HWND sheet) override;
    // Places the two halves; the upper one takes upperHeight (half the
    // sheet when not given).
    void ArrangeHalves(int width, int height, int upperHeight);
    // The images of the page's lists.
    virtual const winui::ImageList& Images() const = 0;
    // Sorts the page's own model and records the column.
    virtual void SortModel(ListId list, int column, const TNetworkData& data) = 0;
    void ShowModels(ListModel& upper, ListModel& lower);
    void ShowLowerHalf(bool visible);

private:
    Half upper_, lower_;
    winui::GroupBox upperGB_, lowerGB_;
    winui::ListView upperLV_, lowerLV_;
    ListModel* upperModel_ = nullptr;
    ListModel* lowerModel_ = nullptr;
};

}  // namespace orvalink
