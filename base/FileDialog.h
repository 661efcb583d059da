// Choosing a file to open or a name to save under, as the windows see it.
// The Windows build shows the common open and save dialogs; tests script the
// answers and record the requests.
#pragma once

#include <string>
#include <string_view>

namespace orvalink {

struct FileDialogRequest {
    std::string title;
    // Pairs of description and patterns, each part ended by '|':
    // "Text files (*.txt)|*.txt|All files (*.*)|*.*" (a last '|' may be left out).
    std::string filter;
    std::string folder;            // where the dialog opens; empty for the current folder
    std::string fileName;          // the name proposed
    std::string defaultExtension;  // without the dot; added to a name typed without one
};

class IFileDialog {
public:
    virtual ~IFileDialog() = default;
    // True and the chosen path when the user confirmed; false when cancelled.
    virtual bool ChooseOpen(const FileDialogRequest& request, std::string& path) = 0;
    // The same for a name to save under; an existing file is confirmed first.
    virtual bool ChooseSave(const FileDialogRequest& request, std::string& path) = 0;
};

// The filter in the form the common dialogs take: every '|' made a NUL and
// the whole ended by two NULs. An empty filter gives an empty text (no filter).
std::string DialogFilterText(std::string_view filter);

}  // namespace orvalink
