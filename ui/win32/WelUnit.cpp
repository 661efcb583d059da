#include "ui/win32/WelUnit.h"

#include "ui/win32/FormHelpers.h"

namespace orvalink {
namespace {
const char kWhatsNew[] =
    "What is new in this version:\r\n\r\n"
    "- Live data of VATSIM, IVAO and custom networks, with a random choice among the data servers\r\n"
    "- ATC overview by country and FIR, controller and pilot lists with details\r\n"
    "- Country, FIR and airport pages, and your own selection of controllers and flights\r\n"
    "- World map with coastlines, FIR sectors, airports, controllers and traffic\r\n"
    "- METAR and TAF reports decoded into plain language\r\n"
    "- Notifications when selected ATC positions open or close\r\n"
    "- Voice servers: channels and members, joining a channel in one click\r\n"
    "- FSUIPC link: aircraft position, COM1 tuning and messages in the simulator\r\n"
    "- The cockpit gauge shows the ATC list inside the simulator\r\n";
}

bool TWelF::CreateWindowFor(HWND owner) {
    closed_ = false;
    RECT rect{0, 0, 540, 500};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AdjustWindowRectEx(&rect, style, FALSE, WS_EX_DLGMODALFRAME);
    if (!Create("TWelF", "", style, WS_EX_DLGMODALFRAME, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                owner))
        return false;
    SetCaption("Welcome to Orvalink 2.02");
    CentreOnScreen(Handle());
    AddChild(Handle(), "STATIC", kWhatsNew, SS_LEFT, 0, 20, 20, 500, 400);
    AddChild(Handle(), "BUTTON", "Don't show again", BS_AUTOCHECKBOX | WS_TABSTOP, kCheckBox1Id, 20, 450, 200, 22);
    AddChild(Handle(), "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kOkId, 440, 448, 80, 26);
    return true;
}

void TWelF::ShowModal(HWND owner) {
    if (!Handle() && !CreateWindowFor(owner)) return;
    RunModal(Handle(), owner, [this] { return closed_; });
    Destroy();
}

void TWelF::Close() {
    dontShowAgain_ = IsDlgButtonChecked(Handle(), kCheckBox1Id) == BST_CHECKED;
    closed_ = true;
    ShowWindow(Handle(), SW_HIDE);
}

LRESULT TWelF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kOkId || LOWORD(wParam) == IDCANCEL) {
                Close();
                return 0;
            }
            break;
        case WM_CLOSE:
            Close();
            return 0;
    }
    return DefaultHandler(msg, wParam, lParam);
}

}  // namespace orvalink
