/*
 * Reads the VATSIM who-is-online HTML page into staging tables. ParseWebPageTable scans one table
 * using case-insensitive tag searches. ParseWebPageText runs it for servers, controllers, pilots
 * and voice servers in that order, stops at the first failure, and then reshapes the rows.
 * TDataLoader::ParseWebPageData reads the working file and joins its lines. It checks the page's
 * age with the user, and only then sets the stamp and hands the data to the commit hooks.
 */
#include "data/WhoIsOnline.h"

#include <array>

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"

namespace orvalink {

namespace {

struct TableInfo {
    const char* heading;
    const char* columnHeading;
    const char* status;
    std::size_t columns;
};

// Indexed directly by kind, so entry 0 stays empty. columns counts column 0, which cells never
// fill (they go to cell + 1) and which later holds a row number.
constexpr std::array<TableInfo, 5> kTables = {{
    {"", "", "", 0},
    {"SERVERS - Total", "Connections", " Processing Servers Data...", 7},
    {"ATC - Total", "Time logged on", " Processing ATC Data...", 18},
    {"PILOTS - Total", "Time logged on", " Processing Flights Data...", 23},
    {"VOICE SERVERS - Total", "Location", " Processing RW Servers Data...", 4},
}};

// Position of needle in text from offset, ignoring ASCII case; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t offset) {
    // The guard keeps offset and needle inside text, so the loop bound cannot run past the end. A
    // cheap first-character test comes before the full SameText.
    if (needle.empty() || offset > text.size() || needle.size() > text.size() - offset) return std::string_view::npos;
    const char first = UpCaseChar(needle[0]);
    for (std::size_t i = offset; i + needle.size() <= text.size(); ++i) {
        if (UpCaseChar(text[i]) != first) continue;
        if (SameText(text.substr(i, needle.size()), needle)) return i;
    }
    return std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    // An at past the end gives false rather than reaching substr.
    return at <= text.size() && text.size() - at >= prefix.size() && SameText(text.substr(at, prefix.size()), prefix);
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlankByte(text[at])) ++at;
    return at;
}

}  // namespace

bool ParseWebPageTable(int kind, std::string_view page, TextTable& table, int& count) {
    table.clear();
    count = 0;
    if (kind < 1 || kind > 4) return false;
    const TableInfo& info = kTables[static_cast<std::size_t>(kind)];
    // Headings are matched exactly; tags are matched in any case. The column heading is searched
    // after the heading, and the first row after the column heading, so an earlier table's rows
    // are never taken.
    std::size_t at = page.find(info.heading);
    if (at == std::string_view::npos) return false;
    at = page.find(info.columnHeading, at);
    if (at == std::string_view::npos) return false;
    const std::size_t row = FindNoCase(page, "<TR", at);
    if (row == std::string_view::npos) return false;
    // No data row before the table ends: an empty table, not the next one.
    const std::size_t end = FindNoCase(page, "</TABLE>", at);
    // A missing "</TABLE>" does not stop the scan; only one found before the row does.
    if (end != std::string_view::npos && end < row) {
        table.assign(1, std::vector<std::string>(info.columns));
        return true;
    }

    at = row;
    count = 1;
    // Row 0 stays empty; row 1 is the first data row.
    table.assign(2, std::vector<std::string>(info.columns));
    std::size_t cell = 0;
    for (;;) {
        const std::size_t open = FindNoCase(page, "<TD", at);
        if (open == std::string_view::npos) break;
        const std::size_t close = FindNoCase(page, "</TD>", open);
        if (close == std::string_view::npos) break;
        // Cells beyond the width are still counted but dropped. For pilots (23 columns), cells
        // 0-21 land in columns 1-22.
        if (cell + 1 < info.columns)
            table[static_cast<std::size_t>(count)][cell + 1] = HtmlCellText(Trim(page.substr(open, close - open)));
        ++cell;
        // The + 5 skips "</TD>"; the next + 5 skips "</TR>", both five characters long.
        at = SkipBlanks(page, close + 5);
        if (!StartsWithNoCase(page, at, "</TR>")) continue;
        at = SkipBlanks(page, at + 5);
        // Only a "</TABLE>" straight after "</TR>" closes the table; anything else opens another
        // row.
        if (StartsWithNoCase(page, at, "</TABLE>")) {
            table.resize(static_cast<std::size_t>(count) + 1);
            return true;
        }
        ++count;
        table.emplace_back(info.columns);
        cell = 0;
    }
    // A row cut off before the table's end.
    table.clear();
    count = 0;
    return false;
}

bool FindWebPageTime(std::string_view page, DateTime& utc) {
    const std::size_t at = FindNoCase(page, "LAST UPDATE:", 0);
    // The layout is "LAST UPDATE:" (12 characters), a space, the 19-character time at +13, a
    // space, and "UTC" at +33. So 36 characters from at must exist.
    if (at == std::string_view::npos || page.size() < at + 36 || page.substr(at + 33, 3) != "UTC") return false;
    const std::string_view t = page.substr(at + 13, 19);  // dd/mm/yyyy hh:nn:ss
    auto part = [&](std::size_t from, std::size_t len, int& value) {
        const std::string_view digits = t.substr(from, len);
        // Every character must be a digit, so signs and blanks inside a field are refused before
        // TryParseInt.
        for (char c : digits)
            if (!IsAsciiDigit(c)) return false;
        return TryParseInt(digits, value);
    };
    DateTime d;
    if (!part(0, 2, d.day) || !part(3, 2, d.month) || !part(6, 4, d.year) || !part(11, 2, d.hour) ||
        !part(14, 2, d.minute) || !part(17, 2, d.second) || !IsValidDateTime(d))
        return false;
    utc = d;
    return true;
}

bool ParseWebPageText(std::string_view page, const ClockReading& now, WebPageData& data,
                      const std::function<void(const std::string&)>& status) {
    data = WebPageData();
    DateTime pageUtc;
    if (FindWebPageTime(page, pageUtc)) {
        // diff is the page's age in seconds. The local stamp is the clock's local time taken back
        // by that age. A 900-second age gives ageMinutes 15.
        const std::int64_t diff = ToUnixSeconds(now.utc) - ToUnixSeconds(pageUtc);
        const DateTime local = AddSeconds(now.local, -diff);
        data.timeFound = true;
        data.localStamp = ZeroPad(local.day, 2) + "/" + ZeroPad(local.month, 2) + "/" + ZeroPad(local.year, 4) + " " +
                          ZeroPad(local.hour, 2) + ":" + ZeroPad(local.minute, 2);
        data.ageMinutes = RoundToInt(static_cast<double>(diff) / 60.0);
    }
    TextTable voice;
    int voiceCount = 0;
    const auto read = [&](int kind, TextTable& table, int& count) {
        if (status) status(kTables[static_cast<std::size_t>(kind)].status);
        return ParseWebPageTable(kind, page, table, count);
    };
    if (!read(kWebServers, data.servers, data.serverCount) ||
        !read(kWebControllers, data.controllers, data.controllerCount) ||
        !read(kWebPilots, data.pilots, data.pilotCount) || !read(kWebVoiceServers, voice, voiceCount))
        return false;

    for (int i = 1; i <= data.pilotCount; ++i) {
        auto& r = data.pilots[static_cast<std::size_t>(i)];
        // Column 0 numbers the rows; columns 6-8 are emptied.
        r[0] = IntToStr(i);
        r[6].clear();
        r[7].clear();
        r[8].clear();
    }
    for (int i = 1; i <= data.controllerCount; ++i) {
        auto& r = data.controllers[static_cast<std::size_t>(i)];
        r[0] = IntToStr(i);
        const std::string logon = Trim(r[7]);  // dd/mm/yyyy hh:nn:ss
        // Only a 19-character logon is rearranged into yyyymmddhhnnss in column 17; otherwise
        // column 17 keeps its page cell.
        if (logon.size() == 19)
            r[17] = logon.substr(6, 4) + logon.substr(3, 2) + logon.substr(0, 2) + logon.substr(11, 2) +
                    logon.substr(14, 2) + logon.substr(17, 2);
        r[7].clear();
        r[8].clear();
    }
    // The servers table ends with a totals row.
    if (data.serverCount > 0) {
        // The totals row is dropped; a table with no rows stays at count 0.
        --data.serverCount;
        data.servers.resize(static_cast<std::size_t>(data.serverCount) + 1);
    }
    for (int i = 1; i <= data.serverCount; ++i) {
        auto& r = data.servers[static_cast<std::size_t>(i)];
        // Columns 4 and 5 trade places, and column 6 is set to "1" for every server.
        std::swap(r[4], r[5]);
        r[6] = "1";
    }
    // Voice servers stop at kMaxVoiceServers. Each one takes columns 2, 3 and 1, then "0" when
    // column 1 trims to "UK", else "1".
    for (int i = 1; i <= voiceCount && static_cast<int>(data.voiceServers.size()) < kMaxVoiceServers; ++i) {
        const auto& r = voice[static_cast<std::size_t>(i)];
        data.voiceServers.push_back({r[2], r[3], r[1], Trim(r[1]) == "UK" ? "0" : "1", ""});
    }
    return true;
}

int TDataLoader::ParseWebPageData(int mode) {
    view_.SetStatusPanel(0, " Reading information...");
    // Result codes follow the status parser: 0 shown, 2 nothing loaded.
    if (!view_.ProcessMessages()) return 2;
    std::string text;
    ReadWholeFile(DataFilePath(), text);
    // The page is read as one text, its lines joined without separators.
    std::string page;
    page.reserve(text.size());
    // Dropping CR and LF lets tags and the fixed "LAST UPDATE:" offsets match even where the page
    // wrapped them across lines.
    for (char c : text)
        if (c != '\r' && c != '\n') page += c;

    // A downloaded page without a time is dated by the download (FinishLoad),
    // not by the data on show before it.
    std::string stamp;
    if (mode != 1) {
        const std::size_t at = page.find("[DateStamp]");
        // The stamp is the 16 characters after the 11-character "[DateStamp]" marker, or "unknown
        // date" when the marker is missing.
        stamp = at == std::string::npos ? "unknown date" : page.substr(at + 11, 16);
    }
    WebPageData data;
    const bool parsed = ParseWebPageText(page, clock_.Now(), data, [this](const std::string& status) {
        view_.SetStatusPanel(0, status);
        view_.ProcessMessages();
    });
    // A closing window is checked before any prompt can open.
    if (view_.Closing()) return 2;
    if (data.timeFound) {
        stamp = data.localStamp;
        // The page's time replaces the stamp in every mode, but only a fresh download (mode 1) is
        // checked for age; -1 turns the check off. With a setting of 10 and an age of 15, the user
        // is asked, and any answer but Yes gives 2.
        if (mode == 1 && Settings.OutdatedDataWarning != -1 && data.ageMinutes > Settings.OutdatedDataWarning) {
            if (view_.WindowHidden()) view_.ShowErrorInTray();
            const PromptAnswer keep = prompt_.Show(
                PromptKind::Warning, PromptButtons::YesNo,
                "The data retrieved from the VATSIM site \"who is online\" web-page\rwere last updated on :\r\r" +
                    stamp + " (" + AgeText(data.ageMinutes) + ")\r\rDo you want to keep them?");
            if (keep != PromptAnswer::Yes) return 2;
        }
    }
    // The age prompt comes first, so an outdated page that also failed to parse is refused before
    // the parse error is shown.
    if (!parsed) {
        if (view_.WindowHidden()) view_.ShowErrorInTray();
        prompt_.Show(PromptKind::Error, PromptButtons::Ok,
                     std::string("The web-page data could not be processed\r\r") +
                         (State.NoDataShownYet ? "Data not loaded" : "New data not loaded"));
        return 2;
    }
    // The stamp and the hooks change only on success; unset hooks are skipped.
    State.DataStamp = stamp;
    if (Hooks.CommitWebPage) Hooks.CommitWebPage(data);
    if (Hooks.StoreVoiceServers) Hooks.StoreVoiceServers(1, data.voiceServers);
    return 0;
}

}  // namespace orvalink
