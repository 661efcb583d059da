// The splash window shown while the program starts.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "base/Prompt.h"

#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"

namespace orvalink {

class TSplashF : public winui::Dialog {
public:
    // Creates the window and shows it without taking the focus.
    bool CreateAndShow();
    // Sets the progress label and repaints at once.
    void SetProgress(const std::string& text);
    std::string Progress() const { return label1_.Text(); }
    std::string DateLabel() const { return dateLabel_.Text(); }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;

private:
    winui::Font titleFont_;
    winui::Label title_, dateLabel_, label1_;  // label1_: the progress
};

// The program's message boxes while the splash may still show: the splash
// goes first, so no start-up message lies hidden behind it.
class TPromptAfterSplash : public IPrompt {
public:
    TPromptAfterSplash(IPrompt& inner, std::function<void()> hideSplash)
        : inner_(inner), hideSplash_(std::move(hideSplash)) {}
    PromptAnswer Show(PromptKind kind, PromptButtons buttons, const std::string& text) override {
        hideSplash_();
        return inner_.Show(kind, buttons, text);
    }
    PromptAnswer ShowWithHelp(PromptKind kind, PromptButtons buttons, const std::string& text,
                              int helpContext) override {
        hideSplash_();
        return inner_.ShowWithHelp(kind, buttons, text, helpContext);
    }

private:
    IPrompt& inner_;
    std::function<void()> hideSplash_;
};

}  // namespace orvalink
