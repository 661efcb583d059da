// "Customize Country Buttons": the country, FIR and airport of each of the
// ten quick-button triples. Each FIR and airport edit is checked when it is
// left and every row again on OK; nothing is written to disk here.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/Help.h"
#include "base/Prompt.h"
#include "data/Settings.h"
#include "ui/win32/CodeEdit.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"

namespace orvalink {

class TButtonsF : public winui::Dialog {
public:
    using Texts = std::array<std::string, kQuickButtonCount>;
    enum : int { kFirstComboId = 300, kFirstFirEditId = 320, kFirstAirportEditId = 340, kDefaultsId = 360,
                 kHelpId, kCodesId };

    // help: the help button and F1 open its topic 9.
    TButtonsF(IPrompt& prompt, IHelp& help, Texts countries, Texts firs, Texts airports);

    // The triples as the dialog left them, and whether OK changed any.
    const Texts& Countries() const { return countries_; }
    const Texts& Firs() const { return firs_; }
    const Texts& Airports() const { return airports_; }
    bool Changed() const { return changed_; }
    // Opens the ICAO codes browser over the dialog; set before it runs (the
    // button is offered only then).
    std::function<void()> onIcaoCodes;
    winui::Button& CodesButton() { return codes_; }

    // Rows, for tests: 0-9.
    winui::ComboBox& CountryCombo(int row) { return rows_[static_cast<std::size_t>(row)].country; }
    TCodeEdit& FirEdit(int row) { return rows_[static_cast<std::size_t>(row)].fir; }
    TCodeEdit& AirportEdit(int row) { return rows_[static_cast<std::size_t>(row)].airport; }
    std::string FirNameText(int row) const { return rows_[static_cast<std::size_t>(row)].firName.Text(); }
    std::string AirportNameText(int row) const { return rows_[static_cast<std::size_t>(row)].airportName.Text(); }
    // The flag image shown beside the row's country, -1 for none.
    int FlagShown(int row) const { return rows_[static_cast<std::size_t>(row)].flagShown; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    struct Row {
        winui::Label number, firName, airportName, flag;
        winui::Bitmap flagPicture;
        int flagShown = -1;
        winui::ComboBox country;
        TCodeEdit fir, airport;
    };
    std::string RowCountry(int row) const;
    void ShowFlag(int row);
    // Checks an edit; false after the error (focus back on the edit).
    bool CheckFir(int row, bool clearAirport);
    bool CheckAirport(int row);
    void EditLeft(int row, bool fir, HWND next);
    void CountryChosen(int row);
    void SetDefaults();
    void ShowHelp();
    bool AcceptAll();

    IPrompt& prompt_;
    IHelp& help_;
    Texts countries_, firs_, airports_;
    bool changed_ = false;
    bool checking_ = false;  // a check's message box or focus move is under way
    std::vector<std::string> countryList_;
    std::array<Row, kQuickButtonCount> rows_;
    winui::Label headers_[4];
    winui::Button ok_, cancel_, defaults_, helpBtn_, codes_;
};

}  // namespace orvalink
