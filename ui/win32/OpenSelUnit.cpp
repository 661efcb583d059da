/*
 * Lists the selection names passed in, copies a clicked name into the name field, and accepts only
 * a name found exactly in the list.
 */
#include "ui/win32/OpenSelUnit.h"

namespace orvalink {

winui::Dialog::Layout TOpenSelF::GetLayout() const {
    Layout layout;
    layout.caption = "Open";
    layout.clientWidth = 240;
    layout.clientHeight = 250;
    return layout;
}

bool TOpenSelF::OnInit() {
    HWND self = Handle();
    filesLB_.Create(self, kFilesLBId, 10, 10, 220, 160, true, false);
    nameE_.Create(self, kNameEId, "", 10, 178, 220, 22, ES_AUTOHSCROLL | WS_TABSTOP);
    openBtn_.Create(self, kOpenBtnId, "Open", 70, 212, 75, 26, BS_DEFPUSHBUTTON | WS_TABSTOP);
    cancelBtn_.Create(self, kCancelBtnId, "Cancel", 155, 212, 75, 26, BS_PUSHBUTTON | WS_TABSTOP);
    for (const std::string& name : names_) filesLB_.Add(name);
    filesLB_.onChange = [this] { FilesLBClick(); };
    filesLB_.onDoubleClick = [this] { FilesLBDblClick(); };
    return true;
}

void TOpenSelF::FilesLBClick() {
    const int index = filesLB_.SelectedIndex();
    // With no selection (index -1), the name field keeps its text.
    if (index >= 0) nameE_.SetText(filesLB_.ItemText(index));
}

void TOpenSelF::FilesLBDblClick() {
    // A double-click that selects nothing is ignored; otherwise the name is copied and opened as
    // with the Open button.
    if (filesLB_.SelectedIndex() < 0) return;
    FilesLBClick();
    OpenBtnClick();
}

void TOpenSelF::OpenBtnClick() {
    const std::string name = nameE_.Text();
    // An unlisted name shows a warning and leaves the dialog open for another try.
    if (filesLB_.FindExact(name) < 0) {
        prompt_.Show(PromptKind::Warning, PromptButtons::Ok, name + "\rFile not found");
        return;
    }
    chosen_ = name;
    End(IDOK);
}

bool TOpenSelF::OnCommand(int id, int code) {
    if (id != IDOK) return Dialog::OnCommand(id, code);
    // Enter on a listed name opens it; elsewhere it is the "Open" button.
    if (GetFocus() == filesLB_.Handle()) FilesLBDblClick();
    else OpenBtnClick();
    return true;
}

}  // namespace orvalink
