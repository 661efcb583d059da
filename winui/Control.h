// Typed wrappers over the standard and common controls. A control object is
// tied to its window through a table of the process until the window goes
// (the object then has no window), so the parent's window or dialog
// procedure hands WM_COMMAND, WM_NOTIFY and WM_SETCURSOR of the control back
// to it (Control::Reflect); events are plain callbacks, run inside the
// parent's exception guard.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

namespace winui {

// Registers the common control classes once.
void InitCommonControlClasses();

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    HWND Handle() const { return hwnd_; }
    int Id() const;
    // Binds the object to an existing control (one from a dialog template).
    void Attach(HWND control);
    void Attach(HWND dialog, int id) { Attach(GetDlgItem(dialog, id)); }

    void SetText(const std::string& text);
    std::string Text() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void SetVisible(bool visible);
    bool Visible() const;
    void SetBounds(int x, int y, int width, int height);
    RECT Bounds() const;  // in the parent's client coordinates
    void SetFont(HFONT font);
    // Width of text on one line in the control's font, in pixels.
    int TextWidth(const std::string& text) const;
    // Tool tip over the control (CR or LF break lines); shown while enabled.
    void SetHint(const std::string& text);
    std::string Hint() const;  // as the tool tip holds it
    void SetHintEnabled(bool enabled);
    bool HintEnabled() const { return hintEnabled_; }

    // The cursor shown over the control; nullptr gives the class cursor.
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
    HCURSOR Cursor() const { return cursor_; }

    // Called by parent window procedures: gives the message to the control it
    // comes from; true when the control handled it (result is then the answer).
    static bool Reflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    static Control* FromHandle(HWND control);

protected:
    bool CreateControl(HWND parent, int id, const char* className, const std::string& text,
                       DWORD style, DWORD exStyle, int x, int y, int width, int height);
    virtual bool OnCommand(int /*code*/) { return false; }
    // Controls that send several command ids (tool bars) override this one.
    virtual bool OnCommandId(int /*id*/, int code) { return OnCommand(code); }
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    // WM_HSCROLL or WM_VSCROLL from a scroll bar control: its code and thumb position.
    virtual bool OnScroll(int /*code*/, int /*thumb*/) { return false; }
    // WM_DRAWITEM of an owner-drawn control.
    virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(hwnd_, msg, wParam, lParam);
    }

private:
    static LRESULT CALLBACK ForgetAtDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR data);
    void Detach();
    void AddTool();
    void RemoveTool();
    HWND hwnd_ = nullptr;
    bool owned_ = false;  // created by CreateControl, destroyed with the object
    HCURSOR cursor_ = nullptr;
    HWND tooltip_ = nullptr;     // the shared tool tip that holds the control's tool
    HWND toolParent_ = nullptr;  // the window the tool was added for
    std::string hint_;
    bool hintEnabled_ = true;
};

class Button : public Control {
public:
    bool Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                int height, DWORD style = BS_PUSHBUTTON);
    void Click() { Send(BM_CLICK); }
    std::function<void()> onClick;

protected:
    bool OnCommand(int code) override;
};

// A push button that shows a picture of an image list left of its caption
// (drawn by the button itself, so it needs no newer common controls).
class GlyphButton : public Button {
public:
    bool Create(HWND parent, int id, const std::string& caption, int x, int y, int width, int height);
    // The image list stays the caller's; index -1 shows the caption alone.
    void SetGlyph(HIMAGELIST images, int index);
    int Glyph() const { return glyph_; }

protected:
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

private:
    HIMAGELIST images_ = nullptr;
    int glyph_ = -1;
};

class CheckBox : public Button {
public:
    bool Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                int height);
    bool Checked() const;
    void SetChecked(bool checked);
};

// One choice of a group: the first button of a group has WS_GROUP (set
// firstOfGroup), and checking one unchecks the others of its group.
class RadioButton : public CheckBox {
public:
    bool Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                int height, bool firstOfGroup = false);
};

// The frame and caption around a group of controls.
class GroupBox : public Control {
public:
    bool Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                int height);
};

// Static text; with SS_NOTIFY in its style it reports clicks.
class Label : public Control {
public:
    bool Create(HWND parent, int id, const std::string& caption, int x, int y, int width,
                int height, DWORD style = SS_LEFT);
    // Shows a bitmap (SS_BITMAP labels); the caller keeps the bitmap alive.
    void SetBitmap(HBITMAP bitmap);
    std::function<void()> onClick;

protected:
    bool OnCommand(int code) override;
};

class Edit : public Control {
public:
    bool Create(HWND parent, int id, const std::string& text, int x, int y, int width,
                int height, DWORD style = ES_AUTOHSCROLL);
    void SetReadOnly(bool readOnly);
    void SetMaxLength(int length);
    std::function<void()> onChange;

protected:
    bool OnCommand(int code) override;
};

// A multi-line edit with scroll bars; lines are broken by CR LF.
class MultiLineEdit : public Edit {
public:
    bool Create(HWND parent, int id, const std::string& text, int x, int y, int width,
                int height, bool readOnly = false, bool wordWrap = true);
    int LineCount() const;
    void ScrollToTop();
};

// A list of texts; one selection (LBS_EXTENDEDSEL and the like are not used).
class ListBox : public Control {
public:
    bool Create(HWND parent, int id, int x, int y, int width, int height,
                DWORD style = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    int Add(const std::string& text);
    void Insert(int index, const std::string& text);
    void Remove(int index);
    void Clear();
    int Count() const;
    std::string ItemText(int index) const;
    int SelectedIndex() const;  // -1 when nothing is selected
    void SetSelectedIndex(int index);
    // Exact (case-insensitive, as the control compares) match, -1 when absent.
    int FindExact(const std::string& text) const;
    std::function<void()> onChange;       // the selection moved
    std::function<void()> onDoubleClick;  // an item was double-clicked

protected:
    bool OnCommand(int code) override;
};

// A drop-down list by default; CBS_DROPDOWN gives an editable one.
class ComboBox : public Control {
public:
    bool Create(HWND parent, int id, int x, int y, int width, int dropHeight,
                DWORD style = CBS_DROPDOWNLIST);
    int Add(const std::string& text);
    void Clear();
    int Count() const;
    std::string ItemText(int index) const;
    int SelectedIndex() const;  // -1 when nothing is selected
    void SetSelectedIndex(int index);
    std::string SelectedText() const;  // empty when nothing is selected
    // Exact (case-insensitive, as the control compares) match, -1 when absent.
    int FindExact(const std::string& text) const;
    // Lets the drop-down list grow past the box so its widest item shows
    // whole; call after filling.
    void FitDropDownWidth();
    std::function<void()> onChange;  // the user picked another entry

protected:
    bool OnCommand(int code) override;
};

class UpDown : public Control {
public:
    bool Create(HWND parent, int id, int x, int y, int width, int height, HWND buddy = nullptr);
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    int Position() const;
    // Before the position moves by delta: return false to keep it.
    std::function<bool(int position, int delta)> onChanging;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
};

// A scroll bar control. The arrows move by the small change and the track
// by the large change, as the owner sets them; dragging follows the thumb.
class ScrollBar : public Control {
public:
    bool Create(HWND parent, int id, bool horizontal, int x, int y, int width, int height);
    // Range, page and position at once. The control shows the thumb within
    // the range the page leaves; the position itself is kept as given, so
    // the arrows and the page areas step from it.
    void SetState(int minimum, int maximum, int pageSize, int position);
    void SetChanges(int small, int large);
    // Where the thumb shows.
    int Position() const;
    int Maximum() const;
    int PageSize() const;
    // Steps of the arrows and page areas go beyond the range (the owner wraps
    // what the bar stands for, as a map does at the date line); off by default.
    void SetUnboundedSteps(bool unbounded) { unboundedSteps_ = unbounded; }
    // After the position moved: the new position and whether this was the
    // scroll's final event (SB_ENDSCROLL).
    std::function<void(int position, bool endOfScroll)> onScroll;

protected:
    bool OnScroll(int code, int thumb) override;

private:
    int small_ = 1;
    int large_ = 1;
    int position_ = 0;  // the last position set or reported
    bool unboundedSteps_ = false;
};

class ProgressBar : public Control {
public:
    bool Create(HWND parent, int id, int x, int y, int width, int height);
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    int Position() const;
    void SetStep(int step);
    void StepIt();
};

}  // namespace winui
