// The windows of their own beside the main window in the shipped program:
// Orvalink.exe as a process of its own beside the fake network, driven by
// real input. The weather window's station box keeps the keys across a
// load, and the World Clock minimised goes away alone, under a window
// manager as without one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"
#include "weather/win32/MetarUnit.h"

namespace orvalink {
namespace {

using maintest::ChildControl;
using maintest::ControlText;
using maintest::Describe;
using testsupport::PumpUntil;

class ProgramSideWindows : public maintest::ShippedProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "200"})) << peer_.Error();
        ASSERT_NO_FATAL_FAILURE(Launch(maintest::ProgramFolder("side-windows", maintest::FakeVatsimIni(peer_.Port()))));
    }
    // The process's visible window with the caption, or nullptr.
    HWND Shown(const char* caption) const {
        const HWND window = FindWindowA(nullptr, caption);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        return owner == process_.dwProcessId && IsWindowVisible(window) ? window : nullptr;
    }

    testsupport::PeerProcess peer_;
};

// A load while the user types in the weather window's station box: the box
// is off while the load runs, and once it is over the keys are where the
// user left them.
TEST_F(ProgramSideWindows, ALoadLeavesTheKeysInTheWeatherStationBox) {
    PostMessageA(main_, WM_COMMAND, MainMenuIds::kIcaoReq1Cmd, 0);
    HWND box = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        const HWND weather = Shown("METAR and TAF Reports");
        box = weather ? ChildControl(weather, TMetarF::kMetarE1Id, "Edit") : nullptr;
        return box && Gui().hwndFocus == box;
    })) << "the weather window did not open with the keys in its station box";
    testsupport::TypeText("ED");
    ASSERT_TRUE(PumpUntil([&] { return ControlText(box) == "ED"; })) << ControlText(box);

    ASSERT_TRUE(LoadVatsim()) << "the load did not end";
    EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(box) && Gui().hwndFocus == box; }, 5000))
        << "the keys are in " << Describe(Gui().hwndFocus);
    testsupport::TypeText("DF");
    EXPECT_TRUE(PumpUntil([&] { return ControlText(box) == "EDDF"; }, 5000)) << ControlText(box);
}

// The World Clock minimised (its minimise box, through its system menu)
// goes away alone: the main window stays on show, not in the tray.
TEST_F(ProgramSideWindows, MinimisingTheWorldClockLeavesTheMainWindow) {
    PostMessageA(main_, WM_COMMAND, MainMenuIds::kWorldClockCmd, 0);
    HWND clock = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (clock = Shown("World Clock")) != nullptr; })) << "no World Clock";
    PostMessageA(clock, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(clock) != FALSE; })) << "the clock was not minimised";
    // What the window manager does with the minimise comes a moment later.
    PumpUntil([] { return false; }, 1500);
    EXPECT_TRUE(IsWindowVisible(main_)) << "the main window went to the tray";
    EXPECT_FALSE(IsIconic(main_)) << "the main window was minimised";
    EXPECT_TRUE(IsWindowVisible(clock));
}

}  // namespace
}  // namespace orvalink
