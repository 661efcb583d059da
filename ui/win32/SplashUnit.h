// The splash window shown while the program starts.
#pragma once

#include <string>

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

}  // namespace orvalink
