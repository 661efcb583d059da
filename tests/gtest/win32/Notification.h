// GoogleTest's Notification for the Win32 thread model, which has no
// std::mutex or std::condition_variable to build GoogleTest's own on: an
// event. The Windows build force-includes this ahead of GoogleTest's headers
// (GTEST_HAS_NOTIFICATION_ tells them it is there). No Windows header here:
// it would reach every test file.
#pragma once

#ifdef __cplusplus
#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification();
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify();
    void WaitForNotification();

private:
    void* event_;
};

}  // namespace testing::internal

#endif
