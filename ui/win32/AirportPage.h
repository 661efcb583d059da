// "Airport Details": the controllers, outbound and inbound flights of the
// airport in AirportE, with the airport combo, the code edit, the ten
// airport quick buttons and the airport's METAR ("Get METAR" and its line).
#pragma once

#include "ui/PlacePages.h"
#include "ui/win32/CodeEdit.h"
#include "ui/win32/PlacePage.h"
#include "ui/win32/QuickButtonRow.h"

namespace orvalink {

class TAirportPage : public TPlacePage {
public:
    enum : int { kAtcLvAirportId = 1206, kPil1LvAirportId, kPil2LvAirportId, kAirportCbId = 1214, kAirportEId,
                 kFirstAirportButtonId = 1240, kMetarBId = 1250, kMetarMId };
    TAirportPage();
    void Fill(AirportPage page);
    const AirportPage& Model() const { return page_; }
    SummaryText Summary(const TNetworkData& data) const override;

    winui::ComboBox& AirportCB() { return airportCB_; }
    TCodeEdit& AirportE() { return airportE_; }
    TQuickButtonRow& AirportButtons() { return buttons_; }
    winui::Button& MetarB() { return metarB_; }
    std::string MetarText() const { return metarM_.Text(); }
    void SetMetarText(const std::string& text) { metarM_.SetText(text); }
    void ShowMetarButton(const MetarButtonState& state);
    void Arrange(int width, int height, const MainLayoutResult& layout) override;

protected:
    void CreateStrip(HWND sheet) override;
    // The combo, edit and buttons above the METAR row.
    int StripHeight() const override { return 2 * kStripHeight - 4; }
    int AtcBoxHeight(const MainLayoutResult& layout) const override { return layout.atcGB3Height; }
    int FirstFlightsWidth(const MainLayoutResult& layout) const override { return layout.pilGB2Width; }
    void SortModel(ListId list, int column, const TNetworkData& data) override { page_.SortBy(list, column, data); }

private:
    AirportPage page_;
    winui::ComboBox airportCB_;
    TCodeEdit airportE_;
    TQuickButtonRow buttons_;
    winui::Button metarB_;
    winui::Edit metarM_;
};

}  // namespace orvalink
