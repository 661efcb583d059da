// The weather window on the fake network through the program's own HTTP
// client: every source fills the list and the memo, a region request over
// the cycle files, the NOAA sources through the fake network as proxy, an
// abort in the middle, printing to a recording device, the settings and
// remarks dialogs, and a clicked report shown in one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "base/TextUtils.h"
#include "data/ReferenceData.h"
#include "data/win32/HttpCliSource.h"
#include "net/win32/WinsockPlatform.h"
#include "tests/data/LoadFakes.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/ChangedWindow.h"
#include "tests/support/win32/KeyWalk.h"
#include "tests/support/win32/PaintSteps.h"
#include "tests/support/win32/RealInput.h"
#include "tests/weather/WeatherFakes.h"
#include "weather/WeatherText.h"
#include "weather/WeatherUrls.h"
#include "weather/win32/MetarSetUnit.h"
#include "weather/win32/MetarUnit.h"
#include "weather/win32/RmkUnit.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

using testsupport::HttpGetText;

class RecordingPrinter : public IPrinterDevice {
public:
    std::vector<std::string>* lines;
    explicit RecordingPrinter(std::vector<std::string>* out) : lines(out) {}
    bool BeginDoc() override { return true; }
    void SetFont(const std::string&, int, bool) override {}
    int LineHeight() const override { return 10; }
    int PageHeight() const override { return 1000; }
    int PageWidth() const override { return 100000; }
    int TextWidth(const std::string& text) const override { return static_cast<int>(text.size()); }
    void TextOut(int, const std::string& text) override { lines->push_back(text); }
    void NewPage() override {}
    void EndDoc() override {}
};

TMetarF* gAborting = nullptr;
bool gSourceEnabledMidway = true;
void CALLBACK PressAbort(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (!gAborting) return;
    gSourceEnabledMidway = IsWindowEnabled(gAborting->ComboBox1().Handle()) != FALSE;
    gAborting->AbortButtonClick();
}
// Esc typed into the report text, as a user reading it would.
void CALLBACK PressEscInReport(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (gAborting) PostMessageA(gAborting->Memo().Handle(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
}

class MetarWindow : public weathertest::WeatherPeerTest {
protected:
    void SetUp() override {
        HttpGetText(peer_->Port(), "/control/reset");
        folder = testsupport::MakeScratchFolder("metar_window");
        metar = std::make_unique<TMetarF>(MetarWindowParts{http, prompt, view, SystemClock(), folder});
        metar->Retrieval().Urls = PeerUrls();
        metar->Settings().NoaaConfirm = 0;
        ASSERT_TRUE(metar->CreateHidden(nullptr));
        metar->FormShow(0);
    }
    void TearDown() override { metar.reset(); }

    int Rows() { return metar->MetarLstVw().ItemCount(); }
    void Request(int source, const std::string& text) {
        metar->ComboBox1Change(source);
        metar->SetRequestText(text);
        metar->MetarE1KeyPress();
    }

    THttpCli client{WinsockPlatform()};
    THttpCliSource http{client};
    testsupport::ScriptedPrompt prompt;
    loadtest::FakeView view;
    std::string folder;
    std::unique_ptr<TMetarF> metar;
};

TEST_F(MetarWindow, EverySourceFillsTheListAndTheMemo) {
    struct Case {
        int source;
        const char* request;
        int minRows;
    };
    for (const Case& c : {Case{kSourceVatsim, "ed/lf/", 2}, Case{kSourceIvao, "ED/LF/", 2},
                          Case{kSourceNoaaMetar, "EDDF", 1}, Case{kSourceNoaaTaf, "EDDF", 5},
                          Case{kSourceNoaaShortTaf, "EDDF", 4}}) {
        Request(c.source, c.request);
        EXPECT_GE(Rows(), c.minRows) << c.source;
        EXPECT_FALSE(metar->MemoText().empty()) << c.source;
        EXPECT_EQ(metar->RequestText(), UpperCase(c.request)) << c.source;
        EXPECT_EQ(view.activity, 0);
    }
    EXPECT_TRUE(prompt.shown.empty());
    // The TAF memo shows every period, decoded: the whole forecast at once.
    EXPECT_NE(metar->MemoText().find("----- Temporarily from "), std::string::npos);
    EXPECT_NE(metar->MemoText().find("----- With 30 % probability temporarily form "), std::string::npos);
    EXPECT_EQ(metar->MemoText().find("Unable to decode line"), std::string::npos);

    // The METAR list prints through the printer interface.
    Request(kSourceVatsim, "ED/");
    std::vector<std::string> printed;
    metar->ChoosePrinter = [&] { return std::make_unique<RecordingPrinter>(&printed); };
    metar->PrintBtnClick();
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed[0].find("Weather Information by Orvalink  -  Source: VATSIM"), std::string::npos);
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                            [](const std::string& line) { return line.find("     ED") == 0; }));
}

// The list takes the larger share of the height for METARs, the smaller for
// TAFs; the bar below it drags its height, never below 90 pixels.
TEST_F(MetarWindow, SplitterAndSourceShareTheHeight) {
    const int metarShare = metar->GroupBox3Height();
    metar->ComboBox1Change(kSourceNoaaTaf);
    EXPECT_LT(metar->GroupBox3Height(), metarShare);
    metar->ComboBox1Change(kSourceVatsim);
    ASSERT_EQ(metar->GroupBox3Height(), metarShare);
    ASSERT_GT(metarShare, 190);

    const RECT list = metar->MetarLstVw().Bounds();
    const int bar = list.bottom + 6;
    const HWND window = metar->Handle();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, bar));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, bar - 100));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(100, bar - 100));
    EXPECT_EQ(metar->GroupBox3Height(), metarShare - 100);
    EXPECT_EQ(metar->MetarLstVw().Bounds().bottom, list.bottom - 100);
    // A move without the bar taken changes nothing.
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(100, bar));
    EXPECT_EQ(metar->GroupBox3Height(), metarShare - 100);
    metar->Splitter1Moved(10);
    EXPECT_EQ(metar->GroupBox3Height(), 90);
}

TEST_F(MetarWindow, RegionRequestOverTheCycleFiles) {
    metar->ComboBox1Change(kSourceNoaaMetar);
    const int europe = metar->CountryCbBx().FindExact("-- Europe");
    ASSERT_GE(europe, 0);
    metar->CountryCbBx().SetSelectedIndex(europe);
    metar->CountryCbBxChange(europe);
    EXPECT_EQ(metar->RequestText(), "B*E*L*");
    metar->MetarE1KeyPress();
    ASSERT_GT(Rows(), 0);
    for (int i = 0; i < Rows(); ++i) {
        const char first = metar->MetarLstVw().ItemText(i, kReportColumn)[0];
        EXPECT_TRUE(first == 'B' || first == 'E' || first == 'L') << metar->MetarLstVw().ItemText(i, kReportColumn);
    }
    EXPECT_EQ(metar->StatusText(), " " + IntToStr(Rows()) + " stations");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_FALSE(metar->MemoText().empty());

    // A wind threshold of 0 knots re-lists with the wind icon on every row.
    const int listed = Rows();
    const TMetarSettings before = metar->Settings();
    metar->Settings().Wind = 0;
    metar->ApplySettings(before);
    ASSERT_EQ(Rows(), listed);
    for (int i = 0; i < Rows(); ++i) EXPECT_EQ(metar->MetarLstVw().ItemImage(i, 0), kIconWind);
    // The filter keeps them all (wind counts); the status says out of how many.
    metar->FilterBtn1Click(true);
    EXPECT_EQ(Rows(), listed);
    EXPECT_EQ(metar->StatusText(), " " + IntToStr(listed) + " stations (Filtered out of " + IntToStr(listed) + ")");
}

// With the fake network as the proxy (as the demo sets it), the NOAA
// sources answer at their own fixed addresses, a station's page and the
// cycle files of a region alike.
TEST_F(MetarWindow, NoaaSourcesThroughTheProxyAtTheirOwnAddresses) {
    client.Proxy = "127.0.0.1";
    client.ProxyPort = std::to_string(peer_->Port());
    metar->Retrieval().Urls = DefaultWeatherUrls();
    Request(kSourceNoaaMetar, "EDDF");
    ASSERT_EQ(Rows(), 1);
    EXPECT_TRUE(StartsWith(metar->MetarLstVw().ItemText(0, kReportColumn), "EDDF ")) << metar->MemoText();
    Request(kSourceNoaaMetar, "ED");
    EXPECT_GE(Rows(), 2);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(MetarWindow, AbortInTheMiddleStopsQuietlyAndUnlocks) {
    Request(kSourceVatsim, "EDDF");
    ASSERT_EQ(Rows(), 1);
    HttpGetText(peer_->Port(), "/control/slow/on");
    gAborting = metar.get();
    SetTimer(nullptr, 0, 150, &PressAbort);
    Request(kSourceVatsim, "ALL/EDDM");
    gAborting = nullptr;
    // The abort's own message only; the list keeps what it showed.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, kMetarAbortedMessage);
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(metar->Retrieval().State.ReportList.empty());
    EXPECT_EQ(view.activity, 0);
    // The source was locked with the rest, and is free again.
    EXPECT_FALSE(gSourceEnabledMidway);
    EXPECT_TRUE(IsWindowEnabled(metar->ComboBox1().Handle()));

    // Esc in the report text aborts as well.
    gAborting = metar.get();
    SetTimer(nullptr, 0, 150, &PressEscInReport);
    Request(kSourceVatsim, "ALL/EDDM");
    gAborting = nullptr;
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].text, kMetarAbortedMessage);
    EXPECT_TRUE(IsWindowVisible(metar->Handle()));
    // Unlocked again: the next request runs.
    HttpGetText(peer_->Port(), "/control/reset");
    Request(kSourceVatsim, "EDDM");
    EXPECT_EQ(Rows(), 2);
}

// A request that fails, however it fails, ends with its one message: no
// "No stations found" after it.
TEST_F(MetarWindow, AFailedRequestHasOneMessage) {
    client.InactivityTimeoutMs = 500;  // for the server that stalls
    for (const char* fault : {"endless", "dead", "cut", "stall"}) {
        HttpGetText(peer_->Port(), "/control/reset");
        HttpGetText(peer_->Port(), std::string("/control/") + fault + "/on");
        prompt.shown.clear();
        Request(kSourceVatsim, "EDDF");
        ASSERT_EQ(prompt.shown.size(), 1u) << fault << ": " << prompt.shown.back().text;
        EXPECT_NE(prompt.shown[0].text.find("METAR data could not be retrieved"), std::string::npos) << fault;
        EXPECT_EQ(Rows(), 0) << fault;
    }
    // A request that works but finds nothing still says so.
    HttpGetText(peer_->Port(), "/control/reset");
    prompt.shown.clear();
    Request(kSourceVatsim, "ZZZZ");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "No stations found");
}

// At the default size every tool bar button lies inside the window.
TEST_F(MetarWindow, EveryToolBarButtonIsReachableAtTheDefaultSize) {
    metar->onShowOnMap = [](const TWeatherMapList&) {};
    metar->onIcaoCodes = [] {};
    metar->FormShow(0);  // shows the Map and ICAO codes buttons too
    RECT client{};
    GetClientRect(metar->Handle(), &client);
    HWND bar = metar->ToolBar1().Handle();
    const int count = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    ASSERT_GT(count, 10);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        if (button.fsState & TBSTATE_HIDDEN) continue;
        RECT item{};
        SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        MapWindowPoints(bar, metar->Handle(), reinterpret_cast<POINT*>(&item), 2);
        EXPECT_LE(item.right, client.right) << "button " << button.idCommand;
        EXPECT_LE(item.bottom, metar->MetarLstVw().Bounds().top) << "button " << button.idCommand;
    }
}

// "Settings" runs the dialog modally and reads it after OK, when its window
// is gone: OK without a change keeps every setting.
void CALLBACK PressSettingsOk(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA(nullptr, "Weather Display and Printing Settings");
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
}

TEST_F(MetarWindow, SettingsOkThroughTheModalDialogKeepsEverySetting) {
    TMetarSettings& s = metar->Settings();
    s.Wind = 30;
    s.CloudsCoverage = "Sca#Bro#Ove#";
    s.FilterRain = 1;
    s.NoaaCycles = 3;
    s.NoaaRefresh = 30;
    s.PrintDecoded = 0;
    const TMetarSettings before = s;
    SetTimer(nullptr, 0, 50, &PressSettingsOk);
    metar->SettingsBtnClick();
    const auto fields = [](const TMetarSettings& m) {
        return std::vector<std::string>{IntToStr(m.Wind), IntToStr(m.Visibility), IntToStr(m.CloudsHeight),
                                        m.CloudsCoverage, IntToStr(m.Rain), IntToStr(m.Thunderstorm),
                                        IntToStr(m.Snow), IntToStr(m.FilterWind), IntToStr(m.FilterCeiling),
                                        IntToStr(m.FilterVisibility), IntToStr(m.FilterRain),
                                        IntToStr(m.FilterThunderstorm), IntToStr(m.FilterSnow),
                                        IntToStr(m.NoaaCycles), IntToStr(m.NoaaRefresh), IntToStr(m.NoaaConfirm),
                                        IntToStr(m.PrintNames), IntToStr(m.PrintDecoded)};
    };
    EXPECT_EQ(fields(s), fields(before));
}

TEST(MetarSettingsDialog, RoundTripThroughTheControls) {
    TMetarSettings settings;
    settings.CloudsCoverage = "Sca#Bro#Ove#";
    settings.NoaaRefresh = 20;  // no item of its own
    settings.Wind = 30;
    TMetarSetF dialog;
    dialog.SetForm(LoadMetarSetForm(settings));
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    EXPECT_EQ(dialog.ClCovCbBx().SelectedIndex(), 1);
    EXPECT_EQ(dialog.NoaaRefreshCmbBx().SelectedIndex(), -1);
    EXPECT_EQ(dialog.CvgLbl(), "or more at");
    EXPECT_EQ(dialog.VvLbl(), "or if Vertical Visibility is less than 1000 feet");

    // OK without a refresh item keeps the stored 20 minutes.
    TMetarSettings stored = settings;
    StoreMetarSetForm(dialog.Form(), stored);
    EXPECT_EQ(stored.NoaaRefresh, 20);
    EXPECT_EQ(stored.Wind, 30);
    EXPECT_EQ(stored.CloudsCoverage, "Sca#Bro#Ove#");

    dialog.ClCovCbBx().SetSelectedIndex(3);
    dialog.ClCovCbBxChange();
    EXPECT_EQ(dialog.CvgLbl(), "at");
    StoreMetarSetForm(dialog.Form(), stored);
    EXPECT_EQ(stored.CloudsCoverage, "Ove#");

    dialog.DefaultButtonClick();
    dialog.BitBtn1Click();
    EXPECT_EQ(dialog.Result(), IDOK);
    StoreMetarSetForm(dialog.Form(), stored);
    EXPECT_EQ(stored.Wind, 25);
    EXPECT_EQ(stored.CloudsCoverage, "Bro#Ove#");
    EXPECT_EQ(stored.NoaaRefresh, 15);
    EXPECT_FALSE(DisplayValuesDiffer(stored, TMetarSettings{}));
}

TEST(RemarksWindow, ShowsEveryAbbreviationAndItsExplanation) {
    TRmkF remarks(TRmkF::Placement{});
    ASSERT_TRUE(remarks.CreateModeless(nullptr));
    winui::ListView& list = remarks.ListView1();
    ASSERT_EQ(list.ItemCount(), 94);
    EXPECT_EQ(remarks.Caption(), "Abbreviations used in Remarks section");
    EXPECT_EQ(remarks.Panel(), "Adapted from the Federal Meteorological Handbook No.1, Ch. 12");
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_FALSE(remarks.Memo1().empty());
    int dz = -1;
    for (int i = 0; i < list.ItemCount(); ++i)
        if (list.ItemText(i, 0) == "DZ") dz = i;
    ASSERT_GE(dz, 0);
    EXPECT_EQ(list.ItemText(dz, 1), "Drizzle");
    list.SelectIndex(dz);
    EXPECT_NE(remarks.Memo1().find("Beginning and ending of precipitation"), std::string::npos);
    list.SelectIndex(-1);
    EXPECT_TRUE(remarks.Memo1().empty());
}

// The window changed from one report to another (METAR to TAF resizes the
// list and the text) looks as the window opened fresh with the second.
TEST_F(MetarWindow, ChangedReportsLookAsFreshOnes) {
    metar.reset();
    struct Report {
        int source;
        std::string request;
    };
    testsupport::ChangedWindowCheck<TMetarF, Report> check;
    check.fill = [](TMetarF& window, const Report& report) {
        window.ComboBox1Change(report.source);
        // Typed into the request box: the keys are there, not in the list.
        SetFocus(GetDlgItem(window.Handle(), TMetarF::kMetarE1Id));
        window.SetRequestText(report.request);
        window.MetarE1KeyPress();
        EXPECT_FALSE(window.MemoText().empty()) << report.request;
    };
    check.open = [&](const Report& report) {
        auto window = std::make_unique<TMetarF>(MetarWindowParts{http, prompt, view, SystemClock(), folder});
        window->Retrieval().Urls = PeerUrls();
        window->Settings().NoaaConfirm = 0;
        if (!window->CreateHidden(nullptr)) return std::unique_ptr<TMetarF>();
        window->FormShow(0);
        check.fill(*window, report);
        return window;
    };
    check.shown = [](TMetarF& window) { return window.Handle(); };
    check.pump = testsupport::Pump;
    check.moment = testsupport::ClockMinute;
    testsupport::ExpectChangesLookFresh<TMetarF, Report>(
        "METAR and TAF Reports", check,
        {{"METAR EDDF", {kSourceNoaaMetar, "EDDF"}}, {"TAF EDDF", {kSourceNoaaTaf, "EDDF"}},
         {"VATSIM ED/LF/", {kSourceVatsim, "ED/LF/"}}, {"short TAF EDDF", {kSourceNoaaShortTaf, "EDDF"}},
         {"METAR EDDF", {kSourceNoaaMetar, "EDDF"}}});
    EXPECT_TRUE(prompt.shown.empty());
}

// Whether the decoded report has more lines than its box shows.
bool ReportScrolls(HWND memo) {
    HDC dc = GetDC(memo);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(memo, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(memo, dc);
    RECT client{};
    GetClientRect(memo, &client);
    return metrics.tmHeight > 0 && SendMessageA(memo, EM_GETLINECOUNT, 0, 0) > client.bottom / metrics.tmHeight;
}

// Each report clicked in the list shows its decoded text in one step, for
// the reports of both networks: the text below never blank, half drawn or
// the old one moved, the label above it never ahead of it, and the picture
// the same as the window draws itself. The splitter is dragged down first,
// so that the reports are longer than their box and it scrolls.
TEST_F(MetarWindow, EachClickedReportShowsInOneStep) {
    for (const int source : {kSourceVatsim, kSourceIvao}) {
        SCOPED_TRACE(source == kSourceVatsim ? "VATSIM" : "IVAO");
        // Three stations at least, with or without the real cycle file.
        Request(source, "ED/LF/");
        ASSERT_GE(Rows(), 3);
        metar->Splitter1Moved(300);
        winui::ListView& list = metar->MetarLstVw();
        const HWND window = metar->Handle();
        ASSERT_TRUE(testsupport::BringToFront(window, list.Handle()));
        // The window shows the report of a row, and has nothing left to draw.
        const auto shows = [&](int row) {
            MSG waiting{};
            return metar->MemoText().rfind(list.ItemText(row, 4).substr(0, 5), 0) == 0 &&
                   !GetUpdateRect(metar->Memo().Handle(), nullptr, FALSE) &&
                   !PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE);
        };
        const auto click = [&](int row) {
            list.EnsureVisible(row);
            RECT item{};
            item.left = LVIR_BOUNDS;
            ASSERT_TRUE(SendMessageA(list.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                                     reinterpret_cast<LPARAM>(&item)));
            testsupport::ClickClient(list.Handle(), 200, (item.top + item.bottom) / 2);
        };
        click(0);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return shows(0); }));
        // The list moves its focus mark in a step of its own.
        const std::vector<HWND> texts{GetDlgItem(window, TMetarF::kAirportLId), metar->Memo().Handle()};
        testsupport::PaintSteps watch(window, texts);
        int between = 0, scrolled = 0;
        for (int row : {1, 2, 0, 2}) {
            SCOPED_TRACE("row " + std::to_string(row));
            const std::uint64_t before = testsupport::PictureOf(window, texts);
            watch.Start();
            click(row);
            ASSERT_TRUE(testsupport::PumpUntil([&] { return shows(row); }));
            const std::uint64_t after = testsupport::PictureOf(window, texts);
            between += watch.Between(before, after);
            const std::uint64_t shown = testsupport::PictureOf(window);
            scrolled += ReportScrolls(metar->Memo().Handle()) ? 1 : 0;
            RedrawWindow(window, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            EXPECT_EQ(testsupport::PictureOf(window), shown) << "not as the window draws itself";
        }
        EXPECT_GT(scrolled, 0) << "every report fits its box";
        EXPECT_EQ(between, 0) << "pictures of the window blank, part drawn or the old report moved";
    }
    EXPECT_TRUE(prompt.shown.empty());
}

// Find goes on from the report on show: each "Find Next" shows the next
// match, and upwards the first one before it.
TEST_F(MetarWindow, FindGoesOnFromTheReportShown) {
    Request(kSourceVatsim, "ED/LF/");
    ASSERT_GE(Rows(), 3);
    const winui::ListView& list = metar->MetarLstVw();
    for (const auto& [upwards, row] : {std::pair{false, 1}, std::pair{false, 2}, std::pair{true, 0}}) {
        ASSERT_TRUE(metar->FindDialog1Find("Z ", upwards));
        EXPECT_EQ(list.FocusedIndex(), row);
        EXPECT_EQ(metar->MemoText().substr(0, 5), list.ItemText(row, kReportColumn).substr(0, 5)) << row;
    }
    EXPECT_TRUE(prompt.shown.empty());
}

// The tool bar is one Tab stop after the source list: the arrows walk every
// command on it, Enter or Space presses the one that shows.
TEST_F(MetarWindow, EveryToolBarCommandIsReachedByKeys) {
    int codes = 0;
    metar->onShowOnMap = [](const TWeatherMapList&) {};
    metar->onIcaoCodes = [&codes] { ++codes; };
    // Any wind passes the filter, so the filtered list keeps rows whichever
    // reports the fake network serves: with the sample cycle, no German
    // station passes the default thresholds and the filter empties the list.
    metar->Settings().Wind = 0;
    metar->FormShow(0);
    Request(kSourceVatsim, "ED/");
    ASSERT_GE(Rows(), 2);
    ASSERT_TRUE(testsupport::MakeForeground(metar->Handle(), testsupport::Pump));
    SetFocus(metar->ComboBox1().Handle());
    ASSERT_TRUE(testsupport::PressAndFollowFocus({VK_TAB}));
    const HWND bar = metar->ToolBar1().Handle();
    ASSERT_EQ(GetFocus(), bar);

    const auto hot = [bar] {
        const int index = static_cast<int>(SendMessageA(bar, TB_GETHOTITEM, 0, 0));
        TBBUTTON button{};
        if (index < 0 || !SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
            return 0;
        return button.idCommand;
    };
    const auto right = [&] {
        const int before = hot();
        testsupport::PressKeys({VK_RIGHT});
        testsupport::PumpUntil([&] { return hot() != before; });
        return hot();
    };
    // Round the bar once: every command but the idle Abort.
    const int first = hot();
    std::set<int> reached{first};
    for (int i = 0; i < 20; ++i) {
        const int next = right();
        if (next == first) break;
        reached.insert(next);
    }
    for (int id : {TMetarF::kClearButtonId, TMetarF::kFindButtonId, TMetarF::kUpButtonId, TMetarF::kDownButtonId,
                   TMetarF::kFilterBtn1Id, TMetarF::kSettingsBtnId, TMetarF::kRmkBtnId, TMetarF::kPrintBtnId,
                   TMetarF::kWxMapBtnId, TMetarF::kToolButton10Id, TMetarF::kToolButton8Id})
        EXPECT_EQ(reached.count(id), 1u) << id;
    EXPECT_EQ(reached.count(TMetarF::kAbortButtonId), 0u);

    const auto moveTo = [&](int id) {
        for (int i = 0; i < 20 && hot() != id; ++i) right();
        return hot() == id;
    };
    ASSERT_TRUE(moveTo(TMetarF::kToolButton10Id));
    testsupport::PressKeys({VK_RETURN});
    EXPECT_TRUE(testsupport::PumpUntil([&] { return codes == 1; }));
    ASSERT_TRUE(moveTo(TMetarF::kFilterBtn1Id));
    testsupport::PressKeys({VK_SPACE});
    EXPECT_TRUE(testsupport::PumpUntil([&] { return metar->ToolBar1().ButtonChecked(TMetarF::kFilterBtn1Id); }));
    ASSERT_GT(Rows(), 0);
    // The list filtered anew takes the focus; Shift+Tab comes back to the
    // bar, on the button left.
    ASSERT_EQ(GetFocus(), metar->MetarLstVw().Handle());
    ASSERT_TRUE(testsupport::PressAndFollowFocus({VK_SHIFT, VK_TAB}));
    ASSERT_EQ(GetFocus(), bar);
    EXPECT_EQ(hot(), TMetarF::kFilterBtn1Id);
    ASSERT_TRUE(moveTo(TMetarF::kClearButtonId));
    testsupport::PressKeys({VK_RETURN});
    EXPECT_TRUE(testsupport::PumpUntil([&] { return Rows() == 0; }));
    EXPECT_EQ(GetFocus(), bar);
}

}  // namespace
}  // namespace orvalink
