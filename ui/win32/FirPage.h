// "FIR/ARTCC Details": the controllers and flights of the FIR or UIR in FirE,
// with the FIR combo, the code edit and the ten FIR quick buttons.
#pragma once

#include "ui/PlacePages.h"
#include "ui/win32/CodeEdit.h"
#include "ui/win32/PlacePage.h"
#include "ui/win32/QuickButtonRow.h"

namespace orvalink {

class TFirPage : public TPlacePage {
public:
    enum : int { kAtcLvFirId = 1204, kPilLvFirId, kFirCbId = 1212, kFirEId, kFirstFirButtonId = 1230 };
    TFirPage();
    void Fill(FirPage page);
    const FirPage& Model() const { return page_; }
    SummaryText Summary(const TNetworkData& data) const override;

    winui::ComboBox& FIRCB() { return firCB_; }
    TCodeEdit& FirE() { return firE_; }
    TQuickButtonRow& FirButtons() { return buttons_; }

protected:
    void CreateStrip(HWND sheet) override;
    int AtcBoxHeight(const MainLayoutResult& layout) const override { return layout.atcGB4Height; }
    void SortModel(ListId list, int column, const TNetworkData& data) override { page_.SortBy(list, column, data); }

private:
    FirPage page_;
    winui::ComboBox firCB_;
    TCodeEdit firE_;
    TQuickButtonRow buttons_;
};

}  // namespace orvalink
