// A critical section and its scoped lock, for the few tables of the process
// that windows of several threads may reach. Windows XP has no slim
// reader/writer locks, and the win32-thread toolchain no std::mutex.
#pragma once

#include <windows.h>

namespace winui {

class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection() { DeleteCriticalSection(&section_); }

    void Enter() { EnterCriticalSection(&section_); }
    void Leave() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

class Locked {
public:
    explicit Locked(CriticalSection& section) : section_(section) { section_.Enter(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked() { section_.Leave(); }

private:
    CriticalSection& section_;
};

}  // namespace winui
