// Plain-language rendering of one station row of the weather window: the
// report line decoded in full and written out as readable English lines for
// the memo, the printer or the map's decoded-report pop-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "weather/WeatherDate.h"

namespace orvalink {

// Destination flags, set around their calls by the printing and by the map
// pop-up; at most one at a time.
extern bool PrintRendering;
extern bool PopupRendering;

// One row to render. Name and Country come from the reference lookups of the
// row's code (WeatherRowCode); Name is empty when the airport is unknown.
struct TWeatherRow {
    std::string_view ReportText;
    bool IsTaf = false;
    std::string_view Name;
    std::string_view Country;
    TDateTime NowUtc = 0;
};

// The station code of a row: the report text's first 4 characters, trimmed;
// in a line that begins "TAF" (and a kind word), the station after them.
std::string WeatherRowCode(std::string_view reportText);

// How the memo's owner called the rendering.
struct TMemoRenderCall {
    bool TransferRunning = false;  // a weather transfer is running
    bool FromUser = false;         // the user selected the row (the event has a sender)
    bool Selected = true;          // the row is being selected, not deselected
};

// What the window does around the memo lines.
struct TMemoRenderEffects {
    bool SetAirportLabel = false;
    std::string AirportLabel;
    bool ClearSelection = false;
    bool ScrollToTop = false;
};

// The memo: lines are appended to memoLines (emptied first for a METAR row).
TMemoRenderEffects RenderWeatherToMemo(const TWeatherRow& row, const TMemoRenderCall& call,
                                       std::vector<std::string>& memoLines);
// The printer: lines are appended to printLines. False when the line could
// not be decoded (its one line then says so).
bool RenderWeatherToPrint(const TWeatherRow& row, std::vector<std::string>& printLines);
// The map pop-up: lines are appended to popupLines; false as above.
bool RenderWeatherToPopup(const TWeatherRow& row, std::vector<std::string>& popupLines);

// The lines of the printout and of the pop-up; their owners empty them
// before rendering.
extern std::vector<std::string> PrintLines;
extern std::vector<std::string> PopupLines;

// The window's selection handler: renders to PrintLines while
// PrintRendering is set, else to PopupLines while PopupRendering is set,
// else to the memo.
TMemoRenderEffects RenderWeatherRow(const TWeatherRow& row, const TMemoRenderCall& call,
                                    std::vector<std::string>& memoLines);

}  // namespace orvalink
