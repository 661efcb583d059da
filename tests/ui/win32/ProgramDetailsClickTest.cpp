// Clicks on the rows of the shipped program's lists, made by the X server as
// the user's are (a window manager sees them): a click on a row opens its
// details window whether or not the row was already selected, the ATC
// details from the controllers' list as the flight details from the
// pilots' list.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "tests/ui/win32/ProgramProcess.h"
#include "ui/win32/MainMenu.h"
#include "ui/win32/MainUnit.h"

namespace orvalink {
namespace {

using maintest::ChildControl;
using maintest::Describe;
using testsupport::PumpUntil;

struct DetailsList {
    const char* name;
    const char* startupPage;  // the "Start-up page" setting that shows the list
    int listId;
    const char* caption;  // the details window's caption begins with it
};

void PrintTo(const DetailsList& list, std::ostream* out) { *out << list.name; }

class ProgramDetailsClick : public maintest::ShippedProgramTest,
                            public ::testing::WithParamInterface<DetailsList> {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer_.Start("fakenet_peer", {"--clients", "80", "--refdata",
                                                 testsupport::SourcePath("refdata/orvalink.dat")}))
            << peer_.Error();
        const std::string ini = maintest::FakeVatsimIni(
            peer_.Port(), std::string("Start-up page=") + GetParam().startupPage + "\r\n");
        ASSERT_NO_FATAL_FAILURE(Launch(maintest::ProgramFolder(std::string("details-click-") + GetParam().name, ini)));
        ASSERT_TRUE(LoadVatsim()) << "the load did not end";
        list_ = ChildControl(main_, GetParam().listId, WC_LISTVIEWA);
        ASSERT_NE(list_, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0) > 1; })) << "no rows";
    }
    // The process's details window on show, else nullptr.
    HWND Details() const {
        maintest::FoundWindow found{process_.dwProcessId, "#32770", nullptr, GetParam().caption, true};
        EnumWindows(&maintest::FindProcessWindow, reinterpret_cast<LPARAM>(&found));
        return found.window;
    }
    int Selected() const { return static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, -1, LVNI_SELECTED)); }
    // A click on the first row, the main window active.
    void ClickFirstRow() {
        ASSERT_TRUE(PumpUntil([&] { return (SetForegroundWindow(main_), Gui().hwndActive == main_); }));
        POINT row{40, 30};
        ClientToScreen(list_, &row);
        ASSERT_EQ(GetAncestor(WindowFromPoint(row), GA_ROOT), main_) << Describe(WindowFromPoint(row));
        if (!testsupport::ClickOnDisplay(row)) testsupport::ClickAt(row);
    }

    testsupport::PeerProcess peer_;
    HWND list_ = nullptr;
};

// The first row clicked opens its window; Esc closes it and leaves no row
// selected; Down selects the first row again, without opening anything;
// a click on that selected row opens the window once more.
TEST_P(ProgramDetailsClick, AClickOnASelectedRowOpensItsDetails) {
    ASSERT_NO_FATAL_FAILURE(ClickFirstRow());
    ASSERT_TRUE(PumpUntil([&] { return Details() != nullptr; })) << "the first click opened nothing";
    ASSERT_TRUE(PumpUntil([&] { return Gui().hwndFocus == list_; })) << Describe(Gui().hwndFocus);

    testsupport::PressKeys({VK_ESCAPE});
    ASSERT_TRUE(PumpUntil([&] { return Details() == nullptr && Selected() < 0; })) << "Esc left the window";
    testsupport::PressKeys({VK_DOWN});
    ASSERT_TRUE(PumpUntil([&] { return Selected() == 0; })) << "Down selected row " << Selected();
    // What Down would open comes a moment later.
    PumpUntil([] { return false; }, 1000);
    ASSERT_EQ(Details(), nullptr) << "selecting with a key opened the window";

    ASSERT_NO_FATAL_FAILURE(ClickFirstRow());
    EXPECT_TRUE(PumpUntil([&] { return Details() != nullptr; })) << "the click on the selected row opened nothing";
    EXPECT_EQ(Selected(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, ProgramDetailsClick,
                         ::testing::Values(DetailsList{"Controllers", "1", TMainF::kAtcLv1Id, "ATC Details for "},
                                           DetailsList{"Pilots", "2", TMainF::kPilLv1Id, "Flight Details for "}),
                         [](const ::testing::TestParamInfo<DetailsList>& info) { return info.param.name; });

}  // namespace
}  // namespace orvalink
