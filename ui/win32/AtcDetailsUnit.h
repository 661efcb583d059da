// "ATC Details": a controller's name, time logged, server and member id,
// the ATIS with its age and the voice server and channel named in it, with
// Refresh and Join. Created once, stays on top, shown and hidden. Opened
// beside its list it leaves the keys there; F6 gives them to it and back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Help.h"
#include "base/Shell.h"
#include "ui/AtcDetails.h"
#include "ui/VoiceJoin.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"

namespace orvalink {

class TAtcDetailsF : public winui::Dialog {
public:
    // help: F1 and the help button open its topic 20.
    TAtcDetailsF(IShell* shell, IVoiceJoin* voice, IHelp& help) : shell_(shell), voice_(voice), help_(help) {}
    // Fills and shows the window; refreshEnabled: the ATIS refresh button.
    void ShowController(const TAtcDetailsTexts& texts, const std::string& memberPageUrl, bool refreshEnabled);
    void SetAtisLines(const std::vector<std::string>& lines);
    std::vector<std::string> AtisLines() const;
    void SetRefreshEnabled(bool enabled);
    // Kept for a window made later: the label follows each load.
    void SetRefreshLabel(const std::string& text) {
        refreshLabel_ = text;
        atisRefreshLbl_.SetText(text);
    }
    void Hide();
    bool IsVisible() const;
    // The controller on show, kept apart from the caption.
    const std::string& Callsign() const { return callsign_; }
    const std::string& AtisAgo() const { return atisAgo_; }
    winui::Button& RefreshAtisBtn() { return refreshAtisBtn_; }
    winui::Button& RWJoinBtn() { return rwJoinBtn_; }
    std::string LabelText(int id) const;
    void NameLblClick();
    // The font the name is drawn with (underlined as a link).
    HFONT NameFont() const { return reinterpret_cast<HFONT>(SendMessageA(nameLbl_.Handle(), WM_GETFONT, 0, 0)); }

    std::function<void(const std::string& callsign)> onRefresh;
    std::function<void()> onHidden;
    // Esc while an activity runs aborts it instead of hiding the window.
    std::function<bool()> onEscape;
    // F6 in the window, or the window hidden while it has the keys: the
    // keys go back where they came from.
    std::function<void()> onLeave;

    enum : int {
        kNameLblId = 401, kTimeLoggedLblId, kSrvrId, kPidId, kAtisTimeLblId, kAtisAgoLblId, kAtisRefreshLblId,
        kAtisMId, kRefreshAtisBtnId, kRwServerLblId, kRwChannelLblId, kRWJoinBtnId, kBitBtn1Id,
    };

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool OnDialogKey(const MSG& key) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void ShowHelp();

    IShell* shell_;  // none: links do nothing
    IVoiceJoin* voice_;
    IHelp& help_;
    winui::Label nameLbl_, timeLoggedLbl_, srvr_, pid_, atisTimeLbl_, atisAgoLbl_, atisRefreshLbl_;
    std::string refreshLabel_;
    winui::Label rwServerLbl_, rwChannelLbl_;
    winui::GroupBox atisGB_, voiceGB_;
    winui::MultiLineEdit atisM_;
    winui::Button refreshAtisBtn_, rwJoinBtn_, bitBtn1_;
    winui::Font linkFont_;
    std::string callsign_, memberPageUrl_, voiceText_, atisAgo_;
    int memberTag_ = 0;
    bool nameIsLink_ = false;
};

}  // namespace orvalink
