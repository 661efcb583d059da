// The details windows following their lists under the keys: each switch
// reaches the screen as one finished picture (never blank, never part drawn,
// never two pilots mixed), a held key moves the list without the window
// falling behind it, and a click that opens the window leaves the keys with
// the list.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/GlobalUnit.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/WindowPixels.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

// What the window's drawing surface holds, frame included: what the screen
// shows once the system copies it there, as it does after any paint.
std::uint64_t PictureOf(HWND window) {
    const testsupport::WindowPicture picture = testsupport::CopyWindowPixels(window);
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint32_t pixel : picture.pixels) hash = (hash ^ pixel) * 1099511628211ull;
    return hash;
}

// Messages that never draw: questions to a window, and the end of holding
// its drawing back (the drawing comes after).
bool NeverDraws(UINT message) {
    switch (message) {
        case WM_SETREDRAW: case WM_GETTEXT: case WM_GETTEXTLENGTH: case WM_GETFONT: case WM_GETDLGCODE: case WM_NCHITTEST:
        case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLOREDIT: case WM_SETCURSOR:
            return true;
        default:
            return false;
    }
}

// A picture made in memory (a control asked to print itself there) is not
// on the screen.
bool DrawsOffTheScreen(const CWPRETSTRUCT& message) {
    const bool printing = message.message == WM_PRINTCLIENT || message.message == WM_PRINT ||
                          message.message == WM_ERASEBKGND;
    return printing && GetObjectType(reinterpret_cast<HDC>(message.wParam)) == OBJ_MEMDC;
}

// Watches a window while the program runs and keeps every picture its
// surface holds after each step that may draw it: after every message the
// window or one of its controls has handled (each erase and each paint
// among them, but not the messages a paint sends on its way), and before
// the program takes its next message. While the window's drawing is held
// back nothing of it can reach the screen, and no picture is taken. Counts
// how often it is filled with a flight or controller (its caption set).
struct Watch {
    static Watch* current;
    HWND window = nullptr;
    std::set<std::uint64_t> pictures;
    int fills = 0;
    int painting = 0;            // paints of the window or a control under way
    bool queuedPaint = false;    // a paint taken from the queue is under way
    HHOOK taken = nullptr, sent = nullptr, done = nullptr;

    explicit Watch(HWND watched) : window(watched) {
        current = this;
        taken = SetWindowsHookExA(WH_GETMESSAGE, Taken, nullptr, GetCurrentThreadId());
        sent = SetWindowsHookExA(WH_CALLWNDPROC, Sent, nullptr, GetCurrentThreadId());
        done = SetWindowsHookExA(WH_CALLWNDPROCRET, Done, nullptr, GetCurrentThreadId());
    }
    ~Watch() {
        UnhookWindowsHookEx(taken);
        UnhookWindowsHookEx(sent);
        UnhookWindowsHookEx(done);
        current = nullptr;
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    void Start() {
        pictures.clear();
        fills = 0;
    }
    bool Watched(HWND hwnd) const { return hwnd == window || IsChild(window, hwnd); }
    void Take() {
        // IsWindowVisible is false while drawing is held back (WM_SETREDRAW).
        if (IsWindowVisible(window)) pictures.insert(PictureOf(window));
    }
    static LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam) {
        if (code >= 0 && current && wParam == PM_REMOVE) {
            current->Take();
            const auto* message = reinterpret_cast<const MSG*>(lParam);
            current->queuedPaint = message->message == WM_PAINT && current->Watched(message->hwnd);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code >= 0 && current && current->Watched(message->hwnd)) {
            if (message->hwnd == current->window && message->message == WM_SETTEXT) ++current->fills;
            if (message->message == WM_PAINT || message->message == WM_NCPAINT) ++current->painting;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Done(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code >= 0 && current && current->Watched(message->hwnd)) {
            if (message->message == WM_PAINT || message->message == WM_NCPAINT) --current->painting;
            if (current->painting == 0 && !current->queuedPaint && !NeverDraws(message->message) &&
                !DrawsOffTheScreen(*message))
                current->Take();
        }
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

// The real network samples: each Down key in a list moves the details
// window on to the next pilot or controller in one step, the window never
// shown blank or part drawn on the way.
struct Sample {
    const char* file;
    const char* savedAs;  // the saved-data file the program loads it from
};

class DetailsOnSamples : public ::testing::TestWithParam<Sample> {
protected:
    void SetUp() override {
        const std::string sample = testsupport::SharedPath(std::string("data/samples/") + GetParam().file);
        if (!testsupport::FileExists(sample)) GTEST_SKIP() << "no real samples here";
        const std::string folder = maintest::RunFolder(
            "details_samples", "[DisplayParameters]\r\nShow welcome screen=0\r\n[OtherParameters]\r\nVersion=202\r\n");
        testsupport::WriteFileBytes(folder + GetParam().savedAs, testsupport::ReadFileBytes(sample));
        main_ = std::make_unique<TMainF>(MainEnvironment{&prompt_, &shell_, folder + "Orvalink.exe"});
        ASSERT_TRUE(main_->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_EQ(main_->Loader().LoadDataFile(folder + GetParam().savedAs), LoadOutcome::Loaded);
    }
    void TearDown() override {
        if (main_) SendMessageA(main_->Handle(), WM_CLOSE, 0, 0);
        main_.reset();
        maintest::DropQuit();
    }
    // Runs the program until done holds and no message waits.
    static bool Settled(const std::function<bool()>& done) {
        return testsupport::PumpUntil([&] {
            MSG waiting{};
            return done() && !PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE);
        });
    }
    // Ten Down keys in list, the window following it: no picture of the
    // window but the one before and the one after each key.
    void ExpectOneStepPerKey(winui::ListView& list, HWND window, const std::function<bool()>& showsSelection) {
        ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), list.Handle()));
        ASSERT_TRUE(Settled(showsSelection));
        Watch watch(window);
        int between = 0;
        for (int step = 1; step <= 10; ++step) {
            SCOPED_TRACE("Down key " + std::to_string(step));
            const std::uint64_t before = PictureOf(window);
            watch.Start();
            testsupport::PressKeys({VK_DOWN});
            ASSERT_TRUE(Settled([&] { return list.SelectedIndex() == step && showsSelection(); }));
            watch.pictures.erase(before);
            watch.pictures.erase(PictureOf(window));
            between += static_cast<int>(watch.pictures.size());
        }
        EXPECT_EQ(between, 0) << "pictures of the window blank or part drawn";
        for (const auto& shown : prompt_.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
    }

    testsupport::ScriptedPrompt prompt_;
    testsupport::FakeShell shell_;
    std::unique_ptr<TMainF> main_;
};

TEST_P(DetailsOnSamples, FlightDetailsGoFromPilotToPilotInOneStep) {
    main_->PageControl1().SetActivePage(kFlightsPage);
    winui::ListView& pilots = main_->List(TMainF::kPilLv1Id);
    ASSERT_GT(pilots.ItemCount(), 20);
    pilots.SelectIndex(0);
    pilots.onDoubleClick(0);
    TFDetails& details = main_->Details().FDetails();
    ASSERT_TRUE(details.IsVisible());
    ExpectOneStepPerKey(pilots, details.Handle(), [&] {
        const int index = pilots.SelectedIndex();
        return index >= 0 && details.IsVisible() && details.Callsign() == pilots.Model().Item(index).Text(1);
    });
}

TEST_P(DetailsOnSamples, AtcDetailsGoFromControllerToControllerInOneStep) {
    main_->PageControl1().SetActivePage(kControllersPage);
    winui::ListView& controllers = main_->List(TMainF::kAtcLv1Id);
    ASSERT_GT(controllers.ItemCount(), 11);
    controllers.SelectIndex(0);
    controllers.onDoubleClick(0);
    TAtcDetailsF& details = main_->Details().AtcDetailsF();
    ASSERT_TRUE(details.IsVisible());
    ExpectOneStepPerKey(controllers, details.Handle(), [&] {
        const int index = controllers.SelectedIndex();
        return index >= 0 && details.IsVisible() && details.Callsign() == controllers.Model().Item(index).Text(0);
    });
}

// A click on a pilot opens the hidden window beside the list, and the keys
// typed next still go to the list.
TEST_P(DetailsOnSamples, AClickedPilotKeepsTheKeysInTheList) {
    main_->PageControl1().SetActivePage(kFlightsPage);
    winui::ListView& pilots = main_->List(TMainF::kPilLv1Id);
    ASSERT_GT(pilots.ItemCount(), 20);
    TFDetails& details = main_->Details().FDetails();
    ASSERT_TRUE(testsupport::BringToFront(main_->Handle(), pilots.Handle()));
    for (const int row : {2, 6}) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_FALSE(details.IsVisible());
        RECT item{};
        item.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(pilots.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        testsupport::ClickClient(pilots.Handle(), item.left + 4, (item.top + item.bottom) / 2);
        ASSERT_TRUE(Settled([&] { return details.IsVisible() && pilots.SelectedIndex() == row; }));
        testsupport::PressKeys({VK_DOWN});
        EXPECT_TRUE(Settled([&] {
            return pilots.SelectedIndex() == row + 1 && details.Callsign() == pilots.Model().Item(row + 1).Text(1);
        }));
        EXPECT_EQ(GetFocus(), pilots.Handle());
        EXPECT_EQ(GetActiveWindow(), main_->Handle());
        details.Hide();
        ASSERT_TRUE(Settled([&] { return !details.IsVisible(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, DetailsOnSamples,
                         ::testing::Values(Sample{"vatsim-2018-03-22.txt", "real.sat"},
                                           Sample{"ivao-2018-03-21.txt", "real.iva"}),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             return std::string(info.param.savedAs).substr(5) == "sat" ? "Vatsim" : "Ivao";
                         });

}  // namespace
}  // namespace orvalink
