// "Country Details": the chosen country's controllers, domestic and
// international flights, with the country combo and the ten country buttons.
#pragma once

#include <array>

#include "ui/PlacePages.h"
#include "ui/win32/IndicatorPanel.h"
#include "ui/win32/PlacePage.h"
#include "ui/win32/QuickButtonRow.h"
#include "winui/Gdi.h"
#include "winui/ImageList.h"

namespace orvalink {

class TCountryPage : public TPlacePage {
public:
    enum : int { kAtcLvCountryId = 1201, kPil1LvCountryId, kPil2LvCountryId, kCountryCbId = 1211,
                 kFirstCountryButtonId = 1220 };
    TCountryPage();
    void Fill(CountryPage page);
    const CountryPage& Model() const { return page_; }
    SummaryText Summary(const TNetworkData& data) const override;

    winui::ComboBox& CountryCB() { return countryCB_; }
    TQuickButtonRow& CountryButtons() { return buttons_; }
    TIndicatorPanel& Indicator(int button) { return indicators_[static_cast<std::size_t>(button)]; }
    // Shows a country on a country button: its flag image (a flag or its
    // letter), its name only when the image has no picture.
    void SetCountryButton(int button, const std::string& country, int flagImage, const std::string& hint);

protected:
    void CreateStrip(HWND sheet) override;
    // The combo above a row of buttons wide enough for the country names.
    int StripHeight() const override { return 2 * kStripHeight - 4; }
    int AtcBoxHeight(const MainLayoutResult& layout) const override { return layout.atcGB2Height; }
    int FirstFlightsWidth(const MainLayoutResult& layout) const override { return layout.pilGB1Width; }
    void SortModel(ListId list, int column, const TNetworkData& data) override { page_.SortBy(list, column, data); }

private:
    CountryPage page_;
    winui::ComboBox countryCB_;
    TQuickButtonRow buttons_;
    winui::Font buttonFont_;
    winui::ImageList flagPictures_;
    std::array<TIndicatorPanel, TQuickButtonRow::kButtons> indicators_;
};

}  // namespace orvalink
