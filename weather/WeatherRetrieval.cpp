/*
 * Fetches weather reports into shared state, either single station pages through DownloadWeather
 * or NOAA's hourly cycle files through DownloadNoaaCycles, driven by the request edit
 * (MetarE1KeyPress) or a country request (RequestCountry). Every download passes through RunGet,
 * which wraps the HTTP source with a Progress object and consumes the abortRequested_ flag that
 * Abort sets. Callers check RefusedWhileBusy before changing anything, then hold a WeatherLock for
 * the whole run, while each transfer holds an ActivityMark only for its own length. Results
 * collect in State.ReportList, and State.TransferText chooses what the progress display shows.
 */
#include "weather/WeatherRetrieval.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "base/HelpContexts.h"
#include "data/AuxiliaryUnit.h"
#include "data/DataFiles.h"
#include "data/LoadDriver.h"
#include "base/TextUtils.h"
#include "weather/WeatherFile.h"
#include "weather/WeatherText.h"

namespace orvalink {

namespace {

// Activity state written while a transfer runs; ActivityMark writes 0 back when the transfer's
// scope ends.
constexpr int kWeatherActivity = 4;
// The weather window's help topic, behind the Help button of the cycle questions.
constexpr int kCycleQuestionHelp = HelpContextNumber(HelpContext::kWeatherWindow);

// Marks a weather transfer as running in the main window's activity state
// for the length of one download, also when it ends early.
class ActivityMark {
public:
    explicit ActivityMark(IWeatherView& view) : view_(view) {
        view_.SetActivityState(kWeatherActivity);
        view_.ShowActivityInTray();
    }
    // Runs on every exit from the scope, including returns and exceptions, so the main window's
    // activity state goes back to 0 after each download.
    ~ActivityMark() {
        view_.SetActivityState(0);
        view_.ShowActivityInTray();
    }
    // A copy would reset the activity state a second time when it was destroyed.
    ActivityMark(const ActivityMark&) = delete;
    ActivityMark& operator=(const ActivityMark&) = delete;

private:
    IWeatherView& view_;
};

// The weather window's controls stay locked for one scope. A request's
// whole run holds it too, questions and all: the run is one activity for
// what waits on the lock (the main window's loads, its automatic reload),
// while each download marks only its own transfer as running.
class WeatherLock {
public:
    // Runs nest: FetchCycle and ExtractCycle take their own lock inside DownloadNoaaCycles' lock,
    // and DownloadWeather calls BeginWeatherDownload inside MetarE1KeyPress' lock, so the view
    // sees nested Begin/End pairs.
    explicit WeatherLock(IWeatherView& view) : view_(view) { view_.BeginWeatherDownload(); }
    ~WeatherLock() { view_.EndWeatherDownload(); }
    WeatherLock(const WeatherLock&) = delete;
    WeatherLock& operator=(const WeatherLock&) = delete;

private:
    IWeatherView& view_;
};

constexpr const char* kMetarNotRetrieved = "METAR data could not be retrieved";

// For example, "07Z" gives "NOAA METAR cycle 07Z could not be retrieved".
std::string CycleNotRetrieved(const std::string& name) { return "NOAA METAR cycle " + name + " could not be retrieved"; }

// The leading blank matches the other status texts; a 1234-byte answer gives " Received 1234
// bytes".
std::string FileSizeText(const std::string& text) { return " Received " + IntToStr(static_cast<std::int64_t>(text.size())) + " bytes"; }

}  // namespace

std::string CycleFileName(const std::string& cycleName) { return "C_" + cycleName + ".noa"; }

// Progress of a weather transfer in the weather window; quiet for the
// airport page's downloads ("M").
class TWeatherRetrieval::Progress : public IHttpProgress {
public:
    explicit Progress(TWeatherRetrieval& r) : r_(r) {}
    // The length is stored before the quiet check for every transfer, and the progress bar is
    // shown only when the header gave a positive length; RunGet hides it again after the transfer.
    void HeaderEnd(const std::vector<std::string>& headerLines) override {
        r_.contentLength_ = ParseContentLength(headerLines);
        if (r_.State.TransferText == "M") return;
        r_.view_.SetWeatherStatus(r_.State.TransferText);
        if (r_.contentLength_ > 0) r_.view_.ShowWeatherProgress(true);
    }
    void DocData(std::int64_t received) override {
        if (r_.State.TransferText == "M") return;
        int percent = 0;
        // FormatTransferProgress returns the display text and fills percent through its reference
        // parameter, using the length that HeaderEnd stored.
        const std::string text = FormatTransferProgress(received, r_.contentLength_, percent);
        r_.view_.SetWeatherProgress(percent, text);
    }

private:
    TWeatherRetrieval& r_;
};

TWeatherRetrieval::TWeatherRetrieval(IHttpSource& http, IPrompt& prompt, IWeatherView& view, const IClock& clock,
                                     std::string programFolder)
    : http_(http), prompt_(prompt), view_(view), clock_(clock), folder_(std::move(programFolder)) {}

std::string TWeatherRetrieval::ProgramPath(const std::string& name) const { return JoinPath(folder_, name); }

HttpGetResult TWeatherRetrieval::RunGet(const std::string& url, const std::string& path, std::int64_t maxBytes) {
    // The Progress object lives for the whole blocking Get, because the HTTP source calls it back
    // during the transfer.
    Progress progress(*this);
    // Reset so that an answer without a length header never computes progress from the previous
    // transfer's length.
    contentLength_ = 0;
    // Esc pressed as the transfer began ("Connecting..."): it is not made.
    if (abortRequested_) {
        abortRequested_ = false;
        return HttpGetResult{false, 404, kAbortReason};
    }
    HttpGetResult result = http_.Get(url, path, &progress, maxBytes);
    // Hidden after every attempted transfer, whether it succeeded or failed.
    view_.ShowWeatherProgress(false);
    // The abort came as the last block arrived: the user asked for nothing more.
    if (abortRequested_ && result.ok) result = HttpGetResult{false, 404, kAbortReason};
    // Consumed here, so a later RunGet starts without the old abort.
    abortRequested_ = false;
    return result;
}

// abortRequested_ also covers an abort that comes before the transfer starts, or while its last
// block arrives, when http_.Abort has nothing left to stop; RunGet checks the flag in both places.
std::string TWeatherRetrieval::Abort() {
    abortRequested_ = true;
    State.MetarAborted = true;
    State.WeatherAbort = true;  // however the user aborted: no "No stations found" after it
    http_.Abort();
    return kMetarAbortedMessage;
}

// True means the caller must return at once. The error is shown and FailureShown set before any
// state or view change.
bool TWeatherRetrieval::RefusedWhileBusy(const std::string& what) {
    if (!http_.Busy()) return false;
    prompt_.Show(PromptKind::Error, PromptButtons::Ok, std::string(kBusyReason) + "\r\r" + what);
    State.FailureShown = true;
    return true;
}

// A refusal returns true, because only a user abort returns false, so loops over several codes do
// not treat a busy client as an abort.
bool TWeatherRetrieval::DownloadWeather(const std::string& rawCode, int mode, int airportNetwork) {
    if (RefusedWhileBusy(kMetarNotRetrieved)) return true;
    const std::string code = UpperCase(rawCode);
    bool result = true;
    bool received = false;
    int number = 0;
    std::string keptPanel;
    abortRequested_ = false;
    if (mode == 1) {
        // "M" silences Progress, so airport-page downloads leave the weather window's status and
        // bar alone.
        State.TransferText = "M";
        number = airportNetwork;
        // Busy before the controls go off: an Esc in their pump aborts this download.
        view_.SetActivityState(kWeatherActivity);
        view_.BeginNetworkActivity();
        // Kept so the main status panel gets its old text back once the download ends.
        keptPanel = view_.MainStatusPanel();
        view_.SetMainStatusPanel(" Downloading weather information for " + code + " (ESC to abort)...");
    } else {
        view_.BeginWeatherDownload();
        view_.ShowWeatherWindow();
        // Page number from the source combo: ReportSource 0 gives page 2 and, if that is not a
        // NOAA page, the name SourceNames[0], "VATSIM". An index past SourceNames gives an empty
        // name.
        number = State.ReportSource + 2;
        const std::size_t s = static_cast<std::size_t>(State.ReportSource);
        const std::string name = IsNoaaPage(number) ? std::string("NOAA") : s < SourceNames.size() ? SourceNames[s] : std::string();
        view_.SetWeatherStatus(" Connecting to " + name + " server (ESC to abort)...");
    }
    // Sends status text to the main panel in mode 1 and to the weather window otherwise.
    const auto status = [&](const std::string& text) {
        if (mode == 1) view_.SetMainStatusPanel(text);
        else view_.SetWeatherStatus(text);
    };

    const std::string path = ProgramPath(kMetarTempFile);
    std::string answer;
    {
        // The mark ends with this block, so the activity state is already reset before the reports
        // are parsed and appended.
        ActivityMark activity(view_);
        view_.ProcessMessages();
        const std::string url = WeatherPageUrl(Urls, number, code);
        // An empty URL or an invalid code is not sent. It fails with "Invalid request" and takes
        // the error-message branch below, not the abort branch.
        const HttpGetResult got = url.empty() || !IsValidStationCode(code) ? HttpGetResult{false, 404, "Invalid request"}
                                                                             : RunGet(url, path, kMaxWeatherPageBytes);
        if (got.ok) {
            ReadWholeFile(path, answer);
            status(FileSizeText(answer));
            received = true;
        } else if (got.Aborted()) {
            result = false;
            State.ReportList.clear();
        } else {
            // Other failures only show a message and leave result true, so a multi-code request
            // goes on with its next code.
            prompt_.Show(PromptKind::Error, PromptButtons::Ok, got.reason + "\r\r" + kMetarNotRetrieved);
            State.FailureShown = true;
        }
    }

    if (received) {
        if (!IsNoaaPage(number)) {
            // Any line ends, one report per line; a page of markup or an
            // empty answer gives no report.
            for (const std::string& line : NetworkAnswerLines(answer)) {
                if (mode == 1) view_.AppendAirportReport(line);
                else State.ReportList.push_back(line);
            }
        } else {
            // Any NOAA page other than the METAR page is read as a forecast. Line breaks inside
            // the extracted report become blanks, so it forms one line.
            const bool taf = number != kWeatherNoaaMetar;
            const std::string report = ReplaceAll(ExtractNoaaReport(answer, code, taf), "\n", " ");
            if (mode == 1) {
                // The airport page gets the whole report as one line; only the weather window's
                // TAF is cut into change-group lines.
                view_.AppendAirportReport(report);
            } else if (!taf) {
                State.ReportList.push_back(report);
            } else {
                for (std::string& line : CutTafReport(report)) State.ReportList.push_back(std::move(line));
            }
        }
    }

    if (mode == 1) {
        view_.EndNetworkActivity();
        view_.SetMainStatusPanel(keptPanel);
    } else {
        view_.EndWeatherDownload();
        view_.SetWeatherStatus("Done");
    }
    return result;
}

// False when the file time cannot be read. The age compares the file's write time, converted to
// system time, with clock_'s UTC time and rounds half to even: 90 seconds gives 2 minutes and 150
// seconds also gives 2. A file time ahead of the clock gives a negative age.
bool TWeatherRetrieval::FileAgeMinutes(const std::string& path, int& minutes) const {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(fs::path(path), error);
    if (error) return false;
    const auto writtenSys = std::chrono::file_clock::to_sys(written);
    const std::int64_t writtenSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(writtenSys.time_since_epoch()).count();
    const std::int64_t nowSeconds = ToUnixSeconds(clock_.Now().utc);
    minutes = static_cast<int>(RoundHalfEven(static_cast<double>(nowSeconds - writtenSeconds) / 60.0));
    return true;
}

bool TWeatherRetrieval::PreviousCycleUsable(const std::string& path, int k) const {
    if (!FileExists(path)) return false;
    // A file of that name written before the cycle began is a day old (or
    // older): it is fetched again.
    int age = 0;
    // Cycle k is k hours back, so its file may be at most (k + 1) hours old: for k = 1, at most
    // 120 minutes. An unreadable age counts as unusable, and the file is fetched again.
    return FileAgeMinutes(path, age) && age <= (k + 1) * 60;
}

// With a current-cycle file of known age, reload only when it is older than Cycles.Refresh (20
// minutes > 15) and, with Confirm 1, the user agrees. With no such file, the current cycle is
// always fetched, and the answer also decides whether the previous cycle's file is deleted.
bool TWeatherRetrieval::CurrentCycleReload(const std::string& name0, const std::string& name1) {
    const std::string path0 = ProgramPath(CycleFileName(name0));
    int age = 0;
    if (FileExists(path0) && FileAgeMinutes(path0, age)) {
        bool reload = age > Cycles.Refresh;
        if (reload && Cycles.Confirm == 1)
            reload = prompt_.ShowWithHelp(PromptKind::Confirmation, PromptButtons::YesNo,
                                          "The currently loaded metar cycle file (" + name0 + ") is " +
                                              IntToStr(age) + " minutes old\r\rDo you want to reload it?",
                                          kCycleQuestionHelp) == PromptAnswer::Yes;
        return reload;
    }
    bool reload = true;
    const std::string path1 = name1.empty() ? std::string() : ProgramPath(CycleFileName(name1));
    if (Cycles.Confirm == 1 && !path1.empty() && FileExists(path1))
        reload = prompt_.ShowWithHelp(PromptKind::Confirmation, PromptButtons::YesNo,
                                      "A new NOAA metar cycle file (" + name0 +
                                          ") is in effect now.\r\rDo you want download it and also update the last (" +
                                          name1 + ") one?",
                                      kCycleQuestionHelp) == PromptAnswer::Yes;
    // The last cycle's file was fetched while it was still growing.
    if (reload && !path1.empty()) RemoveFileItself(path1);
    // Deleting the previous file makes PreviousCycleUsable false for it, so the cycle loop fetches
    // it again.
    return reload;
}

// False only when the user aborted. A failed or invalid fetch deletes the file, shows its message
// and returns true, so the loop continues and then skips extraction because the file is gone.
bool TWeatherRetrieval::FetchCycle(const std::string& name) {
    const std::string path = ProgramPath(CycleFileName(name));
    HttpGetResult got;
    {
        WeatherLock lock(view_);
        view_.SetWeatherStatus(" Connecting to NOAA server (ESC to abort)...");
        State.TransferText = " Receiving METAR cycle " + name + " (ESC to abort)...";
        abortRequested_ = false;
        ActivityMark activity(view_);
        got = RunGet(CycleFileUrl(Urls, name), path, kMaxCycleFileBytes);
        if (got.ok) {
            // A proxy's error page or a cut answer holds no report block.
            std::string text;
            ReadWholeFile(path, text);
            bool any = false;
            // Only the first 4096 bytes are searched for a cycle date line, which is enough to
            // tell a cycle file from an error page.
            for (const std::string& line : SplitTextLines(text.substr(0, 4096))) {
                TDateTime stamp;
                if (ParseCycleDateLine(line, stamp)) any = true;
            }
            if (!any) got = HttpGetResult{false, 404, "The answer holds no METAR cycle data"};
        }
        if (got.Aborted()) {
            RemoveFileItself(path);
            return false;
        }
        if (!got.ok) {
            RemoveFileItself(path);
            prompt_.Show(PromptKind::Error, PromptButtons::Ok, got.reason + "\r\r" + CycleNotRetrieved(name));
            State.FailureShown = true;
        } else {
            // Line breaks are fixed only on an answer that passed the date-line check.
            FixLineBreaks(path);
        }
    }
    return true;
}

void TWeatherRetrieval::ExtractCycle(const std::string& name, TCycleReportCollector& collector) {
    view_.SetWeatherStatus(" Extracting requested metars from cycle " + name + "...");
    WeatherLock lock(view_);
    std::string text;
    // A file that cannot be read adds nothing to the collector.
    if (ReadWholeFile(ProgramPath(CycleFileName(name)), text)) collector.AddCycleFile(text);
}

void TWeatherRetrieval::DownloadNoaaCycles(const std::string& pattern) {
    // For example, 30 previous cycles are cut to 23, so no cycle name wraps round to the current
    // hour again.
    const int cycles = std::clamp(Cycles.Cycles, 0, 23);
    // From minute 46 on, the next hour's cycle counts as current: 13:50 UTC gives hour 14, cycle
    // "14Z", whose previous cycle is "13Z"; at hour 0, k = 1 gives "23Z".
    const int hour = CurrentCycleHour(clock_.Now().utc);
    const std::string name0 = CycleName(hour, 0);
    // Checked before the run lock and before WeatherAbort is reset, so a refused request changes
    // nothing.
    if (RefusedWhileBusy(CycleNotRetrieved(name0))) return;
    const WeatherLock run(view_);
    State.WeatherAbort = false;
    // With no previous cycles there is no last cycle to offer for update.
    const bool reload = CurrentCycleReload(name0, cycles > 0 ? CycleName(hour, 1) : std::string());

    TCycleReportCollector collector(pattern);
    // Oldest cycle first: the collector keeps only the last record per station, so a newer cycle's
    // METAR replaces an older one for the same station.
    for (int k = cycles; k >= 0; --k) {
        const std::string name = CycleName(hour, k);
        const std::string path = ProgramPath(CycleFileName(name));
        const bool fetch = k == 0 ? reload : !PreviousCycleUsable(path, k);
        // The reports gathered before the abort still reach ReportList below.
        if (fetch && !FetchCycle(name)) break;  // aborted: the run ends here
        if (FileExists(path)) ExtractCycle(name, collector);
    }
    for (std::string& report : collector.Take()) State.ReportList.push_back(std::move(report));
}

void TWeatherRetrieval::SortReportList() {
    // The stable sort keeps lines that compare equal in the order they arrived.
    std::stable_sort(State.ReportList.begin(), State.ReportList.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
}

TRequestOutcome TWeatherRetrieval::MetarE1KeyPress(const std::string& editText, const std::string& regionItem,
                                                   const TStationNames& names) {
    TRequestOutcome out;
    out.Request = ParseMetarRequest(editText, State.ReportSource, regionItem, names);
    const TMetarRequest& r = out.Request;
    // Refused as a whole: one message, whatever number of codes was asked.
    if (r.Action == TRequestAction::Codes && RefusedWhileBusy(kMetarNotRetrieved)) return out;
    State.WeatherAbort = false;
    State.ReportList.clear();
    switch (r.Action) {
    // These paths return with Fetched false, after ReportList has already been cleared.
    case TRequestAction::FocusList:
        return out;
    case TRequestAction::RefuseTaf:
    case TRequestAction::RefuseCode:
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, r.Message);
        return out;
    case TRequestAction::Cycles:
        DownloadNoaaCycles(r.CyclePattern);
        break;
    case TRequestAction::Codes: {
        const WeatherLock run(view_);
        for (const std::string& code : r.Codes) {
            State.TransferText = " Receiving reports for code " + code + " (ESC to abort)...";
            // Stops at the first aborted code; failed codes only show their message and the loop
            // continues.
            if (!DownloadWeather(code, 2)) break;
        }
        break;
    }
    }
    out.Fetched = true;
    // TAF lines are left unsorted, because the lines cut from one forecast must stay in order.
    if (!IsTafSource(State.ReportSource)) SortReportList();
    return out;
}

void TWeatherRetrieval::RequestCountry(const std::string& country, const std::vector<std::string>& prefixes) {
    if (RefusedWhileBusy(kMetarNotRetrieved)) return;
    const WeatherLock run(view_);
    State.MetarAborted = false;
    std::vector<std::string> asked;
    if (Trim(country) == "USA") {
        // USA is asked as the two prefixes K and P instead of its stations' own prefixes.
        asked = {"K", "P"};
    } else {
        for (const std::string& code : prefixes) {
            // The first two characters of each station code, each asked only once.
            const std::string prefix = Copy(code, 1, 2);
            if (IsValidStationCode(prefix) && FindInList(asked, prefix) < 0) asked.push_back(prefix);
        }
    }
    for (const std::string& prefix : asked) {
        // Stops on the abort command's flag, because DownloadWeather's return value is not checked
        // here.
        if (State.MetarAborted) break;
        State.TransferText = " Receiving reports for code " + prefix + " (ESC to abort)...";
        DownloadWeather(prefix, 2);
    }
    SortReportList();
}

}  // namespace orvalink
