// Tab control whose pages keep fixed logical indexes: hiding a page removes
// its tab but never renumbers the others, so settings and callers always
// name a page by the same number. A page may own a window (its sheet), shown
// only while the page is active; a sheet may be given after its page, as
// long as it is given before the page is first shown.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "winui/Control.h"

namespace winui {

class TabControl : public Control {
public:
    bool Create(HWND parent, int id, int x, int y, int width, int height);

    // Pages are shown in the order they are added.
    void AddPage(int logical, const std::string& caption, HWND sheet = nullptr);
    // The page's sheet, made after the page was added.
    void SetSheet(int logical, HWND sheet);
    void SetPageCaption(int logical, const std::string& caption);
    std::string PageCaption(int logical) const;
    void SetPageVisible(int logical, bool visible);
    bool PageVisible(int logical) const;

    // The active page's logical index, -1 when no tab is shown.
    int ActivePage() const;
    // Shows the page (false when it is unknown or hidden); onPageShow runs
    // when the active page changes.
    bool SetActivePage(int logical);
    // The page whose tab follows (or precedes) the active one's, wrapping
    // round, as Ctrl+Tab and Ctrl+Shift+Tab step; -1 when no tab is shown.
    int NeighbourPage(bool backward) const;
    // The window of the page on show; null when it has none.
    HWND ShownSheet() const;

    // With Ctrl held: Tab and PageDown show the next tab, Shift+Tab and
    // PageUp the one before, round the row, as in property sheets. True when
    // the key is one of them.
    bool TurnPage(WPARAM key);
    // TurnPage for a dialog's key, with the focus going on to the new page
    // unless the tabs have it. True when the key was one of them and there
    // are pages to turn.
    bool TurnPageByKey(const MSG& key);

    // What the control shows: tabs by position.
    int TabCount() const;
    std::string TabCaption(int position) const;
    int LogicalAt(int position) const;   // -1 for a position without tab
    int PositionOf(int logical) const;   // -1 for a hidden or unknown page

    // The area of the control that the sheets cover, in the parent's coordinates.
    RECT SheetArea() const;
    // Lays every sheet over the sheet area (after the control was resized).
    void ArrangeSheets();

    std::function<void(int logical)> onPageShow;
    // A page without its sheet is about to show: the sheet is to be given now.
    std::function<void(int logical)> onSheetNeeded;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    struct Page {
        int logical;
        std::string caption;
        HWND sheet;
        bool visible;
    };
    Page* Find(int logical);
    const Page* Find(int logical) const;
    void RebuildTabs(int keepActive);
    void ShowSheets(int active);
    std::vector<Page> pages_;
    int shown_ = -1;  // logical index of the page whose sheet is on show
};

}  // namespace winui
