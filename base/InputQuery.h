// A one-line text question (the input box): a caption, a prompt and the
// text, which starts as the given value. The Windows build shows a small
// dialog; tests script the answers.
#pragma once

#include <string>

namespace orvalink {

class IInputQuery {
public:
    virtual ~IInputQuery() = default;
    // True with value set to the text when the user confirmed it; false
    // (value unchanged) when the question was cancelled.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
};

}  // namespace orvalink
