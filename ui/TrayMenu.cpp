/*
 * Turns program state and settings into what the tray shows: the icon picture and tip, which menu
 * items are enabled and checked, and the entries of the three lists. Each list entry carries the
 * row number and callsign it was built from, so a later click is first checked with
 * TrayEntryStillValid before TuneOrderOf or PlaceOrderOf reads that row to decide what to tune or
 * which page to open. The automatic reload is decided per tick by AutoReloadTick and armed by
 * AutoReloadTimerOf. Both go through AutoReloadAsConfigured, so the gauge's request overrides the
 * settings in the same way in each. The functions take facts and settings and return values,
 * leaving the shell calls to the caller.
 */
#include "ui/TrayMenu.h"

#include <cmath>

#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"
#include "simlink/FsuipcLink.h"
#include "simlink/GaugeCommands.h"
#include "ui/FlightDetails.h"

namespace orvalink {
namespace {

// A negative or past-the-end column gives a shared empty string, so callers test a missing cell
// with empty() and need no bounds checks of their own.
const std::string& Cell(const std::vector<std::string>& row, int column) {
    static const std::string empty;
    return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : empty;
}

// Only rows 1..count are data rows. Row 0, a row beyond count, or one beyond the table's size
// gives an empty row, whose cells then all read empty through Cell; for example row 5 with count 4
// gives none even if the table holds more rows.
const std::vector<std::string>& RowOf(const std::vector<std::vector<std::string>>& table, int row, int count) {
    static const std::vector<std::string> none;
    return row >= 1 && row <= count && static_cast<std::size_t>(row) < table.size() ? table[static_cast<std::size_t>(row)]
                                                                                     : none;
}

// A caption shows "&" only doubled.
std::string MenuText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        // Each '&' is written twice, so "A&B" becomes "A&&B" and the menu shows the character
        // instead of taking it as an accelerator.
        if (c == '&') out += '&';
    }
    return out;
}

void AddHeading(std::vector<TrayEntry>& entries, const char* heading) {
    // An empty list gets no heading, so the menu never shows a lone title over nothing.
    if (entries.empty()) return;
    TrayEntry title;
    title.caption = heading;
    TrayEntry line;
    line.separator = true;
    // Title and separator go in front after the entries are built, so the list reads heading,
    // line, entries; the title keeps action None, so TrayEntryStillValid rejects a click on it.
    entries.insert(entries.begin(), {title, line});
}

}  // namespace

// Longer text is cut to its first kTrayTipLength (63) characters; shorter text comes back whole.
std::string TrayTip(const std::string& text) { return text.substr(0, kTrayTipLength); }

TrayLook TrayLookOf(int activityState, int currentNetwork, const std::string& networkName, int rows,
                    const std::string& statusPanel0) {
    // Activity states 1 to 5 choose the picture whatever data is loaded; for example state 1 on
    // network 1 gives the loading picture and "Loading <name> data from webpage...". Any other
    // state falls through to the data checks below.
    switch (activityState) {
        case 1:
            return {kTrayLoading,
                    "Loading " + networkName + " data" + (currentNetwork == 1 ? " from webpage..." : "...")};
        case 2: return {kTrayVoiceData, "Reloading RW data"};
        case 3: return {kTrayActivity, "Pinging servers"};
        case 4: return {kTrayActivity, "Loading METAR"};
        case 5: return {kTrayActivity, "Loading ATIS"};
        default: break;
    }
    if (rows < 1) return {kTrayNoData, "No data"};
    return {kTrayIdle, statusPanel0};
}

// Picture 2 gives 4, and 4 or any other picture gives 2, so a blink starting from any picture
// settles into 2, 4, 2, ...
int NextBlinkPicture(int picture) { return picture == kTrayLoading ? kTrayBlink : kTrayLoading; }

bool AtcInRangeWanted(const TSettings& settings, int currentNetwork) {
    // Network 1 never gets the in-range list, whatever the setting.
    return settings.ShowAtcWithinRange == 1 && currentNetwork != 1;
}

TrayMenuState PrepareTrayMenu(const TrayMenuFacts& facts, const TSettings& s) {
    TrayMenuState m;
    // The check marks are set before the early return, so they show even while data is processed;
    // every other field then keeps its default (off).
    m.autoloadRestored = s.AutoloadWhenRestored == 1;
    m.autoloadMinimized = s.AutoloadWhenMinimized == 1;
    m.autoloadVoice = s.AutoloadRw == 1;
    m.autosave = facts.autosave;
    m.showAtcRange = s.ShowAtcWithinRange == 1;
    m.showSelectedAtc = s.SelectedAtcOnMenu == 1;
    m.showSelectedPilots = s.SelectedPilotsOnMenu == 1;
    m.beep = s.NotifyWithSound == 1;
    m.fsMessages = s.FsMessages == 1;
    // PopupWindows 3 checks both pop-up items, 1 only the not-running one, 2 only the running one.
    m.popupFsNotRunning = s.PopupWindows == 1 || s.PopupWindows == 3;
    m.popupFsRunning = s.PopupWindows == 2 || s.PopupWindows == 3;
    if (facts.dataProcessing) {
        m.onlyRestoreAndExit = true;
        return m;
    }
    m.atcInRangeVisible = AtcInRangeWanted(s, facts.currentNetwork);
    // Each list is enabled only when it is shown and has at least one item.
    m.atcInRangeEnabled = m.atcInRangeVisible && facts.atcInRangeItems > 0;
    m.selectedAtcVisible = s.SelectedAtcOnMenu == 1;
    m.selectedAtcEnabled = m.selectedAtcVisible && facts.selectedAtcItems > 0;
    m.selectedPilotsVisible = s.SelectedPilotsOnMenu == 1;
    m.selectedPilotsEnabled = m.selectedPilotsVisible && facts.selectedPilotItems > 0;
    m.customEnabled = facts.customSet;
    // Without a custom network the caption keeps the struct's default text.
    if (facts.customSet) m.customCaption = facts.customName;
    // Any running-activity picture or a blink counts as busy, which disables load, reload and
    // voice refresh together.
    const bool idle = !facts.blinking && facts.picture != kTrayLoading && facts.picture != kTrayVoiceData &&
                      facts.picture != kTrayActivity;
    // Reload needs network 2 or above, so it stays off for network 1 and when nothing is loaded.
    m.reloadEnabled = idle && facts.currentNetwork >= 2;
    m.refreshVoiceEnabled = idle && facts.voiceServerSelected;
    m.loadEnabled = idle;
    return m;
}

std::vector<TrayEntry> SelectedAtcTrayEntries(const ListModel& selected, const TNetworkData& data) {
    std::vector<TrayEntry> entries;
    for (const ListItem& item : selected.Items()) {
        // An item whose row is out of range gets an empty row, so it falls to the plain caption
        // below.
        const std::vector<std::string>& row = RowOf(data.AtcData, item.row, data.AtcCount);
        TrayEntry entry;
        entry.row = item.row;
        entry.callsign = item.Text(0);
        // Unidentified and observer rows only tell who is there.
        if (!Cell(row, acPositionCode).empty() && Cell(row, acPositionCode)[0] != '#') {
            entry.caption = item.Text(4) + " at " + item.Text(1) + "  ---> ";
            entry.action = TrayAction::ShowPlace;
        }
        // MenuText runs over the whole caption, prefix included, so an '&' in any column is
        // doubled once.
        entry.caption = MenuText(entry.caption + item.Text(0) + "  " + item.Text(2) + "  " + item.Text(3));
        entries.push_back(std::move(entry));
    }
    AddHeading(entries, "C l i c k   t o   d i s p l a y   a i r p o r t   o r   F I R   p a g e");
    return entries;
}

std::vector<TrayEntry> SelectedPilotTrayEntries(const ListModel& selected, const TNetworkData& data) {
    std::vector<TrayEntry> entries;
    for (const ListItem& item : selected.Items()) {
        const std::vector<std::string>& row = RowOf(data.PilotData, item.row, data.PilotCount);
        TrayEntry entry;
        entry.row = item.row;
        // Unlike the controller list, the callsign comes from the data row, so an out-of-range row
        // leaves it empty.
        entry.callsign = Cell(row, pcCallsign);
        entry.action = TrayAction::ShowFlight;
        std::string caption = Cell(row, pcCallsign) + " (" + Cell(row, pcName) + ")  ---> ";
        const std::string route = Cell(row, pcDeparture) + " - " + Cell(row, pcDestination);
        // Network 1 shows only the route. Otherwise the list icon 0 to 3 adds the flight phase or
        // "no flight plan", and any other icon leaves the caption ending in "  ---> ".
        if (data.CurrentNetwork == 1) {
            caption += route;
        } else {
            switch (item.image) {
                case 0: caption += route + " (airborne)"; break;
                case 1: caption += route + " (departing)"; break;
                case 2: caption += route + " (landed)"; break;
                case 3: caption += "no flight plan"; break;
                default: break;
            }
        }
        entry.caption = MenuText(caption);
        entries.push_back(std::move(entry));
    }
    AddHeading(entries, "C l i c k   t o   d i s p l a y   f l i g h t   d e t a i l s");
    return entries;
}

std::vector<TrayEntry> AtcInRangeTrayEntries(double lat, double lon, const ListModel& active, const TNetworkData& data) {
    std::vector<TrayEntry> entries;
    for (const ListItem& item : active.Items()) {
        const std::vector<std::string>& row = RowOf(data.AtcData, item.row, data.AtcCount);
        // Items whose row is out of range are skipped outright.
        if (row.empty()) continue;
        // "N/A" (a position missing) and ranges that are no whole number skip the row.
        double atcLat = 0, atcLon = 0;
        int range = 0;
        if (!TryParseDecimal(Cell(row, acLatitude), atcLat) || !TryParseDecimal(Cell(row, acLongitude), atcLon) ||
            !SafeStrToInt(Cell(row, acVisualRange), range))
            continue;
        const double nm = GreatCircleDistanceNm(lat, lon, atcLat, atcLon);
        // A non-finite distance is skipped. Otherwise the distance is rounded by RoundHalfEven and
        // must be below the range: with range 50, 49.4 nm rounds to 49 and is kept, while 50.2 nm
        // rounds to 50 and is skipped.
        if (!std::isfinite(nm) || RoundHalfEven(nm) >= range) continue;
        TrayEntry entry;
        entry.row = item.row;
        entry.callsign = Cell(row, acCallsign);
        std::string caption = Cell(row, acCallsign);
        if (!Cell(row, acFrequency).empty()) caption += " at " + Cell(row, acFrequency);
        caption += " : " + item.Text(4) + ", " + Cell(row, acName) + ", " + item.Text(3);
        entry.caption = MenuText(caption);
        const bool frequency = !Cell(row, acFrequency).empty(), voice = !Cell(row, acVoiceChannel).empty();
        const struct {
            const char* caption;
            TrayAction action;
            bool enabled;
        } subItems[] = {{"Tune COM1 && Voice", TrayAction::TuneBoth, frequency && voice},
                        {"Tune COM1 only", TrayAction::TuneCom1, frequency},
                        {"Tune Voice only", TrayAction::TuneVoice, voice},
                        {"Display ATIS", TrayAction::ShowAtis, !Cell(row, acAtis).empty()}};
        for (const auto& sub : subItems) {
            TrayEntry child;
            child.caption = sub.caption;
            child.action = sub.action;
            child.enabled = sub.enabled;
            child.row = entry.row;
            child.callsign = entry.callsign;
            entry.items.push_back(std::move(child));
        }
        entries.push_back(std::move(entry));
    }
    // These entries get no heading, unlike the two selected lists.
    return entries;
}

bool TrayEntryStillValid(const TrayEntry& entry, const TNetworkData& data) {
    // Entries with action None never act. ShowFlight is checked against the pilot row, and every
    // other action against the controller row.
    if (entry.action == TrayAction::None) return false;
    if (entry.action == TrayAction::ShowFlight) return PilotRowHolds(data, entry.row, entry.callsign);
    return AtcRowHolds(data, entry.row, entry.callsign);
}

TuneOrder TuneOrderOf(TrayAction action, const std::vector<std::string>& row) {
    TuneOrder order;
    // TuneBoth and TuneVoice set the voice channel only when the cell holds one; any other action
    // leaves it empty.
    if ((action == TrayAction::TuneBoth || action == TrayAction::TuneVoice) && !Cell(row, acVoiceChannel).empty())
        order.voice = Cell(row, acVoiceChannel);
    if (action == TrayAction::TuneBoth || action == TrayAction::TuneCom1) {
        double mhz = 0;
        // An unreadable frequency tunes nothing; Com1Bcd refuses what BCD cannot hold.
        order.com1 = TryParseDecimal(Cell(row, acFrequency), mhz) && Com1Bcd(mhz, order.bcd);
    }
    return order;
}

PlaceOrder PlaceOrderOf(const std::vector<std::string>& row) {
    PlaceOrder order;
    // Any callsign containing "_CTR" counts as a FIR. Its code then comes through ControlAltCode,
    // while other callsigns use the position code as it stands.
    order.fir = Cell(row, acCallsign).find("_CTR") != std::string::npos;
    order.code = order.fir ? ControlAltCode(Cell(row, acPositionCode)) : Cell(row, acPositionCode);
    return order;
}

bool ProgramIdle(const ProgramActivity& activity) {
    return activity.activityState == 0 && !activity.loadRunning && !activity.dataProcessing && !activity.weatherRunning;
}

// Gauge output 0 is always as configured; output 1 is as configured only when the gauge state is
// 3.
bool AutoReloadAsConfigured(int gaugeOutput, int gaugeFsState) { return gaugeOutput != 1 || gaugeFsState == 3; }

AutoReloadPlan AutoReloadTick(const AutoReloadFacts& f, const TSettings& s) {
    AutoReloadPlan plan;
    // Network 1 and booking mode never reload automatically.
    if (f.currentNetwork == 1 || f.bookingMode) return plan;
    const bool asConfigured = AutoReloadAsConfigured(f.gaugeOutput, f.gaugeFsState);
    // Under the gauge, only state 2 wants a reload. As configured, the window's visibility picks
    // which autoload setting applies.
    const bool wanted = asConfigured ? (f.windowVisible ? s.AutoloadWhenRestored == 1 : s.AutoloadWhenMinimized == 1)
                                     : f.gaugeFsState == 2;
    if (!wanted) return plan;
    const bool gaugeOn = f.gaugeOutput == 1 && f.gaugeFsState == 2;
    // With nothing loaded (network 0 or below), only a gauge forcing on can start a load.
    if (!gaugeOn && f.currentNetwork <= 0) return plan;
    // A tick that falls during another activity is skipped, not kept: the
    // next one reloads.
    if (f.blinking || f.serverWarningVisible || !f.idle) return plan;
    if (asConfigured || f.currentNetwork > 0) {
        plan.step = AutoReloadStep::ReloadCurrent;
        plan.reloadVoice = asConfigured && s.AutoloadRw == 1 && f.voiceServerSelected;
        return plan;
    }
    // Gauge default 1 loads network 2, 2 loads 3, and 3 loads 4 only when custom is enabled; any
    // other default does nothing.
    if (f.gaugeDefaultNetwork == 1 || f.gaugeDefaultNetwork == 2 || (f.gaugeDefaultNetwork == 3 && f.customEnabled)) {
        plan.step = AutoReloadStep::FirstLoad;
        plan.network = f.gaugeDefaultNetwork + 1;
    }
    return plan;
}

AutoReloadTimer AutoReloadTimerOf(const TSettings& settings, int gaugeFsState) {
    const bool asConfigured = AutoReloadAsConfigured(settings.GaugeOutput, gaugeFsState);
    // As configured passes 3, so AutoLoadTimerFor sees the settings' case; under the gauge the
    // gauge's own state is passed.
    const TAutoLoadTimerPlan plan = AutoLoadTimerFor(asConfigured ? 3 : gaugeFsState, settings);
    return {plan.Enabled, plan.IntervalMs};
}

}  // namespace orvalink
