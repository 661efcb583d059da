// "Selected Details": the controllers and pilots that match the selection
// definitions in force, under a strip that chooses a stored set (SelCB),
// marks it as the start-up default and opens the definitions editor. The
// portable page object owns the models; the main window fills it after
// every load and whenever the definitions change.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/Settings.h"
#include "ui/SelectedPage.h"
#include "ui/win32/PlacePage.h"
#include "winui/Control.h"

namespace orvalink {

class TSelectedPage : public TPlacePage {
public:
    enum : int { kAtcLvSelId = 1208, kPilLvSelId, kSelCbId = 1216, kDefSelChkbId, kSelDefBbtnId };
    TSelectedPage();
    void Fill(SelectedPage page);
    const SelectedPage& Model() const { return page_; }
    SummaryText Summary(const TNetworkData& data) const override;

    // The stored sets as ListSelectionFiles gives them.
    void ShowSelectionFiles(const SelectionFileList& files);
    // The chosen item (" NAME" or "*NAME"), "" when none.
    std::string ChosenItem() const { return selCB_.SelectedText(); }
    // The chosen item becomes the default (or stops being it): the marks
    // of every item follow.
    void MarkChosenAsDefault(bool isDefault);

    winui::ComboBox& SelCB() { return selCB_; }
    winui::CheckBox& DefSelChkb() { return defSelChkb_; }
    winui::Button& SelDefBbtn() { return selDefBbtn_; }

protected:
    void CreateStrip(HWND sheet) override;
    int StripHeight() const override { return kStripHeight; }
    int AtcBoxHeight(const MainLayoutResult& layout) const override { return layout.atcGB5Height; }
    void SortModel(ListId list, int column, const TNetworkData& data) override { page_.SortBy(list, column, data); }

private:
    SelectedPage page_;
    winui::ComboBox selCB_;
    winui::CheckBox defSelChkb_;
    winui::Button selDefBbtn_;
    std::optional<SelectionFileList> files_;  // the last shown, for controls made later
};

}  // namespace orvalink
