// The real program where two activities meet, with real keys: a weather
// request made while a network load pours in at full loopback speed is
// refused at once and leaves the load alone, a close asked while a weather
// failure's message box is open is carried out when the box goes, and a
// load the gauge asks for during a weather request runs when it ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainNetworkBar.h"
#include "weather/win32/MetarUnit.h"

namespace {

using orvalink::MainMenuIds;
using orvalink::TMetarF;
using testsupport::PumpUntil;

constexpr const char* kMessageCaption = "Orvalink";

// Makes a window of the program the foreground one, as a click on it would.
bool Front(HWND window) {
    return PumpUntil([&] { return SetForegroundWindow(window) && GetForegroundWindow() == window; }, 5000);
}

class TwoActivities : public maintest::LoadedProgramTest {
protected:
    // The program with the network loaded once and the weather window open
    // (Metars > Request by ICAO code).
    void StartWithWeatherWindow(const std::string& name) {
        StartLoaded(name);
        if (HasFatalFailure()) return;
        button_ = GetDlgItem(main_, orvalink::TMainNetworkBar::kVatsimButtonId);
        PostMessageA(main_, WM_COMMAND, MainMenuIds::kIcaoReq1Cmd, 0);
        ASSERT_TRUE(PumpUntil([&] { return (weather_ = maintest::ProcessDialog(process_.dwProcessId,
                                                                                 "METAR and TAF Reports")) != nullptr; }))
            << "the weather window did not open";
    }

    HWND Box() const { return maintest::ProcessDialog(process_.dwProcessId, kMessageCaption); }

    // A station code typed into the weather window's request edit, and Enter.
    void RequestStation(const char* code) {
        ASSERT_TRUE(Front(weather_));
        testsupport::ClickCenter(GetDlgItem(weather_, TMetarF::kMetarE1Id));
        testsupport::TypeText(code);
        testsupport::TypeKeys({VK_RETURN});
    }

    // Waits for the process to end by itself; its exit code, or -1.
    long WaitForExit() {
        if (!PumpUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; })) return -1;
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

    HWND button_ = nullptr;
    HWND weather_ = nullptr;
};

// Nothing of a window waits to be painted: what it shows is on screen.
bool Drawn(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return false;
    return true;
}

// A region chosen in the weather window's combo and Enter, while the load
// pours in: the request edit and Go are off for the load, and the request
// the combo still starts is refused at once, its box drawn and answering
// Enter. The load goes on into its file and stops on Esc.
TEST_F(TwoActivities, AWeatherRequestDuringALoadIsRefusedAndTheLoadGoesOn) {
    StartWithWeatherWindow("two-weather-during-load");
    if (HasFatalFailure()) return;
    testsupport::HttpGetText(peer_.Port(), "/control/endless/on");
    PostMessageA(main_, WM_COMMAND, MainMenuIds::kDownloadVatsimCmd, 0);
    const std::string data = folder_ + "orvalink.tmp";
    ASSERT_TRUE(PumpUntil([&] { return maintest::FileSize(data) > (4u << 20); }, 30000))
        << "the endless download did not come";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(weather_, TMetarF::kMetarE1Id)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(weather_, TMetarF::kGoButtonId)));

    HWND regions = GetDlgItem(weather_, TMetarF::kCountryCbBxId);
    ASSERT_TRUE(Front(weather_));
    testsupport::ClickCenter(regions);  // opens its list
    ASSERT_TRUE(PumpUntil([&] { return SendMessageA(regions, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
        << "the region list did not open";
    testsupport::TypeKeys({VK_DOWN, VK_RETURN});
    ASSERT_TRUE(PumpUntil([&] { return SendMessageA(regions, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    testsupport::TypeKeys({VK_RETURN});
    HWND box = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (box = Box()) != nullptr; })) << "no message came";
    const std::string text = maintest::ChildTexts(box);
    EXPECT_NE(text.find("HTTP component is busy"), std::string::npos) << text;
    EXPECT_NE(text.find("METAR data could not be retrieved"), std::string::npos) << text;
    EXPECT_TRUE(PumpUntil([&] { return Drawn(box); })) << "the box was not drawn";
    ASSERT_TRUE(Front(box));
    testsupport::TypeKeys({VK_RETURN});
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(box); })) << "Enter did not close the box";

    // The load kept its file: it grows on.
    const unsigned long long after = maintest::FileSize(data);
    EXPECT_TRUE(PumpUntil([&] { return maintest::FileSize(data) > after + (1u << 20); }))
        << "the load's file stopped at " << after << " bytes";
    // And its abort: Esc stops it, with its own message, the file goes and
    // the network buttons come back.
    ASSERT_TRUE(Front(main_));
    testsupport::TypeKeys({VK_ESCAPE});
    HWND aborted = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (aborted = Box()) != nullptr; })) << "Esc did not stop the load";
    EXPECT_NE(maintest::ChildTexts(aborted).find("Data downloading aborted"), std::string::npos)
        << maintest::ChildTexts(aborted);
    PostMessageA(aborted, WM_COMMAND, IDOK, 0);
    // The program turns the two back on one after the other: wait for both.
    EXPECT_TRUE(PumpUntil([&] {
        return IsWindowEnabled(button_) && IsWindowEnabled(GetDlgItem(weather_, TMetarF::kMetarE1Id)) &&
               !testsupport::FileExists(data);
    })) << "the network buttons or the weather request stayed off, or a partial download was left behind";
}

// The gauge's "load VATSIM" comes while a request of the weather window
// waits for its server: the load waits for the request and runs once it
// has ended.
TEST_F(TwoActivities, AGaugeLoadAskedDuringAWeatherRequestRunsWhenItEnds) {
    StartWithWeatherWindow("two-gauge-during-weather");
    if (HasFatalFailure()) return;
    const auto log = [&] { return testsupport::HttpGetText(peer_.Port(), "/control/log"); };
    testsupport::HttpGetText(peer_.Port(), "/control/reset");
    testsupport::HttpGetText(peer_.Port(), "/control/hold/on");
    RequestStation("EDDF");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PumpUntil([&] { return log().find("id=EDDF") != std::string::npos && !IsWindowEnabled(button_); }))
        << "the request did not start";
    {
        testsupport::PeerProcess gauge;
        ASSERT_TRUE(gauge.Start("olgauge_peer", {"--broadcast=1"})) << gauge.Error();
    }
    // Sent after the gauge's message, so handled after it.
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored));
    EXPECT_EQ(log().find("/vatsim/data"), std::string::npos) << "the load did not wait for the request";
    testsupport::HttpGetText(peer_.Port(), "/control/hold/off");
    EXPECT_TRUE(PumpUntil([&] {
        const std::string paths = log();
        const std::size_t data = paths.find("/vatsim/data");
        return data != std::string::npos && data > paths.find("id=EDDF");
    })) << "the load asked for did not run: " << log();
    EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(button_); })) << "the load did not end";
}

// A weather request typed in and cut short by the server: its failure box
// is open when the window manager asks the main window to close. The close
// is kept and carried out once OK is pressed.
TEST_F(TwoActivities, ACloseDuringAWeatherFailureBoxEndsTheProgramAfterIt) {
    StartWithWeatherWindow("two-close-during-weather-box");
    if (HasFatalFailure()) return;
    testsupport::HttpGetText(peer_.Port(), "/control/cut/on");
    RequestStation("EDDF");
    if (HasFatalFailure()) return;
    HWND box = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (box = Box()) != nullptr; })) << "no failure came";
    EXPECT_NE(maintest::ChildTexts(box).find("METAR data could not be retrieved"), std::string::npos)
        << maintest::ChildTexts(box);
    // Posted before the key: the box's loop takes the close first.
    PostMessageA(main_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Front(box));
    testsupport::TypeKeys({VK_RETURN});
    EXPECT_EQ(WaitForExit(), 0) << "the program stayed open after the box";
}

}  // namespace
