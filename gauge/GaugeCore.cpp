/*
 * Runs the gauge's logic behind the panel interface and reaches files, broadcasts, the shell and
 * the simulator only through io_. Service 6 of the toggle callback counts updates, and on every
 * poll it reads the station file into records_. Record 0 of that file is a header and records
 * 1..stationCount_ are stations. Poll also re-requests data when the aircraft has moved far
 * enough. The list buttons move selection_ and page_ over the stations, and the string methods
 * render the current records as padded 40-character texts. FirstCall must load the saved
 * configuration before the first poll, so it runs on the first service-6 call.
 */
#include "gauge/GaugeCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "base/TextUtils.h"
#include "simlink/GaugeFiles.h"

namespace orvalink::gauge {

namespace {

// With pollFactor_ 1, updateCounter_ climbs from 0 to 19, and the 20th update sees 19 > 18, polls
// and resets it to 0. That makes a poll every 20 updates.
constexpr int kPollTicks = 18;
constexpr float kReloadDistanceNm = 50.0f;
// ConnectSelected sets tuningCountdown_ to 1, and each update adds one until it passes 25 and
// drops to 0. StatusString shows "Tuning" during that span.
constexpr int kTuningTicks = 25;

// printf into a bounded text; the formats here never exceed their elements.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the full length it needed, which may exceed what fit. The clamp keeps the
    // string to the 127 characters actually written, and a negative result gives an empty string.
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

std::string Cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

// A field's text as one line of the list: never more than 40 characters,
// even when the field lacks its terminator.
template <std::size_t N>
std::string Line(const char (&field)[N]) {
    return Cut(GaugeText(field), 40);
}

// The header's decimal texts; anything else reads as 0.
int DecimalOf(const std::string& text) {
    int value = 0;
    // A text that fails to parse after trimming gives 0.
    return TryParseInt(Trim(text), value) ? value : 0;
}

// Does no bounds check. Callers keep i within 0..stationCount_, which is records_.size() - 1.
const TGaugeRecord& Record(const std::vector<TGaugeRecord>& records, int i) { return records[static_cast<std::size_t>(i)]; }

}  // namespace

int FrequencyNumber(std::string_view frequency) {
    const std::size_t dot = frequency.find('.');
    if (dot == std::string_view::npos) return 0;
    // Takes the first three characters and at most two after the dot. "123.45" gives "12345" and
    // "123.4" gives "1234". "12.5" gives "12.5", whose dot is not a digit, so the result is 0.
    const std::string digits = std::string(frequency.substr(0, 3)) + std::string(frequency.substr(dot + 1, 2));
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsAsciiDigit)) return 0;
    return std::stoi(digits);
}

std::uint32_t ToBcd(int number) {
    // Puts the lowest decimal digit in the lowest nibble and repeats, so 12345 gives 0x12345. Zero
    // or a negative number gives 0, and at most eight digits fit in 32 bits.
    std::uint32_t bcd = 0;
    for (int shift = 0; number > 0 && shift < 32; shift += 4, number /= 10)
        bcd |= static_cast<std::uint32_t>(number % 10) << shift;
    return bcd;
}

float DistanceNm(double lat1, double lon1, double lat2, double lon2) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // A latitude unit is 1/40007000 of a full turn and a longitude unit 1/281474976710656 of one;
    // both are converted to radians.
    const auto latitude = [&](double v) { return static_cast<float>(v) * 360.0f / 40007000.0f * kPi / 180.0f; };
    const auto longitude = [&](double v) { return static_cast<float>(v) * 360.0f / 281474976710656.0f * kPi / 180.0f; };
    const float la1 = latitude(lat1), la2 = latitude(lat2), lo1 = longitude(lon1), lo2 = longitude(lon2);
    const float s1 = std::sin((la1 - la2) / 2.0f), s2 = std::sin((lo1 - lo2) / 2.0f);
    float a = s1 * s1 + std::cos(la1) * std::cos(la2) * s2 * s2;
    // Rounding can carry a past 1, and a simulator value may be garbage.
    if (!std::isfinite(a)) return 0.0f;
    a = std::clamp(a, 0.0f, 1.0f);
    // The haversine central angle in radians times 21600/pi gives arc minutes, which are nautical
    // miles. Since asin is at most pi/2, the result is at most 10800.
    return std::asin(std::sqrt(a)) * 21600.0f / kPi;
}

bool IsTeamSpeakVoice(std::string_view voice) {
    const std::size_t n = kTeamSpeakHostFragment.size();
    // Starting positions 3 .. length - 9, counted from 1.
    for (std::size_t p = 3; p + 9 <= voice.size(); ++p)
        if (voice.substr(p - 1, n) == kTeamSpeakHostFragment) return true;
    return false;
}

void TGaugeModule::ToggleGaugeCallback(int serviceId) {
    if (serviceId == 6) {
        if (firstCall_) FirstCall();
        // Counts only while a countdown is running, so a zero countdown stays idle.
        if (tuningCountdown_ > 0 && ++tuningCountdown_ > kTuningTicks) tuningCountdown_ = 0;
        if (updateCounter_ > pollFactor_ * kPollTicks) {
            Poll();
            updateCounter_ = 0;
        } else {
            ++updateCounter_;
        }
    } else if (serviceId == 12) {
        // Sends the request before the files are removed, so in LAN remote mode the LAN file kept
        // below holds that code.
        SendRequest(kGaugeAutoLoadConfigured);
        io_.DeleteFile("tmp.rwc");
        io_.DeleteFile(kGaugeStationFileName);
        // In LAN mode the farewell file stays for the program.
        if (lanMode_ < kGaugeLanRemoteProgram) io_.DeleteFile(kGaugeLanFileName);
    }
}

void TGaugeModule::FirstCall() {
    firstCall_ = false;
    std::string bytes;
    // The configuration is copied raw, and only from a file at least as long as TGaugeConfig;
    // otherwise the member defaults stay.
    if (io_.ReadFile(kGaugeConfigFileName, bytes) && bytes.size() >= sizeof(TGaugeConfig)) {
        TGaugeConfig config;
        std::memcpy(&config, bytes.data(), sizeof config);
        defaultNetwork_ = config.DefaultNetwork;
        lanMode_ = config.LanMode;
        reloadOnMove_ = config.ReloadOnMove;
        programRunning_ = config.ProgramRunning;
    }
    // The selector steps between 1 and 3 only.
    networkSelector_ = std::clamp(defaultNetwork_, 1, 3);
}

void TGaugeModule::Poll() {
    ReadStationFile();
    const double latitude = io_.TokenValue(kTokenLatitude);
    const double longitude = io_.TokenValue(kTokenLongitude);
    // The previous position starts at 0,0, so the first poll measures from there. When
    // reloadOnMove_ is 1, that first poll usually requests data.
    const float distance = DistanceNm(previousLatitude_, previousLongitude_, latitude, longitude);
    previousLatitude_ = latitude;
    previousLongitude_ = longitude;
    if (distance > kReloadDistanceNm && reloadOnMove_ == 1) {
        SendRequest(networkSelector_);
        requested_ = 1;
    }
}

void TGaugeModule::ReadStationFile() {
    std::string bytes;
    if (!io_.ReadFile(kGaugeStationFileName, bytes)) return;
    const std::size_t whole = sizeof(TGaugeRecord) * kGaugeMaxRecords;
    // A file cut inside a record is still being written: it is read at the
    // next poll, or as it stands when it has not grown by then.
    if (bytes.size() % sizeof(TGaugeRecord) != 0 && bytes.size() < whole && bytes.size() != unfinishedSize_) {
        // Example: a file of 3.5 records is remembered here and skipped. If the next poll sees the
        // same size, it parses the file as it stands. A file of whole bytes or more is parsed even
        // when misaligned.
        unfinishedSize_ = bytes.size();
        return;
    }
    unfinishedSize_ = 0;
    requested_ = 0;
    records_ = ParseGaugeRecords(bytes);
    // No records gives -1, which the string methods read as "No Data".
    stationCount_ = static_cast<int>(records_.size()) - 1;
    // Deleting the file after parsing means each file is read once.
    io_.DeleteFile(kGaugeStationFileName);
    if (stationCount_ >= 0) {
        const TGaugeRecord& header = Record(records_, 0);
        // The header's values override those FirstCall loaded from the configuration file.
        lanMode_ = header.Kind;
        reloadOnMove_ = DecimalOf(GaugeText(header.Voice));
        programRunning_ = DecimalOf(GaugeText(header.Callsign));
        // With 14 rows per page, 15 stations give 14/14 + 1 = 2 pages, 14 give 1 page, and 0 give
        // 1 page.
        pageCount_ = stationCount_ == 0 ? 1 : (stationCount_ - 1) / kRowsPerPage + 1;
        // Both lamps start lit here, and the station loop below may clear them.
        rangeLamp_ = selectionLamp_ = 1;
    }
    if (stationCount_ < 1) {
        selection_ = 0;
        rangeLamp_ = selectionLamp_ = 1;
        return;
    }
    const std::string network = GaugeText(Record(records_, 0).Name);
    // The header's name chooses the network icon: "VATSIM" gives 1, "IVAO" gives 2, and anything
    // else gives 3.
    networkSelector_ = StartsWith(network, "VATSIM") ? 1 : StartsWith(network, "IVAO") ? 2 : 3;
    for (int i = 1; i <= stationCount_; ++i) {
        const TGaugeRecord& station = Record(records_, i);
        // One station with Kind above 0 clears rangeLamp_. One station with any Kind other than
        // kGaugeKindInRange clears selectionLamp_.
        if (station.Kind > 0) rangeLamp_ = 0;
        if (station.Kind != kGaugeKindInRange) selectionLamp_ = 0;
        // The selection follows its callsign across reloads, and the last match wins. Without a
        // match, an old index still in range is kept and the key moves to that station.
        if (GaugeText(station.Callsign) == selectionKey_) selection_ = i;
    }
    if (selection_ < 1 || selection_ > stationCount_) {
        selection_ = 1;
        page_ = 1;
    } else {
        selectionKey_ = GaugeText(Record(records_, selection_).Callsign);
        page_ = (selection_ - 1) / kRowsPerPage + 1;
    }
}

void TGaugeModule::SendRequest(std::int32_t code) {
    if (lanMode_ >= kGaugeLanRemoteProgram)
        WriteLanFile(code, "0");
    else
        io_.BroadcastCommand(code);
}

void TGaugeModule::WriteLanFile(std::int32_t code, std::string_view line2) {
    // Code 2 with "0" writes "2\r\n0\r\n".
    io_.WriteFile(kGaugeLanFileName, std::to_string(code) + "\r\n" + std::string(line2) + "\r\n");
}

void TGaugeModule::RequestData() {
    SendRequest(networkSelector_);
    requested_ = 1;
}

// Every selector this steps stays within 1..3, the range its icon index (value - 1) expects.
void TGaugeModule::Step(int& value, int delta) { value = std::clamp(value + delta, 1, 3); }

void TGaugeModule::StepAutoLoad(int delta) {
    const int before = autoLoadMode_;
    Step(autoLoadMode_, delta);
    // Sent negated, so mode 2 goes out as -2. It is sent only when the clamp actually changed the
    // mode.
    if (autoLoadMode_ != before) SendRequest(-autoLoadMode_);
}

void TGaugeModule::SelectRow(int selection) {
    selection_ = selection;
    // Has no range check; callers pass an index within 1..stationCount_.
    selectionKey_ = GaugeText(Record(records_, selection_).Callsign);
}

void TGaugeModule::SelectNextRow() {
    if (selection_ < stationCount_) SelectRow(selection_ + 1);
    // The page follows the selection, so selection 15 gives page 2. The max guards against
    // selection 0 or -1.
    page_ = std::max(selection_ - 1, 0) / kRowsPerPage + 1;
}

void TGaugeModule::SelectPreviousRow() {
    if (selection_ > 1) SelectRow(selection_ - 1);
    page_ = std::max(selection_ - 1, 0) / kRowsPerPage + 1;
}

void TGaugeModule::PreviousPage() {
    if (page_ == 1) return;
    --page_;
    // Moving to page 2 puts the selection on station 15.
    selection_ = (page_ - 1) * kRowsPerPage + 1;
}

void TGaugeModule::NextPage() {
    if (page_ >= pageCount_) return;
    ++page_;
    selection_ = (page_ - 1) * kRowsPerPage + 1;
}

void TGaugeModule::ToggleAtisView() {
    // The ATIS view can be entered only while there are stations.
    if (stationCount_ > 0) view_ = 1 - view_;
}

void TGaugeModule::ConnectSelected() {
    if (selection_ <= 0 || !ValidSelection()) return;
    const TGaugeRecord& station = Record(records_, selection_);
    tuningCountdown_ = 1;
    const int frequency = FrequencyNumber(GaugeText(station.Frequency));
    // Tune modes 1 and 3 set the COM radio, and modes 1 and 2 join voice below. A voice text of 5
    // characters or fewer is never joined.
    if ((tuneMode_ == 1 || tuneMode_ == 3) && frequency != 0) io_.TriggerKeyEvent(kComRadioSetEvent, ToBcd(frequency));
    const std::string voice = GaugeText(station.Voice);
    if (voice.size() > 5 && tuneMode_ < 3) JoinVoice(voice);
}

void TGaugeModule::JoinVoice(const std::string& voice) {
    const std::size_t slash = voice.find('/');
    // server is the text before the first '/', or the whole text when there is no slash.
    const std::string server = voice.substr(0, slash);
    // The fragment alone does not make a TeamSpeak server: the whole host
    // must be a plain name inside the domain before the login goes to it.
    const bool teamSpeak = IsTeamSpeakVoice(voice) && IsIvaoTeamSpeakHost(server);
    // The TeamSpeak login is loaded from its file once, while it is still empty.
    if (teamSpeak && teamSpeak_.Login[0] == '\0') {
        std::string bytes;
        if (io_.ReadFile(kTeamSpeakConfigFileName, bytes)) ParseTeamSpeakConfig(bytes, teamSpeak_);
    }
    if (lanMode_ == kGaugeLanRemoteProgram) {
        // The program gets the whole voice text, before any host check here.
        WriteLanFile(kGaugeJoinVoice, voice);
        return;
    }
    const std::string channel = slash == std::string::npos ? std::string() : voice.substr(slash + 1);
    if (!IsPlainVoiceHost(server)) return;
    // The URL carries the channel encoded, as the server names it; only the
    // command file has a syntax a channel name could add to.
    if (teamSpeak) {
        io_.ShellOpen(TeamSpeakJoinUrl(server, GaugeText(teamSpeak_.Nickname), GaugeText(teamSpeak_.Login),
                                       GaugeText(teamSpeak_.Password), channel));
        return;
    }
    if (!IsPlainVoiceChannel(channel)) return;
    // The command file is opened only when writing it succeeded.
    if (io_.WriteFile("tmp.rwc", "/join1 " + voice)) io_.ShellOpen("tmp.rwc");
}

std::string TGaugeModule::TitleLineString() const {
    // With no header, or a header but no stations and a Position not starting with "ATC", the
    // title reads "No Data".
    if (stationCount_ < 0 ||
        (stationCount_ == 0 && !StartsWith(GaugeText(Record(records_, 0).Position), "ATC")))
        return Format("%-40s", "No Data");
    if (view_ == 1) {
        if (!ValidSelection()) return "  ";
        return Format("%-40s", Cut("ATIS for " + GaugeText(Record(records_, selection_).Callsign), 40).c_str());
    }
    return Format("%-40s", Line(Record(records_, 0).Name).c_str());
}

std::string TGaugeModule::SubtitleLineString() const {
    if (stationCount_ < 0) return " ";
    if (view_ == 1) {
        if (!ValidSelection()) return "  ";
        return Format("%-40s", Line(Record(records_, selection_).RetrievedAt).c_str());
    }
    return Format("%-40s", Line(Record(records_, 0).Position).c_str());
}

std::string TGaugeModule::ListRowString(int row) const {
    if (row < 1 || row > kRowsPerPage) return "  ";
    if (view_ == 1) {
        if (!ValidSelection()) return "  ";
        return Format("%-40s", Line(Record(records_, selection_).Atis[row - 1]).c_str());
    }
    // Page 2, row 3 shows station 17.
    const int r = (page_ - 1) * kRowsPerPage + row;
    if (r < 1 || r > stationCount_) return "  ";
    const TGaugeRecord& station = Record(records_, r);
    // Kind 1 or 2 marks the station in range, and Kind 0 or 1 adds "[s]". The widths
    // 8+3+15+1+7+3+3 total 40.
    const char* range = station.Kind == 1 || station.Kind == 2 ? "In Range" : " ";
    const char* mark = station.Kind == 0 || station.Kind == 1 ? "[s]" : " ";
    // Each field is cut to its column, so the row keeps to its 40 characters.
    return Format("%-8s   %-15s %-7s   %-3s", range, Cut(GaugeText(station.Callsign), 15).c_str(),
                  Cut(GaugeText(station.Frequency), 7).c_str(), mark);
}

std::uint32_t TGaugeModule::ListRowColour(int row) const {
    if (view_ == 1) return 0xFFFFFF;
    // The station under the selection is drawn green and every other row white.
    return (page_ - 1) * kRowsPerPage + row == selection_ ? 0x00FF00 : 0xFFFFFF;
}

std::string TGaugeModule::PageNumberString() const {
    return Cut(Format("Page %d/%d                                ", page_, pageCount_), 40);
}

std::string TGaugeModule::StatusString() const {
    // Both parts total 24 characters, and %28s right-aligns them behind 4 spaces.
    std::string text = requested_ == 0 ? std::string(14, ' ') : programRunning_ != 0 ? "Data requested" : "OL not running";
    text += tuningCountdown_ > 0 ? "    Tuning" : std::string(10, ' ');
    return Format("%28s", text.c_str());
}

std::string TGaugeModule::SelectedTitleString() const {
    if (!ValidSelection()) return "  ";
    return Format("%-40s", Line(Record(records_, selection_).Position).c_str());
}

std::string TGaugeModule::SelectedNameString() const {
    if (!ValidSelection()) return "  ";
    const TGaugeRecord& station = Record(records_, selection_);
    // The name is cut to its column so the line keeps to its 40 characters.
    return Format("%-29s %-10s", Cut(GaugeText(station.Name), 29).c_str(),
                  GaugeText(station.Voice).size() >= 6 ? "[on Voice]" : "  ");
}

}  // namespace orvalink::gauge
