/*
 * Builds the "Airport Details" page on the shared place-page frame: one ATC list, then outbound
 * and inbound flight lists, under a strip with the airport combo, the code edit, the quick buttons
 * and a METAR row. Fill keeps the new AirportPage model and hands its three row sets to the frame.
 * Sorting and the summary then work on that kept model.
 */
#include "ui/win32/AirportPage.h"

#include "base/TextUtils.h"

namespace orvalink {

TAirportPage::TAirportPage()
    : TPlacePage(kAirportPage, "Airport Details", {ListId::AtcLVAirport, kAtcLvAirportId, "ATC"},
                 {{ListId::Pil1LVAirport, kPil1LvAirportId, "Outbound Flights"},
                  {ListId::Pil2LVAirport, kPil2LvAirportId, "Inbound Flights"}}) {}

void TAirportPage::CreateStrip(HWND sheet) {
    airportCB_.Create(sheet, kAirportCbId, 4, 4, 250, 300, CBS_DROPDOWNLIST | WS_VSCROLL);
    airportE_.Create(sheet, kAirportEId, 260, 5, 50, 22);
    buttons_.Create(sheet, kFirstAirportButtonId, 320, 4, 44, 24);
    metarB_.Create(sheet, kMetarBId, "Get METAR", 4, 32, 150, 24);
    metarB_.SetEnabled(false);  // until data are loaded
    metarM_.Create(sheet, kMetarMId, "", 160, 33, 600, 22);
    metarM_.SetReadOnly(true);
}

void TAirportPage::Arrange(int width, int height, const MainLayoutResult& layout) {
    TPlacePage::Arrange(width, height, layout);
    // The METAR line runs from x 160 to 4 pixels short of the right edge. At 164 wide or less it
    // keeps width 1, so the bounds never go to zero or below. For example, width 800 gives 636.
    metarM_.SetBounds(160, 33, width > 164 ? width - 164 : 1, 22);
}

void TAirportPage::ShowMetarButton(const MetarButtonState& state) {
    metarB_.SetEnabled(state.enabled);
    // An empty caption changes only the enabled state; the button's text and hint stay as they
    // were.
    if (state.caption.empty()) return;
    metarB_.SetText(state.caption);
    metarB_.SetHint(state.hint);
}

void TAirportPage::Fill(AirportPage page) {
    page_ = std::move(page);
    // The report stays while it is the shown airport's.
    if (!page_.airport.empty() && !Contains(metarM_.Text(), page_.airport)) metarM_.SetText("");
    ShowModels({&page_.controllers, &page_.outbound, &page_.inbound});
}

SummaryText TAirportPage::Summary(const TNetworkData& data) const { return page_.Summary(data.BookingMode); }

}  // namespace orvalink
