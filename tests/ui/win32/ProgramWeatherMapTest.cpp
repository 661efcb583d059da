// The weather's hand-over to the map in the shipped program: Orvalink.exe as
// a process of its own beside the fake network, driven by real keys. The
// weather window gets out of the way and the main window shows the map;
// under a window manager the main window stays on show as well.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MapPage.h"
#include "weather/win32/MetarUnit.h"

namespace orvalink {
namespace {

using maintest::ChildControl;
using maintest::Describe;
using testsupport::PumpUntil;

class ProgramWeatherMap : public maintest::ShippedProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "200", "--refdata",
                                                 testsupport::SourcePath("refdata/orvalink.dat")}))
            << peer_.Error();
        const std::string ini = maintest::FakeVatsimIni(peer_.Port(), "Start-up page=10\r\n");
        ASSERT_NO_FATAL_FAILURE(Launch(maintest::ProgramFolder("weather-map", ini)));
        tools_ = ChildControl(main_, TMapPage::kMapToolBarId, TOOLBARCLASSNAMEA);
        ASSERT_NE(tools_, nullptr);
        ASSERT_TRUE(LoadVatsim()) << "the load did not end";
    }
    bool Active(HWND window) {
        return PumpUntil([&] { return (SetForegroundWindow(window), Gui().hwndActive == window); }, 5000);
    }
    // The weather window, made at start-up and hidden until used.
    HWND Weather() const {
        const HWND weather = FindWindowA(nullptr, "METAR and TAF Reports");
        DWORD owner = 0;
        GetWindowThreadProcessId(weather, &owner);
        return owner == process_.dwProcessId ? weather : nullptr;
    }
    // The map's tool bar with the keyboard, its hot mark walked by the
    // arrows to the button, then Space.
    void PressMapButton(int command) {
        ASSERT_TRUE(Active(main_));
        ASSERT_TRUE(PumpUntil([&] { return Gui().hwndFocus == tools_; }, 5000))
            << "the keys are in " << Describe(Gui().hwndFocus);
        const int wanted = static_cast<int>(SendMessageA(tools_, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0));
        const auto hot = [&] { return static_cast<int>(SendMessageA(tools_, TB_GETHOTITEM, 0, 0)); };
        for (int presses = 0; presses < 40 && hot() != wanted; ++presses) {
            const int before = hot();
            testsupport::PressKeys({VK_RIGHT});
            ASSERT_TRUE(PumpUntil([&] { return hot() != before; }, 5000)) << "Right did not move on";
        }
        ASSERT_EQ(hot(), wanted);
        testsupport::PressKeys({VK_SPACE});
    }
    // Once the weather window is minimised: the main window still shows,
    // not minimised nor in the tray, with the map's weather on.
    void ExpectMainWindowWithTheMap() {
        HWND weather = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (weather = Weather()) != nullptr && IsIconic(weather); }, 30000))
            << "the weather window was not minimised";
        // What the window manager does with the minimise comes a moment later.
        PumpUntil([] { return false; }, 1500);
        EXPECT_TRUE(IsWindowVisible(main_)) << "the main window went to the tray";
        EXPECT_FALSE(IsIconic(main_)) << "the main window was minimised";
        EXPECT_TRUE(IsWindowVisible(weather));
        EXPECT_TRUE(IsWindowVisible(tools_)) << "the map page is not on show";
        EXPECT_NE(SendMessageA(tools_, TB_ISBUTTONCHECKED, TMapPage::kWxBtn, 0), 0) << "the map shows no weather";
        EXPECT_TRUE(PumpUntil([&] { return Gui().hwndActive == main_; }, 5000))
            << "the active window is " << Describe(Gui().hwndActive);
    }

    testsupport::PeerProcess peer_;
    HWND tools_ = nullptr;
};

// "Download and display weather" on the map page.
TEST_F(ProgramWeatherMap, DownloadAndDisplayWeatherKeepsTheMainWindow) {
    PressMapButton(TMapPage::kGetWxBtn);
    ExpectMainWindowWithTheMap();
}

// "Show weather on the map display" in the weather window, after a request
// of its own.
TEST_F(ProgramWeatherMap, ShowWeatherOnTheMapKeepsTheMainWindow) {
    PostMessageA(main_, WM_COMMAND, MainMenuIds::kIcaoReq1Cmd, 0);
    HWND box = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        const HWND weather = Weather();
        box = weather && IsWindowVisible(weather) ? ChildControl(weather, TMetarF::kMetarE1Id, "Edit") : nullptr;
        return box && Gui().hwndFocus == box;
    })) << "the weather window did not open with the keys in its station box";
    const HWND weather = Weather();
    testsupport::TypeText("ED\r");
    const HWND list = ChildControl(weather, TMetarF::kMetarLstVwId, WC_LISTVIEWA);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0; }, 30000))
        << "no reports for ED";
    const HWND bar = ChildControl(weather, TMetarF::kToolBar1Id, TOOLBARCLASSNAMEA);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageA(bar, TB_ISBUTTONENABLED, TMetarF::kWxMapBtnId, 0) != 0; }));
    // The tool bar's button, as a click on it reports.
    ASSERT_TRUE(Active(weather));
    PostMessageA(weather, WM_COMMAND, TMetarF::kWxMapBtnId, reinterpret_cast<LPARAM>(bar));
    ExpectMainWindowWithTheMap();
}

}  // namespace
}  // namespace orvalink
