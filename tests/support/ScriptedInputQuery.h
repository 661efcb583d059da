// An input box that answers from a script and records what it offered; an
// exhausted script cancels.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/InputQuery.h"

namespace testsupport {

class ScriptedInputQuery : public orvalink::IInputQuery {
public:
    std::deque<std::string> answers;
    std::vector<std::string> offered;  // the starting texts

    bool InputQuery(const std::string&, const std::string&, std::string& value) override {
        offered.push_back(value);
        if (answers.empty()) return false;
        value = answers.front();
        answers.pop_front();
        return true;
    }
};

}  // namespace testsupport
