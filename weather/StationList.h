// The station list of the weather window: every downloaded report line
// decoded quickly into a row with its four icons (wind, visibility,
// ceiling, weather) and the weather figures it sorts by, the filter that
// keeps only stations with a chosen condition, the column sort, find and
// the clipboard text. The list view only shows the model.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Prompt.h"
#include "base/ListModel.h"
#include "weather/MetarSettings.h"
#include "weather/WeatherReport.h"

namespace orvalink {

// Image indexes of the list.
inline constexpr int kIconWind = 31;
inline constexpr int kIconVisibility = 29;
inline constexpr int kIconCeiling = 30;
inline constexpr int kIconThunderstorm = 28;
inline constexpr int kIconRain = 26;
inline constexpr int kIconSnow = 27;
inline constexpr int kMarkAscending = 33;
inline constexpr int kMarkDescending = 34;

inline constexpr int kStationColumns = 5;  // wind, visibility, ceiling, weather icons; report text
inline constexpr int kReportColumn = 4;
inline constexpr int kStationDisplayLimit = 5000;

// The figures of one listed station.
struct TStationWeather {
    int WindKnots = 0;         // the larger of wind speed and gust
    int VisibilityMetres = 0;  // |visibility code|
    int CeilingFeet = 0;       // lowest counted layer, or the sky-condition code
};

struct TStationIcons {
    int Wind = kNoImage, Visibility = kNoImage, Ceiling = kNoImage, Weather = kNoImage;
    bool Filter = false;  // the station shows a condition the filter keeps
    TStationWeather Figures;
};

// Icons, filter flag and figures of one quickly decoded report.
TStationIcons StationIconsOf(const TWeatherReport& report, const TMetarSettings& settings);

// What a refresh needs from the weather window.
class IStationListView {
public:
    virtual ~IStationListView() = default;
    virtual void BeginWeatherDownload() = 0;
    virtual void EndWeatherDownload() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void ShowProgress(bool visible) = 0;
    virtual void SetProgress(int percent, const std::string& label) = 0;
    virtual void ClearMemo() = 0;
    virtual void SetAirportLabel(const std::string& text) = 0;
    // Lets pending messages run; false when the window was hidden or the
    // program is closing, which ends the refresh.
    virtual bool ProcessMessages() = 0;
};

// How a refresh ended and what the window shows afterwards.
struct TRefreshResult {
    bool Refused = false;      // a refresh was already running
    bool RanThrough = false;   // not stopped by No or a closed window
    bool RenderAllRows = false;  // TAF: the memo shows every row in order
    int SelectRow = -1;        // METAR: the row to show, select and render
    bool ScrollMemoToTop = false;
};

enum class TRefreshMode { Append = 1, Settings = 2, Filter = 3 };

class TStationList {
public:
    TStationList(IPrompt& prompt, IStationListView& view, const IClock& clock);

    TMetarSettings Settings;
    bool FilterDown = false;  // the filter button
    // Every line of the stations listed so far, those the filter hides too.
    std::vector<std::string> ShownReportList;
    ListModel Model;
    // One entry per row, its own: ListItem::row is the entry's index + 1.
    std::vector<TStationWeather> StationWeatherTable;
    std::array<int, kStationColumns> ColumnMarks{kNoImage, kNoImage, kNoImage, kNoImage, kNoImage};
    int SortColumn = kReportColumn;

    // Lists reportList (emptied) per mode; selectedRow is the selected
    // row's index (-1 none), weatherAbort the abort button's flag.
    TRefreshResult RefreshMetarList(TRefreshMode mode, std::vector<std::string>& reportList, int reportSource,
                                    bool weatherAbort, int selectedRow);
    bool Refreshing() const { return refreshing_; }

    // The figures behind a row.
    const TStationWeather& WeatherOf(const ListItem& item) const;
    // "Clear the form" and closing the window; refused while refreshing.
    bool Clear();
    // A click on a column header; false when refused (a weather transfer
    // or a refresh runs).
    bool ColumnClick(int column, int activityState);
    // The index of the row a find selects, -1 when none holds the text.
    int Find(const std::string& text, int selectedRow, bool upwards) const;
    // Clipboard text of all rows or of the selected one, CR LF after each.
    std::string ClipboardText(bool all, int selectedRow) const;

private:
    std::string StatusText(int reportSource) const;
    void Sort();

    IPrompt& prompt_;
    IStationListView& view_;
    const IClock& clock_;
    bool refreshing_ = false;
};

}  // namespace orvalink
