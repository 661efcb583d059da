/*
 * Builds the selected-details page: a strip with the selection-file list, a default check box and
 * the editor button, above the selected ATC and pilot lists. ShowSelectionFiles stores its list in
 * files_, so a CreateStrip that runs later fills the new controls from it. MarkChosenAsDefault
 * rewrites the first character of each item as the default mark.
 */
#include "ui/win32/SelectedPage.h"

#include <vector>

namespace orvalink {

TSelectedPage::TSelectedPage()
    : TPlacePage(kSelectedPage, "Selected Details [0]", {ListId::AtcLVSel, kAtcLvSelId, "Selected ATC"},
                 {{ListId::PilLVSel, kPilLvSelId, "Selected Pilots"}}) {}

void TSelectedPage::CreateStrip(HWND sheet) {
    selCB_.Create(sheet, kSelCbId, 4, 4, 200, 300, CBS_DROPDOWNLIST | WS_VSCROLL);
    defSelChkb_.Create(sheet, kDefSelChkbId, "Make this the default", 214, 6, 150, 20);
    // Disabled until a file list says it may be used.
    defSelChkb_.SetEnabled(false);
    selDefBbtn_.Create(sheet, kSelDefBbtnId, "Edit Selection Definitions", 374, 3, 170, 25);
    if (files_) ShowSelectionFiles(*files_);
}

void TSelectedPage::Fill(SelectedPage page) {
    page_ = std::move(page);
    // ShowModels gets pointers into page_, which hold until the next Fill replaces it.
    ShowModels({&page_.controllers, &page_.pilots});
}

SummaryText TSelectedPage::Summary(const TNetworkData& data) const {
    return SelectedSummary(data.BookingMode, page_.controllerCount, page_.pilotCount);
}

void TSelectedPage::ShowSelectionFiles(const SelectionFileList& files) {
    // Kept for the page's controls when they are made later.
    files_ = files;
    selCB_.Clear();
    for (const std::string& item : files.items) selCB_.Add(item);
    selCB_.SetSelectedIndex(files.selected);
    defSelChkb_.SetEnabled(files.defaultBoxEnabled);
    defSelChkb_.SetChecked(files.defaultBoxChecked);
}

void TSelectedPage::MarkChosenAsDefault(bool isDefault) {
    const int chosen = selCB_.SelectedIndex();
    if (chosen < 0) return;
    std::vector<std::string> items;
    for (int i = 0; i < selCB_.Count(); ++i) {
        std::string item = selCB_.ItemText(i);
        // An empty item becomes a single space, so item[0] always exists.
        if (item.empty()) item = " ";
        // With isDefault the chosen item gets '*' and every other item a space, leaving one
        // default. Otherwise only the chosen item loses its mark. Example: "*A" and " B" with item
        // 1 chosen become " A" and "*B".
        if (isDefault) item[0] = i == chosen ? '*' : ' ';
        else if (i == chosen) item[0] = ' ';
        items.push_back(std::move(item));
    }
    // The list is refilled with the rewritten items, and the chosen index is selected again.
    selCB_.Clear();
    for (const std::string& item : items) selCB_.Add(item);
    selCB_.SetSelectedIndex(chosen);
}

}  // namespace orvalink
