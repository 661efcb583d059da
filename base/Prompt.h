// Message boxes as the core sees them: four kinds with fixed button sets.
// The Windows build shows real message boxes; tests script the answers.
#pragma once

#include <string>

namespace orvalink {

enum class PromptKind { Warning, Error, Information, Confirmation };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortIgnore };
enum class PromptAnswer { Ok, Cancel, Yes, No, Abort, Ignore };

class IPrompt {
public:
    virtual ~IPrompt() = default;
    virtual PromptAnswer Show(PromptKind kind, PromptButtons buttons, const std::string& text) = 0;
    // The same box with a Help button that opens the help file at a topic;
    // a prompt without help shows it without the button.
    virtual PromptAnswer ShowWithHelp(PromptKind kind, PromptButtons buttons, const std::string& text,
                                      int /*helpContext*/) {
        return Show(kind, buttons, text);
    }
};

}  // namespace orvalink
