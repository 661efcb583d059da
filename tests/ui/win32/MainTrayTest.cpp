// The main window in the notification area: the shell's icon added on
// minimising and removed on restoring and closing, its tip and menu, the
// menu's items during and after a load, the automatic reload on the fake
// network, and the notifications of selected positions in the pop-up and in
// the fake simulator's message line.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AuxiliaryUnit.h"
#include "data/GlobalUnit.h"
#include "simlink/FsuipcLink.h"
#include "simlink/win32/FPCuser.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/ErrServUnit.h"
#include "ui/win32/MainNotify.h"
#include "ui/win32/MainTray.h"
#include "ui/win32/MainUnit.h"
#include "ui/win32/NotifyUnit.h"

namespace orvalink {
namespace {

constexpr UINT kGetValue = WM_APP + 1;

using testsupport::PumpUntil;

// Whether the shell holds the window's icon: only an icon it has can be changed.
bool ShellHasIcon(HWND window) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = window;
    data.uID = kTrayIconId;
    data.uFlags = NIF_TIP;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// Records what the window does with its icon.
class FakeTrayIcon : public ITrayIcon {
public:
    bool Add(int picture, const std::string& tip) override {
        shown = true;
        return Modify(picture, tip);
    }
    bool Modify(int picture, const std::string& tip) override {
        pictures.push_back(picture);
        tips.push_back(tip);
        return shown;
    }
    bool Delete() override {
        const bool was = shown;
        shown = false;
        return was;
    }
    bool shown = false;
    std::vector<int> pictures;
    std::vector<std::string> tips;
};

class MainTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(network.Start("fakenet_peer", {"--clients", "150", "--refdata",
                                                   testsupport::SourcePath("refdata/orvalink.dat")}))
            << network.Error();
        fakeNet = "http://127.0.0.1:" + std::to_string(network.Port());
        NetworkData = TNetworkData{};
    }
    void TearDown() override {
        if (main) Close();
        FsuipcUseTimings(TFsuipcTimings{});
    }
    // connection: more keys of ConnectionParameters; rest: more keys of
    // OtherParameters, then other sections.
    std::string Folder(const std::string& name, const std::string& connection = "", const std::string& rest = "") {
        return maintest::RunFolder(name, "[DisplayParameters]\r\nShow welcome screen=0\r\n"
                                         "[ConnectionParameters]\r\nVATSIM Servers Locator Url=" + fakeNet +
                                             "/vatsim\r\nOutdated Data Warning=-1\r\nAutoload interval=1\r\n" +
                                             connection + "[OtherParameters]\r\nVersion=202\r\n" + rest);
    }
    void Open(const std::string& folder, ITrayIcon* icon = nullptr) {
        MainEnvironment environment{&prompt, &shell, folder + "Orvalink.exe", nullptr, nullptr};
        environment.trayIcon = icon;
        main = std::make_unique<TMainF>(environment);
        ASSERT_TRUE(main->CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
        ASSERT_FALSE(main->TerminationRequested());
    }
    void Close() {
        SendMessageA(main->Handle(), WM_CLOSE, 0, 0);
        maintest::DropQuit();
        main.reset();
    }
    void Minimise() { SendMessageA(main->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }
    int DataFetches() { return maintest::DataFetches(network.Port()); }
    bool Idle() { return main->ProgramIdle(); }

    testsupport::PeerProcess network;
    std::string fakeNet;
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeShell shell;
    FakeTrayIcon icon;  // outlives the window
    std::unique_ptr<TMainF> main;
};

// The pop-up's open and closed marks differ in shape, not only in colour:
// their light (white) pixels lie in different places.
TEST(NotifyPictures, OpenAndClosedMarksHaveShapesOfTheirOwn) {
    auto lightPixels = [](const char* name) {
        HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, 16, 16, 0));
        EXPECT_NE(icon, nullptr) << name;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, 16, 16};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (icon) DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
        std::vector<bool> light;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                light.push_back(GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200);
            }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        if (icon) DestroyIcon(icon);
        return light;
    };
    const std::vector<bool> open = lightPixels("NOTIFYOPEN"), closed = lightPixels("NOTIFYCLOSED");
    EXPECT_GT(std::count(open.begin(), open.end(), true), 4);
    EXPECT_GT(std::count(closed.begin(), closed.end(), true), 4);
    EXPECT_NE(open, closed);
}

TEST_F(MainTrayTest, MinimiseToTheShellsTrayAndRestore) {
    Open(Folder("tray-shell"));
    HWND window = main->Handle();
    EXPECT_FALSE(ShellHasIcon(window));

    Minimise();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(ShellHasIcon(window));
    EXPECT_EQ(main->Tray().Picture(), kTrayNoData);
    EXPECT_EQ(main->Tray().Tip(), "No data");

    // Explorer restarted: its new task bar gets the icon again.
    NOTIFYICONDATAA gone{};
    gone.cbSize = NOTIFYICONDATAA_V1_SIZE;
    gone.hWnd = window;
    gone.uID = kTrayIconId;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &gone));
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(ShellHasIcon(window));

    // A double click on the icon restores the window and takes the icon away.
    SendMessageA(window, kTrayCallbackMessage, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(ShellHasIcon(window));

    // Closed while in the tray: the icon goes with the window.
    Minimise();
    EXPECT_TRUE(ShellHasIcon(window));
    Close();
    EXPECT_FALSE(ShellHasIcon(window));
}

// While hidden, a load blinks and shows its tip; after it the fixed items
// are enabled again and the tip is the status text.
TEST_F(MainTrayTest, TheMenuDuringAndAfterALoad) {
    Open(Folder("tray-menu"), &icon);
    Minimise();
    ASSERT_TRUE(icon.shown);
    winui::Menu& before = main->Tray().PopupMenu1Popup();
    EXPECT_FALSE(before.Enabled(TMainTray::kReloadcurrentdata1));  // nothing loaded yet
    EXPECT_TRUE(before.EnabledAt(before.IndexOf("&Load new data")));
    EXPECT_FALSE(before.Enabled(TMainTray::kCustom1));
    EXPECT_EQ(before.Caption(TMainTray::kCustom1), "Custom (not set)");
    EXPECT_TRUE(before.Enabled(TMainTray::kRestore1));
    // No simulator: the range list is there but empty and off.
    ASSERT_GE(before.IndexOf(TMainTray::kAtcRangeCaption), 0);
    EXPECT_FALSE(before.EnabledAt(before.IndexOf(TMainTray::kAtcRangeCaption)));
    EXPECT_TRUE(before.Checked(TMainTray::kBeepsound1));

    // The menu as it opens in the middle of the load.
    bool reloadDuring = true, loadDuring = true, blinked = false;
    winui::Timer probe;
    probe.SetInterval(20);
    probe.onTimer = [&] {
        if (main->ActivityState() != 1) return;
        probe.Stop();
        winui::Menu& during = main->Tray().PopupMenu1Popup();
        reloadDuring = during.Enabled(TMainTray::kReloadcurrentdata1);
        loadDuring = during.EnabledAt(during.IndexOf("&Load new data"));
        blinked = main->Tray().Blinking();
    };
    testsupport::HttpGetText(network.Port(), "/control/slow/on");
    probe.Start();
    ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    probe.Stop();
    testsupport::HttpGetText(network.Port(), "/control/slow/off");
    EXPECT_FALSE(reloadDuring);
    EXPECT_FALSE(loadDuring);
    EXPECT_TRUE(blinked);
    EXPECT_NE(std::find(icon.tips.begin(), icon.tips.end(), "Loading VATSIM data..."), icon.tips.end());

    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
    EXPECT_FALSE(main->Tray().Blinking());
    EXPECT_EQ(main->Tray().Picture(), kTrayIdle);
    EXPECT_EQ(main->Tray().Tip(), TrayTip(main->StatusPanel(0)));
    winui::Menu& after = main->Tray().PopupMenu1Popup();
    EXPECT_TRUE(after.Enabled(TMainTray::kReloadcurrentdata1));
    EXPECT_TRUE(after.EnabledAt(after.IndexOf("&Load new data")));

    // The reload switches arm Timer2; "Autoload interval" is one minute.
    main->Tray().RunCommand(TMainTray::kRmin1);
    EXPECT_EQ(main->Settings().AutoloadWhenMinimized, 1);
    EXPECT_TRUE(main->Timer2().Enabled());
    EXPECT_EQ(main->Timer2().Interval(), 60000);
    EXPECT_TRUE(main->Tray().PopupMenu1Popup().Checked(TMainTray::kRmin1));
    main->Tray().RunCommand(TMainTray::kRmin1);
    EXPECT_FALSE(main->Timer2().Enabled());

    main->Tray().RunCommand(TMainTray::kRestore1);
    EXPECT_TRUE(IsWindowVisible(main->Handle()));
    EXPECT_FALSE(icon.shown);
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

// A download that fails while the window sits in the tray: the icon blinks
// the error, and the server data warning waits until the user brings the
// window back, instead of opening over the simulator.
TEST_F(MainTrayTest, TheServerWarningWaitsUntilTheWindowIsRestored) {
    Open(Folder("tray-warning"), &icon);
    ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
    Minimise();
    testsupport::HttpGetText(network.Port(), "/control/cut/on");

    enum { Waiting, Restored, Answered } step = Waiting;
    int errorTicks = 0;
    bool warningWhileHidden = false, warningAfterRestore = false;
    winui::Timer probe;
    probe.SetInterval(50);
    probe.onTimer = [&] {
        HWND warning = FindWindowA(nullptr, "Server Data Warning");
        const bool shown = warning && IsWindowVisible(warning);
        if (step == Waiting) {
            warningWhileHidden = warningWhileHidden || shown;
            // Some time with the error in the tray, then the user restores.
            if ((main->Tray().Blinking() && ++errorTicks >= 10) || shown) {
                main->Tray().RunCommand(TMainTray::kRestore1);
                step = Restored;
            }
        } else if (step == Restored && shown) {
            warningAfterRestore = IsWindowVisible(main->Handle()) != FALSE;
            SendMessageA(GetDlgItem(warning, TErrServF::kCancelId), BM_CLICK, 0, 0);
            step = Answered;
        }
    };
    probe.Start();
    EXPECT_NE(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    probe.Stop();
    testsupport::HttpGetText(network.Port(), "/control/cut/off");
    EXPECT_FALSE(warningWhileHidden);
    EXPECT_TRUE(warningAfterRestore);
    EXPECT_EQ(step, Answered);
    EXPECT_TRUE(IsWindowVisible(main->Handle()));
}

// The automatic reload fires on its timer; a tick that falls while another
// activity runs (a load, a weather request) is skipped, and the next one
// reloads.
TEST_F(MainTrayTest, AutomaticReloadOnTheTimer) {
    Open(Folder("tray-reload", "Autoload when restored=1\r\n"), &icon);
    ASSERT_TRUE(main->Timer2().Enabled());
    ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
    ASSERT_EQ(DataFetches(), 1);
    // A tick while idle reloads the network on show.
    main->Timer2().Stop();
    main->Tray().Timer2Timer();
    ASSERT_TRUE(PumpUntil([&] { return DataFetches() >= 2 && Idle(); }));

    TAirportPage& airport = main->Places().Airport();
    airport.AirportE().SetText("EGLL");
    const struct {
        const char* name;
        int activity;
        std::function<void()> run;
    } activities[] = {
        {"load", 1, [&] { ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded); }},
        {"weather request", 4, [&] { SendMessageA(main->Handle(), WM_COMMAND, TMainF::kAirport2Cmd, 0); }},
    };
    for (const auto& activity : activities) {
        SCOPED_TRACE(activity.name);
        int fetches = DataFetches();
        winui::Timer tick;
        tick.SetInterval(20);
        bool ticked = false;
        tick.onTimer = [&] {
            if (main->ActivityState() != activity.activity || ticked) return;
            ticked = true;
            main->Tray().Timer2Timer();
        };
        testsupport::HttpGetText(network.Port(), "/control/slow/on");
        tick.Start();
        activity.run();
        tick.Stop();
        testsupport::HttpGetText(network.Port(), "/control/slow/off");
        ASSERT_TRUE(ticked);
        if (activity.activity == 1) ++fetches;
        ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
        testsupport::Pump();
        EXPECT_EQ(DataFetches(), fetches) << "a reload was kept for after the " << activity.name;
        // The next tick reloads.
        main->Tray().Timer2Timer();
        EXPECT_TRUE(PumpUntil([&] { return DataFetches() == fetches + 1 && Idle(); }));
    }
    // The weather window lists no stations without the stations file.
    for (const auto& shown : prompt.shown)
        if (shown.text != "No stations found") ADD_FAILURE() << "unexpected message: " << shown.text;
}

// Every controller selected; the fake network leaves one of them out at
// each download. The first load opens every position, the next tells one
// closed and one open again, in the pop-up and in the simulator's message line.
TEST_F(MainTrayTest, NotificationsReachThePopupAndTheSimulator) {
    FsuipcUseTimings(TFsuipcTimings{500, 10, 10});
    const std::string folder =
        Folder("tray-notify", "", "Selection Definitions=EVERYONE\r\n"
                                  "[NotificationSettings]\r\nFS messages=1\r\nFS messages display time=-1\r\n"
                                  "Popup windows=3\r\nNotify with sound=0\r\n");
    std::string definitions = "[Names]\r\n[AtcCountry]\r\n[AtcFir]\r\n[AtcCode]\r\n[AtcCallsign]\r\n";
    for (char c = 'A'; c <= 'Z'; ++c) definitions += std::string(1, c) + "\r\n";
    definitions += "[PilAirline]\r\n[PilCallsign]\r\n[PilOrigCode]\r\n[PilDestCode]\r\n[PilOrigFir]\r\n"
                   "[PilDestFir]\r\n[PilOrigCountry]\r\n[PilDestCountry]\r\n[UserID]\r\nPilOperator=OR\r\nIncludeSup=0\r\n";
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "EVERYONE.sel", definitions));
    testsupport::PeerProcess simulator;
    ASSERT_TRUE(simulator.Start("fsim_peer")) << simulator.Error();
    Open(folder);
    testsupport::HttpGetText(network.Port(), "/control/turnover/on");

    ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    const TNotificationState& state = main->Notify().State();
    ASSERT_GT(state.NotificationLines.size(), 2u);
    EXPECT_TRUE(main->Notify().SimulatorRan());
    TNotifyMsgF& popup = main->Notify().NotifyMsgF();
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.MsgLv().ItemCount(), static_cast<int>(state.NotificationLines.size()));
    EXPECT_EQ(popup.Caption().rfind("Orvalink Notification  ", 0), 0u);
    EXPECT_EQ(GetWindowLongA(popup.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);

    // The first line in the simulator's message field, with its display time.
    HWND fs = FindWindowA("UIPCMAIN", nullptr);
    ASSERT_NE(fs, nullptr);
    const auto message = [&] {
        std::string text;
        for (std::uint32_t at = 0; at < kMessageTextSize; at += 4) {
            const auto value = static_cast<std::uint32_t>(SendMessageA(fs, kGetValue, kOffsetMessageText + at, 4));
            for (int i = 0; i < 4; ++i) text += static_cast<char>(value >> (8 * i));
        }
        return text.substr(0, text.find('\0'));
    };
    const std::string first = state.NotificationLines[0];
    ASSERT_TRUE(PumpUntil([&] { return message() == first; }, 3000)) << message();
    EXPECT_EQ(SendMessageA(fs, kGetValue, kOffsetMessageTime, 2), 0xFFFF);  // -1: scrolling, one second
    EXPECT_EQ(popup.MsgLv().ItemText(0, 0), PopupOrder(state.NotificationLines)[0]);
    // One line a tick: the second follows about two seconds later.
    ASSERT_TRUE(PumpUntil([&] { return message() == state.NotificationLines[1]; }, 4000)) << message();

    // The next load: one position closed, the one left out before open again.
    ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    ASSERT_EQ(state.NotificationLines.size(), 2u);
    EXPECT_EQ(popup.MsgLv().ItemCount(), 2);
    EXPECT_TRUE(IsOpenLine(popup.MsgLv().ItemText(0, 0)));
    EXPECT_FALSE(IsOpenLine(popup.MsgLv().ItemText(1, 0)));
    ASSERT_TRUE(PumpUntil([&] { return message() == state.NotificationLines[0]; }, 3000)) << message();
    Close();
    simulator.Stop();
    for (const auto& shown : prompt.shown) ADD_FAILURE() << "unexpected message: " << shown.text;
}

// With the simulator's aircraft at a controller, the range list offers it,
// and "Tune COM1 only" writes its frequency into the simulator as BCD.
TEST_F(MainTrayTest, TuneCom1FromTheControllersWithinRange) {
    FsuipcUseTimings(TFsuipcTimings{500, 10, 10});
    Open(Folder("tray-range"));
    ASSERT_EQ(main->VATSIMButtonClick(2), LoadOutcome::Loaded);
    const ListItem* chosen = nullptr;
    for (const ListItem& item : main->ControllersModel().active.Items()) {
        const std::vector<std::string>& row = NetworkData.AtcData[static_cast<std::size_t>(item.row)];
        int range = 0;
        double mhz = 0;
        std::uint16_t bcd = 0;
        if (SafeStrToInt(row[acVisualRange], range) && range > 0 && TryParseDecimal(row[acFrequency], mhz) &&
            Com1Bcd(mhz, bcd)) {
            chosen = &item;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    const std::vector<std::string> row = NetworkData.AtcData[static_cast<std::size_t>(chosen->row)];
    testsupport::PeerProcess simulator;
    ASSERT_TRUE(simulator.Start("fsim_peer", {"--lat=" + row[acLatitude], "--lon=" + row[acLongitude]}))
        << simulator.Error();
    Minimise();
    winui::Menu& menu = main->Tray().PopupMenu1Popup();
    const int rangeAt = menu.IndexOf(TMainTray::kAtcRangeCaption);
    ASSERT_GE(rangeAt, 0);
    ASSERT_TRUE(menu.EnabledAt(rangeAt));
    const winui::Menu range = menu.SubMenuAt(rangeAt);
    int entryAt = -1;
    for (int i = 0; i < range.Count() && entryAt < 0; ++i)
        if (range.CaptionAt(i).rfind(row[acCallsign] + " at ", 0) == 0) entryAt = i;
    ASSERT_GE(entryAt, 0) << row[acCallsign];
    const winui::Menu tune = range.SubMenuAt(entryAt);
    ASSERT_EQ(tune.CaptionAt(1), "Tune COM1 only");
    main->Tray().RunCommand(static_cast<int>(GetMenuItemID(tune.Handle(), 1)));
    double mhz = 0;
    std::uint16_t bcd = 0;
    ASSERT_TRUE(TryParseDecimal(row[acFrequency], mhz) && Com1Bcd(mhz, bcd));
    EXPECT_EQ(SendMessageA(FindWindowA("UIPCMAIN", nullptr), kGetValue, kOffsetCom1, 2), bcd) << row[acFrequency];
    EXPECT_TRUE(shell.requests.empty());  // COM1 only: no voice join
    simulator.Stop();
}

// "Notification settings" as a user changes it: non-scrolling messages,
// pop-ups centred, no beep.
void CALLBACK FillNotifySettings(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Notification settings");
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, TNotifyF::kDisplayTimeEId)));
    SendMessageA(GetDlgItem(dialog, TNotifyF::kScrollStaticId), BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, TNotifyF::kDisplayTimeEId)));
    SendMessageA(GetDlgItem(dialog, TNotifyF::kNotifyAlwaysId), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, TNotifyF::kPlayBeepCBId), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, TNotifyF::kTopEId)));  // centred by default
    SendMessageA(GetDlgItem(dialog, TNotifyF::kOKBtnId), BM_CLICK, 0, 0);
}

TEST_F(MainTrayTest, NotificationSettingsFromTheMenu) {
    Open(Folder("tray-settings"));
    SetTimer(nullptr, 0, 50, &FillNotifySettings);
    SendMessageA(main->Handle(), WM_COMMAND, TMainF::kNoticationSettings1Cmd, 0);
    const TSettings& s = main->Settings();
    EXPECT_EQ(s.FsMessages, 1);
    EXPECT_EQ(s.FsMessagesDisplayTime, 15);
    EXPECT_EQ(s.PopupWindows, 3);
    EXPECT_EQ(s.PopupWindowTop, -20);
    EXPECT_EQ(s.NotifyWithSound, 0);
    Minimise();
    winui::Menu& menu = main->Tray().PopupMenu1Popup();
    EXPECT_TRUE(menu.Checked(TMainTray::kFSmessages1));
    EXPECT_TRUE(menu.Checked(TMainTray::kPopupFS));
    EXPECT_TRUE(menu.Checked(TMainTray::kPopupNoFS));
    EXPECT_FALSE(menu.Checked(TMainTray::kBeepsound1));
    main->Tray().RunCommand(TMainTray::kPopupFS);
    EXPECT_EQ(s.PopupWindows, 1);
}

}  // namespace
}  // namespace orvalink
