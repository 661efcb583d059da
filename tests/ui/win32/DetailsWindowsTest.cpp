// The details windows in the main window: a click in a pilot or controller
// list opens the right one, the ATIS is refreshed from the fake network, a
// list item whose row changed under it opens nothing, and a window opened
// while a load runs goes with the data it shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

HWND gEscTarget = nullptr;
void CALLBACK PressEsc(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SendMessageA(gEscTarget, WM_COMMAND, IDCANCEL, 0);
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(DetailsWindows, ListClicksOpenDetailsAndTheAtisRefreshes) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "80"})) << peer.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port());
    const std::string folder = maintest::RunFolder(
        "details", "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=1\r\n"
                   "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + base + "/vatsim\r\n"
                   "Outdated Data Warning=-1\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    ASSERT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    TFDetails& flight = main.Details().FDetails();
    TAtcDetailsF& atc = main.Details().AtcDetailsF();

    // A pilot.
    winui::ListView& pilots = main.List(TMainF::kPilLv1Id);
    ASSERT_GT(pilots.ItemCount(), 0);
    pilots.SelectIndex(0);
    pilots.onDoubleClick(0);
    const int pilotRow = pilots.Model().Item(0).row;
    ASSERT_TRUE(flight.IsVisible());
    EXPECT_EQ(flight.Caption(), "Flight Details for " + NetworkData.PilotData[static_cast<size_t>(pilotRow)][pcCallsign]);
    EXPECT_EQ(flight.LabelText(TFDetails::kPidId), "PID: " + NetworkData.PilotData[static_cast<size_t>(pilotRow)][pcMemberId]);

    // A controller: the flight window gives way.
    // Without reference data on the peer's side most positions are unidentified.
    winui::ListView& controllers =
        main.List(main.List(TMainF::kAtcLv1Id).ItemCount() > 0 ? TMainF::kAtcLv1Id : TMainF::kAtcLv2Id);
    ASSERT_GT(controllers.ItemCount(), 0);
    controllers.SelectIndex(0);
    controllers.onDoubleClick(0);
    const int atcRow = controllers.Model().Item(0).row;
    const std::string callsign = NetworkData.AtcData[static_cast<size_t>(atcRow)][acCallsign];
    ASSERT_TRUE(atc.IsVisible());
    EXPECT_FALSE(flight.IsVisible());
    EXPECT_EQ(atc.Caption(), "ATC Details for " + callsign);
    EXPECT_EQ(atc.Callsign(), callsign);

    // Refresh: the page of the fake network is stored and shown.
    ASSERT_TRUE(atc.RefreshAtisBtn().Enabled());
    atc.RefreshAtisBtn().Click();
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    EXPECT_TRUE(Contains(atc.AtisLines(), callsign + " information K"));
    EXPECT_EQ(NetworkData.AtcData[static_cast<size_t>(atcRow)][acVoiceChannel], "voice.fakenet.test/" + callsign);
    EXPECT_EQ(atc.LabelText(TAtcDetailsF::kRwChannelLblId), "/" + callsign);
    EXPECT_EQ(main.ActivityState(), 0);

    // An error page keeps the stored ATIS and lists the error line.
    const std::string stored = NetworkData.AtcData[static_cast<size_t>(atcRow)][acAtis];
    testsupport::HttpGetText(peer.Port(), "/control/atiserror/on");
    main.Details().RequestAtis(callsign);
    EXPECT_TRUE(Contains(atc.AtisLines(), "ERROR: no ATIS for " + callsign));
    EXPECT_EQ(NetworkData.AtcData[static_cast<size_t>(atcRow)][acAtis], stored);

    // Esc hides it.
    SendMessageA(atc.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(atc.IsVisible());

    // Leaving a list: the flight window stays while the focus goes to another
    // pilot list and closes for any other control; a controller's window
    // closes whenever the focus leaves its list. The list left loses its selection.
    winui::ListView& noPlan = main.List(TMainF::kPilLv2Id);
    SetFocus(pilots.Handle());
    pilots.SelectIndex(0);
    pilots.onDoubleClick(0);
    ASSERT_TRUE(flight.IsVisible());
    SetFocus(noPlan.Handle());
    EXPECT_TRUE(flight.IsVisible());
    EXPECT_EQ(pilots.SelectedIndex(), -1);
    SetFocus(main.PageControl1().Handle());
    EXPECT_FALSE(flight.IsVisible());
    SetFocus(controllers.Handle());
    controllers.SelectIndex(0);
    controllers.onDoubleClick(0);
    ASSERT_TRUE(atc.IsVisible());
    SetFocus(pilots.Handle());
    EXPECT_FALSE(atc.IsVisible());
    EXPECT_EQ(controllers.SelectedIndex(), -1);

    // A row that no longer holds the item's callsign opens nothing.
    NetworkData.PilotData[static_cast<size_t>(pilotRow)][pcCallsign] = "GONE1";
    NetworkData.AtcData[static_cast<size_t>(atcRow)][acCallsign] = "GONE_CTR";
    pilots.SelectIndex(0);
    pilots.onDoubleClick(0);
    controllers.SelectIndex(0);
    controllers.onDoubleClick(0);
    EXPECT_FALSE(flight.IsVisible());
    EXPECT_FALSE(atc.IsVisible());
    EXPECT_FALSE(main.Details().ShowAtcDetailsOfRow(NetworkData.AtcCount + 1, callsign));

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

// Controllers and pilots at real places: the ATIS refresh sets the voice
// icon of the callsign's items, Esc in the window aborts a running request,
// and an airport of the flight details leads to its page.
TEST(DetailsWindows, AtisIconsEscAbortAndAirportLinks) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "200", "--refdata",
                                            testsupport::SourcePath("refdata/orvalink.dat")}))
        << peer.Error();
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port());
    const std::string folder = maintest::RunFolder(
        "details_links", "[DisplayParameters]\r\nShow welcome screen=0\r\nStart-up page=1\r\n"
                         "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + base + "/vatsim\r\n"
                         "Outdated Data Warning=-1\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    ASSERT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    TAtcDetailsF& atc = main.Details().AtcDetailsF();

    // A controller whose ATIS is gone shows "no ATIS"; the refresh brings
    // one that names a voice channel.
    winui::ListView& controllers = main.List(TMainF::kAtcLv1Id);
    ASSERT_GT(controllers.ItemCount(), 0);
    const std::string callsign = controllers.ItemText(0, 0);
    const auto row = static_cast<std::size_t>(controllers.Model().Item(0).row);
    NetworkData.AtcData[row][acAtis].clear();
    NetworkData.AtcData[row][acVoiceChannel].clear();
    main.Pages().UpdateAtcVoiceIcons(callsign);
    EXPECT_EQ(controllers.ItemImage(0, 1), 4);
    controllers.SelectIndex(0);
    controllers.onClick(0);
    ASSERT_TRUE(atc.IsVisible());
    atc.RefreshAtisBtn().Click();
    EXPECT_EQ(controllers.ItemImage(0, 1), 2);
    for (const int id : {static_cast<int>(TCountryPage::kAtcLvCountryId), static_cast<int>(TFirPage::kAtcLvFirId),
                         static_cast<int>(TAirportPage::kAtcLvAirportId)}) {
        winui::ListView& list = main.List(id);
        for (int i = 0; i < list.ItemCount(); ++i) {
            if (list.ItemText(i, 0) != callsign) continue;
            EXPECT_EQ(list.ItemImage(i, 1), 2) << id;
        }
    }

    // Esc while the next request is under way aborts it; the window stays.
    const std::vector<std::string> shownAtis = atc.AtisLines();
    testsupport::HttpGetText(peer.Port(), "/control/slow/on");
    gEscTarget = atc.Handle();
    SetTimer(nullptr, 0, 50, PressEsc);
    main.Details().RequestAtis(callsign);
    testsupport::HttpGetText(peer.Port(), "/control/slow/off");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "ATIS retrieval aborted");
    EXPECT_TRUE(atc.IsVisible());
    EXPECT_EQ(atc.AtisLines(), shownAtis);
    EXPECT_EQ(main.ActivityState(), 0);

    // An airborne flight from a known airport: its origin is a link to the
    // airport's page, and the window stays open.
    winui::ListView& pilots = main.List(TMainF::kPilLv1Id);
    int airborne = -1;
    for (int i = 0; i < pilots.ItemCount() && airborne < 0; ++i) {
        const auto& flight = NetworkData.PilotData[static_cast<std::size_t>(pilots.Model().Item(i).row)];
        if (flight[pcStatus] == "1" && AirportIndex(flight[pcDeparture]) >= 0) airborne = i;
    }
    ASSERT_GE(airborne, 0);
    const std::string departure =
        NetworkData.PilotData[static_cast<std::size_t>(pilots.Model().Item(airborne).row)][pcDeparture];
    pilots.SelectIndex(airborne);
    pilots.onDoubleClick(airborne);
    TFDetails& flight = main.Details().FDetails();
    ASSERT_TRUE(flight.IsVisible());
    EXPECT_NE(flight.LabelFont(TFDetails::kOrAId), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    flight.OrAClick(TFDetails::kOrAId);
    EXPECT_EQ(main.PageControl1().ActivePage(), kAirportPage);
    EXPECT_EQ(main.Places().Airport().AirportE().Text(), departure);
    EXPECT_EQ(main.Places().Airport().Model().airport, departure);
    EXPECT_TRUE(flight.IsVisible());

    // A controller clicked while the window shows an observer: the window
    // shows the controller whenever the observers' list hears that it lost
    // the focus, before or after the click.
    winui::ListView& observers = main.List(TMainF::kAtcLv2Id);
    ASSERT_GT(observers.ItemCount(), 0);
    for (const bool exitFirst : {true, false}) {
        main.CloseDetailsWindows();
        observers.SelectIndex(0);
        observers.onClick(0);
        ASSERT_TRUE(atc.IsVisible());
        ASSERT_EQ(atc.Callsign(), observers.ItemText(0, 0));
        if (exitFirst) observers.onExit(controllers.Handle());
        controllers.SelectIndex(0);
        controllers.onClick(0);
        if (!exitFirst) observers.onExit(controllers.Handle());
        EXPECT_TRUE(atc.IsVisible()) << exitFirst;
        EXPECT_EQ(atc.Callsign(), callsign) << exitFirst;
        EXPECT_EQ(observers.SelectedIndex(), -1);
    }

    // Without the hand cursor (data being processed, bookings) a click opens nothing.
    main.CloseDetailsWindows();
    controllers.SetCursor(nullptr);
    controllers.SelectIndex(0);
    controllers.onClick(0);
    EXPECT_FALSE(atc.IsVisible());

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

// A list double-clicked while the next data download: the window it opens
// (from the data still listed) is noted.
struct OpenDuringLoad {
    TMainF* main = nullptr;
    winui::ListView* list = nullptr;
    std::function<bool()> shown;
    bool opened = false;
};
OpenDuringLoad gDuringLoad;
void CALLBACK DoubleClickDuringLoad(HWND, UINT, UINT_PTR timer, DWORD) {
    if (gDuringLoad.main->ActivityState() != 1) return;
    KillTimer(nullptr, timer);
    gDuringLoad.list->SelectIndex(0);
    gDuringLoad.list->onDoubleClick(0);
    gDuringLoad.opened = gDuringLoad.shown() && gDuringLoad.main->ActivityState() == 1;
}

// A details window opened while a load downloads shows the old data; once
// the new data replace them it shows none of them (it is hidden, as at the
// load's start).
TEST(DetailsWindows, AWindowOpenedDuringALoadGoesWithTheOldData) {
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("fakenet_peer", {"--clients", "200"})) << peer.Error();
    const std::string folder = maintest::RunFolder("details_during_load", maintest::FakeVatsimIni(peer.Port()));
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    main.Urls().LocatorUrls[3] = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/ivao";
    ASSERT_EQ(main.VATSIMButtonClick(2), LoadOutcome::Loaded);
    TFDetails& flight = main.Details().FDetails();
    TAtcDetailsF& atc = main.Details().AtcDetailsF();
    const struct {
        int list;
        std::function<bool()> shown;
    } kinds[] = {{TMainF::kPilLv1Id, [&] { return flight.IsVisible(); }},
                 {TMainF::kAtcLv1Id, [&] { return atc.IsVisible(); }}};
    testsupport::HttpGetText(peer.Port(), "/control/slow/on");
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.list);
        // Without reference data on the peer's side most positions are unidentified.
        const int list =
            kind.list == TMainF::kAtcLv1Id && main.List(kind.list).ItemCount() == 0 ? TMainF::kAtcLv2Id : kind.list;
        gDuringLoad = OpenDuringLoad{&main, &main.List(list), kind.shown};
        ASSERT_GT(gDuringLoad.list->ItemCount(), 0);
        SetTimer(nullptr, 0, 10, DoubleClickDuringLoad);
        ASSERT_EQ(main.VATSIMButtonClick(3), LoadOutcome::Loaded);
        ASSERT_TRUE(gDuringLoad.opened) << "no window opened during the load";
        EXPECT_FALSE(flight.IsVisible());
        EXPECT_FALSE(atc.IsVisible());
    }
    testsupport::HttpGetText(peer.Port(), "/control/slow/off");
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

// The status data's "ATIS ALLOW MIN" reaches the ATC details window, also
// when the window is first made after the load; data without it leave the
// window without the line.
TEST(DetailsWindows, AtisRefreshLimitOfTheData) {
    const std::string folder = maintest::RunFolder(
        "details_allow", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
    testsupport::WriteFileBytes(folder + "limit.iva", "!GENERAL\r\nUPDATE = 20261212093000\r\nATIS ALLOW MIN = 5\r\n"
                                                      "!CLIENTS\r\nAAA:1:Pilot:PILOT:\r\n");
    testsupport::WriteFileBytes(folder + "free.iva",
                                "!GENERAL\r\nUPDATE = 20261212103000\r\n!CLIENTS\r\nAAA:1:Pilot:PILOT:\r\n");
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    TAtcDetailsF& atc = main.Details().AtcDetailsF();
    ASSERT_EQ(main.Loader().LoadDataFile(folder + "limit.iva"), LoadOutcome::Loaded);
    ASSERT_EQ(atc.Handle(), nullptr);  // made when first opened
    ASSERT_TRUE(atc.CreateModeless(main.Handle()));
    EXPECT_EQ(atc.LabelText(TAtcDetailsF::kAtisRefreshLblId), "ATIS refreshing allowed only if ATIS is more than 5' old");
    EXPECT_EQ(NetworkData.AtisRefreshMinimum, 5);
    ASSERT_EQ(main.Loader().LoadDataFile(folder + "free.iva"), LoadOutcome::Loaded);
    EXPECT_EQ(atc.LabelText(TAtcDetailsF::kAtisRefreshLblId), "");

    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

}  // namespace
}  // namespace orvalink
