/*
 * Tests the winui wrappers around Win32 common controls, each placed on a hidden HostWindow. Most
 * tests act as the system would: they send WM_NOTIFY, WM_COMMAND, WM_DRAWITEM or WM_SETCURSOR to
 * the parent, which passes it to the control object, which then runs the callback the test
 * installed. HostWindow counts the handler failures it is told about. This lets tests check that
 * an exception thrown in a callback is reported to the parent and does not escape the message
 * call. Some tests show the host and read back screen pixels or keyboard focus, so they need a
 * live desktop session.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/ListColumns.h"
#include "ui/ListSort.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/WindowPixels.h"
#include "base/TreeModel.h"
#include "winui/Control.h"
#include "winui/ImageList.h"
#include "winui/ListView.h"
#include "winui/MessagePump.h"
#include "winui/StatusBar.h"
#include "winui/TabControl.h"
#include "winui/Timer.h"
#include "winui/Menu.h"
#include "winui/Gdi.h"
#include "winui/ToolBar.h"
#include "winui/TreeView.h"
#include "winui/Window.h"

namespace {

using orvalink::kNoImage;
using orvalink::ListId;
using orvalink::ListModel;

// Parent window for every control under test. It is created at the origin, 900 by 600, and stays
// hidden until a test calls ShowWindow. WS_CLIPCHILDREN is the condition the group box test relies
// on.
class HostWindow : public winui::Window {
public:
    // Counts OnHandlerError calls. Tests expect 1 after one throwing click and 0 where nothing
    // should have failed.
    int errors = 0;
    HostWindow() {
        Create("OrvalinkControlsHost", "Host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 900,
               600);
    }

protected:
    // Only counts the failure, so a test can see that a throwing callback was caught and reported.
    void OnHandlerError(const char*) override { ++errors; }
};

// Sends a notification to the parent as the control would.
LRESULT Notify(const winui::Control& control, NMHDR& header, UINT code) {
    // The caller passes the NMHDR that opens a larger struct (NMITEMACTIVATE, NMLISTVIEW,
    // NMUPDOWN), so the parent's handler can read the extra fields through the same pointer. The
    // parent's result is returned, and the up-down test reads it to see whether a step was
    // allowed.
    header.hwndFrom = control.Handle();
    header.idFrom = static_cast<UINT_PTR>(control.Id());
    header.code = code;
    return SendMessageA(GetParent(control.Handle()), WM_NOTIFY, header.idFrom,
                        reinterpret_cast<LPARAM>(&header));
}

void Command(const winui::Control& control, int code) {
    // Packs the control id in the low word and the notification code in the high word, with the
    // control's handle in lParam, which is the layout of a real child notification.
    SendMessageA(GetParent(control.Handle()), WM_COMMAND, MAKEWPARAM(control.Id(), code),
                 reinterpret_cast<LPARAM>(control.Handle()));
}

// One list view on a host window, with the columns of one of the main lists.
class ListViewTest : public ::testing::Test {
protected:
    // Uses id 10 and an 800 by 400 area, then applies the column set that ListSpecOf gives for the
    // chosen list.
    void Make(ListId id) {
        ASSERT_TRUE(list.Create(host.Handle(), 10, 0, 0, 800, 400));
        list.SetColumns(orvalink::ListSpecOf(id).columns);
    }
    // Declared before the list, so the list object is destroyed before its parent window, since
    // members are destroyed in reverse order of declaration.
    HostWindow host;
    winui::ListView list;
};

TEST_F(ListViewTest, ShowsModelTextsImagesAndColumns) {
    winui::ImageList images;
    ASSERT_TRUE(images.Create(16, 16));
    // Adds eight copies, so image indexes 0 to 7 exist; the model below uses 0 and 3.
    for (int i = 0; i < 8; ++i) images.AddIcon(LoadIcon(nullptr, IDI_APPLICATION));
    Make(ListId::AtcLV1);
    list.SetSmallImages(images.Handle());
    ASSERT_EQ(list.ColumnCount(), 7);
    EXPECT_EQ(list.ColumnCaption(4), "Position");
    EXPECT_EQ(list.ColumnWidths(), (std::vector<int>{100, 83, 165, 53, 190, 80, 85}));
    // A width of 3 is raised to kColumnMinWidth instead of being stored.
    list.SetColumnWidth(6, 3);  // below the minimum
    EXPECT_EQ(list.ColumnWidth(6), orvalink::kColumnMinWidth);
    // The same when the header itself is resized (as by dragging its edge).
    HWND header = reinterpret_cast<HWND>(SendMessageA(list.Handle(), LVM_GETHEADER, 0, 0));
    HDITEMA drag{};
    drag.mask = HDI_WIDTH;
    drag.cxy = 4;
    // Resizes column 5 through the header control itself, bypassing the wrapper, so the minimum
    // must also be enforced on the list view's side.
    SendMessageA(header, HDM_SETITEMA, 5, reinterpret_cast<LPARAM>(&drag));
    winui::MessagePump::ProcessMessages();
    EXPECT_EQ(list.ColumnWidth(5), orvalink::kColumnMinWidth);
    list.SetColumnCaption(3, "Date");
    EXPECT_EQ(list.ColumnCaption(3), "Date");

    ListModel model;
    // Add takes the column texts, the image of column 0 and a row value (4 here). It returns the
    // item, so a per-column image can then be set on it.
    auto& first = model.Add({"EDDF_TWR", "119.900", "J\xE9r\xF4me", "C1", "Frankfurt Tower", "", "EU1"}, 0, 4);
    first.SetColumnImage(1, 3);
    model.Add({"LFPG_APP", "125.825"}, kNoImage, 9);
    list.ShowModel(&model);

    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.ItemText(0, 0), "EDDF_TWR");
    EXPECT_EQ(list.ItemText(0, 2), "J\xE9r\xF4me");  // bytes stay as they are
    EXPECT_EQ(list.ItemText(0, 6), "EU1");
    EXPECT_EQ(list.ItemText(1, 4), "");  // a column the item lacks
    EXPECT_EQ(list.ItemImage(0, 0), 0);
    // Column 1 of item 0 shows the image set through SetColumnImage (3), separately from its
    // column 0 image (0).
    EXPECT_EQ(list.ItemImage(0, 1), 3);
    EXPECT_EQ(list.ItemImage(1, 0), kNoImage);
    EXPECT_EQ(list.ItemImage(1, 1), kNoImage);

    list.SelectIndex(1);
    EXPECT_EQ(list.SelectedIndex(), 1);
    // SelectedRow gives the row value passed to Add (9), not the index (1).
    EXPECT_EQ(list.SelectedRow(), 9);
    // Clicks and double-clicks name the item.
    int clicked = -2, doubleClicked = -2;
    // The -2 start values differ from every index and from -1, so an unfired callback shows up.
    list.onClick = [&](int item) { clicked = item; };
    list.onDoubleClick = [&](int item) { doubleClicked = item; };
    NMITEMACTIVATE activate{};
    activate.iItem = 1;
    Notify(list, activate.hdr, NM_CLICK);
    activate.iItem = 0;
    Notify(list, activate.hdr, NM_DBLCLK);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(doubleClicked, 0);
    // Detaching the model empties the control, and SelectedRow reports 0 when nothing is selected.
    list.ShowModel(nullptr);
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.SelectedRow(), 0);
}

TEST_F(ListViewTest, ColumnClickSortsTheModelAndTheControlFollows) {
    Make(ListId::Pil2LVAirport);
    ListModel model;
    // Column 4 holds times, and DLH1's is empty. The row values 1, 2 and 3 let the test follow
    // DLH1 through a sort.
    model.Add({"", "DLH1", "A", "EDDF", ""}, 0, 1);
    model.Add({"", "AFR2", "B", "LFPG", "00:15+"}, 0, 2);
    model.Add({"", "BAW3", "C", "EGLL", "13:40"}, 0, 3);
    list.ShowModel(&model);

    int sortColumn = -1;
    list.onColumnClick = [&](int column) {
        sortColumn = column;
        orvalink::ListSortContext context;
        context.list = ListId::Pil2LVAirport;
        context.column = column;
        // Reorder wraps the model sort so the selection stays on the same item while the item
        // moves.
        list.Reorder([&] { orvalink::SortListModel(model, context); });
    };
    list.SelectIndex(0);  // DLH1 stays selected through the sorts
    NMLISTVIEW click{};
    // A column click names no item, so iItem is -1 and iSubItem carries the column.
    click.iItem = -1;
    click.iSubItem = 4;
    Notify(list, click.hdr, LVN_COLUMNCLICK);
    EXPECT_EQ(sortColumn, 4);
    // The order checked after the column 4 sort is BAW3, then AFR2, then DLH1 with its empty time
    // last.
    EXPECT_EQ(list.ItemText(0, 1), "BAW3");
    EXPECT_EQ(list.ItemText(1, 1), "AFR2");
    EXPECT_EQ(list.ItemText(2, 1), "DLH1");
    // The selection moved with DLH1 from index 0 to index 2, and its row value is still 1.
    EXPECT_EQ(list.SelectedIndex(), 2);
    EXPECT_EQ(list.SelectedRow(), 1);
    click.iSubItem = 1;
    // Clicking column 1 sorts by callsign, which puts AFR2 first.
    Notify(list, click.hdr, LVN_COLUMNCLICK);
    EXPECT_EQ(list.ItemText(0, 1), "AFR2");
}

TEST_F(ListViewTest, VirtualModeHoldsThousandsOfRows) {
    Make(ListId::PilLV1);
    ListModel model;
    // Each item gets image i % 6 and row value i. The last item, index 4999, therefore reads
    // CS5000 with image 5000 % 6 = 2.
    for (int i = 1; i <= 5000; ++i) model.Add({"", "CS" + std::to_string(i), "Pilot"}, i % 6, i);
    list.ShowModel(&model);
    EXPECT_EQ(list.ItemCount(), 5000);
    EXPECT_EQ(list.ItemText(4999, 1), "CS5000");
    EXPECT_EQ(list.ItemImage(4999, 0), 5000 % 6);
}

// Scrolled to its end, a list that grows (its window maximised) moves its
// rows down to fill the new room: every row is drawn where it now is, none
// stays behind where it was.
TEST_F(ListViewTest, GrowingAtTheEndDrawsEveryRowWhereItNowIs) {
    Make(ListId::PilLV1);
    ListModel model;
    // 162 rows are many more than a 250-pixel-high list shows, so the list can scroll to its end.
    for (int i = 1; i <= 162; ++i) model.Add({"", "CS" + std::to_string(i), "Pilot " + std::to_string(i)}, kNoImage, i);
    list.ShowModel(&model);
    list.SetBounds(0, 0, 800, 250);
    // SW_SHOWNOACTIVATE shows the host so the list really paints, without taking activation from
    // the session.
    ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
    list.SelectIndex(161);
    list.EnsureVisible(161);
    testsupport::Pump();
    // This is the top index while the last row is visible at 250 pixels high.
    const int top = static_cast<int>(SendMessageA(list.Handle(), LVM_GETTOPINDEX, 0, 0));
    list.SetBounds(0, 0, 800, 550);
    testsupport::Pump();
    // Growing to 550 pixels must pull the top index back up; without this the pixel comparison
    // below would test nothing.
    ASSERT_LT(SendMessageA(list.Handle(), LVM_GETTOPINDEX, 0, 0), top);
    const testsupport::WindowPicture shown = testsupport::CopyWindowPixels(list.Handle());
    // Forces a complete repaint. The picture taken before it must match the one taken after, or
    // rows were left where they stood before the resize.
    RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(testsupport::PictureDifference(shown, testsupport::CopyWindowPixels(list.Handle())), "");
    ShowWindow(host.Handle(), SW_HIDE);
}

TEST_F(ListViewTest, TypingSelectsTheRowWhoseCaptionStartsSo) {
    Make(ListId::PilLV1);
    ListModel model;
    for (const char* callsign : {"AFR12", "BAW7", "DLH400", "DLH7", "KLM9"})
        model.Add({"", callsign, "Pilot"});
    list.ShowModel(&model);
    auto type = [&](const char* keys) {
        // Each character goes to the list as WM_CHAR with a repeat count of 1 in lParam.
        for (const char* key = keys; *key; ++key) SendMessageA(list.Handle(), WM_CHAR, *key, 1);
    };
    type("dlh");
    // "dlh" matches DLH400 at index 2, the first callsign with that start, regardless of case.
    EXPECT_EQ(list.SelectedIndex(), 2);
    type("7");
    // The 7 extends the search to "dlh7", which only DLH7 at index 3 matches.
    EXPECT_EQ(list.SelectedIndex(), 3);
    Sleep(1100);  // a pause starts a new search, from the row after the selection
    type("b");
    EXPECT_EQ(list.SelectedIndex(), 1);
}

// A refill keeps the focus mark on its item wherever the item now stands;
// with the keys in the list and the item gone it is on the first row shown,
// without them no mark is made up. The selection goes in every case.
TEST_F(ListViewTest, RefillKeepsTheFocusMarkOnItsItem) {
    Make(ListId::PilLV1);
    ListModel model;
    list.ShowModel(&model);
    ShowWindow(host.Handle(), SW_SHOW);
    // The rows marked true in the table below need the list to hold keyboard focus.
    ASSERT_TRUE(testsupport::BringToFront(host.Handle(), list.Handle()));
    // Each row gives the callsigns of one refill, whether the list has the keys, and the focus
    // index expected after it. The Down sent after each refill decides which item the next row
    // follows.
    const struct {
        std::vector<const char*> callsigns;
        bool keys;
        int mark;
    } refills[] = {
        {{"AFR12", "BAW7", "DLH400"}, true, 0},  // filled with the keys: the mark at once
        {{"AAL1", "AFR12", "BAW7"}, true, 2},    // BAW7, marked by Down, has moved
        {{"KLM9", "AFR12"}, true, 0},            // gone
        {{"KLM9", "SAS3"}, false, -1},           // AFR12 gone, no keys
        {{"AAL1", "KLM9"}, false, 1},            // KLM9, marked by Down, kept without the keys
    };
    for (const auto& refill : refills) {
        // Only the last two rows move the focus to the host, so every row before them runs with
        // the list focused.
        if (!refill.keys) SetFocus(host.Handle());
        model.Clear();
        for (const char* callsign : refill.callsigns) model.Add({"", callsign, "Pilot"});
        // Refresh rebuilds the control from the cleared and refilled model.
        list.Refresh();
        EXPECT_EQ(list.FocusedIndex(), refill.mark) << refill.callsigns[0];
        // The selection is cleared by every refill, whatever happens to the focus mark.
        EXPECT_EQ(list.SelectedIndex(), -1);
        // Down moves the mark. After row 2 BAW7 is already last and stays marked, and after row 3
        // it moves from KLM9 to AFR12.
        SendMessageA(list.Handle(), WM_KEYDOWN, VK_DOWN, 0);
    }
    ShowWindow(host.Handle(), SW_HIDE);
}

// A refill puts the caret back on its node, or on the nearest of its
// parents still there and shown; a tree that has the keys and had no caret
// gets it on its first node.
TEST(TreeView, RefillPutsTheCaretWhereItWas) {
    HostWindow host;
    winui::TreeView tree;
    ASSERT_TRUE(tree.Create(host.Handle(), 20, 0, 0, 400, 400));
    ShowWindow(host.Handle(), SW_SHOW);
    ASSERT_TRUE(testsupport::BringToFront(host.Handle(), tree.Handle()));
    // Builds two roots: the given first root, then Germany with Langen FIR beneath it. Langen
    // holds Frankfurt and, optionally, Stuttgart, and Langen's expansion is chosen per call. The
    // function returns the text of the node holding the caret after the fill.
    const auto fill = [&](const char* first, bool withStuttgart, bool firOpen) {
        orvalink::TreeModel model;
        model.AddRoot(first);
        auto& germany = model.AddRoot("Germany");
        auto& langen = germany.AddChild("EDGG Langen FIR");
        langen.AddChild("EDDF Frankfurt Main");
        if (withStuttgart) langen.AddChild("EDDS Stuttgart");
        langen.expanded = firOpen;
        germany.expanded = true;
        tree.Fill(model);
        return tree.NodeText(tree.Selected());
    };
    // The tree has the keys and no caret yet, so the caret lands on the first node, France.
    EXPECT_EQ(fill("France", true, true), "France");
    // Roots()[1] is Germany, its child 0 is Langen, and Langen's child 1 is Stuttgart.
    tree.Select(tree.Children(tree.Children(tree.Roots()[1])[0])[1]);
    EXPECT_EQ(fill("Austria", true, true), "EDDS Stuttgart");
    // Stuttgart is left out, so the caret goes to its nearest parent still there, Langen FIR.
    EXPECT_EQ(fill("Austria", false, true), "EDGG Langen FIR");
    tree.Select(tree.Children(tree.Children(tree.Roots()[1])[0])[0]);
    // Frankfurt is still there, but Langen is closed and hides it, so the caret goes up to Langen.
    EXPECT_EQ(fill("Austria", true, false), "EDGG Langen FIR");
    ShowWindow(host.Handle(), SW_HIDE);
}

TEST(TreeView, ShowsModelNodesImagesAndExpansion) {
    HostWindow host;
    winui::TreeView tree;
    ASSERT_TRUE(tree.Create(host.Handle(), 20, 0, 0, 400, 400));
    orvalink::TreeModel model;
    {
        // The second argument is the node image; the tree shows it as both the normal and the
        // selected image (12).
        auto& germany = model.AddRoot("Germany", 12);
        germany.data = 5;
        auto& langen = germany.AddChild("EDGG Langen FIR", 7);
        langen.AddChild("EDDF Frankfurt Main", 0);
        langen.AddChild("EDDS Stuttgart", 1);
        langen.expanded = true;
        germany.expanded = true;
    }
    model.AddRoot("France", 13).AddChild("LFFF Paris FIR", 8);
    tree.Fill(model);

    // Six nodes in all: two roots, one FIR, two airports under Germany, and Paris FIR under
    // France.
    EXPECT_EQ(tree.NodeCount(), 6);
    auto roots = tree.Roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(tree.NodeText(roots[0]), "Germany");
    EXPECT_EQ(tree.NodeImage(roots[0]), 12);
    EXPECT_EQ(tree.NodeSelectedImage(roots[0]), 12);
    EXPECT_EQ(tree.NodeData(roots[0]), 5);
    auto firs = tree.Children(roots[0]);
    ASSERT_EQ(firs.size(), 1u);
    auto airports = tree.Children(firs[0]);
    ASSERT_EQ(airports.size(), 2u);
    EXPECT_EQ(tree.NodeText(airports[1]), "EDDS Stuttgart");
    EXPECT_EQ(tree.NodeImage(airports[1]), 1);
    EXPECT_EQ(tree.Parent(airports[1]), firs[0]);
    EXPECT_TRUE(tree.IsExpanded(roots[0]));
    EXPECT_TRUE(tree.IsExpanded(firs[0]));
    // France was never marked expanded, so it starts closed.
    EXPECT_FALSE(tree.IsExpanded(roots[1]));

    // Depth 1 opens every root, including France, and closes the FIR level, overriding the model's
    // flags.
    tree.ExpandToDepth(1);  // countries open, FIRs closed
    EXPECT_TRUE(tree.IsExpanded(roots[1]));
    EXPECT_FALSE(tree.IsExpanded(firs[0]));

    // A refill replaces every node.
    orvalink::TreeModel other;
    other.AddRoot("Italy");
    tree.Fill(other);
    ASSERT_EQ(tree.Roots().size(), 1u);
    EXPECT_EQ(tree.NodeText(tree.Roots()[0]), "Italy");
    // A null node reads as empty text, which lets the fill helper above read a missing caret.
    EXPECT_EQ(tree.NodeText(nullptr), "");
}

TEST(StatusBar, PanelsAndHiddenProgressBar) {
    HostWindow host;
    winui::StatusBar bar;
    ASSERT_TRUE(bar.Create(host.Handle(), 30));
    // One panel per width gives four panels. Panel 1 is never set and reads as empty.
    bar.SetPanelWidths({290, 240, 150, 70});
    EXPECT_EQ(bar.PanelCount(), 4);
    bar.SetPanelText(0, " No data loaded yet");
    bar.SetPanelText(2, " ATC & Pilots connected: 0");
    bar.SetPanelText(3, " AUTO min norm");
    EXPECT_EQ(bar.PanelText(0), " No data loaded yet");
    EXPECT_EQ(bar.PanelText(1), "");
    EXPECT_EQ(bar.PanelText(2), " ATC & Pilots connected: 0");
    EXPECT_EQ(bar.PanelText(3), " AUTO min norm");

    // The progress bar is made as a hidden child of the status bar at x 185, y 4, 100 wide, and 6
    // pixels shorter than the bar.
    ASSERT_TRUE(bar.CreateProgress(185, 4, 100, bar.Height() - 6));
    EXPECT_FALSE(bar.Progress().Visible());
    EXPECT_EQ(GetParent(bar.Progress().Handle()), bar.Handle());
    bar.Progress().StepIt();
    bar.Progress().StepIt();
    // Starting from 0, two steps give 2, so each step here adds 1.
    EXPECT_EQ(bar.Progress().Position(), 2);
    bar.Progress().SetPosition(150);  // beyond the range
    // The position is held to the range top, so 150 reads as 100.
    EXPECT_EQ(bar.Progress().Position(), 100);
}

TEST(TabControl, HiddenPagesKeepTheLogicalIndexes) {
    HostWindow host;
    winui::TabControl tabs;
    ASSERT_TRUE(tabs.Create(host.Handle(), 40, 0, 0, 800, 500));
    const char* captions[] = {"ATC Overview",       "All Controllers",   "All Pilots",
                              "Country Details",    "FIR/ARTCC Details", "Airport Details",
                              "Selected Details [0]", "Network Servers", "Voice Servers",
                              "Map"};
    std::vector<HWND> sheets;
    // The tab index i is also the logical page number, and each page gets its own hidden STATIC
    // window as its sheet.
    for (int i = 0; i < 10; ++i) {
        sheets.push_back(CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, host.Handle(),
                                         nullptr, winui::ModuleInstance(), nullptr));
        tabs.AddPage(i, captions[i], sheets.back());
    }
    std::vector<int> shown;
    // Installed after the pages were added, so only the changes made later are recorded.
    tabs.onPageShow = [&](int page) { shown.push_back(page); };
    EXPECT_EQ(tabs.TabCount(), 10);
    EXPECT_EQ(tabs.ActivePage(), 0);

    tabs.SetPageVisible(2, false);
    tabs.SetPageVisible(8, false);
    // Hiding pages 2 and 8 removes their tabs, leaving 8 of 10.
    EXPECT_EQ(tabs.TabCount(), 8);
    EXPECT_EQ(tabs.TabCaption(2), "Country Details");
    // Position 2 now shows logical page 3, and logical page 9 sits at position 7 because two
    // hidden pages come before it.
    EXPECT_EQ(tabs.LogicalAt(2), 3);
    EXPECT_EQ(tabs.PositionOf(2), -1);
    EXPECT_EQ(tabs.PositionOf(9), 7);
    // A hidden page cannot be made active, and the call returns false.
    EXPECT_FALSE(tabs.SetActivePage(2));
    EXPECT_TRUE(tabs.SetActivePage(5));
    EXPECT_EQ(tabs.ActivePage(), 5);
    // Only the active page's sheet is visible.
    EXPECT_TRUE((GetWindowLongA(sheets[5], GWL_STYLE) & WS_VISIBLE));
    EXPECT_FALSE((GetWindowLongA(sheets[0], GWL_STYLE) & WS_VISIBLE));

    tabs.SetPageCaption(6, "Selected Details [3]");
    EXPECT_EQ(tabs.TabCaption(tabs.PositionOf(6)), "Selected Details [3]");

    // The user picks the tab at position 2: that is logical page 3.
    SendMessageA(tabs.Handle(), TCM_SETCURSEL, 2, 0);
    NMHDR change{};
    Notify(tabs, change, static_cast<UINT>(TCN_SELCHANGE));
    EXPECT_EQ(tabs.ActivePage(), 3);
    EXPECT_TRUE((GetWindowLongA(sheets[3], GWL_STYLE) & WS_VISIBLE));

    // Showing a page again puts its tab back in place; the active page stays.
    tabs.SetPageVisible(2, true);
    // Page 2's tab returns at position 2, pushing Country Details back to position 3.
    EXPECT_EQ(tabs.TabCaption(2), "All Pilots");
    EXPECT_EQ(tabs.ActivePage(), 3);
    // Hiding the active page moves to the first tab shown.
    tabs.SetPageVisible(3, false);
    EXPECT_EQ(tabs.ActivePage(), 0);
    // The pages shown were 5 (SetActivePage), 3 (the user's pick) and 0 (after the active page was
    // hidden).
    EXPECT_EQ(shown, (std::vector<int>{5, 3, 0}));
}

TEST(Timer, IntervalOfZeroOrLessNeverRuns) {
    // The 15 ms reference timer is the clock: the wait below ends only after it has ticked five
    // times.
    winui::Timer reference(15);
    int referenceTicks = 0;
    reference.onTimer = [&] { ++referenceTicks; };

    winui::Timer zero(0), negative(-5), stopped(10), restarted(10);
    int zeroTicks = 0, stoppedTicks = 0, restartedTicks = 0;
    // Both timers share one counter, which must stay at 0 while the others tick.
    zero.onTimer = negative.onTimer = [&] { ++zeroTicks; };
    stopped.onTimer = [&] { ++stoppedTicks; };
    restarted.onTimer = [&] {
        ++restartedTicks;
        throw std::runtime_error("tick failed");  // must not leave the loop
    };
    zero.Start();
    negative.Start();
    // Start with interval 0 marks the timer enabled, but it is not running.
    EXPECT_TRUE(zero.Enabled());
    EXPECT_FALSE(zero.Running());
    EXPECT_FALSE(negative.Running());
    stopped.Start();
    EXPECT_TRUE(stopped.Running());
    // Setting the interval to 0 stops a timer that is running.
    stopped.SetInterval(0);
    EXPECT_FALSE(stopped.Running());
    restarted.SetInterval(0);
    restarted.Start();
    // A timer started with interval 0 begins running once it gets a positive interval.
    restarted.SetInterval(10);
    EXPECT_TRUE(restarted.Running());

    reference.Start();
    // Every tick of restarted throws. Reaching two of them shows that neither the timer nor this
    // wait is ended by the exception.
    winui::MessagePump::WaitUntil([&] { return referenceTicks >= 5 && restartedTicks >= 2; });
    EXPECT_EQ(zeroTicks, 0);
    EXPECT_EQ(stoppedTicks, 0);
    EXPECT_GE(restartedTicks, 2);
    reference.Stop();
    EXPECT_FALSE(reference.Running());
}

TEST(Controls, EventsArriveThroughTheParentAndFailuresStayInside) {
    HostWindow host;
    winui::Button button;
    ASSERT_TRUE(button.Create(host.Handle(), 50, "&VATSIM", 0, 0, 80, 24));
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    // The test sends BN_CLICKED as WM_COMMAND to the host, which hands it to the button's onClick.
    Command(button, BN_CLICKED);
    EXPECT_EQ(clicks, 1);
    button.onClick = [] { throw std::runtime_error("click failed"); };
    Command(button, BN_CLICKED);
    // The throwing click is counted once through the host's OnHandlerError.
    EXPECT_EQ(host.errors, 1);

    // Hints: the text as given, switched on and off.
    button.SetHint("Focus map on currently displayed data\r(EDDF Frankfurt)");
    EXPECT_EQ(button.Hint(), "Focus map on currently displayed data\r(EDDF Frankfurt)");
    button.SetHint("Focus map on currently displayed data\r(Germany)");
    button.SetHintEnabled(false);
    EXPECT_FALSE(button.HintEnabled());
    // Switching the hint off keeps its latest text.
    EXPECT_EQ(button.Hint(), "Focus map on currently displayed data\r(Germany)");

    winui::CheckBox check;
    ASSERT_TRUE(check.Create(host.Handle(), 51, "Don't show again", 0, 30, 150, 20));
    EXPECT_FALSE(check.Checked());
    check.SetChecked(true);
    EXPECT_TRUE(check.Checked());

    winui::ComboBox combo;
    ASSERT_TRUE(combo.Create(host.Handle(), 52, 0, 60, 150, 200));
    combo.Add("voice.example.net");
    combo.Add("---  N O N E   ---");
    EXPECT_EQ(combo.Count(), 2);
    // With nothing selected, the combo box reports -1 and an empty text.
    EXPECT_EQ(combo.SelectedIndex(), -1);
    EXPECT_EQ(combo.SelectedText(), "");
    combo.SetSelectedIndex(combo.FindExact("---  N O N E   ---"));
    EXPECT_EQ(combo.SelectedIndex(), 1);
    EXPECT_EQ(combo.ItemText(0), "voice.example.net");
    // An index past the end reads as empty text, and an absent string is found at -1.
    EXPECT_EQ(combo.ItemText(7), "");
    EXPECT_EQ(combo.FindExact("absent"), -1);
    int changes = 0;
    combo.onChange = [&] { ++changes; };
    Command(combo, CBN_SELCHANGE);
    EXPECT_EQ(changes, 1);

    winui::Edit edit;
    ASSERT_TRUE(edit.Create(host.Handle(), 53, "EDDF", 0, 90, 80, 22));
    edit.SetText("LFPG");
    EXPECT_EQ(edit.Text(), "LFPG");
    winui::Label label;
    ASSERT_TRUE(label.Create(host.Handle(), 54, "No data", 0, 120, 200, 20));
    label.SetVisible(false);
    EXPECT_FALSE(label.Visible());
    EXPECT_EQ(label.Text(), "No data");

    winui::UpDown upDown;
    ASSERT_TRUE(upDown.Create(host.Handle(), 55, 100, 90, 16, 22, edit.Handle()));
    upDown.SetRange(0, 9);
    upDown.SetPosition(4);
    EXPECT_EQ(upDown.Position(), 4);
    // Returns whether the step may happen; 4 + 1 = 5 is allowed, while 5 + 1 = 6 is not.
    upDown.onChanging = [](int position, int delta) { return position + delta <= 5; };
    NMUPDOWN step{};
    step.iPos = 4;
    step.iDelta = 1;
    // A zero result from UDN_DELTAPOS lets the control take the step; a nonzero result keeps the
    // old position.
    EXPECT_EQ(Notify(upDown, step.hdr, UDN_DELTAPOS), 0);  // allowed
    step.iPos = 5;
    EXPECT_NE(Notify(upDown, step.hdr, UDN_DELTAPOS), 0);  // kept

    // Cursor over a bound control: the parent answers WM_SETCURSOR for it.
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    label.SetCursor(hand);
    // The cursor message names the label in wParam. The host answers TRUE and sets the label's
    // cursor, here the hand.
    EXPECT_EQ(SendMessageA(host.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label.Handle()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), hand);
}

// Called by EnumThreadWindows for each top-level window of the thread. It keeps a tool tip window
// that has an owner and returns TRUE, so enumeration goes on and the last match found wins.
BOOL CALLBACK FindOwnedTooltip(HWND window, LPARAM found) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && GetWindow(window, GW_OWNER)) *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

// A control's window destroyed before its object (a dialog closing around it):
// the object lets go of the handle as the window goes, so a later window
// that gets the same handle value is never taken for it, nor destroyed with
// the object. Its hint's tool goes from the shared tool tip too.
TEST(Controls, AWindowThatGoesUntiesItsObject) {
    HostWindow host;
    auto button = std::make_unique<winui::Button>();
    ASSERT_TRUE(button->Create(host.Handle(), 60, "Go", 0, 0, 80, 24));
    button->SetHint("Get the weather");
    // The handle value is kept so the test can ask about it once the window is gone.
    HWND gone = button->Handle();
    HWND tooltip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindOwnedTooltip, reinterpret_cast<LPARAM>(&tooltip));
    ASSERT_NE(tooltip, nullptr);
    // The tool count before destruction, which must drop by exactly the button's one tool.
    const LRESULT tools = SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0);

    // The window is destroyed directly while its object lives on.
    DestroyWindow(gone);
    EXPECT_EQ(button->Handle(), nullptr);
    EXPECT_EQ(winui::Control::FromHandle(gone), nullptr);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), tools - 1);
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    LRESULT result = 0;
    // A WM_COMMAND naming the gone handle is not taken by any control, so Reflect reports false
    // and no click runs.
    EXPECT_FALSE(winui::Control::Reflect(WM_COMMAND, MAKEWPARAM(60, BN_CLICKED), reinterpret_cast<LPARAM>(gone), result));
    EXPECT_EQ(clicks, 0);

    // The object outlives its window, then goes without touching anything.
    winui::Label other;
    // Created after the button's window is gone, so it may get the same handle value. Resetting
    // the button afterwards must neither destroy this window nor remap it.
    ASSERT_TRUE(other.Create(host.Handle(), 61, "stays", 0, 30, 80, 20));
    button.reset();
    EXPECT_TRUE(IsWindow(other.Handle()));
    EXPECT_EQ(winui::Control::FromHandle(other.Handle()), &other);
}

TEST(ImageList, DrawnPicturesAreClearWhereTheMaskColourWas) {
    winui::ImageList list;
    ASSERT_TRUE(list.Create(16, 16));
    constexpr COLORREF kMask = RGB(255, 0, 255);
    // The callback paints one red pixel into the 16 by 16 image; kMask marks the colour that is to
    // come out clear. The first image gets index 0.
    EXPECT_EQ(list.AddDrawn([](HDC dc) { SetPixel(dc, 3, 4, RGB(200, 0, 0)); }, kMask), 0);
    HDC screen = GetDC(nullptr);
    winui::MemoryDc target(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(target.Valid());
    RECT all{0, 0, 16, 16};
    // The white background shows through wherever the image is clear.
    FillRect(target.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(list.Draw(target.Dc(), 0, 0, 0));
    EXPECT_EQ(GetPixel(target.Dc(), 3, 4), RGB(200, 0, 0));
    // Pixel (10, 10) was never painted by the callback and reads as the white below, so the image
    // was drawn clear there.
    EXPECT_EQ(GetPixel(target.Dc(), 10, 10), RGB(255, 255, 255));
}

TEST(ImageList, AppendingReturnsTheOffsetOfTheAppendedImages) {
    winui::ImageList tree, types;
    ASSERT_TRUE(tree.Create(16, 16));
    ASSERT_TRUE(types.Create(16, 16));
    for (int i = 0; i < 3; ++i) tree.AddIcon(LoadIcon(nullptr, IDI_APPLICATION));
    for (int i = 0; i < 10; ++i) types.AddIcon(LoadIcon(nullptr, IDI_WARNING));
    // AppendFrom returns the index of the first appended image, which is tree's old count of 3. It
    // adds all 10 images, making 13.
    EXPECT_EQ(tree.AppendFrom(types), 3);
    EXPECT_EQ(tree.Count(), 13);
    // An index past the end gives no icon; a valid one gives an icon the caller must destroy.
    EXPECT_EQ(tree.IconOf(13), nullptr);
    HICON copy = tree.IconOf(12);
    EXPECT_NE(copy, nullptr);
    DestroyIcon(copy);
}

TEST(ToolBar, ButtonsReportClicksAndKeepTheirStates) {
    HostWindow host;
    winui::ToolBar bar;
    ASSERT_TRUE(bar.Create(host.Handle(), 60, 0, 0, 400, 30));
    // The -1 argument gives the button no image.
    ASSERT_TRUE(bar.AddButton(601, -1, "Countries", winui::ToolBar::Kind::GroupCheck));
    ASSERT_TRUE(bar.AddButton(602, -1, "Countries + FIRs", winui::ToolBar::Kind::GroupCheck));
    bar.AddSeparator();
    ASSERT_TRUE(bar.AddButton(603, -1));
    // The separator counts as a button, making four.
    EXPECT_EQ(bar.ButtonCount(), 4);
    // A hidden button takes no room.
    const int wide = bar.ButtonsWidth();
    bar.SetButtonVisible(603, false);
    EXPECT_FALSE(bar.ButtonVisible(603));
    EXPECT_LT(bar.ButtonsWidth(), wide);
    bar.SetButtonVisible(603, true);
    // Showing the button again restores the exact width it had before.
    EXPECT_EQ(bar.ButtonsWidth(), wide);
    bar.SetButtonChecked(602, true);
    EXPECT_TRUE(bar.ButtonChecked(602));
    // Checking 602 leaves 601, the other button of its group, unchecked.
    EXPECT_FALSE(bar.ButtonChecked(601));
    bar.SetAllEnabled(false);
    EXPECT_FALSE(bar.ButtonEnabled(601));
    EXPECT_FALSE(bar.ButtonEnabled(603));
    // After everything is disabled, single buttons can be enabled again one by one.
    bar.SetButtonEnabled(603, true);
    EXPECT_TRUE(bar.ButtonEnabled(603));

    int clicked = 0;
    bar.onClick = [&](int id) { clicked = id; };
    // The low word carries the button's command id, not the bar's id, and that id is what onClick
    // receives.
    SendMessageA(host.Handle(), WM_COMMAND, MAKEWPARAM(603, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar.Handle()));
    EXPECT_EQ(clicked, 603);

    // A hint of its own answers the tool tip's question; other buttons keep
    // the control's answer (their text).
    bar.SetButtonHint(603, "Clear the form");
    // Sends the tool tip's TBN_GETINFOTIPA question to the host, with a buffer prefilled with a
    // marker, and returns whatever the buffer holds afterwards.
    auto askTip = [&](int id) {
        char text[80] = "untouched";
        NMTBGETINFOTIPA ask{};
        ask.hdr.hwndFrom = bar.Handle();
        ask.hdr.idFrom = 60;
        ask.hdr.code = TBN_GETINFOTIPA;
        ask.iItem = id;
        ask.pszText = text;
        ask.cchTextMax = sizeof text;
        SendMessageA(host.Handle(), WM_NOTIFY, 60, reinterpret_cast<LPARAM>(&ask));
        return std::string(text);
    };
    EXPECT_EQ(askTip(603), "Clear the form");
    // A button with no hint of its own leaves the buffer untouched.
    EXPECT_EQ(askTip(601), "untouched");
}

TEST(Controls, ListBoxRadioGroupAndMultiLineEdit) {
    HostWindow host;
    winui::ListBox list;
    ASSERT_TRUE(list.Create(host.Handle(), 20, 0, 0, 200, 100));
    list.Add("EDDF");
    list.Add("LFPG");
    // Inserting at 0 shifts the others, giving EGLL, EDDF, LFPG.
    list.Insert(0, "EGLL");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemText(0), "EGLL");
    // The search ignores case, so "lfpg" is found at index 2.
    EXPECT_EQ(list.FindExact("lfpg"), 2);
    EXPECT_EQ(list.SelectedIndex(), -1);
    int changes = 0, doubleClicks = 0;
    list.onChange = [&] { ++changes; };
    list.onDoubleClick = [&] { ++doubleClicks; };
    list.SetSelectedIndex(1);
    Command(list, LBN_SELCHANGE);
    Command(list, LBN_DBLCLK);
    EXPECT_EQ(list.SelectedIndex(), 1);
    // Only the sent LBN_SELCHANGE is counted, so SetSelectedIndex raises no onChange.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(doubleClicks, 1);
    list.Remove(1);
    // Removing EDDF at index 1 moves LFPG up to index 1.
    EXPECT_EQ(list.ItemText(1), "LFPG");
    EXPECT_EQ(list.ItemText(7), "");

    winui::GroupBox group;
    winui::RadioButton utc, local;
    ASSERT_TRUE(group.Create(host.Handle(), 21, "Times", 0, 110, 200, 60));
    ASSERT_TRUE(utc.Create(host.Handle(), 22, "UTC", 8, 130, 80, 20, true));
    ASSERT_TRUE(local.Create(host.Handle(), 23, "Local", 100, 130, 80, 20));
    utc.SetChecked(true);
    local.Click();  // an automatic radio button unchecks the others of its group
    EXPECT_TRUE(local.Checked());
    EXPECT_FALSE(utc.Checked());

    winui::MultiLineEdit memo;
    ASSERT_TRUE(memo.Create(host.Handle(), 24, "line 1\r\nline 2\r\nline 3", 0, 200, 200, 80, true));
    // Three CRLF-separated lines give a count of 3, and the text reads back byte for byte.
    EXPECT_EQ(memo.LineCount(), 3);
    EXPECT_EQ(memo.Text(), "line 1\r\nline 2\r\nline 3");
    EXPECT_EQ(host.errors, 0);
}

// Under a parent that clips its children the group box fills the band
// between its frame and the controls inside with the parent's background,
// and leaves the controls' own area alone.
TEST(Controls, GroupBoxPaintsTheBandAroundItsControls) {
    HostWindow host;
    winui::GroupBox group;
    winui::Label inside;
    ASSERT_TRUE(group.Create(host.Handle(), 31, "ATC", 10, 10, 200, 120));
    // In group coordinates the label covers x from 10 to 190 and y from 20 to 110, inside the 200
    // by 120 box.
    ASSERT_TRUE(inside.Create(host.Handle(), 32, "", 20, 30, 180, 90));
    ShowWindow(host.Handle(), SW_SHOWNORMAL);
    UpdateWindow(host.Handle());
    // Stale pixels over the whole box, as a fresh or uncovered screen has.
    HDC dc = GetDC(group.Handle());
    RECT all{0, 0, 200, 120};
    HBRUSH stale = CreateSolidBrush(RGB(0, 0, 0));
    // Paints black straight onto the screen over the whole box, so any pixel the repaint skips
    // stays black.
    FillRect(dc, &all, stale);
    DeleteObject(stale);
    ReleaseDC(group.Handle(), dc);
    RedrawWindow(group.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    dc = GetDC(group.Handle());
    // The nearest colour the DC can show for the button face, so the comparison holds at lower
    // colour depths.
    const COLORREF face = GetNearestColor(dc, GetSysColor(COLOR_BTNFACE));
    // x 5 is left of the label, y 16 is above it, and y 114 is below it; all three lie in the
    // band.
    EXPECT_EQ(GetPixel(dc, 5, 60), face);    // left band
    EXPECT_EQ(GetPixel(dc, 100, 16), face);  // under the caption line
    EXPECT_EQ(GetPixel(dc, 100, 114), face); // above the bottom line
    // Point (100, 60) lies inside the label, so the box must not paint it, and it stays black.
    EXPECT_EQ(GetPixel(dc, 100, 60), RGB(0, 0, 0));  // the label's area is the label's
    ReleaseDC(group.Handle(), dc);
    EXPECT_EQ(host.errors, 0);
}

TEST(Menu, ItemsAreEnabledCheckedAndRenamedByCommand) {
    winui::Menu bar = winui::Menu::CreateBar();
    winui::Menu sessions = winui::Menu::CreatePopup();
    sessions.AddItem(701, "&VATSIM");
    sessions.AddItem(702, "&Custom Network");
    // The third argument false adds the item disabled.
    sessions.AddItem(703, "&IVAO", false);
    // Once attached, the bar reaches the submenu's items by command id.
    bar.AddSubMenu(sessions, "Last &Sessions");
    EXPECT_FALSE(bar.Enabled(703));
    bar.SetEnabled(701, false);
    EXPECT_FALSE(bar.Enabled(701));
    EXPECT_TRUE(bar.Enabled(702));
    bar.SetCaption(702, "Custom (not set)");
    EXPECT_EQ(bar.Caption(702), "Custom (not set)");
    bar.SetChecked(702, true);
    EXPECT_TRUE(bar.Checked(702));
    // An id on no item is reported as absent and as not enabled.
    EXPECT_FALSE(bar.Has(799));
    sessions.SetAllEnabled(false);
    EXPECT_FALSE(bar.Enabled(702));
    sessions.SetAllEnabled(true);
    EXPECT_TRUE(bar.Enabled(701));
    EXPECT_FALSE(bar.Enabled(799));
    // Destroying the bar also destroys the attached submenu.
    DestroyMenu(bar.Handle());
}

// The glyph button draws its picture beside the caption when its parent
// hands it WM_DRAWITEM, and the caption alone without a picture.
TEST(GlyphButtonTest, DrawsItsPictureThroughTheParent) {
    HostWindow host;
    winui::GlyphButton button;
    ASSERT_TRUE(button.Create(host.Handle(), 30, "Join", 0, 0, 110, 26));
    winui::ImageList images;
    ASSERT_TRUE(images.Create(16, 16));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP red = CreateCompatibleBitmap(screen, 16, 16);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 110, 26);
    ReleaseDC(nullptr, screen);
    // old is the DC's original bitmap. It is put back after each use so that red and canvas can be
    // deleted at the end.
    HGDIOBJ old = SelectObject(dc, red);
    RECT square{0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &square, brush);
    SelectObject(dc, old);
    // The mask colour green appears nowhere in the all-red bitmap, so the whole 16 by 16 square
    // stays opaque.
    ASSERT_EQ(images.AddBitmap(red, RGB(0, 255, 0)), 0);
    auto redPixels = [&] {
        SelectObject(dc, canvas);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = 30;
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = button.Handle();
        item.hDC = dc;
        item.rcItem = RECT{0, 0, 110, 26};
        // The host receives WM_DRAWITEM for id 30 and passes it to the button, which paints into
        // the canvas; TRUE means the item was drawn.
        EXPECT_TRUE(SendMessageA(host.Handle(), WM_DRAWITEM, 30, reinterpret_cast<LPARAM>(&item)));
        int count = 0;
        // Counts the red pixels across row 13, the middle of the 26-pixel height. A 16-pixel-wide
        // glyph crossing that row adds exactly 16.
        for (int x = 0; x < 110; ++x) count += GetPixel(dc, x, 13) == RGB(255, 0, 0);
        SelectObject(dc, old);
        return count;
    };
    // Before SetGlyph the caption is drawn alone, so no red appears.
    EXPECT_EQ(redPixels(), 0);
    button.SetGlyph(images.Handle(), 0);
    EXPECT_EQ(button.Glyph(), 0);
    EXPECT_EQ(redPixels(), 16);
    DeleteObject(brush);
    DeleteObject(canvas);
    DeleteObject(red);
    DeleteDC(dc);
}

}  // namespace
