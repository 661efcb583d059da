// A one-line question as the core and the windows see it: a caption, a
// prompt and an answer pre-filled with a value. The Windows build shows a
// small dialog; tests script the answers.
#pragma once

#include <string>

namespace orvalink {

class IInputQuery {
public:
    virtual ~IInputQuery() = default;
    // True with the answer in value when the user confirmed; false (value
    // unchanged) on Cancel or when the box could not be shown.
    virtual bool Ask(const std::string& caption, const std::string& prompt, std::string& value) = 0;
};

}  // namespace orvalink
