/*
 * Tests the selection feature in three parts. The first is the text layout that selection
 * definitions are saved in, and the rules by which that text is read back or refused. The second
 * is the page of selected controllers and pilots that FillSelectedPage builds from the controllers
 * and pilots pages. The third is the editor that turns typed entries into box lines and back into
 * lists. The editor tests share a fixture whose TSelectionFiles joins scripted prompt and input
 * answers to one TSelection in force, so each test scripts its answers before the call that uses
 * them and counts change notifications through a subscription made in SetUp. The last test takes
 * its entries from a recorded network sample and checks each list rule against a hand-written
 * predicate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/FileUtils.h"
#include "data/Analysis.h"
#include "data/ReferenceData.h"
#include "base/TextUtils.h"
#include "data/Settings.h"
#include "tests/support/FailingWriteLayer.h"
#include "tests/support/ScriptedInputQuery.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/DetailsTestSupport.h"
#include "ui/PageFilling.h"
#include "ui/SelectedPage.h"
#include "ui/SelectionDefinitions.h"
#include "ui/SelectionEditor.h"

namespace orvalink {
namespace {

// Round trip through SelectionFileText and ParseSelectionText: the written text is checked at its
// start, middle and end, then parsed back and compared list by list.
TEST(SelectionFile, WrittenInSectionOrderAndReadBackByTheReaderRules) {
    TSelectionDefinitions d;
    d.Add(slNames, "SMITH");
    d.Add(slNames, "ADAMS");
    d.Add(slNames, "adams");  // a repeat when case is ignored
    d.Add(slAtcCode, "EDDF");
    d.PilOperator = "AND";
    d.IncludeSup = 1;
    const std::string text = SelectionFileText(d);
    // Thirty characters cover the header, the two names and the start of the next header: nine for
    // the header line, seven for each name line, seven more. ADAMS comes before SMITH although it
    // was added second, and only one ADAMS is written.
    EXPECT_EQ(text.substr(0, 30), "[Names]\r\nADAMS\r\nSMITH\r\n[AtcCou");
    // A section with no entries is still written as a bare header, as the empty section right
    // after the code entry shows.
    EXPECT_NE(text.find("[AtcCode]\r\nEDDF\r\n[AtcCallsign]\r\n"), std::string::npos);
    // The two settings lines follow the last section header, which here has no entries, and every
    // line ends in CR LF, the last one included.
    EXPECT_TRUE(EndsWith(text, "[UserID]\r\nPilOperator=AND\r\nIncludeSup=1\r\n"));
    const TSelectionDefinitions back = ParseSelectionText(text);
    // Comparing the whole SelectionLists checks every list, the empty ones included, not only the
    // two that were filled.
    EXPECT_EQ(back.SelectionLists, d.SelectionLists);
    EXPECT_EQ(back.PilOperator, "AND");
    EXPECT_EQ(back.IncludeSup, 1);

    // Lines before a section, comments, unknown sections and odd values.
    const TSelectionDefinitions odd = ParseSelectionText(
        "LOST\n; comment\n[Names]\nJONES\n[Unknown]\nBROWN\n[names]\nGREEN\r\nPilOperator=ANDROID\nIncludeSup=x\n");
    // LOST before any section and the comment line give no entry; BROWN and GREEN still land in
    // Names, the first under an unknown header and the second under a lower-case one, and the list
    // comes back sorted.
    EXPECT_EQ(odd.List(slNames), (std::vector<std::string>{"BROWN", "GREEN", "JONES"}));
    // An operator value that begins with AND, even ANDROID, is expected to read as AND;
    // IncludeSup=x is not a number and reads as 0.
    EXPECT_EQ(odd.PilOperator, "AND");
    EXPECT_EQ(odd.IncludeSup, 0);
    // A leading space does not stop the value being taken as AND.
    EXPECT_TRUE(PilOperatorIsAnd(" AND"));
    EXPECT_FALSE(PilOperatorIsAnd("OR"));
}

// A file that cannot be read whole, or is no text, leaves the definitions
// in force as they were; a save replaces the old file whole.
TEST(SelectionFile, BadFilesLeaveTheDefinitionsInForce) {
    // File names are appended straight to this path, so the folder it returns must end in a
    // separator.
    const std::string folder = testsupport::MakeScratchFolder("selection_files");
    TSelectionDefinitions inForce;
    inForce.Add(slNames, "KEEP");
    std::string error;
    // A failed load reports through error, and the message names the file.
    EXPECT_FALSE(LoadSelectionFile(folder + "missing.sel", inForce, &error));
    EXPECT_NE(error.find("missing.sel"), std::string::npos);
    // The length 14 is passed so that the NUL byte and the B after it are written; a plain C
    // string would end at the NUL.
    ASSERT_TRUE(WriteWholeFile(folder + "binary.sel", std::string("[Names]\r\nA\0B\r\n", 14)));
    EXPECT_FALSE(LoadSelectionFile(folder + "binary.sel", inForce, &error));
    // Neither refused load touched the list in force.
    EXPECT_EQ(inForce.List(slNames), std::vector<std::string>{"KEEP"});

    // Saving the untouched set and loading it into a fresh object checks the round trip through
    // disk.
    ASSERT_TRUE(SaveSelectionFile(folder + "set.sel", inForce));
    TSelectionDefinitions loaded;
    ASSERT_TRUE(LoadSelectionFile(folder + "set.sel", loaded, &error));
    EXPECT_EQ(loaded.List(slNames), std::vector<std::string>{"KEEP"});
}

// Only a file whole by the writer's layout is put in force: an empty file,
// one cut short (the cut fragment would become an entry) or lines without
// sections are refused with the message a binary file gets.
TEST(SelectionFile, DamagedFilesAreRefusedWithTheirReason) {
    TSelectionDefinitions d;
    d.Add(slNames, "SMITH");
    d.Add(slPilAirline, "Lufthansa");
    const std::string whole = SelectionFileText(d);
    // Offset of the airline entry, used below to cut the text three characters into it, which
    // leaves a line that reads as a shorter airline name.
    const std::size_t airline = whole.find("Lufth");
    // Each case gives a text and whether both SelectionTextWhole and TSelection::Load are expected
    // to take it; taken cases are checked for the airline, and refused ones for an unchanged set.
    const struct {
        const char* name;
        std::string text;
        bool taken;
    } cases[] = {
        {"whole", whole, true},
        {"LF ends, comments and blank lines", "; mine\n\n" + ReplaceAll(whole, "\r\n", "\n") + "\n; end\n", true},
        {"no last line end", whole.substr(0, whole.size() - 2), true},
        {"empty", "", false},
        {"cut in an entry", whole.substr(0, airline + 3), false},
        {"cut before the supervisor line", whole.substr(0, whole.find("IncludeSup=")), false},
        {"supervisor value cut", whole.substr(0, whole.find("IncludeSup=") + 11), false},
        {"lines without sections", "SMITH\r\nJONES\r\n", false},
        {"a line before the first section", "STRAY\r\n" + whole, false},
        {"sections out of order", ReplaceAll(whole, "[AtcFir]\r\n[AtcCode]", "[AtcCode]\r\n[AtcFir]"), false},
        {"a section twice", ReplaceAll(whole, "[UserID]", "[Names]\r\n[UserID]"), false},
        {"more after the last line", whole + "SMITH\r\n", false},
    };
    const std::string folder = testsupport::MakeScratchFolder("selection_damaged");
    for (const auto& c : cases) {
        // The pure check on the text and the load path from disk are expected to agree case by
        // case.
        EXPECT_EQ(SelectionTextWhole(c.text), c.taken) << c.name;
        ASSERT_TRUE(WriteWholeFile(folder + "set.sel", c.text));
        // A fresh TSelection for each case holds a known set named KEPT, so a refused load can be
        // seen to leave both the name and the lists as they were.
        TSelection inForce;
        TSelectionDefinitions keep;
        keep.Add(slNames, "KEEP");
        inForce.Replace(keep, "KEPT");
        int changes = 0;
        // The subscription is made after Replace, so the counter sees only what Load notifies.
        inForce.Subscribe([&] { ++changes; });
        std::string error;
        EXPECT_EQ(inForce.Load(folder + "set.sel", "SET", &error), c.taken) << c.name;
        if (c.taken) {
            EXPECT_EQ(inForce.Definitions().List(slPilAirline), std::vector<std::string>{"Lufthansa"}) << c.name;
            continue;
        }
        // Every refusal, whatever its cause, is expected to give this one message naming the path.
        EXPECT_EQ(error, folder + "set.sel is not a selection definitions file") << c.name;
        EXPECT_EQ(inForce.SelectionName(), "KEPT") << c.name;
        EXPECT_EQ(inForce.Definitions().List(slNames), std::vector<std::string>{"KEEP"}) << c.name;
        // A refused load must not notify subscribers.
        EXPECT_EQ(changes, 0) << c.name;
    }
}

// Fixture that builds rows in one TNetworkData and matching items in the page lists, so
// FillSelectedPage can reach each item's data through its row index.
class SelectedPageTest : public ::testing::Test {
protected:
    // Adds a controller row and its list item. The name goes only into the item text, while the
    // callsign, position code and member id go into the data row.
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
        // Column 1 holds the callsign, column 3 the departure, column 4 the country text or, when
        // none is given, the destination, and column 5 a fixed time text.
        list.Add({"", callsign, "Pilot " + callsign, dep, countryText.empty() ? dest : countryText, "1 h"}, 0, r);
        return r;
    }
    // Reads one text column from every item, in list order, so tests can compare which callsigns a
    // page shows and in what order.
    std::vector<std::string> Callsigns(const ListModel& model, int column) const {
        std::vector<std::string> out;
        for (const ListItem& item : model.Items()) out.push_back(item.Text(column));
        return out;
    }
    // Shared data rows that both helpers append to and that FillSelectedPage reads.
    TNetworkData data;
    ControllersPage controllers;
    PilotsPage pilots;
    // Definitions each test fills before it builds the page.
    TSelectionDefinitions d;
};

// Six controllers, each picked by a different list or, for the first observer, by the supervisor
// flag alone.
TEST_F(SelectedPageTest, ControllersByNameIdCodeAndCallsignObserversBySupervisorFlag) {
    // Picked by name: SMITH is found inside Smithson.
    Controller(controllers.active, "EDDF_TWR", "John Smithson", "EDDF");
    Controller(controllers.active, "YMML_APP", "A B", "YMML");
    // Picked only by its member id.
    Controller(controllers.active, "LFPG_GND", "C D", "LFPG", "123");
    Controller(controllers.active, "EGLL_TWR", "E F", "EGLL");
    // No list entry fits this observer; it appears only because IncludeSup is 1.
    Controller(controllers.observers, "XX_SUP", "G H", "#OBS");
    // An observer still picked by the callsign list.
    Controller(controllers.observers, "EGLL_OBS", "I J", "#OBS");
    d.Add(slNames, "SMITH");   // inside a longer word
    d.Add(slAtcCode, "YMMM");  // the Melbourne centre entry takes every YMM code
    d.Add(slUserId, "123");
    d.Add(slAtcCallsign, "EGLL");
    d.IncludeSup = 1;
    const SelectedPage page = FillSelectedPage(controllers, pilots, data, d);
    // Active controllers come first in their own list order, then observers; the page keeps the
    // page lists' order rather than sorting.
    EXPECT_EQ(Callsigns(page.controllers, 0),
              (std::vector<std::string>{"EDDF_TWR", "YMML_APP", "LFPG_GND", "EGLL_TWR", "XX_SUP", "EGLL_OBS"}));
    // The caption counts every listed row.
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
    // With OR, a flight from or to EDDF is taken: DLH1 by origin, AFR2 by destination, and N123 by
    // origin although it has no destination.
    d.Add(slPilOrigCode, "EDDF");
    const SelectedPage page = FillSelectedPage(controllers, pilots, data, d);
    // Flights come first, then pilots without a plan.
    EXPECT_EQ(Callsigns(page.pilots, 1), (std::vector<std::string>{"DLH1", "AFR2", "N123"}));
    const ListItem& ground = page.pilots.Item(2);
    EXPECT_EQ(ground.image, 3);
    // For the pilot without a plan, the departure column gains the country text after a comma and
    // the country column is emptied, while the time column is carried over as it was.
    EXPECT_EQ(ground.Text(3), "EDDF, Germany");
    EXPECT_EQ(ground.Text(4), "");
    EXPECT_EQ(ground.Text(5), "1 h");
}

// Fixture that wires TSelectionFiles to scripted prompt and input answers and to the set in force.
// files is declared after the members it is built from, so they exist when its initializer runs.
class SelectionEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test when the reference data fails to load.
        ASSERT_TRUE(detailstest::LoadProgramReference());
        folder = testsupport::MakeScratchFolder("selection_editor");
        // Counts notifications from inForce, so a test can tell whether a save or load put a set
        // in force.
        inForce.Subscribe([this] { ++changes; });
    }
    std::string folder;
    testsupport::ScriptedPrompt prompt;
    testsupport::ScriptedInputQuery query;
    TSelection inForce;
    int changes = 0;
    TSelectionFiles files{"", prompt, query, inForce};
    TSelectionEditor editor;
};

TEST_F(SelectionEditorTest, EntriesAddTheirLinesOrAreRefusedWithTheirMessage) {
    // Each row names an editor call, its input, the box it should change, and the expected line or
    // refusal. All rows run in order against one editor, so the rows marked again or twice see the
    // earlier additions.
    struct Case {
        const char* what;
        TEntryResult (*add)(TSelectionEditor&, const char*);
        const char* text;
        int box;
        const char* line;     // the line added, nullptr when refused
        const char* message;  // the refusal
    } cases[] = {
        {"name", [](TSelectionEditor& e, const char* t) { return e.AddText(sbNames, t); }, "  smith ", sbNames, "SMITH", ""},
        {"name again", [](TSelectionEditor& e, const char* t) { return e.AddText(sbNames, t); }, "Smith", sbNames, "SMITH", ""},
        {"id", [](TSelectionEditor& e, const char* t) { return e.AddId(t); }, " 123456 ", sbId, "123456", ""},
        {"id letters", [](TSelectionEditor& e, const char* t) { return e.AddId(t); }, "12a", sbId, nullptr,
         "Entry must be numeric only"},
        {"fir", [](TSelectionEditor& e, const char* t) { return e.AddFir(sbAtcFirs, t); }, "edgg", sbAtcFirs,
         "EDGG  Langen FIR", ""},
        {"fir twice", [](TSelectionEditor& e, const char* t) { return e.AddFir(sbAtcFirs, t); }, "EDGG", sbAtcFirs,
         nullptr, "Code already selected"},
        {"no fir", [](TSelectionEditor& e, const char* t) { return e.AddFir(sbOrigFir, t); }, "EDDF", sbOrigFir, nullptr,
         "Invalid ICAO code"},
        {"short", [](TSelectionEditor& e, const char* t) { return e.AddFir(sbDestFir, t); }, "EDG", sbDestFir, nullptr,
         "Invalid ICAO code"},
        {"centre and airport", [](TSelectionEditor& e, const char* t) { return e.AddCode(sbAtcCodes, t); }, "EIDW",
         sbAtcCodes, "EIDW  Dublin ACC (Up to FL245) - Dublin (Center) or Dublin (Airport)", ""},
        {"airport position", [](TSelectionEditor& e, const char* t) { return e.AddCode(sbAtcCodes, t); }, "EDDF",
         sbAtcCodes, "EDDF  Frankfurt (Airport)", ""},
        {"origin airport", [](TSelectionEditor& e, const char* t) { return e.AddCode(sbOrigCode, t); }, "EDDF",
         sbOrigCode, "EDDF  Frankfurt", ""},
        {"centre is no airport", [](TSelectionEditor& e, const char* t) { return e.AddCode(sbDestCode, t); }, "EDGG",
         sbDestCode, nullptr, "Invalid ICAO code"},
        {"country", [](TSelectionEditor& e, const char* t) { return e.AddCountry(sbPilotRegistrations, t); }, "Germany",
         sbPilotRegistrations, "Germany", ""},
        {"country twice", [](TSelectionEditor& e, const char* t) { return e.AddCountry(sbPilotRegistrations, t); },
         "Germany", sbPilotRegistrations, nullptr, "Country already selected"},
        {"airline", [](TSelectionEditor& e, const char* t) { return e.AddAirline(t); }, "Lufthansa", sbPilotAirlines,
         "Lufthansa", ""},
        {"airline twice", [](TSelectionEditor& e, const char* t) { return e.AddAirline(t); }, "Lufthansa",
         sbPilotAirlines, nullptr, "Airline already selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The line count before the call, so the check below sees exactly one new line on success
        // and none on refusal.
        const std::size_t before = editor.Lines(c.box).size();
        const TEntryResult result = c.add(editor, c.text);
        EXPECT_EQ(result.added, c.line != nullptr);
        EXPECT_EQ(result.message, c.message);
        // ASSERT stops before back() is read when the count is off, since reading back() on an
        // empty box is undefined.
        ASSERT_EQ(editor.Lines(c.box).size(), before + (c.line ? 1 : 0));
        if (c.line) {
            EXPECT_EQ(editor.Lines(c.box).back(), c.line);
        }
    }
    // At least one line was added, so the editor counts as modified.
    EXPECT_TRUE(editor.DefinitionsModified());

    // The lists the boxes stand for: codes alone, registrations among the
    // airlines, repeats once.
    const TSelectionDefinitions d = editor.Definitions();
    // The name again row added a second SMITH line to the box, yet the list holds SMITH once.
    EXPECT_EQ(d.List(slNames), std::vector<std::string>{"SMITH"});
    // EDDF was added after EIDW yet comes first, so the list is kept sorted.
    EXPECT_EQ(d.List(slAtcCode), (std::vector<std::string>{"EDDF", "EIDW"}));
    // The registration box has no list of its own: its Germany line is stored in the airline list
    // with a Registration: prefix.
    EXPECT_EQ(d.List(slPilAirline), (std::vector<std::string>{"Lufthansa", "Registration: Germany"}));
    EXPECT_EQ(d.List(slUserId), std::vector<std::string>{"123456"});

    // Shown again, the lines come back from the lists.
    TSelectionEditor shown;
    // Show rebuilds each box line from the lists, adding the description after the code and
    // removing the prefix from registrations.
    shown.Show(d, "Europe");
    EXPECT_EQ(shown.Caption(), "Selected Details Definitions - \"Europe\"");
    EXPECT_EQ(shown.Lines(sbAtcFirs), std::vector<std::string>{"EDGG  Langen FIR"});
    EXPECT_EQ(shown.Lines(sbPilotRegistrations), std::vector<std::string>{"Germany"});
    EXPECT_EQ(shown.Lines(sbOrigCode), std::vector<std::string>{"EDDF  Frankfurt"});
    // Showing loaded definitions does not count as a change.
    EXPECT_FALSE(shown.DefinitionsModified());
    // The lists come through the trip from lists to lines and back unchanged.
    EXPECT_EQ(shown.Definitions().SelectionLists, d.SelectionLists);
}

TEST_F(SelectionEditorTest, DeletingSeveralLinesDeletesEachOfThem) {
    for (const char* name : {"A", "B", "C", "D", "E"}) editor.AddText(sbNames, name);
    // Indices 1, 2 and 4 refer to the lines as they stood before any removal, so B, C and E go. If
    // lines were removed from the front one at a time, index 2 would then point at D.
    editor.DeleteLines(sbNames, {1, 2, 4});
    EXPECT_EQ(editor.Lines(sbNames), (std::vector<std::string>{"A", "D"}));
    editor.ClearBox(sbNames);
    // ClearBox empties the only filled box, so the editor as a whole is empty.
    EXPECT_TRUE(editor.IsEmpty());
}

TEST_F(SelectionEditorTest, SaveAsksUntilTheNameIsValidAndPutsTheSetInForceWithItsFile) {
    files.programFolder = folder;
    editor.AddText(sbNames, "SMITH");
    // Operator item 1 is expected to be stored as AND, as the check after the save shows.
    editor.SetOperatorItem(1);
    ASSERT_TRUE(WriteWholeFile(folder + "Europe.sel", "old"));
    // Names in the order asked: an empty name, a reserved device name, one with a colon, a padded
    // name that matches the existing file, then the same name again.
    query.answers = {"", "CON", "a:b", " Europe ", "Europe"};
    // The answers pair with the prompts: three OKs dismiss the invalid-name messages, No declines
    // replacing after the padded name, and Yes accepts it for the last name.
    prompt.answers = {PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Yes};
    ASSERT_EQ(SaveSelectionDefinitions(editor, files), TSaveOutcome::Written);
    // Five prompts, one for each scripted answer, all used up.
    ASSERT_EQ(prompt.shown.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prompt.shown[static_cast<std::size_t>(i)].text, "Invalid name");
    // The padded name is trimmed before the check for an existing file, and the message breaks its
    // line with a CR.
    EXPECT_EQ(prompt.shown[3].text, "File Europe already exists\rDo you want to replace it?");

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(folder + "Europe.sel", bytes));
    // The file now holds exactly the writer's text for the editor's definitions, and the old
    // content is gone.
    EXPECT_EQ(bytes, SelectionFileText(editor.Definitions()));
    EXPECT_EQ(inForce.SelectionName(), "Europe");
    EXPECT_EQ(inForce.Definitions().PilOperator, "AND");
    // Exactly one notification, for the set put in force.
    EXPECT_EQ(changes, 1);
    // After a save the caption has no dash before the name, unlike the caption that Show gives.
    EXPECT_EQ(editor.Caption(), "Selected Details Definitions \"Europe\"");
    EXPECT_FALSE(editor.DefinitionsModified());

    // A write that fails says so and leaves the definitions in force.
    files.programFolder = folder + "missing/";
    // No file named Asia exists, so no replace question is scripted.
    query.answers = {"Asia"};
    editor.AddText(sbNames, "JONES");
    EXPECT_EQ(SaveSelectionDefinitions(editor, files), TSaveOutcome::Failed);
    EXPECT_EQ(prompt.shown.back().text, "Cannot write the file " + folder + "missing/Asia.sel");
    EXPECT_EQ(inForce.SelectionName(), "Europe");
    EXPECT_EQ(changes, 1);
    // The editor keeps its unsaved state, so the entries can still be saved later.
    EXPECT_TRUE(editor.DefinitionsModified());

    // Over the old file on a full disk, where every call reports success but
    // the bytes stay short: the old file stays whole and the editor is not
    // told it saved.
    files.programFolder = folder;
    // Bytes of the file saved earlier, to show that the failed overwrite leaves them as they were.
    const std::string saved = testsupport::ReadFileBytes(folder + "Europe.sel");
    const std::string caption = editor.Caption();
    query.answers = {"Europe"};
    // Yes to replacing the existing Europe file, then OK to the failure message.
    prompt.answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    {
        // The block limits the short-write fault to this one save.
        testsupport::FailingWriteLayer fullDisk(testsupport::FailingWriteLayer::Fault::SilentlyShort, 0);
        EXPECT_EQ(SaveSelectionDefinitions(editor, files), TSaveOutcome::Failed);
    }
    EXPECT_EQ(prompt.shown.back().text, "Cannot write the file " + folder + "Europe.sel");
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "Europe.sel"), saved);
    // No temporary file is left beside the target.
    EXPECT_FALSE(FileExists(folder + "Europe.sel.tmp"));
    EXPECT_EQ(editor.Caption(), caption);
    EXPECT_TRUE(editor.DefinitionsModified());
    EXPECT_EQ(changes, 1);

    // An empty editor writes nothing and asks nothing.
    TSelectionEditor empty;
    // Clearing the record lets the check below see only this call.
    query.asked.clear();
    EXPECT_EQ(SaveSelectionDefinitions(empty, files), TSaveOutcome::NotWritten);
    EXPECT_TRUE(query.asked.empty());
}

TEST_F(SelectionEditorTest, LoadReadsAChosenSetAndABadOneChangesNothing) {
    files.programFolder = folder;
    TSelectionDefinitions good;
    good.Add(slAtcFir, "EDGG");
    good.PilOperator = "AND";
    ASSERT_TRUE(SaveSelectionFile(folder + "Good.sel", good));
    // Eleven bytes: the header, CR LF and two NUL bytes.
    ASSERT_TRUE(WriteWholeFile(folder + "Bad.sel", std::string("[Names]\r\n\0\0", 11)));
    ASSERT_TRUE(WriteWholeFile(folder + "Other.selx", "x"));
    // A leftover .sel.tmp and a .selx file must not be listed.
    ASSERT_TRUE(WriteWholeFile(folder + "Left.sel.tmp", "x"));
    // Only .sel files are listed, by name without the extension and sorted, so Bad comes before
    // Good although it was written later.
    EXPECT_EQ(StoredSelectionNames(folder), (std::vector<std::string>{"Bad", "Good"}));

    std::vector<std::string> listed;
    // The chooser receives the stored names and returns the one to load.
    ASSERT_TRUE(LoadSelectionDefinitions(editor, files, [&](const std::vector<std::string>& names) {
        listed = names;
        return std::optional<std::string>("Good");
    }));
    EXPECT_EQ(listed, (std::vector<std::string>{"Bad", "Good"}));
    EXPECT_EQ(inForce.SelectionName(), "Good");
    EXPECT_EQ(editor.Lines(sbAtcFirs), std::vector<std::string>{"EDGG  Langen FIR"});
    // The AND operator in the file shows as item 1.
    EXPECT_EQ(editor.OperatorItem(), 1);
    EXPECT_EQ(changes, 1);

    // The damaged file is refused with a prompt, and the name, the lists, the editor lines and the
    // change count all stay as they were.
    EXPECT_FALSE(LoadSelectionDefinitions(editor, files, [](const std::vector<std::string>&) {
        return std::optional<std::string>("Bad");
    }));
    EXPECT_EQ(prompt.shown.back().text, folder + "Bad.sel is not a selection definitions file");
    EXPECT_EQ(inForce.SelectionName(), "Good");
    EXPECT_EQ(inForce.Definitions().List(slAtcFir), std::vector<std::string>{"EDGG"});
    EXPECT_EQ(editor.Lines(sbAtcFirs), std::vector<std::string>{"EDGG  Langen FIR"});
    EXPECT_EQ(changes, 1);
}

TEST_F(SelectionEditorTest, CloseQueryFollowsTheAnswers) {
    files.programFolder = folder;
    // Empty: told the loaded set stays, closes with OK.
    EXPECT_EQ(SelectionEditorCloseQuery(editor, files), std::optional<bool>(true));
    EXPECT_EQ(prompt.shown.back().text, "No definitions exist.\rLoaded definitions  remain in effect");
    editor.AddText(sbNames, "SMITH");
    prompt.answers = {PromptAnswer::Cancel};
    // Cancel to the save question keeps the editor open, shown by no value.
    EXPECT_EQ(SelectionEditorCloseQuery(editor, files), std::nullopt);
    prompt.answers = {PromptAnswer::No};
    // No closes without saving and returns false.
    EXPECT_EQ(SelectionEditorCloseQuery(editor, files), std::optional<bool>(false));
    prompt.answers = {PromptAnswer::Yes};  // the name question cancelled
    EXPECT_EQ(SelectionEditorCloseQuery(editor, files), std::optional<bool>(false));
    prompt.answers = {PromptAnswer::Yes};  // the same while the program closes: the entries stay
    EXPECT_EQ(SelectionEditorCloseQuery(editor, files, true), std::nullopt);
    prompt.answers = {PromptAnswer::Yes};
    query.answers = {"Mine"};
    // A scripted name saves the set, puts it in force and closes with true.
    EXPECT_EQ(SelectionEditorCloseQuery(editor, files), std::optional<bool>(true));
    EXPECT_EQ(inForce.SelectionName(), "Mine");
    // Nothing changed since: closes with OK without a question.
    const std::size_t asked = prompt.shown.size();
    // The set was saved and nothing has changed since, so no prompt is shown.
    EXPECT_EQ(SelectionEditorCloseQuery(editor, files), std::optional<bool>(true));
    EXPECT_EQ(prompt.shown.size(), asked);
}

// Every list, both operators and the supervisor flag over a real network
// file: the page lists exactly the rows the rule picks, in list order.
TEST(SelectedPageOnSample, EachListPicksExactlyItsRows) {
    ASSERT_TRUE(detailstest::LoadProgramReference());
    TNetworkData data;
    // The test is skipped, not failed, when the sample cannot be parsed.
    if (!detailstest::ParseSample("vatsim-2018-03-22.txt", 2, data)) GTEST_SKIP() << "no shared samples";
    TWorkLists lists;
    statustest::FakeView view;
    // The page lists filled here are what FillSelectedPage picks from, and also what the expected
    // rows are taken from below.
    IdentifyAtcPositions(data, lists, view);
    const PilotsPage pilots = FillPilotsPage(data, 0);
    IdentifyFlights(data, lists, view);
    const ControllersPage controllers = FillControllersPage(data, 0, nullptr);

    using Row = std::vector<std::string>;
    auto atc = [&](int r) -> const Row& { return data.AtcData[static_cast<std::size_t>(r)]; };
    auto pil = [&](int r) -> const Row& { return data.PilotData[static_cast<std::size_t>(r)]; };
    // The most frequent value of a column among the rows.
    auto busiest = [](const ListModel& model, const std::function<std::string(int)>& value) {
        std::map<std::string, int> counts;
        for (const ListItem& item : model.Items())
            if (const std::string v = value(item.row); !v.empty()) ++counts[v];
        std::string best;
        // Empty values are not counted. On a tie the first value in key order wins, because the
        // map is walked in key order and only a strictly larger count replaces the best.
        for (const auto& [v, n] : counts)
            if (best.empty() || n > counts[best]) best = v;
        return best;
    };
    const std::string dep = busiest(pilots.flights, [&](int r) { return pil(r)[pcDeparture]; });
    const std::string dest = busiest(pilots.flights, [&](int r) { return pil(r)[pcDestination]; });
    // A destination of flights from the busiest departure, for both sides at once.
    const std::string depDest =
        busiest(pilots.flights, [&](int r) { return pil(r)[pcDeparture] == dep ? pil(r)[pcDestination] : ""; });
    const std::string country = busiest(controllers.active, [&](int r) { return atc(r)[acCountry]; });
    const std::string code = busiest(controllers.active, [&](int r) { return atc(r)[acPositionCode]; });
    // The most frequent centre code, taken only from callsigns containing _CTR and mapped by
    // ControlAltCode.
    const std::string centre = busiest(controllers.active, [&](int r) {
        return Contains(atc(r)[acCallsign], "_CTR") ? ControlAltCode(atc(r)[acPositionCode]) : std::string();
    });
    // The surname is the last space-separated word of the first active controller's upper-cased
    // name. With no space, rfind gives npos and npos + 1 wraps to 0, so the whole name is used.
    const std::string surname = [&] {
        const std::string name = UpperCase(atc(controllers.active.Item(0).row)[acName]);
        return name.substr(name.rfind(' ') + 1);
    }();
    const std::string id = atc(controllers.active.Item(0).row)[acMemberId];
    // Every derived entry must be non-empty before the cases are built from it.
    ASSERT_FALSE(dep.empty() || dest.empty() || depDest.empty() || country.empty() || code.empty() || centre.empty() || surname.empty());

    using Test = std::function<bool(const Row&)>;
    // none marks the row kinds that a list never picks.
    const Test none = [](const Row&) { return false; };
    // Each case gives one list and entry, and for each row kind the predicate that should pick
    // rows; the defaults give OR, no supervisors and no second entry.
    struct Case {
        std::string what;
        int list;
        std::string entry;
        Test active, observer, pilot;
        std::string pilOperator = "OR";
        int includeSup = 0;
        int otherList = 0;  // a second entry, for the routes
        std::string otherEntry = "";
    };
    // The FIR of a controller: centre callsigns map their code through ControlAltCode, and all
    // others through their airport's FIR.
    auto atcFir = [](const Row& r) {
        return Contains(r[acCallsign], "_CTR") ? ControlAltCode(r[acPositionCode]) : AirportFir(r[acPositionCode]);
    };
    // The name and id rules apply to active controllers and observers alike, and have matching
    // pilot predicates in the cases.
    const Test byName = [&](const Row& r) { return Contains(UpperCase(r[acName]), surname); };
    const Test byId = [&](const Row& r) { return r[acMemberId] == id; };
    const Test byAtcCallsign = [](const Row& r) { return StartsWith(r[acCallsign], "EG"); };
    const Case cases[] = {
        {"names", slNames, surname, byName, byName, [&](const Row& r) { return Contains(UpperCase(r[pcName]), surname); }},
        {"ids", slUserId, id, byId, byId, [&](const Row& r) { return r[pcMemberId] == id; }},
        {"country", slAtcCountry, country, [&](const Row& r) { return SameText(r[acCountry], country); }, none, none},
        {"fir", slAtcFir, centre, [&](const Row& r) { return SameText(atcFir(r), centre); }, none, none},
        {"code", slAtcCode, code, [&](const Row& r) { return SameText(r[acPositionCode], code); }, none, none},
        {"atc callsign", slAtcCallsign, "EG", byAtcCallsign, byAtcCallsign, none},
        {"airline", slPilAirline, "British Airways", none, none,
         [](const Row& r) { return CallsignOperator(r[pcCallsign]) == "British Airways"; }},
        {"pilot callsign", slPilCallsign, "BAW", none, none, [](const Row& r) { return StartsWith(r[pcCallsign], "BAW"); }},
        {"origin code", slPilOrigCode, dep, none, none, [&](const Row& r) { return SameText(r[pcDeparture], dep); }},
        {"destination code", slPilDestCode, dest, none, none, [&](const Row& r) { return SameText(r[pcDestination], dest); }},
        {"origin fir", slPilOrigFir, AirportFir(dep), none, none,
         [&](const Row& r) { return SameText(AirportFir(r[pcDeparture]), AirportFir(dep)); }},
        {"destination fir", slPilDestFir, AirportFir(dest), none, none,
         [&](const Row& r) { return SameText(AirportFir(r[pcDestination]), AirportFir(dest)); }},
        {"origin country", slPilOrigCountry, CountryOfIcao(dep), none, none,
         [&](const Row& r) { return SameText(CountryOfIcao(r[pcDeparture]), CountryOfIcao(dep)); }},
        {"destination country", slPilDestCountry, CountryOfIcao(dest), none, none,
         [&](const Row& r) { return SameText(CountryOfIcao(r[pcDestination]), CountryOfIcao(dest)); }},
        {"origin or destination", slPilOrigCountry, CountryOfIcao(dep), none, none,
         [&](const Row& r) {
             // With OR, a pilot qualifies by either the origin country or the destination code.
             return SameText(CountryOfIcao(r[pcDeparture]), CountryOfIcao(dep)) || SameText(r[pcDestination], dest);
         },
         "OR", 0, slPilDestCode, dest},
        {"origin and destination", slPilOrigCountry, CountryOfIcao(dep), none, none,
         [&](const Row& r) {
             // With AND both must hold. depDest is the commonest destination among flights from
             // dep, and dep lies in its own country, so at least one flight meets both.
             return SameText(CountryOfIcao(r[pcDeparture]), CountryOfIcao(dep)) && SameText(r[pcDestination], depDest);
         },
         "AND", 0, slPilDestCode, depDest},
        {"supervisors", slAtcCallsign, "EG", byAtcCallsign,
         [](const Row& r) { return Contains(r[acCallsign], "_SUP") || StartsWith(r[acCallsign], "EG"); }, none, "OR", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + " " + c.entry);
        TSelectionDefinitions d;
        // A second entry is added only for the route cases, where otherList is non-zero.
        d.Add(c.list, c.entry);
        if (c.otherList) d.Add(c.otherList, c.otherEntry);
        d.PilOperator = c.pilOperator;
        d.IncludeSup = c.includeSup;
        const SelectedPage page = FillSelectedPage(controllers, pilots, data, d);
        std::vector<int> expectedAtc, expectedPilots;
        // Expected rows follow the page lists' order: active controllers, then observers, then
        // flights, then pilots without a plan.
        for (const ListItem& item : controllers.active.Items())
            if (c.active(atc(item.row))) expectedAtc.push_back(item.row);
        for (const ListItem& item : controllers.observers.Items())
            if (c.observer(atc(item.row))) expectedAtc.push_back(item.row);
        for (const ListModel* model : {&pilots.flights, &pilots.noPlan})
            for (const ListItem& item : model->Items())
                if (c.pilot(pil(item.row))) expectedPilots.push_back(item.row);
        std::vector<int> atcRows, pilotRows;
        for (const ListItem& item : page.controllers.Items()) atcRows.push_back(item.row);
        for (const ListItem& item : page.pilots.Items()) pilotRows.push_back(item.row);
        EXPECT_EQ(atcRows, expectedAtc);
        EXPECT_EQ(pilotRows, expectedPilots);
        // Each case must pick something, so an empty page cannot pass by matching an empty
        // expectation.
        EXPECT_FALSE(atcRows.empty() && pilotRows.empty());
        // The caption count must equal the controllers plus the pilots listed.
        EXPECT_EQ(page.Caption(), "Selected Details [" + IntToStr(page.controllerCount + page.pilotCount) + "]");
    }
}

}  // namespace
}  // namespace orvalink
