// Putting a finished file in place of the old one through the system's own
// move: one step that replaces, so there is never a moment without the file.
#include <windows.h>

#include "base/FileUtils.h"

namespace orvalink {

bool ReplaceFileWith(const std::string& from, const std::string& to)
{
    // A read-only file is the user's word that it stays as it is; not every
    // system's move refuses to replace one.
    const DWORD attributes = GetFileAttributesA(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace orvalink
