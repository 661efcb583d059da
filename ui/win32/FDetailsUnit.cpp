/*
 * Shows one flight in a topmost popup that never takes the focus from the list it sits beside.
 * OnInit builds the labels from a table, records where every child sits as built, and stores the
 * base height. ShowFlight fills the labels from TFlightDetailsTexts in a single redraw;
 * FitLongTexts lets the route and remarks grow, and the window grows with them. RequestFollow,
 * Follow and the timer put off onFollow until no key-down messages are waiting. Clicks on plain
 * labels or on the window hide it, and links or the logo hand their targets to callbacks or the
 * shell.
 */
#include "ui/win32/FDetailsUnit.h"

#include <algorithm>

#include <iterator>

#include "base/FieldSplit.h"
#include "base/TextUtils.h"
#include "ui/win32/FlagImages.h"
#include "winui/Menu.h"
#include "winui/OneStepRefill.h"

namespace orvalink {

namespace {

// Client position and size of one text label; OnInit creates labels_[id] at this place.
struct LabelPlace {
    int id;
    int x, y, width, height;
};

// The labels a flight fills in, in their two groups: "Aircraft Details"
// (the flight plan and what the aircraft reports) and the flight status.
const LabelPlace kPlaces[] = {
    {TFDetails::kNameLblId, 11, 8, 260, 16},        {TFDetails::kTimeLoggedLblId, 280, 8, 122, 16},
    {TFDetails::kPidId, 11, 26, 160, 16},           {TFDetails::kSrvrId, 180, 26, 222, 16},
    {TFDetails::kAairlineId, 100, 50, 302, 32},
    {TFDetails::kFTypeId, 14, 110, 54, 16},         {TFDetails::kAtypeId, 70, 110, 110, 16},
    {TFDetails::kAnameId, 184, 110, 214, 16},       {TFDetails::kACharLblId, 70, 127, 328, 16},
    {TFDetails::kRouteId, 96, 146, 302, 30},        {TFDetails::kFLevelId, 96, 178, 80, 16},
    {TFDetails::kFPSpeedId, 276, 178, 122, 16},     {TFDetails::kCommentsId, 96, 196, 302, 30},
    {TFDetails::kAltitudeId, 96, 230, 58, 16},      {TFDetails::kGSpeedId, 254, 230, 40, 16},
    {TFDetails::kSQId, 354, 230, 44, 16},
    {TFDetails::kFStatusId, 14, 276, 384, 16},      {TFDetails::kOrAId, 14, 294, 190, 16},
    {TFDetails::kDestAId, 208, 294, 190, 16},       {TFDetails::kLabel6Id, 14, 312, 200, 16},
    {TFDetails::kOriDId, 216, 312, 100, 16},        {TFDetails::kDLabelId, 14, 328, 200, 16},
    {TFDetails::kDestDId, 216, 328, 100, 16},       {TFDetails::kLabel9Id, 14, 366, 200, 16},
    {TFDetails::kLabel14Id, 216, 366, 60, 16},      {TFDetails::kLabel11Id, 14, 382, 384, 16},
    {TFDetails::kFirCaptionLblId, 14, 400, 80, 16}, {TFDetails::kFirLblId, 96, 400, 302, 16},
    {TFDetails::kLabel8Id, 14, 418, 384, 16},       {TFDetails::kLabel12Id, 14, 434, 200, 16},
    {TFDetails::kTime1Id, 216, 434, 100, 16},       {TFDetails::kLabel13Id, 14, 450, 200, 16},
    {TFDetails::kTime2Id, 216, 450, 100, 16},
};

// Fixed caption text and its place; the caption lambda in OnInit always makes it 16 pixels tall.
struct FixedCaption {
    const char* text;
    int x, y, width;
};
const FixedCaption kPlanCaptions[] = {
    {"Route :", 14, 146, 80}, {"Cruise level :", 14, 178, 80}, {"Cruise speed :", 184, 178, 90},
    {"Remarks :", 14, 196, 80},
};
const FixedCaption kCaptions[] = {
    {"Altitude :", 14, 230, 80}, {"Ground speed :", 160, 230, 92}, {"Squawk :", 300, 230, 52},
};

}  // namespace

winui::Dialog::Layout TFDetails::GetLayout() const {
    Layout layout;
    layout.caption = "Flight Details";
    layout.clientWidth = 412;
    layout.clientHeight = 512;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Shown beside its list, it never takes the keys from it: not when
    // made, not when shown, not when a window manager offers it the focus.
    layout.exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    return layout;
}

bool TFDetails::OnInit() {
    groupBox3_.Create(Handle(), kGroupBox3Id, "Aircraft Details", 6, 90, 400, 162);
    groupBox2_.Create(Handle(), kGroupBox2Id, "Flight Status", 6, 258, 400, 214);
    for (const LabelPlace& p : kPlaces) {
        // Each id in kPlaces gets its own label in labels_, which Set, SetStyle and LabelText
        // reach by id.
        winui::Label& label = labels_[p.id];
        label.Create(Handle(), p.id, "", p.x, p.y, p.width, p.height, SS_LEFT | SS_NOTIFY | SS_NOPREFIX);
        // By default a click on any label hides the window; the name and airport labels are given
        // other handlers below.
        label.onClick = [this] { Hide(); };
    }
    labels_[kLabel6Id].SetText("Distance from Origin (nm) :");
    labels_[kDLabelId].SetText("Distance from Destination (nm) :");
    labels_[kLabel9Id].SetText("Closest airport (within 100 nm) :");
    auto caption = [this](winui::Label& label, const FixedCaption& c) {
        label.Create(Handle(), 0, c.text, c.x, c.y, c.width, 16, SS_LEFT | SS_NOTIFY);
        label.onClick = [this] { Hide(); };
    };
    // The caption arrays and their tables must stay the same length, or the loops below would read
    // past a table.
    static_assert(std::size(kPlanCaptions) == std::tuple_size_v<decltype(planCaptions_)>);
    static_assert(std::size(kCaptions) == std::tuple_size_v<decltype(captions_)>);
    for (std::size_t i = 0; i < planCaptions_.size(); ++i) caption(planCaptions_[i], kPlanCaptions[i]);
    for (std::size_t i = 0; i < captions_.size(); ++i) caption(captions_[i], kCaptions[i]);
    labels_[kNameLblId].onClick = [this] { NameLblClick(); };
    labels_[kOrAId].onClick = [this] { OrAClick(kOrAId); };
    labels_[kDestAId].onClick = [this] { OrAClick(kDestAId); };
    // The labels' own font, in bold and as a link.
    boldFont_ = winui::StyledFont(nullptr, true, false);
    linkFont_ = winui::StyledFont(nullptr, false, true);
    mapBtn_.Create(Handle(), kMapBtnId, "Map", 250, 480, 70, 24);
    mapBtn_.SetHint("Mark the aircraft on the map");
    mapBtn_.SetVisible(false);  // until a map takes the aircraft
    mapBtn_.onClick = [this] {
        if (onMapClick) onMapClick();
    };
    bitBtn1_.Create(Handle(), kBitBtn1Id, "Help", 330, 480, 70, 24);
    bitBtn1_.onClick = [this] { ShowHelp(); };
    image1_.Create(Handle(), kImage1Id, "", kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight,
                   SS_BITMAP | SS_NOTIFY);
    image1_.onClick = [this] { Image1Click(); };
    progressBar1_.Create(Handle(), kProgressBar1Id, 14, 347, 384, 14);
    progressBar1_.SetRange(0, 100);
    // The outer height as built; ShowFlight adds FitLongTexts' growth to this, never to the
    // current height.
    RECT window{};
    GetWindowRect(Handle(), &window);
    baseHeight_ = window.bottom - window.top;
    // Each child's place as built, in client coordinates, is the base that FitLongTexts works from
    // each time, so growth from one flight is not added again for the next.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == image1_.Handle()) continue;  // sized by its picture, above every text that grows
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
        basePlaces_.emplace_back(child, place);
    }
    return false;  // no control takes the focus: it stays with the list
}

// Esc hides the window; it is kept for the next flight.
bool TFDetails::OnCommand(int id, int code) {
    if (id == IDCANCEL || id == IDOK) {
        Hide();
        return true;
    }
    return Dialog::OnCommand(id, code);
}

bool TFDetails::OnDialogKey(const MSG& key) {
    // Only F6 is taken, and only when onLeave is set; other keys get the default dialog handling.
    if (key.wParam != VK_F6 || !onLeave) return false;
    onLeave();
    return true;
}

void TFDetails::RequestFollow() {
    followWanted_ = true;
    // At most one follow message is queued: repeated requests only set followWanted_. If posting
    // fails, the flag stays false and the next request tries again.
    if (!followPosted_) followPosted_ = PostMessageA(Handle(), kFollowMessage, 0, 0) != FALSE;
}

void TFDetails::CancelFollow() {
    followWanted_ = false;
    // The timer is killed only once the window exists; clearing followWanted_ also makes a message
    // that is already queued do nothing.
    if (Handle()) KillTimer(Handle(), kFollowTimer);
}

// A posted message comes before the keys that wait in the queue, a timer
// after them: while keys wait, the list moves on first and the window
// follows only where it stops.
void TFDetails::Follow() {
    if (!followWanted_) return;
    MSG key{};
    // PM_NOREMOVE only looks, so the waiting keys still reach the list.
    if (PeekMessageA(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD)) {
        // It tries again after kFollowRetryMs and keeps doing so until no key-down is waiting.
        SetTimer(Handle(), kFollowTimer, kFollowRetryMs, nullptr);
        return;
    }
    CancelFollow();
    if (onFollow) onFollow();
}

bool TFDetails::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (msg == kFollowMessage) {
        // Cleared before Follow so that a request made during onFollow can post again.
        followPosted_ = false;
        Follow();
        result = 0;
        return true;
    }
    if (msg == WM_TIMER && wParam == kFollowTimer) {
        KillTimer(Handle(), kFollowTimer);
        Follow();
        result = 0;
        return true;
    }
    if (msg == WM_HELP) {  // F1
        ShowHelp();
        result = TRUE;
        return true;
    }
    // A click on the window's background hides it, as a click on a label does.
    if (msg == WM_LBUTTONDOWN) {  // a click on the window itself
        Hide();
        result = 0;
        return true;
    }
    if (msg == WM_CTLCOLORSTATIC) {
        // Only labels entered in colours_ get their own colour; the rest keep the default
        // painting.
        const auto found = colours_.find(reinterpret_cast<HWND>(lParam));
        if (found == colours_.end()) return false;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, static_cast<COLORREF>(found->second));
        SetBkMode(dc, TRANSPARENT);
        // Transparent text on the button-face brush matches the dialog's background.
        result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return Dialog::HandleMessage(msg, wParam, lParam, result);
}

void TFDetails::Set(int id, const std::string& text, std::uint32_t colour) {
    winui::Label& label = labels_[id];
    label.SetText(text);
    // Black takes the label out of colours_, so it paints in the default colour.
    if (colour == kColourBlack) colours_.erase(label.Handle());
    else colours_[label.Handle()] = colour;
}

std::string TFDetails::LabelText(int id) const {
    const auto found = labels_.find(id);
    return found == labels_.end() ? std::string() : found->second.Text();
}

void TFDetails::ShowLogo(const TFlightDetailsTexts& t) {
    // The control lets go of the old bitmap before logo_ releases it, so it never shows a freed
    // picture.
    image1_.SetBitmap(nullptr);
    logo_.Reset();
    // A missing or unreadable logo shows no picture at all.
    if (t.logo == LogoKind::Bitmap && !t.logoPath.empty())
        logo_.Reset(static_cast<HBITMAP>(LoadImageA(nullptr, t.logoPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    if (t.logo == LogoKind::Flag) logo_.Reset(FlagImages().CreatePicture(t.flagImage, GetSysColor(COLOR_BTNFACE)));
    // The picture at its own size, never stretched: the control takes the
    // picture's size, in the middle of the logo's room from top to bottom. A
    // flag ends short of the operator text beside it.
    if (logo_.Get()) {
        BITMAP picture{};
        GetObjectA(logo_.Get(), sizeof picture, &picture);
        // A flag is placed just left of the operator text, with a 2-pixel gap; any other picture
        // sits at kPictureLeft.
        const int left = t.logo == LogoKind::Flag ? t.operatorLeft - kFlagImageWidth - 2 : kPictureLeft;
        // Centred in the logo's room: a 20-pixel picture in a 32-pixel room starts 6 below
        // kPictureTop; a taller picture starts at kPictureTop.
        const int top = kPictureTop + std::max(0, (kPictureHeight - static_cast<int>(picture.bmHeight)) / 2);
        image1_.SetBounds(left, top, picture.bmWidth, picture.bmHeight);
        image1_.SetBitmap(logo_.Get());
    }
    image1_.SetVisible(logo_.Get() != nullptr);
    websites_ = t.websites;
    image1_.SetHint(websites_);
    image1_.SetCursor(websites_.empty() ? nullptr : LoadCursor(nullptr, IDC_HAND));
    RECT box = labels_[kAairlineId].Bounds();
    // The operator text moves to operatorLeft and keeps its size, leaving room for a flag to its
    // left.
    labels_[kAairlineId].SetBounds(t.operatorLeft, box.top, box.right - box.left, box.bottom - box.top);
}

void TFDetails::SetStyle(int id, bool bold, bool link) {
    winui::Label& label = labels_[id];
    // Link takes priority over bold; neither falls back to the stock GUI font.
    const HFONT font = link ? linkFont_.Get() : bold ? boldFont_.Get() : nullptr;
    label.SetFont(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    label.SetCursor(link ? LoadCursor(nullptr, IDC_HAND) : nullptr);
}

HFONT TFDetails::LabelFont(int id) const {
    const auto found = labels_.find(id);
    return found == labels_.end() ? nullptr
                                  : reinterpret_cast<HFONT>(SendMessageA(found->second.Handle(), WM_GETFONT, 0, 0));
}

void TFDetails::ShowFlight(const TFlightDetailsTexts& t, const std::string& memberPageUrl, int left) {
    if (!Handle()) return;
    // A pending follow is dropped, since the window shows a flight now.
    CancelFollow();
    // A window on show goes from one flight to the next in one picture.
    winui::RefillInOneStep(Handle(), [&](RECT& place) {
        memberPageUrl_ = memberPageUrl;
        Fill(t);
        const int width = place.right - place.left;
        place.left = left;
        place.right = left + width;
        // The width is kept and only moved to left; the height is the base height plus whatever
        // the route and remarks needed.
        place.bottom = place.top + baseHeight_ + FitLongTexts();
    });
    if (!IsVisible()) {
        // SW_SHOWNOACTIVATE leaves the keys with the list.
        ShowWindow(Handle(), SW_SHOWNOACTIVATE);
        UpdateWindow(Handle());
    }
}

void TFDetails::Fill(const TFlightDetailsTexts& t) {
    callsign_ = CopyFrom(t.caption, 20);
    memberTag_ = t.memberTag;
    SetWindowTextA(Handle(), t.caption.c_str());
    Set(kNameLblId, t.name, t.nameIsLink ? kColourNavy : kColourBlack);
    SetStyle(kNameLblId, false, t.nameIsLink);
    labels_[kNameLblId].SetHint(t.nameIsLink ? "Click to see member's details" : "");
    Set(kTimeLoggedLblId, t.timeLogged);
    Set(kAairlineId, t.operatorText, t.operatorColour);
    SetStyle(kAairlineId, t.operatorBold, false);
    ShowLogo(t);
    Set(kFTypeId, t.hasFlightPlan ? t.flightType : "No Flight Plan Filed");
    // Without a plan the type label widens to 200 so the "No Flight Plan Filed" text fits on its
    // line.
    labels_[kFTypeId].SetBounds(14, 110, t.hasFlightPlan ? 54 : 200, 16);
    // Without a plan the panel holds only its "No Flight Plan Filed".
    for (winui::Label& label : planCaptions_) label.SetVisible(t.hasFlightPlan);
    for (int id : {kAtypeId, kAnameId, kACharLblId, kRouteId, kFLevelId, kFPSpeedId, kCommentsId})
        labels_[id].SetVisible(t.hasFlightPlan);
    ShowAircraftType(t);
    Set(kAnameId, t.aircraftName);
    Set(kACharLblId, t.category);
    labels_[kACharLblId].SetHint(t.categoryHint);
    Set(kRouteId, t.route);
    Set(kFLevelId, t.filedLevel);
    Set(kFPSpeedId, t.filedSpeed);
    Set(kCommentsId, t.remarks);
    Set(kAltitudeId, t.altitude);
    Set(kGSpeedId, t.groundSpeed);
    Set(kSQId, t.squawk);
    Set(kSrvrId, t.server);
    Set(kPidId, t.pid);
    Set(kFStatusId, t.status, t.statusColour);
    Set(kOrAId, t.origin, t.originColour);
    Set(kDestAId, t.destination, t.destinationColour);
    labels_[kOrAId].SetHint(t.originHint);
    labels_[kDestAId].SetHint(t.destinationHint);
    originLink_ = !t.originHint.empty();
    destinationLink_ = !t.destinationHint.empty();
    SetStyle(kOrAId, false, originLink_);
    SetStyle(kDestAId, false, destinationLink_);
    // The Map button shows only while a handler is set.
    mapBtn_.SetVisible(static_cast<bool>(onMapClick));
    labels_[kLabel6Id].SetVisible(t.showOriginDistance);
    labels_[kDLabelId].SetVisible(t.showDestDistance);
    // Distances are cleared when hidden, as the closest airport is below.
    Set(kOriDId, t.showOriginDistance ? t.fromDistance : "");
    Set(kDestDId, t.showDestDistance ? t.toDistance : "");
    progress_ = t.progress;
    progressBar1_.SetPosition(t.progress);
    progressBar1_.SetVisible(t.showProgress);
    labels_[kLabel9Id].SetVisible(t.showClosest);
    Set(kLabel11Id, t.showClosest ? t.closestAirport : "");
    Set(kLabel14Id, t.closestCode);
    Set(kFirCaptionLblId, t.firCaption);
    Set(kFirLblId, t.firText);
    Set(kLabel8Id, t.etaCaption);
    Set(kLabel12Id, t.currentCaption, t.currentCaptionColour);
    // Without a time at the current speed its caption has the line to itself.
    labels_[kLabel12Id].SetBounds(14, 434, t.currentTime.empty() ? 384 : 200, 16);
    Set(kLabel13Id, t.planCaption);
    Set(kTime1Id, t.currentTime);
    // An empty time label would still paint over the caption's line.
    labels_[kTime1Id].SetVisible(!t.currentTime.empty());
    Set(kTime2Id, t.planTime);
}

// The aircraft field whole when it fits; else (IVAO's fields, such as
// "1/B738/M-SDGHIRWXY/S") its type code, with the whole field as the
// label's hint. Without a type description beside it, the field has the
// line to itself.
void TFDetails::ShowAircraftType(const TFlightDetailsTexts& t) {
    winui::Label& type = labels_[kAtypeId];
    const bool named = !t.aircraftName.empty();
    // With a name beside it the type gets kAtypeWidth; without one it runs to kAircraftLineRight.
    const int room = named ? kAtypeWidth : kAircraftLineRight - kAtypeLeft;
    type.SetBounds(kAtypeLeft, kAircraftLineTop, room, 16);
    labels_[kAnameId].SetVisible(t.hasFlightPlan && named);
    // The whole text is also kept when there is no code to fall back on, even when it does not
    // fit.
    const bool whole = type.TextWidth(t.aircraftType) <= room || t.aircraftCode.empty();
    Set(kAtypeId, whole ? t.aircraftType : t.aircraftCode);
    type.SetHint(whole ? std::string() : t.aircraftType);
}

int TFDetails::FitLongTexts() {
    struct Growth {
        HWND label;
        int bottom;  // where the label ends as built
        int extra;
    };
    std::vector<Growth> growths;
    // Only the route and remarks labels can grow; every other label keeps its built height.
    for (int id : {kRouteId, kCommentsId}) {
        winui::Label& label = labels_[id];
        RECT room{};
        GetClientRect(label.Handle(), &room);
        const auto base = std::find_if(basePlaces_.begin(), basePlaces_.end(),
                                       [&](const auto& place) { return place.first == label.Handle(); });
        // A label with no recorded base is skipped and gets no growth.
        if (base == basePlaces_.end()) continue;
        const int baseHeight = base->second.bottom - base->second.top;
        int needed = 0;
        const std::string text = label.Text();
        // A hidden or empty label needs 0 pixels, so its growth is 0 and it shrinks back to its
        // built height.
        if (label.Visible() && !text.empty()) {
            HDC dc = GetDC(label.Handle());
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label.Handle(), WM_GETFONT, 0, 0)));
            // DT_CALCRECT with word breaks keeps the label's width and returns the height the text
            // needs in calc.bottom.
            RECT calc{0, 0, room.right, 0};
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &calc,
                      DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
            SelectObject(dc, old);
            ReleaseDC(label.Handle(), dc);
            needed = calc.bottom;
        }
        // Growth is the height needed beyond the built height, never negative: built 30 and needed
        // 45 gives 15.
        growths.push_back({label.Handle(), base->second.bottom, std::max(0, needed - baseHeight)});
    }
    // No taller than the screen: the last texts give way first.
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Spare room is the work area's height minus the built window height; it is given out in
    // order, route first. For example, with 20 spare, a route wanting 15 and remarks wanting 10
    // get 15 and 5.
    int spare = std::max(0, static_cast<int>(work.bottom - work.top) - baseHeight_);
    for (Growth& growth : growths) {
        growth.extra = std::min(growth.extra, spare);
        spare -= growth.extra;
    }
    int total = 0;
    for (const Growth& growth : growths) total += growth.extra;
    // Every child is rebuilt from its base: one that starts below a grown label's built bottom
    // moves down, and one that spans past that bottom grows. With the route ending at 176 and
    // growing by 15, the plan speed at 178 moves to 193, the Aircraft Details frame (90 to 252)
    // grows by 15, and the Flight Status frame moves down by 15.
    for (const auto& [child, base] : basePlaces_) {
        int moved = 0, grown = 0;
        for (const Growth& growth : growths) {
            if (child == growth.label) grown += growth.extra;
            else if (base.top >= growth.bottom) moved += growth.extra;
            else if (base.bottom > growth.bottom) grown += growth.extra;  // a frame around it
        }
        RECT now{};
        GetWindowRect(child, &now);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&now), 2);
        // The current left and width are kept; only the top and the height come from the base.
        SetWindowPos(child, nullptr, now.left, base.top + moved, now.right - now.left,
                     base.bottom - base.top + grown, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // ShowFlight adds this total to the window's base height.
    return total;
}

void TFDetails::Hide() {
    CancelFollow();
    if (!IsVisible()) return;
    // Handed back first, or the system picks the next window to activate.
    if (GetActiveWindow() == Handle() && onLeave) onLeave();
    ShowWindow(Handle(), SW_HIDE);
    // onHidden runs only after the window is actually hidden.
    if (onHidden) onHidden();
}

bool TFDetails::IsVisible() const { return Handle() && IsWindowVisible(Handle()); }

// An airport link leads to the airport's page and leaves the window open;
// a plain label closes it like any other.
void TFDetails::OrAClick(int labelId) {
    const bool link = labelId == kOrAId ? originLink_ : destinationLink_;
    if (!link) {
        Hide();
        return;
    }
    // The trimmed label text goes to onAirportLink.
    if (onAirportLink) onAirportLink(Trim(LabelText(labelId)));
}

void TFDetails::ShowHelp() {
    help_.ShowContext(HelpContext::kFlightDetails);
}

void TFDetails::NameLblClick() {
    // Without a member tag or a member page URL the click does nothing.
    if (memberTag_ == 0 || memberPageUrl_.empty()) return;
    // The address is the member page URL followed by the tag written as a number.
    if (shell_) shell_->OpenUrl(memberPageUrl_ + IntToStr(memberTag_));
}

// One web site opens at once; several are offered in a menu.
void TFDetails::Image1Click() {
    std::vector<std::string> sites;
    const int count = SplitFields(websites_, '\r', sites, 5);
    // With no web sites the logo behaves like a plain label and closes the window.
    if (count == 0) {
        Hide();
        return;
    }
    if (count == 1) {
        if (shell_) shell_->OpenUrl("http://" + websites_);
        return;
    }
    int chosen = 0;
    {
        winui::PopupMenu menu;
        // Each menu item's id k is also its index in sites, so the id returned by Track picks the
        // site directly.
        for (int k = 1; k <= count; ++k) menu.Items().AddItem(k, sites[static_cast<size_t>(k)]);
        const RECT box = image1_.Bounds();
        POINT corner{box.right, box.bottom};
        ClientToScreen(Handle(), &corner);
        chosen = menu.Track(Handle(), corner.x, corner.y);
        // A dismissed menu returns an id outside 1..count, and nothing is opened.
        if (chosen < 1 || chosen > count) return;
    }
    std::string site = sites[static_cast<size_t>(chosen)];
    const int paren = Pos("(", site);
    // A site's text from the first "(" onward is dropped, and what is left is trimmed before it is
    // opened.
    if (paren > 0) site = Copy(site, 1, paren - 1);
    if (shell_) shell_->OpenUrl("http://" + Trim(site));
}

}  // namespace orvalink
