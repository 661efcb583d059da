// "Ping Parameters": tries, packet size, time-out and the two colour
// thresholds of the response times. The values go back to the caller only
// on OK, brought into what the echo layer accepts; nothing is written here.
#pragma once

#include <string>

#include "base/Help.h"
#include "base/Prompt.h"
#include "ui/ServersPage.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Panel.h"

namespace orvalink {

class TPingF : public winui::Dialog {
public:
    enum : int { kTriesEId = 400, kTriesUdId, kSizeEId, kTimeOutEId, kEdit1Id, kRangeE1Id, kRangeE1aId, kRangeE2Id,
                 kRangeE2aId, kDefButtonId, kHelpId };

    TPingF(IPrompt& prompt, IHelp& help, const TPingParameters& params);
    const TPingParameters& Params() const { return params_; }

    // Handlers, also driven by tests.
    void TriesEChange();
    void TimeOutEChange(winui::Edit& edit);
    void DefButtonClick();
    // True when the values were taken and the dialog ended with OK.
    bool OKButtonClick();

    winui::Edit& TriesE() { return triesE_; }
    winui::Edit& SizeE() { return sizeE_; }
    winui::Edit& TimeOutE() { return timeOutE_; }
    winui::Edit& RangeE1() { return rangeE1_; }
    winui::Edit& RangeE2() { return rangeE2_; }
    std::string RangeE1a() const { return rangeE1a_.Text(); }
    std::string RangeE2a() const { return rangeE2a_.Text(); }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    // F1: the dialog's help topic.
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void ShowHelp();

    IPrompt& prompt_;
    IHelp& help_;
    TPingParameters params_;
    bool filtering_ = false;  // an edit's text is being cleaned
    winui::Label labels_[9];
    winui::Edit triesE_, sizeE_, timeOutE_, edit1_, rangeE1_, rangeE1a_, rangeE2_, rangeE2a_;
    winui::UpDown triesUd_;
    winui::Panel samples_[3];
    winui::Button okButton_, cancelButton_, defButton_, helpButton_;
};

}  // namespace orvalink
