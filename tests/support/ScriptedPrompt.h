// A prompt that records every message and answers from a script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Prompt.h"

namespace testsupport {

class ScriptedPrompt : public orvalink::IPrompt {
public:
    struct Shown {
        orvalink::PromptKind kind;
        orvalink::PromptButtons buttons;
        std::string text;
        int helpContext = 0;  // the topic of its Help button, 0 none
    };
    std::vector<Shown> shown;
    std::deque<orvalink::PromptAnswer> answers;  // default: Ok / Yes
    // Runs while a message is "open", as the timers of a real box's own
    // message loop would.
    std::function<void(const Shown&)> whileOpen;

    orvalink::PromptAnswer ShowWithHelp(orvalink::PromptKind kind, orvalink::PromptButtons buttons,
                                        const std::string& text, int helpContext) override {
        const orvalink::PromptAnswer answer = Show(kind, buttons, text);
        shown.back().helpContext = helpContext;
        return answer;
    }
    orvalink::PromptAnswer Show(orvalink::PromptKind kind, orvalink::PromptButtons buttons,
                                const std::string& text) override {
        shown.push_back({kind, buttons, text});
        if (whileOpen) whileOpen(shown.back());
        if (!answers.empty()) {
            auto answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == orvalink::PromptButtons::YesNo || buttons == orvalink::PromptButtons::YesNoCancel
                   ? orvalink::PromptAnswer::Yes
                   : orvalink::PromptAnswer::Ok;
    }
};

}  // namespace testsupport
