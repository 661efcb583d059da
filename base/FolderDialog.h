// Choosing a folder, as the windows see it. The Windows build shows the
// system folder browser; tests script the answers and record the captions.
#pragma once

#include <string>

namespace orvalink {

class IFolderDialog {
public:
    virtual ~IFolderDialog() = default;
    // True and the chosen folder when the user confirmed; false when cancelled.
    virtual bool ChooseFolder(const std::string& caption, std::string& folder) = 0;
};

}  // namespace orvalink
