/*
 * Sets up the FIR page on TPlacePage with one ATC list and one flights list, builds its control
 * strip, and keeps the page model that fills, sorts and summarises them.
 */
#include "ui/win32/FirPage.h"

namespace orvalink {

TFirPage::TFirPage()
    : TPlacePage(kFirPage, "FIR/ARTCC Details", {ListId::AtcLVFir, kAtcLvFirId, "ATC"},
                 {{ListId::PilLVFir, kPilLvFirId, "Flights"}}) {}

void TFirPage::CreateStrip(HWND sheet) {
    firCB_.Create(sheet, kFirCbId, 4, 4, 230, 300, CBS_DROPDOWNLIST | WS_VSCROLL);
    firE_.Create(sheet, kFirEId, 240, 5, 50, 22);
    buttons_.Create(sheet, kFirstFirButtonId, 300, 4, 46, 24);
}

void TFirPage::Fill(FirPage page) {
    // Stored first, because ShowModels is given pointers into page_ rather than into the argument.
    page_ = std::move(page);
    ShowModels({&page_.controllers, &page_.flights});
}

SummaryText TFirPage::Summary(const TNetworkData& data) const { return page_.Summary(data.BookingMode); }

}  // namespace orvalink
