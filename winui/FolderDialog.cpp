/*
 * Adapts the shell folder browser to the folder dialog interface. It keeps COM initialised only
 * for the length of one call.
 */
#include "winui/FolderDialog.h"

#include <objbase.h>
#include <shlobj.h>

namespace winui {

bool Win32FolderDialog::ChooseFolder(const std::string& caption, std::string& folder) {
    // The browser needs COM on this thread; a second initialisation is harmless.
    const HRESULT com = CoInitialize(nullptr);
    char display[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = owner_;
    info.pszDisplayName = display;
    info.lpszTitle = caption.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    bool chosen = false;
    if (PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&info)) {
        char path[MAX_PATH] = {};
        if (SHGetPathFromIDListA(item, path)) {
            folder = path;
            chosen = true;
        }
        CoTaskMemFree(item);
    }
    // Each successful CoInitialize, including one that finds COM already running, needs its own
    // CoUninitialize; a failed one needs none.
    if (SUCCEEDED(com)) CoUninitialize();
    return chosen;
}

}  // namespace winui
