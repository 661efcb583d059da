#include "tests/support/win32/TextFit.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>
#include <utility>

namespace testsupport {
namespace {

std::string ClassOf(HWND control) {
    char name[64] = {};
    GetClassNameA(control, name, sizeof name);
    return name;
}

std::string TextOf(HWND control) {
    const int length = GetWindowTextLengthA(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(control, text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// An item of a combo or list box: lengthMessage and textMessage are the
// box's own (CB_GETLBTEXTLEN and CB_GETLBTEXT, or LB_...).
std::string ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    const int length = static_cast<int>(SendMessageA(control, lengthMessage, static_cast<WPARAM>(index), 0));
    if (length <= 0) return {};
    std::string item(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()));
    item.resize(std::strlen(item.c_str()));
    return item;
}

std::string Describe(HWND control) {
    std::ostringstream out;
    out << ClassOf(control) << " #" << GetDlgCtrlID(control);
    return out.str();
}

// Shown inside the window: the control and every parent up to the window
// carry WS_VISIBLE (the window itself may still be hidden).
bool ShownWithin(HWND control, HWND window) {
    for (HWND at = control; at && at != window; at = GetParent(at))
        if (!(GetWindowLongA(at, GWL_STYLE) & WS_VISIBLE)) return false;
    return true;
}

// Measures text as the control draws it, with its own font.
class Measure {
public:
    explicit Measure(HWND control) : control_(control), dc_(GetDC(control)) {
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        old_ = SelectObject(dc_, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc_, &metrics);
        averageChar_ = metrics.tmAveCharWidth;
        lineHeight_ = metrics.tmHeight;
    }
    ~Measure() {
        SelectObject(dc_, old_);
        ReleaseDC(control_, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    // One line: its width.
    SIZE Line(const std::string& text, UINT flags) const {
        RECT rect{0, 0, 0, 0};
        DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &rect, flags | DT_CALCRECT | DT_SINGLELINE);
        return SIZE{rect.right, rect.bottom};
    }
    // Wrapped into width: the size it takes (wider than width when a word
    // alone does not fit).
    SIZE Wrapped(const std::string& text, int width, UINT flags) const {
        RECT rect{0, 0, width, 0};
        DrawTextA(dc_, text.c_str(), static_cast<int>(text.size()), &rect, flags | DT_CALCRECT | DT_WORDBREAK);
        return SIZE{rect.right, rect.bottom};
    }
    int AverageChar() const { return averageChar_; }
    int LineHeight() const { return lineHeight_; }

private:
    HWND control_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
    int averageChar_ = 0;
    int lineHeight_ = 0;
};

// Of a control's items, the one that misses its room by most: one report
// per control.
struct WorstItem {
    std::string text;
    int needed = 0, room = 0;
    void Offer(const std::string& item, int itemNeeded, int itemRoom) {
        if (itemNeeded - itemRoom > needed - room) {
            text = item;
            needed = itemNeeded;
            room = itemRoom;
        }
    }
};

// A picture of width x height to draw into, 0x00RRGGBB pixels.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC Dc() const { return dc_; }
    bool Ready() const { return bits_ != nullptr; }
    std::uint32_t At(int x, int y) const {
        return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] &
               0xFFFFFF;
    }
    // The first and last columns from left on holding a pixel other than
    // background; {-1, -1} when there is none.
    std::pair<int, int> Ink(int left, std::uint32_t background) const {
        GdiFlush();
        int first = -1, last = -1;
        for (int x = std::max(left, 0); x < width_; ++x)
            for (int y = 0; y < height_; ++y)
                if (At(x, y) != background) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

class Checker {
public:
    Checker(HWND window, std::string name) : window_(window), name_(std::move(name)) {}

    void Check(HWND control) {
        const std::string kind = ClassOf(control);
        if (_stricmp(kind.c_str(), "Static") == 0) CheckStatic(control);
        else if (_stricmp(kind.c_str(), "Button") == 0) CheckButton(control);
        else if (_stricmp(kind.c_str(), "ComboBox") == 0) CheckCombo(control);
        else if (_stricmp(kind.c_str(), WC_LISTVIEWA) == 0) CheckList(control);
        else if (_stricmp(kind.c_str(), "ListBox") == 0) CheckListBox(control);
    }
    void CheckOverlaps(const std::vector<HWND>& controls);
    std::vector<TextFitProblem> Problems() { return std::move(problems_); }

private:
    void Report(HWND control, const std::string& text, int needed, int room, bool height = false) {
        problems_.push_back(TextFitProblem{name_, Describe(control), text, needed, room, height});
    }
    // A text in a box of width x height, wrapped or on one line.
    void Fit(HWND control, const Measure& measure, const std::string& text, int width, int height, bool wrap,
             UINT flags, int extra = 0) {
        if (wrap) {
            const SIZE size = measure.Wrapped(text, std::max(width - extra, 1), flags);
            if (size.cx + extra > width) Report(control, text, size.cx + extra, width);
            else if (size.cy > height) Report(control, text, size.cy, height, true);
        } else {
            const SIZE size = measure.Line(text, flags);
            if (size.cx + extra > width) Report(control, text, size.cx + extra, width);
            else if (size.cy > height + 2) Report(control, text, size.cy, height, true);
        }
    }
    void CheckEmbossedCaption(HWND control, const std::string& text, const RECT& client);
    void CheckStatic(HWND control);
    void CheckButton(HWND control);
    void CheckCombo(HWND control);
    void CheckList(HWND control);
    void CheckListBox(HWND control);
    void Report(HWND control, const WorstItem& worst) {
        if (!worst.text.empty()) Report(control, worst.text, worst.needed, worst.room);
    }

    HWND window_;
    std::string name_;
    std::vector<TextFitProblem> problems_;
};

void Checker::CheckStatic(HWND control) {
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const LONG type = style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
        return;  // pictures, frames, owner drawn
    // An ellipsis shortens what does not fit: still a text cut short.
    const std::string text = TextOf(control);
    if (text.empty()) return;
    RECT client{};
    GetClientRect(control, &client);
    Measure measure(control);
    UINT flags = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    const bool wrap = (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) && !(style & SS_CENTERIMAGE);
    Fit(control, measure, text, client.right, client.bottom, wrap, flags);
}

void Checker::CheckButton(HWND control) {
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const LONG type = style & BS_TYPEMASK;
    if (type == BS_OWNERDRAW || (style & (BS_BITMAP | BS_ICON))) return;
    const std::string text = TextOf(control);
    if (text.empty()) return;
    RECT client{};
    GetClientRect(control, &client);
    Measure measure(control);
    const bool wrap = (style & BS_MULTILINE) != 0;
    // Disabled captions are drawn embossed, one pixel further right.
    const int disabled = (style & WS_DISABLED) ? 1 : 0;
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        if (style & BS_PUSHLIKE) break;
        // The glyph, the gap of half a character after it and the focus
        // rectangle's pixel.
        const int glyph = GetSystemMetrics(SM_CXMENUCHECK) + measure.AverageChar() / 2 + 1 + disabled;
        Fit(control, measure, text, client.right, client.bottom, wrap, 0, glyph);
        if (disabled && !wrap) CheckEmbossedCaption(control, text, client);
        return;
    }
    case BS_GROUPBOX: {
        // The caption sits on the frame, inset from both sides.
        const SIZE size = measure.Line(text, 0);
        const int room = client.right - 2 * measure.AverageChar();
        if (size.cx > room) Report(control, text, size.cx, room);
        return;
    }
    default:
        break;
    }
    // Push buttons: the 3D border and the focus rectangle on each side.
    const int border = 2 * (GetSystemMetrics(SM_CXEDGE) + 1) + disabled;
    Fit(control, measure, text, client.right - border, client.bottom - 2 * GetSystemMetrics(SM_CYEDGE), wrap, 0);
}

// A disabled button's caption is drawn embossed, and the system may clip
// it to less than it draws: the caption as the screen shows it must take as
// many columns as the same caption drawn embossed with nothing in its way.
void Checker::CheckEmbossedCaption(HWND control, const std::string& text, const RECT& client) {
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0) return;
    Canvas shown(width, height);
    Canvas whole(width * 2 + 40, height);
    if (!shown.Ready() || !whole.Ready()) return;
    // As the screen shows it: the control draws differently into a picture.
    if (!IsWindowVisible(control)) return;
    UpdateWindow(control);
    HDC screen = GetDC(control);
    BitBlt(shown.Dc(), 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ReleaseDC(control, screen);
    // The caption starts after the box; the last column is background.
    const std::uint32_t background = shown.At(width - 1, 0);
    const std::pair<int, int> drawn = shown.Ink(GetSystemMetrics(SM_CXMENUCHECK) + 1, background);
    // On the same background, so that the embossing's light copy counts.
    RECT all{0, 0, width * 2 + 40, height};
    HBRUSH fill = CreateSolidBrush(RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));
    FillRect(whole.Dc(), &all, fill);
    DeleteObject(fill);
    HGDIOBJ old = SelectObject(whole.Dc(), reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    DrawStateA(whole.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(text.c_str()),
               static_cast<WPARAM>(text.size()), 10, 0, width * 2, height, DST_PREFIXTEXT | DSS_DISABLED);
    SelectObject(whole.Dc(), old);
    const std::pair<int, int> full = whole.Ink(0, whole.At(0, 0));
    if (drawn.first < 0 || full.first < 0) return;
    const int drawnWidth = drawn.second - drawn.first + 1, fullWidth = full.second - full.first + 1;
    if (drawnWidth < fullWidth) Report(control, text, fullWidth, drawnWidth);
}

void Checker::CheckCombo(HWND control) {
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if ((style & 3) == CBS_SIMPLE) return;
    if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && !(style & CBS_HASSTRINGS)) return;
    const int count = static_cast<int>(SendMessageA(control, CB_GETCOUNT, 0, 0));
    if (count <= 0) return;
    RECT client{};
    GetClientRect(control, &client);
    Measure measure(control);
    // The box shows the choice beside its arrow button; the list drops at
    // least as wide as the box, with a scroll bar when it holds more than
    // fits.
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    const int boxRoom = client.right - arrow - 2 * GetSystemMetrics(SM_CXEDGE) - 2;
    const int dropped = static_cast<int>(SendMessageA(control, CB_GETDROPPEDWIDTH, 0, 0));
    const int listRoom = std::max<int>(dropped, client.right) - arrow - 4;
    const bool editable = (style & 3) == CBS_DROPDOWN;
    const bool widerList = dropped > client.right;
    const int current = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
    WorstItem worst;
    for (int i = 0; i < count; ++i) {
        const std::string item = ItemText(control, CB_GETLBTEXTLEN, CB_GETLBTEXT, i);
        if (item.empty()) continue;
        const int width = measure.Line(item, DT_NOPREFIX).cx;
        // Any choice of a drop-down list may stand in the box; an editable
        // box scrolls, so only its list must show the item whole.
        const bool inBox = !editable && (!widerList || i == current);
        worst.Offer(item, width, inBox ? boxRoom : listRoom);
    }
    Report(control, worst);
}

// Report lists: the first column, the one a row is known by, shows its
// texts whole.
void Checker::CheckList(HWND control) {
    if ((GetWindowLongA(control, GWL_STYLE) & LVS_TYPEMASK) != LVS_REPORT) return;
    const int count = std::min(static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0)), 1000);
    if (count <= 0) return;
    RECT label{};
    label.left = LVIR_LABEL;
    if (!SendMessageA(control, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label))) return;
    const int room = label.right - label.left;
    WorstItem worst;
    for (int i = 0; i < count; ++i) {
        char text[260] = {};
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(control, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        if (!text[0]) continue;
        // The label's margins on both sides.
        worst.Offer(text, static_cast<int>(SendMessageA(control, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text))) + 4,
                    room);
    }
    Report(control, worst);
}

// List boxes: every item whole in the box (beside its scroll bar, which the
// client area leaves out).
void Checker::CheckListBox(HWND control) {
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if ((style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS)) return;
    const int count = std::min(static_cast<int>(SendMessageA(control, LB_GETCOUNT, 0, 0)), 1000);
    if (count <= 0) return;
    RECT client{};
    GetClientRect(control, &client);
    const int room = client.right;
    Measure measure(control);
    WorstItem worst;
    for (int i = 0; i < count; ++i) {
        const std::string item = ItemText(control, LB_GETTEXTLEN, LB_GETTEXT, i);
        if (item.empty()) continue;
        // The item's margin of two pixels on each side.
        worst.Offer(item, measure.Line(item, DT_NOPREFIX | DT_EXPANDTABS).cx + 4, room);
    }
    Report(control, worst);
}

RECT RectIn(HWND control, HWND parent) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsGroupBox(HWND control) {
    return _stricmp(ClassOf(control).c_str(), "Button") == 0 &&
           (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsTextControl(HWND control) {
    const std::string kind = ClassOf(control);
    if (_stricmp(kind.c_str(), "Static") == 0) {
        const LONG type = GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK;
        return (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
                type == SS_LEFTNOWORDWRAP) &&
               GetWindowTextLengthA(control) > 0;
    }
    return (_stricmp(kind.c_str(), "Button") == 0 && !IsGroupBox(control)) ||
           _stricmp(kind.c_str(), "ComboBox") == 0 || _stricmp(kind.c_str(), "Edit") == 0;
}

bool AreBuddies(HWND a, HWND b) {
    auto buddyOf = [](HWND control) {
        return _stricmp(ClassOf(control).c_str(), UPDOWN_CLASSA) == 0
                   ? reinterpret_cast<HWND>(SendMessageA(control, UDM_GETBUDDY, 0, 0))
                   : nullptr;
    };
    return buddyOf(a) == b || buddyOf(b) == a;
}

// Controls over a text, and controls across a group box's frame.
void Checker::CheckOverlaps(const std::vector<HWND>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        HWND a = controls[i];
        HWND parent = GetParent(a);
        const RECT ra = RectIn(a, parent);
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            HWND b = controls[j];
            if (GetParent(b) != parent) continue;
            const RECT rb = RectIn(b, parent);
            RECT common{};
            if (!IntersectRect(&common, &ra, &rb)) continue;
            const bool groupA = IsGroupBox(a), groupB = IsGroupBox(b);
            if (groupA || groupB) {
                HWND group = groupA ? a : b;
                HWND other = groupA ? b : a;
                if (IsGroupBox(other)) continue;
                const RECT frame = groupA ? ra : rb;
                const RECT inside = groupA ? rb : ra;
                Measure measure(group);
                const int lineY = frame.top + measure.LineHeight() / 2;
                const bool within = inside.left > frame.left && inside.right < frame.right &&
                                    inside.top > lineY && inside.bottom < frame.bottom;
                if (!within)
                    problems_.push_back(TextFitProblem{name_, Describe(other) + " across group box " + Describe(group),
                                                       TextOf(other), 0, 0, false});
                continue;
            }
            // Any control paints its own box, empty or not: one lying over
            // another's text hides part of it, whichever is drawn last. An
            // up-down control sits on its buddy's edge by design.
            if ((IsTextControl(a) || IsTextControl(b)) && !AreBuddies(a, b))
                problems_.push_back(TextFitProblem{name_, Describe(a) + " over " + Describe(b),
                                                   TextOf(a) + " | " + TextOf(b), 0, 0, false});
        }
    }
}

struct Walk {
    HWND window;
    std::vector<HWND> shown;
};

BOOL CALLBACK Collect(HWND control, LPARAM param) {
    auto* walk = reinterpret_cast<Walk*>(param);
    if (ShownWithin(control, walk->window)) walk->shown.push_back(control);
    return TRUE;
}

}  // namespace

std::string TextFitProblem::Describe() const {
    std::ostringstream out;
    out << window << ": " << control << " \"" << text << "\"";
    if (needed || room) out << " needs " << needed << " px " << (height ? "high" : "wide") << ", has " << room;
    else out << " overlaps";
    return out.str();
}

std::vector<TextFitProblem> FindCutTexts(HWND window, const std::string& name) {
    Walk walk{window, {}};
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&walk));
    Checker checker(window, name);
    for (HWND control : walk.shown) checker.Check(control);
    checker.CheckOverlaps(walk.shown);
    return checker.Problems();
}

namespace {

bool IsSwitch(HWND control) {
    if (_stricmp(ClassOf(control).c_str(), "Button") != 0) return false;
    const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsRadio(HWND control) {
    const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

std::vector<bool> EnabledStates(const std::vector<HWND>& controls) {
    std::vector<bool> states;
    for (HWND control : controls) states.push_back(IsWindowEnabled(control) != FALSE);
    return states;
}

std::vector<LRESULT> CheckStates(const std::vector<HWND>& controls) {
    std::vector<LRESULT> states;
    for (HWND control : controls) states.push_back(IsSwitch(control) ? SendMessageA(control, BM_GETCHECK, 0, 0) : 0);
    return states;
}

// Clicks the switches back to the checks they had: the radio buttons that
// were checked, then the check boxes that changed.
void RestoreChecks(const std::vector<HWND>& controls, const std::vector<LRESULT>& checks) {
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < controls.size(); ++i) {
            HWND control = controls[i];
            if (!IsSwitch(control) || IsRadio(control) != (pass == 0)) continue;
            const LRESULT now = SendMessageA(control, BM_GETCHECK, 0, 0);
            if (now == checks[i] || (pass == 0 && checks[i] != BST_CHECKED)) continue;
            SendMessageA(control, BM_CLICK, 0, 0);
        }
}

void Append(std::vector<TextFitProblem>& to, std::vector<TextFitProblem> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<TextFitProblem> FindCutTextsInEveryState(HWND window, const std::string& name) {
    std::vector<TextFitProblem> problems = FindCutTexts(window, name);
    Walk walk{window, {}};
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&walk));
    for (HWND control : walk.shown) {
        if (!IsSwitch(control) || !IsWindowEnabled(control)) continue;
        const std::vector<bool> enabled = EnabledStates(walk.shown);
        const std::vector<LRESULT> checks = CheckStates(walk.shown);
        SendMessageA(control, BM_CLICK, 0, 0);
        const bool switches = EnabledStates(walk.shown) != enabled;
        const std::string caption = "\"" + TextOf(control) + "\"";
        if (switches) Append(problems, FindCutTexts(window, name + ", " + caption + " clicked"));
        RestoreChecks(walk.shown, checks);
        if (switches) Append(problems, FindCutTexts(window, name + ", " + caption + " clicked back"));
    }
    return problems;
}

bool SaveWindowPicture(HWND window, const std::string& path) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    SelectObject(memory, old);
    const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(height);
    bool written = false;
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out != INVALID_HANDLE_VALUE) {
        DWORD done = 0;
        written = WriteFile(out, &file, sizeof file, &done, nullptr) &&
                  WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &done, nullptr) &&
                  WriteFile(out, bits, stride * static_cast<DWORD>(height), &done, nullptr);
        CloseHandle(out);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

}  // namespace testsupport
