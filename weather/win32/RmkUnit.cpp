/*
 * Shows a resizable, stay-on-top tool window that lists the remark abbreviations of kRemarkRows,
 * sorted by abbreviation, above a read-only memo and a centred label holding kRemarksSource.
 * OnInit builds the list model, creates the three controls, lays them out through OnSize and
 * selects the first row. Each selection change reaches ListView1SelectItem, which reads the number
 * kept in the row's third column and shows RemarkExplanation's text for it. OK, Cancel, the close
 * box and WM_CLOSE each copy the window rectangle into placement_, so LastPlacement reports where
 * the window was left.
 */
#include "weather/win32/RmkUnit.h"

#include <algorithm>

#include "base/TextUtils.h"
#include "weather/RemarksReference.h"

namespace orvalink {

namespace {

// The label's fixed height at the bottom; the list and the memo share whatever height remains.
constexpr int kPanelHeight = 20;
const COLORREF kMemoBackground = RGB(255, 255, 225);

}  // namespace

// The window is destroyed before the brush is deleted, so the memo can no longer be handed
// memoBrush_ through WM_CTLCOLORSTATIC once it is gone.
TRmkF::~TRmkF() {
    Destroy();
    if (memoBrush_) DeleteObject(memoBrush_);
}

winui::Dialog::Layout TRmkF::GetLayout() const {
    Layout layout;
    layout.caption = "Abbreviations used in Remarks section";
    layout.clientWidth = placement_.Width;
    layout.clientHeight = placement_.Height;
    layout.outerSize = true;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    layout.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    return layout;
}

bool TRmkF::OnInit() {
    HWND self = Handle();
    // The first size is raised to at least 360 by 100, the same minimum that WM_GETMINMAXINFO
    // keeps while the user resizes.
    SetWindowPos(self, HWND_TOPMOST, placement_.Left, placement_.Top, std::max(360, placement_.Width),
                 std::max(100, placement_.Height), SWP_NOACTIVATE);
    memoBrush_ = CreateSolidBrush(kMemoBackground);
    // The rows sorted by their abbreviation, as the list shows them.
    for (const TRemarkRow& row : kRemarkRows)
        rows_.Add({row.Abbreviation, row.Meaning, IntToStr(row.Explanation)});
    // A stable sort keeps the table's order among abbreviations that CompareText finds equal.
    std::stable_sort(rows_.Items().begin(), rows_.Items().end(), [](const ListItem& a, const ListItem& b) {
        return CompareText(a.Text(0), b.Text(0)) < 0;
    });
    listView1_.Create(self, kListView1Id, 0, 0, 100, 100, LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER);
    // The third column is zero pixels wide: it is hidden and holds the explanation number as text,
    // which ListView1SelectItem parses.
    listView1_.SetColumns({{"", 51}, {"", 280}, {"", 0, false, 0}});
    listView1_.ShowModel(&rows_);
    listView1_.onSelectionChange = [this](int item) { ListView1SelectItem(item); };
    memo1_.Create(self, kMemo1Id, "", 0, 0, 100, 100, true, true);
    panel_.Create(self, kPanelId, kRemarksSource, 0, 0, 100, kPanelHeight, SS_CENTER | SS_CENTERIMAGE);
    RECT client{};
    GetClientRect(self, &client);
    // The first layout uses the real client size; later layouts come from WM_SIZE.
    OnSize(client.right, client.bottom);
    // Shown with the first row chosen.
    listView1_.SelectIndex(0);
    ListView1SelectItem(0);
    return true;
}

void TRmkF::OnSize(int width, int height) {
    if (!listView1_.Handle()) return;
    // For a client height of 500 the list gets (500 - 20) * 3 / 5 = 288 pixels and the memo gets
    // 192; at height 60 the list is held at 40 and the memo at 20.
    const int listHeight = std::max(40, (height - kPanelHeight) * 3 / 5);
    listView1_.SetBounds(0, 0, width, listHeight);
    memo1_.SetBounds(0, listHeight, width, std::max(20, height - kPanelHeight - listHeight));
    panel_.SetBounds(0, height - kPanelHeight, width, kPanelHeight);
}

void TRmkF::ListView1SelectItem(int item) {
    if (item < 0 || item >= rows_.Count()) {
        memo1_.SetText("");
        return;
    }
    // number starts at 0, and that is the value passed on whenever TryParseInt leaves it
    // untouched.
    int number = 0;
    TryParseInt(rows_.Text(item, 2), number);
    memo1_.SetText(RemarkExplanation(number));
}

void TRmkF::KeepPlacement() {
    RECT window{};
    if (!GetWindowRect(Handle(), &window)) return;
    placement_ = Placement{window.top, window.left, window.right - window.left, window.bottom - window.top};
}

bool TRmkF::OnCommand(int id, int code) {
    if (id == IDOK || id == IDCANCEL) KeepPlacement();  // Esc closes with Cancel
    return Dialog::OnCommand(id, code);
}

bool TRmkF::OnClose() {
    KeepPlacement();  // the close box: the window is gone when the caller asks
    return true;
}

bool TRmkF::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (msg) {
        // A read-only edit asks for its colours with WM_CTLCOLORSTATIC; only the memo's request is
        // answered here, and the returned brush paints its background.
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) != memo1_.Handle()) return false;
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 128));
            SetBkColor(reinterpret_cast<HDC>(wParam), kMemoBackground);
            result = reinterpret_cast<INT_PTR>(memoBrush_);
            return true;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = 360;
            info->ptMinTrackSize.y = 100;
            result = 0;
            return true;
        }
        // Returning false lets the default handling still close the window after the placement is
        // kept.
        case WM_CLOSE:
            KeepPlacement();
            return false;
        default:
            return false;
    }
}

}  // namespace orvalink
