/*
 * Keeps the Selected Details page in step with the selection definitions in force. The constructor
 * hooks the page's combo, default check box and editor button, and subscribes to the selection, so
 * every change of definitions goes through SelectionChanged. Stored sets are files named after the
 * set with ".sel" in the program folder. Each combo item carries a one-character mark before the
 * name, '*' for the default set. While the modal editor runs, editor_ points at it, so a request
 * to close the program reaches the editor first.
 */
#include "ui/win32/MainSelection.h"

#include "base/ScopedValue.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "ui/win32/SelUnit.h"

namespace orvalink {

TMainSelection::TMainSelection(Parts parts) : p_(std::move(parts)) {
    p_.page.SelCB().onChange = [this] { SelCBChange(); };
    p_.page.DefSelChkb().onClick = [this] { DefSelChkbClick(); };
    p_.page.SelDefBbtn().onClick = [this] { SelDefBbtnClick(); };
    p_.selection.Subscribe([this] { SelectionChanged(); });
}

void TMainSelection::LoadDefaultSelection() {
    const std::string name = p_.settings.SelectionDefinitions;
    const std::string path = p_.programFolder + name + ".sel";
    // An empty name or a missing file clears the default, so the combo is listed with no set
    // marked.
    if (name.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        p_.settings.SelectionDefinitions.clear();
    } else {
        // A damaged default is reported and kept, so the user can mend it.
        std::string error;
        if (!p_.selection.Load(path, name, &error)) p_.prompt.Show(PromptKind::Error, PromptButtons::Ok, error);
    }
    ListSelectionFiles();
}

void TMainSelection::ListSelectionFiles() {
    p_.page.ShowSelectionFiles(orvalink::ListSelectionFiles(p_.programFolder, p_.settings.SelectionDefinitions,
                                                            p_.selection.SelectionName()));
}

void TMainSelection::FillSelectedPage() {
    p_.page.Fill(orvalink::FillSelectedPage(p_.controllers.Model(), p_.pilots.Model(), NetworkData,
                                            p_.selection.Definitions()));
    p_.tabs.SetPageCaption(kSelectedPage, p_.page.Model().Caption());
    p_.page.SetBusy(false, NetworkData);
}

void TMainSelection::SelectionChanged() {
    // While busy, the page is neither refilled nor is the station file rewritten.
    if (p_.busy()) {
        // The page keeps its contents until the load's own fill.
        MessageBeep(MB_OK);
        return;
    }
    FillSelectedPage();
    p_.writeStationFile();
    // Only the page on show is shown again; other pages pick up the fill when their tab is chosen.
    if (p_.tabs.ActivePage() == kSelectedPage) p_.sheetShow(kSelectedPage);
}

void TMainSelection::SelCBChange() {
    const std::string item = p_.page.ChosenItem();
    if (item.empty()) return;
    // Drops the one-character mark, so "*Europe" gives the name "Europe" and the path
    // programFolder + "Europe.sel".
    const std::string name = item.substr(1);
    const std::string path = p_.programFolder + name + ".sel";
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        p_.prompt.Show(PromptKind::Warning, PromptButtons::Ok, "File " + path + " does not exist");
        ListSelectionFiles();
        return;
    }
    std::string error;
    if (!p_.selection.Load(path, name, &error)) {
        // The set in force stays, and the combo shows it again.
        p_.prompt.Show(PromptKind::Error, PromptButtons::Ok, error);
        ListSelectionFiles();
        return;
    }
    p_.page.DefSelChkb().SetEnabled(true);
    // The check box mirrors whether the chosen item carries the default mark.
    p_.page.DefSelChkb().SetChecked(item[0] == '*');
}

void TMainSelection::DefSelChkbClick() {
    winui::CheckBox& box = p_.page.DefSelChkb();
    // With no item chosen, a click cannot set a default, so the box is unchecked again.
    if (p_.page.ChosenItem().empty()) {
        box.SetChecked(false);
        return;
    }
    if (box.Checked()) {
        // The default takes the name of the set in force, which is the set last loaded through the
        // combo.
        p_.settings.SelectionDefinitions = p_.selection.SelectionName();
        p_.page.MarkChosenAsDefault(true);
    } else if (p_.page.ChosenItem()[0] == '*') {
        p_.settings.SelectionDefinitions.clear();
        p_.page.MarkChosenAsDefault(false);
    }
}

void TMainSelection::SelDefBbtnClick() {
    if (p_.busy()) {
        MessageBeep(MB_OK);
        return;
    }
    p_.closeDetails();
    const std::string remembered = p_.selection.SelectionName();
    TSelectedF editor(SelectedFParts{p_.prompt, p_.input, p_.selection, p_.programFolder,
                                     p_.help, CountryNames, AirlineNames, p_.icaoCodes,
                                     nullptr});
    // A set saved or loaded in the editor is in force (and shown) at once;
    // OK refreshes once more for a window closed without either.
    INT_PTR result = IDCANCEL;
    {
        // editor_ points at the editor only while RunModal runs, so EditorHoldsClose can reach it.
        const TScopedValue<TSelectedF*> running(editor_, &editor);
        result = editor.RunModal(p_.owner);
    }
    if (result == IDOK) SelectionChanged();
    // A different name in force means the combo's marks and entries may be stale.
    if (p_.selection.SelectionName() != remembered) ListSelectionFiles();
    // A close held by the editor is asked for again only now that the editor has ended.
    if (editor.ProgramCloseWanted()) p_.closeProgram();
}

bool TMainSelection::EditorHoldsClose() {
    if (!editor_) return false;
    editor_->ProgramCloseAsked();
    return true;
}

}  // namespace orvalink
