/*
 * Implements Notification with a manual-reset event created unsignalled, so once Notify sets it,
 * every later wait returns at once.
 */
#include "tests/gtest/win32/Notification.h"

#include <windows.h>

namespace testing::internal {

Notification::Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

Notification::~Notification() {
    if (event_) CloseHandle(event_);
}

void Notification::Notify() { SetEvent(event_); }

void Notification::WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

}  // namespace testing::internal
