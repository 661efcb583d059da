// The shipped program makes the pages other than the start-up page right
// after the first paint. Made that way, every page must end up as the pages
// made before the window shows (widths, colours, layout, quick buttons, the
// map's regions), and anything the window is asked to do first makes the
// rest before it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <commctrl.h>

#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/MainMessages.h"
#include "ui/win32/MainUnit.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

const char kIni[] =
    "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n";

struct Started {
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    std::unique_ptr<TMainF> main;

    Started(const std::string& name, bool afterFirstPaint) {
        MainEnvironment environment{&prompt, &shell, maintest::RunFolder(name, kIni) + "Orvalink.exe"};
        environment.pagesAfterFirstPaint = afterFirstPaint;
        main = std::make_unique<TMainF>(environment);
        EXPECT_TRUE(main->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    }
    ~Started() {
        if (main && main->Handle()) SendMessageA(main->Handle(), WM_CLOSE, 0, 0);
        main.reset();
        maintest::DropQuit();
    }
    // Runs the queue as the program's loop does, until the first paint's
    // work is done (and stops there).
    void UntilFirstPaintDone() {
        for (int i = 0; i < 500 && !main->PagesPending() && main->Pages().PagesLeftToMake(); ++i) {
            MSG msg;
            if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            else Sleep(5);
        }
    }
};

int MadePages(TMainF& main) {
    int made = 0;
    for (int page = 0; page < TMainPages::kPageCount; ++page) made += main.Pages().Page(page)->Created() ? 1 : 0;
    return made;
}

std::string LookOf(winui::ListView& list) {
    std::string look;
    for (int width : list.ColumnWidths()) look += std::to_string(width) + ",";
    const RECT r = list.Bounds();
    look += " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
            "x" + std::to_string(r.bottom - r.top);
    look += " colours " + std::to_string(SendMessageA(list.Handle(), LVM_GETBKCOLOR, 0, 0)) + "/" +
            std::to_string(SendMessageA(list.Handle(), LVM_GETTEXTCOLOR, 0, 0));
    look += list.Visible() ? " shown" : " hidden";
    return look;
}

TEST(PagesAfterFirstPaint, EndAsThePagesMadeBeforeTheWindowShows) {
    Started before("pages_before", false);
    Started after("pages_after", true);
    EXPECT_EQ(MadePages(*before.main), TMainPages::kPageCount);
    // Only the start-up page is made when the window shows.
    EXPECT_EQ(MadePages(*after.main), 1);
    EXPECT_TRUE(after.main->Pages().Overview().Created());

    testsupport::PumpUntil([&] { return !after.main->Pages().PagesLeftToMake(); });
    ASSERT_EQ(MadePages(*after.main), TMainPages::kPageCount);
    EXPECT_FALSE(after.main->PagesPending());

    for (int page = 0; page < TMainPages::kPageCount; ++page) {
        const auto made = before.main->Pages().Page(page)->Lists();
        const auto late = after.main->Pages().Page(page)->Lists();
        ASSERT_EQ(made.size(), late.size());
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(LookOf(*late[i].view), LookOf(*made[i].view)) << "page " << page << " list " << i;
    }
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(after.main->Places().Country().CountryButtons().Button(n).Hint(),
                  before.main->Places().Country().CountryButtons().Button(n).Hint());
        EXPECT_EQ(after.main->Places().Fir().FirButtons().Button(n).Text(),
                  before.main->Places().Fir().FirButtons().Button(n).Text());
    }
    EXPECT_NE(before.main->Places().Country().CountryButtons().Button(0).Hint(), "");
    EXPECT_GT(before.main->MapPage().MapCountriesCbBx().Count(), 0);
    EXPECT_EQ(after.main->MapPage().MapCountriesCbBx().Count(), before.main->MapPage().MapCountriesCbBx().Count());
    EXPECT_EQ(after.main->MapPage().MapCountriesCbBx().SelectedIndex(),
              before.main->MapPage().MapCountriesCbBx().SelectedIndex());
}

TEST(PagesAfterFirstPaint, WhatTheWindowIsAskedFirstFindsEveryPage) {
    // A key for the start-up page's tree, through the program's pump.
    {
        Started started("pages_key", true);
        started.UntilFirstPaintDone();
        ASSERT_TRUE(started.main->PagesPending());
        MSG chain;
        while (PeekMessageA(&chain, started.main->Handle(), kCreatePageMessage, kCreatePageMessage, PM_REMOVE)) {
        }
        ASSERT_LT(MadePages(*started.main), TMainPages::kPageCount);
        PostMessageA(started.main->OverviewTV().Handle(), WM_KEYDOWN, VK_DOWN, 0);
        winui::MessagePump::ProcessMessages();
        EXPECT_FALSE(started.main->PagesPending());
        EXPECT_EQ(MadePages(*started.main), TMainPages::kPageCount);
    }
    // A message sent from elsewhere (the gauge, the tray) passes no pump.
    {
        Started started("pages_sent", true);
        started.UntilFirstPaintDone();
        ASSERT_TRUE(started.main->PagesPending());
        SendMessageA(started.main->Handle(), WM_APP + 50, 0, 0);
        EXPECT_EQ(MadePages(*started.main), TMainPages::kPageCount);
    }
    // Closed before the pages are made: the window goes, and the widths the
    // pages were never shown with are kept.
    {
        Started started("pages_close", true);
        started.UntilFirstPaintDone();
        ASSERT_TRUE(started.main->PagesPending());
        const std::vector<int> widths = started.main->Pages().ColumnWidths()[ListIndex(ListId::PilLVSel)];
        SendMessageA(started.main->Handle(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(started.main->Handle()));
        EXPECT_EQ(started.main->Pages().ColumnWidths()[ListIndex(ListId::PilLVSel)], widths);
    }
}

// Fails the creation of every page's sheet while it is installed, as Windows
// does when its window handles or desktop heap run out.
class SheetsFail {
public:
    SheetsFail() { hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId()); }
    ~SheetsFail() { UnhookWindowsHookEx(hook_); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            char name[32] = {};
            GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
            if (std::string(name) == "TSheet") return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_ = nullptr;
};

TEST(PagesAfterFirstPaint, PagesThatCannotBeMadeAreReportedOnceAndStartUpGoesOn) {
    Started started("pages_fail", true);
    ASSERT_EQ(MadePages(*started.main), 1);
    {
        SheetsFail fail;
        started.UntilFirstPaintDone();
        ASSERT_TRUE(started.main->PagesPending());
        testsupport::PumpUntil([&] { return !started.main->PagesPending(); });
        ASSERT_FALSE(started.main->PagesPending());
        // The user's first request for the pages returns.
        SendMessageA(started.main->Handle(), WM_APP + 50, 0, 0);
        started.main->PageControl1().SetActivePage(kFlightsPage);
    }
    EXPECT_EQ(MadePages(*started.main), 1);
    // One message, naming the first page that failed: the others fail for
    // the same reason and are not made either.
    ASSERT_EQ(started.prompt.shown.size(), 1u);
    EXPECT_EQ(started.prompt.shown[0].kind, PromptKind::Error);
    const std::string& text = started.prompt.shown[0].text;
    EXPECT_NE(text.find("\"" + started.main->Pages().Page(1)->Caption() + "\""), std::string::npos) << text;
    for (int page = 1; page < TMainPages::kPageCount; ++page)
        EXPECT_FALSE(started.main->Pages().Page(page)->Created()) << page;
    // The window still answers and closes.
    EXPECT_TRUE(started.main->Pages().Overview().Created());
}

// Which of a click on the tab row and the first paint's work the program
// took from its queue first, while installed.
class ClickOrder {
public:
    ClickOrder(HWND main, HWND tabs) {
        main_ = main;
        tabs_ = tabs;
        seen_.clear();
        hook_ = SetWindowsHookExA(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId());
    }
    ~ClickOrder() { UnhookWindowsHookEx(hook_); }
    std::string Seen() const { return seen_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE) {
            const char* what = msg.message == WM_LBUTTONDOWN && msg.hwnd == tabs_        ? "click"
                               : msg.message == kFirstPaintMessage && msg.hwnd == main_ ? "first paint"
                                                                                         : nullptr;
            if (what) seen_ += (seen_.empty() ? "" : ", ") + std::string(what);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND main_ = nullptr;
    static inline HWND tabs_ = nullptr;
    static inline std::string seen_;
    HHOOK hook_ = nullptr;
};

// A click on a tab before the window's first paint, as a user quick with the
// mouse makes it: the page shows at once, and while the remaining pages are
// made nothing already on show waits to be painted (a control erased then
// waits blank).
TEST(PagesAfterFirstPaint, AnEarlyClickLeavesNothingWaitingToBePainted) {
    Started started("pages_early_click", true);
    TMainF& main = *started.main;
    winui::TabControl& tabs = main.PageControl1();
    const int position = tabs.PositionOf(kFlightsPage);
    RECT tab{};
    ASSERT_TRUE(SendMessageA(tabs.Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(position),
                             reinterpret_cast<LPARAM>(&tab)));
    POINT centre{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    ClientToScreen(tabs.Handle(), &centre);

    std::vector<std::string> waiting;
    auto probe = [&](const std::string& when) {
        if (GetUpdateRect(tabs.Handle(), nullptr, FALSE)) waiting.push_back("the tab row, " + when);
        TPageView& pilots = *main.Pages().Page(kFlightsPage);
        if (!pilots.Created() || pilots.Lists().empty()) return;
        HWND header = reinterpret_cast<HWND>(SendMessageA(pilots.Lists().back().view->Handle(), LVM_GETHEADER, 0, 0));
        if (header && GetUpdateRect(header, nullptr, FALSE)) waiting.push_back("the lower list's header, " + when);
    };
    main.Pages().onPageCreated = [&, made = main.Pages().onPageCreated](TPageView& page) {
        made(page);
        if (page.Index() != kFlightsPage) probe("making \"" + page.Caption() + "\"");
    };

    // The test's premise: the click is taken from the queue before the first
    // paint's work, as a quick user's is. Posted messages go before input,
    // but input goes before paints, and that work waits for the first
    // paint: it is enough that the click is queued before anything is pumped.
    ClickOrder order(main.Handle(), tabs.Handle());
    SetForegroundWindow(main.Handle());
    testsupport::ClickAt(centre);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, testsupport::kEffectWaitMs, QS_MOUSEBUTTON);
    ASSERT_TRUE(maintest::Settle(main));
    ASSERT_EQ(order.Seen(), "click, first paint") << "the click came late and tested nothing";
    EXPECT_EQ(tabs.ActivePage(), kFlightsPage);
    EXPECT_EQ(waiting, std::vector<std::string>{});
}

}  // namespace
}  // namespace orvalink
