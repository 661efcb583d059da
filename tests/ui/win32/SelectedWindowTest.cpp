// The Selected Details page in the real main window on a small network file:
// the default set at start-up, the page after a load, choosing and marking
// sets, and the definitions editor (with its Open dialog and list boxes)
// putting saved and loaded sets in force.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

// The main window first: its data headers settle two names that the
// settings header would otherwise hide.
#include "ui/win32/MainUnit.h"

#include "base/FileUtils.h"
#include "data/GlobalUnit.h"
#include "simlink/GaugeFormats.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedInputQuery.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/DetailsTestSupport.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/OpenSelUnit.h"
#include "ui/win32/SelUnit.h"

namespace orvalink {
namespace {

// Two controllers and a supervisor, two flights.
constexpr const char* kNetworkFile =
    "!GENERAL:\r\nVERSION = 8\r\nRELOAD = 2\r\nUPDATE = 20261212120000\r\nCONNECTED CLIENTS = 5\r\n;\r\n"
    "!CLIENTS:\r\n"
    "EDDF_TWR:100001:John Smith:ATC:119.900:50.03333:8.57056:0:::0::::GERMANY:100:5::4:30::::::::::::::::::"
    "20261212110000::::\r\n"
    "EGLL_APP:100002:Ann Brown:ATC:119.725:51.47750:-0.46139:0:::0::::UK-1:100:5::5:50::::::::::::::::::"
    "20261212110000::::\r\n"
    "XX_SUP:100003:Sam Super:ATC:199.998:51.47750:-0.46139:0:::0::::UK-1:100:11::0:300::::::::::::::::::"
    "20261212110000::::\r\n"
    "DLH100:200001:Pilot One:PILOT::50.1:8.6:3000:250:B738:450:EDDF:35000:KJFK:GERMANY:100:1:2000:::2:I:1000:1000:"
    "8:0:9:0:KBOS:RMK/TEST:DCT:0:0:0:0:::20261212110000:90:29.92:1013:\r\n"
    "BAW200:200002:Pilot Two:PILOT::51.2:-0.3:5000:250:A320:450:EGLL:35000:EDDF:UK-1:100:1:2000:::2:I:1000:1000:"
    "1:30:3:0:EDDK:RMK/TEST:DCT:0:0:0:0:::20261212110000:90:29.92:1013:\r\n"
    ";\r\n!SERVERS:\r\nGERMANY:127.0.0.1:Frankfurt:Germany server:1:\r\n;\r\n";

// Walks every row from 0 to ItemCount()-1 and collects the text of one column in display order, so
// a test can compare a whole list at once; an empty view gives an empty vector.
std::vector<std::string> Texts(winui::ListView& list, int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.ItemCount(); ++i) texts.push_back(list.ItemText(i, column));
    return texts;
}

// Collects every entry of the combo box in list order, marks included, so the tests see the '*' or
// ' ' that each name carries.
std::vector<std::string> Items(winui::ComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.Count(); ++i) items.push_back(combo.ItemText(i));
    return items;
}

// Reports a notification to the control's parent the way a control does, with the control id in
// the low word, the code in the high word and the control's handle as lParam; SendMessage runs the
// handler before returning, so its effects can be checked right after.
void Command(winui::Control& control, int code) {
    SendMessageA(GetParent(control.Handle()), WM_COMMAND, MAKEWPARAM(control.Id(), code),
                 reinterpret_cast<LPARAM>(control.Handle()));
}

// Builds a scratch simulator folder and a run folder whose settings name Europe as the default
// set, writes the Europe and Asia definitions and the network file, then opens the real main
// window on them.
class SelectedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The gauge's folder, so the station file shows what the page lists.
        fs = testsupport::MakeScratchFolder("selectedwindow-fs");
        CreateDirectoryA((fs + "aircraft").c_str(), nullptr);
        CreateDirectoryA((fs + "gauges").c_str(), nullptr);
        // The folder name is joined straight to file names elsewhere, so it ends in a separator;
        // the FS Path setting gets it without that last character.
        folder = maintest::RunFolder("selectedwindow", "[DisplayParameters]\r\nShow welcome screen=0\r\n"
                                                       "[GaugeSettings]\r\nFS Path=" + fs.substr(0, fs.size() - 1) +
                                                       "\r\nGauge output=1\r\n"
                                                       "[OtherParameters]\r\nVersion=202\r\n"
                                                       "Selection Definitions=Europe\r\n");
        // Europe picks EDDF_TWR by callsign and DLH100 by departure EDDF; Asia picks EGLL_APP by
        // callsign and also lets XX_SUP in through IncludeSup, and with no pilot entries it picks
        // no flight.
        TSelectionDefinitions europe, asia;
        europe.Add(slAtcCallsign, "EDDF");
        europe.Add(slPilOrigCode, "EDDF");
        asia.Add(slAtcCallsign, "EGLL");
        asia.IncludeSup = 1;
        SaveSelectionFile(folder + "Europe.sel", europe);
        SaveSelectionFile(folder + "Asia.sel", asia);
        testsupport::WriteFileBytes(folder + "net.sat", kNetworkFile);
        // The executable path sits in the run folder, so the program folder that messages name is
        // that folder; the scripted prompt, shell and input query take every dialog and launch.
        main = std::make_unique<TMainF>(
            MainEnvironment{&prompt, &shell, folder + "Orvalink.exe", nullptr, nullptr, &query});
        ASSERT_TRUE(main->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_TRUE(maintest::Settle(*main));
    }
    // Any message shown during the load fails the test; the first one is printed only on failure,
    // when the list is not empty.
    void Load() {
        ASSERT_EQ(main->Loader().LoadDataFile(folder + "net.sat"), LoadOutcome::Loaded);
        ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    }
    // WM_CLOSE is sent only if construction got that far.
    void TearDown() override {
        if (main) SendMessageA(main->Handle(), WM_CLOSE, 0, 0);
        maintest::DropQuit();
    }
    // Items carry their mark, so the exact text (such as " ASIA") is looked up; the change is then
    // reported by hand as a user's choice would report it.
    void Choose(const std::string& item) {
        winui::ComboBox& combo = Page().SelCB();
        combo.SetSelectedIndex(combo.FindExact(item));
        Command(combo, CBN_SELCHANGE);
    }
    TSelectedPage& Page() { return main->SelectedDetails(); }
    // The callsigns of the selected stations in the gauge's station file.
    std::vector<std::string> GaugeSelected() {
        const std::string bytes = testsupport::ReadFileBytes(fs + kGaugeStationFileName);
        std::vector<std::string> callsigns;
        for (std::size_t at = sizeof(TGaugeRecord); at + sizeof(TGaugeRecord) <= bytes.size(); at += sizeof(TGaugeRecord)) {
            TGaugeRecord record{};
            // Copied into a zeroed record rather than read in place, so the byte offset needs no
            // alignment.
            std::memcpy(&record, bytes.data() + at, sizeof record);
            if (record.Kind == kGaugeKindSelected) callsigns.push_back(record.Callsign);
        }
        return callsigns;
    }
    winui::ListView& Atc() { return Page().View(ListId::AtcLVSel); }
    winui::ListView& Pilots() { return Page().View(ListId::PilLVSel); }

    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    testsupport::ScriptedInputQuery query;
    std::string fs;
    std::string folder;
    std::unique_ptr<TMainF> main;
};

// At start-up the settings name Europe: the combo lists the set names in capitals, sorted, with
// '*' on the default and ' ' on the others.
TEST_F(SelectedWindowTest, TheDefaultSetIsInForceFromStartAndThePageFollowsEachLoad) {
    EXPECT_EQ(main->Selection().SelectionName(), "Europe");
    EXPECT_EQ(Items(Page().SelCB()), (std::vector<std::string>{" ASIA", "*EUROPE"}));
    EXPECT_EQ(Page().ChosenItem(), "*EUROPE");
    EXPECT_TRUE(Page().DefSelChkb().Enabled());
    EXPECT_TRUE(Page().DefSelChkb().Checked());

    Load();
    EXPECT_EQ(Texts(Atc(), 0), std::vector<std::string>{"EDDF_TWR"});
    EXPECT_EQ(Atc().ColumnCount(), 7);
    EXPECT_EQ(Texts(Pilots(), 1), std::vector<std::string>{"DLH100"});
    // Only the controller is marked selected in the station file; DLH100 is on the page but not
    // among these records.
    EXPECT_EQ(GaugeSelected(), std::vector<std::string>{"EDDF_TWR"});
    // The tab's count is the selected controllers plus pilots, 1 + 1 = 2.
    EXPECT_EQ(main->PageControl1().TabCaption(main->PageControl1().PositionOf(kSelectedPage)), "Selected Details [2]");
    main->PageControl1().SetActivePage(kSelectedPage);
    // The status bar's panel is filled when the sheet is shown, so the page is made active and
    // shown first.
    main->SheetShow(kSelectedPage);
    EXPECT_EQ(main->StatusBar1().PanelText(1), " 1 controllers and 1 pilots found");
}

TEST_F(SelectedWindowTest, ChoosingASetRefillsThePageAndABadOneKeepsTheSetInForce) {
    Load();
    main->PageControl1().SetActivePage(kSelectedPage);
    Choose(" ASIA");
    EXPECT_EQ(main->Selection().SelectionName(), "ASIA");
    // EGLL_APP matches by callsign and XX_SUP comes in only through IncludeSup; BAW200 leaves EGLL
    // but Asia has no pilot entries, so the pilot list is empty.
    EXPECT_EQ(Texts(Atc(), 0), (std::vector<std::string>{"EGLL_APP", "XX_SUP"}));
    EXPECT_EQ(Pilots().ItemCount(), 0);
    // The box follows the chosen set: Asia is not the default, so it is cleared.
    EXPECT_FALSE(Page().DefSelChkb().Checked());
    EXPECT_EQ(main->StatusBar1().PanelText(1), " 2 controllers and 0 pilots found");
    EXPECT_EQ(GaugeSelected(), std::vector<std::string>{"EGLL_APP"});  // observers are no stations

    // Marked as the default: the marks move and the setting follows.
    Page().DefSelChkb().SetChecked(true);
    // SetChecked changes only the box; the click notification is what makes the page move the
    // default.
    Command(Page().DefSelChkb(), BN_CLICKED);
    EXPECT_EQ(Items(Page().SelCB()), (std::vector<std::string>{"*ASIA", " EUROPE"}));
    EXPECT_EQ(main->Settings().SelectionDefinitions, "ASIA");

    // A damaged set (cut off after its second section line) and a vanished
    // one leave the set in force and its page.
    testsupport::WriteFileBytes(folder + "Broken.sel", "[Names]\r\nSMITH\r\n[AtcCountry]\r\nGerm");
    // The combo is refilled from the folder so that the new file is listed beside the others.
    Page().ShowSelectionFiles(ListSelectionFiles(folder, "ASIA", "ASIA"));
    Choose(" BROKEN");
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The message names the file in capitals, as the combo lists it, under the program folder.
    EXPECT_EQ(prompt.shown[0].text, main->ProgramFolder() + "BROKEN.sel is not a selection definitions file");
    EXPECT_EQ(main->Selection().SelectionName(), "ASIA");
    EXPECT_EQ(Page().ChosenItem(), "*ASIA");
    EXPECT_EQ(Atc().ItemCount(), 2);
    // Europe stays listed in the combo while its file is gone.
    DeleteFileA((folder + "Europe.sel").c_str());
    Choose(" EUROPE");
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text, "File " + main->ProgramFolder() + "EUROPE.sel does not exist");
    EXPECT_EQ(main->Selection().SelectionName(), "ASIA");
}

// The editor as the page opens it, driven from a timer while it runs: a
// name typed and saved, then a set loaded through the Open dialog and the
// window left with Cancel. Each set is in force, and on the page, at once.
struct EditorScript {
    // 0 until the editor has been found, 1 while saving, 2 once the load and the dropped change
    // are under way; the test checks it reached 2.
    int step = 0;
    UINT_PTR timer = 0;
};
// A timer callback carries no data of its own, so the script is reached through this pointer, set
// only for the length of the editor test.
EditorScript* script = nullptr;

// Scans top-level windows of the standard dialog class for a visible one whose caption starts with
// the editor's, and returns the object kept in its DWLP_USER slot; nullptr when none is found or
// the object is not a TSelectedF.
TSelectedF* RunningEditor() {
    HWND window = FindWindowA("#32770", nullptr);
    for (; window; window = FindWindowExA(nullptr, window, "#32770", nullptr)) {
        char caption[256] = {};
        GetWindowTextA(window, caption, sizeof(caption));
        if (std::string(caption).starts_with("Selected Details Definitions") && IsWindowVisible(window))
            return dynamic_cast<TSelectedF*>(reinterpret_cast<winui::Dialog*>(GetWindowLongPtrA(window, DWLP_USER)));
    }
    return nullptr;
}

// Runs from the message loops that the editor and its Open dialog pump. The Open dialog runs
// inside LoadBtnClick, itself inside this callback, so a later firing of the timer answers it with
// "asia" and Open.
void CALLBACK DriveEditor(HWND, UINT, UINT_PTR timer, DWORD) {
    // The Open dialog of "Load Definitions" first: it runs inside a step.
    if (HWND open = FindWindowA("#32770", "Open"); open && IsWindowVisible(open)) {
        SetDlgItemTextA(open, TOpenSelF::kNameEId, "asia");
        SendMessageA(GetDlgItem(open, TOpenSelF::kOpenBtnId), BM_CLICK, 0, 0);
        return;
    }
    TSelectedF* editor = RunningEditor();
    // Only the first firing that finds the editor runs the script; every later one only answers an
    // Open dialog.
    if (!editor || script->step != 0) return;
    script->step = 1;
    // The first timer is replaced by a fresh one whose id is kept so the test can stop it
    // afterwards.
    KillTimer(nullptr, timer);
    script->timer = SetTimer(nullptr, 0, 50, &DriveEditor);  // keeps answering the Open dialog
    auto& names = static_cast<TCodeEdit&>(editor->Input(TSelectedF::kNamesEId));
    names.SetText("brown");
    // Enter in the names box adds its text to the names list.
    SendMessageA(names.Handle(), WM_CHAR, VK_RETURN, 0);
    editor->SaveBtnClick();  // the input box answers "Mine"
    // Blocks in the nested Open dialog until the timer answers it.
    editor->LoadBtnClick();
    script->step = 2;
    names.SetText("green");  // a change, then dropped: "No" closes with Cancel
    SendMessageA(names.Handle(), WM_CHAR, VK_RETURN, 0);
    // The change to "green" makes Exit ask about saving; the scripted "No" answers it.
    editor->ExitBtnClick();
}

// The subscription records the name in force at each change, so the order of "Mine" then "asia"
// shows that both were put in force.
TEST_F(SelectedWindowTest, TheEditorPutsSavedAndLoadedSetsInForceEvenWhenLeftWithCancel) {
    Load();
    main->PageControl1().SetActivePage(kSelectedPage);
    EditorScript run;
    script = &run;
    query.answers = {"Mine"};
    prompt.answers = {PromptAnswer::No};
    std::vector<std::string> inForce;
    const int subscription =
        main->Selection().Subscribe([&] { inForce.push_back(main->Selection().SelectionName()); });
    run.timer = SetTimer(nullptr, 0, 50, &DriveEditor);
    // The editor runs modal from this click and returns only once it has closed, so the timer has
    // to be started before it.
    Page().SelDefBbtn().Click();
    KillTimer(nullptr, run.timer);
    script = nullptr;
    main->Selection().Unsubscribe(subscription);

    ASSERT_EQ(run.step, 2);
    EXPECT_EQ(inForce, (std::vector<std::string>{"Mine", "asia"}));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Do you want to save the changes you have made?");
    std::string saved;
    ASSERT_TRUE(ReadWholeFile(folder + "Mine.sel", saved));
    // The editor opened on Europe, so its EDDF callsign entry is saved along with the added name.
    EXPECT_TRUE(saved.starts_with("[Names]\r\nBROWN\r\n[AtcCountry]\r\n"));
    EXPECT_NE(saved.find("[AtcCallsign]\r\nEDDF\r\n"), std::string::npos);
    // Loaded last: Asia is in force, on the page and chosen in the combo.
    EXPECT_EQ(main->Selection().SelectionName(), "asia");
    EXPECT_EQ(Texts(Atc(), 0), (std::vector<std::string>{"EGLL_APP", "XX_SUP"}));
    // The new set is listed; the default mark stays on EUROPE because the default setting was not
    // changed.
    EXPECT_EQ(Items(Page().SelCB()), (std::vector<std::string>{" ASIA", "*EUROPE", " MINE"}));
    EXPECT_EQ(Page().ChosenItem(), " ASIA");
}

// Opens the editor on its own, modeless, on a set in force named "Mine" holding SMITH and EDGG,
// with a country list naming Germany twice.
class SelectedEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The FIR names shown beside codes, such as "Langen FIR", come from the reference data
        // loaded here.
        ASSERT_TRUE(detailstest::LoadProgramReference());
        folder = testsupport::MakeScratchFolder("selected_editor");
        inForce.Replace([] {
            TSelectionDefinitions d;
            d.Add(slNames, "SMITH");
            d.Add(slAtcFir, "EDGG");
            return d;
        }(), "Mine");
        editor = std::make_unique<TSelectedF>(SelectedFParts{prompt, query, inForce, folder, help, {"Germany", "France",
                                                             "Germany"}, {"Lufthansa"}, nullptr, nullptr});
        ASSERT_TRUE(editor->CreateModeless(nullptr));
    }
    static std::vector<std::string> Lines(winui::TListBoxC& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i) lines.push_back(list.ItemText(i));
        return lines;
    }
    // The text is set and Enter is sent to the edit itself, which is how an entry is added.
    void Enter(int id, const std::string& text) {
        winui::Control& edit = editor->Input(id);
        edit.SetText(text);
        SendMessageA(edit.Handle(), WM_CHAR, VK_RETURN, 0);
    }
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeHelp help;
    testsupport::ScriptedInputQuery query;
    TSelection inForce;
    std::string folder;
    std::unique_ptr<TSelectedF> editor;
};

TEST_F(SelectedEditorTest, ShowsTheSetInForceAndAddsEntriesFromEditsAndLists) {
    EXPECT_EQ(editor->Caption(), "Selected Details Definitions - \"Mine\"");
    EXPECT_EQ(Lines(editor->ListBox(sbNames)), std::vector<std::string>{"SMITH"});
    EXPECT_EQ(Lines(editor->ListBox(sbAtcFirs)), std::vector<std::string>{"EDGG  Langen FIR"});
    auto& countries = static_cast<winui::ComboBox&>(editor->Input(TSelectedF::kCountryCb2Id));
    // The country list given with Germany twice shows each country once, sorted.
    EXPECT_EQ(Items(countries), (std::vector<std::string>{"France", "Germany"}));

    Enter(TSelectedF::kFirE1Id, "LFFF");
    // The second LFFF is refused as already listed, and ZZZZ as an unknown code; only the first
    // LFFF is added and selected.
    Enter(TSelectedF::kFirE1Id, "LFFF");  // already listed
    Enter(TSelectedF::kFirE1Id, "ZZZZ");
    EXPECT_EQ(Lines(editor->ListBox(sbAtcFirs)), (std::vector<std::string>{"EDGG  Langen FIR", "LFFF  Paris FIR"}));
    EXPECT_EQ(editor->ListBox(sbAtcFirs).SelectedIndexes(), std::vector<int>{1});
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].text, "Code already selected");
    EXPECT_EQ(prompt.shown[1].text, "Invalid ICAO code");
    EXPECT_EQ(editor->Input(TSelectedF::kFirE1Id).Text(), "ZZZZ");  // a refused entry stays to be mended

    // Index 1 of the sorted list is Germany; the choice adds it at once and moves the keys to the
    // list.
    countries.SetSelectedIndex(1);
    Command(countries, CBN_SELCHANGE);
    EXPECT_EQ(Lines(editor->ListBox(sbAtcCountries)), std::vector<std::string>{"Germany"});
    EXPECT_EQ(GetFocus(), editor->ListBox(sbAtcCountries).Handle());
    // Keys in a list hold the choice back until Enter.
    SendMessageA(countries.Handle(), WM_KEYDOWN, VK_UP, 0);
    // After an arrow key the choice waits: the change notification adds nothing until Return adds
    // France.
    countries.SetSelectedIndex(0);
    Command(countries, CBN_SELCHANGE);
    EXPECT_EQ(editor->ListBox(sbAtcCountries).Count(), 1);
    SendMessageA(countries.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Lines(editor->ListBox(sbAtcCountries)), (std::vector<std::string>{"Germany", "France"}));

    // The two flight-criteria lists are one setting.
    editor->OrAnd1Cb().SetSelectedIndex(1);
    // Index 1 is AND; choosing it in one box sets the other box and the pilot operator alike.
    Command(editor->OrAnd1Cb(), CBN_SELCHANGE);
    EXPECT_EQ(editor->OrAndCb().SelectedIndex(), 1);
    EXPECT_EQ(editor->Editor().Definitions().PilOperator, "AND");
    EXPECT_EQ(editor->Editor().Definitions().List(slAtcFir), (std::vector<std::string>{"EDGG", "LFFF"}));
}

TEST_F(SelectedEditorTest, DelDeletesEverySelectedLineAndTheScrollExtentFollowsTheWidest) {
    winui::TListBoxC& names = editor->ListBox(sbNames);
    for (const char* name : {"A", "B", "A MUCH LONGER NAME THAN THE OTHERS", "D", "E"}) Enter(TSelectedF::kNamesEId, name);
    const int widest = names.HorizontalExtent();
    EXPECT_EQ(widest, names.ItemTextWidth("A MUCH LONGER NAME THAN THE OTHERS"));
    names.UnselectAllItems();
    for (int index : {2, 3, 5}) names.SetItemSelected(index, true);
    SendMessageA(names.Handle(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Lines(names), (std::vector<std::string>{"SMITH", "A", "D"}));
    EXPECT_EQ(editor->Editor().Lines(sbNames), Lines(names));
    EXPECT_EQ(names.HorizontalExtent(), names.ItemTextWidth("SMITH"));
    EXPECT_LT(names.HorizontalExtent(), widest);

    // Clearing empties the list and counts as a change to the definitions.
    editor->ClearBtnClick(sbNames);
    EXPECT_EQ(names.Count(), 0);
    EXPECT_TRUE(editor->Editor().DefinitionsModified());
}

// With an unsaved change New asks first: Cancel keeps both names (SMITH and JONES), No drops them
// and starts an unnamed empty set. The set in force keeps its name and names either way.
TEST_F(SelectedEditorTest, NewAsksFirstAndLeavesTheSetInForce) {
    Enter(TSelectedF::kNamesEId, "JONES");
    prompt.answers = {PromptAnswer::Cancel};
    editor->NewBtnClick();
    EXPECT_EQ(editor->ListBox(sbNames).Count(), 2);
    prompt.answers = {PromptAnswer::No};
    editor->NewBtnClick();
    EXPECT_EQ(editor->Caption(), "Selected Details Definitions - New (not named)");
    EXPECT_EQ(editor->ListBox(sbNames).Count(), 0);
    EXPECT_EQ(editor->ListBox(sbAtcFirs).Count(), 0);
    EXPECT_EQ(inForce.SelectionName(), "Mine");
    EXPECT_EQ(inForce.Definitions().List(slNames), std::vector<std::string>{"SMITH"});
    // Empty: closes with OK, the set in force named.
    editor->ExitBtnClick();
    // With nothing defined Exit closes with OK and reports that the set in force stays.
    EXPECT_TRUE(editor->Ended());
    EXPECT_EQ(editor->Result(), IDOK);
    EXPECT_EQ(prompt.shown.back().text, "No definitions exist.\rLoaded definitions Mine remain in effect");
}

// The dialog lists the names sorted and opens only a listed one: "Africa" is refused and the
// dialog stays open, a click copies a listed name into the edit, and "europe" matches without
// regard to case and is returned as typed.
TEST(OpenSelF, OpensOnlyAListedName) {
    testsupport::ScriptedPrompt prompt;
    TOpenSelF open(prompt, {"Europe", "Asia"});
    ASSERT_TRUE(open.CreateModeless(nullptr));
    EXPECT_EQ(open.FilesLB().ItemText(0), "Asia");  // sorted
    open.NameE().SetText("Africa");
    open.OpenBtnClick();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Africa\rFile not found");
    EXPECT_FALSE(open.Ended());
    open.FilesLB().SetSelectedIndex(1);
    open.FilesLBClick();
    EXPECT_EQ(open.NameE().Text(), "Europe");
    open.NameE().SetText("europe");
    open.OpenBtnClick();
    EXPECT_TRUE(open.Ended());
    EXPECT_EQ(open.ChosenSelectionName(), "europe");
}

}  // namespace
}  // namespace orvalink
