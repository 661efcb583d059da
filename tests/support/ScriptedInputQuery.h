// An input box for tests: records every question with its pre-filled value
// and answers from a script; an empty script cancels.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/InputQuery.h"

namespace testsupport {

class ScriptedInputQuery : public orvalink::IInputQuery {
public:
    struct Asked {
        std::string caption, prompt, value;
    };
    std::vector<Asked> asked;
    std::deque<std::optional<std::string>> answers;  // nullopt: Cancel

    bool Ask(const std::string& caption, const std::string& prompt, std::string& value) override {
        asked.push_back({caption, prompt, value});
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) answers.pop_front();
            return false;
        }
        value = *answers.front();
        answers.pop_front();
        return true;
    }
};

}  // namespace testsupport
