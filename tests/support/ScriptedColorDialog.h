// A colour chooser for tests: records the colour it opened on and answers
// with the next scripted colour (none left cancels).
#pragma once

#include <deque>
#include <vector>

#include "base/ColorDialog.h"

namespace testsupport {

class ScriptedColorDialog : public orvalink::IColorDialog {
public:
    std::vector<int> openedOn;
    std::deque<int> answers;

    bool PickColor(int& color) override {
        openedOn.push_back(color);
        if (answers.empty()) return false;
        color = answers.front();
        answers.pop_front();
        return true;
    }
};

}  // namespace testsupport
