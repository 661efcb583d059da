// Marks of the program's start-up sequence. The shipped program passes no
// recorder; the start-up benchmark passes one that timestamps each mark, so
// the cost of every step can be read without the program printing anything.
#pragma once

namespace orvalink {

class IStartupSteps {
public:
    virtual ~IStartupSteps() = default;
    // Called when the named step has just finished.
    virtual void Mark(const char* step) = 0;
};

}  // namespace orvalink
