/*
 * Shows the "Country Details" page: TPlacePage gets the ATC list and the domestic and
 * international flights lists, and this class adds a strip with a sorted country combo and a row
 * of owner-drawn country buttons, each followed by a narrow indicator panel. Fill stores the page
 * model and hands its three lists to ShowModels; Summary and sorting read that same stored model.
 */
#include "ui/win32/CountryPage.h"

#include "ui/win32/FlagImages.h"

namespace orvalink {

TCountryPage::TCountryPage()
    : TPlacePage(kCountryPage, "Country Details", {ListId::AtcLVCountry, kAtcLvCountryId, "ATC"},
                 {{ListId::Pil1LVCountry, kPil1LvCountryId, "Domestic Flights"},
                  {ListId::Pil2LVCountry, kPil2LvCountryId, "International Flights"}}) {}

void TCountryPage::CreateStrip(HWND sheet) {
    // Each button is 68 wide at a 78 pitch, leaving room for a 7-wide indicator 1 pixel to its
    // right, e.g. button 1 starts at x 82 and its indicator at 151.
    constexpr int kLeft = 4, kTop = 30, kButtonWidth = 68, kHeight = 27, kPitch = 78;
    countryCB_.Create(sheet, kCountryCbId, 4, 4, 200, 300, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    // Flags; a country's name, in a smaller type, only where its image has no picture.
    FlagImages().FillPictures(flagPictures_);
    buttons_.Create(sheet, kFirstCountryButtonId, kLeft, kTop, kButtonWidth, kHeight, kPitch, BS_OWNERDRAW);
    // A negative height asks for a character height of 10 pixels.
    buttonFont_.Reset(CreateFontA(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    for (int n = 0; n < TQuickButtonRow::kButtons; ++n) {
        buttons_.Button(n).SetFont(buttonFont_.Get());
        indicators_[static_cast<std::size_t>(n)].CreatePanel(sheet, kLeft + n * kPitch + kButtonWidth + 1, kTop, 7,
                                                             kHeight);
    }
}

void TCountryPage::SetCountryButton(int button, const std::string& country, int flagImage, const std::string& hint) {
    // A flag is drawn only when the image has a picture and its index lies inside the loaded image
    // list; otherwise the button shows the country's name and image index -1.
    const bool picture = FlagImages().HasPicture(flagImage) && flagImage < flagPictures_.Count();
    buttons_.SetLook(button, picture ? "" : country, hint);
    buttons_.SetPicture(button, flagPictures_.Handle(), picture ? flagImage : -1);
}

void TCountryPage::Fill(CountryPage page) {
    page_ = std::move(page);
    ShowModels({&page_.controllers, &page_.domestic, &page_.international});
}

SummaryText TCountryPage::Summary(const TNetworkData& data) const { return page_.Summary(data.BookingMode); }

}  // namespace orvalink
