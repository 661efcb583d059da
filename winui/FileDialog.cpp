/*
 * Adapts the common open and save dialogs to the file dialog interface. Both entry points share
 * one routine that fills a single OPENFILENAMEA from the request and runs the chosen dialog. On
 * success the chosen path goes to the caller; on cancel or error the path is left untouched.
 */
#include "winui/FileDialog.h"

#include <commdlg.h>

#include <vector>

namespace winui {

bool Win32FileDialog::ChooseOpen(const orvalink::FileDialogRequest& request, std::string& path) {
    return Run(request, false, path);
}

bool Win32FileDialog::ChooseSave(const orvalink::FileDialogRequest& request, std::string& path) {
    return Run(request, true, path);
}

bool Win32FileDialog::Run(const orvalink::FileDialogRequest& request, bool save, std::string& path) {
    const std::string filter = orvalink::DialogFilterText(request.filter);
    // One char more than nMaxFile and zero-filled, so a name of up to MAX_PATH chars copied in
    // always ends in a terminator.
    std::vector<char> file(MAX_PATH + 1, '\0');
    request.fileName.copy(file.data(), MAX_PATH);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = request.folder.empty() ? nullptr : request.folder.c_str();
    dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    // Save asks before overwriting, and open insists the file exists; both need an existing
    // folder.
    dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (!chosen) return false;
    path = file.data();
    return true;
}

}  // namespace winui
