#include "data/StatusParser.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "base/Utf8Text.h"

namespace orvalink {

namespace {

enum class Section { None, General, Clients, Servers, VoiceServers, Prefiled };

constexpr int kMaxFields = 40;
// Window messages are processed once per this many records: often enough for
// Esc to feel instant, rarely enough not to cost more than the parse.
constexpr int kRecordsPerPump = 64;

// One run of the parser over one file: everything it reads goes here first.
struct ParseRun {
    TNetworkData stage;  // tables, counts and stamps of the new data
    bool clientsSeen = false;
    bool dataStampSet = false;
    bool atisKeyRead = false;
    std::string atisValue;
    std::string updateText;
    std::string fileUpdateText;  // the "UPDATE" value of a data file (modes 2 and 3)
    bool voiceRead = false;
    std::vector<std::string> serverIdents;
};

class Parser {
public:
    Parser(StatusParser& owner, int mode, int& serverNumber)
        : p_(owner), data_(owner.data), mode_(mode), serverNumber_(serverNumber)
    {
    }

    int Run(std::string_view bytes);

private:
    // Outcome of a line: keep going, or stop with a result.
    struct Stop {
        bool stop = false;
        int result = 0;
    };

    Stop HandleHeader(std::string_view line);
    Stop HandleGeneral(std::string_view line);
    Stop CheckUpdate(const std::string& value);
    void StartClientList();
    void AddClient(const std::vector<std::string_view>& f);
    void AddPilot(const std::vector<std::string_view>& f, bool prefiled);
    void AddController(const std::vector<std::string_view>& f);
    int Finish();
    int Retry(int answer);
    void Commit();
    void RecodeUtf8Fields(std::string_view line);

    StatusParser& p_;
    TNetworkData& data_;
    int mode_;
    int& serverNumber_;
    Section section_ = Section::None;
    ParseRun run_;
    std::vector<std::string_view> fields_;  // views into the line being read
    std::vector<std::string> recoded_;      // fields_ recoded from UTF-8 point here
};

int Parser::Run(std::string_view bytes)
{
    IDataProcessingView& view = p_.view;
    run_.stage.LoadedNetworkName.clear();
    run_.stage.DataStamp = data_.DataStamp;
    run_.stage.BookingMode = false;
    int records = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // The line ends at the first CR or LF.
        const size_t end = FindLineBreak(bytes, pos);
        const std::string_view raw = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
        const std::string_view line = TrimView(raw);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '!') {
            const Stop stop = HandleHeader(line);
            if (stop.stop) return stop.result;
            continue;
        }
        switch (section_) {
        case Section::General: {
            const Stop stop = HandleGeneral(line);
            if (stop.stop) return stop.result;
            break;
        }
        case Section::Clients:
        case Section::Prefiled:
            SplitFieldViews(line, ':', fields_, kMaxFields);
            RecodeUtf8Fields(line);
            AddClient(fields_);
            break;
        case Section::Servers: {
            SplitFieldViews(line, ':', fields_, kMaxFields);
            RecodeUtf8Fields(line);
            TNetworkData& s = run_.stage;
            std::vector<std::string>& row = s.ServerData[static_cast<size_t>(s.AddServerRow())];
            row[scIdent] = fields_[1];
            row[scHost] = fields_[2];
            row[scLocation] = fields_[3];
            row[scConnections] = "0";
            row[scName] = fields_[4];
            row[scClientsAllowed] = fields_[5];
            run_.serverIdents.emplace_back(fields_[1]);
            break;
        }
        case Section::VoiceServers: {
            SplitFieldViews(line, ':', fields_, kMaxFields);
            RecodeUtf8Fields(line);
            const size_t net = static_cast<size_t>(data_.CurrentNetwork);
            int& count = run_.stage.VoiceServerCount[net];
            if (count < kVoiceServersPerNetwork) {
                ++count;
                TVoiceServer& entry = run_.stage.VoiceServers[net][static_cast<size_t>(count)];
                for (int i = 1; i <= 5; ++i) entry[static_cast<size_t>(i)] = fields_[static_cast<size_t>(i)];
            }
            break;
        }
        case Section::None:
            break;
        }
        if (++records % kRecordsPerPump == 0 && !view.ProcessMessages()) return 2;  // closing
    }
    return Finish();
}

Parser::Stop Parser::HandleHeader(std::string_view line)
{
    if (StartsWith(line, "![DateStamp]")) {
        // An empty stamp (written by older versions) leaves the data to date themselves.
        std::string stamp = Trim(line.substr(12));
        if (mode_ != 1 && !stamp.empty()) {
            run_.stage.DataStamp = std::move(stamp);
            run_.dataStampSet = true;
        }
        section_ = Section::None;
    } else if (StartsWith(line, "![Network]")) {
        if (mode_ == 2) run_.stage.LoadedNetworkName = Trim(line.substr(10));
        section_ = Section::None;
    } else if (StartsWith(line, "!GENERAL")) {
        section_ = Section::General;
    } else if (StartsWith(line, "!CLIENTS")) {
        section_ = Section::Clients;
        StartClientList();
    } else if (StartsWith(line, "!SERVERS")) {
        section_ = Section::Servers;
    } else if (StartsWith(line, "!VOICE SERVERS")) {
        // Voice servers are read once per network and run: a section is
        // entered while the network has no entries yet, counting those an
        // earlier section of this file gave.
        const int net = data_.CurrentNetwork;
        const bool none = net >= 1 && net <= kNetworkCount &&
                          (run_.voiceRead ? run_.stage.VoiceServerCount[static_cast<size_t>(net)]
                                          : VoiceServerCountOf(data_, net)) == 0;
        if (none) {
            section_ = Section::VoiceServers;
            run_.voiceRead = true;
            run_.stage.VoiceServerCount[static_cast<size_t>(net)] = 0;
            AddExtraVoiceServer(run_.stage, net, p_.settings.ExtraRW);
        } else {
            section_ = Section::None;
        }
    } else if (StartsWith(line, "!PREFILE")) {
        section_ = Section::Prefiled;
    } else {
        section_ = Section::None;
    }
    return {};
}

Parser::Stop Parser::HandleGeneral(std::string_view line)
{
    SplitFieldViews(line, '=', fields_, kMaxFields);
    const std::string value(fields_[2]);
    if (StartsWith(line, "ATIS ALLOW MIN")) {
        run_.atisKeyRead = true;
        run_.atisValue = value;
    } else if (StartsWith(line, "BOOKINGS")) {
        run_.stage.BookingMode = Trim(value) == "1";
    } else if (StartsWith(line, "UPDATE")) {
        if (mode_ == 1) return CheckUpdate(value);
        run_.fileUpdateText = Trim(value);
    }
    return {};
}

Parser::Stop Parser::CheckUpdate(const std::string& value)
{
    run_.updateText = Trim(value);
    const ClockReading now = p_.clock.Now();
    int age = 0;
    DateTime update;
    if (ParseUpdateTime(run_.updateText, update)) {
        run_.stage.DataStamp = LocalDataStamp(update, p_.clock);
        run_.dataStampSet = true;
        age = RoundToInt(static_cast<double>(ToUnixSeconds(now.utc) - ToUnixSeconds(update)) / 60.0);
    }
    const int limit = p_.settings.OutdatedDataWarning;
    if (limit != -1 && age > limit) {
        // The warning names the time of these data, not of those on show.
        const int answer = p_.host.AskServerErrorChoice(serverNumber_, "#" + IntToStr(age), run_.stage.DataStamp);
        if (answer == 1 || answer == 2) {
            p_.view.EndDataProcessing();
            return {true, answer};
        }
        if (answer >= 3) return {true, Retry(answer)};
        // 0: show these data anyway.
    }
    if (data_.CurrentNetwork != 4 && CompareStr(run_.updateText, data_.LastUpdateStamp) <= 0 &&
        data_.CurrentNetwork == data_.ShownNetwork) {
        p_.view.EndDataProcessing();
        if (p_.view.WindowHidden()) p_.view.SetTrayTip(p_.view.StatusText());
        return {true, 2};
    }
    return {};
}

void Parser::StartClientList()
{
    TNetworkData& s = run_.stage;
    run_.clientsSeen = true;
    s.LastUpdateStamp = run_.updateText;
    // The map estimates headings from the pilots of the previous load of the
    // same network: the pilots on show, and only those.
    s.PreviousPilotCallsigns.clear();
    s.PreviousPilotPositions.clear();
    s.MapMarkCallsign.clear();
    if (mode_ == 1 && data_.CurrentNetwork == data_.ShownNetwork) {
        if (data_.MapMark > 0 && data_.MapMark < 10000 && data_.MapMark <= data_.PilotCount)
            s.MapMarkCallsign = data_.PilotData[static_cast<size_t>(data_.MapMark)][pcCallsign];
        for (int r = 1; r <= data_.PilotCount; ++r) {
            s.PreviousPilotCallsigns.push_back(data_.PilotData[static_cast<size_t>(r)][pcCallsign]);
            s.PreviousPilotPositions.push_back(data_.PilotData[static_cast<size_t>(r)][pcPosition]);
        }
    }
    s.ResetTables();
    // Server rows read before this list are gone; so are their idents, which
    // must stay one per server row for the connection counts.
    run_.serverIdents.clear();
    s.BookingLastDate = "20030101";
    s.BookingFirstDate = "21000101";
}

void Parser::AddClient(const std::vector<std::string_view>& f)
{
    const bool prefiled = section_ == Section::Prefiled;
    if (f[4] == "PILOT" || (prefiled && p_.settings.ShowPrefiled == 1)) {
        if (p_.settings.ShowRobotPilots == 0 && UpperCase(f[3]) == "ROBOT PILOT") return;
        AddPilot(f, prefiled);
    } else if (f[4] == "ATC") {
        AddController(f);
    }
}

void Parser::AddPilot(const std::vector<std::string_view>& f, bool prefiled)
{
    TNetworkData& s = run_.stage;
    // The computed cells first; the row is then built in column order.
    std::string name = prefiled && f[3].empty() ? "[ Prefiled PID:" + std::string(f[2]) + " ]" : std::string(f[3]);
    std::string position;
    position.reserve(f[6].size() + 1 + f[7].size());
    position.append(f[6]).append("/").append(f[7]);
    // The position is read once for both distances, the FIR and the airport.
    const TQueryPosition here = QueryPositionOf(f[6], f[7]);
    const std::int64_t fromNm = AirportDistanceNm(f[12], here), toNm = AirportDistanceNm(f[14], here);
    std::string fromDeparture = fromNm < 0 ? std::string("N/A") : IntToStr(fromNm);
    std::string toDestination = toNm < 0 ? std::string("N/A") : IntToStr(toNm);
    std::string status = prefiled ? "6" : FlightStatusCodeNm(f[9], fromNm, toNm);
    std::string currentFir;
    if (status == "1" || status.empty()) {
        // Fields come trimmed, so a valid position is two non-blank numbers.
        if (here.valid)
            currentFir = FirAtPosition(RoundToInt(here.lat * 10000.0), RoundToInt(here.lon * 10000.0));
    } else if (status == "2") {
        currentFir = AirportFir(f[12]);
    } else if (status == "3") {
        currentFir = AirportFir(f[14]);
    }

    // On the ground without a flight plan: the airport it stands at.
    std::string_view departure = f[12];
    if (status.empty() && f[12].empty() && f[13].empty()) {
        // The airport is looked for at the position text's first 20
        // characters either side of its first '/', which are the two fields
        // themselves unless one is longer or the latitude holds a '/'.
        TNearestAirport nearest;
        if (f[6].size() <= 20 && f[7].size() <= 20 && f[6].find('/') == std::string_view::npos) {
            nearest = NearestAirportOf(here, 5);
        } else {
            const size_t slash = position.find('/');
            const std::string lat = position.substr(0, std::min<size_t>(slash, 20));
            const std::string lon = position.substr(slash + 1, 20);
            nearest = NearestAirportOf(lat, lon, 5);
        }
        if (nearest.index >= 0 && nearest.distance <= 4 && static_cast<size_t>(nearest.index) < AirportCodes.size()) {
            departure = AirportCodes[static_cast<size_t>(nearest.index)];
            status = "4";
        }
    }

    std::vector<std::string> row;
    row.reserve(kPilotColumns);
    row.emplace_back(IntToStr(s.PilotCount + 1));  // pcRowNumber
    row.emplace_back(f[1]);                        // pcCallsign
    row.emplace_back(std::move(name));             // pcName
    row.emplace_back(departure);                   // pcDeparture
    row.emplace_back(f[14]);  // pcDestination
    row.emplace_back(f[2]);   // pcMemberId
    row.emplace_back(f[15]);  // pcServer
    row.emplace_back(f[10]);  // pcAircraft
    row.emplace_back(f[13]);  // pcFiledAltitude
    row.emplace_back(f[22]);  // pcFlightRules
    row.emplace_back(f[31]);  // pcRoute
    row.emplace_back(f[11]);  // pcCruiseSpeed
    row.emplace_back(f[8]);   // pcAltitude
    row.emplace_back(f[9]);   // pcGroundSpeed
    if (f[18].size() == 3)    // pcTransponder
        row.emplace_back("0" + std::string(f[18]));
    else
        row.emplace_back(f[18]);
    row.emplace_back(std::move(fromDeparture));  // pcDistFromDep
    row.emplace_back(std::move(toDestination));  // pcDistToDest
    row.emplace_back(std::move(status));         // pcStatus
    row.emplace_back(std::move(position));       // pcPosition
    row.emplace_back(f[30]);  // pcRemarks
    row.emplace_back(mode_ == 1 ? f[38] : std::string_view());  // pcLogonTime
    row.emplace_back(std::move(currentFir));  // pcCurrentFir
    s.AppendPilotRow(std::move(row));          // the last, unused cell added there
}

void Parser::AddController(const std::vector<std::string_view>& f)
{
    TNetworkData& s = run_.stage;
    std::string atis = ReplaceAll(f[36], "^", "");
    std::string channel = ExtractVoiceChannel(atis);
    std::vector<std::string> row;
    row.reserve(kAtcColumns);
    row.emplace_back(IntToStr(s.AtcCount + 1));  // acRowNumber
    row.emplace_back(f[1]);                      // acCallsign
    row.emplace_back(f[5]);                      // acFrequency
    row.emplace_back(f[3]);                      // acName
    row.emplace_back(f[17]);                     // acRating
    row.emplace_back(f[2]);                      // acMemberId
    row.emplace_back(f[15]);                     // acServer
    row.resize(acFacility);                      // acPositionText, acPositionCode, acCountry: the analysis
    row.emplace_back(f[19]);                     // acFacility
    row.emplace_back(f[6]);                      // acLatitude
    row.emplace_back(f[7]);                      // acLongitude
    row.emplace_back(f[20]);                     // acVisualRange
    row.emplace_back(std::move(atis));           // acAtis
    row.emplace_back(f[37]);                     // acAtisTime
    row.emplace_back(std::move(channel));        // acVoiceChannel
    row.emplace_back(mode_ == 1 || s.BookingMode ? f[38] : std::string_view());  // acLogonTime
    s.AppendAtcRow(std::move(row));
    if (s.BookingMode) {
        if (CompareStr(f[17], s.BookingFirstDate) < 0) s.BookingFirstDate = f[17];
        if (CompareStr(f[17], s.BookingLastDate) > 0) s.BookingLastDate = f[17];
        s.BookingTimesLocal = 0;
    }
}

int Parser::Finish()
{
    TNetworkData& s = run_.stage;
    s.TrimTables();
    s.MapMark = 0;
    if (!s.MapMarkCallsign.empty()) {
        for (int r = 1; r <= s.PilotCount; ++r) {
            if (s.PilotData[static_cast<size_t>(r)][pcCallsign] == s.MapMarkCallsign) {
                s.MapMark = r;
                break;
            }
        }
    }
    // Connections per server: the first server row of each ident counts.
    std::unordered_map<std::string, int> serverRow;
    std::vector<int> connections(static_cast<size_t>(s.ServerCount) + 1, 0);
    for (int i = 0; i < static_cast<int>(run_.serverIdents.size()); ++i) serverRow.emplace(run_.serverIdents[i], i + 1);
    auto count = [&](const std::string& ident) {
        const auto it = serverRow.find(ident);
        if (it != serverRow.end()) ++connections[static_cast<size_t>(it->second)];
    };
    for (int r = 1; r <= s.PilotCount; ++r) count(s.PilotData[static_cast<size_t>(r)][pcServer]);
    for (int r = 1; r <= s.AtcCount; ++r) count(s.AtcData[static_cast<size_t>(r)][acServer]);
    for (int r = 1; r <= s.ServerCount; ++r)
        s.ServerData[static_cast<size_t>(r)][scConnections] = IntToStr(connections[static_cast<size_t>(r)]);

    if (!run_.clientsSeen || s.PilotCount + s.AtcCount + s.ServerCount == 0) {
        const int answer = p_.host.AskServerErrorChoice(serverNumber_, "No data found", run_.stage.DataStamp);
        if (answer >= 3) return Retry(answer);
        if (answer != 0) {
            // Nothing goes on to fill the pages, so the processing state ends here.
            p_.view.EndDataProcessing();
            return answer;
        }
    }
    Commit();
    return 0;
}

// The user picked another data server: download from it and parse again.
int Parser::Retry(int answer)
{
    serverNumber_ = answer - 2;
    int result = p_.host.DownloadStatusData(serverNumber_);
    if (result == 0) result = p_.ParseStatusFile(1, serverNumber_);
    p_.view.EndDataProcessing();
    return result;
}

void Parser::Commit()
{
    TNetworkData& s = run_.stage;
    if (run_.clientsSeen) {
        data_.ServerData = std::move(s.ServerData);
        data_.PilotData = std::move(s.PilotData);
        data_.AtcData = std::move(s.AtcData);
        data_.ServerCount = s.ServerCount;
        data_.PilotCount = s.PilotCount;
        data_.AtcCount = s.AtcCount;
        data_.LastUpdateStamp = s.LastUpdateStamp;
        data_.BookingFirstDate = s.BookingFirstDate;
        data_.BookingLastDate = s.BookingLastDate;
        data_.BookingTimesLocal = s.BookingTimesLocal;
        data_.PreviousPilotCallsigns = std::move(s.PreviousPilotCallsigns);
        data_.PreviousPilotPositions = std::move(s.PreviousPilotPositions);
        data_.MapMark = s.MapMark;
        data_.MapMarkCallsign = s.MapMarkCallsign;
    }
    data_.BookingMode = s.BookingMode;
    data_.LoadedNetworkName = s.LoadedNetworkName;
    if (run_.dataStampSet) {
        data_.DataStamp = s.DataStamp;
    } else if (mode_ == 1) {
        // Downloaded data without a time of their own: the load dates them
        // by the download (the time of the data on show before is not theirs).
        data_.DataStamp.clear();
    } else {
        // A file without a stamp line (a raw copy of status data) is dated
        // by its own update time; the stamp of other data would be wrong.
        DateTime update;
        data_.DataStamp = ParseUpdateTime(run_.fileUpdateText, update) ? LocalDataStamp(update, p_.clock)
                                                                        : std::string(kUnknownDataStamp);
    }
    if (run_.voiceRead) {
        const size_t net = static_cast<size_t>(data_.CurrentNetwork);
        data_.VoiceServers[net] = s.VoiceServers[net];
        data_.VoiceServerCount[net] = s.VoiceServerCount[net];
    }
    int minimum = 0;
    if (run_.atisKeyRead && !SafeStrToInt(run_.atisValue, minimum)) minimum = 0;
    data_.AtisRefreshMinimum = minimum;
    p_.view.SetAtisRefreshLabel(run_.atisKeyRead ? AtisRefreshLabelText(run_.atisValue) : std::string());
}

void Parser::RecodeUtf8Fields(std::string_view line)
{
    // Most lines are plain ASCII: one scan of the line settles them.
    bool high = false;
    for (char c : line) high = high || static_cast<unsigned char>(c) >= 0x80;
    if (!high) return;
    recoded_.resize(fields_.size());
    for (size_t i = 1; i < fields_.size(); ++i)
        if (Utf8FieldToWindows1252(fields_[i], recoded_[i])) fields_[i] = recoded_[i];
}

}  // namespace

bool ParseUpdateTime(std::string_view text, DateTime& t)
{
    const std::string value(text);
    const int starts[6] = {1, 5, 7, 9, 11, 13};
    const int lengths[6] = {4, 2, 2, 2, 2, 2};
    int parts[6];
    for (int i = 0; i < 6; ++i)
        if (!SafeStrToInt(Copy(value, starts[i], lengths[i]), parts[i])) return false;
    t = DateTime{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0};
    return IsValidDateTime(t);
}

std::string LocalDataStamp(const DateTime& utc, const IClock& clock)
{
    const DateTime t = AddSeconds(utc, -static_cast<std::int64_t>(clock.BiasAt(utc)) * 60);
    return ZeroPad(t.day, 2) + "/" + ZeroPad(t.month, 2) + "/" + ZeroPad(t.year, 4) + " " + ZeroPad(t.hour, 2) + ":" +
           ZeroPad(t.minute, 2);
}

std::string AtisRefreshLabelText(const std::string& value)
{
    if (value.empty()) return std::string();
    return "ATIS refreshing allowed only if ATIS is more than " + value + "' old";
}

int StatusParser::ParseStatusFile(int mode, int& serverNumber)
{
    std::string bytes;
    if (mode == 1) FixLineBreaks(dataFileName);
    if (!ReadWholeFile(dataFileName, bytes)) {
        view.BeginDataProcessing();
        view.EndDataProcessing();
        return 2;
    }
    return ParseStatusData(mode, serverNumber, bytes);
}

int StatusParser::ParseStatusData(int mode, int& serverNumber, std::string_view bytes)
{
    view.BeginDataProcessing();
    view.SetStatusText(" Reading information...");
    if (!view.ProcessMessages()) return 2;
    Parser parser(*this, mode, serverNumber);
    return parser.Run(bytes);
}

void AddExtraVoiceServer(TNetworkData& data, int network, const std::string& extraRw)
{
    if (extraRw == "x" || network < 1 || network > kNetworkCount) return;
    int& count = data.VoiceServerCount[static_cast<size_t>(network)];
    if (count >= kVoiceServersPerNetwork) return;
    std::vector<std::string> f;
    SplitFields(extraRw, ':', f, 5);
    ++count;
    TVoiceServer& entry = data.VoiceServers[static_cast<size_t>(network)][static_cast<size_t>(count)];
    for (int i = 1; i <= 4; ++i) entry[static_cast<size_t>(i)] = f[static_cast<size_t>(i)];
    // The setting is named for Roger Wilco servers; a fifth field names the kind.
    entry[vsType] = f[5].empty() ? "R" : f[5];
}

std::string ExtractVoiceChannel(std::string_view atis)
{
    // Words are separated by blanks or section signs and trimmed of control
    // characters; only the first 200 are looked at.
    auto isSeparator = [](char c) { return c == ' ' || c == '\xA7'; };
    auto isControl = [](char c) { return static_cast<unsigned char>(c) < ' '; };
    std::size_t b = 0, e = atis.size();
    while (b < e && isControl(atis[b])) ++b;
    while (e > b && isControl(atis[e - 1])) --e;
    int count = 0;
    while (b < e && count < 200) {
        std::size_t at = b;
        while (at < e && !isSeparator(atis[at])) ++at;
        std::size_t wb = b, we = at;
        while (wb < we && isControl(atis[wb])) ++wb;
        while (we > wb && isControl(atis[we - 1])) --we;
        const std::string_view word = atis.substr(wb, we - wb);
        ++count;
        b = at + 1;
        const size_t slash = word.find('/');
        if (slash == std::string_view::npos || slash == 0) continue;
        if (word.find('.') >= slash) continue;
        if (word.back() == '.') return std::string(word.substr(0, word.size() - 1));
        return std::string(word);
    }
    return std::string();
}

}  // namespace orvalink
