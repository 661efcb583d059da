#include "ui/win32/CountryPage.h"

namespace orvalink {

TCountryPage::TCountryPage()
    : TPlacePage(kCountryPage, "Country Details", {ListId::AtcLVCountry, kAtcLvCountryId, "ATC"},
                 {{ListId::Pil1LVCountry, kPil1LvCountryId, "Domestic Flights"},
                  {ListId::Pil2LVCountry, kPil2LvCountryId, "International Flights"}}) {}

void TCountryPage::CreateStrip(HWND sheet) {
    constexpr int kLeft = 4, kTop = 32, kButtonWidth = 68, kPitch = 78;
    countryCB_.Create(sheet, kCountryCbId, 4, 4, 200, 300, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    buttons_.Create(sheet, kFirstCountryButtonId, kLeft, kTop, kButtonWidth, 24, kPitch);
    for (int n = 0; n < TQuickButtonRow::kButtons; ++n)
        indicators_[static_cast<std::size_t>(n)].CreatePanel(sheet, kLeft + n * kPitch + kButtonWidth + 1, kTop, 7,
                                                             24);
}

void TCountryPage::Fill(CountryPage page) {
    page_ = std::move(page);
    ShowModels({&page_.controllers, &page_.domestic, &page_.international});
}

SummaryText TCountryPage::Summary(const TNetworkData& data) const { return page_.Summary(data.BookingMode); }

}  // namespace orvalink
