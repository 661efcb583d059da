// A file dialog for tests: records every request and answers with the next
// scripted path (an empty one, or none left, cancels).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/FileDialog.h"

namespace testsupport {

class ScriptedFileDialog : public orvalink::IFileDialog {
public:
    struct Call {
        bool save;
        orvalink::FileDialogRequest request;
    };
    std::vector<Call> calls;
    std::deque<std::string> answers;

    bool ChooseOpen(const orvalink::FileDialogRequest& request, std::string& path) override {
        return Answer(false, request, path);
    }
    bool ChooseSave(const orvalink::FileDialogRequest& request, std::string& path) override {
        return Answer(true, request, path);
    }

private:
    bool Answer(bool save, const orvalink::FileDialogRequest& request, std::string& path) {
        calls.push_back(Call{save, request});
        if (answers.empty()) return false;
        path = answers.front();
        answers.pop_front();
        return !path.empty();
    }
};

}  // namespace testsupport
