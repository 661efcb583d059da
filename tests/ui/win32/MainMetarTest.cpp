// The main window's weather requests on the fake network: the airport page's
// "Get METAR" fills its report line, and the "Metars" menu offers the shown
// airport and country and hands them to the weather window.
#include <windows.h>

#include <gtest/gtest.h>

// The main window first: its data headers settle two names that the
// settings header would otherwise hide.
#include "ui/win32/MainUnit.h"

#include "base/TextUtils.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "weather/StationList.h"

namespace orvalink {
namespace {

std::string MenuText(HWND window, int id) {
    char text[256] = {};
    GetMenuStringA(GetMenu(window), static_cast<UINT>(id), text, sizeof text, MF_BYCOMMAND);
    return text;
}

bool MenuEnabled(HWND window, int id) {
    return (GetMenuState(GetMenu(window), static_cast<UINT>(id), MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
}

// What the main window lets the user start, looked at while a transfer runs.
struct Startable {
    bool metarsMenu = false;
    int quickButtons = 0;  // FIR and airport quick buttons enabled
};
TMainF* gMain = nullptr;
Startable gDuring;

Startable LookAt(TMainF& main) {
    Startable seen;
    seen.metarsMenu = (GetMenuState(GetMenu(main.Handle()), 2, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED)) == 0;
    for (int n = 0; n < TQuickButtonRow::kButtons; ++n) {
        seen.quickButtons += main.Places().Fir().FirButtons().Button(n).Enabled() ? 1 : 0;
        seen.quickButtons += main.Places().Airport().AirportButtons().Button(n).Enabled() ? 1 : 0;
    }
    return seen;
}

void CALLBACK LookDuringTransfer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    gDuring = LookAt(*gMain);
}

TEST(MainMetar, AirportButtonAndMenuRequestTheShownPlaces) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "80", "--refdata",
                                            testsupport::SourcePath("refdata/orvalink.dat")}))
        << peer.Error();
    const std::string folder = maintest::RunFolder("main_metar", maintest::FakeVatsimIni(peer.Port()));
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    const HMENU metars = GetSubMenu(GetMenu(main.Handle()), 2);
    SendMessageA(main.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(metars), 2);
    EXPECT_FALSE(MenuEnabled(main.Handle(), TMainF::kAirport2Cmd));  // no data yet
    EXPECT_FALSE(main.Places().Airport().MetarB().Enabled());
    ASSERT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    testsupport::HttpGetText(peer.Port(), "/control/reset");

    // "Get METAR" on the airport page, from the network on show.
    TAirportPage& airport = main.Places().Airport();
    airport.AirportE().SetText("egll");
    SendMessageA(airport.AirportE().Handle(), WM_CHAR, VK_RETURN, 0);
    ASSERT_TRUE(airport.MetarB().Enabled());
    EXPECT_EQ(airport.MetarB().Text(), "Get METAR for EGLL");
    EXPECT_EQ(airport.MetarB().Hint(), "Get METAR from VATSIM network");
    airport.MetarB().Click();
    EXPECT_TRUE(StartsWith(airport.MetarText(), "EGLL 091850Z")) << airport.MetarText();
    EXPECT_EQ(main.ActivityState(), 0);
    EXPECT_TRUE(airport.MetarB().Enabled());
    // While a transfer runs, the "Metars" menu and the quick buttons are off;
    // afterwards the buttons of places with traffic are back.
    const Startable before = LookAt(main);
    EXPECT_TRUE(before.metarsMenu);
    EXPECT_GT(before.quickButtons, 0);
    gMain = &main;
    gDuring = before;
    testsupport::HttpGetText(peer.Port(), "/control/slow/on");
    SetTimer(nullptr, 0, 50, LookDuringTransfer);
    airport.MetarB().Click();
    testsupport::HttpGetText(peer.Port(), "/control/slow/off");
    EXPECT_FALSE(gDuring.metarsMenu);
    EXPECT_EQ(gDuring.quickButtons, 0);
    const Startable after = LookAt(main);
    EXPECT_TRUE(after.metarsMenu);
    EXPECT_EQ(after.quickButtons, before.quickButtons);
    // Another airport's page drops the report.
    airport.AirportE().SetText("EDDF");
    SendMessageA(airport.AirportE().Handle(), WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(airport.MetarText(), "");

    // The menu names the airport edit's code and the chosen country.
    airport.AirportE().SetText("EGLL");
    const std::string country = main.Places().Selection().Country();
    ASSERT_FALSE(country.empty());
    SendMessageA(main.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(metars), 2);
    EXPECT_EQ(MenuText(main.Handle(), TMainF::kAirport2Cmd), "Request for &Airport: EGLL");
    EXPECT_EQ(MenuText(main.Handle(), TMainF::kCountry2Cmd), "Request for &Country: " + country);
    EXPECT_TRUE(MenuEnabled(main.Handle(), TMainF::kAirport2Cmd));
    EXPECT_TRUE(MenuEnabled(main.Handle(), TMainF::kCountry2Cmd));

    // The airport item: the weather window comes up with the station listed.
    SendMessageA(main.Handle(), WM_COMMAND, TMainF::kAirport2Cmd, 0);
    TMetarF* made = main.MakeMetarF();
    ASSERT_NE(made, nullptr);
    TMetarF& metar = *made;
    EXPECT_TRUE(IsWindowVisible(metar.Handle()));
    EXPECT_EQ(metar.RequestText(), "EGLL");
    ASSERT_EQ(metar.MetarLstVw().ItemCount(), 1);
    EXPECT_TRUE(StartsWith(metar.MetarLstVw().ItemText(0, kReportColumn), "EGLL 091850Z"));

    // The country item: every two-letter prefix of the country is asked for.
    testsupport::HttpGetText(peer.Port(), "/control/reset");
    SendMessageA(main.Handle(), WM_COMMAND, TMainF::kCountry2Cmd, 0);
    for (int i = 0; i < metar.MetarLstVw().ItemCount(); ++i)
        EXPECT_EQ(CountryOfIcao(metar.MetarLstVw().ItemText(i, kReportColumn).substr(0, 4)), country);
    const std::string log = testsupport::HttpGetText(peer.Port(), "/control/log");
    for (std::size_t i = 0; i < CountryNames.size() && i < CountryCodes.size(); ++i) {
        if (CountryNames[i] != country) continue;
        EXPECT_NE(log.find("id=" + CountryCodes[i].substr(0, 2)), std::string::npos) << log;
    }
    for (const auto& shown : prompt.shown) {
        if (shown.text != "No stations found") ADD_FAILURE() << "unexpected message: " << shown.text;
    }

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

}  // namespace
}  // namespace orvalink
