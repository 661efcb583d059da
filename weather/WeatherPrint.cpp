#include "weather/WeatherPrint.h"

#include <algorithm>

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"

namespace orvalink {

namespace {

const char* const kIndent = "     ";

class Lines {
public:
    explicit Lines(std::vector<TPrintLine>& out) : out_(out) {}
    void Add(const std::string& text, bool bold = false, int points = 10) {
        out_.push_back(TPrintLine{kIndent + text, points, bold});
    }
    void AddRule(std::size_t length) { out_.push_back(TPrintLine{kIndent + std::string(length, '-'), 10, false, true}); }

private:
    std::vector<TPrintLine>& out_;
};

std::string Call(const std::function<std::string(std::string_view)>& f, std::string_view code) {
    return f ? f(code) : std::string();
}

void AddDecoded(const TPrintJob& job, const std::string& report, Lines& lines) {
    const std::string code = WeatherRowCode(report);
    const std::string name = Call(job.Names.AirportName, code);
    const std::string country = Call(job.Names.CountryOfIcao, code);
    TWeatherRow row;
    row.ReportText = report;
    row.IsTaf = job.Taf;
    row.Name = name;
    row.Country = country;
    row.NowUtc = job.NowUtc;
    std::vector<std::string> decoded;
    RenderWeatherToPrint(row, decoded);
    for (const std::string& line : decoded) lines.Add(line);
}

// The longest start of text (at least one character past from) that fits
// the width; the width grows with the length, so a halving search finds it.
std::size_t FittingLength(const std::string& text, std::size_t from, int width, const IPrinterDevice& printer) {
    std::size_t fits = from + 1, tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (printer.TextWidth(text.substr(0, middle)) <= width) fits = middle;
        else tooLong = middle;
    }
    return std::min(fits, text.size());
}

// A line as the page's width lets it print: a rule cut at the edge, any
// other line broken after its last word that fits (inside a word only when
// the word alone is wider than the page), the pieces after the first
// indented as the line is.
std::vector<std::string> FitToWidth(const TPrintLine& line, const IPrinterDevice& printer) {
    const int width = printer.PageWidth();
    std::string rest = line.Text;
    if (width <= 0 || printer.TextWidth(rest) <= width) return {rest};
    if (line.Rule) return {rest.substr(0, FittingLength(rest, 0, width, printer))};
    std::string indent = rest.substr(0, rest.find_first_not_of(' '));
    if (printer.TextWidth(indent + "x") > width) indent.clear();
    std::vector<std::string> pieces;
    while (printer.TextWidth(rest) > width) {
        const std::size_t lead = rest.find_first_not_of(' ');
        if (lead == std::string::npos) break;  // blanks only: nothing to lose
        const std::size_t fits = FittingLength(rest, lead, width, printer);
        // Break at a blank within what fits, or just after it.
        std::size_t cut = rest.rfind(' ', fits);
        if (cut == std::string::npos || cut <= lead) cut = fits;
        std::string piece = rest.substr(0, cut);
        piece.erase(piece.find_last_not_of(' ') + 1);
        pieces.push_back(piece);
        const std::size_t next = rest.find_first_not_of(' ', cut);
        if (next == std::string::npos) return pieces;
        rest = indent + rest.substr(next);
    }
    pieces.push_back(rest);
    return pieces;
}

}  // namespace

std::vector<TPrintLine> BuildPrintLines(const TPrintJob& job) {
    std::vector<TPrintLine> out;
    Lines lines(out);
    const DateTime& t = job.LocalNow;
    const char* month = t.month >= 1 && t.month <= 12 ? kShortMonthNames[static_cast<std::size_t>(t.month - 1)] : "";
    lines.Add("Weather Information by Orvalink  -  Source: " + job.SourceName + "  -  Printed on " + IntToStr(t.day) + " " +
                  month + " " + IntToStr(t.year) + " " + ZeroPad(t.hour, 2) + ":" + ZeroPad(t.minute, 2),
              false, 9);
    lines.Add("", false, 9);
    lines.Add("", false, 9);
    const bool decoded = job.Settings.PrintDecoded == 1, names = job.Settings.PrintNames == 1;
    for (std::size_t k = 0; k < job.Reports.size(); ++k) {
        const std::string& report = job.Reports[k];
        // A TAF's rows are its periods: the station heading comes once.
        if (!job.Taf || k == 0) {
            if (decoded) lines.AddRule(report.size());
            else if (names) lines.Add("");
            if (names) {
                const std::string code = WeatherRowCode(report);
                std::string name = Trim(Call(job.Names.AirportName, code));
                if (name.empty()) name = code;
                lines.Add(name + ", " + Call(job.Names.CountryOfIcao, code), true);
            }
        }
        lines.Add(report);
        if (!job.Taf && decoded) {
            lines.AddRule(report.size());
            AddDecoded(job, report, lines);
        }
    }
    if (job.Taf && decoded && !job.Reports.empty()) {
        lines.AddRule(job.Reports[0].size());
        for (const std::string& report : job.Reports) AddDecoded(job, report, lines);
    }
    return out;
}

bool PrintLinesOn(const std::vector<TPrintLine>& lines, IPrinterDevice& printer) {
    if (!printer.BeginDoc()) return false;
    int y = 0;
    for (const TPrintLine& line : lines) {
        printer.SetFont("Courier New", line.FontPoints, line.Bold);
        const int height = printer.LineHeight();
        for (const std::string& piece : FitToWidth(line, printer)) {
            if (y > 0 && y + height > printer.PageHeight()) {
                printer.NewPage();
                y = 0;
            }
            printer.TextOut(y, piece);
            y += height;
        }
    }
    printer.EndDoc();
    return true;
}

}  // namespace orvalink
