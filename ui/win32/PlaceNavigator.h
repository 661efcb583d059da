// Ties the three place pages to the place selections: the quick buttons, the
// combos, the code edits and the overview tree all go through one
// PlaceSelection, whose state is copied into the controls before the pages
// are refilled and shown. Also runs the "Customize Country Buttons" dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Help.h"
#include "base/Prompt.h"
#include "data/DataEvents.h"
#include "data/Settings.h"
#include "ui/PlaceNavigation.h"
#include "ui/win32/AirportPage.h"
#include "ui/win32/AllControllersPage.h"
#include "ui/win32/AllPilotsPage.h"
#include "ui/win32/CountryPage.h"
#include "ui/win32/FirPage.h"
#include "winui/TreeView.h"

namespace orvalink {

class TPlaceNavigator {
public:
    struct Parts {
        TCountryPage& country;
        TFirPage& fir;
        TAirportPage& airport;
        const TControllersPage& controllers;
        const TPilotsPage& pilots;
        winui::TreeView& overview;
        IPrompt& prompt;
        IDataProcessingView& view;
        IHelp& help;
        // Shows and focuses a page with its summary.
        std::function<void(int page)> showPage;
        // The airport page's METAR button for an airport, as the network
        // and the activity on hand allow.
        std::function<MetarButtonState(const std::string& airport)> metarButton;
    };
    TPlaceNavigator(Parts parts, TSettings& settings);

    // The buttons' captions and hints from the settings (start-up, and after
    // the dialog changed them); a warning for each unknown country. A page
    // made later gets them through ShowQuickButtons.
    void SetupQuickButtons();
    void ShowQuickButtons(const TPageView& page);
    // After every load: indicators, combos, and the three pages.
    void AfterLoad();
    // "All airports in list" changed: the airport combo and page follow.
    void AirportListModeChanged();
    // "Customize Country Buttons".
    void CustomizeButtons(HWND owner);
    // The FIR and airport quick buttons while a transfer runs.
    void SetQuickButtonsLocked(bool locked);
    // An airport link of the flight details window.
    void ShowAirport(const std::string& code);
    // Opens the ICAO codes browser from the button dialog; none: the dialog
    // offers no such button.
    std::function<void()> onIcaoCodes;

    // A Shift-click's place shown on the map; false when the map is off (the
    // place's page then stands in).
    std::function<bool(MapFocus focus, const std::string& place)> onShowOnMap;

    const PlaceSelection& Selection() const { return selection_; }
    TCountryPage& Country() { return parts_.country; }
    TFirPage& Fir() { return parts_.fir; }
    TAirportPage& Airport() { return parts_.airport; }

private:
    void Wire();
    // A change of place: the place's page changes in one picture, its
    // lists with the header and status panel above them.
    void Apply(const NavigationResult& result);
    void ApplyNow(const NavigationResult& result);
    // The place pages' lists that are made.
    std::vector<HWND> PlaceLists();
    void ShowChoices();
    void FillPages(bool country, bool fir, bool airport);
    void SetIndicators();
    // Enter in a code edit: a wrong code gets the message and the focus back.
    void CodeEntered(TCodeEdit& edit, bool fir);
    // Leaving a code edit: a wrong code gets the message and the focus back
    // (once: not when the focus went to the message box or another program).
    void CodeLeft(TCodeEdit& edit, HWND next);
    // False (after the message) for a code of the wrong length.
    bool CheckCode(TCodeEdit& edit);
    void OverviewNodeClicked(HTREEITEM node);

    Parts parts_;
    TSettings& settings_;
    PlaceSelection selection_;
    std::optional<QuickButtonSetup> looks_;  // none before start-up set them
    bool dataShown_ = false;
    bool filling_ = false;
    bool checking_ = false;  // a code check's message or focus move is under way
};

}  // namespace orvalink
