// Base class of every window: the object pointer is stored at WM_NCCREATE and
// all messages go to one virtual handler. No exception ever leaves the window
// procedure (DWARF unwinding cannot cross user32 frames). Notifications of
// child controls bound to a winui::Control go to that control first. A
// top-level window keeps its focused control while another window is
// active and gives it back when it is activated again, as dialogs do.
#pragma once

#include <windows.h>

#include <string>

#include "winui/Module.h"

namespace winui {

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND Handle() const { return hwnd_; }

    // Registers the class (once) and creates the window.
    bool Create(const char* className, const std::string& caption, DWORD style, DWORD exStyle,
                int x, int y, int width, int height, HWND parent = nullptr, HMENU menu = nullptr);
    void Destroy();

    void SetCaption(const std::string& text);
    std::string Caption() const;
    // The smallest size a user may drag the window to; none by default.
    void SetMinimumTrackSize(int width, int height) {
        minTrack_ = {width, height};
    }

protected:
    // Handles one message. The default hands the common ones to the typed
    // handlers below and everything else (and what they leave) to
    // DefaultHandler; override it only for messages without a typed handler,
    // and end with Window::HandleMessage.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND not taken by a bound control: a menu item or accelerator
    // (control null) or a control's notification. True when handled.
    virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
    // WM_NOTIFY not taken by a bound control; true when handled.
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    // WM_SIZE with the new client size.
    virtual void OnSize(int /*width*/, int /*height*/) {}
    // WM_CLOSE: return false to keep the window (the default destroys it).
    virtual bool OnClose() { return true; }
    LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called when a handler threw; the message is then answered by default.
    virtual void OnHandlerError(const char* what);
    virtual void ConfigureClass(WNDCLASSEXA& wc);

private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // WM_ACTIVATE and WM_SETFOCUS of a top-level window: the control that
    // had the focus gets it back. True when the message is answered.
    bool KeepFocus(UINT msg, WPARAM wParam);
    HWND hwnd_ = nullptr;
    HWND savedFocus_ = nullptr;  // the child that had the focus when the window was deactivated
    POINT minTrack_{};
};

}  // namespace winui
