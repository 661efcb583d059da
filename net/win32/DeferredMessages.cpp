#include "net/win32/DeferredMessages.h"

#include <algorithm>
#include <vector>

#include "winui/Guard.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

// The queues of the thread, so that a timer tick finds the one that started it.
std::vector<DeferredMessageQueue*>& LiveQueues() {
    thread_local std::vector<DeferredMessageQueue*> queues;
    return queues;
}

void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
    winui::Guarded("set-aside socket messages", [id] { DeferredMessageQueue::Tick(id); });
}

}  // namespace

DeferredMessageQueue::System DeferredMessageQueue::ThreadSystem() {
    return System{&winui::MessagePump::UrgentWaiting,
                  [] { return SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &TimerTick); },
                  [](UINT_PTR id) { KillTimer(nullptr, id); }};
}

DeferredMessageQueue::DeferredMessageQueue(Deliver deliver, System system)
    : deliver_(std::move(deliver)), system_(std::move(system)) {
    LiveQueues().push_back(this);
}

DeferredMessageQueue::~DeferredMessageQueue() {
    StopTimer();
    std::erase(LiveQueues(), this);
}

void DeferredMessageQueue::Tick(UINT_PTR id) {
    // A copy: a handler may make or end queues.
    const std::vector<DeferredMessageQueue*> queues = LiveQueues();
    for (DeferredMessageQueue* queue : queues) {
        if (queue->timer_ != id) continue;
        queue->Replay();
        return;
    }
    // A tick of a timer that no queue owns any more.
    KillTimer(nullptr, id);
}

void DeferredMessageQueue::Dispatch(const DeferredMessage& message) {
    const bool older = !waiting_.empty();
    // The message holds its place while the thread's queue is looked at: a
    // message sent from another thread is handled meanwhile, and may pump.
    const std::uint64_t number = ++arrivals_;
    waiting_.push_back({message, number});
    if (older || system_.urgentWaiting()) {
        Schedule();
        return;
    }
    // A loop run during the look may have handed it out already, or its
    // window may have been closed: it goes only while it is still first.
    if (waiting_.empty() || waiting_.front().number != number) {
        Schedule();
        return;
    }
    // Nothing urgent: it goes now; any that came meanwhile wait for the timer.
    DeliverFirst();
}

void DeferredMessageQueue::Discard(HWND hwnd, UINT msg) {
    std::erase_if(waiting_, [&](const InLine& w) {
        return w.message.hwnd == hwnd && (msg == 0 || w.message.msg == msg);
    });
    if (waiting_.empty()) StopTimer();
}

void DeferredMessageQueue::Replay() {
    StopTimer();
    for (bool first = true; !waiting_.empty(); first = false) {
        if (!first && system_.urgentWaiting()) break;
        // The look may have handed out or dropped the rest.
        if (waiting_.empty()) break;
        // The timer runs on while the handler does: one that opens a loop
        // of its own (a message box) leaves the other sockets going.
        if (waiting_.size() > 1) Arm();
        DeliverFirst();
    }
    if (waiting_.empty()) StopTimer();
    else Schedule();
}

void DeferredMessageQueue::DeliverFirst() {
    const DeferredMessage next = waiting_.front().message;
    waiting_.pop_front();
    deliver_(next);
}

bool DeferredMessageQueue::Arm() {
    if (!timer_) timer_ = system_.startTimer();
    return timer_ != 0;
}

void DeferredMessageQueue::Schedule() {
    if (waiting_.empty() || Arm()) return;
    // No timer to be had: nothing may wait for one, so everything goes now,
    // in the order it came (a handler that pumps comes back here and goes
    // on with the next).
    while (!waiting_.empty()) DeliverFirst();
}

void DeferredMessageQueue::StopTimer() {
    if (!timer_) return;
    system_.stopTimer(timer_);
    timer_ = 0;
}

}  // namespace orvalink
