/*
 * A tool window that shows one controller at a time. ShowController fills it and places it at the
 * bottom right, and it never takes the keyboard from the list beside it. Refresh goes out through
 * onRefresh, Join through the voice joiner, and Help or F1 through the help service. F6, or a hide
 * while the window holds the keys, hands them back through onLeave, and onHidden reports each real
 * hide. Clicking a plain label or the background hides the window; clicking the name opens the
 * member page when the name is a link.
 */
#include "ui/win32/AtcDetailsUnit.h"

#include <algorithm>

#include "base/TextUtils.h"
#include "winui/OneStepRefill.h"

namespace orvalink {

winui::Dialog::Layout TAtcDetailsF::GetLayout() const {
    Layout layout;
    layout.caption = "ATC Details";
    layout.clientWidth = 360;
    layout.clientHeight = 362;
    // Shown beside its list, it never takes the keys from it: not when
    // made, not when shown, not when a window manager offers it the focus.
    layout.exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    return layout;
}

bool TAtcDetailsF::OnInit() {
    const HWND h = Handle();
    nameLbl_.Create(h, kNameLblId, "", 10, 8, 240, 18, SS_LEFT | SS_NOTIFY);
    nameLbl_.onClick = [this] { NameLblClick(); };
    timeLoggedLbl_.Create(h, kTimeLoggedLblId, "", 255, 8, 100, 18, SS_LEFT | SS_NOTIFY);
    srvr_.Create(h, kSrvrId, "", 10, 28, 220, 18, SS_LEFT | SS_NOTIFY);
    pid_.Create(h, kPidId, "", 235, 28, 120, 18, SS_LEFT | SS_NOTIFY);
    atisGB_.Create(h, 0, "ATIS", 5, 50, 350, 190);
    atisTimeLbl_.Create(h, kAtisTimeLblId, "", 12, 68, 130, 18, SS_LEFT | SS_NOTIFY);
    atisAgoLbl_.Create(h, kAtisAgoLblId, "", 145, 68, 80, 18, SS_LEFT | SS_NOTIFY);
    refreshAtisBtn_.Create(h, kRefreshAtisBtnId, "Refresh", 270, 64, 78, 24);
    atisM_.Create(h, kAtisMId, "", 12, 92, 336, 120, true);
    atisRefreshLbl_.Create(h, kAtisRefreshLblId, refreshLabel_, 12, 216, 336, 18, SS_LEFT | SS_NOTIFY);
    voiceGB_.Create(h, 0, "Voice", 5, 245, 350, 80);
    rwServerLbl_.Create(h, kRwServerLblId, "", 12, 265, 250, 18, SS_LEFT | SS_NOTIFY);
    rwChannelLbl_.Create(h, kRwChannelLblId, "", 12, 290, 250, 18, SS_LEFT | SS_NOTIFY);
    rwJoinBtn_.Create(h, kRWJoinBtnId, "Join", 270, 275, 78, 24);
    rwJoinBtn_.SetHint("Press to join the voice channel");
    bitBtn1_.Create(h, kBitBtn1Id, "Help", 270, 332, 78, 24);
    bitBtn1_.onClick = [this] { ShowHelp(); };
    linkFont_ = winui::StyledFont(nullptr, false, true);  // the labels' font, underlined
    // Each plain label hides the window on click, as a click on the background does. The name
    // label is left out because it has its own handler.
    for (winui::Label* label : {&timeLoggedLbl_, &srvr_, &pid_, &atisTimeLbl_, &atisAgoLbl_, &atisRefreshLbl_,
                                &rwServerLbl_, &rwChannelLbl_})
        label->onClick = [this] { Hide(); };
    return false;  // no control takes the focus: it stays with the list
}

bool TAtcDetailsF::OnCommand(int id, int code) {
    if (id == kRefreshAtisBtnId && code == BN_CLICKED) {
        // The callsign on show goes to onRefresh; with no handler the click does nothing.
        if (onRefresh) onRefresh(callsign_);
        return true;
    }
    if (id == kRWJoinBtnId && code == BN_CLICKED) {
        // Join needs both a voice joiner and voice text from the last ShowController; otherwise
        // the click is swallowed.
        if (voice_ && !voiceText_.empty()) voice_->JoinVoiceChannel(voiceText_);
        return true;
    }
    if (id == IDCANCEL || id == IDOK) {
        // Esc and Enter arrive as IDCANCEL and IDOK. If onEscape returns true the window stays
        // open; otherwise it hides.
        if (!(onEscape && onEscape())) Hide();
        return true;
    }
    return Dialog::OnCommand(id, code);
}

bool TAtcDetailsF::OnDialogKey(const MSG& key) {
    // Only F6 with an onLeave handler is taken here; every other key gets the normal dialog
    // handling.
    if (key.wParam != VK_F6 || !onLeave) return false;
    onLeave();
    return true;
}

bool TAtcDetailsF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (msg == WM_HELP) {  // F1
        ShowHelp();
        result = TRUE;
        return true;
    }
    if (msg == WM_LBUTTONDOWN) {
        Hide();
        result = 0;
        return true;
    }
    // Only the name label, and only while it is a link, is drawn in dark blue on the button-face
    // brush. All other statics keep the default colours.
    if (msg == WM_CTLCOLORSTATIC && nameIsLink_ && reinterpret_cast<HWND>(lParam) == nameLbl_.Handle()) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(0, 0, 128));
        SetBkMode(dc, TRANSPARENT);
        result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return Dialog::HandleMessage(msg, wParam, lParam, result);
}

void TAtcDetailsF::ShowController(const TAtcDetailsTexts& t, const std::string& memberPageUrl, bool refreshEnabled) {
    // Before the window exists there are no controls to fill, so the call does nothing.
    if (!Handle()) return;
    // A window on show goes from one controller to the next in one picture.
    winui::RefillInOneStep(Handle(), [&](RECT& place) {
        callsign_ = t.callsign;
        memberPageUrl_ = memberPageUrl;
        memberTag_ = t.memberTag;
        nameIsLink_ = t.nameIsLink;
        voiceText_ = t.voiceText;
        atisAgo_ = t.atisAgo;
        SetWindowTextA(Handle(), t.caption.c_str());
        nameLbl_.SetText(t.name);
        nameLbl_.SetHint(t.nameIsLink ? "Click to see member's details" : "");
        nameLbl_.SetCursor(t.nameIsLink ? LoadCursor(nullptr, IDC_HAND) : nullptr);
        nameLbl_.SetFont(t.nameIsLink ? linkFont_.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        timeLoggedLbl_.SetText(t.timeLogged);
        srvr_.SetText(t.server);
        pid_.SetText(t.cid);
        atisTimeLbl_.SetText(t.atisTime);
        atisAgoLbl_.SetText(t.atisAgo);
        SetAtisLines(t.atisLines);
        rwServerLbl_.SetText(t.voiceServer);
        rwChannelLbl_.SetText(t.voiceChannel);
        rwJoinBtn_.SetEnabled(t.joinEnabled);
        SetRefreshEnabled(refreshEnabled);
        // The window keeps its size but moves to the bottom-right corner: 15 pixels from the
        // right, 60 from the bottom, and never higher than 15 from the top. For example, a
        // 1024x768 screen and a 370x400 window give left 639 and top 308.
        const int width = place.right - place.left, height = place.bottom - place.top;
        place.left = GetSystemMetrics(SM_CXSCREEN) - width - 15;
        place.top = std::max(15, GetSystemMetrics(SM_CYSCREEN) - height - 60);
        place.right = place.left + width;
        place.bottom = place.top + height;
    });
    // Shown without activation so the focus stays with the list. A window that is already visible
    // is only refilled.
    if (!IsVisible()) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TAtcDetailsF::SetAtisLines(const std::vector<std::string>& lines) {
    std::string text;
    // Lines are joined with CRLF, the break a multiline edit shows. An empty list gives empty
    // text.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    atisM_.SetText(text);
}

std::vector<std::string> TAtcDetailsF::AtisLines() const {
    std::vector<std::string> lines;
    const std::string text = atisM_.Text();
    size_t pos = 0;
    // Splits on CRLF again; empty text gives no lines. For example, "a\r\nb" gives "a" and "b".
    // Text ending in CRLF gives one trailing empty line, because pos then equals the size and the
    // loop runs once more.
    while (pos <= text.size() && !text.empty()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

void TAtcDetailsF::SetRefreshEnabled(bool enabled) {
    refreshAtisBtn_.SetEnabled(enabled);
    // A disabled button loses its hint.
    refreshAtisBtn_.SetHint(enabled ? "Press to reload current ATIS" : "");
}

void TAtcDetailsF::Hide() {
    // Hiding a hidden window does nothing, so onHidden fires only on a real hide.
    if (!IsVisible()) return;
    // Handed back first, or the system picks the next window to activate.
    if (GetActiveWindow() == Handle() && onLeave) onLeave();
    ShowWindow(Handle(), SW_HIDE);
    if (onHidden) onHidden();
}

bool TAtcDetailsF::IsVisible() const { return Handle() && IsWindowVisible(Handle()); }

std::string TAtcDetailsF::LabelText(int id) const {
    const HWND item = GetDlgItem(Handle(), id);
    // An unknown id gives empty text. Text longer than 1023 characters is cut.
    if (!item) return {};
    char buffer[1024] = {};
    GetWindowTextA(item, buffer, sizeof buffer);
    return buffer;
}

void TAtcDetailsF::ShowHelp() { help_.ShowContext(HelpContext::kAtcDetails); }

void TAtcDetailsF::NameLblClick() {
    // Without a member tag or a page address, the name acts like any other label and hides the
    // window. Otherwise the tag's number is appended to the address, which opens through the shell
    // only if one was given.
    if (memberTag_ == 0 || memberPageUrl_.empty()) {
        Hide();
        return;
    }
    if (shell_) shell_->OpenUrl(memberPageUrl_ + IntToStr(memberTag_));
}

}  // namespace orvalink
