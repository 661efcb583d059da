/*
 * Wraps the common tool bar control. Buttons are added and their states are set and read through
 * the control's messages by command id, and OnNotify answers tool-tip requests from hints_.
 * EnableKeyboard subclasses the bar with KeyProc, which moves a key-button index among the buttons
 * that can be pressed. The control's hot item serves as the raised mark, keyButton_ remembers the
 * position, and DrawKeyFocus frames that button during custom draw. A key press sends the parent
 * the WM_COMMAND a click would send, and OnCommandId hands the id to onClick.
 */
#include "winui/ToolBar.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "winui/Subclass.h"

namespace winui {

bool ToolBar::Create(HWND parent, int id, int x, int y, int width, int height, DWORD style) {
    if (!CreateControl(parent, id, TOOLBARCLASSNAMEA, "", style, 0, x, y, width, height))
        return false;
    // The control needs the TBBUTTON size before any button is added.
    Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return true;
}

void ToolBar::SetImages(HIMAGELIST images) {
    Send(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
}

bool ToolBar::AddButton(int commandId, int image, const std::string& text, Kind kind) {
    TBBUTTON button{};
    // Any negative image index means no image.
    button.iBitmap = image < 0 ? I_IMAGENONE : image;
    button.idCommand = commandId;
    button.fsState = TBSTATE_ENABLED;
    switch (kind) {
        case Kind::Push: button.fsStyle = BTNS_BUTTON; break;
        case Kind::Check: button.fsStyle = BTNS_CHECK; break;
        case Kind::GroupCheck: button.fsStyle = BTNS_CHECKGROUP; break;
    }
    // The string list wants two terminating zeros.
    std::vector<char> strings(text.begin(), text.end());
    strings.push_back('\0');
    strings.push_back('\0');
    // TB_ADDSTRINGA returns the new string's index in the bar's string list, which the button
    // refers to; -1 means no text. "Open" is sent as O,p,e,n,0,0.
    button.iString = text.empty() ? -1
                                   : Send(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(strings.data()));
    const bool added = Send(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button)) != 0;
    // Resizes the buttons to fit after each addition.
    Send(TB_AUTOSIZE);
    return added;
}

void ToolBar::AddSeparator() {
    TBBUTTON button{};
    button.fsStyle = BTNS_SEP;
    button.iString = -1;
    // A separator carries no command id; SetAllEnabled and CanPress skip it by its BTNS_SEP style.
    Send(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
}

void ToolBar::SetButtonText(int commandId, const std::string& text) {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT;
    // pszText is a non-const pointer, and the copy gives it a writable buffer that lives through
    // the send.
    std::string copy = text;  // the control copies it
    info.pszText = copy.data();
    Send(TB_SETBUTTONINFOA, static_cast<WPARAM>(commandId), reinterpret_cast<LPARAM>(&info));
}

void ToolBar::UseTextsAsHints() { Send(TB_SETMAXTEXTROWS, 0); }

void ToolBar::SetButtonHint(int commandId, const std::string& hint) { hints_[commandId] = hint; }

std::string ToolBar::ButtonHint(int commandId) const {
    const auto found = hints_.find(commandId);
    return found == hints_.end() ? std::string() : found->second;
}

// The tool tip asks for a button's text; buttons without a hint of their
// own keep the control's answer (their text).
bool ToolBar::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code == static_cast<UINT>(NM_CUSTOMDRAW) && keyboard_)
        return DrawKeyFocus(reinterpret_cast<const NMTBCUSTOMDRAW&>(header), result);
    if (header.code != TBN_GETINFOTIPA && header.code != TBN_GETINFOTIPW) return false;
    const auto& asked = reinterpret_cast<const NMTBGETINFOTIPA&>(header);
    const std::string hint = ButtonHint(asked.iItem);
    if (hint.empty() || !asked.pszText || asked.cchTextMax <= 0) return false;
    // Example: cchTextMax 80 and a 100-character hint give room 79, so 79 characters are copied
    // and the terminator goes at index 79.
    const std::size_t room = static_cast<std::size_t>(asked.cchTextMax) - 1;
    const std::size_t length = hint.size() < room ? hint.size() : room;
    if (header.code == TBN_GETINFOTIPA) {
        hint.copy(asked.pszText, length);
        asked.pszText[length] = '\0';
    } else {
        // The hints are ASCII: one wide character per byte.
        const auto& wide = reinterpret_cast<const NMTBGETINFOTIPW&>(header);
        // Each byte is widened through unsigned char, which keeps bytes above 127 from turning
        // negative.
        for (std::size_t i = 0; i < length; ++i) wide.pszText[i] = static_cast<unsigned char>(hint[i]);
        wide.pszText[length] = L'\0';
    }
    result = 0;
    return true;
}

int ToolBar::ButtonCount() const { return static_cast<int>(Send(TB_BUTTONCOUNT)); }

void ToolBar::SetButtonVisible(int commandId, bool visible) {
    // TB_HIDEBUTTON takes TRUE to hide, so the flag is inverted.
    Send(TB_HIDEBUTTON, static_cast<WPARAM>(commandId), MAKELPARAM(visible ? FALSE : TRUE, 0));
}

bool ToolBar::ButtonVisible(int commandId) const {
    return Send(TB_ISBUTTONHIDDEN, static_cast<WPARAM>(commandId)) == 0;
}

int ToolBar::ButtonsWidth() const {
    SIZE size{};
    // A failed TB_GETMAXSIZE gives 0.
    return Send(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size)) ? static_cast<int>(size.cx) : 0;
}

void ToolBar::SetButtonEnabled(int commandId, bool enabled) {
    Send(TB_ENABLEBUTTON, static_cast<WPARAM>(commandId), MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

bool ToolBar::ButtonEnabled(int commandId) const {
    return Send(TB_ISBUTTONENABLED, static_cast<WPARAM>(commandId)) != 0;
}

void ToolBar::SetButtonChecked(int commandId, bool checked) {
    Send(TB_CHECKBUTTON, static_cast<WPARAM>(commandId), MAKELPARAM(checked ? TRUE : FALSE, 0));
}

bool ToolBar::ButtonChecked(int commandId) const {
    return Send(TB_ISBUTTONCHECKED, static_cast<WPARAM>(commandId)) != 0;
}

void ToolBar::SetAllEnabled(bool enabled) {
    const int count = ButtonCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        // TB_GETBUTTON works by index, while SetButtonEnabled takes a command id, so each button's
        // idCommand is read first.
        if (!Send(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button))) continue;
        if (!(button.fsStyle & BTNS_SEP)) SetButtonEnabled(button.idCommand, enabled);
    }
}

void ToolBar::SetButtonIndeterminate(int commandId, bool indeterminate) {
    Send(TB_INDETERMINATE, static_cast<WPARAM>(commandId), MAKELPARAM(indeterminate ? TRUE : FALSE, 0));
}

bool ToolBar::ButtonIndeterminate(int commandId) const {
    return (Send(TB_GETSTATE, static_cast<WPARAM>(commandId)) & TBSTATE_INDETERMINATE) != 0;
}

int ToolBar::NeededHeight() const {
    int bottom = 0;
    const int count = ButtonCount();
    for (int i = 0; i < count; ++i) {
        RECT r{};
        // The result is the lowest bottom edge among the button rectangles; buttons whose
        // rectangle cannot be read are skipped, and an empty bar gives 0.
        if (Send(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))) bottom = std::max<int>(bottom, r.bottom);
    }
    return bottom;
}

// While the bar has the focus, the button the keys are on gets the dotted
// frame of a focused control: raised alone, a checked button would look no
// different.
bool ToolBar::DrawKeyFocus(const NMTBCUSTOMDRAW& draw, LRESULT& result) {
    switch (draw.nmcd.dwDrawStage) {
        // Asking for item notifications, and then for each item's post-paint stage, lets the frame
        // be drawn over the control's own painting of the button.
        case CDDS_PREPAINT: result = CDRF_NOTIFYITEMDRAW; return true;
        case CDDS_ITEMPREPAINT: result = CDRF_NOTIFYPOSTPAINT; return true;
        case CDDS_ITEMPOSTPAINT: {
            TBBUTTON button{};
            const int index = KeyButton();
            if (GetFocus() == Handle() &&
                Send(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)) &&
                static_cast<DWORD_PTR>(button.idCommand) == draw.nmcd.dwItemSpec) {
                RECT frame = draw.nmcd.rc;
                // Shrinks the frame 2 pixels inside the button's edges.
                InflateRect(&frame, -2, -2);
                DrawFocusRect(draw.nmcd.hdc, &frame);
            }
            result = CDRF_DODEFAULT;
            return true;
        }
        default: result = CDRF_DODEFAULT; return true;
    }
}

void ToolBar::EnableKeyboard() {
    keyboard_ = true;
    // WS_TABSTOP is what lets the tab-order walk include the bar.
    SetWindowLongA(Handle(), GWL_STYLE, GetWindowLongA(Handle(), GWL_STYLE) | WS_TABSTOP);
    // The button reached stays raised when the mouse passes over the bar and leaves.
    Send(TB_SETANCHORHIGHLIGHT, TRUE);
    // The object's address is the subclass data that KeyProc casts back, so the object must stay
    // where it is while the subclass is installed.
    InstallSubclass(Handle(), &ToolBar::KeyProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

bool ToolBar::CanPress(int index) const {
    TBBUTTON button{};
    // Index -1 and out-of-range indexes fail TB_GETBUTTON and give false.
    if (index < 0 || !Send(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return false;
    return !(button.fsStyle & BTNS_SEP) && !(button.fsState & TBSTATE_HIDDEN) && (button.fsState & TBSTATE_ENABLED);
}

int ToolBar::KeyButton() const {
    const int hot = static_cast<int>(Send(TB_GETHOTITEM));
    // A pressable hot item, which the mouse can also move, wins over the remembered index.
    return CanPress(hot) ? hot : keyButton_;
}

void ToolBar::ReachButton(int index) {
    // Index -1 clears both the hot item and the remembered button; Home and End use this to step
    // from the ends.
    keyButton_ = index;
    Send(TB_SETHOTITEM, static_cast<WPARAM>(index));
    InvalidateRect(Handle(), nullptr, FALSE);  // the focus frame moves
}

void ToolBar::StepButton(int step) {
    const int count = ButtonCount();
    const int from = KeyButton();
    // With no valid start, the walk begins at the far end so the first step wraps: count 5 and
    // step -1 give index 0, then (0-1+5)%5 = 4. The loop tries each index once and leaves
    // everything unchanged when none can be pressed; with count 0 it never runs.
    int index = from < 0 || from >= count ? (step > 0 ? count - 1 : 0) : from;
    for (int i = 0; i < count; ++i) {
        index = (index + step + count) % count;
        if (CanPress(index)) {
            ReachButton(index);
            return;
        }
    }
}

void ToolBar::PressButton(int index) {
    TBBUTTON button{};
    if (!CanPress(index) || !Send(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return;
    // A check button changes its state before its command, as under a click.
    if (button.fsStyle & BTNS_CHECK)
        SetButtonChecked(button.idCommand, (button.fsStyle & BTNS_GROUP) || !(button.fsState & TBSTATE_CHECKED));
    SendMessageA(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Handle()));
}

LRESULT CALLBACK ToolBar::KeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* bar = reinterpret_cast<ToolBar*>(data);
    switch (msg) {
        case WM_GETDLGCODE: {
            // The arrows, and Space and Enter too, are the bar's own.
            LRESULT code = CallNextSubclass(hwnd, msg, wParam, lParam) | DLGC_WANTARROWS;
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            // Enter and Space are claimed only for their key-down messages.
            if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_SPACE))
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_SETFOCUS: {
            // Back on the button left, or on the first one; after the
            // control's own answer, which may raise a button of its choice.
            const int left = bar->CanPress(bar->KeyButton()) ? bar->KeyButton() : -1;
            const LRESULT answer = CallNextSubclass(hwnd, msg, wParam, lParam);
            bar->ReachButton(left);
            // When no pressable button was left, stepping +1 from none lands on the first
            // pressable button.
            if (left < 0) bar->StepButton(1);
            return answer;
        }
        case WM_KILLFOCUS:
            // keyButton_ stays for the way back.
            bar->Send(TB_SETHOTITEM, static_cast<WPARAM>(-1));
            InvalidateRect(hwnd, nullptr, FALSE);
            break;
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_LEFT: case VK_UP: bar->StepButton(-1); return 0;
                case VK_RIGHT: case VK_DOWN: bar->StepButton(1); return 0;
                case VK_HOME: case VK_END:
                    // From no button, Home steps +1 to the first pressable button and End steps -1
                    // to the last.
                    bar->ReachButton(-1);
                    bar->StepButton(wParam == VK_HOME ? 1 : -1);
                    return 0;
                case VK_RETURN: case VK_SPACE: bar->PressButton(bar->KeyButton()); return 0;
                default: break;
            }
            break;
        case WM_CHAR:
            // The characters that follow Space and Enter are swallowed, because the press was
            // already made on WM_KEYDOWN.
            if (wParam == ' ' || wParam == '\r') return 0;
            break;
        default: break;
    }
    return CallNextSubclass(hwnd, msg, wParam, lParam);
}

bool ToolBar::OnCommandId(int id, int) {
    // Without a handler, the command is reported as unhandled.
    if (!onClick) return false;
    onClick(id);
    return true;
}

}  // namespace winui
