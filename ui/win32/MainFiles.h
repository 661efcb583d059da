// The main window's File menu items that choose a file: load data from a
// file, save the data on show, export the server list (also the servers
// page's button).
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
        const TSettings& settings;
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
};

}  // namespace orvalink
