// The socket messages set aside while the user waits: nothing lost, the order
// kept, and nothing left waiting: not while one socket's handler holds a
// message box open, nor when the system has no timer to give.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/win32/DeferredMessages.h"

namespace {

using orvalink::DeferredMessage;
using orvalink::DeferredMessageQueue;

// Two sockets' windows, as the queue sees them.
HWND const kFirst = reinterpret_cast<HWND>(0x1000);
HWND const kSecond = reinterpret_cast<HWND>(0x2000);
constexpr UINT kSocketMessage = WM_USER + 1;

DeferredMessage Of(HWND hwnd, LPARAM n) { return {hwnd, kSocketMessage, 0, n}; }

// Runs the thread's queue, as a message loop would, until done or 5 s.
bool PumpUntil(const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 5000) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

class DeferredQueue : public ::testing::Test {
protected:
    DeferredMessageQueue::System System() {
        DeferredMessageQueue::System system = DeferredMessageQueue::ThreadSystem();
        system.urgentWaiting = [this] { return urgent; };
        return system;
    }
    void Record(const DeferredMessage& m) {
        delivered.push_back(std::string(m.hwnd == kFirst ? "A" : "B") + std::to_string(m.lParam));
    }

    bool urgent = false;
    std::vector<std::string> delivered;
};

TEST_F(DeferredQueue, SetAsideWhileUrgentAndHandedOutInOrder) {
    DeferredMessageQueue queue([this](const DeferredMessage& m) { Record(m); }, System());
    queue.Dispatch(Of(kFirst, 1));
    EXPECT_EQ(delivered, std::vector<std::string>{"A1"});
    urgent = true;
    queue.Dispatch(Of(kFirst, 2));
    queue.Dispatch(Of(kSecond, 1));
    queue.Dispatch(Of(kFirst, 3));
    queue.Dispatch(Of(kSecond, 2));
    EXPECT_EQ(queue.Waiting(), 4u);
    // While it stays urgent a tick hands out one message only.
    queue.Replay();
    EXPECT_EQ(delivered, (std::vector<std::string>{"A1", "A2"}));
    // A socket closed drops its own, and only its own.
    queue.Discard(kFirst, 0);
    // Nothing urgent any more: a newcomer still waits behind the older ones.
    urgent = false;
    queue.Dispatch(Of(kFirst, 4));
    ASSERT_TRUE(PumpUntil([&] { return queue.Waiting() == 0; }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A1", "A2", "B1", "B2", "A4"}));
}

const char kCaption[] = "DeferredQueue test question";

void AnswerQuestion() {
    if (HWND box = FindWindowA(nullptr, kCaption)) PostMessageA(box, WM_COMMAND, IDOK, 0);
}
void CALLBACK AnswerQuestionLate(HWND, UINT, UINT_PTR, DWORD) { AnswerQuestion(); }

// One socket's handler opens a message box; the other socket's messages, set
// aside before it, go on while the box is open.
TEST_F(DeferredQueue, AMessageBoxInOneHandlerHoldsNoOtherSocket) {
    bool boxOpen = false;
    bool secondDuringBox = false;
    DeferredMessageQueue queue(
        [&](const DeferredMessage& m) {
            Record(m);
            if (m.hwnd == kSecond) {
                secondDuringBox = boxOpen;
                AnswerQuestion();
                return;
            }
            // A watchdog: the box closes by itself when nothing else closes it.
            const UINT_PTR watchdog = SetTimer(nullptr, 0, 3000, &AnswerQuestionLate);
            boxOpen = true;
            MessageBoxA(nullptr, "Go on?", kCaption, MB_OK);
            boxOpen = false;
            KillTimer(nullptr, watchdog);
        },
        System());
    urgent = true;
    queue.Dispatch(Of(kFirst, 1));
    queue.Dispatch(Of(kSecond, 1));
    urgent = false;
    ASSERT_TRUE(PumpUntil([&] { return queue.Waiting() == 0 && !boxOpen; }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A1", "B1"}));
    EXPECT_TRUE(secondDuringBox) << "the second socket waited for the first one's message box";
}

// Looking at the thread's queue handles messages sent from other threads, and
// their handler may pump: a socket message that comes meanwhile goes after
// the one being looked at.
TEST_F(DeferredQueue, AMessageThatComesWhileTheQueueIsLookedAtGoesAfter) {
    DeferredMessageQueue* self = nullptr;
    DeferredMessageQueue::System system = System();
    bool pumped = false;
    system.urgentWaiting = [&] {
        if (!pumped) {
            pumped = true;
            self->Dispatch(Of(kFirst, 2));
        }
        return false;
    };
    DeferredMessageQueue queue([this](const DeferredMessage& m) { Record(m); }, system);
    self = &queue;
    queue.Dispatch(Of(kFirst, 1));
    ASSERT_TRUE(PumpUntil([&] { return queue.Waiting() == 0; }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A1", "A2"}));
}

// The look at the thread's queue runs a whole loop of its own (a load asked
// for by a message sent from another process): a socket message that comes
// there arms the timer, the loop's tick replays the queue, and the message
// being looked at is handed out there. It is not handed out again after the
// look, and the queue stays whole.
TEST_F(DeferredQueue, AMessageReplayedDuringTheLookGoesOnce) {
    DeferredMessageQueue* self = nullptr;
    DeferredMessageQueue::System system = System();
    bool looked = false;
    system.urgentWaiting = [&] {
        if (looked) return false;
        looked = true;
        self->Dispatch(Of(kFirst, 2));
        EXPECT_TRUE(PumpUntil([&] { return self->Waiting() == 0; })) << "the nested loop's tick did not replay";
        return false;
    };
    DeferredMessageQueue queue([this](const DeferredMessage& m) { Record(m); }, system);
    self = &queue;
    queue.Dispatch(Of(kFirst, 1));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(queue.Waiting(), 0u);
    // The queue goes on as before.
    queue.Dispatch(Of(kSecond, 1));
    EXPECT_EQ(delivered, (std::vector<std::string>{"A1", "A2", "B1"}));
    EXPECT_EQ(queue.Waiting(), 0u);
}

// A socket closed during the look (its handler, run from there, ended the
// transfer): its message is not handed out to the closed window.
TEST_F(DeferredQueue, AMessageOfASocketClosedDuringTheLookIsDropped) {
    DeferredMessageQueue* self = nullptr;
    DeferredMessageQueue::System system = System();
    system.urgentWaiting = [&] {
        self->Discard(kFirst, 0);
        return false;
    };
    DeferredMessageQueue queue([this](const DeferredMessage& m) { Record(m); }, system);
    self = &queue;
    queue.Dispatch(Of(kFirst, 1));
    EXPECT_TRUE(delivered.empty()) << "handed to a closed socket: " << delivered.front();
    EXPECT_EQ(queue.Waiting(), 0u);
}

// Without a timer nothing may wait for one: what comes is handed out at
// once, in order, even while input waits.
TEST_F(DeferredQueue, NoTimerToBeHadLeavesNothingWaiting) {
    DeferredMessageQueue::System system = System();
    system.startTimer = [] { return UINT_PTR{0}; };
    DeferredMessageQueue queue([this](const DeferredMessage& m) { Record(m); }, system);
    urgent = true;
    queue.Dispatch(Of(kFirst, 1));
    queue.Dispatch(Of(kSecond, 1));
    queue.Dispatch(Of(kFirst, 2));
    EXPECT_EQ(queue.Waiting(), 0u);
    EXPECT_EQ(delivered, (std::vector<std::string>{"A1", "B1", "A2"}));
}

}  // namespace
