// A window whose content changes while it is open looks, after the change,
// as the same window opened fresh with the new content: nothing of the old
// content left, no control half-drawn where a re-layout moved it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FakeHelp.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/WindowPixels.h"
#include "tests/ui/DetailsTestSupport.h"
#include "ui/win32/AtcDetailsUnit.h"
#include "ui/win32/FDetailsUnit.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

void Pump() {
    for (int i = 0; i < 3; ++i) {
        winui::MessagePump::ProcessMessages();
        Sleep(5);
    }
}

// Opens a window (made, filled with content, shown) and returns what owns it.
template <class Window, class Content>
using Opener = std::function<std::unique_ptr<Window>(const Content&)>;

// Fills a window with a, then b, and compares what it shows with the same
// window opened fresh with b. ORVALINK_WINDOW_PICTURES=<folder> keeps both
// pictures of a case that differs.
template <class Window, class Content, class Fill>
void ExpectChangeLooksFresh(const std::string& name, Opener<Window, Content> open, Fill fill, const Content& a,
                            const Content& b) {
    SCOPED_TRACE(name);
    testsupport::WindowPicture changed, fresh;
    {
        std::unique_ptr<Window> window = open(a);
        ASSERT_TRUE(window && IsWindowVisible(window->Handle()));
        Pump();
        (void)testsupport::CaptureWindow(window->Handle());  // a painted
        fill(*window, b);
        Pump();
        changed = testsupport::CaptureWindow(window->Handle());
    }
    Pump();
    {
        std::unique_ptr<Window> window = open(b);
        ASSERT_TRUE(window && IsWindowVisible(window->Handle()));
        Pump();
        fresh = testsupport::CaptureWindow(window->Handle());
    }
    Pump();
    const std::string difference = testsupport::PictureDifference(changed, fresh);
    EXPECT_EQ(difference, "") << name;
    if (const char* folder = getenv("ORVALINK_WINDOW_PICTURES"); folder && !difference.empty()) {
        std::string file = name;
        for (char& c : file)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        testsupport::SavePicture(changed, std::string(folder) + "\\" + file + "_changed.bmp");
        testsupport::SavePicture(fresh, std::string(folder) + "\\" + file + "_fresh.bmp");
    }
}

// Every pair of the contents, both ways.
template <class Window, class Content, class Fill>
void ExpectEveryChangeLooksFresh(const std::string& window, Opener<Window, Content> open, Fill fill,
                                 const std::vector<std::pair<std::string, Content>>& contents) {
    for (std::size_t i = 0; i < contents.size(); ++i)
        for (std::size_t j = 0; j < contents.size(); ++j)
            if (i != j)
                ExpectChangeLooksFresh<Window, Content>(
                    window + ", " + contents[i].first + " then " + contents[j].first, open, fill, contents[i].second,
                    contents[j].second);
}

class ChangedWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(detailstest::LoadProgramReference()); }
    testsupport::FakeHelp help;
};

TFlightDetailsTexts Flight(const std::map<int, std::string>& cells) {
    TFlightDetailsContext ctx;
    ctx.currentNetwork = 2;
    ctx.memberPageUrl = "http://members.example/?id=";
    ctx.programFolder = testsupport::MakeScratchFolder("changed_windows");
    ctx.nowUtcSeconds = 1700000000;
    return BuildFlightDetails(detailstest::Row(kPilotColumns, cells), ctx);
}

TEST_F(ChangedWindows, FlightDetails) {
    const std::map<int, std::string> airborne = {
        {pcCallsign, "BAW117"}, {pcName, "John Smith EGLL"}, {pcMemberId, "1234567"}, {pcServer, "UK-1"},
        {pcAircraft, "B744"},   {pcFiledAltitude, "35000"},  {pcFlightRules, "I"},    {pcCruiseSpeed, "N0490"},
        {pcAltitude, "35012"},  {pcGroundSpeed, "482"},      {pcTransponder, "2200"}, {pcDeparture, "EGLL"},
        {pcDestination, "KJFK"}, {pcDistFromDep, "1200"},    {pcDistToDest, "1800"},  {pcStatus, "1"},
        {pcPosition, "54.1/-30.2"}, {pcLogonTime, "20231114201500"}};
    auto with = [](std::map<int, std::string> cells, const std::map<int, std::string>& more) {
        for (const auto& [column, text] : more) cells[column] = text;
        return cells;
    };
    const std::vector<std::pair<std::string, TFlightDetailsTexts>> flights = {
        {"short route", Flight(with(airborne, {{pcRoute, "DCT"}, {pcRemarks, "/v/"}}))},
        {"long route and remarks",
         Flight(with(airborne,
                     {{pcRoute, "CPT3F CPT UL9 KENET UN14 NUMPO UL18 SPY N25 MALOT NATB 53N020W 52N030W 50N040W "
                                "49N050W PORTI N238A COLIN J581 PUT J581 BOS CAMRN4 AND THEN SOME MORE WAYPOINTS DCT "
                                "KJFK ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN TWELVE THIRTEEN"},
                      {pcRemarks, "+VFPS+/V/PBN/A1B1C1D1L1O1S1 DOF/231212 REG/GBYGA EET/EGTT0012 EISN0045 "
                                  "SEL/ABCD RMK/TCAS EQUIPPED CHARTS ON BOARD FIRST FLIGHT ON THE NETWORK "
                                  "OPR/BAW PER/D RALT/EINN CYQX"}}))},
        {"registration",
         Flight(with(airborne, {{pcCallsign, "DEABC"}, {pcRoute, "DCT"}, {pcAircraft, "C172"}, {pcStatus, "2"}}))},
        {"no flight plan", Flight({{pcCallsign, "N123AB"}, {pcName, "Jane Doe"}, {pcMemberId, "7654321"},
                                   {pcStatus, "4"}, {pcPosition, "51.47/-0.45"}})},
    };
    Opener<TFDetails, TFlightDetailsTexts> open = [this](const TFlightDetailsTexts& texts) {
        auto window = std::make_unique<TFDetails>(nullptr, help);
        if (!window->CreateModeless(nullptr)) return std::unique_ptr<TFDetails>();
        SetWindowPos(window->Handle(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        window->ShowFlight(texts, "", 10);
        return window;
    };
    ExpectEveryChangeLooksFresh<TFDetails>("Flight Details", open,
                                           [](TFDetails& w, const TFlightDetailsTexts& t) { w.ShowFlight(t, "", 10); },
                                           flights);
}

TEST_F(ChangedWindows, AtcDetails) {
    TAtcDetailsTexts tower;
    tower.callsign = "EGLL_TWR";
    tower.caption = "ATC Details for EGLL_TWR";
    tower.name = "Heathrow Tower Controller With A Long Name";
    tower.memberTag = 1234567;
    tower.nameIsLink = true;
    tower.timeLogged = "Logged 2h 05'";
    tower.atisLines = {"Heathrow Tower", "Information K, runway 27R in use", "QNH 1013", "Expect ILS approach",
                       "Report information K on first contact", "Landing 27L departures 27R", "Bird activity"};
    tower.voiceServer = "Server: voice.example.net";
    tower.voiceChannel = "Channel: /egll_twr";
    tower.joinEnabled = true;
    tower.atisTime = "14/11/2023 20:15";
    tower.atisAgo = "12' ago";
    tower.server = "Server: UK-1";
    tower.cid = "PID: 1234567";
    TAtcDetailsTexts centre;
    centre.callsign = "LON_CTR";
    centre.caption = "ATC Details for LON_CTR";
    centre.name = "Jo";
    centre.timeLogged = "Logged 5'";
    centre.atisTime = "N/A";
    centre.server = "Server: EU";
    centre.cid = "PID: 9";
    const std::vector<std::pair<std::string, TAtcDetailsTexts>> controllers = {{"tower with ATIS", tower},
                                                                               {"centre without", centre}};
    Opener<TAtcDetailsF, TAtcDetailsTexts> open = [this](const TAtcDetailsTexts& texts) {
        auto window = std::make_unique<TAtcDetailsF>(nullptr, nullptr, help);
        if (!window->CreateModeless(nullptr)) return std::unique_ptr<TAtcDetailsF>();
        window->ShowController(texts, "");
        return window;
    };
    ExpectEveryChangeLooksFresh<TAtcDetailsF>(
        "ATC Details", open, [](TAtcDetailsF& w, const TAtcDetailsTexts& t) { w.ShowController(t, ""); }, controllers);
}

}  // namespace
}  // namespace orvalink
