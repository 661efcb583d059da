/*
 * Builds the weather station list from raw report lines. RefreshMetarList decodes each line,
 * StationIconsOf turns the decoded report and the settings into icons, sort figures and a filter
 * flag, and each shown line becomes a Model row. StationWeatherTable stays parallel to the rows
 * through each item's 1-based row tag, and ShownReportList keeps every decoded line so that a
 * settings or filter change can list them again. Sort and ColumnClick order rows by those figures
 * or by the report text, and Find and ClipboardText read the report column. While a refresh runs,
 * refreshing_ is set and Clear and ColumnClick refuse.
 */
#include "weather/StationList.h"

#include <algorithm>

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"
#include "weather/WeatherDate.h"
#include "weather/WeatherText.h"

namespace orvalink {

namespace {

// The cover pattern's parts ("Bro#Ove#" gives "Bro", "Ove"); at most five.
std::vector<std::string> CoverParts(const std::string& pattern) {
    // Returns entries 1 to count of what SplitFields fills, dropping entry 0. If fewer entries
    // were filled, resize pads the result with empty strings, which StationIconsOf skips.
    std::vector<std::string> fields;
    const int count = SplitFields(pattern, '#', fields, 5);
    fields.resize(static_cast<std::size_t>(count) + 1);
    fields.erase(fields.begin());
    return fields;
}

// Sets the mark flag and keeps the listing code short.
class RefreshMark {
public:
    // Sets the flag when constructed and clears it when destroyed, so every return from
    // RefreshMetarList, early ones included, clears refreshing_. Copying is deleted so that only
    // one object clears the flag.
    explicit RefreshMark(bool& flag) : flag_(flag) { flag_ = true; }
    ~RefreshMark() { flag_ = false; }
    RefreshMark(const RefreshMark&) = delete;
    RefreshMark& operator=(const RefreshMark&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Each threshold test that passes sets its icon and, when that condition's filter switch is 1,
// sets Filter. Later tests OR into Filter, so one filtered condition is enough to keep the station
// while FilterDown is set.
TStationIcons StationIconsOf(const TWeatherReport& r, const TMetarSettings& s) {
    TStationIcons icons;
    TStationWeather& w = icons.Figures;
    // The gust counts too: speed 18 and gust 30 give 30, which reaches a threshold of 25.
    w.WindKnots = std::max(r.WindSpeed, r.WindGust);
    // A negative Visibility is compared and sorted by its magnitude.
    w.VisibilityMetres = r.Visibility < 0 ? -r.Visibility : r.Visibility;
    w.CeilingFeet = r.VerticalVisibility;

    if (w.WindKnots >= s.Wind) {
        icons.Wind = kIconWind;
        icons.Filter = s.FilterWind == 1;
    }
    if (w.VisibilityMetres <= s.Visibility) {
        icons.Visibility = kIconVisibility;
        icons.Filter = icons.Filter || s.FilterVisibility == 1;
    }
    // Only one weather icon is shown, with thunderstorm before rain before snow, and an icon whose
    // switch is 0 is skipped. The filter checks all three conditions on their own: with
    // Thunderstorm 0 and FilterThunderstorm 1, a thunderstorm shows no icon but still passes the
    // filter.
    if (!r.Weather.empty()) {
        const bool thunder = Contains(r.Weather, "Thunderstorm");
        const bool rain = Contains(r.Weather, "Rain");
        const bool snow = Contains(r.Weather, "Snow");
        if (s.Thunderstorm == 1 && thunder) icons.Weather = kIconThunderstorm;
        else if (s.Rain == 1 && rain) icons.Weather = kIconRain;
        else if (s.Snow == 1 && snow) icons.Weather = kIconSnow;
        icons.Filter = icons.Filter || (s.FilterThunderstorm == 1 && thunder) || (s.FilterRain == 1 && rain) ||
                       (s.FilterSnow == 1 && snow);
    }
    // The vertical visibility is tested first. If it is within the threshold, the layers are not
    // examined and CeilingFeet keeps the vertical visibility.
    if (s.CloudsHeight >= r.VerticalVisibility) {
        icons.Ceiling = kIconCeiling;
        icons.Filter = icons.Filter || s.FilterCeiling == 1;
    } else if (r.CloudCount > 0) {
        // This start value stays when no layer matches the pattern, so those stations sort after
        // every real height.
        w.CeilingFeet = 99995;
        const std::vector<std::string> parts = CoverParts(s.CloudsCoverage);
        // Layers is read from index 1. Within a layer, the first pattern part found in its cover
        // decides. For example, with pattern "Bro#Ove#" and threshold 1000: a layer whose cover
        // holds "Bro" at 1500 sets CeilingFeet to 1500 with no icon, then a layer holding "Ove" at
        // 900 sets the icon and 900, and the loop stops.
        for (int k = 1; k <= std::min(r.CloudCount, kMaxLayers) && icons.Ceiling == kNoImage; ++k) {
            const TCloudLayer& layer = r.Layers[k];
            for (const std::string& part : parts) {
                if (part.empty() || !Contains(layer.Cover, part)) continue;
                if (layer.BaseFeet <= s.CloudsHeight) {
                    icons.Ceiling = kIconCeiling;
                    icons.Filter = icons.Filter || s.FilterCeiling == 1;
                }
                if (layer.BaseFeet < w.CeilingFeet) w.CeilingFeet = layer.BaseFeet;
                break;
            }
        }
    } else {
        w.CeilingFeet = r.VerticalVisibility + r.CloudCount;
    }
    return icons;
}

TStationList::TStationList(IPrompt& prompt, IStationListView& view, const IClock& clock)
    : prompt_(prompt), view_(view), clock_(clock) {
    // A refresh never adds rows past kStationDisplayLimit, so this capacity covers a full list.
    StationWeatherTable.reserve(kStationDisplayLimit);
}

const TStationWeather& TStationList::WeatherOf(const ListItem& item) const {
    static const TStationWeather none;
    // item.row is the 1-based tag given at Model.Add. Any other value gets the default figures.
    if (item.row < 1 || item.row > static_cast<int>(StationWeatherTable.size())) return none;
    return StationWeatherTable[static_cast<std::size_t>(item.row - 1)];
}

bool TStationList::Clear() {
    // The refresh pumps messages while filling these containers, so clearing is refused then, and
    // false tells the caller nothing was cleared.
    if (refreshing_) return false;
    Model.Clear();
    StationWeatherTable.clear();
    ShownReportList.clear();
    return true;
}

std::string TStationList::StatusText(int reportSource) const {
    if (IsTafSource(reportSource)) return std::string();
    // For example, 12 shown out of 40 decoded lines with the filter down gives " 12 stations
    // (Filtered out of 40)".
    std::string text = " " + IntToStr(Model.Count()) + " stations";
    if (FilterDown) text += " (Filtered out of " + IntToStr(static_cast<std::int64_t>(ShownReportList.size())) + ")";
    return text;
}

TRefreshResult TStationList::RefreshMetarList(TRefreshMode mode, std::vector<std::string>& reportList,
                                              int reportSource, bool weatherAbort, int selectedRow) {
    TRefreshResult result;
    // A second answer or a source change arriving through the message pump
    // waits: its lines stay in reportList, which this run reads to the end.
    if (refreshing_) {
        result.Refused = true;
        return result;
    }
    RefreshMark running(refreshing_);
    const bool taf = IsTafSource(reportSource);
    view_.BeginWeatherDownload();
    int before = Model.Count();
    // Only Settings mode keeps the caller's selected row; the other modes choose a row after
    // listing.
    const int kept = mode == TRefreshMode::Settings ? selectedRow : -1;
    // Runs on every exit after BeginWeatherDownload. Emptying reportList keeps its lines from
    // being listed again, since the kept ones are now in ShownReportList.
    const auto finish = [&] {
        view_.ShowProgress(false);
        view_.SetProgress(0, std::string());
        reportList.clear();
        view_.EndWeatherDownload();
    };

    // Lines already shown are placed before the new lines so that the whole set is decoded again
    // under the current settings and filter.
    if (mode != TRefreshMode::Append) {
        Model.Clear();
        StationWeatherTable.clear();
        view_.ClearMemo();
        reportList.insert(reportList.begin(), ShownReportList.begin(), ShownReportList.end());
        ShownReportList.clear();
        before = 0;
    }

    const int lines = static_cast<int>(reportList.size());
    // When the new lines alone exceed the limit, the question offers to show only the first
    // kStationDisplayLimit of them. Otherwise it offers to clear the stations shown earlier.
    if (lines + before > kStationDisplayLimit) {
        std::string question = "The display limit of the metar window will be exceeded.\rDo you want to clear the display of the previously downloaded stations?";
        if (lines > kStationDisplayLimit)
            question = "The downloaded stations exceed the display limit of the metar window\r" +
                       std::string(before == 0 ? "Do you want to show only the first " : "Do you want to clear the display and show only the first ") +
                       IntToStr(kStationDisplayLimit) + " stations? (out of " + IntToStr(lines) + ")";
        // Any answer other than Yes drops the pending lines and ends without listing them.
        if (prompt_.Show(PromptKind::Confirmation, PromptButtons::YesNo, question) != PromptAnswer::Yes) {
            reportList.clear();
            view_.SetAirportLabel(std::string());
            view_.SetStatusText(" " + IntToStr(Model.Count()) + " stations");
            finish();
            return result;
        }
        // After Yes, the list starts empty and only the first kStationDisplayLimit lines are kept.
        Model.Clear();
        StationWeatherTable.clear();
        ShownReportList.clear();
        view_.ClearMemo();
        if (reportList.size() > static_cast<std::size_t>(kStationDisplayLimit)) reportList.resize(kStationDisplayLimit);
        before = 0;
    }

    view_.SetStatusText(mode == TRefreshMode::Settings ? " Refreshing display to the new settings..."
                        : mode == TRefreshMode::Filter ? " Refreshing display to filtering status..."
                                                       : " Decoding METARS...");
    view_.ShowProgress(true);
    const TDateTime nowUtc = UtcNow(clock_);
    std::vector<std::string> examined;  // the lines that stay, for re-listing
    examined.reserve(reportList.size());
    std::string lastFailure;
    bool lastWasFailure = false;
    TWeatherReport record;
    // The count is read anew each time: an answer arriving meanwhile is listed too.
    for (std::size_t i = 0; i < reportList.size(); ++i) {
        // Rounds half to even: for 3 lines, the first step gives 33.33, shown as 33, and the last
        // gives 100.
        const int percent = static_cast<int>(RoundHalfEven(static_cast<double>(i + 1) * 100.0 / static_cast<double>(reportList.size())));
        view_.SetProgress(percent, IntToStr(percent) + "% done");
        // When message processing returns false, the run stops with RanThrough unset, and the
        // lines examined so far are not added to ShownReportList.
        if (!view_.ProcessMessages()) {
            finish();
            return result;
        }
        if (i >= reportList.size()) break;  // the list was emptied meanwhile
        const std::string line = reportList[i];
        if (Trim(line).empty()) continue;
        // Remembers the last failure line. Any later decoded line clears lastWasFailure, so the
        // failure is reported only when it is the final non-blank line.
        if (Contains(line, kNotRetrievedMark)) {
            lastFailure = line;
            lastWasFailure = true;
            continue;
        }
        lastWasFailure = false;
        DecodeWeatherReport(line, taf, true, record, nowUtc);
        // An undecodable METAR line is dropped and also left out of ShownReportList. TAF lines
        // skip this check.
        if (!taf && record.Station == "ERROR!") continue;
        // Filtered-out lines and lines past the limit are kept too, so a later filter or settings
        // change can show them.
        examined.push_back(line);
        const TStationIcons icons = StationIconsOf(record, Settings);
        if (!taf && FilterDown && !icons.Filter) continue;
        if (Model.Count() >= kStationDisplayLimit) continue;
        // The table is pushed first so that its new size is the 1-based row tag of the item. The
        // wind icon goes on the item itself, and visibility, ceiling and weather go into the
        // column images.
        StationWeatherTable.push_back(icons.Figures);
        ListItem& item = Model.Add(std::vector<std::string>{"", "", "", "", line}, icons.Wind,
                                   static_cast<int>(StationWeatherTable.size()));
        item.columnImages = {icons.Visibility, icons.Ceiling, icons.Weather};
    }
    ShownReportList.insert(ShownReportList.end(), std::make_move_iterator(examined.begin()),
                           std::make_move_iterator(examined.end()));
    view_.SetStatusText(StatusText(reportSource));

    const int added = Model.Count() - before;
    // This message is shown only in Append mode when nothing was added and the download was not
    // aborted, and it is the last failure line when the list ended with one.
    if (added <= 0 && mode == TRefreshMode::Append && !weatherAbort) {
        prompt_.Show(PromptKind::Information, PromptButtons::Ok, lastWasFailure ? lastFailure : "No stations found");
    } else if (Model.Count() > 0 && added > 0) {
        if (taf) {
            view_.ClearMemo();
            result.RenderAllRows = true;
        } else {
            // For example, Append with 5 earlier rows and 3 added selects row 7, the last. In
            // Settings mode, a kept row at or beyond the count falls back to 0.
            int row = kept >= 0 ? kept : before > 0 ? Model.Count() - 1 : 0;
            if (row >= Model.Count()) row = 0;
            result.SelectRow = row;
            // The marks are cleared except in Settings mode. A fresh list of more than one row
            // marks the report column ascending, except in Filter mode.
            if (mode != TRefreshMode::Settings) ColumnMarks.fill(kNoImage);
            if (before == 0 && Model.Count() > 1 && mode != TRefreshMode::Filter) ColumnMarks[kReportColumn] = kMarkAscending;
        }
        result.ScrollMemoToTop = true;
    }
    finish();
    // Set only after a full pass, which the early returns skip.
    result.RanThrough = true;
    return result;
}

void TStationList::Sort() {
    const int column = SortColumn;
    // Any mark other than kMarkDescending, kNoImage included, sorts ascending.
    const bool descending = ColumnMarks[static_cast<std::size_t>(column)] == kMarkDescending;
    const auto key = [&](const ListItem& item) {
        const TStationWeather& w = WeatherOf(item);
        switch (column) {
        case 0: return w.WindKnots;
        case 1: return w.VisibilityMetres;
        case 2: return w.CeilingFeet;
        default: return item.ImageOf(3);
        }
    };
    // The stable sort keeps the listing order among equal keys. The report column compares text,
    // and the other columns compare the figures from WeatherOf or the column-3 image.
    std::stable_sort(Model.Items().begin(), Model.Items().end(), [&](const ListItem& a, const ListItem& b) {
        int c = 0;
        if (column == kReportColumn) {
            c = CompareText(a.Text(kReportColumn), b.Text(kReportColumn));
        } else {
            const int ka = key(a), kb = key(b);
            c = ka < kb ? -1 : ka > kb ? 1 : 0;
        }
        return descending ? c > 0 : c < 0;
    });
}

bool TStationList::ColumnClick(int column, int activityState) {
    if (activityState == 4 || refreshing_ || column < 0 || column >= kStationColumns) return false;
    static const int kTags[kStationColumns] = {kMarkDescending, kMarkAscending, kMarkAscending, kMarkDescending,
                                               kMarkAscending};
    // The first click on a column uses its kTags direction (descending for columns 0 and 3,
    // ascending for the others), and later clicks toggle. For example, column 1 goes ascending,
    // then descending, then ascending. Marks on all other columns are cleared.
    const int had = ColumnMarks[static_cast<std::size_t>(column)];
    ColumnMarks.fill(kNoImage);
    ColumnMarks[static_cast<std::size_t>(column)] =
        had == kNoImage ? kTags[column] : had == kMarkAscending ? kMarkDescending : kMarkAscending;
    SortColumn = column;
    Sort();
    return true;
}

int TStationList::Find(const std::string& text, int selectedRow, bool upwards) const {
    const std::string needle = UpperCase(text);
    // Only the search text is uppercased. Upwards searches rows 0 to selectedRow-1 from the top,
    // downwards searches from selectedRow+1 to the end, and selectedRow -1 searches the whole
    // list, with no wrap-around.
    int from = 0, to = Model.Count() - 1;
    if (selectedRow >= 0) {
        if (upwards) to = selectedRow - 1;
        else from = selectedRow + 1;
    }
    for (int k = from; k <= to; ++k)
        if (Contains(Model.Text(k, kReportColumn), needle)) return k;
    return -1;
}

std::string TStationList::ClipboardText(bool all, int selectedRow) const {
    std::string text;
    if (Model.Empty()) return text;
    if (!all) {
        if (selectedRow < 0 || selectedRow >= Model.Count()) return text;
        return Model.Text(selectedRow, kReportColumn) + "\r\n";
    }
    // Each row's report text is followed by CRLF, including the last one.
    for (const ListItem& item : Model.Items()) text += item.Text(kReportColumn) + "\r\n";
    return text;
}

}  // namespace orvalink
