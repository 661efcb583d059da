#include "weather/WeatherText.h"

#include <algorithm>

#include "data/AuxiliaryUnit.h"
#include "data/DataFiles.h"
#include "base/TextUtils.h"
#include "weather/WeatherTokens.h"

namespace orvalink {

std::string NotRetrievedLine(bool taf) { return std::string(taf ? "TAF" : "METAR") + kNotRetrievedMark; }

namespace {

bool IsBinaryAnswer(std::string_view answer) {
    for (const char c : answer) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < ' ' && c != '\r' && c != '\n' && c != '\t') || byte == 0x7F) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> NetworkAnswerLines(std::string_view answer) {
    std::vector<std::string> lines;
    if (IsBinaryAnswer(answer)) {
        lines.push_back(NotRetrievedLine(false));
        return lines;
    }
    for (const std::string& raw : SplitTextLines(answer)) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '<') continue;
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// Position (0-based) of needle in text without regard to ASCII case.
std::size_t FindNoCase(std::string_view text, std::string_view needle) {
    if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i)
        if (SameText(text.substr(i, needle.size()), needle)) return i;
    return std::string_view::npos;
}

// The page's lines, trimmed and joined by blanks, so words of a report
// spread over several lines stay apart.
std::string JoinedPage(std::string_view page) {
    std::string joined;
    for (const std::string& line : SplitTextLines(page)) {
        const std::string_view t = TrimView(line);
        if (t.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined.append(t);
    }
    return joined;
}

// Blank-separated tokens of the text as views.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlankByte(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlankByte(text[i])) ++i;
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

// Tokens of a report's header: "TAF" and the kind words that a forecast
// page may put before the station ("TAF AMD KDSM ..."); the station follows.
std::size_t HeaderWordsBeforeStation(const std::vector<std::string_view>& tokens) {
    std::size_t k = 0;
    while (k < tokens.size() && (tokens[k] == "TAF" || wxtok::ReportKindIndex(tokens[k]) >= 0)) ++k;
    return k;
}

bool IsStationToken(std::string_view t) {
    if (t.size() != 4) return false;
    for (const char c : t)
        if (!IsAsciiDigit(c) && (c < 'A' || c > 'Z')) return false;
    return true;
}

bool StartsWithCode(std::string_view report, std::string_view code) {
    if (Trim(report.substr(0, 4)) == code) return true;
    const std::vector<std::string_view> tokens = Tokens(report);
    const std::size_t station = HeaderWordsBeforeStation(tokens);
    return station > 0 && station < tokens.size() && tokens[station] == code;
}

}  // namespace

std::string ExtractNoaaReport(std::string_view page, std::string_view code, bool taf) {
    std::string report;
    const std::string text = JoinedPage(page);
    const std::size_t is = text.find("is:");
    if (is != std::string::npos) {
        std::string_view rest = std::string_view(text).substr(is + 3);
        const std::size_t hr = FindNoCase(rest, "HR>");
        if (hr != std::string_view::npos) {
            std::string_view part = TrimView(rest.substr(0, hr));
            // Text that does not open with a tag still ends at the next one.
            if (!part.empty() && part[0] != '<') part = TrimView(part.substr(0, part.find('<')));
            report = Trim(HtmlCellText(part));
        }
    }
    if (report.empty() || !StartsWithCode(report, code)) return NotRetrievedLine(taf);
    return report;
}

namespace {

bool IsChangeGroupToken(std::string_view token) {
    return StartsWith(token, "BECMG") || StartsWith(token, "TEMPO") || StartsWith(token, "INTER") ||
           StartsWith(token, "PROB") || StartsWith(token, "FM");
}

bool IsIssueTime(std::string_view token) {
    if (token.size() != 7 || token[6] != 'Z') return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (!IsAsciiDigit(token[i])) return false;
    return true;
}

// The first " T" of a part that opens an old-style temperature group
// ("T25/12Z", "TM02/06Z"); npos when there is none.
std::size_t TemperatureGroupAt(std::string_view part) {
    for (std::size_t p = part.find(" T"); p != std::string_view::npos; p = part.find(" T", p + 1)) {
        if (part.size() <= p + 5) return std::string_view::npos;
        const char a = part[p + 2], b = part[p + 3];
        if ((IsAsciiDigit(a) || a == 'M') && IsAsciiDigit(b)) return p;
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<std::string> CutTafReport(std::string_view report) {
    std::vector<std::string_view> tokens = Tokens(report);
    // Every report line begins with its station: "TAF" before it is
    // dropped and a kind word moves behind it, where the decoder reads the
    // report kind ("TAF AMD KDSM ..." gives "KDSM AMD ...").
    std::size_t first = HeaderWordsBeforeStation(tokens);
    if (first < tokens.size() && IsStationToken(tokens[first])) {
        std::rotate(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(first),
                    tokens.begin() + static_cast<std::ptrdiff_t>(first) + 1);
        // Pages may repeat the word ("TAF TAF KDSM ...").
        const auto headerEnd = tokens.begin() + static_cast<std::ptrdiff_t>(first) + 1;
        const auto kept = std::remove(tokens.begin() + 1, headerEnd, std::string_view("TAF"));
        first -= static_cast<std::size_t>(headerEnd - kept);
        tokens.erase(kept, headerEnd);
    }
    // The header (station, kind words, issue time) is never cut: a station
    // such as LFMN holds the letters of a change group.
    if (first < tokens.size()) ++first;
    if (first < tokens.size() && IsIssueTime(tokens[first])) ++first;

    std::vector<std::string> parts(1);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (k >= first && IsChangeGroupToken(tokens[k]) && !parts.back().empty()) parts.emplace_back();
        if (!parts.back().empty()) parts.back() += ' ';
        parts.back().append(tokens[k]);
    }

    std::vector<std::string> lines;
    for (std::size_t j = 0; j < parts.size(); ++j) {
        const std::string& part = parts[j];
        if (part.empty()) continue;
        if (StartsWith(part, "PROB") && j + 1 < parts.size() && StartsWith(parts[j + 1], "TEMPO")) {
            lines.push_back(part + " " + parts[j + 1]);
            ++j;
            continue;
        }
        const std::size_t t = TemperatureGroupAt(part);
        if (t != std::string_view::npos) {
            lines.push_back(part.substr(0, t + 1));
            lines.push_back(part.substr(t + 1));
            continue;
        }
        lines.push_back(part);
    }
    return lines;
}

int CurrentCycleHour(const DateTime& utc) {
    const int hour = utc.minute >= 46 ? utc.hour + 1 : utc.hour;
    return hour % 24;
}

std::string CycleName(int currentHour, int k) {
    int hour = (currentHour - k) % 24;
    if (hour < 0) hour += 24;
    return ZeroPad(hour, 2) + "Z";
}

bool CycleRecordMatches(std::string_view record, std::string_view pattern) {
    if (pattern == "*ALL*") return true;
    for (int n = 1; n <= 3; ++n) {
        const std::string key = "*" + Copy(record, 1, n) + "*";
        if (pattern.find(key) != std::string_view::npos) return true;
    }
    return false;
}

void TCycleReportCollector::EndRecord(std::string& record) {
    if (!record.empty() && CycleRecordMatches(record, pattern_) && !Contains(record, "Z NIL")) {
        const std::string station = Copy(record, 1, 4);
        const auto found = index_.find(station);
        if (found != index_.end()) {
            reports_[found->second].clear();
            --alive_;
        }
        index_[station] = reports_.size();
        reports_.push_back(std::move(record));
        ++alive_;
    }
    record.clear();
}

void TCycleReportCollector::AddCycleFile(std::string_view text) {
    std::string record;
    for (const std::string& raw : SplitTextLines(text)) {
        const std::string_view line = TrimView(raw);
        if (line.size() >= 5 && line[4] == '/') continue;  // the date line above each report
        if (line.empty()) {
            EndRecord(record);
            continue;
        }
        // Continuation lines join their report.
        if (!record.empty()) record += ' ';
        record.append(line);
    }
    EndRecord(record);
}

std::vector<std::string> TCycleReportCollector::Take() {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(alive_));
    for (std::string& r : reports_)
        if (!r.empty()) out.push_back(std::move(r));
    reports_.clear();
    index_.clear();
    alive_ = 0;
    return out;
}

}  // namespace orvalink
