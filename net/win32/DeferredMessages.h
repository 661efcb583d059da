// Socket messages set aside while the user waits. A socket that receives at
// full speed keeps its messages coming all the time (every read that leaves
// data behind posts another), and every loop takes posted messages in the
// order they came, the system's own loops (a menu, a message box) even
// before input: a key, a click, File > Exit or a close would wait behind
// the download. So while input or a close request waits, the hidden
// windows' messages are set aside, in the order they came, and handed out
// from a timer, which every loop runs only once the rest is handled.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

namespace orvalink {

struct DeferredMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class DeferredMessageQueue {
public:
    // What the queue asks of the system; the defaults ask the thread's own
    // queue and timers.
    struct System {
        // Input or a close request is waiting in the thread's queue.
        std::function<bool()> urgentWaiting;
        // Starts a timer whose ticks call Tick with its id; 0 when none could be had.
        std::function<UINT_PTR()> startTimer;
        std::function<void(UINT_PTR)> stopTimer;
    };
    static System ThreadSystem();

    using Deliver = std::function<void(const DeferredMessage&)>;
    explicit DeferredMessageQueue(Deliver deliver, System system = ThreadSystem());
    ~DeferredMessageQueue();
    DeferredMessageQueue(const DeferredMessageQueue&) = delete;
    DeferredMessageQueue& operator=(const DeferredMessageQueue&) = delete;

    // Delivers the message now, or sets it aside when something urgent or
    // older messages wait.
    void Dispatch(const DeferredMessage& message);
    // Drops what waits for the window (every message when msg is 0).
    void Discard(HWND hwnd, UINT msg);
    // Hands out what waits, at least one message a call, until something
    // urgent waits again. A handler may pump and so come back here; it then
    // goes on with the next message, as a nested loop would.
    void Replay();
    std::size_t Waiting() const { return waiting_.size(); }

    // A tick of the timer with the id: the queue that started it replays.
    static void Tick(UINT_PTR id);

private:
    bool Arm();
    // Makes sure what waits is handed out: by the timer, or now, in order,
    // when no timer can be had.
    void Schedule();
    void StopTimer();

    // A message in line, with its place in the order of arrival.
    struct InLine {
        DeferredMessage message;
        std::uint64_t number;
    };
    // Takes the first in line off the queue and hands it out.
    void DeliverFirst();

    Deliver deliver_;
    System system_;
    std::deque<InLine> waiting_;
    std::uint64_t arrivals_ = 0;
    UINT_PTR timer_ = 0;
};

}  // namespace orvalink
