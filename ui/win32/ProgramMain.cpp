/*
 * Starts the program. A second copy only tells the user that one is already running and returns 0.
 * Otherwise the splash is shown while the main window is created, and the message loop's result
 * becomes the exit code. A failure during creation is caught, the splash is destroyed, a start-up
 * error is shown and the exit code stays 1. WinMain runs all of this inside a guard, so its result
 * stays 1 unless ProgramMain returns.
 */
#include "ui/win32/ProgramMain.h"

#include <windows.h>

#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "data/Version.h"
#include "ui/StartupRules.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/OnlyOnceUnit.h"
#include "ui/win32/SplashUnit.h"
#include "winui/Shell.h"
#include "winui/Guard.h"
#include "winui/MessagePump.h"
#include "winui/Prompt.h"

namespace orvalink {

int ProgramMain(IPrompt& prompt, int showCommand) {
    if (!IsFirstInstance()) {
        prompt.Show(PromptKind::Information, PromptButtons::Ok, "Orvalink is already running");
        return 0;
    }
    winui::SetApplicationTitle(kApplicationTitle);


    TSplashF splash;
    splash.CreateAndShow();

    // The executable's full path, truncated to MAX_PATH characters, which goes into the main
    // window's environment.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    winui::Win32Shell shell;
    MainEnvironment environment{&prompt, &shell, path};
    TMainF mainForm(environment);
    // The Help buttons of message boxes open the program's help window.
    winui::Win32Prompt::SetHelp(&mainForm.Help());
    bool created = false;
    // GuardedWith runs the creation and, on a failure, calls the second lambda with its text;
    // created is then still false.
    winui::GuardedWith([&] { created = mainForm.CreateWindowAndShow(showCommand, &splash); },
                       [&](const char* what) {
                           // The failure handler is guarded too, so a failure while removing the
                           // splash or showing the box does not escape.
                           winui::Guarded("start-up", [&] {
                               splash.Destroy();
                               prompt.Show(PromptKind::Error, PromptButtons::Ok, StartupFailureText("", what));
                           });
                       });
    int exitCode = 1;
    // The loop runs only for a window that was created; a failed start returns 1 without entering
    // it.
    if (created) {
        shell.SetOwner(mainForm.Handle());
        exitCode = winui::MessagePump::Run();
    }
    // mainForm is a local that is destroyed at the return, so the prompt's help pointer is cleared
    // before then.
    winui::Win32Prompt::SetHelp(nullptr);
    return exitCode;
}

}  // namespace orvalink

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    // The title is the message-box caption, also for the one shown before
    // the program block sets it.
    winui::SetApplicationTitle(orvalink::kApplicationTitle);
    int result = 1;
    winui::Guarded("WinMain", [&] {
        winui::Win32Prompt prompt;
        result = orvalink::ProgramMain(prompt, showCommand);
    });
    return result;
}
