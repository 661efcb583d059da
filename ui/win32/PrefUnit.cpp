/*
 * Display Preferences dialog editing its own TPrefValues. OnInit builds the controls at fixed
 * positions and loads the values into them. Swatch clicks change values_.Colors at once through
 * the colour picker, while radio groups, check boxes and the start page combo are read back only
 * by ReadControls on OK. The three sample labels are painted through WM_CTLCOLORSTATIC with the
 * row brushes that ShowColors rebuilds after each colour change.
 */
#include "ui/win32/PrefUnit.h"

namespace orvalink {
namespace {

// The swatches' names decide which sample and part they colour.
const char* const kSwatchNames[6] = {"ConBColor", "ConFColor", "PilBColor", "PilFColor", "VoiBColor", "VoiFColor"};
const char* const kRowCaptions[3] = {"Controllers Displays :", "Pilots Displays :", "Voice Servers Displays :"};
const char* const kAirportItems[3] = {"Show airports of selected FIR/ARTCC", "Show airports of selected country",
                                      "Show airports worldwide"};
const char* const kWindowItems[3] = {"Maximized", "Minimized", "Last Session's Size and Position"};
const char* const kWidthsItems[2] = {"Default (optimized for window width)", "Last Session's"};

// Returns the index of the first checked button, or -1 when none is checked.
template <std::size_t N>
int CheckedItem(const std::array<winui::RadioButton, N>& items) {
    for (std::size_t i = 0; i < N; ++i)
        if (items[i].Checked()) return static_cast<int>(i);
    return -1;
}

// Leaves exactly the button at index checked. An index outside 0..N-1, such as -1, unchecks them
// all.
template <std::size_t N>
void CheckItem(std::array<winui::RadioButton, N>& items, int index) {
    for (std::size_t i = 0; i < N; ++i) items[i].SetChecked(static_cast<int>(i) == index);
}

}  // namespace

TPrefF::TPrefF(IColorDialog& colors, IHelp& help, TPrefValues values)
    : colors_(colors), help_(help), values_(std::move(values)) {}

winui::Dialog::Layout TPrefF::GetLayout() const {
    Layout layout;
    layout.caption = "Display Preferences";
    layout.clientWidth = 520;
    layout.clientHeight = 420;
    return layout;
}

bool TPrefF::OnInit() {
    HWND self = Handle();
    colorsGB_.Create(self, 0, "Display Colors", 10, 8, 500, 120);
    swatchHeads_[0].Create(self, 0, "Background color", 260, 24, 110, 18);
    swatchHeads_[1].Create(self, 0, "Font color", 380, 24, 110, 18);
    for (int row = 0; row < 3; ++row) {
        const int y = 44 + row * 26;
        const std::size_t r = static_cast<std::size_t>(row);
        rowLabels_[r].Create(self, 0, kRowCaptions[row], 20, y, 140, 18);
        samples_[r].Create(self, kFirstSampleId + row, "Sample", 165, y - 2, 85, 20, SS_CENTER | SS_CENTERIMAGE);
        for (int part = 0; part < 2; ++part) {
            // Swatch index is row*2+part, with part 0 for background. Row 1 part 1 gives index 3,
            // "PilFColor", at x 400.
            const int index = row * 2 + part;
            winui::Swatch& swatch = swatches_[static_cast<std::size_t>(index)];
            swatch.Create(self, kFirstSwatchId + index, part == 0 ? 290 : 400, y - 2, 40, 20);
            swatch.SetHint("Click to select a color");
            const std::string name = kSwatchNames[index];
            // The name is copied into the lambda because the local string ends with each pass of
            // the loop.
            swatch.onClick = [this, name] { SwatchClick(SwatchRow(name), SwatchIsBackground(name)); };
        }
    }
    airportGB_.Create(self, 0, "In Airports Drop-down List:", 10, 136, 245, 96);
    for (int i = 0; i < 3; ++i)
        airportItems_[static_cast<std::size_t>(i)].Create(self, kFirstAirportItemId + i, kAirportItems[i], 20,
                                                          154 + i * 24, 230, 20, i == 0);
    hideRobots_.Create(self, kHideRobotsId, "Hide Robot Pilots", 265, 144, 240, 20);
    hidePrefiled_.Create(self, kHidePrefiledId, "Hide Prefiled", 265, 168, 240, 20);
    reloadNote_.Create(self, 0, "Need reloading of data to take effect", 265, 194, 240, 18);
    startGB_.Create(self, 0, "Display at Start-Up", 10, 240, 245, 96);
    for (int i = 0; i < 3; ++i)
        windowItems_[static_cast<std::size_t>(i)].Create(self, kFirstWindowItemId + i, kWindowItems[i], 20,
                                                         258 + i * 24, 230, 20, i == 0);
    widthsGB_.Create(self, 0, "Column Widths", 265, 240, 245, 72);
    for (int i = 0; i < 2; ++i)
        widthsItems_[static_cast<std::size_t>(i)].Create(self, kFirstWidthsItemId + i, kWidthsItems[i], 275,
                                                         258 + i * 24, 230, 20, i == 0);
    pageGB_.Create(self, 0, "Page to Show at Start-Up", 265, 318, 245, 52);
    startPage_.Create(self, kStartPageId, 275, 338, 225, 250);
    for (const char* page : kStartupPageNames) startPage_.Add(page);

    defaults_.Create(self, kDefaultsId, "Defaults", 10, 384, 80, 26);
    helpBtn_.Create(self, kHelpId, "Help", 100, 384, 80, 26);
    // Cancel before OK in the tab order: the dialog opens on OK, and Tab
    // from there goes on at the top.
    cancel_.Create(self, IDCANCEL, "Cancel", 430, 384, 80, 26);
    ok_.Create(self, IDOK, "OK", 340, 384, 80, 26, BS_DEFPUSHBUTTON);

    // The values are loaded only after every control exists.
    CheckItem(airportItems_, values_.AirportListItem);
    hideRobots_.SetChecked(values_.HideRobots);
    hidePrefiled_.SetChecked(values_.HidePrefiled);
    CheckItem(windowItems_, values_.StartupWindowItem);
    CheckItem(widthsItems_, values_.ColumnWidthsItem);
    startPage_.SetSelectedIndex(values_.StartupPageItem);
    ShowColors();
    // Tab follows the layout from the swatches at the top, but Enter on a
    // swatch opens the colour choice: the dialog opens on OK itself.
    SetFocus(ok_.Handle());
    // Returns false after setting the focus itself, so the focus set on OK is kept.
    return false;
}

void TPrefF::ShowColors() {
    for (std::size_t row = 0; row < 3; ++row) {
        const TPrefColors& c = values_.Colors[row];
        // Each row's brush is replaced on every call; BrushFor hands these brushes out for the
        // samples.
        brushes_[row].Reset(CreateSolidBrush(static_cast<COLORREF>(c.Back)));
        swatches_[row * 2].SetColor(static_cast<COLORREF>(c.Back));
        swatches_[row * 2 + 1].SetColor(static_cast<COLORREF>(c.Font));
    }
    // The whole dialog is invalidated so the sample labels repaint with the new colours.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TPrefF::SwatchClick(int row, bool background) {
    // Rows outside 0..2 are ignored. The picker starts at the current colour, and if it is
    // cancelled nothing changes.
    if (row < 0 || row > 2) return;
    TPrefColors& c = values_.Colors[static_cast<std::size_t>(row)];
    int color = background ? c.Back : c.Font;
    if (!colors_.PickColor(color)) return;
    (background ? c.Back : c.Font) = color;
    ShowColors();
}

HBRUSH TPrefF::BrushFor(HWND control, HDC dc) {
    const int id = GetDlgCtrlID(control);
    // Only the three sample ids get colours, chosen by id minus kFirstSampleId. Every other static
    // returns null and is left to the default painting.
    if (id >= kFirstSampleId && id < kFirstSampleId + 3) {
        const TPrefColors& c = values_.Colors[static_cast<std::size_t>(id - kFirstSampleId)];
        SetTextColor(dc, static_cast<COLORREF>(c.Font));
        SetBkColor(dc, static_cast<COLORREF>(c.Back));
        return brushes_[static_cast<std::size_t>(id - kFirstSampleId)].Get();
    }
    return nullptr;
}

void TPrefF::ReadControls() {
    // A radio group with nothing checked stores -1.
    values_.AirportListItem = CheckedItem(airportItems_);
    values_.HideRobots = hideRobots_.Checked();
    values_.HidePrefiled = hidePrefiled_.Checked();
    values_.StartupWindowItem = CheckedItem(windowItems_);
    values_.ColumnWidthsItem = CheckedItem(widthsItems_);
    values_.StartupPageItem = startPage_.SelectedIndex();
}

bool TPrefF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (msg == WM_CTLCOLORSTATIC) {
        HBRUSH brush = BrushFor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
        // Without a brush the message is left unhandled.
        if (!brush) return false;
        result = reinterpret_cast<INT_PTR>(brush);
        return true;
    }
    if (msg == WM_HELP) {
        help_.ShowContext(HelpContext::kDisplayPreferences);
        result = TRUE;
        return true;
    }
    return false;
}

bool TPrefF::OnCommand(int id, int code) {
    switch (id) {
        case kDefaultsId:
            // Defaults resets only the colours; the radio groups, check boxes and start page keep
            // their state. Cancel goes to Dialog::OnCommand without ReadControls.
            values_.Colors = DefaultPrefColors();
            ShowColors();
            return true;
        case kHelpId: help_.ShowContext(HelpContext::kDisplayPreferences); return true;
        case IDOK:
            ReadControls();
            End(IDOK);
            return true;
        default: return Dialog::OnCommand(id, code);
    }
}

}  // namespace orvalink
