#include "ui/win32/CountryPage.h"

namespace orvalink {

TCountryPage::TCountryPage()
    : TPlacePage(kCountryPage, "Country Details", {ListId::AtcLVCountry, kAtcLvCountryId, "ATC"},
                 {{ListId::Pil1LVCountry, kPil1LvCountryId, "Domestic Flights"},
                  {ListId::Pil2LVCountry, kPil2LvCountryId, "International Flights"}}) {}

void TCountryPage::CreateStrip(HWND sheet) {
    constexpr int kLeft = 4, kTop = 30, kButtonWidth = 68, kHeight = 27, kPitch = 78;
    countryCB_.Create(sheet, kCountryCbId, 4, 4, 200, 300, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    // Country names in a smaller type, on two lines when they need them
    // ("United Kingdom").
    buttons_.Create(sheet, kFirstCountryButtonId, kLeft, kTop, kButtonWidth, kHeight, kPitch,
                    BS_PUSHBUTTON | BS_MULTILINE);
    buttonFont_.Reset(CreateFontA(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    for (int n = 0; n < TQuickButtonRow::kButtons; ++n) {
        buttons_.Button(n).SetFont(buttonFont_.Get());
        indicators_[static_cast<std::size_t>(n)].CreatePanel(sheet, kLeft + n * kPitch + kButtonWidth + 1, kTop, 7,
                                                             kHeight);
    }
}

void TCountryPage::Fill(CountryPage page) {
    page_ = std::move(page);
    ShowModels({&page_.controllers, &page_.domestic, &page_.international});
}

SummaryText TCountryPage::Summary(const TNetworkData& data) const { return page_.Summary(data.BookingMode); }

}  // namespace orvalink
