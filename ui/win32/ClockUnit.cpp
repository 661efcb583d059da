/*
 * Builds and runs the World Clock window. OnInit creates the View and Help menus, plus a group box
 * with time, date and zone labels for each of the kClockViewCount views; only the user-airport
 * views also get a Change button. It then shows the model's zones and lays the views out. model_
 * decides which views are shown and supplies every text; the window only copies those texts into
 * its labels. FormShow refreshes zones and times and starts the one-second timer, whose tick calls
 * UpdateClockTimes. Hide stops the timer. Every view toggle must be followed by ArrangeClockViews,
 * which restacks the views and resizes the window.
 */
#include "ui/win32/ClockUnit.h"

#include "base/TextUtils.h"

namespace orvalink {
namespace {

constexpr int kWindowWidth = 350;
// This is the distance from one shown view's top to the next; it is 5 pixels more than
// kViewHeight, so the boxes never touch.
constexpr int kViewStep = 65;
constexpr int kViewHeight = 60;
constexpr int kDateGap = 14;  // between the time and the date
constexpr int kTimeWidth = 100;

// Indexed by tag - 1. These are the View menu captions, and also the fallback when the model gives
// a view no menu caption of its own.
const char* const kViewItems[kClockViewCount] = {
    "UTC time", "Local time", "User defined airport 1", "User defined airport 2", "User defined airport 3",
    "Currently selected airport"};
// These are the group box captions at creation. Only the UTC and local views keep fixed ones; the
// airport views get theirs from the model in ShowClockZones.
const char* const kFixedCaptions[kClockViewCount] = {"UTC", "Local time", "", "", "", ""};

}  // namespace

// The height comes from the shown views through ClockWindowHeight, the same value
// ArrangeClockViews later applies.
winui::Dialog::Layout TClockF::GetLayout() const {
    Layout layout;
    layout.caption = "World Clock";
    layout.clientWidth = kWindowWidth;
    layout.clientHeight = ClockWindowHeight(model_.Views());
    layout.outerSize = true;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    layout.exStyle = 0;
    return layout;
}

// The window starts hidden; WorldClock1Click shows it.
bool TClockF::CreateHidden(HWND owner) { return EnsureModeless(owner); }

bool TClockF::OnInit() {
    winui::Menu view = winui::Menu::CreatePopup();
    // Menu command ids are kViewCmd + tag, with tag running from 1 to kClockViewCount; OnCommand
    // maps them back to UTCtime1Click.
    for (int tag = 1; tag <= kClockViewCount; ++tag) view.AddItem(kViewCmd + tag, kViewItems[tag - 1]);
    winui::Menu help = winui::Menu::CreatePopup();
    help.AddItem(kHelp1Cmd, "Help");
    winui::Menu bar = winui::Menu::CreateBar();
    bar.AddSubMenu(view, "&View");
    bar.AddSubMenu(help, "&Help");
    bar.AttachTo(Handle());
    // The popup is kept so later calls can tick and rename its view items.
    viewMenu_ = view;

    // A negative height asks for an 18-pixel character height. This one bold font is shared by
    // every view's time label, and timeFont_ keeps it alive with the window.
    timeFont_.Reset(CreateFontA(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    HWND self = Handle();
    for (int v = 1; v <= kClockViewCount; ++v) {
        View& w = views_[static_cast<std::size_t>(v - 1)];
        // Every control starts at top 0; ArrangeClockViews gives each shown view its real place.
        w.box.Create(self, ControlId(v, kGroupBox), kFixedCaptions[v - 1], 4, 0, kWindowWidth - 16, kViewHeight);
        w.time.Create(self, ControlId(v, kTimeLbl), "", 14, 0, kTimeWidth, 22);
        w.time.SetFont(timeFont_.Get());
        w.date.Create(self, ControlId(v, kDateLbl), "", 14 + kTimeWidth + kDateGap, 0, 110, 18);
        w.zone.Create(self, ControlId(v, kZoneLbl), "", 14, 0, 290, 16);
        // Only views from kUser1View up to, but not including, kCurrentView get a Change button.
        // The other views' change member has no handle, which ArrangeClockViews checks before
        // touching it.
        if (v >= kUser1View && v < kCurrentView) {
            w.change.Create(self, ControlId(v, kChangeBtn), "Change", 250, 0, 60, 22);
            // The first user view passes 1, the next 2, and so on, so Button1Click can index the
            // stored airports from 0.
            w.change.onClick = [this, v] { Button1Click(v - kUser1View + 1); };
        }
    }
    timer1_.onTimer = [this] { UpdateClockTimes(); };
    // FormCreate: the computer's zone, then the views.
    model_.Show(parts_.clock.Now());
    ShowClockZones();
    ArrangeClockViews();
    return true;
}

// Shown views stack from the top, kViewStep apart, and hidden ones take no room. For example, with
// three shown views the boxes start at 0, 65 and 130.
void TClockF::ArrangeClockViews() {
    RECT client{};
    GetClientRect(Handle(), &client);
    // Each box spans the client width less a 4-pixel margin on each side.
    const int boxWidth = client.right - 8;
    int top = 0;
    for (int v = 1; v <= kClockViewCount; ++v) {
        View& w = views_[static_cast<std::size_t>(v - 1)];
        const bool shown = model_.ViewShown(v);
        viewMenu_.SetChecked(kViewCmd + v, shown);
        for (winui::Control* c : {static_cast<winui::Control*>(&w.box), static_cast<winui::Control*>(&w.time),
                                  static_cast<winui::Control*>(&w.date), static_cast<winui::Control*>(&w.zone),
                                  static_cast<winui::Control*>(&w.change)})
            if (c->Handle()) c->SetVisible(shown);
        if (!shown) continue;
        w.box.SetBounds(4, top, boxWidth, kViewHeight);
        w.time.SetBounds(14, top + 16, kTimeWidth, 22);
        const RECT time = w.time.Bounds();
        // The date is placed after wherever the time label actually ended, plus kDateGap.
        w.date.SetBounds(time.right + kDateGap, top + 19, 120, 18);
        w.zone.SetBounds(14, top + 39, boxWidth - 20, 16);
        if (w.change.Handle()) w.change.SetBounds(boxWidth - 66, top + 16, 60, 22);
        top += kViewStep;
    }
    // The same height also becomes the least height the user can drag to, through
    // WM_GETMINMAXINFO.
    minHeight_ = ClockWindowHeight(model_.Views());
    RECT r{};
    GetWindowRect(Handle(), &r);
    // Only the height changes; the position and the current width are kept.
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, minHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// This does nothing until CreateHidden has made the window.
void TClockF::WorldClock1Click(const std::string& airportEdit) {
    if (!Handle()) return;
    model_.SetCurrentAirport(airportEdit);
    ShowWindow(Handle(), SW_SHOW);
    FormShow();
}

void TClockF::AirportEChange(const std::string& airportEdit) {
    // Partial typing and a hidden window are ignored; only a full four-character code replaces the
    // current airport.
    if (!IsVisible() || airportEdit.size() != 4) return;
    model_.SetCurrentAirport(airportEdit);
    FormShow();
}

bool TClockF::IsVisible() const { return Handle() && IsWindowVisible(Handle()); }

void TClockF::Hide() {
    // FormClose: the clock stops while nobody looks.
    timer1_.Stop();
    if (Handle()) ShowWindow(Handle(), SW_HIDE);
}

// The zones come first, then one immediate time update, so the labels are filled without waiting a
// second for the first tick.
void TClockF::FormShow() {
    model_.Show(parts_.clock.Now());
    ShowClockZones();
    UpdateClockTimes();
    timer1_.Start();
}

void TClockF::ShowClockZones() {
    // Only the airport views take their zone, caption and menu text from the model here. The local
    // view's zone comes from LocalZoneText, and the UTC view keeps its fixed texts.
    for (int v = kUser1View; v <= kCurrentView; ++v) {
        const TClockViewTexts texts = model_.Texts(v, parts_.clock.Now());
        View& w = views_[static_cast<std::size_t>(v - 1)];
        w.zone.SetText(texts.zone);
        w.box.SetText(texts.caption);
        const std::string item = model_.MenuCaption(v);
        // An empty model caption falls back to the fixed View item text.
        viewMenu_.SetCaption(kViewCmd + v, item.empty() ? kViewItems[v - 1] : item);
    }
    views_[kLocalView - 1].zone.SetText(model_.LocalZoneText());
}

void TClockF::SetTexts(int view, const TClockViewTexts& texts) {
    View& w = views_[static_cast<std::size_t>(view - 1)];
    w.time.SetText(texts.time);
    w.date.SetText(texts.date);
}

void TClockF::UpdateClockTimes() {
    // A single clock reading serves every view, so all views show the same instant. Hidden views
    // are updated as well.
    const ClockReading now = parts_.clock.Now();
    for (int v = 1; v <= kClockViewCount; ++v) SetTexts(v, model_.Texts(v, now));
}

void TClockF::UTCtime1Click(int tag) {
    model_.ToggleView(tag);
    ArrangeClockViews();
}

void TClockF::Button1Click(int tag) {
    // tag counts from 1 among the user airports; for example, tag 2 reads WorldClockAirports[1].
    const std::string stored = parts_.settings.WorldClockAirports[static_cast<std::size_t>(tag - 1)];
    std::string answer = stored;
    bool changed = false;
    // Until a known code is given; Cancel keeps the stored one.
    while (parts_.input.Ask("New Location", "Enter airport ICAO code: ", answer)) {
        // SetUserAirport accepts a known code and reports through changed whether the stored one
        // differed. A refused code brings a warning, and the query reopens with the stored code.
        if (model_.SetUserAirport(tag, answer, changed)) break;
        parts_.prompt.Show(PromptKind::Warning, PromptButtons::Ok, TWorldClock::NotFoundText(answer));
        answer = stored;
    }
    // Only a real change refreshes the views; the focus returns to the window either way.
    if (changed) FormShow();
    SetFocus(Handle());
}

bool TClockF::OnCommand(int id, int code) {
    // kViewCmd itself is not a menu item; only kViewCmd + 1 through kViewCmd + kClockViewCount
    // are.
    if (id > kViewCmd && id <= kViewCmd + kClockViewCount) {
        UTCtime1Click(id - kViewCmd);
        return true;
    }
    if (id == kHelp1Cmd) {
        ShowHelp();
        return true;
    }
    // Both Esc and Enter only hide the window, so it is kept for the next show.
    if (id == IDCANCEL || id == IDOK) {  // Esc
        Hide();
        return true;
    }
    return Dialog::OnCommand(id, code);
}

bool TClockF::OnClose() {
    // The close button goes through Hide too, so it stops the timer just as Esc does.
    Hide();
    return false;
}

void TClockF::ShowHelp() { parts_.help.ShowContext(HelpContext::kWorldClock); }

bool TClockF::HandleMessage(UINT msg, WPARAM, LPARAM lParam, INT_PTR& result) {
    if (msg == WM_HELP) {
        ShowHelp();
        result = TRUE;
        return true;
    }
    // The default minimum applies until ArrangeClockViews has set minHeight_.
    if (msg == WM_GETMINMAXINFO && minHeight_ > 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.y = minHeight_;
        result = 0;
        return true;
    }
    return false;
}

std::string TClockF::ViewText(int view, int part) const {
    // A view outside 1 to kClockViewCount, or any part that is not a box or label (such as
    // kChangeBtn), gives an empty string.
    if (view < 1 || view > kClockViewCount) return std::string();
    const View& w = views_[static_cast<std::size_t>(view - 1)];
    switch (part) {
        case kGroupBox: return w.box.Text();
        case kTimeLbl: return w.time.Text();
        case kDateLbl: return w.date.Text();
        case kZoneLbl: return w.zone.Text();
        default: return std::string();
    }
}

bool TClockF::ViewVisible(int view) const {
    return view >= 1 && view <= kClockViewCount && views_[static_cast<std::size_t>(view - 1)].box.Visible();
}

int TClockF::ViewTop(int view) const {
    // Outside 1 to kClockViewCount this gives -1; otherwise it gives the box's current top, as
    // placed by ArrangeClockViews.
    if (view < 1 || view > kClockViewCount) return -1;
    return static_cast<int>(views_[static_cast<std::size_t>(view - 1)].box.Bounds().top);
}

}  // namespace orvalink
