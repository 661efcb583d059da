// The program's help as every window sees it: F1 and the Help buttons ask
// for the topic of a context number, the Help menu for the contents. The
// Windows build shows the program's own help window; tests record the calls.
#pragma once

#include "base/HelpContexts.h"

namespace orvalink {

class IHelp {
public:
    virtual ~IHelp() = default;
    // Opens the help at the topic that serves the context number (the
    // contents when no topic does).
    virtual void ShowContext(HelpContext context) = 0;
    // Opens the help at its contents.
    virtual void ShowContents() = 0;
};

}  // namespace orvalink
