// "Airport Details": the controllers, outbound and inbound flights of the
// airport in AirportE, with the airport combo, the code edit and the ten
// airport quick buttons.
#pragma once

#include "ui/PlacePages.h"
#include "ui/win32/CodeEdit.h"
#include "ui/win32/PlacePage.h"
#include "ui/win32/QuickButtonRow.h"

namespace orvalink {

class TAirportPage : public TPlacePage {
public:
    enum : int { kAtcLvAirportId = 1206, kPil1LvAirportId, kPil2LvAirportId, kAirportCbId = 1214, kAirportEId,
                 kFirstAirportButtonId = 1240 };
    TAirportPage();
    void Fill(AirportPage page);
    const AirportPage& Model() const { return page_; }
    SummaryText Summary(const TNetworkData& data) const override;

    winui::ComboBox& AirportCB() { return airportCB_; }
    TCodeEdit& AirportE() { return airportE_; }
    TQuickButtonRow& AirportButtons() { return buttons_; }

protected:
    void CreateStrip(HWND sheet) override;
    int AtcBoxHeight(const MainLayoutResult& layout) const override { return layout.atcGB3Height; }
    int FirstFlightsWidth(const MainLayoutResult& layout) const override { return layout.pilGB2Width; }
    void SortModel(ListId list, int column, const TNetworkData& data) override { page_.SortBy(list, column, data); }

private:
    AirportPage page_;
    winui::ComboBox airportCB_;
    TCodeEdit airportE_;
    TQuickButtonRow buttons_;
};

}  // namespace orvalink
