// "Open": picks one of the stored selection sets by name, from the list or
// typed; a name that is not listed is refused.
#pragma once

#include <string>
#include <vector>

#include "base/Prompt.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/ListBoxC.h"

namespace orvalink {

class TOpenSelF : public winui::Dialog {
public:
    enum : int { kOpenBtnId = IDOK, kCancelBtnId = IDCANCEL, kFilesLBId = 901, kNameEId };
    TOpenSelF(IPrompt& prompt, std::vector<std::string> names) : prompt_(prompt), names_(std::move(names)) {}

    // The name as typed, once the dialog closed with OK.
    const std::string& ChosenSelectionName() const { return chosen_; }

    // The handlers, also for tests driving a modeless dialog.
    void FilesLBClick();
    void FilesLBDblClick();
    void OpenBtnClick();
    winui::TListBoxC& FilesLB() { return filesLB_; }
    winui::Edit& NameE() { return nameE_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;

private:
    IPrompt& prompt_;
    std::vector<std::string> names_;
    std::string chosen_;
    winui::TListBoxC filesLB_;
    winui::Edit nameE_;
    winui::Button openBtn_, cancelBtn_;
};

}  // namespace orvalink
