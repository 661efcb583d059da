// A page that shows the traffic of one place: a strip of choices at the top,
// the place's controllers, and one or two flight lists side by side below.
// The country, FIR and airport pages derive from it; the portable page
// object owns the models and the sort state.
#pragma once

#include <vector>

#include "ui/win32/PageView.h"
#include "winui/Control.h"
#include "winui/ImageList.h"
#include "winui/ListView.h"

namespace orvalink {

class TPlacePage : public TPageView {
public:
    struct ListPart {
        ListId list;
        int controlId;
        const char* boxCaption;
    };
    static constexpr int kStripHeight = 32;

    TPlacePage(int index, std::string caption, ListPart atc, std::vector<ListPart> flights);

    std::vector<PageList> Lists() override;
    void SortByColumn(ListId list, int column, const TNetworkData& data) override;
    void Arrange(int width, int height, const MainLayoutResult& layout) override;
    void SetBookingMode(bool booking) override;
    winui::ListView& View(ListId list);

protected:
    void CreateControls(HWND sheet) override;
    // The controls of the strip at the top of the sheet.
    virtual void CreateStrip(HWND sheet) = 0;
    // Height of that strip.
    virtual int StripHeight() const { return kStripHeight; }
    // Height of the controllers' box for the layout (0: a third of the sheet).
    virtual int AtcBoxHeight(const MainLayoutResult& layout) const = 0;
    // Width of the first flights box when there are two (0: half).
    virtual int FirstFlightsWidth(const MainLayoutResult&) const { return 0; }
    virtual void SortModel(ListId list, int column, const TNetworkData& data) = 0;
    // Shows the page's models, in the order of its lists (controllers first).
    void ShowModels(const std::vector<ListModel*>& models);

private:
    struct Part {
        ListPart spec;
        winui::GroupBox box;
        winui::ListView view;
        ListModel* model = nullptr;
    };
    std::vector<Part> parts_;  // controllers, then the flight lists
};

}  // namespace orvalink
