// A whole load through the main window: the network button, the program's
// HTTP client against the fake network on loopback, the parser, the
// analysis and the pages.
#include <windows.h>

#include <gtest/gtest.h>

#include "data/GlobalUnit.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "ui/SheetSummaries.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

class NoShell : public IShell {
public:
    bool Open(const ShellRequest&, std::string*) override { return true; }
};

TEST(TMainF, NetworkButtonLoadsAndFillsThePages) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "80"})) << peer.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port());

    const std::string folder = testsupport::MakeScratchFolder("mainroad");
    for (const char* name : {"orvalink.dat", "fir.dat"})
        testsupport::WriteFileBytes(folder + name,
                                    testsupport::ReadFileBytes(testsupport::SourcePath(std::string("refdata/") + name)));
    testsupport::WriteFileBytes(folder + "orvalink.ini",
                                "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=1\r\n"
                                "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + base + "/vatsim\r\n"
                                "Outdated Data Warning=-1\r\n"
                                "[OtherParameters]\r\nVersion=202\r\n");

    testsupport::ScriptedPrompt prompt;
    NoShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    ASSERT_FALSE(main.TerminationRequested());

    EXPECT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    EXPECT_EQ(NetworkData.CurrentNetwork, 2);
    EXPECT_EQ(main.StatusBar1().PanelText(0).rfind(" VATSIM data", 0), 0u) << main.StatusBar1().PanelText(0);
    EXPECT_EQ(main.StatusBar1().PanelText(2),
              " ATC & Pilots connected: " + std::to_string(NetworkData.AtcCount + NetworkData.PilotCount));
    EXPECT_GT(NetworkData.PilotCount, 0);
    EXPECT_GT(main.List(TMainF::kPilLv1Id).ItemCount() + main.List(TMainF::kPilLv2Id).ItemCount(), 0);
    EXPECT_GT(main.List(TMainF::kAtcLv1Id).ItemCount() + main.List(TMainF::kAtcLv2Id).ItemCount(), 0);
    EXPECT_EQ(main.TopLbl(), "All controllers");
    EXPECT_FALSE(main.LoadLblVisible());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main.Handle(), TMainF::kVatsimButtonId)));

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // The raw data went to the last-session file.
    EXPECT_TRUE(testsupport::FileExists(folder + "VATSIM.tmp"));
}

}  // namespace
}  // namespace orvalink
