// Help for tests: records what was asked for, in order (0 for the contents).
#pragma once

#include <vector>

#include "base/Help.h"

namespace testsupport {

class FakeHelp : public orvalink::IHelp {
public:
    std::vector<int> shown;

    void ShowContext(orvalink::HelpContext context) override { shown.push_back(orvalink::HelpContextNumber(context)); }
    void ShowContents() override { shown.push_back(0); }
};

}  // namespace testsupport
