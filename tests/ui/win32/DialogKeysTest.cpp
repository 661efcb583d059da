// The dialogs as a keyboard user meets them, with real keys: Tab and
// Shift+Tab reach every control in the order of the layout and leave every
// one of them again, a group of options is one stop with the arrows inside,
// the page keys turn the pages of the codes browser, and a tool bar is one
// stop with the arrows and Space or Enter inside.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedColorDialog.h"
#include "tests/support/win32/KeyWalk.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/WindowPixels.h"
#include "tests/ui/ShippedReference.h"
#include "map/win32/MapIcons.h"
#include "ui/win32/CodesUnit.h"
#include "ui/win32/MapUnit.h"
#include "ui/win32/NotifyUnit.h"
#include "ui/win32/PrefUnit.h"

namespace orvalink {
namespace {

using testsupport::Pump;

bool Press(std::initializer_list<WORD> keys, const std::function<bool()>& done) {
    testsupport::PressKeys(keys);
    return testsupport::PumpUntil(done);
}

int Count(const std::vector<int>& ids, int id) { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }

// The command of the tool bar's hot button, 0 when none is hot.
int HotCommand(HWND bar) {
    const int hot = static_cast<int>(SendMessageA(bar, TB_GETHOTITEM, 0, 0));
    TBBUTTON button{};
    if (hot < 0 || !SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(hot), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return button.idCommand;
}

// "EGLL" searched by keys, then Tab walks out of the read-only details as
// from any control, and the page keys turn to "Browse" and back.
TEST(DialogKeys, CodesBrowserDetailsLetTabGoAndThePageKeysTurnThePages) {
    ASSERT_TRUE(reftest::EnsureShippedReference());
    testsupport::FakeShell shell;
    testsupport::FakeHelp help;
    TCodesF codes(&shell, "", help);
    ASSERT_TRUE(codes.CreateModeless(nullptr));
    codes.Show();
    ASSERT_TRUE(testsupport::MakeForeground(codes.Handle(), Pump));
    ASSERT_EQ(GetFocus(), codes.CodeEdtBx().Handle());
    testsupport::TypeText("EGLL");
    ASSERT_TRUE(Press({VK_RETURN}, [&] { return codes.ResultsLstBx().Count() == 1; }));

    const std::vector<HWND> forward = testsupport::TabCycle();
    EXPECT_EQ(forward, (std::vector<HWND>{codes.TextEdtBx().Handle(), codes.ResultsLstBx().Handle(),
                                          codes.DetailsMm().Handle(), codes.MapBtn().Handle(),
                                          codes.PageControl().Handle()}));
    std::vector<HWND> backward = testsupport::TabCycle(true);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);

    SetFocus(codes.DetailsMm().Handle());
    ASSERT_TRUE(Press({VK_CONTROL, VK_TAB}, [&] { return codes.PageControl().ActivePage() == TCodesF::kBrowsePage; }));
    // The focus goes on to the page on show.
    EXPECT_EQ(GetFocus(), codes.CountryCbBx().Handle());
    ASSERT_TRUE(Press({VK_CONTROL, VK_PRIOR}, [&] { return codes.PageControl().ActivePage() == TCodesF::kSearchPage; }));
    EXPECT_TRUE(IsWindowVisible(GetFocus()));
    ASSERT_TRUE(Press({VK_CONTROL, VK_NEXT}, [&] { return codes.PageControl().ActivePage() == TCodesF::kBrowsePage; }));
    ASSERT_TRUE(Press({VK_CONTROL, VK_SHIFT, VK_TAB},
                      [&] { return codes.PageControl().ActivePage() == TCodesF::kSearchPage; }));
    EXPECT_FALSE(codes.Ended());
}

// Land, Sea, the start-up layers and Font are all reached by keys: the
// colour boxes are stops of their own, the tool bar one stop whose arrows
// walk its buttons, Space or Enter pressing the one that shows.
TEST(DialogKeys, MapSettingsReachesTheColoursTheLayersAndTheFont) {
    TMapSettingsForm form;
    form.regions = {"World", "Europe"};
    form.region = 0;
    form.layers = "100000000";
    testsupport::FakeHelp help;
    TMapIcons icons;
    ASSERT_TRUE(icons.Create());
    TMapF dialog(form, icons.ToolbarImages().Handle(), help);
    int colours = 0, fonts = 0;
    dialog.chooseColor = [&](TMapColor&) { return ++colours, false; };
    dialog.chooseFont = [&](TMapFont&) { return ++fonts, false; };
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.Show();
    ASSERT_TRUE(testsupport::MakeForeground(dialog.Handle(), Pump));
    SetFocus(dialog.EnableChkBx().Handle());

    const std::vector<int> forward = testsupport::ControlIds(testsupport::TabCycle());
    for (int id : std::initializer_list<int>{TMapF::kLandPnlId, TMapF::kSeaPnlId, TMapF::kMapToolBarId,
                                             TMapF::kRegionCmbBxId, IDOK})
        EXPECT_EQ(Count(forward, id), 1) << id;
    std::vector<int> backward = testsupport::ControlIds(testsupport::TabCycle(true));
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);

    // Space on the land colour opens the colour choice.
    SetFocus(GetDlgItem(dialog.Handle(), TMapF::kLandPnlId));
    ASSERT_TRUE(Press({VK_SPACE}, [&] { return colours == 1; }));

    // Into the tool bar from the region list: its buttons one after another.
    SetFocus(dialog.RegionCmbBx().Handle());
    const HWND bar = dialog.MapToolBar().Handle();
    const testsupport::WindowPicture unfocused = testsupport::CaptureWindow(bar);
    ASSERT_TRUE(testsupport::PressAndFollowFocus({VK_TAB}));
    ASSERT_EQ(GetFocus(), bar);
    // The button the keys are on shows.
    EXPECT_NE(testsupport::PictureDifference(testsupport::CaptureWindow(bar), unfocused), "");
    std::vector<int> visited{HotCommand(bar)};
    for (int i = 0; i < 9; ++i) {
        const int before = visited.back();
        Press({VK_RIGHT}, [&] { return HotCommand(bar) != before; });
        visited.push_back(HotCommand(bar));
    }
    std::vector<int> buttons;
    for (int i = 0; i <= 9; ++i) buttons.push_back(TMapF::kLayerBtn0 + i);
    EXPECT_EQ(visited, buttons);
    // Font, the last, with Enter: the font choice, and the dialog stays.
    ASSERT_TRUE(Press({VK_RETURN}, [&] { return fonts == 1; }));
    EXPECT_FALSE(dialog.Ended());
    // Back to the aircraft labels: Space turns the layer on.
    ASSERT_TRUE(Press({VK_HOME}, [&] { return HotCommand(bar) == TMapF::kLayerBtn0; }));
    ASSERT_TRUE(Press({VK_RIGHT}, [&] { return HotCommand(bar) == TMapF::kLayerBtn0 + 1; }));
    ASSERT_TRUE(Press({VK_SPACE}, [&] { return dialog.MapToolBar().ButtonChecked(TMapF::kLayerBtn0 + 1); }));
    EXPECT_FALSE(dialog.Ended());
}

// Each group of options is one stop, at its checked option, and the arrows
// move the choice inside it.
TEST(DialogKeys, NotificationSettingsTakeOneStopAGroup) {
    testsupport::FakeHelp help;
    TNotifyDialogValues values;
    values.ScrollIndex = 1;
    values.NotifyIndex = 2;
    TNotifyF dialog(help, values);
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.Show();
    ASSERT_TRUE(testsupport::MakeForeground(dialog.Handle(), Pump));
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), TNotifyF::kScrollScrollingId);

    std::vector<int> cycle = testsupport::ControlIds(testsupport::TabCycle());
    cycle.push_back(GetDlgCtrlID(GetFocus()));
    for (int id : {TNotifyF::kScrollNoneId, TNotifyF::kScrollStaticId, TNotifyF::kNotifyNeverId,
                   TNotifyF::kNotifyNoFsId, TNotifyF::kNotifyAlwaysId})
        EXPECT_EQ(Count(cycle, id), 0) << id;
    EXPECT_EQ(Count(cycle, TNotifyF::kScrollScrollingId), 1);
    EXPECT_EQ(Count(cycle, TNotifyF::kNotifyFsId), 1);
    EXPECT_EQ(Count(cycle, TNotifyF::kShowAtcRangeCBId), 1);

    // Down moves the choice to "Always"; Tab and Shift+Tab come back to it.
    SetFocus(GetDlgItem(dialog.Handle(), TNotifyF::kNotifyFsId));
    ASSERT_TRUE(Press({VK_DOWN}, [&] { return GetDlgCtrlID(GetFocus()) == TNotifyF::kNotifyAlwaysId; }));
    EXPECT_EQ(SendMessageA(GetFocus(), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(testsupport::PressAndFollowFocus({VK_TAB}));
    ASSERT_TRUE(testsupport::PressAndFollowFocus({VK_SHIFT, VK_TAB}));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), TNotifyF::kNotifyAlwaysId);
}

// The dialog opens on OK, where Enter is OK; from there Tab follows the
// layout from the colours at the top down to the buttons, OK last.
TEST(DialogKeys, DisplayPreferencesTabFollowsTheLayout) {
    testsupport::ScriptedColorDialog colors;
    testsupport::FakeHelp help;
    TPrefF dialog(colors, help, PrefValuesFrom(TSettings{}));
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.Show();
    ASSERT_TRUE(testsupport::MakeForeground(dialog.Handle(), Pump));
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), IDOK);

    const std::vector<int> expected{TPrefF::kFirstSwatchId,     TPrefF::kFirstSwatchId + 1,
                                    TPrefF::kFirstSwatchId + 2, TPrefF::kFirstSwatchId + 3,
                                    TPrefF::kFirstSwatchId + 4, TPrefF::kFirstSwatchId + 5,
                                    TPrefF::kFirstAirportItemId, TPrefF::kHideRobotsId,
                                    TPrefF::kHidePrefiledId,    TPrefF::kFirstWindowItemId,
                                    TPrefF::kFirstWidthsItemId, TPrefF::kStartPageId,
                                    TPrefF::kDefaultsId,        TPrefF::kHelpId,
                                    IDCANCEL};
    EXPECT_EQ(testsupport::ControlIds(testsupport::TabCycle()), expected);

    ASSERT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    ASSERT_TRUE(Press({VK_RETURN}, [&] { return dialog.Ended(); }));
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_TRUE(colors.openedOn.empty());
}

}  // namespace
}  // namespace orvalink
