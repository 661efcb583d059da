// The text work of weather retrieval: report lines out of a network page's
// answer, the report out of a NOAA station page, a TAF cut into one line per
// period, and the METARs of NOAA's hourly cycle files that match a request.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Clock.h"

namespace orvalink {

// Report sources of the weather window's source combo; above 2 is a TAF source.
inline constexpr int kSourceVatsim = 0;
inline constexpr int kSourceIvao = 1;
inline constexpr int kSourceNoaaMetar = 2;
inline constexpr int kSourceNoaaTaf = 3;
inline constexpr int kSourceNoaaShortTaf = 4;
inline bool IsTafSource(int reportSource) { return reportSource > kSourceNoaaMetar; }

// The line that stands for a report a NOAA page did not hold.
std::string NotRetrievedLine(bool taf);
inline constexpr const char* kNotRetrievedMark = " could not be retrieved";

// Report lines of a network weather page: every non-empty line, trimmed, in
// order; CR, LF and CR LF ends alike. Lines of HTML markup (an error page
// of a proxy or the server) are no reports and are left out. An answer
// that is no text at all (control bytes other than line ends and tabs: a
// picture, an archive) gives the one "METAR could not be retrieved" line.
std::vector<std::string> NetworkAnswerLines(std::string_view answer);

// The report of a NOAA station page for code; a page without it (another
// station, a not-found page, no page at all) gives NotRetrievedLine. The
// station may follow "TAF" and a kind word ("TAF AMD KDSM ...").
std::string ExtractNoaaReport(std::string_view page, std::string_view code, bool taf);

// One line per TAF period: breaks before the change groups BECMG, TEMPO,
// INTER, PROB.. and FM.. that follow the station and issue time, a PROB
// kept with its TEMPO, and an old-style temperature group on a line of its own.
// The first line begins with the station: "TAF" before it is dropped and a
// kind word moves behind it ("TAF AMD KDSM ..." gives "KDSM AMD ...").
std::vector<std::string> CutTafReport(std::string_view report);

// The hour of the cycle in effect at a UTC time (the next hour from minute
// 46 on) and the name of cycle k before it ("07Z").
int CurrentCycleHour(const DateTime& utc);
std::string CycleName(int currentHour, int k);

// Cycle-file pattern of a request: "*" + request + "*" with "/" already
// turned into "*" ("*ED*LF*"), or "*ALL*" for every station.
bool CycleRecordMatches(std::string_view record, std::string_view pattern);

// Collects the reports of cycle files, oldest cycle first: a station's
// newer report replaces its older one (and moves to the end); a "Z NIL"
// record replaces nothing.
class TCycleReportCollector {
public:
    explicit TCycleReportCollector(std::string pattern) : pattern_(std::move(pattern)) {}
    // Adds the matching records of one cycle file's text.
    void AddCycleFile(std::string_view text);
    // The collected reports in order; the collector is empty afterwards.
    std::vector<std::string> Take();
    int Count() const { return alive_; }

private:
    void EndRecord(std::string& record);

    std::string pattern_;
    std::vector<std::string> reports_;  // an empty text was replaced later
    std::unordered_map<std::string, std::size_t> index_;  // station -> its slot in reports_
    int alive_ = 0;
};

}  // namespace orvalink
