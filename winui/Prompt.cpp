#include "winui/Prompt.h"

namespace winui {
namespace {
std::string& TitleStore() {
    static std::string title;
    return title;
}
}  // namespace

void SetApplicationTitle(const std::string& title) { TitleStore() = title; }
const std::string& ApplicationTitle() { return TitleStore(); }

orvalink::PromptAnswer Win32Prompt::Show(orvalink::PromptKind kind,
                                         orvalink::PromptButtons buttons,
                                         const std::string& text) {
    using orvalink::PromptAnswer;
    using orvalink::PromptButtons;
    using orvalink::PromptKind;
    UINT flags = MB_TASKMODAL;
    switch (kind) {
        case PromptKind::Warning: flags |= MB_ICONWARNING; break;
        case PromptKind::Error: flags |= MB_ICONERROR; break;
        case PromptKind::Information: flags |= MB_ICONINFORMATION; break;
        case PromptKind::Confirmation: flags |= MB_ICONQUESTION; break;
    }
    switch (buttons) {
        case PromptButtons::Ok: flags |= MB_OK; break;
        case PromptButtons::OkCancel: flags |= MB_OKCANCEL; break;
        case PromptButtons::YesNo: flags |= MB_YESNO; break;
        case PromptButtons::YesNoCancel: flags |= MB_YESNOCANCEL; break;
        // No stock Abort/Ignore box: Retry stands for Abort until a custom one exists.
        case PromptButtons::AbortIgnore: flags |= MB_ABORTRETRYIGNORE; break;
    }
    int answer = MessageBoxA(owner_, text.c_str(), ApplicationTitle().c_str(), flags);
    switch (answer) {
        case IDYES: return PromptAnswer::Yes;
        case IDNO: return PromptAnswer::No;
        case IDCANCEL: return PromptAnswer::Cancel;
        case IDABORT: return PromptAnswer::Abort;
        case IDRETRY: return PromptAnswer::Abort;
        case IDIGNORE: return PromptAnswer::Ignore;
        default: return PromptAnswer::Ok;
    }
}

}  // namespace winui
