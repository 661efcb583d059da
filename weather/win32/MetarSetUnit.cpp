/*
 * Runs the settings dialog over a copy of a TMetarSetForm. SetForm stores the form, and ShowForm
 * copies it into the controls once OnInit has created them. Form reads the controls back and falls
 * back to the stored copy for any number that does not parse, or when the window is gone. OK saves
 * the read form into form_ before the window closes, so Form still answers after a modal run. The
 * cover and vertical-visibility labels are kept in step with their combo and clouds edit by the
 * two change handlers.
 */
#include "weather/win32/MetarSetUnit.h"

#include <commctrl.h>

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {

winui::Dialog::Layout TMetarSetF::GetLayout() const {
    Layout layout;
    layout.caption = "Weather Display and Printing Settings";
    layout.clientWidth = 520;
    layout.clientHeight = 400;
    return layout;
}

void TMetarSetF::CreateSpin(SpinEdit& spin, int id, int x, int y, int minimum, int maximum, int step) {
    spin.edit.Create(Handle(), id, "", x, y, 64, 22, ES_NUMBER | ES_AUTOHSCROLL);
    // The arrows' id comes from the edit's id as kUpDownBaseId + (id - kWindsSpnEdtId): the winds
    // arrows get 2350, and kNoaaCyclesSpnEdtId (2316) gets 2365. The edit's handle makes it the
    // arrows' buddy.
    spin.arrows.Create(Handle(), kUpDownBaseId + id - kWindsSpnEdtId, x + 64, y, 16, 22, spin.edit.Handle());
    spin.arrows.SetRange(minimum, maximum);
    if (step != 1) {
        // A single acceleration entry at zero seconds makes every click move by step from the
        // first press. The visibility and clouds arrows therefore move 100 at a time.
        UDACCEL accel{0, static_cast<UINT>(step)};
        SendMessageA(spin.arrows.Handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    }
}

bool TMetarSetF::OnInit() {
    HWND self = Handle();
    groups_[0].Create(self, 0, "Icons", 8, 4, 504, 176);
    labels_[0].Create(self, 0, "Wind speed or gust at least", 20, 26, 170, 18);
    CreateSpin(windsSpnEdt_, kWindsSpnEdtId, 196, 22, 0, 999, 1);
    labels_[1].Create(self, 0, "knots", 284, 26, 60, 18);
    labels_[2].Create(self, 0, "Visibility at or below", 20, 56, 170, 18);
    CreateSpin(visSpnEdt_, kVisSpnEdtId, 196, 52, 0, 99999, 100);
    labels_[3].Create(self, 0, "metres", 284, 56, 60, 18);
    labels_[4].Create(self, 0, "Ceiling: cloud cover", 20, 86, 116, 18);
    clCovCbBx_.Create(self, kClCovCbBxId, 136, 82, 146, 120);
    for (const char* item : kCoverItems) clCovCbBx_.Add(item);
    clCovCbBx_.onChange = [this] { ClCovCbBxChange(); };
    cvgLbl_.Create(self, kCvgLblId, "", 286, 86, 64, 18);
    CreateSpin(cloudsSpnEdt_, kCloudsSpnEdtId, 350, 82, 0, 99999, 100);
    cloudsSpnEdt_.edit.onChange = [this] { CloudsSpnEdtChange(); };
    labels_[5].Create(self, 0, "feet", 438, 86, 40, 18);
    vvLbl_.Create(self, kVvLblId, "", 20, 112, 480, 18);
    rainChkBx_.Create(self, kRainChkBxId, "Show Rain Icon", 20, 140, 150, 20);
    thunChkBx_.Create(self, kThunChkBxId, "Show Thunderstorm Icon", 176, 140, 170, 20);
    snowChkBx_.Create(self, kSnowChkBxId, "Show Snow Icon", 352, 140, 150, 20);

    groups_[1].Create(self, 0, "Include when Filtering", 8, 184, 504, 70);
    windFChkBx_.Create(self, kWindFChkBxId, "Wind", 20, 204, 150, 20);
    ceilFChkBx_.Create(self, kCeilFChkBxId, "Ceiling", 176, 204, 150, 20);
    visFChkBx_.Create(self, kVisFChkBxId, "Visibility", 352, 204, 150, 20);
    rainFChkBx_.Create(self, kRainFChkBxId, "Rain", 20, 228, 150, 20);
    thunFChkBx_.Create(self, kThunFChkBxId, "Thunderstorm", 176, 228, 150, 20);
    snowFChkBx_.Create(self, kSnowFChkBxId, "Snow", 352, 228, 150, 20);

    groups_[2].Create(self, 0, "NOAA cycle files", 8, 258, 352, 98);
    labels_[6].Create(self, 0, "Previous cycles searched", 20, 280, 176, 18);
    CreateSpin(noaaCyclesSpnEdt_, kNoaaCyclesSpnEdtId, 198, 276, 0, 23, 1);
    labels_[7].Create(self, 0, "Reload the current cycle when", 20, 312, 176, 18);
    noaaRefreshCmbBx_.Create(self, kNoaaRefreshCmbBxId, 198, 308, 156, 160);
    for (const char* item : kRefreshItems) noaaRefreshCmbBx_.Add(item);
    noaaConfirmChkBx_.Create(self, kNoaaConfirmChkBxId, "Confirm downloads", 20, 334, 200, 18);

    groups_[3].Create(self, 0, "Printing", 368, 258, 144, 98);
    printNamesChkBx_.Create(self, kPrintNamesChkBxId, "Airport Names", 380, 280, 126, 20);
    printDecodedChkBx_.Create(self, kPrintDecodedChkBxId, "Report decoding", 380, 308, 126, 20);

    defaultButton_.Create(self, kDefaultButtonId, "Defaults", 8, 368, 90, 26);
    defaultButton_.onClick = [this] { DefaultButtonClick(); };
    helpButton_.Create(self, kHelpButtonId, "Help", 106, 368, 90, 26);
    helpButton_.onClick = [this] { ShowHelp(); };
    okButton_.Create(self, IDOK, "OK", 332, 368, 86, 26, BS_DEFPUSHBUTTON);
    cancelButton_.Create(self, IDCANCEL, "Cancel", 426, 368, 86, 26);
    // created_ is set only after every control exists. A SetForm call made before the run only
    // stores the form, and ShowForm runs once, here.
    created_ = true;
    ShowForm();
    // Returning true lets the dialog manager give the first control the focus.
    return true;
}

void TMetarSetF::SetForm(const TMetarSetForm& form) {
    form_ = form;
    if (created_) ShowForm();
}

void TMetarSetF::ShowForm() {
    windsSpnEdt_.arrows.SetPosition(form_.WindsSpnEdt);
    visSpnEdt_.arrows.SetPosition(form_.VisSpnEdt);
    cloudsSpnEdt_.arrows.SetPosition(form_.CloudsSpnEdt);
    noaaCyclesSpnEdt_.arrows.SetPosition(form_.NoaaCyclesSpnEdt);
    clCovCbBx_.SetSelectedIndex(form_.ClCovCbBx);
    noaaRefreshCmbBx_.SetSelectedIndex(form_.NoaaRefreshCmbBx);
    const std::pair<winui::CheckBox*, bool> boxes[] = {
        {&rainChkBx_, form_.RainChkBx},       {&thunChkBx_, form_.ThunChkBx},
        {&snowChkBx_, form_.SnowChkBx},       {&windFChkBx_, form_.WindFChkBx},
        {&ceilFChkBx_, form_.CeilFChkBx},     {&visFChkBx_, form_.VisFChkBx},
        {&rainFChkBx_, form_.RainFChkBx},     {&thunFChkBx_, form_.ThunFChkBx},
        {&snowFChkBx_, form_.SnowFChkBx},     {&noaaConfirmChkBx_, form_.NoaaConfirmChkBx},
        {&printNamesChkBx_, form_.PrintNamesChkBx}, {&printDecodedChkBx_, form_.PrintDecodedChkBx},
    };
    for (const auto& [box, checked] : boxes) box->SetChecked(checked);
    // The two dependent labels are rebuilt from the combo and clouds value just set, so they match
    // the new form.
    ClCovCbBxChange();
    CloudsSpnEdtChange();
}

int TMetarSetF::SpinValue(const SpinEdit& spin, int fallback) {
    int value = 0;
    // An empty or non-numeric edit gives fallback, and callers pass the stored value. Clearing the
    // visibility edit therefore keeps the last stored visibility.
    return TryParseInt(spin.edit.Text(), value) ? value : fallback;
}

TMetarSetForm TMetarSetF::Form() const {
    // Once the window is gone its controls read as empty: OK kept the form.
    if (!created_ || !Handle()) return form_;
    TMetarSetForm form;
    form.WindsSpnEdt = SpinValue(windsSpnEdt_, form_.WindsSpnEdt);
    form.VisSpnEdt = SpinValue(visSpnEdt_, form_.VisSpnEdt);
    form.CloudsSpnEdt = SpinValue(cloudsSpnEdt_, form_.CloudsSpnEdt);
    // ES_NUMBER allows any digits, so only the cycle count is clamped here, to 0-23: "99" reads as
    // 23 and an unreadable text as the stored count.
    form.NoaaCyclesSpnEdt = std::min(23, std::max(0, SpinValue(noaaCyclesSpnEdt_, form_.NoaaCyclesSpnEdt)));
    // Combo indices are read as they are, so -1 stands for no selection.
    form.ClCovCbBx = clCovCbBx_.SelectedIndex();
    form.NoaaRefreshCmbBx = noaaRefreshCmbBx_.SelectedIndex();
    form.RainChkBx = rainChkBx_.Checked();
    form.ThunChkBx = thunChkBx_.Checked();
    form.SnowChkBx = snowChkBx_.Checked();
    form.WindFChkBx = windFChkBx_.Checked();
    form.CeilFChkBx = ceilFChkBx_.Checked();
    form.VisFChkBx = visFChkBx_.Checked();
    form.RainFChkBx = rainFChkBx_.Checked();
    form.ThunFChkBx = thunFChkBx_.Checked();
    form.SnowFChkBx = snowFChkBx_.Checked();
    form.NoaaConfirmChkBx = noaaConfirmChkBx_.Checked();
    form.PrintNamesChkBx = printNamesChkBx_.Checked();
    form.PrintDecodedChkBx = printDecodedChkBx_.Checked();
    return form;
}

void TMetarSetF::DefaultButtonClick() {
    // The defaults start from the current contents, so any field DefaultMetarSetForm does not set
    // keeps the user's value. SetForm then shows the result, but the owner only receives it
    // through OK.
    TMetarSetForm form = Form();
    DefaultMetarSetForm(form);
    SetForm(form);
}

void TMetarSetF::ClCovCbBxChange() { cvgLbl_.SetText(CoverLabelText(clCovCbBx_.SelectedIndex())); }

void TMetarSetF::CloudsSpnEdtChange() {
    // While the edit holds no number, such as mid-retype, the label is built from the stored
    // clouds value.
    vvLbl_.SetText(VerticalVisibilityLabelText(SpinValue(cloudsSpnEdt_, form_.CloudsSpnEdt)));
}

void TMetarSetF::BitBtn1Click() {
    // The form is read before End on purpose: after the window is destroyed its controls read as
    // empty.
    form_ = Form();
    End(IDOK);
}

void TMetarSetF::ShowHelp() {
    if (help_) help_->ShowContext(HelpContext::kWeatherSettings);
}

bool TMetarSetF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // Every message but WM_HELP goes to the base dialog. F1 arrives as WM_HELP, and TRUE marks it
    // as handled.
    if (msg != WM_HELP) return Dialog::HandleMessage(msg, wParam, lParam, result);  // F1
    ShowHelp();
    result = TRUE;
    return true;
}

bool TMetarSetF::OnCommand(int id, int code) {
    // OK goes through BitBtn1Click so that form_ is captured; IDCANCEL falls through to the base
    // dialog.
    if (id == IDOK) {
        BitBtn1Click();
        return true;
    }
    return Dialog::OnCommand(id, code);
}

}  // namespace orvalink
