// Putting a finished file in place of the old one through the system's own
// move: one step that replaces, so there is never a moment without the file.
#include <windows.h>

#include "base/FileUtils.h"

namespace orvalink {

bool ReplaceFileWith(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace orvalink
