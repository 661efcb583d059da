#pragma once

#include "base/Prompt.h"

namespace orvalink {

// The program block: single-instance test, application title, main window,
// message loop. Returns the process exit code.
int ProgramMain(IPrompt& prompt, int showCommand);

}  // namespace orvalink
