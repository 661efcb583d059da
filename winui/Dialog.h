// Base class of dialog windows, made from an in-memory template (or a dialog
// resource) and run modally through the one message pump: the owner is
// disabled, Tab, Enter and Esc work as in any dialog (each run of radio
// buttons one group and one Tab stop), and when the program
// closes the dialog ends with IDCANCEL instead of keeping a loop alive over
// freed state. No exception leaves the dialog procedure.
#pragma once

#include <windows.h>

#include <string>

namespace winui {

class Dialog {
public:
    Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog();

    HWND Handle() const { return hwnd_; }
    std::string Caption() const;

    // Shows the dialog and returns the value given to End (IDCANCEL when the
    // program closes meanwhile, -1 when the dialog cannot be created or is
    // already running). A dialog made with CreateModeless is shown as it is;
    // otherwise it is created now. The window is destroyed afterwards unless
    // keepWindow is set (a dialog created once and asked again and again).
    INT_PTR RunModal(HWND owner, bool keepWindow = false);
    // Creates the dialog without waiting for it (hidden; Show it). The focus
    // stays where it is until the dialog shows.
    bool CreateModeless(HWND owner);
    // The same unless the window exists already: for a window made when it
    // is first used.
    bool EnsureModeless(HWND owner);
    void Show();
    // Shown on top of the others without taking the keys from the window
    // the user types in, as a notification is; a click gives it them.
    void ShowInactive();
    void Destroy();

    // Ends the modal run with the given result (a modeless dialog is hidden).
    void End(INT_PTR result);
    bool Ended() const { return ended_; }
    INT_PTR Result() const { return result_; }

protected:
    struct Layout {
        std::string caption;
        int clientWidth = 300;   // pixels
        int clientHeight = 200;  // pixels
        DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        DWORD exStyle = WS_EX_DLGMODALFRAME;
        bool outerSize = false;          // the size is the whole window's, frame included
        const char* resource = nullptr;  // a dialog resource instead of the size above
        bool centreOnScreen = false;     // else over the owner
    };
    virtual Layout GetLayout() const = 0;
    // Centres the window again as the layout says (over the owner, or on
    // the screen), for a dialog kept and shown again.
    void Recentre() { PlaceWindow(GetLayout()); }

    // WM_INITDIALOG, after the caption and size are set: create or bind the
    // controls here. Return false when it has set the focus itself.
    virtual bool OnInit() { return true; }
    // Commands of controls not bound to a winui::Control (or whose event is
    // not set). The default ends the dialog on IDOK and IDCANCEL.
    virtual bool OnCommand(int id, int code);
    // WM_NOTIFY of controls not bound to a winui::Control; true when handled
    // (result is then the answer).
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    // The client area's new size.
    virtual void OnSize(int /*width*/, int /*height*/) {}
    // The close box or Alt+F4: return false to keep the dialog open (the
    // default ends it with IDCANCEL).
    virtual bool OnClose() { return true; }
    // A key pressed in the dialog, before the dialog manager moves the
    // focus or presses a button with it: true when used.
    virtual bool OnDialogKey(const MSG& /*key*/) { return false; }
    // Any other message; true when handled (result is the dialog's answer).
    virtual bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result);
    // A handler threw; the dialog goes on.
    virtual void OnHandlerError(const char* what);

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR DialogProc(UINT msg, WPARAM wParam, LPARAM lParam);
    bool CreateWindowFromLayout(HWND owner);
    void PlaceWindow(const Layout& layout);

    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    bool ended_ = false;
    bool modal_ = false;
    bool madeHidden_ = false;  // CreateModeless runs: no focus for the new window
    INT_PTR result_ = IDCANCEL;
};

}  // namespace winui
