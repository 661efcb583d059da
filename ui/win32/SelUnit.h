// "Selected Details Definitions": the editor of the selection definitions.
// Five pages of list boxes, each filled by an edit (Enter) or a drop-down
// list, and a bar to save, load and start sets. The rules live in the
// portable editor model; this window shows its lines and passes the user's
// actions in. A set saved or loaded here is put in force at once.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Help.h"
#include "base/InputQuery.h"
#include "base/Prompt.h"
#include "ui/SelectionEditor.h"
#include "ui/win32/CodeEdit.h"
#include "ui/win32/PageView.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"
#include "winui/ListBoxC.h"
#include "winui/TabControl.h"

namespace orvalink {

struct SelectedFParts {
    IPrompt& prompt;
    IInputQuery& query;
    TSelection& inForce;
    std::string programFolder;
    IHelp& help;
    // The drop-down lists' entries: country names and airline names.
    std::vector<std::string> countries;
    std::vector<std::string> airlines;
    // Opens the ICAO codes browser; none: its button is off.
    std::function<void()> openCodes;
    // Picks a stored set for "Load Definitions"; none: the "Open" dialog.
    ChooseSelectionName chooseName;
};

class TSelectedF : public winui::Dialog {
public:
    enum : int {
        kSelPgCId = 801, kExitBtnId, kSaveBtnId, kLoadBtnId, kNewBtnId, kCodesBtnId, kHelpBtnId, kSupChckBxId,
        kAboutNotificationBtnId, kOrAndCbId, kOrAnd1CbId,
        kNamesEId = 821, kIdEId, kAtcCallsignsEId, kPilotCallsignsEId, kFirE1Id, kFirE2Id, kFirE3Id, kCodeE1Id,
        kCodeE2Id, kCodeE3Id,
        kCountryCb1Id = 841, kCountryCb2Id, kCountryCB3Id, kCountryCB4Id, kPilotAirlinesCbId,
        kFirstListId = 860,   // + the box's tag
        kFirstClearId = 880,  // + the box's tag
    };
    static constexpr int kPages = 5;

    explicit TSelectedF(SelectedFParts parts);
    ~TSelectedF() override;

    const TSelectionEditor& Editor() const { return editor_; }
    winui::TListBoxC& ListBox(int box) { return lists_[static_cast<std::size_t>(box)]; }
    // The edit or drop-down list of an input id.
    winui::Control& Input(int id);
    winui::TabControl& SelPgC() { return selPgC_; }
    winui::CheckBox& SupChckBx() { return supChckBx_; }
    winui::ComboBox& OrAndCb() { return orAndCb_; }
    winui::ComboBox& OrAnd1Cb() { return orAnd1Cb_; }

    // The handlers, also for tests driving a modeless window.
    void InputEnter(int id);       // Enter in an edit, or a committed choice
    void DeleteSelectedItems(int box);
    void ClearBtnClick(int box);
    void NewBtnClick();
    void SaveBtnClick();
    void LoadBtnClick();
    // "Exit" and the close box: the close query.
    void ExitBtnClick();
    // The program is asked to close: the close query, as "Exit" runs it.
    // With a question or another box of the window open, that one is
    // answered first: the close query's own answers for the program as well,
    // and any other brings the close query once the window is back.
    void ProgramCloseAsked();
    // The window ended with the program's close still wanted (not stayed by
    // Cancel): the program goes on closing.
    bool ProgramCloseWanted() const { return programCloseWanted_ && Ended(); }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool OnClose() override;
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp turn the pages.
    bool OnDialogKey(const MSG& key) override { return selPgC_.TurnPageByKey(key); }
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    static LRESULT CALLBACK ComboKeys(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);
    // Group g of the window's table of list boxes.
    // drop: extra height of the hint when it takes two lines.
    void CreateGroup(std::size_t g, HWND sheet, int x, int width, int drop);
    void ShowEditor();
    void ShowEntry(int box, const TEntryResult& result, int inputId);
    void OperatorChanged(int item);
    void FocusPage();
    void ShowHelp(HelpContext topic);
    std::optional<std::string> ChooseStoredSet(const std::vector<std::string>& names);

    SelectedFParts parts_;
    TSelectionFiles files_;
    TSelectionEditor editor_;
    bool comboChangeHeld_ = false;
    bool closeQueryOpen_ = false;
    bool programCloseWanted_ = false;
    winui::TabControl selPgC_;
    std::array<TSheet, kPages> sheets_;
    std::array<winui::TListBoxC, kSelectionBoxCount + 1> lists_;
    std::array<winui::Button, kSelectionBoxCount + 1> clearBtns_;
    std::vector<std::unique_ptr<winui::Label>> labels_;
    std::array<TCodeEdit, 10> edits_;        // by id from kNamesEId
    std::array<winui::ComboBox, 5> combos_;  // by id from kCountryCb1Id
    winui::CheckBox supChckBx_;
    winui::ComboBox orAndCb_, orAnd1Cb_;
    winui::Button aboutNotificationBtn_, exitBtn_, saveBtn_, loadBtn_, newBtn_, codesBtn_, helpBtn_;
    winui::GdiObject<HFONT> fixedFont_;
};

}  // namespace orvalink
