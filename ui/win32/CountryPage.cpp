#include "ui/win32/CountryPage.h"

namespace orvalink {

TCountryPage::TCountryPage()
    : TPlacePage(kCountryPage, "Country Details", {ListId::AtcLVCountry, kAtcLvCountryId, "ATC"},
                 {{ListId::Pil1LVCountry, kPil1LvCountryId, "Domestic Flights"},
                  {ListId::Pil2LVCountry, kPil2LvCountryId, "International Flights"}}) {}

void TCountryPage::CreateStrip(HWND sheet) {
    countryCB_.Create(sheet, kCountryCbId, 4, 4, 150, 300, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    buttons_.Create(sheet, kFirstCountryButtonId, 160, 4, 60, 24);
}

void TCountryPage::Fill(CountryPage page) {
    page_ = std::move(page);
    ShowModels({&page_.controllers, &page_.domestic, &page_.international});
}

SummaryText TCountryPage::Summary(const TNetworkData& data) const { return page_.Summary(data.BookingMode); }

}  // namespace orvalink
