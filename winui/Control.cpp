/*
 * Wraps Win32 child controls in C++ objects. CreateControl makes a child window with the GUI font,
 * and Attach ties it to its object in a locked handle-to-object table and in a subclass that
 * unties them again at WM_NCDESTROY. A parent hands WM_COMMAND, WM_NOTIFY, scroll, owner-draw and
 * cursor messages to Reflect, which looks up the sender and calls that object's virtual handler.
 * The derived types turn these notifications into callbacks such as onClick, onChange and
 * onScroll. Hints use one tool tip per top-level window, found through a window property.
 */
#include "winui/Control.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "winui/CriticalSection.h"
#include "winui/DisabledCaption.h"
#include "winui/Subclass.h"
#include "winui/Window.h"

namespace winui {
namespace {
// The property of a top-level window that holds the handle of its shared tool tip.
const char kTooltipProperty[] = "OrvalinkTooltip";

// Which object wraps which control. Every notification a parent reflects
// looks its control up here; a window property would cost a round trip to
// the window server under Wine for each one. Windows of another thread may
// wrap controls too, hence the lock.
class ControlTable {
public:
    // Setting a handle again replaces the object that wraps it.
    void Set(HWND hwnd, Control* control) {
        const Locked locked(lock_);
        controls_[hwnd] = control;
    }
    // The entry is erased only while it still names this object, so a stale object that detaches
    // cannot remove the entry of a newer object attached to the same handle.
    void Remove(HWND hwnd, const Control* control) {
        const Locked locked(lock_);
        const auto found = controls_.find(hwnd);
        if (found != controls_.end() && found->second == control) controls_.erase(found);
    }
    Control* Find(HWND hwnd) {
        const Locked locked(lock_);
        const auto found = controls_.find(hwnd);
        return found == controls_.end() ? nullptr : found->second;
    }

private:
    CriticalSection lock_;
    std::unordered_map<HWND, Control*> controls_;
};

// The table is created on first use and lives for the rest of the program.
ControlTable& Controls() {
    static ControlTable table;
    return table;
}

// One tool tip window serves every control of a top-level window: a tool tip
// is a top-level window of its own, and making one per control made window
// creation the larger part of start-up. It goes with the window that owns it.
HWND SharedTooltip(HWND control) {
    HWND root = GetAncestor(control, GA_ROOT);
    if (!root) return nullptr;
    HWND tooltip = static_cast<HWND>(GetPropA(root, kTooltipProperty));
    // The IsWindow check catches a tool tip that has been destroyed while the property still names
    // its handle; a new one is then made.
    if (tooltip && IsWindow(tooltip)) return tooltip;
    InitCommonControlClasses();
    // Passing root as the parent of a popup makes root its owner, so the tool tip is destroyed
    // together with the top-level window.
    tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                              ModuleInstance(), nullptr);
    if (!tooltip) return nullptr;
    // A width limit lets line breaks in the text take effect.
    SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, 600);
    SetPropA(root, kTooltipProperty, tooltip);
    return tooltip;
}
}  // namespace

// Unties the object from its window as the window goes, so the table never
// holds a handle the system may give to another window.
LRESULT CALLBACK Control::ForgetAtDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR data) {
    // The rest of the chain handles the message first, so the object stays attached while
    // WM_NCDESTROY passes through it.
    const LRESULT result = CallNextSubclass(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        auto* control = reinterpret_cast<Control*>(data);
        // The check skips an object that has since been attached to a different window.
        if (control->hwnd_ == hwnd) control->Detach();
    }
    return result;
}

void InitCommonControlClasses() {
    // The common control classes are registered once per process; the result is not checked again.
    static const bool done = [] {
        INITCOMMONCONTROLSEX init{};
        init.dwSize = sizeof(init);
        init.dwICC = ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES |
                     ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS;
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

Control::~Control() {
    // A control this object created goes with it; one attached from a
    // dialog template belongs to its dialog.
    HWND created = owned_ ? hwnd_ : nullptr;
    Detach();
    if (created) DestroyWindow(created);
}

void Control::Detach() {
    // The tool is removed first, because RemoveTool needs hwnd_ to identify the tool.
    RemoveTool();
    if (hwnd_) {
        Controls().Remove(hwnd_, this);
        RemoveSubclass(hwnd_, &ForgetAtDestroy, reinterpret_cast<UINT_PTR>(this));
    }
    hwnd_ = nullptr;
    owned_ = false;
}

// The text is always stored. Without a window nothing else happens, and without a tool a tool is
// added only while hints are enabled. An existing tool just gets the new text.
void Control::SetHint(const std::string& text) {
    hint_ = text;
    if (!hwnd_) return;
    if (!tooltip_) {
        if (hintEnabled_) AddTool();
        return;
    }
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = toolParent_;
    // A tool is keyed by the parent it was added under and by the control's handle, and every
    // later message to the tool tip repeats that same pair.
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = const_cast<char*>(hint_.c_str());
    SendMessageA(tooltip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

// The control's tool in the shared tool tip, while its hint is enabled.
void Control::AddTool() {
    tooltip_ = SharedTooltip(hwnd_);
    if (!tooltip_) return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tool tip watch the
    // control's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    toolParent_ = GetParent(hwnd_);
    tool.hwnd = toolParent_;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = const_cast<char*>(hint_.c_str());
    // When the tool cannot be added, tooltip_ stays null, so Hint falls back to hint_.
    if (!SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool))) tooltip_ = nullptr;
}

void Control::RemoveTool() {
    // The shared tool tip may already have gone with its top-level window, so the delete is sent
    // only while it still exists; tooltip_ is cleared in every case.
    if (tooltip_ && hwnd_ && IsWindow(tooltip_)) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = toolParent_;
        tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
        SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    tooltip_ = nullptr;
}

std::string Control::Hint() const {
    // A hint switched off has no tool: it is the text it would show.
    if (!tooltip_) return hint_;
    char buffer[1024] = {};
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = toolParent_;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = buffer;
    // The tool tip's text is read into a 1024-byte buffer whose size goes with the request.
    SendMessageA(tooltip_, TTM_GETTEXTA, sizeof(buffer), reinterpret_cast<LPARAM>(&tool));
    return buffer;
}

void Control::SetHintEnabled(bool enabled) {
    // The flag is stored even without a window or text, so a later SetHint or Attach-and-SetHint
    // follows it.
    if (enabled == hintEnabled_) return;
    hintEnabled_ = enabled;
    if (!hwnd_ || hint_.empty()) return;
    if (enabled) AddTool();
    else RemoveTool();
}

void Control::Attach(HWND control) {
    // The object wraps at most one window; attaching null just leaves it detached. An attached
    // window is not owned, so the destructor leaves it alone.
    Detach();
    hwnd_ = control;
    if (!hwnd_) return;
    Controls().Set(hwnd_, this);
    // The subclass id and its data are both this object, so each object has its own entry on the
    // window.
    InstallSubclass(hwnd_, &ForgetAtDestroy, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
}

Control* Control::FromHandle(HWND control) {
    if (!control) return nullptr;
    return Controls().Find(control);
}

bool Control::CreateControl(HWND parent, int id, const char* className, const std::string& text,
                            DWORD style, DWORD exStyle, int x, int y, int width, int height) {
    InitCommonControlClasses();
    // WS_CHILD and WS_VISIBLE are always added, and the id travels in the HMENU argument as every
    // child window's id does.
    HWND created = CreateWindowExA(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                   x, y, width, height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ModuleInstance(), nullptr);
    if (!created) return false;
    // Each created control starts with the stock GUI font; FALSE skips a redraw that the new
    // window does not need.
    SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    Attach(created);
    // owned_ is set after Attach because Attach's Detach clears it.
    owned_ = true;
    return true;
}

bool Control::Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
        case WM_COMMAND: {
            Control* control = FromHandle(reinterpret_cast<HWND>(lParam));
            // A menu or accelerator command has a zero lParam and no control behind it, so it goes
            // back to the caller unhandled.
            if (!control || !lParam) return false;
            result = 0;
            // The low word of wParam is the control id and the high word is the notification code.
            return control->OnCommandId(LOWORD(wParam), HIWORD(wParam));
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            Control* control = header ? FromHandle(header->hwndFrom) : nullptr;
            if (!control) return false;
            result = 0;
            // result is preset to 0 and then passed on, so a notification handler can change what
            // the parent returns.
            return control->OnNotify(*header, result);
        }
        case WM_HSCROLL:
        case WM_VSCROLL: {
            Control* control = lParam ? FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
            if (!control) return false;
            result = 0;
            // The high word of wParam is the thumb position, read as a signed 16-bit value.
            return control->OnScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            Control* control = item ? FromHandle(item->hwndItem) : nullptr;
            if (!control || !control->OnDrawItem(*item)) return false;
            result = TRUE;
            return true;
        }
        case WM_SETCURSOR: {
            Control* control = FromHandle(reinterpret_cast<HWND>(wParam));
            // Only a control with its own cursor, and only over its client area, takes over the
            // cursor; borders and scroll bars keep the default.
            if (!control || !control->cursor_ || LOWORD(lParam) != HTCLIENT) return false;
            ::SetCursor(control->cursor_);
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

// Without a window the id is 0.
int Control::Id() const { return hwnd_ ? GetDlgCtrlID(hwnd_) : 0; }

void Control::SetText(const std::string& text) { SetWindowTextA(hwnd_, text.c_str()); }

std::string Control::Text() const {
    if (!hwnd_) return {};
    int length = GetWindowTextLengthA(hwnd_);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    // The text is cut to the count GetWindowTextA returns, because the reported length can exceed
    // the text that is actually copied.
    int got = GetWindowTextA(hwnd_, buffer.data(), length + 1);
    return std::string(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

void Control::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
bool Control::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }
void Control::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
bool Control::Visible() const {
    // Only the control's own WS_VISIBLE style is read, so a control inside a hidden parent still
    // counts as visible.
    return hwnd_ && (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::SetBounds(int x, int y, int width, int height) {
    // Layouts run again on every resize; a move to where the control already
    // is would still cost a trip to the window server, and a repaint.
    if (!hwnd_) return;
    const RECT now = Bounds();
    if (now.left == x && now.top == y && now.right - now.left == width && now.bottom - now.top == height) return;
    SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT Control::Bounds() const {
    RECT rect{};
    if (!hwnd_) return rect;
    GetWindowRect(hwnd_, &rect);
    // The screen rectangle is mapped into the parent's client coordinates, the same frame
    // SetBounds takes.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// TRUE redraws the control with the new font.
void Control::SetFont(HFONT font) { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

// --- Button, CheckBox ---

bool Button::Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                    int height, DWORD style) {
    // Every button is a tab stop, whatever style the caller passes.
    return CreateControl(parent, id, "BUTTON", caption, WS_TABSTOP | style, 0, x, y, width,
                         height);
}

bool Button::OnCommand(int code) {
    // Only a click with a handler set counts as handled.
    if (code != BN_CLICKED || !onClick) return false;
    onClick();
    return true;
}

bool GlyphButton::Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                         int height) {
    // BS_OWNERDRAW makes the button send WM_DRAWITEM to its parent, which Reflect hands to
    // OnDrawItem.
    return Button::Create(parent, id, caption, x, y, width, height, BS_OWNERDRAW);
}

void GlyphButton::SetGlyph(HIMAGELIST images, int index) {
    // An index below 0 or a null image list draws no picture; the repaint shows the change at
    // once.
    images_ = images;
    glyph_ = index;
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

bool GlyphButton::OnDrawItem(const DRAWITEMSTRUCT& item) {
    RECT area = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    DrawFrameControl(item.hDC, &area, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    // A pushed button draws its content one pixel right and one pixel down.
    const int shift = pushed ? 1 : 0;
    int imageWidth = 0, imageHeight = 0;
    const bool glyph = images_ && glyph_ >= 0 && ImageList_GetIconSize(images_, &imageWidth, &imageHeight);
    const std::string caption = Text();
    HGDIOBJ oldFont = SelectObject(item.hDC, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
    SIZE textSize{};
    GetTextExtentPoint32A(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &textSize);
    // Picture and caption are centred together, four pixels apart.
    const int gap = glyph && !caption.empty() ? 4 : 0;
    const int total = (glyph ? imageWidth : 0) + gap + textSize.cx;
    // For example, a 75-pixel-wide button with a 16-pixel image and a 30-pixel caption has total =
    // 16 + 4 + 30 = 50, so x starts at left + 12, or left + 13 when pushed.
    int x = area.left + ((area.right - area.left) - total) / 2 + shift;
    const int middle = (area.top + area.bottom) / 2 + shift;
    if (glyph) {
        ImageList_DrawEx(images_, glyph_, item.hDC, x, middle - imageHeight / 2, 0, 0, CLR_NONE, CLR_NONE,
                         disabled ? ILD_BLEND50 : ILD_NORMAL);
        x += imageWidth + gap;
    }
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    RECT text{x, area.top + shift, area.right, area.bottom + shift};
    DrawTextA(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // The control's font was selected only for measuring and drawing, and the DC's old font goes
    // back here.
    SelectObject(item.hDC, oldFont);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
    return true;
}

int Control::TextWidth(const std::string& text) const {
    if (!hwnd_) return 0;
    HDC dc = GetDC(hwnd_);
    if (!dc) return 0;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(Send(WM_GETFONT)));
    // DT_CALCRECT only measures: it widens the empty rectangle to the single-line text, with tabs
    // expanded, in the control's own font.
    RECT rect{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return rect.right;
}

bool CheckBox::Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                      int height) {
    // An auto check box toggles itself when clicked.
    if (!Button::Create(parent, id, caption, x, y, width, height, BS_AUTOCHECKBOX)) return false;
    KeepDisabledCaptionWhole(Handle());
    return true;
}

// An indeterminate state counts as unchecked.
bool CheckBox::Checked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
void CheckBox::SetChecked(bool checked) { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }

bool RadioButton::Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                         int height, bool firstOfGroup) {
    // WS_GROUP on the first button starts a group, and an auto radio button clears the other
    // buttons of its group when it is chosen.
    if (!Button::Create(parent, id, caption, x, y, width, height, BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP : 0)))
        return false;
    KeepDisabledCaptionWhole(Handle());
    return true;
}

namespace {

// A group box paints only its frame and caption, and a parent with
// WS_CLIPCHILDREN leaves the box's whole rectangle to it: the band between
// the frame and the controls inside would keep whatever was on the screen
// (black on a fresh one). The box fills that band with its parent's
// background itself, around the sibling controls it encloses.
LRESULT CALLBACK GroupBoxErase(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (msg != WM_ERASEBKGND) return winui::CallNextSubclass(hwnd, msg, wParam, lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    HWND parent = GetParent(hwnd);
    // The brush is asked from the parent exactly as the box itself would ask for it; when the
    // parent returns none, the button face colour is used.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
    RECT client{};
    GetClientRect(hwnd, &client);
    HRGN band = CreateRectRgnIndirect(&client);
    // Every visible sibling's rectangle, mapped into the box's coordinates, is cut out of the
    // box's client area, so only the band left uncovered is filled.
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == hwnd || !IsWindowVisible(sibling)) continue;
        RECT r{};
        GetWindowRect(sibling, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        HRGN inside = CreateRectRgnIndirect(&r);
        CombineRgn(band, band, inside, RGN_DIFF);
        DeleteObject(inside);
    }
    FillRgn(dc, band, brush);
    DeleteObject(band);
    // Returning 1 tells the system that the background has been erased.
    return 1;
}

}  // namespace

bool GroupBox::Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                      int height) {
    if (!CreateControl(parent, id, "BUTTON", caption, BS_GROUPBOX, 0, x, y, width, height)) return false;
    // comctl32 drops the subclass when the window is destroyed.
    winui::InstallSubclass(Handle(), &GroupBoxErase, 1, 0);
    return true;
}

// --- Label, Edit ---

bool Label::Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                   int height, DWORD style) {
    // A static label gets no WS_TABSTOP, and only the style the caller passes.
    return CreateControl(parent, id, "STATIC", caption, style, 0, x, y, width, height);
}

void Label::SetBitmap(HBITMAP bitmap) { Send(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)); }

bool Label::OnCommand(int code) {
    // STN_CLICKED arrives only from a label created with SS_NOTIFY.
    if (code != STN_CLICKED || !onClick) return false;
    onClick();
    return true;
}

bool Edit::Create(HWND parent, int id, const std::string& text, int x, int y, int width,
                  int height, DWORD style) {
    // Every edit is a tab stop with a sunken client edge.
    return CreateControl(parent, id, "EDIT", text, WS_TABSTOP | style, WS_EX_CLIENTEDGE, x, y,
                         width, height);
}

void Edit::SetReadOnly(bool readOnly) { Send(EM_SETREADONLY, readOnly ? TRUE : FALSE); }
// A limit of 0 sets the largest limit the edit allows.
void Edit::SetMaxLength(int length) { Send(EM_LIMITTEXT, static_cast<WPARAM>(length)); }

bool Edit::OnCommand(int code) {
    if (code != EN_CHANGE || !onChange) return false;
    onChange();
    return true;
}

// --- ComboBox ---

namespace {

// A multi-line edit asks for every key, so in a dialog Esc and Tab would
// stop there (its own Tab goes to its parent, which may be a sheet and no
// dialog). Esc and Tab go to the dialog as from a single-line edit; only
// Ctrl+Tab stays with a box the user types in, to type a tab.
LRESULT CALLBACK KeysToDialog(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    LRESULT result = winui::CallNextSubclass(hwnd, msg, wParam, lParam);
    if (msg == WM_GETDLGCODE && lParam) {
        const MSG& key = *reinterpret_cast<const MSG*>(lParam);
        if (key.message != WM_KEYDOWN && key.message != WM_CHAR) return result;
        // A read-only box always lets Tab through, and an editable one lets it through only while
        // Ctrl is up, so Ctrl+Tab types a tab.
        const bool readOnly = (GetWindowLongA(hwnd, GWL_STYLE) & ES_READONLY) != 0;
        const bool tab = key.wParam == VK_TAB && (readOnly || GetKeyState(VK_CONTROL) >= 0);
        // Clearing these flags makes the dialog manager handle the key as if it came from a
        // single-line edit.
        if (key.wParam == VK_ESCAPE || tab) result &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
    }
    return result;
}

}  // namespace

bool MultiLineEdit::Create(HWND parent, int id, const std::string& text, int x, int y, int width,
                           int height, bool readOnly, bool wordWrap) {
    // ES_WANTRETURN makes Enter start a new line instead of pressing the dialog's default button.
    DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN;
    // Without horizontal scrolling, the lines wrap at the box's width.
    if (!wordWrap) style |= ES_AUTOHSCROLL | WS_HSCROLL;
    if (readOnly) style |= ES_READONLY;
    if (!Edit::Create(parent, id, text, x, y, width, height, style)) return false;
    // The subclass goes on after creation, so it sees every later WM_GETDLGCODE.
    winui::InstallSubclass(Handle(), &KeysToDialog, 1, 0);
    return true;
}

int MultiLineEdit::LineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
void MultiLineEdit::ScrollToTop() { Send(WM_VSCROLL, SB_TOP); }

bool ListBox::Create(HWND parent, int id, int x, int y, int width, int height, DWORD style) {
    return CreateControl(parent, id, "LISTBOX", "", WS_TABSTOP | WS_VSCROLL | WS_BORDER | style, 0, x, y,
                         width, height);
}

// The returned index is where the string landed, which in a sorted list box can be anywhere; a
// negative value means LB_ERR.
int ListBox::Add(const std::string& text) {
    return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
void ListBox::Insert(int index, const std::string& text) {
    Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}
void ListBox::Remove(int index) { Send(LB_DELETESTRING, static_cast<WPARAM>(index)); }
void ListBox::Clear() { Send(LB_RESETCONTENT); }
int ListBox::Count() const { return static_cast<int>(Send(LB_GETCOUNT)); }

std::string ListBox::ItemText(int index) const {
    const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR || length < 0) return {};
    // The buffer has one more byte for the terminating NUL and is then cut to the length
    // LB_GETTEXT reports.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got = Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

int ListBox::SelectedIndex() const {
    const LRESULT index = Send(LB_GETCURSEL);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}
void ListBox::SetSelectedIndex(int index) { Send(LB_SETCURSEL, static_cast<WPARAM>(index)); }

int ListBox::FindExact(const std::string& text) const {
    // A start of -1 searches the whole list from the top; the match ignores case.
    const LRESULT index = Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

bool ListBox::OnCommand(int code) {
    // LBN_SELCHANGE and LBN_DBLCLK arrive only when the list box has LBS_NOTIFY.
    if (code == LBN_SELCHANGE && onChange) {
        onChange();
        return true;
    }
    if (code == LBN_DBLCLK && onDoubleClick) {
        onDoubleClick();
        return true;
    }
    return false;
}

bool ComboBox::Create(HWND parent, int id, int x, int y, int width, int dropHeight,
                      DWORD style) {
    // The height is that of the control with its list dropped down, not of the closed box.
    return CreateControl(parent, id, "COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | style, 0, x, y,
                         width, dropHeight);
}

int ComboBox::Add(const std::string& text) {
    return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void ComboBox::Clear() { Send(CB_RESETCONTENT); }
int ComboBox::Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }

void ComboBox::FitDropDownWidth() {
    HDC dc = GetDC(Handle());
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(Send(WM_GETFONT)));
    int widest = 0;
    for (int i = 0, n = Count(); i < n; ++i) {
        const std::string text = ItemText(i);
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    // Room for the list's scroll bar and the item margins.
    Send(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + GetSystemMetrics(SM_CXVSCROLL) + 8));
}

std::string ComboBox::ItemText(int index) const {
    LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR || length < 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    LRESULT got = Send(CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(buffer.data()));
    // A failed read gives an empty string, just as a bad index does.
    if (got == CB_ERR || got < 0) return {};
    return std::string(buffer.data(), static_cast<size_t>(got));
}

int ComboBox::SelectedIndex() const {
    LRESULT index = Send(CB_GETCURSEL);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

void ComboBox::SetSelectedIndex(int index) { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }

std::string ComboBox::SelectedText() const {
    int index = SelectedIndex();
    return index < 0 ? std::string() : ItemText(index);
}

int ComboBox::FindExact(const std::string& text) const {
    LRESULT index = Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(text.c_str()));
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

bool ComboBox::OnCommand(int code) {
    if (code != CBN_SELCHANGE || !onChange) return false;
    onChange();
    return true;
}

// --- UpDown, ProgressBar ---

bool UpDown::Create(HWND parent, int id, int x, int y, int width, int height, HWND buddy) {
    DWORD style = UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    // With a buddy, the arrows write their position into the buddy's text and sit against its
    // right edge.
    if (buddy) style |= UDS_SETBUDDYINT | UDS_ALIGNRIGHT;
    if (!CreateControl(parent, id, UPDOWN_CLASSA, "", style, 0, x, y, width, height)) return false;
    if (buddy) Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy));
    return true;
}

void UpDown::SetRange(int minimum, int maximum) {
    // The 32-bit range message lets the range use the whole int range.
    Send(UDM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
}

void UpDown::SetPosition(int position) { Send(UDM_SETPOS32, 0, static_cast<LPARAM>(position)); }

int UpDown::Position() const { return static_cast<int>(Send(UDM_GETPOS32)); }

bool UpDown::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code != UDN_DELTAPOS || !onChanging) return false;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    // iPos is the position before the change and iDelta is the proposed step. When onChanging
    // returns false, the nonzero result cancels the change, so the position stays at iPos.
    result = onChanging(change.iPos, change.iDelta) ? 0 : 1;
    return true;
}

bool ScrollBar::Create(HWND parent, int id, bool horizontal, int x, int y, int width, int height) {
    return CreateControl(parent, id, "SCROLLBAR", "", horizontal ? SBS_HORZ : SBS_VERT, 0, x, y, width, height);
}

void ScrollBar::SetState(int minimum, int maximum, int pageSize, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = minimum;
    info.nMax = maximum;
    // A negative page size is sent as 0.
    info.nPage = static_cast<UINT>(pageSize > 0 ? pageSize : 0);
    info.nPos = position;
    SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
    // position_ keeps the value exactly as set, even when the control clamps the thumb it shows.
    position_ = position;
}

void ScrollBar::SetChanges(int small, int large) {
    // small and large are the steps for the line arrows and for page clicks in the track.
    small_ = small;
    large_ = large;
}

// This reads the thumb from the control, which can differ from position_ after SetState with a
// value outside the range.
int ScrollBar::Position() const { return GetScrollPos(Handle(), SB_CTL); }

int ScrollBar::Maximum() const {
    int minimum = 0, maximum = 0;
    GetScrollRange(Handle(), SB_CTL, &minimum, &maximum);
    return maximum;
}

int ScrollBar::PageSize() const {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE;
    GetScrollInfo(Handle(), SB_CTL, &info);
    return static_cast<int>(info.nPage);
}

bool ScrollBar::OnScroll(int code, int thumb) {
    // Steps go from the position as set, not from where the control could
    // show the thumb: a position beyond the range would otherwise jump back
    // into it on the first click.
    int position = position_;
    bool step = true;
    switch (code) {
        case SB_LINEUP: position -= small_; break;
        case SB_LINEDOWN: position += small_; break;
        case SB_PAGEUP: position -= large_; break;
        case SB_PAGEDOWN: position += large_; break;
        default: step = false; break;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(Handle(), SB_CTL, &info);
    // last is the highest position where a full page still fits. For example, a range of 0 to 100
    // with a page of 10 gives 100 - 9 = 91.
    const int last = info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
    switch (code) {
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = thumb; break;
        case SB_TOP: position = info.nMin; break;
        case SB_BOTTOM: position = last; break;
        default: break;  // SB_ENDSCROLL keeps the position
    }
    const bool keep = code == SB_ENDSCROLL || (step && unboundedSteps_);
    // With that range, a line step of 5 from 90 gives 95, which is clamped to 91 unless
    // unboundedSteps_ is set; max(last, nMin) keeps the bound valid when the page is larger than
    // the range.
    if (!keep) position = std::clamp(position, info.nMin, std::max(last, info.nMin));
    position_ = position;
    SetScrollPos(Handle(), SB_CTL, position, TRUE);
    // The callback gets the new position and whether this message ends the scroll.
    if (onScroll) onScroll(position, code == SB_ENDSCROLL);
    return true;
}

bool ProgressBar::Create(HWND parent, int id, int x, int y, int width, int height) {
    return CreateControl(parent, id, PROGRESS_CLASSA, "", 0, 0, x, y, width, height);
}

void ProgressBar::SetRange(int minimum, int maximum) {
    // The 32-bit range message lets the range use the whole int range.
    Send(PBM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
}

void ProgressBar::SetPosition(int position) { Send(PBM_SETPOS, static_cast<WPARAM>(position)); }
int ProgressBar::Position() const { return static_cast<int>(Send(PBM_GETPOS)); }
void ProgressBar::SetStep(int step) { Send(PBM_SETSTEP, static_cast<WPARAM>(step)); }
// A step past the maximum sends the bar back to its minimum and it fills again from there.
void ProgressBar::StepIt() { Send(PBM_STEPIT); }

}  // namespace winui
