// Threads for the loopback peers, the same on Linux and under Wine. The
// Windows toolchain has no std::thread or std::mutex: its thread model is
// Win32's, so that the program runs on the older systems it targets.
#pragma once

#include <functional>
#include <memory>

namespace peers {

// Runs body on a detached thread of its own.
void StartThread(std::function<void()> body);

class TMutex {
public:
    TMutex();
    ~TMutex();
    TMutex(const TMutex&) = delete;
    TMutex& operator=(const TMutex&) = delete;
    void Lock();
    void Unlock();

    // Holds the mutex for its scope.
    class Hold {
    public:
        explicit Hold(TMutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
        ~Hold() { mutex_.Unlock(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        TMutex& mutex_;
    };

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

}  // namespace peers
