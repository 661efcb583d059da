// The main window's File menu items that choose a file: load data from a
// file, save the data on show, export the server list (also the servers
// page's button). Each dialog opens where it was last used: the load and
// save dialogs for the run, the export also from the settings.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "base/FileDialog.h"
#include "data/DataSession.h"
#include "data/Settings.h"

namespace orvalink {

class TMainFiles {
public:
    struct Parts {
        TDataSession& session;
        TSettings& settings;  // "ipaddr path"
        IFileDialog* fileDialog;  // none: the system's open and save dialogs
        HWND owner;
        std::string programFolder;
        // After a load from a file: the menus follow, a held-back close runs.
        std::function<void()> afterLoad;
    };
    explicit TMainFiles(Parts parts);
    ~TMainFiles();

    void OpenDataFile();
    void SaveDataFile();
    void ExportServers();

private:
    IFileDialog& FileDialog();

    Parts p_;
    std::unique_ptr<IFileDialog> ownFileDialog_;
    std::string openFolder_, saveFolder_;  // where the next load and save dialogs open
};

}  // namespace orvalink
