#include "ui/win32/AirportPage.h"

namespace orvalink {

TAirportPage::TAirportPage()
    : TPlacePage(kAirportPage, "Airport Details", {ListId::AtcLVAirport, kAtcLvAirportId, "ATC"},
                 {{ListId::Pil1LVAirport, kPil1LvAirportId, "Outbound Flights"},
                  {ListId::Pil2LVAirport, kPil2LvAirportId, "Inbound Flights"}}) {}

void TAirportPage::CreateStrip(HWND sheet) {
    airportCB_.Create(sheet, kAirportCbId, 4, 4, 250, 300, CBS_DROPDOWNLIST | WS_VSCROLL);
    airportE_.Create(sheet, kAirportEId, 260, 5, 50, 22);
    buttons_.Create(sheet, kFirstAirportButtonId, 320, 4, 44, 24);
}

void TAirportPage::Fill(AirportPage page) {
    page_ = std::move(page);
    ShowModels({&page_.controllers, &page_.outbound, &page_.inbound});
}

SummaryText TAirportPage::Summary(const TNetworkData& data) const { return page_.Summary(data.BookingMode); }

}  // namespace orvalink
