// The flight details window following the pilot list under the keys: each
// switch reaches the screen as one finished picture (never blank, never two
// pilots mixed), and a held key moves the list without the window falling
// behind it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/GlobalUnit.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/WindowPixels.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

// What the window's drawing surface holds, frame included: what the screen
// shows once the system copies it there, as it may whenever the program
// takes its next message.
std::uint64_t PictureOf(HWND window) {
    const testsupport::WindowPicture picture = testsupport::CopyWindowPixels(window);
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint32_t pixel : picture.pixels) hash = (hash ^ pixel) * 1099511628211ull;
    return hash;
}

// Watches the window while the program runs: the pictures its surface holds
// each time the program takes a message, and how often it is filled with a
// flight (its caption set).
struct Watch {
    static Watch* current;
    HWND window = nullptr;
    std::set<std::uint64_t> pictures;
    int fills = 0;
    HHOOK taken = nullptr, sent = nullptr;

    explicit Watch(HWND watched) : window(watched) {
        current = this;
        taken = SetWindowsHookExA(WH_GETMESSAGE, Taken, nullptr, GetCurrentThreadId());
        sent = SetWindowsHookExA(WH_CALLWNDPROC, Sent, nullptr, GetCurrentThreadId());
    }
    ~Watch() {
        UnhookWindowsHookEx(taken);
        UnhookWindowsHookEx(sent);
        current = nullptr;
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    void Start() {
        pictures.clear();
        fills = 0;
    }
    static LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam) {
        if (code >= 0 && current && IsWindowVisible(current->window))
            current->pictures.insert(PictureOf(current->window));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code >= 0 && current && message->hwnd == current->window && message->message == WM_SETTEXT)
            ++current->fills;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};
Watch* Watch::current = nullptr;

bool NothingToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return false;
    return true;
}

class FlightDetailsKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "200"})) << peer_.Error();
        const std::string folder =
            maintest::RunFolder("details_keys", maintest::FakeVatsimIni(peer_.Port(), "Start-up page=1\r\n"));
        main_ = std::make_unique<TMainF>(MainEnvironment{&prompt_, &shell_, folder + "Orvalink.exe"});
        ASSERT_TRUE(main_->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_EQ(main_->VATSIMButtonClick(2), LoadOutcome::Loaded);
        main_->PageControl1().SetActivePage(kFlightsPage);
        ASSERT_GT(Pilots().ItemCount(), 60);
        Pilots().SelectIndex(0);
        Pilots().onDoubleClick(0);
        ASSERT_TRUE(Details().IsVisible());
        ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), Pilots().Handle()));
        ASSERT_TRUE(Finished());
    }
    void TearDown() override {
        if (main_) SendMessageA(main_->Handle(), WM_CLOSE, 0, 0);
        main_.reset();
        maintest::DropQuit();
    }
    winui::ListView& Pilots() { return main_->List(TMainF::kPilLv1Id); }
    TFDetails& Details() { return main_->Details().FDetails(); }
    // The window shows the pilot selected in the list, and is drawn.
    bool ShowsSelection() {
        const int index = Pilots().SelectedIndex();
        return index >= 0 && Details().IsVisible() && Details().Callsign() == Pilots().Model().Item(index).Text(1) &&
               NothingToPaint(Details().Handle());
    }
    // Runs the program until the window shows the list's selection and no
    // message waits; false when that never comes.
    bool Finished() {
        return testsupport::PumpUntil([this] {
            MSG waiting{};
            return ShowsSelection() && !PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE);
        });
    }

    testsupport::PeerProcess peer_;
    testsupport::ScriptedPrompt prompt_;
    testsupport::FakeShell shell_;
    std::unique_ptr<TMainF> main_;
};

TEST_F(FlightDetailsKeys, EachDownKeyIsOneFinishedPicture) {
    Watch watch(Details().Handle());
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE("Down key " + std::to_string(step));
        const std::uint64_t before = PictureOf(Details().Handle());
        watch.Start();
        testsupport::PressKeys({VK_DOWN});
        ASSERT_TRUE(Finished());
        EXPECT_EQ(Pilots().SelectedIndex(), step);
        const std::uint64_t after = PictureOf(Details().Handle());
        watch.pictures.erase(before);
        watch.pictures.erase(after);
        EXPECT_EQ(watch.pictures.size(), 0u) << "pictures half drawn";
        EXPECT_EQ(watch.fills, 1);
    }
    for (const auto& shown : prompt_.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

TEST_F(FlightDetailsKeys, AHeldKeyLeavesNothingBehindWhenReleased) {
    Watch watch(Details().Handle());
    testsupport::HoldKey(VK_DOWN, 30);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(Pilots().SelectedIndex(), 30);
    // The list went through every row; the window showed where it stopped,
    // not each pilot it passed.
    EXPECT_LE(watch.fills, 2);
}

}  // namespace
}  // namespace orvalink
