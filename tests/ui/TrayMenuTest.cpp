/*
 * Checks the tray side of the program. It covers the icon picture and tip chosen from the current
 * activity, and the menu worked out afresh at each opening from a facts snapshot and the settings.
 * It also covers the entries built for controllers in range and for selected controllers and
 * pilots, and the tune and place orders they yield. Entries carry a row index into TNetworkData,
 * so rows are changed after building to show that stale entries are refused. Finally, it checks
 * one tick of the automatic reload and the timer rule behind it.
 */
#include <gtest/gtest.h>

#include "tests/ui/DetailsTestSupport.h"
#include "ui/TrayMenu.h"

namespace orvalink {
namespace {

using detailstest::Row;

TEST(TrayLook, PictureAndTipByActivity) {
    // With activity 1, a second argument of 2 gives the plain loading tip and 1 gives the web-page
    // wording.
    EXPECT_EQ(TrayLookOf(1, 2, "VATSIM", 0, "").tip, "Loading VATSIM data...");
    EXPECT_EQ(TrayLookOf(1, 1, "VATSIM", 0, "").tip, "Loading VATSIM data from webpage...");
    EXPECT_EQ(TrayLookOf(1, 2, "VATSIM", 0, "").picture, kTrayLoading);
    // Activity 2 shows the voice-data picture. Activity 5 gives the ATIS tip.
    EXPECT_EQ(TrayLookOf(2, 3, "IVAO", 5, "x").picture, kTrayVoiceData);
    EXPECT_EQ(TrayLookOf(5, 3, "IVAO", 5, "x").tip, "Loading ATIS");
    // With nothing loaded the tip is "No data", whatever status text is passed.
    EXPECT_EQ(TrayLookOf(0, 0, "", 0, " shown").tip, "No data");
    // In the idle state the passed status text becomes the tip unchanged.
    const TrayLook idle = TrayLookOf(6, 2, "VATSIM", 3, " VATSIM data of 12/03/2026 10:00");
    EXPECT_EQ(idle.picture, kTrayIdle);
    EXPECT_EQ(idle.tip, " VATSIM data of 12/03/2026 10:00");
    // Tips are cut to 63 characters, so 80 become 63.
    EXPECT_EQ(TrayTip(std::string(80, 'x')).size(), 63u);
    // Blinking steps from the loading picture to the blink picture, and the idle picture restarts
    // at loading.
    EXPECT_EQ(NextBlinkPicture(kTrayLoading), kTrayBlink);
    EXPECT_EQ(NextBlinkPicture(kTrayIdle), kTrayLoading);
}

// Every opening works the whole menu out again: what a load switched off is
// back on once the program is idle.
TEST(TrayMenu, EnablingFollowsTheStateAtEachOpening) {
    TSettings s;
    s.ShowAtcWithinRange = s.SelectedAtcOnMenu = 1;
    s.SelectedPilotsOnMenu = 0;
    s.PopupWindows = 1;
    TrayMenuFacts f;
    f.currentNetwork = 2;
    f.picture = kTrayLoading;
    f.blinking = true;
    f.selectedAtcItems = 3;
    // While the loading picture blinks, both reload and load are switched off.
    TrayMenuState m = PrepareTrayMenu(f, s);
    EXPECT_FALSE(m.reloadEnabled);
    EXPECT_FALSE(m.loadEnabled);
    f.picture = kTrayIdle;
    f.blinking = false;
    // Once idle, the same facts give reload and load back, because nothing is kept from the last
    // opening.
    m = PrepareTrayMenu(f, s);
    EXPECT_TRUE(m.reloadEnabled);
    EXPECT_TRUE(m.loadEnabled);
    EXPECT_FALSE(m.refreshVoiceEnabled);
    // The range item is visible because ShowAtcWithinRange is 1, but without entries it cannot be
    // used.
    EXPECT_TRUE(m.atcInRangeVisible);
    EXPECT_FALSE(m.atcInRangeEnabled);  // no item
    // Three selected items enable the selected-controllers item. SelectedPilotsOnMenu 0 hides the
    // pilots item.
    EXPECT_TRUE(m.selectedAtcEnabled);
    EXPECT_FALSE(m.selectedPilotsVisible);
    // PopupWindows 1 ticks the choice for the simulator not running, and only that one.
    EXPECT_TRUE(m.popupFsNotRunning);
    EXPECT_FALSE(m.popupFsRunning);
    // Until a custom entry is set, the caption says so. Once set, its name is the caption.
    EXPECT_EQ(m.customCaption, "Custom (not set)");
    f.customSet = true;
    f.customName = "Demo";
    EXPECT_EQ(PrepareTrayMenu(f, s).customCaption, "Demo");
    f.currentNetwork = 1;  // web-page data: no range list, no reload of status data
    m = PrepareTrayMenu(f, s);
    EXPECT_FALSE(m.atcInRangeVisible);
    EXPECT_FALSE(m.reloadEnabled);
    f.dataProcessing = true;
    // While data are processed, the menu narrows to restore and exit alone.
    EXPECT_TRUE(PrepareTrayMenu(f, s).onlyRestoreAndExit);
}

// Keeps AtcData and the list model in step. Each Add appends a data row and a list item holding
// that row's index.
struct Controllers {
    TNetworkData data;
    ListModel list;  // as AtcLV1 / AtcLVSel: callsign, frequency, name, level, position
    void Add(const std::string& callsign, const std::string& frequency, const std::string& code,
             const std::string& lat, const std::string& lon, const std::string& range, const std::string& voice = "",
             const std::string& atis = "") {
        data.AtcData.push_back(Row(kAtcColumns, {{acCallsign, callsign}, {acFrequency, frequency}, {acName, "Ann"},
                                                 {acPositionCode, code}, {acLatitude, lat}, {acLongitude, lon},
                                                 {acVisualRange, range}, {acVoiceChannel, voice}, {acAtis, atis}}));
        // AtcCount is the last row index, since row 0 stays an empty placeholder.
        data.AtcCount = static_cast<int>(data.AtcData.size()) - 1;
        // The position cell reads Observer when the code starts with '#', otherwise the code plus
        // " Tower".
        list.Add({callsign, frequency, "Ann", "C1", code[0] == '#' ? "Observer" : code + " Tower"}, kNoImage,
                 data.AtcCount);
    }
    // Row 0 is made empty so the first Add lands at index 1.
    Controllers() { data.AtcData.resize(1); }
};

// One degree of latitude is 60 NM: a controller at exactly its range is not
// listed, one mile inside it is; missing positions and ranges that are no
// whole number drop out.
TEST(TrayMenu, ControllersWithinRangeAndTheirTuning) {
    Controllers c;
    // One degree north of the origin is 60 NM. Range 60 is exactly reached and so left out, while
    // range 61 is in.
    c.Add("EDDF_TWR", "119.900", "EDDF", "1.0", "0", "60");
    c.Add("EDDM_TWR", "118.700", "EDDM", "1.0", "0", "61", "voice.example/eddm", "atis");
    c.Add("EDDH_TWR", "", "EDDH", "", "0", "100");
    c.Add("EDDK_TWR", "121.500", "EDDK", "0.5", "0", "5x");
    // At 0.1 degree this controller is 6 NM away, well inside 100. Its ampersand tests the menu
    // escaping.
    c.Add("A&B_CTR", "", "A&B", "0.1", "0", "100");
    // The first two arguments are the own position, here latitude 0 and longitude 0.
    const std::vector<TrayEntry> entries = AtcInRangeTrayEntries(0, 0, c.list, c.data);
    ASSERT_EQ(entries.size(), 2u);
    // A frequency adds " at" and the frequency after the callsign. Without one, the caption goes
    // straight to the colon. Each '&' is doubled so the menu shows it instead of taking it as an
    // accelerator mark.
    EXPECT_EQ(entries[0].caption, "EDDM_TWR at 118.700 : EDDM Tower, Ann, C1");
    EXPECT_EQ(entries[1].caption, "A&&B_CTR : A&&B Tower, Ann, C1");
    // A controller with a voice channel and a frequency gets four tuning items, all enabled. A&B
    // has neither, and its items are all disabled.
    ASSERT_EQ(entries[0].items.size(), 4u);
    EXPECT_EQ(entries[0].items[0].caption, "Tune COM1 && Voice");
    for (const TrayEntry& item : entries[0].items) EXPECT_TRUE(item.enabled) << item.caption;
    for (const TrayEntry& item : entries[1].items) EXPECT_FALSE(item.enabled) << item.caption;

    // Voice first, then COM1 in BCD; what BCD cannot hold is never written.
    const std::vector<std::string>& eddm = c.data.AtcData[2];
    // The BCD value drops the leading 1 of 118.700 and keeps the next four digits, 1, 8, 7 and 0,
    // giving 0x1870.
    TuneOrder both = TuneOrderOf(TrayAction::TuneBoth, eddm);
    EXPECT_EQ(both.voice, "voice.example/eddm");
    EXPECT_TRUE(both.com1);
    EXPECT_EQ(both.bcd, 0x1870);
    EXPECT_TRUE(TuneOrderOf(TrayAction::TuneVoice, eddm).voice.size());
    EXPECT_FALSE(TuneOrderOf(TrayAction::TuneVoice, eddm).com1);
    // Only 100.01 to 199.99 are written. 121.5 is read as 121.50 and gives 0x2150. 99.0, 100.00,
    // 200.00 and texts that are no plain frequency give no COM1 write.
    const struct {
        const char* frequency;
        bool written;
        std::uint16_t bcd;
    } cases[] = {{"121.5", true, 0x2150}, {"99.0", false, 0}, {"100.00", false, 0}, {"100.01", true, 0x0001},
                 {"199.99", true, 0x9999}, {"200.00", false, 0}, {"1e9", false, 0}, {"abc", false, 0}};
    for (const auto& k : cases) {
        const TuneOrder order =
            TuneOrderOf(TrayAction::TuneCom1, Row(kAtcColumns, {{acFrequency, k.frequency}}));
        EXPECT_EQ(order.com1, k.written) << k.frequency;
        if (k.written) {
            EXPECT_EQ(order.bcd, k.bcd) << k.frequency;
        }
    }

    // An entry of an earlier load acts only while its row holds the same controller.
    EXPECT_TRUE(TrayEntryStillValid(entries[0].items[1], c.data));
    // The entry points at row 2, so a different callsign in that row makes it stale.
    c.data.AtcData[2][acCallsign] = "LFPG_TWR";
    EXPECT_FALSE(TrayEntryStillValid(entries[0].items[1], c.data));
    // With AtcCount 1, row 2 lies past the loaded rows. The entry is refused even though the
    // callsign matches again.
    c.data.AtcCount = 1;
    c.data.AtcData[2][acCallsign] = "EDDM_TWR";
    EXPECT_FALSE(TrayEntryStillValid(entries[0].items[1], c.data));
}

// Selected controllers get a spaced-out hint line and a separator before their rows.
TEST(TrayMenu, SelectedControllersAndPilots) {
    Controllers c;
    c.Add("EDDF_TWR", "119.900", "EDDF", "", "", "");
    c.Add("XX_OBS", "", "#OBS", "", "", "");
    const std::vector<TrayEntry> atc = SelectedAtcTrayEntries(c.list, c.data);
    ASSERT_EQ(atc.size(), 4u);
    EXPECT_EQ(atc[0].caption, "C l i c k   t o   d i s p l a y   a i r p o r t   o r   F I R   p a g e");
    EXPECT_TRUE(atc[1].separator);
    // A controller with a place shows position and frequency before the arrow and opens that
    // place. An observer lists only callsign, name and level, and does nothing.
    EXPECT_EQ(atc[2].caption, "EDDF Tower at 119.900  ---> EDDF_TWR  Ann  C1");
    EXPECT_EQ(atc[2].action, TrayAction::ShowPlace);
    EXPECT_EQ(atc[3].caption, "XX_OBS  Ann  C1");
    EXPECT_EQ(atc[3].action, TrayAction::None);
    // An empty selection gives no entries, not even the hint.
    EXPECT_TRUE(SelectedAtcTrayEntries(ListModel{}, c.data).empty());
    // The place order for the EDDF_TWR row names the airport code EDDF and is not a FIR.
    EXPECT_FALSE(PlaceOrderOf(c.data.AtcData[1]).fir);
    EXPECT_EQ(PlaceOrderOf(c.data.AtcData[1]).code, "EDDF");

    TNetworkData data;
    data.CurrentNetwork = 2;
    data.PilotData.resize(1);
    ListModel pilots;
    const char* const kinds[] = {" (airborne)", " (departing)", " (landed)", "no flight plan", ""};
    // Images 0 to 2 add the route and a phase suffix. Image 3 drops the route and adds "no flight
    // plan" with no leading space. kNoImage adds nothing after the arrow.
    for (int image = 0; image < 5; ++image) {
        data.PilotData.push_back(Row(kPilotColumns, {{pcCallsign, "DLH" + std::to_string(image)}, {pcName, "Bo"},
                                                     {pcDeparture, "EDDF"}, {pcDestination, "KJFK"}}));
        data.PilotCount = static_cast<int>(data.PilotData.size()) - 1;
        pilots.Add({"", "DLH" + std::to_string(image)}, image == 4 ? kNoImage : image, data.PilotCount);
    }
    const std::vector<TrayEntry> flights = SelectedPilotTrayEntries(pilots, data);
    // Five pilots plus the hint and the separator make seven entries.
    ASSERT_EQ(flights.size(), 7u);
    EXPECT_EQ(flights[0].caption, "C l i c k   t o   d i s p l a y   f l i g h t   d e t a i l s");
    for (int image = 0; image < 5; ++image) {
        const std::string head = "DLH" + std::to_string(image) + " (Bo)  ---> ";
        const std::string route = image < 3 ? "EDDF - KJFK" : "";
        EXPECT_EQ(flights[static_cast<std::size_t>(image) + 2].caption, head + route + kinds[image]);
    }
    // Pilot entries are checked against the callsign in their row, the same way as controllers.
    EXPECT_TRUE(TrayEntryStillValid(flights[2], data));
    data.PilotData[1][pcCallsign] = "AFR1";
    EXPECT_FALSE(TrayEntryStillValid(flights[2], data));
}

// The idle rule and one tick of the automatic reload.
TEST(AutoReload, TicksByModeAndActivity) {
    // Idle needs no request running, no download pending and no processing. The fourth field is
    // left at its default in the first four calls.
    EXPECT_TRUE(ProgramIdle({0, false, false}));
    EXPECT_FALSE(ProgramIdle({4, false, false}));   // weather
    EXPECT_FALSE(ProgramIdle({0, true, false}));    // between a load's downloads
    EXPECT_FALSE(ProgramIdle({0, false, true}));    // parsing or filling pages
    EXPECT_FALSE(ProgramIdle({0, false, false, true}));  // between a weather request's downloads

    TSettings s;
    s.AutoloadWhenRestored = 1;
    s.AutoloadWhenMinimized = 0;
    s.AutoloadRw = 1;
    AutoReloadFacts f;
    f.currentNetwork = 2;
    f.voiceServerSelected = true;
    // With the facts' defaults and network 2 loaded, the restored-window switch reloads the
    // current data, and AutoloadRw with a selected voice server adds the voice reload.
    AutoReloadPlan plan = AutoReloadTick(f, s);
    EXPECT_EQ(plan.step, AutoReloadStep::ReloadCurrent);
    EXPECT_TRUE(plan.reloadVoice);
    f.windowVisible = false;  // minimised, "when minimized" off
    EXPECT_EQ(AutoReloadTick(f, s).step, AutoReloadStep::Nothing);
    f.windowVisible = true;
    f.idle = false;
    EXPECT_EQ(AutoReloadTick(f, s).step, AutoReloadStep::Nothing);  // skipped, not kept
    f.idle = true;
    // A blinking tray, booking mode or no network loaded each make the tick do nothing.
    f.blinking = true;
    EXPECT_EQ(AutoReloadTick(f, s).step, AutoReloadStep::Nothing);
    f.blinking = false;
    f.bookingMode = true;
    EXPECT_EQ(AutoReloadTick(f, s).step, AutoReloadStep::Nothing);
    f.bookingMode = false;
    f.currentNetwork = 0;
    EXPECT_EQ(AutoReloadTick(f, s).step, AutoReloadStep::Nothing);

    // Gauge-driven: with nothing loaded the gauge's default network is loaded.
    f.gaugeOutput = 1;
    // With the exchange on, gauge state 2 drives the reload even though no network is loaded.
    f.gaugeFsState = 2;
    f.gaugeDefaultNetwork = 2;
    plan = AutoReloadTick(f, s);
    EXPECT_EQ(plan.step, AutoReloadStep::FirstLoad);
    // A gauge default of 2 yields network 3 in the plan.
    EXPECT_EQ(plan.network, 3);
    f.gaugeDefaultNetwork = 3;
    EXPECT_EQ(AutoReloadTick(f, s).step, AutoReloadStep::Nothing);  // custom button off
    f.currentNetwork = 3;
    plan = AutoReloadTick(f, s);
    // Network 3 is reloaded, but without the voice data, although the voice switch is on.
    EXPECT_EQ(plan.step, AutoReloadStep::ReloadCurrent);
    EXPECT_FALSE(plan.reloadVoice);
    f.gaugeFsState = 1;
    // Gauge state 1 turns the tick off.
    EXPECT_EQ(AutoReloadTick(f, s).step, AutoReloadStep::Nothing);
}

// Timer2 is armed by one rule at start-up, after Connection Parameters and
// from the tray's switches. The table walks every setting that rule reads.
TEST(AutoReload, TimerOnEverySetting) {
    // Each row holds the settings the timer rule reads, followed by whether the timer runs and its
    // period.
    struct Row {
        int gaugeOutput, gaugeFsState, whenMinimized, whenRestored, interval;
        bool enabled;
        int intervalMs;
    };
    const Row rows[] = {
        // As configured: either switch with an interval.
        {0, 3, 1, 0, 3, true, 180000},
        {0, 3, 0, 1, 3, true, 180000},
        {0, 3, 1, 1, 4, true, 240000},
        {0, 3, 0, 0, 5, false, 0},
        {0, 3, 1, 1, 0, false, 0},
        {0, 3, 1, 1, -2, false, 0},
        // More minutes than a timer holds: the longest it takes.
        {0, 3, 1, 0, 40000, true, 2147483647},
        // The gauge's state counts only with the exchange on.
        {0, 2, 0, 0, 5, false, 0},
        {0, 1, 1, 0, 5, true, 300000},
        {1, 3, 1, 0, 5, true, 300000},
        {1, 3, 0, 0, 5, false, 0},
        {1, 2, 0, 0, 5, true, 300000},  // the gauge says on
        {1, 2, 0, 0, 0, false, 0},
        {1, 1, 1, 1, 5, false, 0},  // the gauge says off
        // A "Gauge output" other than 1 is the exchange off.
        {2, 2, 0, 0, 5, false, 0},
        {2, 1, 0, 1, 5, true, 300000},
        {-1, 3, 1, 0, 5, true, 300000},
    };
    // The interval is in minutes, so 3 gives 180000 ms. 40000 minutes would be 2,400,000,000 ms,
    // more than an int holds, so the period is capped at 2147483647.
    for (const Row& row : rows) {
        TSettings s;
        s.GaugeOutput = row.gaugeOutput;
        s.AutoloadWhenMinimized = row.whenMinimized;
        s.AutoloadWhenRestored = row.whenRestored;
        s.AutoloadInterval = row.interval;
        // The gauge state is passed apart from the settings and is read only when GaugeOutput is
        // 1.
        const AutoReloadTimer timer = AutoReloadTimerOf(s, row.gaugeFsState);
        SCOPED_TRACE(testing::Message() << row.gaugeOutput << "/" << row.gaugeFsState << "/" << row.whenMinimized
                                        << "/" << row.whenRestored << "/" << row.interval);
        EXPECT_EQ(timer.enabled, row.enabled);
        if (row.enabled) {
            EXPECT_EQ(timer.intervalMs, row.intervalMs);
        }
    }
}

}  // namespace
}  // namespace orvalink
