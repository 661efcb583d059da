// A ping run over a scripted echo layer: results and averages in order,
// "Lost" and "N/A" for time-outs, a failure that ends the whole run, the
// abort, and the parameters the echo layer is given.
#include <gtest/gtest.h>

#include <map>

#include "tests/data/LoadFakes.h"
#include "tests/fakes/FakeEcho.h"
#include "ui/PingRun.h"

namespace {

using namespace orvalink;

// Records each panel the runner shows, keyed by row and try number, so a test can look up any cell
// afterwards; a second call for the same key overwrites the first, and summaries counts the
// ShowSummary calls.
struct RecordedPanels : IPingPanels {
    std::map<std::pair<int, int>, TPingPanel> tries;
    std::map<int, TPingPanel> averages;
    int summaries = 0;
    void ShowTry(int row, int tryNumber, const TPingPanel& panel) override { tries[{row, tryNumber}] = panel; }
    void ShowAverage(int row, const TPingPanel& panel) override { averages[row] = panel; }
    void ShowSummary() override { ++summaries; }
};

// A failed echo carrying the time-out text; the runner shows it as "Lost" and goes on, unlike the
// other failures.
const TEchoResult kTimedOut{false, 0, "Request timed out"};

// runner is declared after echo, view and prompt and is built from them, so the declaration order
// makes them exist before it. params asks for three tries of 32 bytes, and its third field is the
// time-out handed to the echo layer.
class PingRunTest : public ::testing::Test {
protected:
    fakes::FakeEcho echo;
    loadtest::FakeView view;
    testsupport::ScriptedPrompt prompt;
    RecordedPanels panels;
    TPingRunner runner{echo, view, prompt};
    TPingParameters params{3, 32, 4000, 250, 500};
};

// The answers are used in order, three for each host. Row 1 averages 100, 101 and 102 to "101".
// Row 2 has one lost try, and its average reads "N/A" instead of averaging the two replies.
TEST_F(PingRunTest, RepliesAndTimeOutsFillTheRows) {
    echo.answers = {{true, 100, {}}, {true, 101, {}}, {true, 102, {}}, {true, 300, {}}, kTimedOut, {true, 90, {}}};
    runner.Run({{1, "eu1.example", "EU1"}, {2, "us2.example", "US2"}}, params, panels);

    EXPECT_EQ(echo.addresses, (std::vector<std::string>{"eu1.example", "eu1.example", "eu1.example", "us2.example",
                                                        "us2.example", "us2.example"}));
    EXPECT_EQ(panels.tries[std::make_pair(1, 1)].text, "100");
    EXPECT_EQ(panels.tries[std::make_pair(1, 1)].color, kPingLime);
    EXPECT_EQ(panels.averages[1].text, "101");
    EXPECT_EQ(panels.averages[1].color, kPingLime);
    EXPECT_EQ(panels.tries[std::make_pair(2, 1)].color, kPingYellow);
    EXPECT_EQ(panels.tries[std::make_pair(2, 2)].text, "Lost");
    EXPECT_EQ(panels.tries[std::make_pair(2, 2)].color, kPingWhite);
    EXPECT_EQ(panels.tries[std::make_pair(2, 3)].text, "90");  // the tries go on after a lost one
    EXPECT_EQ(panels.averages[2].text, "N/A");
    EXPECT_EQ(panels.averages[2].color, kPingWhite);
    EXPECT_EQ(panels.summaries, 2);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(view.panels[1], " Sending 32 bytes to 127.0.0.1 (US2) Try 3");
    // Each run begins and ends the view's activity once, and leaves the activity counter at zero.
    EXPECT_EQ(view.activity, 0);
    EXPECT_EQ(view.begins, 1);
    EXPECT_EQ(view.ends, 1);
}

// A failure that is not a time-out shows one error prompt and stops the run: host B is never tried
// and no average is shown, but the summary and the end still happen once.
TEST_F(PingRunTest, AFailureOtherThanATimeOutEndsTheWholeRun) {
    echo.answers = {{true, 20, {}}, {false, 0, "Destination host unreachable"}};
    runner.Run({{1, "10.0.0.1", "A"}, {2, "10.0.0.2", "B"}}, params, panels);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, PromptKind::Error);
    EXPECT_EQ(prompt.shown[0].text, "Destination host unreachable");
    EXPECT_EQ(echo.addresses.size(), 2u);  // B is never pinged
    EXPECT_EQ(panels.tries.size(), 1u);
    EXPECT_TRUE(panels.averages.empty());
    EXPECT_EQ(panels.summaries, 1);
    EXPECT_EQ(view.activity, 0);
    EXPECT_EQ(view.ends, 1);

    // A host that cannot be resolved is such a failure too.
    prompt.shown.clear();
    echo.answers = {{false, 0, "Bad Destination"}};
    runner.Run({{1, "no.such.host", "A"}}, params, panels);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Bad Destination");
}

// duringEcho runs inside each echo. Calling Stop during the second echo still lets that echo's
// result be shown, but no further try starts and no average is shown.
TEST_F(PingRunTest, AbortStopsAfterTheEchoUnderWay) {
    echo.duringEcho = [&] {
        if (echo.addresses.size() == 2) runner.Stop();
    };
    runner.Run({{1, "a", "A"}, {2, "b", "B"}}, params, panels);
    EXPECT_EQ(echo.addresses.size(), 2u);
    EXPECT_EQ(panels.tries.size(), 2u);
    EXPECT_TRUE(panels.averages.empty());
    EXPECT_EQ(view.activity, 0);
    EXPECT_FALSE(runner.Running());
}

// The try count is brought into 1 to 5: 9 gives five echoes, and 0 gives one, which raises the
// running total from 5 to 6. The size is brought into 0 to 65500, and the time-out is raised to at
// least 1.
TEST_F(PingRunTest, ParametersAreBroughtIntoWhatTheEchoLayerAccepts) {
    runner.Run({{1, "a", "A"}}, TPingParameters{9, 99999, 0, 250, 500}, panels);
    EXPECT_EQ(echo.size, 65500);
    EXPECT_EQ(echo.timeout, 1);
    EXPECT_EQ(echo.addresses.size(), 5u);
    runner.Run({{1, "a", "A"}}, TPingParameters{0, -5, -100, 250, 500}, panels);
    EXPECT_EQ(echo.size, 0);
    EXPECT_EQ(echo.timeout, 1);
    EXPECT_EQ(echo.addresses.size(), 6u);

    // No run starts while another network activity is under way.
    view.activity = 1;
    // Busy reports a run as blocked whenever the view's activity counter is non-zero.
    EXPECT_TRUE(runner.Busy());
}

}  // namespace
