/*
 * Opens a target through the shell's "open" verb for the Win32Shell interface. The request's
 * target, parameters and folder go to ShellExecuteA, its show mode becomes a show command, and a
 * failure code becomes a message for the caller.
 */
#include "winui/Shell.h"

#include <shellapi.h>

namespace winui {
namespace {

// Normal, and any value not listed, falls through to a normal window.
int ShowCommand(orvalink::ShellShow show) {
    switch (show) {
        case orvalink::ShellShow::Minimized: return SW_SHOWMINIMIZED;
        case orvalink::ShellShow::Maximized: return SW_SHOWMAXIMIZED;
        case orvalink::ShellShow::Hidden: return SW_HIDE;
        case orvalink::ShellShow::Normal: break;
    }
    return SW_SHOWNORMAL;
}

// ShellExecute's return values of 32 and below are errors; 0 shares the out-of-memory text, and
// the three DDE failures share one text.
const char* ErrorText(INT_PTR code) {
    switch (code) {
        case 0:
        case SE_ERR_OOM: return "Out of memory";
        case SE_ERR_FNF: return "File not found";
        case SE_ERR_PNF: return "Path not found";
        case SE_ERR_ACCESSDENIED: return "Access denied";
        case SE_ERR_NOASSOC: return "No application is associated with this file";
        case SE_ERR_ASSOCINCOMPLETE: return "The file association is incomplete";
        case SE_ERR_DDEBUSY:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDETIMEOUT: return "The application did not answer";
        case SE_ERR_SHARE: return "Sharing violation";
        case SE_ERR_DLLNOTFOUND: return "A library was not found";
        case ERROR_BAD_FORMAT: return "Not a valid program";
        default: return "The shell could not open it";
    }
}

}  // namespace

bool Win32Shell::Open(const orvalink::ShellRequest& request, std::string* error) {
    if (request.target.empty()) {
        if (error) *error = "Nothing to open";
        return false;
    }
    // Empty parameters and folder go as null, so the shell gets no arguments and no working
    // folder.
    HINSTANCE result = ShellExecuteA(owner_, "open", request.target.c_str(),
                                     request.parameters.empty() ? nullptr : request.parameters.c_str(),
                                     request.folder.empty() ? nullptr : request.folder.c_str(),
                                     ShowCommand(request.show));
    const auto code = reinterpret_cast<INT_PTR>(result);
    // Values above 32 mean success; SE_ERR_FNF (2), for example, gives "File not found".
    if (code > 32) return true;
    if (error) *error = ErrorText(code);
    return false;
}

}  // namespace winui
