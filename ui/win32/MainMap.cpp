/*
 * Builds the top panel's map controls and wires the map page to the details windows, the weather
 * window and the status bar. Wire stores details_, which FlightDetailsMapClick and
 * ShowMapAvailability use, so it must come after the details windows exist. Within this class,
 * only ShowMapAvailability changes whether the map tab is visible. It also adds or removes the
 * flight details' and the weather window's map handlers to match. Views come from a focus and a
 * place, or from the selected pilot rows. ShowMapSheet brings the map tab forward, or repaints it
 * if it is already on show.
 */
#include "ui/win32/MainMap.h"

#include <algorithm>

#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "map/MapRegions.h"
#include "ui/MapSettingsForm.h"
#include "ui/MapSheet.h"
#include "ui/win32/MapUnit.h"
#include "weather/win32/DecMetarUnit.h"

namespace orvalink {

TMainMap::TMainMap(Parts parts) : p_(std::move(parts)) {}

void TMainMap::CreateControls(HWND mainWindow) {
    main_ = mainWindow;
    mapBtn_.Create(mainWindow, kMapBtnId, "Map", 300, 5, 34, 24);
    // The button stays disabled until UpdateMapButton finds data and a visible map tab.
    mapBtn_.SetEnabled(false);
    mapBtn_.onClick = [this] { MapBtnClick(); };
    noMapImg_.Create(mainWindow, kNoMapImgId, "", 338, 5, 24, 24, SS_BITMAP | SS_NOTIFY);
    noMapImg_.SetHint("Map Display is disabled");
    noMapImg_.onClick = [this] { MapDisplaySettings1Click(); };
    // A globe struck through.
    HDC screen = GetDC(nullptr);
    // The screen DC is needed only to make the memory DC, so it is released at once.
    winui::MemoryDc picture(screen, 24, 24);
    ReleaseDC(nullptr, screen);
    if (picture.Valid()) {
        RECT all{0, 0, 24, 24};
        FillRect(picture.Dc(), &all, GetSysColorBrush(COLOR_BTNFACE));
        const winui::Brush sea(CreateSolidBrush(RGB(149, 202, 255)));
        const winui::Pen red(CreatePen(PS_SOLID, 3, RGB(255, 0, 0)));
        {
            const winui::Selection b(picture.Dc(), sea.Get());
            Ellipse(picture.Dc(), 2, 2, 22, 22);
        }
        const winui::Selection p(picture.Dc(), red.Get());
        MoveToEx(picture.Dc(), 4, 4, nullptr);
        LineTo(picture.Dc(), 20, 20);
        // The bitmap is kept as a member, so the handle given to the label stays valid while the
        // label uses it.
        noMapPicture_ = picture.TakeBitmap();
        noMapImg_.SetBitmap(noMapPicture_.Get());
    }
    // The picture stays hidden until ShowMapAvailability finds the map off. If the memory DC could
    // not be made, the label has no picture at all.
    noMapImg_.SetVisible(false);
}

void TMainMap::LoadWorldMap() {
    ShowMapAvailability(p_.pages.Map().LoadWorldMap(p_.programFolder, p_.settings, p_.prompt, p_.topPanelHeight));
}

void TMainMap::Wire(TMainDetails& details) {
    details_ = &details;
    TMapPage& map = p_.pages.Map();
    p_.pages.Places().onShowOnMap = [this](MapFocus focus, const std::string& place) {
        // Returns false and leaves the view unchanged while the map tab is hidden.
        if (!p_.tabs.PageVisible(kMapPage)) return false;
        p_.pages.Map().ShowView(MapFocusRect(focus, place, NetworkData));
        ShowMapSheet();
        return true;
    };
    map.prompt = &p_.prompt;
    map.onPositionText = [this](const std::string& text) { p_.statusBar.SetPanelText(1, text); };
    map.onFlightDetails = [this](int, const std::string& callsign) { details_->ShowFlightDetailsOf(callsign); };
    map.onAtcDetails = [this](int row, const std::string& callsign) {
        details_->Windows().ShowAtcDetailsOfRow(row, callsign);
    };
    map.onMapSettings = [this] { MapDisplaySettings1Click(); };
    map.selectedPilotRows = [this] { return SelectedPilotRows(); };
    TMetarF* metar = p_.weather.Window();
    // Without a weather window, the weather hooks stay unset and the availability call at the end
    // is skipped as well.
    if (!metar) return;
    map.Icons().SetWeatherImages(metar->StationImages());
    // The window pointer itself is captured, so each call reads the current report source and the
    // current station list.
    map.weatherView = [metar] {
        TMapWeatherView view;
        view.source = metar->Retrieval().State.ReportSource;
        view.items = TMapSheet::WeatherItemsOf(metar->Stations().Model);
        return view;
    };
    map.onDecodedMetar = [this, metar](int item, const std::string& station, POINT at, bool openLeft, bool openUp) {
        std::vector<std::string> lines;
        if (!metar->DecodedReportOf(item, lines)) return;
        TDecMetarF popup(station, lines, at.x, at.y, openLeft, openUp);
        popup.RunModal(main_);
    };
    map.onGetWeather = [this] { p_.weather.GetWxBtnClick(); };
    map.onWeatherFilter = [this](bool down) {
        // The filter press is passed on only when MadeWindow returns a window; otherwise it is
        // dropped.
        if (TMetarF* made = p_.weather.MadeWindow()) made->FilterBtn1Click(down);
    };
    map.onWeatherSettings = [this] { p_.weather.SettingsBtnClick(); };
    metar->onFilterChanged = [this](bool down) {
        p_.pages.Map().MapToolBar().SetButtonChecked(TMapPage::kFilterBtn2, down);
    };
    // Now that details_ is set, the tab's current state is run through ShowMapAvailability, so the
    // flight details' map button gets its handler.
    ShowMapAvailability(p_.tabs.PageVisible(kMapPage));
}

void TMainMap::FlightDetailsMapClick() {
    const std::string callsign = details_->Windows().FDetails().Callsign();
    // Rows start at 1 and are bounded both by PilotCount and by the table's last index. For
    // example, PilotCount 10 with 8 entries in PilotData gives min(10, 7) = 7 rows.
    const int rows = std::min(NetworkData.PilotCount, static_cast<int>(NetworkData.PilotData.size()) - 1);
    int row = 0;
    // The loop stops at the first row whose callsign cell matches. Rows too short to hold that
    // cell are skipped.
    for (int r = 1; r <= rows && row == 0; ++r) {
        const auto& cells = NetworkData.PilotData[static_cast<std::size_t>(r)];
        if (cells.size() > static_cast<std::size_t>(pcCallsign) && cells[pcCallsign] == callsign) row = r;
    }
    if (row == 0) return;  // the flight has gone since the window opened
    details_->Windows().FDetails().Hide();
    // The matching row becomes the map mark, and its number as text is passed to
    // GetAirportZoomRect for the view.
    ShowMapMark(row, GetAirportZoomRect(NetworkData, std::to_string(row), 7000));
}

void TMainMap::ShowMapAvailability(bool mapShown) {
    p_.tabs.SetPageVisible(kMapPage, mapShown);
    noMapImg_.SetVisible(!mapShown);
    // The picture stands before the top label while it shows.
    p_.arrange();
    // The flight details offer the map only while there is one.
    if (details_) {
        TFDetails& flight = details_->Windows().FDetails();
        // The handler is cleared first so a hidden map leaves none behind, then set again only
        // when the map shows.
        flight.onMapClick = nullptr;
        if (mapShown) flight.onMapClick = [this] { FlightDetailsMapClick(); };
    }
    TMetarF* metar = p_.weather.Window();
    if (!mapShown && metar) metar->onShowOnMap = nullptr;
    // A weather handler that is already present is kept; one is added only when none is set.
    if (mapShown && metar && !metar->onShowOnMap)
        metar->onShowOnMap = [this](const TWeatherMapList& list) {
            p_.pages.Map().ShowWeather(list);
            ShowMapSheet();
            p_.weather.MainWindowToFront();
        };
}

void TMainMap::MapBtnClick() {
    const int page = p_.tabs.ActivePage();
    TPlaceNavigator& places = p_.pages.Places();
    MapFocus focus = MapFocus::None;
    std::string place;
    // The place is read from the active page before the visibility check. Any page other than
    // these three leaves the focus at None.
    if (page == kCountryPage) {
        focus = MapFocus::Country;
        place = places.Country().CountryCB().SelectedText();
    } else if (page == kFirPage) {
        focus = MapFocus::Fir;
        place = places.Fir().FirE().Text();
    } else if (page == kAirportPage) {
        focus = MapFocus::Airport;
        place = places.Airport().AirportE().Text();
    }
    if (!p_.tabs.PageVisible(kMapPage)) return;
    if (page == kSelectedPage) {
        // The selected flights, each marked.
        NetworkData.MapMark = 50000;
        p_.pages.Map().ShowView(GetSelectedFlightsBounds(NetworkData, SelectedPilotRows(), 0.05));
        ShowMapSheet();
        return;
    }
    if (focus == MapFocus::None) return;
    p_.pages.Map().ShowView(MapFocusRect(focus, place, NetworkData));
    ShowMapSheet();
}

void TMainMap::UpdateMapButton(int page, const std::string& topLabel) {
    // All three must hold: CurrentNetwork is non-zero, the map tab is visible, and the page is
    // either one from country to airport or the selected page with at least one pilot.
    const bool focus = NetworkData.CurrentNetwork != 0 && p_.tabs.PageVisible(kMapPage) &&
                       ((page >= kCountryPage && page <= kAirportPage) ||
                        (page == kSelectedPage && !p_.pages.Selected().Model().pilots.Empty()));
    mapBtn_.SetEnabled(focus);
    // The hint puts the top label in brackets on a second line. A disabled button gets an empty
    // hint, and the hint is switched off.
    mapBtn_.SetHint(focus ? "Focus map on currently displayed data\r\n(" + topLabel + ")" : std::string());
    mapBtn_.SetHintEnabled(focus);
}

std::vector<int> TMainMap::SelectedPilotRows() {
    std::vector<int> rows;
    for (const ListItem& item : p_.pages.Selected().Model().pilots.Items()) rows.push_back(item.row);
    return rows;
}

void TMainMap::ShowMapSheet() {
    if (!p_.tabs.PageVisible(kMapPage)) return;
    if (p_.tabs.ActivePage() == kMapPage) {
        p_.pages.Map().Repaint();
        return;
    }
    p_.tabs.SetActivePage(kMapPage);
    // The tab switch comes first, then sheetShow runs for the map page. No repaint is made on this
    // path.
    p_.sheetShow(kMapPage);
}

void TMainMap::ShowMapMark(int mark, const TMapRect& view) {
    // The mark and the view are set before the visibility check, so they change even while the map
    // tab is hidden.
    NetworkData.MapMark = mark;
    p_.pages.Map().MapSheet().View().SetView(view);
    if (!p_.tabs.PageVisible(kMapPage)) return;  // no map this run
    if (p_.tabs.ActivePage() != kMapPage) {
        p_.tabs.SetActivePage(kMapPage);
        p_.sheetShow(kMapPage);
    }
    // The map is repainted on both paths here, unlike ShowMapSheet, which does not repaint after
    // it switches tabs.
    p_.pages.Map().Repaint();
}

void TMainMap::MapDisplaySettings1Click() {
    TMapPage& map = p_.pages.Map();
    TSettings& settings = p_.settings;
    std::vector<std::string> regions = map.MapSheet().Regions();
    // When the sheet has no regions, a list is built from the country names.
    if (regions.empty()) regions = BuildMapRegionList(CountryNames);
    TMapF dialog(LoadMapSettingsForm(settings, regions, map.MapSheet().Layers().ToString(),
                                     map.MapSheet().Display().font, map.ChosenRegion(),
                                     settings.QuickButtonCountries[0]),
                 map.Icons().ToolbarImages().Handle(), p_.help);
    if (onMapSettings) onMapSettings(dialog);
    if (dialog.RunModal(main_) != IDOK) return;
    // This is read before the form is stored, because storing the form may change EnableMap.
    const bool wasEnabled = settings.EnableMap != 0;
    const TMapSettingsOutcome outcome = StoreMapSettingsForm(dialog.Form(), settings);
    map.ApplySettings(settings, false);
    // The view moves to the overview only when the map was enabled, is now disabled and is the
    // page on show.
    if (wasEnabled && outcome.disabled && p_.tabs.ActivePage() == kMapPage) {
        p_.tabs.SetActivePage(kOverviewPage);
        p_.sheetShow(kOverviewPage);
    }
    if (outcome.enableChanged)
        ShowMapAvailability(map.LoadWorldMap(p_.programFolder, settings, p_.prompt, p_.topPanelHeight));
    if (p_.tabs.PageVisible(kMapPage) && p_.tabs.ActivePage() == kMapPage) map.Repaint();
}

}  // namespace orvalink
