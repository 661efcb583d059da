/*
 * Runs each gauge build inside a test host that stands in for the simulator, from a scratch folder
 * made the current directory. It checks what can be seen from outside: the gauges installed and
 * drawn, clicks on the list's buttons, the file and broadcast exchange with the program,
 * floating-point state across host calls, the LAN command file and cleanup at the end. MessageSink
 * collects the gauge's registered-message broadcasts, and Header and Stations build the records
 * file the gauge polls. SetUp loads and installs the gauge, and several tests end with Kill so
 * that its ending can be observed.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simlink/GaugeFiles.h"
#include "tests/peers/win32/GaugeHost.h"
#include "tests/support/Premise.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/UnixLink.h"

namespace {

using namespace orvalink;
namespace abi = orvalink::gauge::abi;

// Per-build parameter: the folder under the gauge binaries and the gauge header version the host
// must report for it.
struct Build {
    const char* folder;
    std::uint32_t headerVersion;
};

// A hidden top-level window standing for the program: it takes the
// registered message the gauge broadcasts.
class MessageSink {
public:
    // The result of RegisterClassA is ignored, so a later sink in the same process reuses the
    // class already registered under this name.
    MessageSink() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "OrvalinkGaugeTestSink";
        RegisterClassA(&wc);
        message_ = RegisterWindowMessageA("olgauge");
        window_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, this);
        // Proc reads the object back from GWLP_USERDATA; messages that arrive inside
        // CreateWindowExA, before this line, find null there and go to DefWindowProcA.
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~MessageSink() { DestroyWindow(window_); }
    bool Ready() const { return window_ != nullptr; }
    // Drains this thread's queue so that posted broadcasts reach Proc before the list is returned;
    // codes_ is never cleared, so each call returns every code seen since construction.
    std::vector<std::int32_t> Codes() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        return codes_;
    }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<MessageSink*>(GetWindowLongPtrA(w, GWLP_USERDATA));
        if (self && m == self->message_) {
            // The code travels in WPARAM; truncating to 32 bits and reading it as signed turns
            // 0xFFFFFFFE back into -2.
            self->codes_.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(wp)));
            return 0;
        }
        return DefWindowProcA(w, m, wp, lp);
    }
    HWND window_ = nullptr;
    UINT message_ = 0;
    std::vector<std::int32_t> codes_;
};

// The record that opens every records file; once polled, its Name comes back as the list's first
// text line.
TGaugeRecord Header() {
    TGaugeRecord h = ZeroGaugeRecord();
    SetGaugeText(h.Callsign, "1");
    SetGaugeText(h.Name, "VATSIM data of 22/03/2018 12:00");
    SetGaugeText(h.Position, "ATC and Pilots connected: 42");
    SetGaugeText(h.Voice, "0");
    return h;
}

// The header plus n stations STN1..STNn, each with a one-line ATIS; 15 stations take two pages in
// the list test below.
std::vector<TGaugeRecord> Stations(int n) {
    std::vector<TGaugeRecord> records{Header()};
    for (int i = 1; i <= n; ++i) {
        TGaugeRecord s = ZeroGaugeRecord();
        SetGaugeText(s.Callsign, "STN" + std::to_string(i));
        SetGaugeText(s.Name, "Controller " + std::to_string(i));
        SetGaugeText(s.Frequency, "119.900");
        SetGaugeText(s.Atis[0], "ATIS OF STN" + std::to_string(i));
        records.push_back(s);
    }
    return records;
}

class GaugeInHost : public ::testing::TestWithParam<Build> {
protected:
    void SetUp() override {
        char previous[MAX_PATH];
        // Saved so that TearDown can restore the working directory, which GoogleTest runs even
        // when an ASSERT in SetUp fails.
        GetCurrentDirectoryA(MAX_PATH, previous);
        previous_ = previous;
        folder_ = testsupport::MakeScratchFolder(std::string("gauge_host_") + GetParam().folder);
        // The gauge opens bare names: the simulator's folder is the current one.
        ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
        ASSERT_TRUE(host_.Load(testsupport::BinaryPath(std::string("gauge/") + GetParam().folder + "/orvalink.gau")))
            << host_.Error();
        host_.Install();
    }
    void TearDown() override { SetCurrentDirectoryA(previous_.c_str()); }

    // Enough frames for one poll of the station file and the list's next
    // update, which shows what the poll read.
    void Poll() {
        for (int i = 0; i < 21; ++i) host_.Frame();
    }
    std::string ListText(std::size_t i) { return host_.Texts("list").at(i); }
    // True when some pixel of the box has the colour.
    bool Shows(const char* gauge, RECT box, COLORREF colour) {
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (host_.Pixel(gauge, x, y) == colour) return true;
        return false;
    }

    std::string previous_, folder_;
    peers::TGaugeHost host_;
};

TEST_P(GaugeInHost, LoadsInstallsAndDrawsBothGauges) {
    EXPECT_EQ(host_.GaugeNames(), (std::vector<std::string>{"list", "toggle"}));
    // The fs2000 build expects 700 and the fs2004 build 800.
    EXPECT_EQ(host_.HeaderVersion(), GetParam().headerVersion) << "the host stands for the module's simulator";
    EXPECT_EQ(host_.Linkage().gauges[0]->version, GetParam().headerVersion);
    EXPECT_EQ(host_.Linkage().gauges[1]->version, GetParam().headerVersion);
    EXPECT_EQ(host_.Linkage().gauges[0]->callback, nullptr);
    EXPECT_NE(host_.Linkage().gauges[1]->callback, nullptr);
    // Walks the null-terminated gauge array and, for each gauge, the null-terminated next list of
    // its background element, so every element must point back to its own gauge.
    for (abi::GaugeHeader* const* h = host_.Linkage().gauges; *h; ++h) {
        abi::ElementHeader* background = (*h)->elements[0];
        EXPECT_EQ(background->gauge, *h);
        for (abi::ElementHeader** e = background->next; *e; ++e) EXPECT_EQ((*e)->gauge, *h);
    }
    host_.Frame();
    // GoogleTest streams the message only on failure, so front() is evaluated only when the list
    // is non-empty.
    EXPECT_TRUE(host_.MissingBitmaps().empty()) << host_.MissingBitmaps().front();
    EXPECT_EQ(host_.Texts("list").size(), 20u);
    // Before any data arrives, the first line is "No Data" padded with 33 spaces to 40 characters.
    EXPECT_EQ(ListText(0), "No Data" + std::string(33, ' '));
    EXPECT_EQ(ListText(18).substr(0, 8), "Page 1/1");
    EXPECT_TRUE(Shows("list", {25, 25, 375, 45}, RGB(255, 255, 0))) << "title drawn in its colour";
    host_.Kill();
}

TEST_P(GaugeInHost, PageAndSelectButtonsChangeWhatIsDrawn) {
    ASSERT_TRUE(WriteGaugeRecordsFile(folder_, Stations(15)));
    Poll();
    EXPECT_FALSE(testsupport::FileExists(folder_ + "olgauge.dat")) << "each file is consumed";
    EXPECT_EQ(ListText(0).substr(0, 31), "VATSIM data of 22/03/2018 12:00");
    EXPECT_NE(ListText(2).find("STN1 "), std::string::npos);
    EXPECT_TRUE(Shows("list", {25, 75, 375, 95}, RGB(0, 255, 0))) << "the selected row is green";

    ASSERT_TRUE(host_.Click("list", 70, 460));  // NextPage
    host_.Frame();
    EXPECT_NE(ListText(2).find("STN15"), std::string::npos);
    // An empty line reads as two spaces.
    EXPECT_EQ(ListText(3), "  ");
    EXPECT_EQ(ListText(18).substr(0, 8), "Page 2/2");

    ASSERT_TRUE(host_.Click("list", 45, 435));  // SelectPreviousRow
    host_.Frame();
    EXPECT_EQ(ListText(18).substr(0, 8), "Page 1/2");
    EXPECT_FALSE(Shows("list", {25, 75, 375, 95}, RGB(0, 255, 0)));
    // The box at y 335 lies 13 rows of 20 pixels below the first station's box at 75, which is the
    // 14th station's row.
    EXPECT_TRUE(Shows("list", {25, 335, 375, 355}, RGB(0, 255, 0))) << "row 14 now selected";

    ASSERT_TRUE(host_.Click("list", 125, 435));  // ToggleAtisView
    host_.Frame();
    EXPECT_EQ(ListText(0).substr(0, 17), "ATIS for STN14   ");
    EXPECT_EQ(ListText(2).substr(0, 14), "ATIS OF STN14 ");
    // A click that hits no button reports false.
    EXPECT_FALSE(host_.Click("list", 1, 1));
}

TEST_P(GaugeInHost, ToggleExchangesWithTheProgram) {
    MessageSink program;
    ASSERT_TRUE(program.Ready()) << "no window to receive the broadcast (no display?)";
    TGaugeConfig config{2, 0, 1, 1};
    ASSERT_TRUE(WriteGaugeConfigFile(folder_, config));
    host_.SetToken(71, 40007000.0 / 8);  // far from 0,0: the first poll asks for data
    Poll();
    // The first poll broadcasts code 2 once, and the list's last line reports the request.
    EXPECT_EQ(program.Codes(), std::vector<std::int32_t>{2});
    EXPECT_EQ(ListText(19).substr(0, 18), "    Data requested");

    ASSERT_TRUE(WriteGaugeRecordsFile(folder_, Stations(2)));
    Poll();
    ASSERT_TRUE(host_.Click("list", 210, 435));  // RequestData, VATSIM from the file's header
    ASSERT_TRUE(host_.Click("list", 315, 435));  // ConnectSelected: tunes COM1
    ASSERT_TRUE(host_.Click("list", 135, 460));  // PreviousAutoLoadMode
    ASSERT_TRUE(host_.Click("toggle", 50, 40));  // opens the list's window
    const auto& calls = host_.Calls();
    // Calls holds, as text, each host call the gauge made; the test only checks that these three
    // appear somewhere.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "trigger_key_event 0x100AB 0x11990"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "panel_window_toggle 12777"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "lookup_var 71"), calls.end());
    EXPECT_TRUE(host_.PanelVisible(12777));

    host_.Kill();
    // codes_ keeps every broadcast seen since the sink was made, so the 2 from the first poll
    // still comes first.
    EXPECT_EQ(program.Codes(), (std::vector<std::int32_t>{2, 1, -2, -3}));
}

TEST_P(GaugeInHost, WorksWithItsOwnFpuSettingsAndGivesTheSimulatorsBack) {
    // Direct3D's single precision, rounding down besides, and a masked
    // divide-by-zero the simulator has raised and will read later.
    host_.SetFpuState({0x047F, 0x0004});
    MessageSink program;
    ASSERT_TRUE(WriteGaugeConfigFile(folder_, TGaugeConfig{2, 0, 1, 1}));
    host_.SetToken(71, 40007000.0 / 360 * 0.8);  // 48 nm north of 0,0: no reload yet
    Poll();
    host_.SetToken(71, 40007000.0 / 360 * 1.7);  // another 54 nm: a reload
    Poll();
    ASSERT_TRUE(host_.Click("list", 70, 460));
    host_.Kill();
    EXPECT_EQ(program.Codes(), (std::vector<std::int32_t>{2, -3})) << "one reload, for the second move";
    ASSERT_FALSE(host_.LookupFpuWords().empty());
    // Every FPU control word the host recorded during the gauge's lookups must read 0x027F, even
    // though the word was set to 0x047F before the gauge ran.
    for (std::uint16_t word : host_.LookupFpuWords()) EXPECT_EQ(word, 0x027F) << "53 bits, to nearest";
    // As above, front() is reached only on failure, when the list is non-empty.
    EXPECT_TRUE(host_.FpuLeaks().empty()) << host_.FpuLeaks().front();
}

TEST_P(GaugeInHost, LanModeWritesTheCommandFile) {
    MessageSink program;
    ASSERT_TRUE(WriteGaugeConfigFile(folder_, TGaugeConfig{3, 100, 0, 1}));
    host_.Frame();  // the first update reads the configuration
    ASSERT_TRUE(host_.Click("list", 210, 435));
    // Each command is written as CRLF-ended text lines; the click writes 3, and Kill rewrites the
    // file with -3.
    EXPECT_EQ(testsupport::ReadFileBytes(folder_ + "ollan.dat"), "3\r\n0\r\n");
    host_.Kill();
    EXPECT_EQ(testsupport::ReadFileBytes(folder_ + "ollan.dat"), "-3\r\n0\r\n") << "the farewell stays";
    // In LAN mode nothing reaches the window.
    EXPECT_TRUE(program.Codes().empty());
}

// At its end the gauge removes its voice join file by its name: a link
// someone put there goes itself, the file it names stays.
TEST_P(GaugeInHost, EndingRemovesTheJoinFileNotWhatALinkNames) {
    const std::string victim = folder_ + "victim.txt";
    ASSERT_TRUE(testsupport::WriteFileBytes(victim, "theirs"));
    // Without Unix symbolic links the test reports its missing premise instead of passing or
    // failing.
    if (!testsupport::MakeUnixLink(folder_ + "tmp.rwc", victim)) ORVALINK_MISSING_PREMISE("no Unix links here (not under Wine)");
    host_.Kill();
    EXPECT_EQ(testsupport::ReadFileBytes(victim), "theirs");
    // INVALID_FILE_ATTRIBUTES shows that the link itself no longer exists.
    EXPECT_EQ(GetFileAttributesA((folder_ + "tmp.rwc").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The name generator labels each instance by its build folder.
INSTANTIATE_TEST_SUITE_P(Builds, GaugeInHost, ::testing::Values(Build{"fs2000", 700}, Build{"fs2004", 800}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
