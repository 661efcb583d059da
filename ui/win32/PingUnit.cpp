/*
 * Edits the ping settings: tries, packet size, time-out, and the two limits between the three
 * colour bands. Change handlers keep tries to one digit from 1 to 5, strip non-digits from the
 * other fields, and copy each limit into the next band's read-only start. OKButtonClick parses
 * every field and checks the limits' order. Only then does it store the clamped values and end
 * with IDOK.
 */
#include "ui/win32/PingUnit.h"

#include <cctype>

#include "base/TextUtils.h"

namespace orvalink {

namespace {

// The number in a field, or the conversion error the user sees.
bool ReadNumber(const std::string& text, int& value, std::string& error) {
    // Parses the trimmed text, but the error quotes the text as typed, with any spaces included.
    if (TryParseInt(Trim(text), value)) return true;
    error = "'" + text + "' is not a valid integer value";
    return false;
}

}  // namespace

TPingF::TPingF(IPrompt& prompt, IHelp& help, const TPingParameters& params)
    : prompt_(prompt), help_(help), params_(params) {}

winui::Dialog::Layout TPingF::GetLayout() const {
    Layout layout;
    layout.caption = "Ping Parameters";
    layout.clientWidth = 330;
    layout.clientHeight = 250;
    layout.centreOnScreen = true;
    return layout;
}

bool TPingF::OnInit() {
    HWND self = Handle();
    // Created in tab order: the fields from the top left, then the buttons.
    labels_[0].Create(self, 0, "Ping tries:", 12, 16, 110, 18);
    triesE_.Create(self, kTriesEId, IntToStr(params_.Tries), 130, 12, 40, 22);
    // A one-character limit and the 1 to 5 up-down range keep tries to a single digit.
    triesE_.SetMaxLength(1);
    triesUd_.Create(self, kTriesUdId, 0, 0, 16, 22, triesE_.Handle());
    triesUd_.SetRange(1, 5);
    triesUd_.SetPosition(params_.Tries);
    labels_[1].Create(self, 0, "Packet size (bytes):", 12, 46, 110, 18);
    sizeE_.Create(self, kSizeEId, IntToStr(params_.PacketSize), 130, 42, 60, 22);
    labels_[2].Create(self, 0, "Time out (ms):", 12, 76, 110, 18);
    timeOutE_.Create(self, kTimeOutEId, IntToStr(params_.TimeOut), 130, 72, 60, 22);
    labels_[3].Create(self, 0, "Colour ranges (ms):", 12, 108, 200, 18);
    labels_[4].Create(self, 0, "From", 12, 134, 40, 18);
    edit1_.Create(self, kEdit1Id, "0", 60, 130, 50, 22, ES_AUTOHSCROLL | ES_READONLY);
    labels_[5].Create(self, 0, "to", 118, 134, 20, 18);
    rangeE1_.Create(self, kRangeE1Id, IntToStr(params_.ColorRange1), 140, 130, 50, 22);
    rangeE1a_.Create(self, kRangeE1aId, IntToStr(params_.ColorRange1), 60, 156, 50, 22, ES_AUTOHSCROLL | ES_READONLY);
    rangeE2_.Create(self, kRangeE2Id, IntToStr(params_.ColorRange2), 140, 156, 50, 22);
    labels_[6].Create(self, 0, "Over", 12, 186, 40, 18);
    labels_[7].Create(self, 0, "From", 12, 160, 40, 18);
    labels_[8].Create(self, 0, "to", 118, 160, 20, 18);
    rangeE2a_.Create(self, kRangeE2aId, IntToStr(params_.ColorRange2), 60, 182, 50, 22, ES_AUTOHSCROLL | ES_READONLY);
    // The samples show the bands from top to bottom: lime from 0 to the first limit, yellow from
    // there to the second, and red above it.
    const COLORREF colours[] = {kPingLime, kPingYellow, kPingRed};
    for (int i = 0; i < 3; ++i) {
        samples_[i].Create(self, 0, "", 200, 130 + i * 26, 40, 22);
        samples_[i].SetColor(colours[i]);
    }
    defButton_.Create(self, kDefButtonId, "Defaults", 12, 212, 70, 26);
    helpButton_.Create(self, kHelpId, "Help", 86, 212, 60, 26);
    okButton_.Create(self, IDOK, "OK", 160, 212, 75, 26, BS_DEFPUSHBUTTON);
    cancelButton_.Create(self, IDCANCEL, "Cancel", 243, 212, 75, 26);
    triesE_.onChange = [this] { TriesEChange(); };
    for (winui::Edit* edit : {&sizeE_, &timeOutE_, &rangeE1_, &rangeE2_})
        edit->onChange = [this, edit] { TimeOutEChange(*edit); };
    SetFocus(triesE_.Handle());
    // Selects all of the tries text so that a typed digit replaces it.
    SendMessageA(triesE_.Handle(), EM_SETSEL, 0, -1);
    return false;
}

void TPingF::TriesEChange() {
    const std::string text = triesE_.Text();
    if (text.empty()) return;
    // Anything other than a single digit from 1 to 5 is cleared, such as '7' or '12'; an empty
    // field is left alone so it can be retyped.
    if (text.size() != 1 || text[0] < '1' || text[0] > '5') triesE_.SetText("");
}

void TPingF::TimeOutEChange(winui::Edit& edit) {
    // Guards against the nested call that setting the filtered text can raise.
    if (filtering_) return;
    filtering_ = true;
    const std::string text = edit.Text();
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    if (digits != text) {
        DWORD caret = 0;
        SendMessageA(edit.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
        edit.SetText(digits);
        // The caret moves back one place for the removed character: typing 'a' after '12' leaves
        // the caret at 3, and it is set back to 2.
        const DWORD back = caret > 0 ? caret - 1 : 0;
        SendMessageA(edit.Handle(), EM_SETSEL, back, back);
    }
    // Each limit is copied into the read-only start of the next band, so 150 as the first limit
    // shows as 'From 150' on the yellow row.
    if (&edit == &rangeE1_) rangeE1a_.SetText(digits);
    if (&edit == &rangeE2_) rangeE2a_.SetText(digits);
    filtering_ = false;
}

void TPingF::DefButtonClick() {
    // A default-constructed TPingParameters supplies the defaults; they only fill the fields and
    // are stored only on OK.
    const TPingParameters defaults;
    triesE_.SetText(IntToStr(defaults.Tries));
    triesUd_.SetPosition(defaults.Tries);
    sizeE_.SetText(IntToStr(defaults.PacketSize));
    timeOutE_.SetText(IntToStr(defaults.TimeOut));
    rangeE1_.SetText(IntToStr(defaults.ColorRange1));
    rangeE2_.SetText(IntToStr(defaults.ColorRange2));
}

bool TPingF::OKButtonClick() {
    TPingParameters read;
    std::string error;
    const std::pair<winui::Edit*, int*> fields[] = {{&triesE_, &read.Tries},
                                                    {&sizeE_, &read.PacketSize},
                                                    {&timeOutE_, &read.TimeOut},
                                                    {&rangeE1_, &read.ColorRange1},
                                                    {&rangeE2_, &read.ColorRange2}};
    // Fields are read in screen order; the first one that fails to parse shows its error, takes
    // the focus, and keeps the dialog open.
    for (const auto& [edit, value] : fields) {
        if (!ReadNumber(edit->Text(), *value, error)) {
            prompt_.Show(PromptKind::Error, PromptButtons::Ok, error);
            SetFocus(edit->Handle());
            return false;
        }
    }
    // Equal limits are accepted; a second limit of 100 under a first limit of 200 is refused.
    if (read.ColorRange2 < read.ColorRange1) {
        prompt_.Show(PromptKind::Warning, PromptButtons::Ok, "Invalid colour ranges\rPlease re-enter");
        SetFocus(rangeE2_.Handle());
        return false;
    }
    // Only values passed through ClampPingParameters reach params_.
    params_ = ClampPingParameters(read);
    End(IDOK);
    return true;
}

void TPingF::ShowHelp() { help_.ShowContext(HelpContext::kPingParameters); }

bool TPingF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (msg != WM_HELP) return Dialog::HandleMessage(msg, wParam, lParam, result);
    ShowHelp();
    result = TRUE;
    return true;
}

bool TPingF::OnCommand(int id, int code) {
    switch (id) {
        // OK's result is not used, since a failed check has already left the dialog open.
        case kDefButtonId: DefButtonClick(); return true;
        case kHelpId: ShowHelp(); return true;
        case IDOK: OKButtonClick(); return true;
        default: return Dialog::OnCommand(id, code);
    }
}

}  // namespace orvalink
