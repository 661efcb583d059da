#include "ui/win32/ProgramMain.h"

#include <windows.h>
#include <commctrl.h>

#include "data/Version.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/OnlyOnceUnit.h"
#include "winui/MessagePump.h"
#include "winui/Prompt.h"

namespace orvalink {

int ProgramMain(IPrompt& prompt, int showCommand) {
    if (!IsFirstInstance()) {
        prompt.Show(PromptKind::Information, PromptButtons::Ok, "Orvalink is already running");
        return 0;
    }
    winui::SetApplicationTitle(kApplicationTitle);

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    TMainF mainForm;
    if (!mainForm.CreateWindowAndShow(showCommand)) return 1;
    return winui::MessagePump::Run();
}

}  // namespace orvalink

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    // The title is the message-box caption, also for the one shown before
    // the program block sets it.
    winui::SetApplicationTitle(orvalink::kApplicationTitle);
    winui::Win32Prompt prompt;
    return orvalink::ProgramMain(prompt, showCommand);
}
