#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/win32/RealInput.h"
#include "winui/Control.h"
#include "winui/Guard.h"
#include "winui/LoopState.h"
#include "winui/MessagePump.h"
#include "winui/Timer.h"
#include "winui/Window.h"

namespace {

class ProbeWindow : public winui::Window {
public:
    int created = 0;
    int errors = 0;
    bool throwOnUser = false;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_CREATE) ++created;
        if (msg == WM_USER + 7) {
            if (throwOnUser) throw std::runtime_error("handler failed");
            return 42;
        }
        return DefaultHandler(msg, wParam, lParam);
    }
    void OnHandlerError(const char*) override { ++errors; }
};

TEST(Window, StoresObjectAtCreationAndRoutesMessages) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create("OrvalinkProbe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    EXPECT_EQ(window.created, 1);
    EXPECT_EQ(SendMessageA(window.Handle(), WM_USER + 7, 0, 0), 42);
    EXPECT_EQ(window.Caption(), "Probe");
    window.Destroy();
    EXPECT_EQ(window.Handle(), nullptr);
}

TEST(Window, ExceptionNeverLeavesTheWindowProcedure) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create("OrvalinkProbe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    window.throwOnUser = true;
    EXPECT_EQ(SendMessageA(window.Handle(), WM_USER + 7, 0, 0), 0);
    EXPECT_EQ(window.errors, 1);
}

TEST(MessagePump, WaitUntilDispatchesAndEscReachesKeyPreview) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create("OrvalinkProbe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    bool aborted = false;
    winui::MessagePump::SetKeyPreview(window.Handle(), [&](WPARAM key) {
        if (key != VK_ESCAPE) return false;
        aborted = true;
        return true;
    });
    PostMessageA(window.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(winui::MessagePump::WaitUntil([&] { return aborted; }), winui::PumpResult::Continue);
    EXPECT_TRUE(aborted);
    winui::MessagePump::SetKeyPreview(nullptr, nullptr);
}

// Keys typed while the program is busy wait in the queue together: they come
// out in the order typed, each key's character before the next key, so a
// cursor key moves among the characters before it and Enter sees them all.
TEST(MessagePump, KeysTypedAheadArriveInTheOrderTyped) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create("OrvalinkProbe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 0, 300, 100));
    winui::Edit edit;
    ASSERT_TRUE(edit.Create(window.Handle(), 1, "", 10, 10, 200, 24));
    ASSERT_TRUE(testsupport::BringToFront(window.Handle(), edit.Handle()));
    std::string atEnter;
    winui::MessagePump::SetKeyPreview(window.Handle(), [&](WPARAM key) {
        if (key != VK_RETURN) return false;
        atEnter = edit.Text();
        return true;
    });
    // Sent in one go and only then pumped: the thread was busy meanwhile.
    testsupport::TypeKeys({'A', 'B', VK_HOME, 'C', VK_END, 'D', VK_RETURN});
    const DWORD start = GetTickCount();
    winui::MessagePump::WaitUntil([&] { return !atEnter.empty() || GetTickCount() - start > 5000; });
    winui::MessagePump::SetKeyPreview(nullptr, nullptr);
    EXPECT_EQ(edit.Text(), "cabd");
    EXPECT_EQ(atEnter, "cabd");
}

// The window tests' pumps leave the quit message of a closed main window in
// the queue for the loop that owns it, as the program's pump does.
TEST(TestPumps, LeaveTheQuitMessageForTheLoopThatOwnsIt) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create("OrvalinkProbe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    PostQuitMessage(7);
    testsupport::Pump();
    EXPECT_FALSE(testsupport::PumpUntil([] { return false; }, 30));
    EXPECT_TRUE(testsupport::BringToFront(window.Handle(), nullptr));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "a helper took the quit message";
    EXPECT_EQ(msg.wParam, 7u);
    winui::LoopState().closing = false;
}

// A window that posts itself a message for every one it gets: the queue is
// never empty, as with a socket receiving at full speed.
class FloodWindow : public winui::Window {
public:
    static constexpr UINT kFlood = WM_USER + 8;
    int flooded = 0;
    int limit = 500000;  // the flood ends by itself, so a starved wait ends too

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kFlood) {
            if (++flooded < limit) PostMessageA(Handle(), kFlood, 0, 0);
            return 0;
        }
        return DefaultHandler(msg, wParam, lParam);
    }
};

// Under a flood of posted messages a timer (the last of messages the system
// hands out) still runs.
TEST(MessagePump, AFloodOfPostedMessagesDoesNotStarveTimers) {
    FloodWindow window;
    ASSERT_TRUE(window.Create("OrvalinkFlood", "Flood", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    bool ticked = false;
    winui::Timer timer;
    timer.SetInterval(30);
    timer.onTimer = [&] { ticked = true; };
    timer.Start();
    PostMessageA(window.Handle(), FloodWindow::kFlood, 0, 0);
    EXPECT_EQ(winui::MessagePump::WaitUntil([&] { return ticked || window.flooded >= window.limit; }),
              winui::PumpResult::Continue);
    timer.Stop();
    EXPECT_TRUE(ticked);
    EXPECT_LT(window.flooded, window.limit);

    window.limit = 0;  // the flood ends
    winui::MessagePump::ProcessMessages();
}

// A window with a backlog of posted messages that take a while each (a
// socket's reads, queued faster than they are handled), and a note of when
// a close request came out of the queue.
class BacklogWindow : public winui::Window {
public:
    static constexpr UINT kRead = WM_USER + 9;
    int read = 0;
    UINT closeMessage = 0;
    bool closeHandled = false;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kRead) {
            ++read;
            // Half a millisecond of work.
            LARGE_INTEGER frequency{}, start{}, now{};
            QueryPerformanceFrequency(&frequency);
            QueryPerformanceCounter(&start);
            do QueryPerformanceCounter(&now);
            while ((now.QuadPart - start.QuadPart) * 2000 < frequency.QuadPart);
            return 0;
        }
        if (msg == closeMessage) {
            closeHandled = true;
            return 0;
        }
        return DefaultHandler(msg, wParam, lParam);
    }
};

// A close posted behind a backlog (the close box's close, its command, File >
// Exit's command) comes out before the timers run again: a timer's work (the
// set-aside socket messages are handed out from one) would otherwise keep
// it waiting, a round of ticks after every slice of the backlog.
TEST(MessagePump, AClosePostedBehindABacklogGoesBeforeTimers) {
    const struct {
        UINT msg;
        WPARAM wParam;
    } closes[] = {{WM_CLOSE, 0}, {WM_SYSCOMMAND, SC_CLOSE}, {WM_COMMAND, 1}};
    for (const auto& close : closes) {
        SCOPED_TRACE("message " + std::to_string(close.msg));
        BacklogWindow window;
        window.closeMessage = close.msg;
        ASSERT_TRUE(window.Create("OrvalinkBacklog", "Backlog", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
        constexpr int kBacklog = 400;  // some slices of the pump's long
        for (int i = 0; i < kBacklog; ++i) PostMessageA(window.Handle(), BacklogWindow::kRead, 0, 0);
        PostMessageA(window.Handle(), close.msg, close.wParam, 0);
        int ticksWhileWaiting = 0;
        winui::Timer timer(10);
        timer.onTimer = [&] {
            if (!window.closeHandled) ++ticksWhileWaiting;
        };
        timer.Start();
        winui::MessagePump::WaitUntil([&] { return window.closeHandled; });
        timer.Stop();
        EXPECT_TRUE(window.closeHandled);
        EXPECT_EQ(window.read, kBacklog) << "the close went before what was posted earlier";
        EXPECT_EQ(ticksWhileWaiting, 0);
    }
}

// A window whose keys take longer to handle than a held key repeats them, as
// a details window that follows a held Down does.
class SlowKeysWindow : public winui::Window {
public:
    int keys = 0;
    bool closeHandled = false;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_KEYDOWN) {
            ++keys;
            const DWORD start = GetTickCount();
            while (GetTickCount() - start < 60) {
            }
            return 0;
        }
        if (msg == WM_CLOSE) {
            closeHandled = true;
            return 0;
        }
        return DefaultHandler(msg, wParam, lParam);
    }
};

// A held key keeps input waiting for as long as it is held: the timers go on
// all the same (a transfer's set-aside messages and the clock are handed out
// from them), while a close that waits still goes before every tick.
TEST(MessagePump, AHeldKeyDoesNotStopTimersAndACloseStillGoesFirst) {
    constexpr int kRepeats = 33;  // two seconds of handling
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "with a close waiting" : "keys alone");
        SlowKeysWindow window;
        ASSERT_TRUE(window.Create("OrvalinkSlowKeys", "Slow keys", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
        ASSERT_TRUE(testsupport::BringToFront(window.Handle(), window.Handle()));
        int ticksDuringKeys = 0;
        int ticksBeforeClose = 0;
        winui::Timer timer(10);
        timer.onTimer = [&] {
            if (window.keys > 0 && window.keys < kRepeats) ++ticksDuringKeys;
            if (close && !window.closeHandled) ++ticksBeforeClose;
        };
        testsupport::HoldKey('A', kRepeats);
        if (close) PostMessageA(window.Handle(), WM_CLOSE, 0, 0);
        timer.Start();
        const DWORD start = GetTickCount();
        winui::MessagePump::WaitUntil([&] {
            return (window.keys >= kRepeats && (!close || window.closeHandled)) || GetTickCount() - start > 20000;
        });
        timer.Stop();
        ASSERT_EQ(window.keys, kRepeats);
        if (close) {
            EXPECT_TRUE(window.closeHandled);
            EXPECT_EQ(ticksBeforeClose, 0);
        } else {
            EXPECT_GT(ticksDuringKeys, 5);
        }
    }
}

// Every guarded entry reports to the one sink; a reset loop state stops the
// timers and forgets the sink, the key preview and the closing flag.
TEST(LoopState, OneErrorSinkAndAResetThatStopsTimers) {
    std::vector<std::string> reported;
    winui::SetErrorSink([&](const char* where, const char* what) { reported.push_back(std::string(where) + ": " + what); });
    winui::Timer timer(10);
    timer.onTimer = [] { throw std::runtime_error("tick failed"); };
    timer.Start();
    EXPECT_EQ(winui::MessagePump::WaitUntil([&] { return !reported.empty(); }), winui::PumpResult::Continue);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported[0], "timer: tick failed");
    EXPECT_FALSE(winui::Guarded("test", [] { throw 7; }));
    EXPECT_EQ(reported.back(), "test: unknown error");

    winui::MessagePump::SetClosing();
    winui::ResetLoopState();
    EXPECT_FALSE(timer.Running());
    EXPECT_FALSE(winui::MessagePump::Closing());
    const std::size_t before = reported.size();
    winui::ReportCallbackError("after", "reset");  // back to the debugger output
    EXPECT_EQ(reported.size(), before);
}

}  // namespace
