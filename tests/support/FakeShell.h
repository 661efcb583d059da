// A shell for tests: records every request and answers as scripted.
#pragma once

#include <string>
#include <vector>

#include "base/Shell.h"

namespace testsupport {

class FakeShell : public orvalink::IShell {
public:
    std::vector<orvalink::ShellRequest> requests;
    bool succeed = true;
    std::string failure = "File not found";

    bool Open(const orvalink::ShellRequest& request, std::string* error = nullptr) override {
        requests.push_back(request);
        if (!succeed && error) *error = failure;
        return succeed;
    }
};

}  // namespace testsupport
