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
#include <utility>
#include <string>
#include <vector>

#include "data/GlobalUnit.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/PaintSteps.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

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
    testsupport::PaintSteps watch(Details().Handle());
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE("Down key " + std::to_string(step));
        const std::uint64_t before = testsupport::PictureOf(Details().Handle());
        watch.Start();
        testsupport::PressKeys({VK_DOWN});
        ASSERT_TRUE(Finished());
        EXPECT_EQ(Pilots().SelectedIndex(), step);
        EXPECT_EQ(watch.Between(before, testsupport::PictureOf(Details().Handle())), 0) << "pictures half drawn";
        EXPECT_EQ(watch.fills, 1);
    }
    for (const auto& shown : prompt_.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

TEST_F(FlightDetailsKeys, AHeldKeyLeavesNothingBehindWhenReleased) {
    testsupport::PaintSteps watch(Details().Handle());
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
    // The window opened from the first item of a list (on page; the
    // callsign in column), then ten Down keys in the list, the window
    // following it: no picture of the window but the one before and the one
    // after each key, also where it changes its size, and the window on
    // show after each (not left held back, as a window whose drawing is held
    // counts as hidden). Gives how many sizes the window had.
    template <class Details>
    std::size_t ExpectOneStepPerKey(int page, int listId, Details& details, int column) {
        main_->PageControl1().SetActivePage(page);
        winui::ListView& list = main_->List(listId);
        std::set<std::pair<LONG, LONG>> sizes;
        EXPECT_GT(list.ItemCount(), 11);
        if (list.ItemCount() <= 11) return 0;
        list.SelectIndex(0);
        list.onDoubleClick(0);
        EXPECT_TRUE(details.IsVisible());
        const auto showsSelection = [&] {
            const int index = list.SelectedIndex();
            return index >= 0 && details.IsVisible() && details.Callsign() == list.Model().Item(index).Text(column);
        };
        EXPECT_TRUE(testsupport::BringToFront(main_->Handle(), list.Handle()));
        EXPECT_TRUE(Settled(showsSelection));
        testsupport::PaintSteps watch(details.Handle());
        int between = 0, held = 0;
        for (int step = 1; step <= 10; ++step) {
            SCOPED_TRACE("Down key " + std::to_string(step));
            const std::uint64_t before = testsupport::PictureOf(details.Handle());
            watch.Start();
            testsupport::PressKeys({VK_DOWN});
            EXPECT_TRUE(Settled([&] { return list.SelectedIndex() == step && showsSelection(); }));
            between += watch.Between(before, testsupport::PictureOf(details.Handle()));
            held += watch.heldMoves;
            EXPECT_TRUE(GetWindowLongA(details.Handle(), GWL_STYLE) & WS_VISIBLE);
            EXPECT_TRUE(IsWindowVisible(details.Handle()));
            RECT place{};
            GetWindowRect(details.Handle(), &place);
            sizes.insert({place.right - place.left, place.bottom - place.top});
        }
        EXPECT_EQ(between, 0) << "pictures of the window blank, part drawn or old at another size";
        EXPECT_EQ(held, 0) << "the window moved or sized while its drawing was held back";
        for (const auto& shown : prompt_.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
        return sizes.size();
    }

    testsupport::ScriptedPrompt prompt_;
    testsupport::FakeShell shell_;
    std::unique_ptr<TMainF> main_;
};

TEST_P(DetailsOnSamples, FlightDetailsGoFromPilotToPilotInOneStep) {
    // Long routes and remarks make the window taller for some pilots.
    EXPECT_GT(ExpectOneStepPerKey(kFlightsPage, TMainF::kPilLv1Id, main_->Details().FDetails(), 1), 1u)
        << "the window kept its size";
}

TEST_P(DetailsOnSamples, AtcDetailsGoFromControllerToControllerInOneStep) {
    ExpectOneStepPerKey(kControllersPage, TMainF::kAtcLv1Id, main_->Details().AtcDetailsF(), 0);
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
        ASSERT_TRUE(SendMessageA(pilots.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                                 reinterpret_cast<LPARAM>(&item)));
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
