// "Gauge Settings": switches the exchange with the gauge module on or off,
// names the simulator's folder and sets the gauge's start-up network, its
// reload on a move and the LAN arrangement. The launcher fills it from the
// settings and stores the values back on OK.
#pragma once

#include <string>

#include "base/FolderDialog.h"
#include "base/Help.h"
#include "base/Prompt.h"
#include "simlink/GaugeDialog.h"
#include "winui/Control.h"
#include "winui/Dialog.h"

namespace orvalink {

class TGaugeF : public winui::Dialog {
public:
    enum : int {
        kOKButtonId = IDOK, kCancelButtonId = IDCANCEL,
        kGaugeCBId = 601, kGaugePathEBId, kGaugePathBtnId, kGaugeMoveCBId, kGaugeNetCbBxId,
        kLanFsRdGrpId, kLanFsSameId, kLanFsDifferentId, kLanRwRdGrpId, kLanRwProgramId, kLanRwSimulatorId,
        kBitBtn1Id, kPathLblId, kMoveLblId, kNetLblId,
    };

    // help: opened at the dialog's context by F1 and the help button.
    TGaugeF(IPrompt& prompt, IFolderDialog& folders, IHelp& help, TGaugeDialogValues values)
        : prompt_(prompt), folders_(folders), help_(help), initial_(std::move(values)) {}

    // The values the controls hold.
    TGaugeDialogValues Values() const;
    // The values confirmed by OK (the controls are gone once the dialog ran).
    const TGaugeDialogValues& Chosen() const { return chosen_; }

    // The handlers, also for tests driving a modeless dialog.
    void GaugeCBClick();
    void LanFsRdGrpClick() { GaugeCBClick(); }
    void GaugePathBtnClick();
    // OK: ends the dialog unless the path is not a simulator's folder.
    void OKButtonClick();

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void ShowHelp();

    IPrompt& prompt_;
    IFolderDialog& folders_;
    IHelp& help_;
    TGaugeDialogValues initial_;
    TGaugeDialogValues chosen_;
    winui::GroupBox gaugeGroup_, lanGroup_, lanFsRdGrp_, lanRwRdGrp_;
    winui::CheckBox gaugeCB_, gaugeMoveCB_;
    winui::Label pathLbl_, moveLbl_, netLbl_;
    winui::Edit gaugePathEB_;
    winui::ComboBox gaugeNetCbBx_;
    winui::RadioButton lanFsSame_, lanFsDifferent_, lanRwProgram_, lanRwSimulator_;
    winui::Button gaugePathBtn_, okButton_, cancelButton_, bitBtn1_;
};

}  // namespace orvalink
