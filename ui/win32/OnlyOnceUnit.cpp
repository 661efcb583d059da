/*
 * Tells whether this process is the first running copy, using a named mutex.
 */
#include "ui/win32/OnlyOnceUnit.h"

#include <windows.h>

namespace orvalink {

bool IsFirstInstance() {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "Orvalink");
    return WaitForSingleObject(mutex, 0) != WAIT_TIMEOUT;
}

}  // namespace orvalink
