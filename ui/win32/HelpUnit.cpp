/*
 * Implements the help window and the pane that shows one topic. LoadHelpBook reads the topics from
 * numbered resources. THelpF builds itself lazily in EnsureWindow the first time help is asked
 * for, and every later change of topic goes through Navigate: it records history, hands the topic
 * to THelpView, and updates the caption, the list selection and Back. THelpView lays out the topic
 * for its current width with GdiMeasure over its own fonts, keeps the page and a scroll offset,
 * and paints through a memory DC. It reports link clicks through onLink, which the window routes
 * to GoToTopic. listed_ holds the topic indices behind the rows of the left list, either every
 * topic or a search result.
 */
#include "ui/win32/HelpUnit.h"

#include <windowsx.h>

#include <algorithm>

#include "base/SettingsStore.h"
#include "base/TextUtils.h"
#include "base/win32/ProfileStore.h"

namespace orvalink {
namespace {

// kMargin is passed to LayoutHelpTopic; the minimum sizes bound both the window's tracking size
// and the size restored from settings.
constexpr int kMargin = 12;
constexpr int kMinWidth = 420;
constexpr int kMinHeight = 300;
constexpr int kMinListWidth = 160;
constexpr COLORREF kLinkColour = RGB(0, 0, 192);
constexpr int kLineStep = 16;  // pixels a scroll arrow moves

// Measures with the view's fonts on a screen device context.
class GdiMeasure : public IHelpMeasure {
public:
    // The DC is borrowed and is valid only while Relayout holds it.
    GdiMeasure(HDC dc, std::function<HFONT(HelpStyle)> fonts) : dc_(dc), fonts_(std::move(fonts)) {}
    int TextWidth(HelpStyle style, std::string_view text) override {
        winui::Selection font(dc_, fonts_(style));
        SIZE size{};
        GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int LineHeight(HelpStyle style) override {
        winui::Selection font(dc_, fonts_(style));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc_, &metrics);
        // Two pixels of spacing are added to the font's height and leading; for example, 16 + 0 +
        // 2 gives 18.
        return metrics.tmHeight + metrics.tmExternalLeading + 2;
    }

private:
    HDC dc_;
    std::function<HFONT(HelpStyle)> fonts_;
};

// A negative height asks for the character height in pixels rather than the cell height.
winui::Font MakeFont(int height, bool bold, bool underline) {
    return winui::Font(CreateFontA(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline ? TRUE : FALSE,
                                   FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, "Tahoma"));
}

HFONT GuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace

// Reads ids 1, 2, 3 and so on, and stops at the first id that is missing or fails to load or lock,
// so a gap ends the book. The data is not NUL-terminated, so its length comes from SizeofResource.
HelpBook LoadHelpBook(HMODULE module) {
    HelpBook book;
    for (int id = 1;; ++id) {
        HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "HELPTEXT");
        if (!resource) break;
        HGLOBAL loaded = LoadResource(module, resource);
        const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        if (!data) break;
        book.Add(std::string(data, SizeofResource(module, resource)));
    }
    return book;
}

// ---------------------------------------------------------------- the view

THelpView::~THelpView() { Destroy(); }

// One font per HelpStyle, with heights in pixels. The 100 x 100 size is only a starting size; the
// owner places the pane.
bool THelpView::Create(HWND parent, int id) {
    body_ = MakeFont(13, false, false);
    bold_ = MakeFont(13, true, false);
    heading_ = MakeFont(15, true, false);
    title_ = MakeFont(20, true, false);
    link_ = MakeFont(13, false, true);
    return Window::Create("TOrvalinkHelpView", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP,
                          WS_EX_CLIENTEDGE, 0, 0, 100, 100, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

HFONT THelpView::FontFor(HelpStyle style) const {
    switch (style) {
        case HelpStyle::Title: return title_.Get();
        case HelpStyle::Heading: return heading_.Get();
        case HelpStyle::Bold: return bold_.Get();
        case HelpStyle::Link: return link_.Get();
        // Body, and any value not listed here, falls through to the body font.
        case HelpStyle::Body: break;
    }
    return body_.Get();
}

void THelpView::ShowTopic(const HelpTopic* topic) {
    topic_ = topic;
    // A new topic always starts at the top.
    scroll_ = 0;
    Relayout();
}

// Runs on every WM_SIZE because the line breaks depend on the client width. With no topic the page
// stays empty and its height is 0. For example, with a page 900 high and a client 300 high, the
// range is 0 to 899 with a page of 300. ScrollTo then re-clamps the kept offset to the new sizes.
void THelpView::Relayout() {
    page_ = HelpPage{};
    RECT client{};
    GetClientRect(Handle(), &client);
    if (topic_) {
        HDC dc = GetDC(Handle());
        GdiMeasure measure(dc, [this](HelpStyle style) { return FontFor(style); });
        page_ = LayoutHelpTopic(*topic_, client.right, kMargin, measure);
        ReleaseDC(Handle(), dc);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // SIF_DISABLENOSCROLL keeps the bar visible but disabled when the page fits.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = std::max(0, page_.height - 1);
    info.nPage = static_cast<UINT>(std::max<LONG>(client.bottom, 0));
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    ScrollTo(scroll_);
}

void THelpView::ScrollTo(int pos) {
    RECT client{};
    GetClientRect(Handle(), &client);
    // The largest offset is the page height minus the client height; for example, 900 - 300 gives
    // 600. A page shorter than the client gives 0. SB_BOTTOM and End pass page_.height and land on
    // this bound.
    scroll_ = std::clamp(pos, 0, std::max(0, page_.height - static_cast<int>(client.bottom)));
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = scroll_;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void THelpView::ClickAt(int x, int y) {
    // LinkAt works in page coordinates, so the client y is shifted by the scroll offset.
    const HelpRun* run = page_.LinkAt(x, y + scroll_);
    if (run && onLink) {
        // A reference into page_.runs would not survive that relayout.
        const std::string link = run->link;  // the page is laid out anew by the visit
        onLink(link);
    }
}

void THelpView::Paint(HDC dc, int width, int height) {
    RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    for (const HelpRun& run : page_.runs) {
        const int y = run.y - scroll_;
        // Skips runs that lie wholly above or below the visible part.
        if (y + run.height < 0 || y > height) continue;
        winui::Selection font(dc, FontFor(run.style));
        SetTextColor(dc, run.style == HelpStyle::Link ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT));
        TextOutA(dc, run.x, y, run.text.data(), static_cast<int>(run.text.size()));
    }
}

LRESULT THelpView::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int line = kLineStep;
    switch (msg) {
        // Nothing is erased here; Paint fills the whole client area itself, which avoids flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            winui::PaintScope paint(Handle());
            RECT client{};
            GetClientRect(Handle(), &client);
            // The bitmap is at least 1 x 1, so a pane of zero size still asks for a valid buffer.
            winui::MemoryDc memory(paint.Dc(), std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
            if (memory.Valid()) {
                Paint(memory.Dc(), client.right, client.bottom);
                memory.CopyTo(paint.Dc());
            }
            return 0;
        }
        case WM_SIZE:
            Relayout();
            return 0;
        case WM_VSCROLL: {
            RECT client{};
            GetClientRect(Handle(), &client);
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            // The track position is read before the switch, but only the thumb cases use it.
            GetScrollInfo(Handle(), SB_VERT, &info);
            switch (LOWORD(wParam)) {
                case SB_LINEUP: ScrollTo(scroll_ - line); break;
                case SB_LINEDOWN: ScrollTo(scroll_ + line); break;
                // A page move keeps one line of overlap; for example, a client 300 high moves by
                // 284.
                case SB_PAGEUP: ScrollTo(scroll_ - client.bottom + line); break;
                case SB_PAGEDOWN: ScrollTo(scroll_ + client.bottom - line); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: ScrollTo(info.nTrackPos); break;
                case SB_TOP: ScrollTo(0); break;
                case SB_BOTTOM: ScrollTo(page_.height); break;
                default: break;
            }
            return 0;
        }
        case WM_MOUSEWHEEL:
            // The integer division drops partial wheel deltas, so a delta below WHEEL_DELTA moves
            // nothing. One notch moves three lines (48 pixels), and a positive delta scrolls up.
            ScrollTo(scroll_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * line);
            return 0;
        // Asks dialog navigation to leave the arrow keys to the pane.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_KEYDOWN: {
            RECT client{};
            GetClientRect(Handle(), &client);
            switch (wParam) {
                case VK_UP: ScrollTo(scroll_ - line); return 0;
                case VK_DOWN: ScrollTo(scroll_ + line); return 0;
                case VK_PRIOR: ScrollTo(scroll_ - client.bottom + line); return 0;
                case VK_NEXT: ScrollTo(scroll_ + client.bottom - line); return 0;
                case VK_HOME: ScrollTo(0); return 0;
                case VK_END: ScrollTo(page_.height); return 0;
                default: break;
            }
            // Other keys go to the default handling.
            break;
        }
        case WM_LBUTTONDOWN:
            // Takes the focus so that the keyboard scrolls after a click.
            SetFocus(Handle());
            ClickAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_SETCURSOR:
            // Only the client area gets the hand or arrow cursor; borders keep their default
            // cursors.
            if (LOWORD(lParam) == HTCLIENT) {
                POINT point{};
                GetCursorPos(&point);
                ScreenToClient(Handle(), &point);
                const bool overLink = page_.LinkAt(point.x, point.y + scroll_) != nullptr;
                SetCursor(LoadCursor(nullptr, overLink ? IDC_HAND : IDC_ARROW));
                return TRUE;
            }
            break;
        default: break;
    }
    return Window::HandleMessage(msg, wParam, lParam);
}

// ---------------------------------------------------------------- the window

THelpF::THelpF(std::string settingsFile) : settingsFile_(std::move(settingsFile)) {}

// A hidden window has already saved its place in Hide, so only a window still shown saves here.
THelpF::~THelpF() {
    if (Shown()) SavePlace();
    Destroy();
}

bool THelpF::EnsureWindow() {
    if (Handle()) return true;
    // The book is read only once, even if creating the window fails and is retried later.
    if (!loaded_) {
        book_ = LoadHelpBook(nullptr);
        loaded_ = true;
    }
    SetMinimumTrackSize(kMinWidth, kMinHeight);
    if (!Window::Create(kClassName, kCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_APPWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 720, 520))
        return false;
    const HWND self = Handle();
    // The controls start at a placeholder size; the OnSize call at the end lays them out.
    backBtn_.Create(self, kBackId, "< &Back", 0, 0, 10, 10);
    contentsBtn_.Create(self, kContentsId, "&Contents", 0, 0, 10, 10);
    searchEdit_.Create(self, kSearchEditId, "", 0, 0, 10, 10);
    searchBtn_.Create(self, kSearchId, "&Search", 0, 0, 10, 10);
    listLbl_.Create(self, 0, "Contents", 0, 0, 10, 10);
    topicList_.Create(self, kTopicListId, 0, 0, 10, 10);
    for (winui::Control* control : std::initializer_list<winui::Control*>{&backBtn_, &contentsBtn_, &searchEdit_,
                                                                           &searchBtn_, &listLbl_, &topicList_})
        control->SetFont(GuiFont());
    searchEdit_.SetHint("Type words, then press Enter");
    // Must come after the book is loaded and the list exists, because it measures the titles on
    // the list's DC.
    listWidth_ = ListWidthForTitles();
    view_.Create(self, kViewId);
    backBtn_.onClick = [this] { BackBtnClick(); };
    // Contents drops any search and returns to topic 0, the topic ShowContents also shows.
    contentsBtn_.onClick = [this] {
        ClearSearch();
        Navigate(0, true);
    };
    searchBtn_.onClick = [this] { Search(searchEdit_.Text()); };
    topicList_.onChange = [this] {
        const int selected = topicList_.SelectedIndex();
        // The row index maps through listed_ to a topic; no selection (-1) and out-of-range rows
        // are ignored.
        if (selected >= 0 && selected < static_cast<int>(listed_.size()))
            Navigate(listed_[static_cast<size_t>(selected)], true);
    };
    view_.onLink = [this](const std::string& name) { GoToTopic(name); };
    // Fills the list with every topic without navigating.
    Search("");

    // The place the user left the window at, when it still fits a screen.
    if (!settingsFile_.empty()) {
        ProfileStore store(settingsFile_);
        // Missing keys read as 0, and a width or height of 0 skips restoring.
        const int left = ReadInteger(store, kSection, "Left", 0);
        const int top = ReadInteger(store, kSection, "Top", 0);
        const int width = ReadInteger(store, kSection, "Width", 0);
        const int height = ReadInteger(store, kSection, "Height", 0);
        const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                          GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        // The saved size is raised to the minimum. It is restored only if at least 100 x 50 of it
        // overlaps the virtual screen; otherwise the default place is kept.
        const RECT wanted{left, top, left + std::max(width, kMinWidth), top + std::max(height, kMinHeight)};
        RECT common{};
        if (width > 0 && height > 0 && IntersectRect(&common, &wanted, &screen) &&
            common.right - common.left >= 100 && common.bottom - common.top >= 50) {
            WINDOWPLACEMENT placement{};
            placement.length = sizeof(placement);
            GetWindowPlacement(self, &placement);
            // The window stays hidden here; BringUp shows it.
            placement.showCmd = SW_HIDE;
            placement.rcNormalPosition = wanted;
            SetWindowPlacement(self, &placement);
        }
    }
    RECT client{};
    GetClientRect(self, &client);
    OnSize(client.right, client.bottom);
    return true;
}

bool THelpF::Shown() const { return Handle() && IsWindowVisible(Handle()); }

// With nothing visited, Current gives -1 and the name is empty.
std::string THelpF::CurrentTopic() const {
    const int current = history_.Current();
    return current >= 0 ? book_.Topics()[static_cast<size_t>(current)].name : std::string();
}

void THelpF::ShowContext(HelpContext context) {
    if (!EnsureWindow()) return;
    ClearSearch();
    const int topic = book_.FindContext(HelpContextNumber(context));
    // An unknown context falls back to topic 0.
    Navigate(topic >= 0 ? topic : 0, true);
    BringUp();
}

void THelpF::ShowContents() {
    if (!EnsureWindow()) return;
    ClearSearch();
    Navigate(0, true);
    BringUp();
}

// A window asked for from elsewhere starts clean: the words of an earlier
// search, and the topics it found, would not belong to the topic shown.
void THelpF::ClearSearch() {
    // Does nothing when the box is already empty and the list already holds every topic, so the
    // list is not rebuilt.
    if (searchEdit_.Text().empty() && listed_.size() == book_.Topics().size()) return;
    searchEdit_.SetText("");
    Search("");
}

void THelpF::BringUp() {
    const HWND self = Handle();
    // A message box disables the program's windows while it runs; its Help
    // button must still give a window the user can read and scroll.
    EnableWindow(self, TRUE);
    // Asked from a window that stays on top (the ATC details), the help
    // stays on top as well, or it would open behind the window it explains.
    const HWND asking = GetForegroundWindow();
    // Counts as on top only when the foreground window is another topmost window.
    const bool onTop = asking && asking != self && (GetWindowLongA(asking, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    ShowWindow(self, IsIconic(self) ? SW_RESTORE : SW_SHOW);
    // HWND_NOTOPMOST clears a topmost state left by an earlier request; HWND_TOP then raises the
    // window among normal windows.
    SetWindowPos(self, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (!onTop) SetWindowPos(self, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(self);
    // The focus goes to the pane so that the keys scroll the topic.
    SetFocus(view_.Handle());
}

void THelpF::Navigate(int topic, bool remember) {
    // An index out of range, such as -1 from FindName for an unknown name, changes nothing.
    if (topic < 0 || topic >= static_cast<int>(book_.Topics().size())) return;
    // Back passes false, so going back does not add to the history.
    if (remember) history_.Visit(topic);
    const HelpTopic& shown = book_.Topics()[static_cast<size_t>(topic)];
    view_.ShowTopic(&shown);
    SetCaption(std::string(kCaption) + " - " + shown.title);
    const auto at = std::find(listed_.begin(), listed_.end(), topic);
    // The selection is cleared when the topic is not in the list, as with a search result that
    // lacks it.
    topicList_.SetSelectedIndex(at == listed_.end() ? -1 : static_cast<int>(at - listed_.begin()));
    backBtn_.SetEnabled(history_.CanGoBack());
}

void THelpF::GoToTopic(const std::string& name) {
    if (!EnsureWindow()) return;
    Navigate(book_.FindName(name), true);
}

void THelpF::BackBtnClick() {
    if (history_.CanGoBack()) Navigate(history_.Back(), false);
}

void THelpF::Search(const std::string& words) {
    std::vector<int> topics;
    // Blank or whitespace-only words bring back the contents and do not change the topic shown.
    if (Trim(words).empty()) {
        for (size_t i = 0; i < book_.Topics().size(); ++i) topics.push_back(static_cast<int>(i));
        listLbl_.SetText("Contents");
        FillList(topics);
        return;
    }
    topics = book_.Search(words);
    listLbl_.SetText(topics.empty() ? "No topic holds these words" : "Topics found:");
    FillList(topics);
    // The first hit is shown; with no hits the current topic stays.
    if (!topics.empty()) Navigate(topics.front(), true);
}

void THelpF::FillList(const std::vector<int>& topics) {
    listed_ = topics;
    topicList_.Clear();
    for (int topic : topics) topicList_.Add(book_.Topics()[static_cast<size_t>(topic)].title);
    // The selection stays on the current topic when the new list holds it.
    const auto at = std::find(listed_.begin(), listed_.end(), history_.Current());
    if (at != listed_.end()) topicList_.SetSelectedIndex(static_cast<int>(at - listed_.begin()));
}

std::vector<std::string> THelpF::ListedTitles() const {
    std::vector<std::string> titles;
    for (int i = 0; i < topicList_.Count(); ++i) titles.push_back(topicList_.ItemText(i));
    return titles;
}

void THelpF::SavePlace() {
    if (settingsFile_.empty() || !Handle()) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(Handle(), &placement)) return;
    // The normal position is saved, so a maximised or minimised window stores its restored
    // rectangle.
    const RECT& r = placement.rcNormalPosition;
    ProfileStore store(settingsFile_);
    WriteInteger(store, kSection, "Left", r.left);
    WriteInteger(store, kSection, "Top", r.top);
    WriteInteger(store, kSection, "Width", r.right - r.left);
    WriteInteger(store, kSection, "Height", r.bottom - r.top);
    store.Flush();
}

void THelpF::Hide() {
    if (!Shown()) return;
    SavePlace();
    ShowWindow(Handle(), SW_HIDE);
}

bool THelpF::OnClose() {
    Hide();
    // Closing only hides the window, so the book, history and search remain for the next request.
    return false;
}

bool THelpF::OnCommand(int id, int code, HWND control) {
    (void)code;
    (void)control;
    switch (id) {
        case IDCANCEL:  // Esc
            Hide();
            return true;
        case IDOK:  // Enter: in the search box it searches
            // Enter is consumed even when the focus is outside the search box.
            if (GetFocus() == searchEdit_.Handle()) Search(searchEdit_.Text());
            return true;
        default: return false;
    }
}

// The list as wide as its longest title, with the item margins, the border
// and the scroll bar.
int THelpF::ListWidthForTitles() const {
    HDC dc = GetDC(topicList_.Handle());
    int widest = 0;
    {
        winui::Selection font(dc, GuiFont());
        for (const HelpTopic& topic : book_.Topics()) {
            SIZE size{};
            GetTextExtentPoint32A(dc, topic.title.c_str(), static_cast<int>(topic.title.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
    }
    ReleaseDC(topicList_.Handle(), dc);
    // Adds 4 for the item margins, two edges and the scroll bar, and uses at least 160; for
    // example, a title of 200 with an edge of 2 and a bar of 17 gives 225.
    return std::max(kMinListWidth, widest + 4 + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL));
}

void THelpF::OnSize(int width, int height) {
    if (!Handle() || width <= 0 || height <= 0) return;
    const int pad = 6;
    const int row = 24;
    // Every title whole, unless the user made the window too narrow for it.
    const int listWidth = std::max(std::min(listWidth_, width * 2 / 5), std::min(kMinListWidth, width / 3));
    const int searchWidth = 62;
    searchEdit_.SetBounds(pad, pad + 1, listWidth - searchWidth - 4, row - 2);
    searchBtn_.SetBounds(pad + listWidth - searchWidth, pad, searchWidth, row);
    listLbl_.SetBounds(pad, pad + row + 6, listWidth, 16);
    // The list fills the height below the label, never less than 0.
    topicList_.SetBounds(pad, pad + row + 24, listWidth, std::max(0, height - (pad + row + 24) - pad));
    const int right = pad + listWidth + pad;
    backBtn_.SetBounds(right, pad, 80, row);
    contentsBtn_.SetBounds(right + 86, pad, 80, row);
    // The pane sits right of the list and below the buttons, and takes the rest of the client
    // area.
    SetWindowPos(view_.Handle(), nullptr, right, pad + row + 6, std::max(0, width - right - pad),
                 std::max(0, height - (pad + row + 6) - pad), SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT THelpF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        // Swallowing F1 keeps the help window from asking for itself.
        case WM_HELP:  // F1 inside help: the help window is already there
            return TRUE;
        default: break;
    }
    return Window::HandleMessage(msg, wParam, lParam);
}

}  // namespace orvalink
