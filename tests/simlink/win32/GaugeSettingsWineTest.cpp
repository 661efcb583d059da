// "Gauge Settings" driven as a user drives it: the enabling rules, the
// folder picker and the check of the simulator folder on OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "simlink/win32/GaugesUnit.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/ScriptedFolderDialog.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/KeyWalk.h"
#include "tests/support/win32/RealInput.h"

namespace orvalink {
namespace {

// Holds the scripted prompt, folder picker and help that TGaugeF is given, so that warnings and
// chosen folders can be read back without real dialogs.
class GaugeSettingsWineTest : public ::testing::Test {
protected:
    void Open(const TGaugeDialogValues& values) {
        // The dialog gets the three fakes, so they must outlive it; members are destroyed in
        // reverse order, so dialog goes before them.
        dialog = std::make_unique<TGaugeF>(prompt, folders, help, values);
        ASSERT_TRUE(dialog->CreateModeless(nullptr));
        dialog->Show();
    }
    void TearDown() override {
        // Destroys only when a test opened a dialog.
        if (dialog) dialog->Destroy();
    }
    HWND Item(int id) const { return GetDlgItem(dialog->Handle(), id); }
    // BM_CLICK makes the button act as if the user clicked it, so the dialog's own click handling
    // runs.
    void Click(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

    testsupport::ScriptedPrompt prompt;
    testsupport::ScriptedFolderDialog folders;
    testsupport::FakeHelp help;
    std::unique_ptr<TGaugeF> dialog;
};

TEST_F(GaugeSettingsWineTest, TheExchangeBoxAndTheLanChoiceEnableTheOtherControls) {
    // Default values leave the exchange off, and every control that depends on it starts disabled.
    Open(TGaugeDialogValues{});
    for (int id : {TGaugeF::kGaugePathEBId, TGaugeF::kGaugePathBtnId, TGaugeF::kGaugeMoveCBId,
                   TGaugeF::kGaugeNetCbBxId, TGaugeF::kLanFsDifferentId, TGaugeF::kLanRwSimulatorId})
        EXPECT_FALSE(Enabled(id)) << id;

    Click(TGaugeF::kGaugeCBId);
    for (int id : {TGaugeF::kGaugePathEBId, TGaugeF::kGaugePathBtnId, TGaugeF::kGaugeMoveCBId,
                   TGaugeF::kGaugeNetCbBxId, TGaugeF::kLanFsDifferentId})
        EXPECT_TRUE(Enabled(id)) << id;
    // The simulator-side option stays disabled while the same-computer choice is checked.
    EXPECT_FALSE(Enabled(TGaugeF::kLanRwSimulatorId));  // same computer
    Click(TGaugeF::kLanFsDifferentId);
    EXPECT_TRUE(Enabled(TGaugeF::kLanRwRdGrpId));
    EXPECT_TRUE(Enabled(TGaugeF::kLanRwSimulatorId));
    Click(TGaugeF::kLanFsSameId);
    EXPECT_FALSE(Enabled(TGaugeF::kLanRwSimulatorId));
}

TEST_F(GaugeSettingsWineTest, OkNeedsASimulatorFolderOnlyWhileTheExchangeIsOn) {
    std::string fs = testsupport::MakeScratchFolder("gauge-settings-fs");
    // The scratch folder gets an aircraft folder but no gauges folder, which the OK check
    // requires.
    CreateDirectoryA((fs + "aircraft").c_str(), nullptr);
    // Drops the trailing separator so the path equals what the folder picker hands back.
    fs.pop_back();
    TGaugeDialogValues values;
    values.GaugeEnabled = true;
    values.LanFsIndex = 1;
    values.LanRwIndex = 1;
    values.NetworkIndex = 2;
    Open(values);
    // The scripted picker answers the next browse with fs, and the path field takes it over.
    folders.answers.push_back(fs);
    Click(TGaugeF::kGaugePathBtnId);
    EXPECT_EQ(dialog->Values().Path, fs);

    // No "gauges" folder: the warning, and the dialog stays.
    Click(TGaugeF::kOKButtonId);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text,
              "The Flight Simulator path entered is not a valid FS directory\r\rPlease provide a valid FS path");
    EXPECT_FALSE(dialog->Ended());

    CreateDirectoryA((fs + "\\gauges").c_str(), nullptr);
    Click(TGaugeF::kOKButtonId);
    // Once gauges exists OK ends the dialog with IDOK, no second warning is shown, and Chosen
    // holds every value as set.
    EXPECT_TRUE(dialog->Ended());
    EXPECT_EQ(dialog->Result(), IDOK);
    const TGaugeDialogValues& chosen = dialog->Chosen();
    EXPECT_EQ(chosen.Path, fs);
    EXPECT_TRUE(chosen.GaugeEnabled);
    EXPECT_EQ(chosen.NetworkIndex, 2);
    EXPECT_EQ(chosen.LanFsIndex, 1);
    EXPECT_EQ(chosen.LanRwIndex, 1);
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST_F(GaugeSettingsWineTest, WithTheExchangeOffOkClosesWhateverThePath) {
    TGaugeDialogValues values;
    // A path that does not exist does not hold up OK while the exchange is off.
    values.Path = "Q:\\nowhere";
    Open(values);
    Click(TGaugeF::kOKButtonId);
    EXPECT_TRUE(dialog->Ended());
    EXPECT_TRUE(prompt.shown.empty());
}

// Each pair of options is one Tab stop, at its checked option; the arrows
// move the choice inside it.
TEST_F(GaugeSettingsWineTest, EachPairOfOptionsIsOneStop) {
    TGaugeDialogValues values;
    values.GaugeEnabled = true;
    values.LanFsIndex = 1;
    values.LanRwIndex = 1;
    Open(values);
    // Real key presses only reach the dialog while it is the foreground window.
    ASSERT_TRUE(testsupport::MakeForeground(dialog->Handle(), testsupport::Pump));
    SetFocus(Item(TGaugeF::kGaugeCBId));
    // The Tab cycle starts at the exchange box and is turned into control ids so each control can
    // be counted.
    std::vector<int> cycle = testsupport::ControlIds(testsupport::TabCycle());
    const auto count = [&cycle](int id) { return std::count(cycle.begin(), cycle.end(), id); };
    EXPECT_EQ(count(TGaugeF::kLanFsSameId), 0);
    EXPECT_EQ(count(TGaugeF::kLanFsDifferentId), 1);
    EXPECT_EQ(count(TGaugeF::kLanRwProgramId), 0);
    EXPECT_EQ(count(TGaugeF::kLanRwSimulatorId), 1);
    EXPECT_EQ(count(TGaugeF::kOKButtonId), 1);

    SetFocus(Item(TGaugeF::kLanRwSimulatorId));
    testsupport::PressKeys({VK_UP});
    // The arrow key moves both the focus and the check to the other option of the pair.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetFocus() == Item(TGaugeF::kLanRwProgramId); }));
    EXPECT_EQ(SendMessageA(Item(TGaugeF::kLanRwProgramId), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(Item(TGaugeF::kLanRwSimulatorId), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

}  // namespace
}  // namespace orvalink
