// A folder dialog for tests: records every caption and answers with the next
// scripted folder (an empty one, or none left, cancels).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/FolderDialog.h"

namespace testsupport {

class ScriptedFolderDialog : public orvalink::IFolderDialog {
public:
    std::vector<std::string> captions;
    std::deque<std::string> answers;

    bool ChooseFolder(const std::string& caption, std::string& folder) override {
        captions.push_back(caption);
        if (answers.empty()) return false;
        folder = answers.front();
        answers.pop_front();
        return !folder.empty();
    }
};

}  // namespace testsupport
