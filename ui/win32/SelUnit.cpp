/*
 * Builds the selection-definitions window and passes its input to the editor model. OnInit creates
 * five sheets in a tab control. Each entry of kGroups becomes a column on its page, with a
 * heading, a hint, an edit or drop-down list, a list box and a Clear button. It then fills the
 * drop-down lists and shows the editor's lines. Each Enter, or each committed choice, goes through
 * InputEnter to the editor's Add methods, and ShowEntry appends the line the editor made.
 * closeQueryOpen_ and programCloseWanted_ hold back a close of the program until the window can
 * ask its close question.
 */
#include "ui/win32/SelUnit.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "base/ScopedValue.h"
#include "base/TextUtils.h"
#include "ui/win32/OpenSelUnit.h"
#include "winui/Guard.h"
#include "winui/Subclass.h"

namespace orvalink {
namespace {

constexpr int kWidth = 688;
constexpr int kHeight = 450;

// Indexed by page number, so the order must match the page field used in kGroups.
const char* const kPageCaptions[TSelectedF::kPages] = {"ATC Positions", "Names and Callsigns", "Airlines and Aircrafts",
                                                       "Flight Origins", "Flights Destinations"};

// One list box with its heading, hint, input and "Clear" button.
struct Group {
    // page selects a sheet and caption, inputId is the edit's or drop-down list's control id, and
    // box is the list box tag. The tag indexes lists_ and clearBtns_ and is added to kFirstListId
    // and kFirstClearId.
    int page;
    const char* heading;
    const char* hint;
    int inputId;
    int box;
};

constexpr const char* kCodeHint = "Enter a 4-character valid ICAO code";
constexpr const char* kCountryHint = "Select countries from the list";
constexpr const char* kCallsignHint = "Enter starting part of a callsign";

using F = TSelectedF;
// Order within a page is the column order from left to right: pages 0, 3 and 4 have three columns,
// page 1 has four and page 2 has two.
constexpr Group kGroups[] = {
    {0, "All Positions in a Country:", kCountryHint, F::kCountryCb2Id, sbAtcCountries},
    {0, "All Positions in a FIR/ARTCC:", kCodeHint, F::kFirE1Id, sbAtcFirs},
    {0, "Individual Positions:", kCodeHint, F::kCodeE1Id, sbAtcCodes},
    {1, "User Names:", "Enter any part of a name", F::kNamesEId, sbNames},
    {1, "User PID/CID:", "Enter ID", F::kIdEId, sbId},
    {1, "Controller Callsigns:", kCallsignHint, F::kAtcCallsignsEId, sbAtcCallsigns},
    {1, "Pilot Callsigns:", kCallsignHint, F::kPilotCallsignsEId, sbPilotCallsigns},
    {2, "Airlines:", "Select airlines from the list", F::kPilotAirlinesCbId, sbPilotAirlines},
    {2, "Aircraft Registration Country:", kCountryHint, F::kCountryCb1Id, sbPilotRegistrations},
    {3, "From All Airports in a Country:", kCountryHint, F::kCountryCB3Id, sbOrigCountry},
    {3, "From All Airports in a FIR/ARTCC:", kCodeHint, F::kFirE2Id, sbOrigFir},
    {3, "From Individual Airports:", kCodeHint, F::kCodeE2Id, sbOrigCode},
    {4, "To All Airports in a Country:", kCountryHint, F::kCountryCB4Id, sbDestCountry},
    {4, "To All Airports in a FIR/ARTCC:", kCodeHint, F::kFirE3Id, sbDestFir},
    {4, "To Individual Airports:", kCodeHint, F::kCodeE3Id, sbDestCode},
};

// Whether a label text runs over one line of the given width in the
// controls' font (the hints are wrapped onto a second line then).
bool NeedsTwoLines(HWND window, const char* text, int width) {
    // If no device context is available the text counts as fitting on one line.
    HDC dc = GetDC(window);
    if (!dc) return false;
    // The text is measured in DEFAULT_GUI_FONT, and the previous font is selected back in before
    // the context is released.
    const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx > width;
}

}  // namespace

// parts_ is declared before files_, so files_ is built from the moved-in parts_ and not from the
// moved-from argument.
TSelectedF::TSelectedF(SelectedFParts parts)
    : parts_(std::move(parts)), files_{parts_.programFolder, parts_.prompt, parts_.query, parts_.inForce} {}

TSelectedF::~TSelectedF() {
    // Removes subclass 1, which CreateGroup installed; combos that were never created have no
    // handle and are skipped.
    for (winui::ComboBox& combo : combos_)
        if (combo.Handle()) winui::RemoveSubclass(combo.Handle(), &ComboKeys, 1);
}

winui::Dialog::Layout TSelectedF::GetLayout() const {
    Layout layout;
    layout.caption = TSelectionEditor::kCaption;
    layout.clientWidth = kWidth;
    layout.clientHeight = kHeight;
    layout.outerSize = true;
    return layout;
}

winui::Control& TSelectedF::Input(int id) {
    // Maps ids to arrays. 841 to 845 give combos_[0] to [4], and 821 to 830 give edits_[0] to [9];
    // for example kFirE2Id (826) gives edits_[5]. Any other id falls back to edits_[0].
    if (id >= kCountryCb1Id && id <= kPilotAirlinesCbId) return combos_[static_cast<std::size_t>(id - kCountryCb1Id)];
    if (id >= kNamesEId && id <= kCodeE3Id) return edits_[static_cast<std::size_t>(id - kNamesEId)];
    return edits_[0];
}

bool TSelectedF::OnInit() {
    HWND self = Handle();
    RECT client{};
    GetClientRect(self, &client);
    const int cw = client.right, ch = client.bottom;
    // The tab control keeps a 6-pixel margin and leaves 50 pixels at the bottom for the button
    // bar.
    selPgC_.Create(self, kSelPgCId, 6, 6, cw - 12, ch - 50);
    // The negative height asks for a 12-unit character height. This font is used by the list boxes
    // of page 0.
    fixedFont_.Reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New"));
    for (int page = 0; page < kPages; ++page) {
        TSheet& sheet = sheets_[static_cast<std::size_t>(page)];
        sheet.CreateSheet(self);
        selPgC_.AddPage(page, kPageCaptions[page], sheet.Handle());
    }
    // The sheets are arranged before SheetArea is read, so the size measured here is the one the
    // controls are laid out in.
    selPgC_.ArrangeSheets();
    const RECT area = selPgC_.SheetArea();
    const int sw = area.right - area.left, sh = area.bottom - area.top;

    for (int page = 0; page < kPages; ++page) {
        const int columns = static_cast<int>(
            std::count_if(std::begin(kGroups), std::end(kGroups), [page](const Group& g) { return g.page == page; }));
        // Splits the width with 8-pixel gaps at both edges and between columns. For example, sw
        // 660 with 3 columns gives (660-32)/3 = 209. std::max keeps a page with no columns from
        // dividing by zero.
        const int width = (sw - 8 * (columns + 1)) / std::max(columns, 1);
        HWND sheet = sheets_[static_cast<std::size_t>(page)].Handle();
        // A hint too long for its column takes two lines on every column of the page.
        const bool twoLines = std::any_of(std::begin(kGroups), std::end(kGroups), [&](const Group& g) {
            return g.page == page && NeedsTwoLines(sheet, g.hint, width);
        });
        int column = 0;
        for (std::size_t g = 0; g < std::size(kGroups); ++g)
            if (kGroups[g].page == page) CreateGroup(g, sheet, 8 + column++ * (width + 8), width, twoLines ? 14 : 0);
        auto hint = [&](const char* text, int y) {
            labels_.push_back(std::make_unique<winui::Label>());
            labels_.back()->Create(sheet, 0, text, 8, y, sw - 16, 16);
        };
        // Every sheet gets these two usage lines, 42 and 24 pixels above the sheet's bottom.
        hint("To add an item, type it and press Enter, or pick it from the drop-down list.", sh - 42);
        hint("Select several items with Shift or Ctrl and a click; Del deletes the selected items.", sh - 24);
    }
    HWND atcSheet = sheets_[0].Handle();
    supChckBx_.Create(atcSheet, kSupChckBxId, "Include all _SUP callsigns", 8, sh - 70, 200, 20);
    aboutNotificationBtn_.Create(atcSheet, kAboutNotificationBtnId, "About Orvalink Notification", sw - 208, sh - 72,
                                 200, 24);
    // Pages 3 and 4 each get an operator list. Both show the same editor value, which
    // OperatorChanged and ShowEditor keep equal.
    for (auto [combo, page, id] : {std::tuple{&orAndCb_, 3, kOrAndCbId}, std::tuple{&orAnd1Cb_, 4, kOrAnd1CbId}}) {
        HWND sheet = sheets_[static_cast<std::size_t>(page)].Handle();
        labels_.push_back(std::make_unique<winui::Label>());
        labels_.back()->Create(sheet, 0, "Select flights that satisfy :", 8, sh - 68, 150, 16);
        combo->Create(sheet, id, 160, sh - 72, 300, 100, CBS_DROPDOWNLIST | WS_TABSTOP);
        for (const char* item : kOrAndItems) combo->Add(item);
        // combo is captured as a pointer to the member, which outlives the lambda.
        combo->onChange = [this, combo] { OperatorChanged(combo->SelectedIndex()); };
    }

    const int by = ch - 38;
    exitBtn_.Create(self, kExitBtnId, "Exit", 6, by, 90, 28);
    saveBtn_.Create(self, kSaveBtnId, "Save Definitions", 104, by, 120, 28);
    loadBtn_.Create(self, kLoadBtnId, "Load Definitions", 232, by, 120, 28);
    newBtn_.Create(self, kNewBtnId, "New Definitions", 360, by, 120, 28);
    codesBtn_.Create(self, kCodesBtnId, "ICAO codes", cw - 190, by, 90, 28);
    codesBtn_.SetHint("Serach or browse ICAO codes");
    // Without an openCodes function the button is disabled, and its click handler checks for one
    // again.
    codesBtn_.SetEnabled(static_cast<bool>(parts_.openCodes));
    helpBtn_.Create(self, kHelpBtnId, "Help", cw - 94, by, 88, 28);

    exitBtn_.onClick = [this] { ExitBtnClick(); };
    saveBtn_.onClick = [this] { SaveBtnClick(); };
    loadBtn_.onClick = [this] { LoadBtnClick(); };
    newBtn_.onClick = [this] { NewBtnClick(); };
    codesBtn_.onClick = [this] {
        if (parts_.openCodes) parts_.openCodes();
        FocusPage();
    };
    helpBtn_.onClick = [this] { ShowHelp(HelpContext::kSelectionEditor); };
    aboutNotificationBtn_.onClick = [this] { ShowHelp(HelpContext::kAboutNotification); };
    supChckBx_.onClick = [this] { editor_.SetIncludeSup(supChckBx_.Checked()); };

    // The drop-down lists: sorted, each entry once.
    auto sortedOnce = [](std::vector<std::string> names) {
        // Where CompareText calls two names equal, plain byte order decides. This makes the order
        // strict and puts exact copies side by side, so std::unique removes them.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            const int order = CompareText(a, b);
            return order != 0 ? order < 0 : a < b;
        });
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    };
    // sortedOnce takes its vector by value, so parts_.countries and parts_.airlines keep their
    // original order.
    const std::vector<std::string> countries = sortedOnce(parts_.countries);
    // The same sorted country list fills all four country lists.
    for (int id : {kCountryCb1Id, kCountryCb2Id, kCountryCB3Id, kCountryCB4Id})
        for (const std::string& name : countries) static_cast<winui::ComboBox&>(Input(id)).Add(name);
    for (const std::string& name : sortedOnce(parts_.airlines))
        static_cast<winui::ComboBox&>(Input(kPilotAirlinesCbId)).Add(name);

    selPgC_.SetActivePage(0);
    // The editor is loaded with the set in force and its name, and ShowEditor then copies the
    // result into the controls.
    editor_.Show(parts_.inForce.Definitions(), parts_.inForce.SelectionName());
    ShowEditor();
    return true;
}

void TSelectedF::CreateGroup(std::size_t g, HWND sheet, int x, int width, int drop) {
    const Group& group = kGroups[g];
    // The heading sits at y 6 and the hint at y 22. The hint grows by drop when it takes two
    // lines.
    for (auto [text, y, height] : {std::tuple{group.heading, 6, 16}, std::tuple{group.hint, 22, 16 + drop}}) {
        labels_.push_back(std::make_unique<winui::Label>());
        labels_.back()->Create(sheet, 0, text, x, y, width, height);
    }
    const int id = group.inputId;
    // Ids from kCountryCb1Id (841) up belong to drop-down lists, and all lower group ids belong to
    // edits.
    if (id >= kCountryCb1Id) {
        auto& combo = static_cast<winui::ComboBox&>(Input(id));
        combo.Create(sheet, id, x, 40 + drop, width, 220, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        combo.onChange = [this, id] {
            // While the user moves through the list with keys, comboChangeHeld_ keeps each passing
            // choice from being added.
            if (!comboChangeHeld_) InputEnter(id);
        };
        // Subclass id 1 with this as its data; ComboKeys reads it back and the destructor removes
        // it.
        winui::InstallSubclass(combo.Handle(), &ComboKeys, 1, reinterpret_cast<DWORD_PTR>(this));
    } else {
        // The FIR and code edits (825 to 830) are 60 pixels wide and get 4 as their last argument,
        // matching the 4-character hint; the others span the column.
        const bool code = id >= kFirE1Id;
        TCodeEdit& edit = edits_[static_cast<std::size_t>(id - kNamesEId)];
        edit.Create(sheet, id, x, 40 + drop, code ? 60 : width, 22, code ? 4 : 0);
        edit.onEnter = [this, id] { InputEnter(id); };
    }
    RECT area = selPgC_.SheetArea();
    const int sh = area.bottom - area.top;
    winui::TListBoxC& list = ListBox(group.box);
    // The list starts at 68+drop and is sh-176-drop high, so it ends at sh-108, 4 pixels above the
    // Clear button at sh-104.
    list.Create(sheet, kFirstListId + group.box, x, 68 + drop, width, sh - 68 - drop - 108);
    if (group.page == 0) list.SetFont(fixedFont_.Get());
    list.onDelete = [this, box = group.box] { DeleteSelectedItems(box); };
    winui::Button& clear = clearBtns_[static_cast<std::size_t>(group.box)];
    clear.Create(sheet, kFirstClearId + group.box, "Clear", x, sh - 104, 60, 24);
    clear.onClick = [this, box = group.box] { ClearBtnClick(box); };
}

void TSelectedF::ShowEditor() {
    SetWindowTextA(Handle(), editor_.Caption().c_str());
    // Box tags run from 1, which is why lists_ and clearBtns_ have one slot more than
    // kSelectionBoxCount.
    for (int box = 1; box <= kSelectionBoxCount; ++box) ListBox(box).ShowLines(editor_.Lines(box));
    orAndCb_.SetSelectedIndex(editor_.OperatorItem());
    orAnd1Cb_.SetSelectedIndex(editor_.OperatorItem());
    supChckBx_.SetChecked(editor_.IncludeSup());
}

void TSelectedF::InputEnter(int id) {
    const Group* group =
        std::find_if(std::begin(kGroups), std::end(kGroups), [id](const Group& g) { return g.inputId == id; });
    if (group == std::end(kGroups)) return;
    const int box = group->box;
    if (id >= kCountryCb1Id) {
        // A committed choice releases the hold, so the next change starts out unheld.
        comboChangeHeld_ = false;
        const std::string name = static_cast<winui::ComboBox&>(Input(id)).SelectedText();
        ShowEntry(box, id == kPilotAirlinesCbId ? editor_.AddAirline(name) : editor_.AddCountry(box, name), id);
        return;
    }
    const std::string text = Input(id).Text();
    TEntryResult result;
    // The checks run in order: the ID edit, then the FIR edits (825 to 827), then the code edits
    // (828 to 830), since drop-down ids have already returned. Name and callsign edits fall
    // through to AddText.
    if (id == kIdEId) result = editor_.AddId(text);
    else if (id >= kFirE1Id && id <= kFirE3Id) result = editor_.AddFir(box, text);
    else if (id >= kCodeE1Id) result = editor_.AddCode(box, text);
    else result = editor_.AddText(box, text);
    ShowEntry(box, result, id);
}

void TSelectedF::ShowEntry(int box, const TEntryResult& result, int inputId) {
    // A refused entry leaves the input as it is, so the user can correct it. The message box
    // appears only when the editor gave a message.
    if (!result.added) {
        if (!result.message.empty()) parts_.prompt.Show(result.kind, PromptButtons::Ok, result.message);
        return;
    }
    winui::TListBoxC& list = ListBox(box);
    list.UnselectAllItems();
    // The new line is the last of the editor's lines for the box, and it is the only item left
    // selected.
    const int index = list.Add(editor_.Lines(box).back());
    list.SetItemSelected(index, true);
    // After a drop-down choice focus moves to the list; an edit is emptied for the next entry.
    if (inputId >= kCountryCb1Id) SetFocus(list.Handle());
    else Input(inputId).SetText("");
}

void TSelectedF::DeleteSelectedItems(int box) {
    // The list box removes its selected items and passes what it reports to the editor, which
    // keeps the two in step.
    editor_.DeleteLines(box, ListBox(box).DeleteSelectedItems());
}

void TSelectedF::ClearBtnClick(int box) {
    ListBox(box).Clear();
    editor_.ClearBox(box);
    FocusPage();
}

void TSelectedF::OperatorChanged(int item) {
    editor_.SetOperatorItem(item);
    orAndCb_.SetSelectedIndex(editor_.OperatorItem());
    orAnd1Cb_.SetSelectedIndex(editor_.OperatorItem());
}

void TSelectedF::NewBtnClick() {
    const bool goOn = MaySaveChangesFirst(editor_, files_, PromptKind::Confirmation);
    // The caption is refreshed whatever the answer, before the cancel check.
    SetWindowTextA(Handle(), editor_.Caption().c_str());
    if (!goOn) return;
    editor_.Clear();
    ShowEditor();
    for (TCodeEdit& edit : edits_) edit.SetText("");
    for (winui::ComboBox& combo : combos_) combo.SetSelectedIndex(-1);
    orAndCb_.SetSelectedIndex(-1);
    orAnd1Cb_.SetSelectedIndex(-1);
    FocusPage();
}

void TSelectedF::SaveBtnClick() {
    // An empty set is not saved; the caption is still refreshed.
    if (!editor_.IsEmpty()) SaveSelectionDefinitions(editor_, files_);
    SetWindowTextA(Handle(), editor_.Caption().c_str());
    FocusPage();
}

void TSelectedF::LoadBtnClick() {
    const bool goOn = MaySaveChangesFirst(editor_, files_, PromptKind::Warning);
    SetWindowTextA(Handle(), editor_.Caption().c_str());
    // The loader asks for a stored set through ChooseStoredSet, and the controls are redrawn only
    // when the load succeeds.
    if (goOn && LoadSelectionDefinitions(editor_, files_, [this](const std::vector<std::string>& names) {
            return ChooseStoredSet(names);
        }))
        ShowEditor();
    FocusPage();
}

std::optional<std::string> TSelectedF::ChooseStoredSet(const std::vector<std::string>& names) {
    // An injected chooser takes precedence over the modal Open dialog; any result other than IDOK
    // gives no name.
    if (parts_.chooseName) return parts_.chooseName(names);
    TOpenSelF open(parts_.prompt, names);
    if (open.RunModal(Handle()) != IDOK) return std::nullopt;
    return open.ChosenSelectionName();
}

void TSelectedF::ExitBtnClick() {
    // Guards against a second question while one is open, for example when Exit and a program
    // close overlap.
    if (closeQueryOpen_) return;  // its question is open already
    std::optional<bool> close;
    {
        // closeQueryOpen_ is true only for the length of the query, and the scoped value sets it
        // back when the block ends.
        const TScopedValue<bool> open(closeQueryOpen_, true);
        close = SelectionEditorCloseQuery(editor_, files_, programCloseWanted_);
    }
    SetWindowTextA(Handle(), editor_.Caption().c_str());
    // No answer means the user stays. true ends the window with IDOK and false with IDCANCEL.
    if (close) End(*close ? IDOK : IDCANCEL);
    else programCloseWanted_ = false;  // the user stays, and so does the program
}

void TSelectedF::ProgramCloseAsked() {
    programCloseWanted_ = true;
    // The wish is recorded first. If the window has ended, is already asking or is disabled by
    // another box, it is kept for WM_ENABLE to act on later.
    if (Ended() || closeQueryOpen_ || !IsWindowEnabled(Handle())) return;
    ExitBtnClick();
}

void TSelectedF::FocusPage() { SetFocus(selPgC_.Handle()); }

void TSelectedF::ShowHelp(HelpContext topic) {
    parts_.help.ShowContext(topic);
    FocusPage();
}

bool TSelectedF::OnCommand(int id, int code) {
    // Esc closes through the close query; Enter belongs to the edits.
    if (id == IDCANCEL) ExitBtnClick();
    else if (id != IDOK) return Dialog::OnCommand(id, code);
    return true;
}

bool TSelectedF::OnClose() {
    ExitBtnClick();
    // The close box only starts the query; the window ends only through End inside ExitBtnClick.
    return false;
}

bool TSelectedF::HandleMessage(UINT msg, WPARAM wParam, LPARAM, INT_PTR& result) {
    if (msg == WM_ENABLE) {
        // Back from a box of its own: a close of the program asked meanwhile
        // gets the close query now.
        if (wParam && programCloseWanted_ && !closeQueryOpen_ && !Ended()) PostMessageA(Handle(), WM_CLOSE, 0, 0);
        return false;
    }
    if (msg != WM_HELP) return false;
    ShowHelp(HelpContext::kSelectionEditor);
    result = TRUE;
    return true;
}

// Keys in a drop-down list hold its choice back (the user is moving through
// it); Enter commits the entry shown, a click lets the next choice through.
LRESULT CALLBACK TSelectedF::ComboKeys(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    // data is the this pointer that CreateGroup gave when it installed the subclass.
    auto* self = reinterpret_cast<TSelectedF*>(data);
    bool handled = false;
    // The guard keeps a failure from crossing the Windows callback.
    winui::Guarded("selection combo", [&] {
        switch (msg) {
            case WM_GETDLGCODE:
                // Enter is claimed only when the pending message is an Enter key press, so the
                // dialog does not use it for a default button.
                if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
                    reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
                    handled = true;
                break;
            case WM_KEYDOWN:
                if (wParam == VK_RETURN) {
                    self->InputEnter(GetDlgCtrlID(hwnd));
                    handled = true;
                } else {
                    // Any other key, such as an arrow, holds the choice back.
                    self->comboChangeHeld_ = true;
                }
                break;
            case WM_CHAR:
                // Swallowing the WM_CHAR of Enter prevents the beep that would otherwise follow
                // the handled key press.
                handled = wParam == VK_RETURN;  // no beep
                break;
            // A mouse press releases the hold, so a choice picked by click is added.
            case WM_LBUTTONDOWN: self->comboChangeHeld_ = false; break;
            default: break;
        }
    });
    // Unhandled messages go on to the control. A handled WM_GETDLGCODE returns DLGC_WANTALLKEYS,
    // and other handled messages return 0.
    if (!handled) return winui::CallNextSubclass(hwnd, msg, wParam, lParam);
    return msg == WM_GETDLGCODE ? DLGC_WANTALLKEYS : 0;
}

}  // namespace orvalink
