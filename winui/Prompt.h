// Win32 message boxes behind the core's prompt interface.
#pragma once

#include <windows.h>

#include "base/Prompt.h"

namespace winui {

class Win32Prompt : public orvalink::IPrompt {
public:
    explicit Win32Prompt(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    orvalink::PromptAnswer Show(orvalink::PromptKind kind, orvalink::PromptButtons buttons,
                                const std::string& text) override;

private:
    HWND owner_;
};

// The caption of message boxes: the application title.
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

}  // namespace winui
