// The printout of the station list: the lines the printer gets (header,
// station names, reports, decoded lines, each with its font) and their
// placement on pages. The printer itself is an interface; the Windows side
// drives the real print path, tests a recording device.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "weather/MetarSettings.h"
#include "weather/WeatherRender.h"
#include "weather/WeatherRequest.h"

namespace orvalink {

struct TPrintLine {
    std::string Text;  // indented by five blanks
    int FontPoints = 10;
    bool Bold = false;
    bool Rule = false;  // a rule of '-': cut at the page's width, not broken
};

// The rows to print, in list order.
struct TPrintJob {
    std::vector<std::string> Reports;
    bool Taf = false;
    std::string SourceName;  // the source combo's item
    DateTime LocalNow;
    TDateTime NowUtc = 0;
    TMetarSettings Settings;
    TStationNames Names;
};

std::vector<TPrintLine> BuildPrintLines(const TPrintJob& job);

class IPrinterDevice {
public:
    virtual ~IPrinterDevice() = default;
    virtual bool BeginDoc() = 0;
    virtual void SetFont(const std::string& name, int points, bool bold) = 0;
    virtual int LineHeight() const = 0;  // of the font set last
    virtual int PageHeight() const = 0;
    // The printable width, and a text's width in the font set last.
    virtual int PageWidth() const = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual void TextOut(int y, const std::string& text) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
};

// Prints the lines top to bottom in "Courier New", starting a new page
// when the next line would pass the page's end. A line wider than the page
// goes on in the lines below it, broken after a word, with the line's own
// indent, so that nothing of a report is lost off the page's edge. False
// when the document could not be started.
bool PrintLinesOn(const std::vector<TPrintLine>& lines, IPrinterDevice& printer);

}  // namespace orvalink
