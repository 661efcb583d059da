// Base class of every window: the object pointer is stored at WM_NCCREATE and
// all messages go to one virtual handler. No exception ever leaves the window
// procedure (DWARF unwinding cannot cross user32 frames). Notifications of
// child controls bound to a winui::Control go to that control first.
#pragma once

#include <windows.h>

#include <string>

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

protected:
    // Handles one message; return DefaultHandler(...) for what is not handled.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called when a handler threw; the message is then answered by default.
    virtual void OnHandlerError(const char* what);
    virtual void ConfigureClass(WNDCLASSEXA& wc);

private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};

// Class instance of the program (or of the DLL it runs in).
HINSTANCE ModuleInstance();

}  // namespace winui
