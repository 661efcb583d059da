// "ICAO Codes": looks codes and names up in the reference database. The
// Search page finds countries, registration prefixes, airlines, control
// positions, UIRs and airports by code or by a piece of a name and describes
// the chosen one with its flag or airline logo (a click on the logo opens the
// airline's website); the Browse page walks from a country to its FIRs and
// airports. "Locate on map display" ends the window with a map mark and the
// view that shows it. Created when opened, shown modally and freed.
#pragma once

#include <string>
#include <vector>

#include "base/Help.h"
#include "base/Shell.h"
#include "ui/CodesBrowser.h"
#include "ui/win32/CodeEdit.h"
#include "ui/win32/PageView.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"
#include "winui/TabControl.h"

namespace orvalink {

class TCodesF : public winui::Dialog {
public:
    enum : int {
        kPageControlId = 2301, kCodeEdtBxId, kTextEdtBxId, kResultsLstBxId, kDetailsMmId, kImage1Id, kMapBtnId,
        kCountryCbBxId, kFirLstBxId, kAirportLstBxId, kBrowseMmId, kImage2Id, kMapBtn1Id,
    };
    enum : int { kSearchPage = 0, kBrowsePage = 1 };

    // shell: opens the websites (none: links do nothing); help: F1 opens
    // its topic.
    TCodesF(IShell* shell, std::string programFolder, IHelp& help)
        : shell_(shell), programFolder_(std::move(programFolder)), help_(help) {}

    // After a map button ended the window: its result is the mark (above
    // 9999) and this is the view to show.
    const TMapRect& MapView() const { return mapView_; }

    // The handlers, as the controls call them.
    void CodeEdtBxEnter();
    void TextEdtBxEnter();
    void ResultsLstBxClick();
    void CountryCbBxChange();
    void FirLstBxClick();
    void AirportLstBxClick();
    void Image1Click();
    // A website menu item chosen (its caption).
    void CodesWebsiteItemClick(const std::string& caption);
    void MapBtnClick(bool browse);

    // What tests read back.
    winui::TabControl& PageControl() { return pageControl_; }
    TCodeEdit& CodeEdtBx() { return codeEdtBx_; }
    TCodeEdit& TextEdtBx() { return textEdtBx_; }
    winui::ListBox& ResultsLstBx() { return resultsLstBx_; }
    winui::MultiLineEdit& DetailsMm() { return detailsMm_; }
    winui::Label& Image1() { return image1_; }
    winui::Button& MapBtn() { return mapBtn_; }
    winui::ComboBox& CountryCbBx() { return countryCbBx_; }
    winui::ListBox& FirLstBx() { return firLstBx_; }
    winui::ListBox& AirportLstBx() { return airportLstBx_; }
    winui::MultiLineEdit& BrowseMm() { return browseMm_; }
    winui::Label& Image2() { return image2_; }
    winui::Button& MapBtn1() { return mapBtn1_; }
    // The picture on show in Image1: none, a flag image, a logo.
    TCodePicture Image1Picture() const { return image1Picture_; }
    const std::vector<TCodeResult>& Results() const { return results_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool OnDialogKey(const MSG& key) override { return pageControl_.TurnPageByKey(key); }
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void CreateSearchPage();
    void CreateBrowsePage();
    void ShowPage(int page);
    void ShowResults(std::vector<TCodeResult> results);
    void ShowFlag(winui::Label& image, winui::Bitmap& bitmap, int flagImage);
    void FillAirportList();
    void ShowDetails();
    const TBrowseItem* SelectedFir() const;
    const TBrowseItem* SelectedAirport() const;

    IShell* shell_;
    std::string programFolder_;
    IHelp& help_;
    TMapRect mapView_;
    std::vector<TCodeResult> results_;
    std::vector<TBrowseItem> firs_, airports_;
    std::vector<std::string> websites_;
    TCodePicture image1Picture_ = TCodePicture::None;

    winui::TabControl pageControl_;
    TSheet searchSheet_, browseSheet_;
    // Search page.
    winui::Label codeLbl_, textLbl_, resultsLbl_, detailsLbl_;
    TCodeEdit codeEdtBx_, textEdtBx_;
    winui::ListBox resultsLstBx_;
    winui::MultiLineEdit detailsMm_;
    winui::Label image1_;
    winui::Bitmap picture1_;
    winui::Button mapBtn_;
    // Browse page.
    winui::Label countryLbl_, firLbl_, airportLbl_;
    winui::ComboBox countryCbBx_;
    winui::ListBox firLstBx_, airportLstBx_;
    winui::MultiLineEdit browseMm_;
    winui::Label image2_;
    winui::Bitmap picture2_;
    winui::Button mapBtn1_;
};

}  // namespace orvalink
