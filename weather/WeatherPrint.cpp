#include "weather/WeatherPrint.h"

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
            if (decoded) lines.Add(std::string(report.size(), '-'));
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
            lines.Add(std::string(report.size(), '-'));
            AddDecoded(job, report, lines);
        }
    }
    if (job.Taf && decoded && !job.Reports.empty()) {
        lines.Add(std::string(job.Reports[0].size(), '-'));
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
        if (y > 0 && y + height > printer.PageHeight()) {
            printer.NewPage();
            y = 0;
        }
        printer.TextOut(y, line.Text);
        y += height;
    }
    printer.EndDoc();
    return true;
}

}  // namespace orvalink
