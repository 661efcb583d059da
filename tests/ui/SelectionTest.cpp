#include <gtest/gtest.h>

#include <string>

#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "tests/support/TestPaths.h"
#include "ui/PageFilling.h"
#include "ui/SelectedPage.h"
#include "ui/SelectionDefinitions.h"

namespace orvalink {
namespace {

TEST(SelectionFile, WrittenInSectionOrderAndReadBackByTheReaderRules) {
    TSelectionDefinitions d;
    d.Add(slNames, "SMITH");
    d.Add(slNames, "ADAMS");
    d.Add(slNames, "adams");  // a repeat when case is ignored
    d.Add(slAtcCode, "EDDF");
    d.PilOperator = "AND";
    d.IncludeSup = 1;
    const std::string text = SelectionFileText(d);
    EXPECT_EQ(text.substr(0, 30), "[Names]\r\nADAMS\r\nSMITH\r\n[AtcCou");
    EXPECT_NE(text.find("[AtcCode]\r\nEDDF\r\n[AtcCallsign]\r\n"), std::string::npos);
    EXPECT_TRUE(EndsWith(text, "[UserID]\r\nPilOperator=AND\r\nIncludeSup=1\r\n"));
    const TSelectionDefinitions back = ParseSelectionText(text);
    EXPECT_EQ(back.SelectionLists, d.SelectionLists);
    EXPECT_EQ(back.PilOperator, "AND");
    EXPECT_EQ(back.IncludeSup, 1);

    // Lines before a section, comments, unknown sections and odd values.
    const TSelectionDefinitions odd = ParseSelectionText(
        "LOST\n; comment\n[Names]\nJONES\n[Unknown]\nBROWN\n[names]\nGREEN\r\nPilOperator=ANDROID\nIncludeSup=x\n");
    EXPECT_EQ(odd.List(slNames), (std::vector<std::string>{"BROWN", "GREEN", "JONES"}));
    EXPECT_EQ(odd.PilOperator, "AND");
    EXPECT_EQ(odd.IncludeSup, 0);
    EXPECT_TRUE(PilOperatorIsAnd(" AND"));
    EXPECT_FALSE(PilOperatorIsAnd("OR"));
}

// A file that cannot be read whole, or is no text, leaves the definitions
// in force as they were; a save replaces the old file whole.
TEST(SelectionFile, BadFilesLeaveTheDefinitionsInForce) {
    const std::string folder = testsupport::MakeScratchFolder("selection_files");
    TSelectionDefinitions inForce;
    inForce.Add(slNames, "KEEP");
    std::string error;
    EXPECT_FALSE(LoadSelectionFile(folder + "missing.sel", inForce, &error));
    EXPECT_NE(error.find("missing.sel"), std::string::npos);
    ASSERT_TRUE(WriteWholeFile(folder + "binary.sel", std::string("[Names]\r\nA\0B\r\n", 14)));
    EXPECT_FALSE(LoadSelectionFile(folder + "binary.sel", inForce, &error));
    EXPECT_EQ(inForce.List(slNames), std::vector<std::string>{"KEEP"});

    ASSERT_TRUE(SaveSelectionFile(folder + "set.sel", inForce));
    TSelectionDefinitions loaded;
    ASSERT_TRUE(LoadSelectionFile(folder + "set.sel", loaded, &error));
    EXPECT_EQ(loaded.List(slNames), std::vector<std::string>{"KEEP"});
}

class SelectedPageTest : public ::testing::Test {
protected:
    int Controller(ListModel& list, const std::string& callsign, const std::string& name, const std::string& code,
                   const std::string& id = "") {
        const int r = data.AddAtcRow();
        auto& row = data.AtcData[static_cast<std::size_t>(r)];
        row[acCallsign] = callsign;
        row[acPositionCode] = code;
        row[acMemberId] = id;
        list.Add({callsign, "", name, "", "", "", ""}, 0, r);
        return r;
    }
    int Pilot(ListModel& list, const std::string& callsign, const std::string& dep, const std::string& dest,
              const std::string& countryText = "") {
        const int r = data.AddPilotRow();
        auto& row = data.PilotData[static_cast<std::size_t>(r)];
        row[pcCallsign] = callsign;
        row[pcDeparture] = dep;
        row[pcDestination] = dest;
        list.Add({"", callsign, "Pilot " + callsign, dep, countryText.empty() ? dest : countryText, "1 h"}, 0, r);
        return r;
    }
    std::vector<std::string> Callsigns(const ListModel& model, int column) const {
        std::vector<std::string> out;
        for (const ListItem& item : model.Items()) out.push_back(item.Text(column));
        return out;
    }
    TNetworkData data;
    ControllersPage controllers;
    PilotsPage pilots;
    TSelectionDefinitions d;
};

TEST_F(SelectedPageTest, ControllersByNameIdCodeAndCallsignObserversBySupervisorFlag) {
    Controller(controllers.active, "EDDF_TWR", "John Smithson", "EDDF");
    Controller(controllers.active, "YMML_APP", "A B", "YMML");
    Controller(controllers.active, "LFPG_GND", "C D", "LFPG", "123");
    Controller(controllers.active, "EGLL_TWR", "E F", "EGLL");
    Controller(controllers.observers, "XX_SUP", "G H", "#OBS");
    Controller(controllers.observers, "EGLL_OBS", "I J", "#OBS");
    d.Add(slNames, "SMITH");   // inside a longer word
    d.Add(slAtcCode, "YMMM");  // the Melbourne centre entry takes every YMM code
    d.Add(slUserId, "123");
    d.Add(slAtcCallsign, "EGLL");
    d.IncludeSup = 1;
    const SelectedPage page = FillSelectedPage(controllers, pilots, data, d);
    EXPECT_EQ(Callsigns(page.controllers, 0),
              (std::vector<std::string>{"EDDF_TWR", "YMML_APP", "LFPG_GND", "EGLL_TWR", "XX_SUP", "EGLL_OBS"}));
    EXPECT_EQ(page.Caption(), "Selected Details [6]");

    TSelectionDefinitions lowerCase;
    lowerCase.Add(slNames, "smith");  // a hand-edited entry in lower case never matches
    EXPECT_EQ(FillSelectedPage(controllers, pilots, data, lowerCase).controllerCount, 0);
}

TEST_F(SelectedPageTest, RoutesCombineByTheOperatorAndPilotsWithoutPlanAreMarked) {
    Pilot(pilots.flights, "DLH1", "EDDF", "KJFK");
    Pilot(pilots.flights, "AFR2", "LFPG", "EDDF");
    Pilot(pilots.noPlan, "N123", "EDDF", "", "Germany");
    d.Add(slPilDestCode, "EDDF");
    d.PilOperator = "AND";  // only destination lists filled: nothing by route
    EXPECT_EQ(FillSelectedPage(controllers, pilots, data, d).pilotCount, 0);
    d.PilOperator = "OR";
    d.Add(slPilOrigCode, "EDDF");
    const SelectedPage page = FillSelectedPage(controllers, pilots, data, d);
    EXPECT_EQ(Callsigns(page.pilots, 1), (std::vector<std::string>{"DLH1", "AFR2", "N123"}));
    const ListItem& ground = page.pilots.Item(2);
    EXPECT_EQ(ground.image, 3);
    EXPECT_EQ(ground.Text(3), "EDDF, Germany");
    EXPECT_EQ(ground.Text(4), "");
    EXPECT_EQ(ground.Text(5), "1 h");
}

}  // namespace
}  // namespace orvalink
