// A shell for tests: records every request and answers as scripted.
#pragma once

#include <string>
#include <vector>

#include "ui/Shell.h"

namespace orvalink::test {

class FakeShell : public IShell {
public:
    std::vector<ShellRequest> requests;
    bool succeed = true;
    std::string failure = "File not found";

    bool Open(const ShellRequest& request, std::string* error = nullptr) override {
        requests.push_back(request);
        if (!succeed && error) *error = failure;
        return succeed;
    }
};

}  // namespace orvalink::test
