/*
 * Builds the Gauge Settings dialog in code. OnInit creates and places the controls, fills them
 * from initial_ (the values the launcher passed) and wires the handlers. Values reads them back.
 * GaugeCBClick derives which controls are enabled from the current values through
 * GaugeDialogEnabling; the gauge check box, the reload check box and both FS radio buttons call
 * it. OK, by its button or by Enter, checks the values with GaugeDialogMayClose and stores them in
 * chosen_ before ending the dialog, because Chosen is read after the controls are gone.
 */
#include "simlink/win32/GaugesUnit.h"

#include <initializer_list>

namespace orvalink {
namespace {

// The client size; the group widths and the button row are computed from it.
constexpr int kWidth = 460;
constexpr int kHeight = 330;

}  // namespace

winui::Dialog::Layout TGaugeF::GetLayout() const {
    Layout layout;
    layout.caption = "Gauge Settings";
    layout.clientWidth = kWidth;
    layout.clientHeight = kHeight;
    return layout;
}

bool TGaugeF::OnInit() {
    HWND self = Handle();
    // The two outer group boxes take id 0: no handler refers to them.
    gaugeGroup_.Create(self, 0, " Orvalink Gauge ", 8, 6, kWidth - 16, 150);
    gaugeCB_.Create(self, kGaugeCBId, "Enable communication with the gauge", 20, 24, 300, 18);
    pathLbl_.Create(self, kPathLblId, "Flight Simulator Path : ", 20, 50, 130, 16);
    gaugePathEB_.Create(self, kGaugePathEBId, initial_.Path, 150, 47, kWidth - 206, 21);
    gaugePathBtn_.Create(self, kGaugePathBtnId, "...", kWidth - 50, 46, 26, 23);
    gaugeMoveCB_.Create(self, kGaugeMoveCBId, "Reload data when Flight Simulator starts", 20, 78, 320, 18);
    moveLbl_.Create(self, kMoveLblId, "and when aircraft is repositioned", 37, 96, 300, 16);
    netLbl_.Create(self, kNetLblId, "Default network at start-up:", 20, 124, 160, 16);
    gaugeNetCbBx_.Create(self, kGaugeNetCbBxId, 185, 120, 120, 120);
    // The entry order defines NetworkIndex: 0 VATSIM, 1 IVAO, 2 Custom.
    for (const char* network : {"VATSIM", "IVAO", "Custom"}) gaugeNetCbBx_.Add(network);

    lanGroup_.Create(self, 0, " LAN / WideFS configuration ", 8, 164, kWidth - 16, 118);
    lanFsRdGrp_.Create(self, kLanFsRdGrpId, "FS and Orvalink are running : ", 18, 182, 190, 90);
    lanFsSame_.Create(self, kLanFsSameId, "on the same computer", 28, 204, 175, 18, true);
    lanFsDifferent_.Create(self, kLanFsDifferentId, "on different computers", 28, 230, 175, 18);
    lanRwRdGrp_.Create(self, kLanRwRdGrpId, "Roger Wilco/TeamSpeak is running : ", 216, 182, kWidth - 234, 90);
    lanRwProgram_.Create(self, kLanRwProgramId, "on the computer Orvalink runs", 226, 204, kWidth - 248, 18, true);
    lanRwSimulator_.Create(self, kLanRwSimulatorId, "on the computer FS runs", 226, 230, kWidth - 248, 18);

    // Three 80-wide buttons with 10 between them take 260 in all, so (460 - 260) / 2 = 100 centres
    // the row, at x 100, 190 and 280.
    okButton_.Create(self, kOKButtonId, "OK", (kWidth - 260) / 2, kHeight - 36, 80, 26, BS_DEFPUSHBUTTON);
    cancelButton_.Create(self, kCancelButtonId, "Cancel", (kWidth - 260) / 2 + 90, kHeight - 36, 80, 26);
    bitBtn1_.Create(self, kBitBtn1Id, "&Help", (kWidth - 260) / 2 + 180, kHeight - 36, 80, 26);

    gaugeCB_.SetChecked(initial_.GaugeEnabled);
    gaugeMoveCB_.SetChecked(initial_.ReloadOnMove);
    // The radio pairs below check a single button each; any nonzero index picks the second one.
    gaugeNetCbBx_.SetSelectedIndex(initial_.NetworkIndex);
    (initial_.LanFsIndex != 0 ? lanFsDifferent_ : lanFsSame_).SetChecked(true);
    (initial_.LanRwIndex != 0 ? lanRwSimulator_ : lanRwProgram_).SetChecked(true);

    gaugeCB_.onClick = [this] { GaugeCBClick(); };
    gaugeMoveCB_.onClick = [this] { GaugeCBClick(); };
    // The chained assignment gives both FS radio buttons the same handler.
    lanFsSame_.onClick = lanFsDifferent_.onClick = [this] { LanFsRdGrpClick(); };
    gaugePathBtn_.onClick = [this] { GaugePathBtnClick(); };
    okButton_.onClick = [this] { OKButtonClick(); };
    bitBtn1_.onClick = [this] { ShowHelp(); };
    // The controls start as the handlers would leave them.
    GaugeCBClick();
    return true;
}

TGaugeDialogValues TGaugeF::Values() const {
    TGaugeDialogValues values;
    values.GaugeEnabled = gaugeCB_.Checked();
    values.Path = gaugePathEB_.Text();
    values.ReloadOnMove = gaugeMoveCB_.Checked();
    // No selection (-1) reads as 0, VATSIM.
    values.NetworkIndex = gaugeNetCbBx_.SelectedIndex() < 0 ? 0 : gaugeNetCbBx_.SelectedIndex();
    // Only the second button of each pair is tested, so a pair with neither checked reads as 0.
    values.LanFsIndex = lanFsDifferent_.Checked() ? 1 : 0;
    values.LanRwIndex = lanRwSimulator_.Checked() ? 1 : 0;
    return values;
}

void TGaugeF::GaugeCBClick() {
    const TGaugeDialogValues values = Values();
    // All values are read, but only GaugeEnabled and LanFsIndex go into the enabling.
    const TGaugeDialogEnabling enabling = GaugeDialogEnabling(values.GaugeEnabled, values.LanFsIndex);
    for (winui::Control* control : std::initializer_list<winui::Control*>{
             &gaugePathEB_, &gaugePathBtn_, &gaugeMoveCB_, &gaugeNetCbBx_, &pathLbl_, &moveLbl_, &netLbl_,
             &lanFsRdGrp_, &lanFsSame_, &lanFsDifferent_})
        control->SetEnabled(enabling.GaugeControls);
    for (winui::Control* control :
         std::initializer_list<winui::Control*>{&lanRwRdGrp_, &lanRwProgram_, &lanRwSimulator_})
        control->SetEnabled(enabling.VoiceGroup);
}

void TGaugeF::GaugePathBtnClick() {
    std::string folder;
    // The path changes only when the folder dialog returns true; cancelling keeps the typed text.
    if (folders_.ChooseFolder(kGaugeFolderCaption, folder)) gaugePathEB_.SetText(folder);
}

void TGaugeF::OKButtonClick() {
    std::string warning;
    const TGaugeDialogValues values = Values();
    // On failure the dialog stays open with the values as typed, and warning holds the text to
    // show.
    if (GaugeDialogMayClose(true, values, warning)) {
        chosen_ = values;
        End(IDOK);
        return;
    }
    prompt_.Show(PromptKind::Warning, PromptButtons::Ok, warning);
}

bool TGaugeF::OnCommand(int id, int code) {
    // Enter reaches OK here when the button itself did not send it.
    if (id == IDOK) {
        OKButtonClick();
        return true;
    }
    // Every other id, Cancel among them, goes to the base dialog.
    return Dialog::OnCommand(id, code);
}

void TGaugeF::ShowHelp() {
    help_.ShowContext(HelpContext::kGaugeSettings);
}

bool TGaugeF::HandleMessage(UINT msg, WPARAM, LPARAM, INT_PTR& result) {
    // Result TRUE marks WM_HELP as handled; any other message returns false for default handling.
    if (msg != WM_HELP) return false;  // F1
    ShowHelp();
    result = TRUE;
    return true;
}

}  // namespace orvalink
