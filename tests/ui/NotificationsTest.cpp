#include <gtest/gtest.h>

#include <algorithm>

#include "base/TextUtils.h"
#include "data/Analysis.h"
#include "tests/ui/DetailsTestSupport.h"
#include "ui/NotifySettings.h"
#include "ui/Notifications.h"
#include "ui/PageFilling.h"
#include "ui/SelectedPage.h"

namespace orvalink {
namespace {

// Rows with their position codes, and the Selected Details items showing them.
struct Fixture {
    TNetworkData data;
    ListModel selected;
    void Add(const std::vector<std::string>& texts, const std::string& code) {
        std::vector<std::string> row(kAtcColumns);
        row[acCallsign] = texts[0];
        row[acPositionCode] = code;
        data.AtcData.push_back(row);
        data.AtcCount = static_cast<int>(data.AtcData.size()) - 1;
        selected.Add(texts, kNoImage, data.AtcCount);
    }
    Fixture() { data.AtcData.resize(1); }
};

// Two loads in a row: the first reports every open position, the second
// only what changed; observers and unidentified callsigns (known by their
// code, whatever their position text) are never open.
TEST(Notifications, OpenedAndClosedBetweenTwoLoads) {
    TNotificationState state;
    Fixture first;
    first.Add({"EDDF_TWR", "119.900", "Jane Doe", "C1", "Frankfurt Tower"}, "EDDF");
    first.Add({"XX_SUP", "", "Sup", "SUP", "Observer"}, "#OBS");
    first.Add({"EDDF_X_TWR", "", "Odd", "S1", "Frankfurt Tower"}, "#UNI");
    first.Add({"EDGG_CTR", "", "Ann Bee", "C3", "Langen Radar"}, "EDGG");
    ASSERT_TRUE(CheckSelectedAtcChanges(first.selected, first.data, state));
    EXPECT_EQ(state.NotificationLines,
              (std::vector<std::string>{"Frankfurt Tower is open at 119.900 (EDDF_TWR Jane Doe C1)",
                                        "Langen Radar is open  (EDGG_CTR Ann Bee C3)"}));
    EXPECT_FALSE(CheckSelectedAtcChanges(first.selected, first.data, state));  // nothing changed

    Fixture second;
    second.Add({"EDGG_CTR", "", "Ann Bee", "C3", "Langen Radar"}, "EDGG");
    second.Add({"LFPG_APP", "125.825", "Jean", "C1", "De Gaulle Approach"}, "LFPG");
    ASSERT_TRUE(CheckSelectedAtcChanges(second.selected, second.data, state));
    EXPECT_EQ(state.NotificationLines,
              (std::vector<std::string>{"De Gaulle Approach is open at 125.825 (LFPG_APP Jean C1)",
                                        "Frankfurt Tower (EDDF_TWR) has closed"}));
    EXPECT_EQ(state.NotifiedAtcCallsigns, (std::vector<std::string>{"EDGG_CTR", "LFPG_APP"}));
    EXPECT_EQ(PopupOrder({"b (X) has closed", "z is open", "A is open"}),
              (std::vector<std::string>{"A is open", "z is open", "b (X) has closed"}));

    state.ForgetOpenPositions();  // the definitions changed: all reported again
    ASSERT_TRUE(CheckSelectedAtcChanges(second.selected, second.data, state));
    EXPECT_EQ(state.NotificationLines.size(), 2u);
}

// The real sample as the first load; the second load is the same data with
// one controller gone, one renamed and one added: every controller is
// selected (by the first letter of its callsign).
TEST(Notifications, PairsOfRealSamples) {
    const std::string path = testsupport::SharedPath("data/samples/vatsim-2018-03-22.txt");
    if (!testsupport::FileExists(path) || !detailstest::LoadProgramReference()) GTEST_SKIP() << "no shared samples";
    const std::string original = testsupport::ReadFileBytes(path);
    TSelectionDefinitions everyone;
    for (char c = 'A'; c <= 'Z'; ++c) everyone.Add(slAtcCallsign, std::string(1, c));

    struct Load {
        TNetworkData data;
        SelectedPage page;
    };
    const auto load = [&](const std::string& text, Load& out) {
        const std::string work = testsupport::MakeScratchFolder("notify_samples") + "pair.txt";
        ASSERT_TRUE(testsupport::WriteFileBytes(work, text));
        out.data.CurrentNetwork = 2;
        statustest::FakeView view;
        statustest::FakeHost host;
        FixedClock clock;
        StatusParser parser{out.data, view, host, clock, StatusParseSettings{}, work};
        int server = 1;
        ASSERT_EQ(parser.ParseStatusFile(2, server), 0);
        TWorkLists lists;
        IdentifyAtcPositions(out.data, lists, view);
        const PilotsPage pilots = FillPilotsPage(out.data, 0);
        const ControllersPage controllers = FillControllersPage(out.data, 0, nullptr);
        out.page = FillSelectedPage(controllers, pilots, out.data, everyone);
    };
    Load before;
    load(original, before);
    ASSERT_GT(before.page.controllers.Count(), 10);
    TNotificationState state;
    ASSERT_TRUE(CheckSelectedAtcChanges(before.page.controllers, before.data, state));
    const std::size_t opened = state.NotificationLines.size();
    EXPECT_EQ(opened, state.NotifiedAtcCallsigns.size());
    for (const std::string& line : state.NotificationLines) EXPECT_NE(line.find(" is open "), std::string::npos);

    // Observers and unidentified callsigns of the sample are listed but not told.
    int quiet = 0;
    for (const ListItem& item : before.page.controllers.Items())
        if (before.data.AtcData[static_cast<std::size_t>(item.row)][acPositionCode][0] == '#') ++quiet;
    EXPECT_GT(quiet, 0);
    EXPECT_EQ(opened + static_cast<std::size_t>(quiet), static_cast<std::size_t>(before.page.controllers.Count()));

    // The second load: the first two identified controllers gone and renamed.
    const std::string gone = state.NotifiedAtcCallsigns[0], renamed = state.NotifiedAtcCallsigns[1];
    const std::string goneLine = "\r\n" + gone + ":", renamedLine = "\r\n" + renamed + ":";
    std::string changed = original;
    const std::size_t at = changed.find(goneLine);
    ASSERT_NE(at, std::string::npos);
    changed.erase(at, changed.find("\r\n", at + 2) - at);
    const std::size_t from = changed.find(renamedLine);
    ASSERT_NE(from, std::string::npos);
    // Another callsign of the same position: "BIKF_TWR" becomes "BIKF_N_TWR".
    const std::string newName = renamed.substr(0, renamed.rfind('_')) + "_N" + renamed.substr(renamed.rfind('_'));
    changed.replace(from + 2, renamed.size(), newName);
    Load after;
    load(changed, after);
    ASSERT_TRUE(CheckSelectedAtcChanges(after.page.controllers, after.data, state));
    const std::vector<std::string>& lines = state.NotificationLines;
    ASSERT_EQ(lines.size(), 3u) << lines.front();
    const auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("(" + gone + ") has closed"));
    EXPECT_TRUE(has("(" + renamed + ") has closed"));
    EXPECT_TRUE(has(" (" + newName + " "));
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                               [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; }));
    EXPECT_EQ(IsOpenLine(PopupOrder(lines).front()), true);
}

// The simulator link as the pump sees it.
class FakeLink : public IFsMessageLink {
public:
    OpenResult Open() override {
        if (!simulator) return OpenResult::Failed;
        if (open) return OpenResult::AlreadyOpen;
        open = true;
        return OpenResult::Opened;
    }
    bool SendLine(const std::string& line, std::int16_t time) override {
        sent.push_back(line);
        times.push_back(time);
        return open;
    }
    void Close() override { open = false; }
    bool simulator = true;
    bool open = false;
    std::vector<std::string> sent;
    std::vector<std::int16_t> times;
};

// Three lines go out at 0.1 s, then every display time plus a second; the
// link stays open for the batch and closes after it. A check while a batch
// runs finds the link "already open": the simulator still runs.
TEST(FsMessagePump, SendsOneLineATickAndKeepsTheLinkForTheBatch) {
    FakeLink link;
    TFsMessagePump pump;
    ASSERT_TRUE(pump.StartBatch({"a", "b", "c"}, true, link));
    EXPECT_TRUE(link.open);
    bool sent = false;
    int interval = TFsMessagePump::kFirstInterval;
    std::vector<int> intervals;
    while ((interval = pump.Tick(interval, -15, link, sent)) != 0) intervals.push_back(interval);
    EXPECT_EQ(link.sent, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(link.times, (std::vector<std::int16_t>{-15, -15, -15}));
    EXPECT_EQ(intervals, (std::vector<int>{16000, 16000, 16000}));
    EXPECT_FALSE(link.open);
    EXPECT_FALSE(pump.Running());

    link.sent.clear();
    ASSERT_TRUE(pump.StartBatch({"one", "two"}, true, link));
    EXPECT_EQ(pump.Tick(TFsMessagePump::kFirstInterval, 5, link, sent), 6000);
    EXPECT_TRUE(pump.StartBatch({"new"}, true, link));  // its own batch holds the link
    EXPECT_TRUE(link.open);
    EXPECT_EQ(pump.Tick(TFsMessagePump::kFirstInterval, 5, link, sent), 6000);
    EXPECT_EQ(link.sent, (std::vector<std::string>{"one", "new"}));

    // FS messages off: the simulator is asked for, and let go at once.
    pump.Stop(link);
    EXPECT_TRUE(pump.StartBatch({"x"}, false, link));
    EXPECT_FALSE(link.open);
    EXPECT_FALSE(pump.Running());
    link.simulator = false;
    EXPECT_FALSE(pump.StartBatch({"x"}, true, link));

    const std::string longLine(200, 'x');
    const auto field = FsMessageField(longLine);
    EXPECT_EQ(std::string(field.data()), std::string(127, 'x'));
}

TEST(NotifySettings, DialogValuesAndPopupRules) {
    TSettings s;
    s.FsMessages = 1;
    s.FsMessagesDisplayTime = -15;
    s.PopupWindows = 2;
    s.PopupWindowTop = -20;
    s.PopupWindowLeft = 30;
    TNotifyDialogValues v = NotifyDialogValuesFrom(s);
    EXPECT_EQ(v.ScrollIndex, 1);
    EXPECT_EQ(v.DisplayTime, 15);
    EXPECT_TRUE(v.Center);
    EXPECT_EQ(v.Top, 20);
    v.ScrollIndex = 2;
    v.Top = 0;  // centred with top 0 stores 0: placed at the top edge
    StoreNotifyDialogValues(v, s);
    EXPECT_EQ(s.FsMessagesDisplayTime, 15);
    EXPECT_EQ(s.PopupWindowTop, 0);
    EXPECT_EQ(PopupGeometryOf(100, 10, 3, 800, 600, s.PopupWindowTop, 30).top, 0);
    EXPECT_EQ(PopupGeometryOf(100, 10, 3, 800, 600, -5, 30).left, (800 - 155) / 2);
    const PopupGeometry big = PopupGeometryOf(2000, 14, 500, 800, 600, 10, 10);
    EXPECT_EQ(big.width, 750);
    EXPECT_EQ(big.height, 550);

    const struct {
        int mode;
        bool running;
        bool wanted;
    } cases[] = {{0, true, false}, {0, false, false}, {1, false, true}, {1, true, false},
                 {2, true, true},  {2, false, false}, {3, true, true},  {3, false, true}};
    for (const auto& c : cases) EXPECT_EQ(PopupWanted(c.mode, c.running), c.wanted) << c.mode << c.running;
    EXPECT_EQ(PopupModeOfMarks(true, true), 3);
    EXPECT_EQ(PopupModeOfMarks(false, true), 1);
    EXPECT_TRUE(NotificationsActive(0, 1));
    EXPECT_FALSE(NotificationsActive(0, 0));
}

}  // namespace
}  // namespace orvalink
