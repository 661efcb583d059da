// The main window's own messages, in one list so that no two of its parts
// post the same number for different things.
#pragma once

#include <windows.h>

namespace orvalink {

enum : UINT {
    kFirstPaintMessage = WM_APP + 1,
    // Gauge commands kept during an activity are done once it has ended.
    kGaugeDeferredMessage,
    // A close that waited for an activity is done once the activity has unwound.
    kActivityEndedMessage,
    // One more page made after the first paint.
    kCreatePageMessage,
};

}  // namespace orvalink
