// Win32 message boxes behind the core's prompt interface.
#pragma once

#include <windows.h>

#include <string>

#include "base/Help.h"
#include "base/Prompt.h"

namespace winui {

class Win32Prompt : public orvalink::IPrompt {
public:
    explicit Win32Prompt(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    orvalink::PromptAnswer Show(orvalink::PromptKind kind, orvalink::PromptButtons buttons,
                                const std::string& text) override;
    orvalink::PromptAnswer ShowWithHelp(orvalink::PromptKind kind, orvalink::PromptButtons buttons,
                                        const std::string& text, int helpContext) override;
    // The help a box's Help button opens (none: boxes show no Help button).
    // It must outlive every box shown while it is set.
    static void SetHelp(orvalink::IHelp* help);

private:
    orvalink::PromptAnswer Ask(orvalink::PromptKind kind, orvalink::PromptButtons buttons, const std::string& text,
                               int helpContext);
    HWND owner_;
};

// The caption of message boxes: the application title.
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

}  // namespace winui
