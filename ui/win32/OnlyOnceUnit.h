// Single-instance guard.
#pragma once

namespace orvalink {

// Creates the named mutex "Orvalink" (not owned) and waits on it with a zero
// time-out: false when another copy holds it. The handle is never closed, so
// the mutex lives as long as the process.
bool IsFirstInstance();

}  // namespace orvalink
