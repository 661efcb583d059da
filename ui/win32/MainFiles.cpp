/*
 * Runs the file dialogs behind the load, save and export commands and hands each chosen path to
 * the data session. FileDialog uses the injected dialog when there is one; otherwise it makes a
 * system dialog on first use and keeps it. The load and save folders start at the program folder
 * and follow each confirmed choice. A cancelled dialog changes nothing.
 */
#include "ui/win32/MainFiles.h"

#include "base/FileUtils.h"
#include "data/DataFiles.h"
#include "data/GlobalUnit.h"
#include "winui/FileDialog.h"

namespace orvalink {

TMainFiles::TMainFiles(Parts parts)
    : p_(std::move(parts)), openFolder_(p_.programFolder), saveFolder_(p_.programFolder) {}

TMainFiles::~TMainFiles() = default;

IFileDialog& TMainFiles::FileDialog() {
    if (p_.fileDialog) return *p_.fileDialog;
    if (!ownFileDialog_) ownFileDialog_ = std::make_unique<winui::Win32FileDialog>(p_.owner);
    return *ownFileDialog_;
}

void TMainFiles::OpenDataFile() {
    FileDialogRequest request;
    request.title = "Load data from file";
    request.filter = "Network data files (*.srv;*.sat;*.iva;*.cus)|*.srv;*.sat;*.iva;*.cus|All files (*.*)|*.*";
    request.folder = openFolder_;
    std::string path;
    if (!FileDialog().ChooseOpen(request, path)) return;
    openFolder_ = ExtractFilePath(path);
    p_.session.LoadDataFile(path);
    p_.afterLoad();
}

void TMainFiles::SaveDataFile() {
    // The network's filter and default extension (the loader adds it too).
    FileDialogRequest request;
    request.title = "Save data to file";
    request.filter = SaveFilter(NetworkData.CurrentNetwork);
    request.defaultExtension = SaveExtension(NetworkData.CurrentNetwork);
    request.folder = saveFolder_;
    std::string path;
    if (!FileDialog().ChooseSave(request, path)) return;
    saveFolder_ = ExtractFilePath(path);
    p_.session.SaveDataFile(path);
}

void TMainFiles::ExportServers() {
    FileDialogRequest request;
    request.title = "Export server IP addresses";
    request.filter = "Text files (*.txt)|*.txt";
    // An empty saved path falls back to the program folder. The chosen folder is written into the
    // settings, so it outlasts the run.
    request.folder = p_.settings.IpaddrPath.empty() ? p_.programFolder : p_.settings.IpaddrPath;
    request.fileName = "ipaddr.txt";
    std::string path;
    if (!FileDialog().ChooseSave(request, path)) return;
    p_.settings.IpaddrPath = ExtractFilePath(path);
    p_.session.ExportServerList(path);
}

}  // namespace orvalink
