// The option dialogs on their own: what they show, what they refuse and what
// OK and Cancel hand back.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/FakeHelp.h"
#include "tests/support/ScriptedColorDialog.h"
#include "tests/support/ScriptedFolderDialog.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "ui/win32/ConnectUnit.h"
#include "ui/win32/PrefUnit.h"

namespace orvalink {
namespace {

// Sends WM_COMMAND the way a child control reports to its dialog, with the id in the low word, the
// notification in the high word and the control's handle as lParam. SendMessage runs the dialog's
// handler before this returns, so the caller can check the result at once. The default BN_CLICKED
// reads as a button press.
void Command(const winui::Dialog& dialog, int id, int code = BN_CLICKED) {
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog.Handle(), id)));
}

// Writes the text straight into the child with that id, bypassing the dialog's wrapper objects;
// the dialog sees it when it next reads the control, here on OK.
void SetItemText(const winui::Dialog& dialog, int id, const std::string& text) {
    SetDlgItemTextA(dialog.Handle(), id, text.c_str());
}

TEST(TConnectF, PortDigitsCustomItemAndTheAutosaveCheck) {
    testsupport::ScriptedPrompt prompt;
    testsupport::ScriptedFolderDialog folders;
    TSettings settings;
    TConnectValues values = ConnectValuesFrom(settings, TAutosaveState{});
    // A folder that does not exist, so the later OK with automatic saving on is refused until a
    // real folder is browsed for.
    values.AutosavePath = "Z:\\no\\such\\folder\\";
    testsupport::FakeHelp help;
    TConnectF dialog(prompt, folders, help, "c:\\program\\", values);
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    EXPECT_EQ(dialog.Caption(), "Connection Parameters");

    // The port edit keeps only the digits: "8a0b8-0" becomes "8080".
    dialog.ProxyPortEdit().SetText("8a0b8-0");
    EXPECT_EQ(dialog.ProxyPortEdit().Text(), "8080");

    // The first custom entry has no address yet: its start-up item is not set.
    dialog.NetworkSelector().SetSelectedIndex(0);
    // The notification is sent by hand because selecting an item from code (CB_SETCURSEL) sends no
    // CBN_SELCHANGE.
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(TConnectF::kCNImageId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(dialog.NetworkSelector().Handle()));
    EXPECT_EQ(dialog.StartNetworkCombo().ItemText(2), "Custom (not set)");
    dialog.StartNetworkCombo().SetSelectedIndex(2);
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(TConnectF::kStartNetworkId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(dialog.StartNetworkCombo().Handle()));
    // Picking the unset custom item gives one prompt and clears the choice to -1, so no start-up
    // network is left pointing at an entry without an address.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "No custom network set");
    EXPECT_EQ(dialog.StartNetworkCombo().SelectedIndex(), -1);
    // Naming it and giving it an address makes it a start-up choice.
    dialog.NetworkNameEdit().SetText("Home");
    // EN_KILLFOCUS is what hands the edit's text to the dialog; the URL's surrounding spaces are
    // dropped, as checked on the stored value below.
    Command(dialog, TConnectF::kNetworkNameId, EN_KILLFOCUS);
    dialog.NetworkUrlEdit().SetText("  http://home.example/data ");
    Command(dialog, TConnectF::kNetworkUrlId, EN_KILLFOCUS);
    EXPECT_EQ(dialog.StartNetworkCombo().ItemText(2), "Home");

    // Automatic saving into a folder that does not exist keeps the dialog open.
    CheckDlgButton(dialog.Handle(), TConnectF::kAutosaveId, BST_CHECKED);
    // OK checks the autosave folder first: one more prompt, and the dialog stays open.
    Command(dialog, IDOK);
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text, "Directory Z:\\no\\such\\folder\\ does not exist");
    EXPECT_FALSE(dialog.Ended());

    // A proxy port outside 1-65535 keeps the dialog open.
    for (const char* port : {"99999999", "0", "65536", "99999999999999999999"}) {
        // Each value is refused: 0 and 65536 are just outside 1-65535, and twenty nines exceed
        // even an unsigned 64-bit value (about 1.8e19), so a parse that wrapped around would not
        // let it through.
        dialog.ProxyPortEdit().SetText(port);
        Command(dialog, IDOK);
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text, kInvalidProxyPortMessage) << port;
        EXPECT_FALSE(dialog.Ended()) << port;
        // Removing the message keeps back() on this round's prompt and leaves the count at 2 for
        // the check after the final OK.
        prompt.shown.pop_back();
    }
    dialog.ProxyPortEdit().SetText("8080");

    const std::string folder = testsupport::MakeScratchFolder("connectdialog");
    // The scripted folder dialog answers the browse button with the scratch folder, which replaces
    // the missing path.
    folders.answers.push_back(folder);
    Command(dialog, TConnectF::kAutosaveBrowseId);
    SetItemText(dialog, TConnectF::kAutosaveNumberId, "25");
    Command(dialog, IDOK);
    // Still 2: an OK that succeeds adds no prompt.
    EXPECT_EQ(prompt.shown.size(), 2u);
    ASSERT_TRUE(dialog.Ended());
    EXPECT_EQ(dialog.Result(), IDOK);
    const TConnectValues& chosen = dialog.Values();
    EXPECT_EQ(chosen.ProxyPort, "8080");
    // 0 is the first custom entry, the one named "Home" above.
    EXPECT_EQ(chosen.SelectedNetwork, 0);
    EXPECT_EQ(chosen.PresetNames[0], "Home");
    EXPECT_EQ(chosen.PresetUrls[0], "http://home.example/data");
    EXPECT_EQ(chosen.AutosavePath, folder);
    EXPECT_TRUE(chosen.Autosave);
    EXPECT_EQ(chosen.AutosaveNumber, "25");
}

TEST(TConnectF, CancelEndsWithoutAChoiceAndOffRepairsQuietly) {
    testsupport::ScriptedPrompt prompt;
    testsupport::ScriptedFolderDialog folders;
    TConnectValues values = ConnectValuesFrom(TSettings{}, TAutosaveState{});
    values.AutosavePath = "Z:\\no\\such\\folder\\";
    values.AutosavePrefix = "";
    testsupport::FakeHelp help;
    {
        // The cancelled dialog lives in its own scope, so it is gone before a second one is built
        // from the same values.
        TConnectF dialog(prompt, folders, help, "c:\\program\\", values);
        ASSERT_TRUE(dialog.CreateModeless(nullptr));
        Command(dialog, IDCANCEL);
        EXPECT_EQ(dialog.Result(), IDCANCEL);
    }
    TConnectF dialog(prompt, folders, help, "c:\\program\\", values);
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    // With automatic saving off, the missing folder and the empty prefix are replaced by the
    // program folder and "auto" without any prompt.
    Command(dialog, IDOK);
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_EQ(dialog.Values().AutosavePath, "c:\\program\\");
    EXPECT_EQ(dialog.Values().AutosavePrefix, "auto");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(TPrefF, SwatchesDefaultsAndTheStartPage) {
    testsupport::ScriptedColorDialog colors;
    TSettings settings;
    // Page numbers are combo indexes plus one: page 8 shows as "FIR/ARTCC Details", and index 9
    // chosen below is stored as 10.
    settings.StartupPage = 8;
    testsupport::FakeHelp help;
    TPrefF dialog(colors, help, PrefValuesFrom(settings));
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    EXPECT_EQ(dialog.Caption(), "Display Preferences");
    EXPECT_EQ(dialog.StartPageCombo().SelectedText(), "FIR/ARTCC Details");

    // The pilots' background swatch: a click on it opens the chooser on its colour.
    colors.answers.push_back(0x123456);
    // Swatch offset 2 is the pilots' background: the chooser opens on its current colour, and the
    // scripted answer becomes the sample's back colour while its font colour stays.
    Command(dialog, TPrefF::kFirstSwatchId + 2);
    ASSERT_EQ(colors.openedOn.size(), 1u);
    EXPECT_EQ(colors.openedOn[0], settings.PilotsBackColor);
    EXPECT_EQ(dialog.SampleColors(kPrefPilots).Back, 0x123456);
    EXPECT_EQ(dialog.SampleColors(kPrefPilots).Font, settings.PilotsFontColor);
    dialog.SwatchClick(kPrefVoice, false);  // cancelled: nothing changes
    EXPECT_EQ(dialog.SampleColors(kPrefVoice).Font, settings.VoiceFontColor);

    // Defaults puts every sample back to DefaultPrefColors.
    Command(dialog, TPrefF::kDefaultsId);
    EXPECT_EQ(dialog.SampleColors(kPrefPilots), DefaultPrefColors()[kPrefPilots]);
    // Checking "hide robots" is stored as ShowRobotPilots 0, the opposite sense.
    CheckDlgButton(dialog.Handle(), TPrefF::kHideRobotsId, BST_CHECKED);
    dialog.StartPageCombo().SetSelectedIndex(9);
    Command(dialog, IDOK);
    ASSERT_EQ(dialog.Result(), IDOK);
    TSettings stored = settings;
    StorePrefValues(dialog.Values(), stored);
    EXPECT_EQ(stored.StartupPage, 10);
    EXPECT_EQ(stored.ShowRobotPilots, 0);
}

using testsupport::Pump;

// What a control shows on the screen, pixel by pixel.
std::vector<COLORREF> Pixels(HWND control) {
    // UpdateWindow finishes any pending paint before the pixels are read. They are read row by
    // row, so pixel (x, y) is at y * width + x.
    UpdateWindow(control);
    RECT client{};
    GetClientRect(control, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(control);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(control, dc);
    return pixels;
}

// A keyboard user reaches every swatch with Tab, sees which one has the
// focus, and opens the colour choice with Space or Enter.
TEST(TPrefF, SwatchesAreTabStopsThatOpenWithSpaceOrEnter) {
    testsupport::ScriptedColorDialog colors;
    TSettings settings;
    testsupport::FakeHelp help;
    TPrefF dialog(colors, help, PrefValuesFrom(settings));
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.Show();
    ASSERT_TRUE(testsupport::MakeForeground(dialog.Handle(), Pump));

    // It opens on OK, where Enter is OK.
    const HWND start = GetFocus();
    ASSERT_EQ(GetDlgCtrlID(start), IDOK);
    std::set<int> reached;
    // At most 60 Tabs; the loop stops once the focus comes back to OK, so the set holds every tab
    // stop in the cycle.
    for (int i = 0; i < 60; ++i) {
        const HWND before = GetFocus();
        testsupport::PressKeys({VK_TAB});
        // Each Tab must move the focus, otherwise the loop could spin on one control.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return GetFocus() != before; })) << "Tab left the focus in place";
        reached.insert(GetDlgCtrlID(GetFocus()));
        if (GetFocus() == start) break;
    }
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(reached.count(TPrefF::kFirstSwatchId + i)) << "swatch " << i;

    // The pilots' background swatch: it shows the focus, then Space opens the
    // chooser on its colour.
    const HWND pilotsBack = GetDlgItem(dialog.Handle(), TPrefF::kFirstSwatchId + 2);
    // A snapshot taken before the swatch has the focus: the focused swatch must draw differently.
    const std::vector<COLORREF> unfocused = Pixels(pilotsBack);
    SetFocus(pilotsBack);
    Pump();
    EXPECT_NE(Pixels(pilotsBack), unfocused);
    colors.answers.push_back(0x123456);
    testsupport::PressKeys({VK_SPACE});
    testsupport::PumpUntil([&] { return !colors.openedOn.empty(); });
    ASSERT_EQ(colors.openedOn.size(), 1u);
    EXPECT_EQ(colors.openedOn[0], settings.PilotsBackColor);
    EXPECT_EQ(dialog.SampleColors(kPrefPilots).Back, 0x123456);
    RECT client{};
    GetClientRect(pilotsBack, &client);
    // Pixel x = 2 on the middle row; for a 40 by 20 client that is 10 * 40 + 2 = 402.
    EXPECT_EQ(Pixels(pilotsBack)[static_cast<std::size_t>(client.bottom / 2 * client.right + 2)],
              static_cast<COLORREF>(0x123456));  // the swatch shows its new colour

    // Enter on the voice servers' font swatch: the chooser, not OK.
    colors.answers.push_back(0x0000FF);
    SetFocus(GetDlgItem(dialog.Handle(), TPrefF::kFirstSwatchId + 5));
    testsupport::PressKeys({VK_RETURN});
    // Waiting for either event means an Enter taken as OK ends the wait too, and the checks below
    // then fail instead of timing out.
    testsupport::PumpUntil([&] { return colors.openedOn.size() > 1 || dialog.Ended(); });
    ASSERT_EQ(colors.openedOn.size(), 2u);
    EXPECT_EQ(colors.openedOn[1], settings.VoiceFontColor);
    EXPECT_EQ(dialog.SampleColors(kPrefVoice).Font, 0x0000FF);
    EXPECT_FALSE(dialog.Ended());
}

}  // namespace
}  // namespace orvalink
