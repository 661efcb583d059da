// A whole network on loopback: locator files ("/vatsim", "/ivao",
// "/custom" + "/status.txt"), three data servers per network serving the
// synthetic status data of N clients (the benchmarks' generator), two
// voice-server lists and the who-is-online page ("/data/who.html") of the
// same clients; and the weather pages and cycle files of FakeWeather.h
// ("/metar.php?id=" VATSIM, LF ends; "/network/metar.asp?id=" IVAO, CR LF;
// "/cgi-bin/mgetmetar.pl", "mgettaf.pl", "mgetstaf.pl" with "?cccc=";
// "/pub/data/observations/metar/cycles/NNZ.TXT"); the ATIS page
// "/atis.php?callsign=" of every controller (a voice channel on the fake
// voice server in it), answering with an error line for unknown callsigns
// and while the fault "atiserror" is on; a Roger Wilco base station's
// channel page ("/?opts=-R", the slow and cut faults apply). The network
// "bookings" ("/bookings" + "/status.txt") serves a schedule of ATC bookings
// (BOOKINGS = 1) on the day of the start and the two days after it, in UTC:
// a training booking late on the first day, an event booking with its web
// address on the second and a plain one on the third.
// A request line with a whole address ("GET http://weather.noaa.gov/cgi-bin/
// ...", as a client sends it to a proxy) is answered for its path, whatever
// the host: set as the program's proxy, the peer stands in for every site
// the program asks, the fixed NOAA addresses included.
//
//   fakenet_peer [--clients N] [--refdata ORVALINK.DAT] [--cycle NOAA-CYCLE-FILE] [--airport-weather] [--loopback]
//
// With --airport-weather (the demo) the weather pages and the cycle file
// also hold a report for every airport of the reference data that the cycle
// does not, observed at the last half hour before the start.
// With --loopback (the demo) every network and voice server is 127.0.0.1, so
// they answer a ping, and the base-station page is also served on the
// stations' own port 18009 when that port is free.
//
// Faults are switched while it runs: "GET /control/<fault>/on" or "/off",
// "/control/reset" (all off, log cleared), "/control/log" (the paths asked
// for so far, one a line). Faults:
//   dead       data server 1 and every weather page close the connection without answering
//   outdated   the data's UPDATE time is three hours old
//   stale      every download carries the same UPDATE time
//   noclients  the status data have no "!CLIENTS" section
//   redirect   the locators move to "/moved-<network>" (listing data server 3 only)
//   message    the locators carry a "msg0=" line
//   slow       every body is sent after a pause, in small pieces with pauses
//   cut        bodies stop half-way, well short of their Content-Length
//   endless    bodies come without a length and without end, as fast as the
//              client takes them (the body again and again; the peer gives up
//              after 256 MB, so a client without a limit still ends)
//   stall      bodies stop after their first bytes and the connection stays
//              open and silent until the client goes (at most a minute)
//   hold       requests (logged at once) are answered only once the fault is
//              switched off again (at most a minute)
//   deadlocator  the locators answer 404
//   turnover   each download leaves out one controller, another each time
//              (the download number modulo the controllers), so between two
//              loads one position closes and another opens again
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "tests/fakes/StatusGenerator.h"
#include "base/Clock.h"
#include "base/FieldSplit.h"
#include "data/ReferenceData.h"
#include "tests/peers/FakeWeather.h"
#include "tests/peers/PeerSocket.h"

namespace {

peers::TMutex gLock;
std::set<std::string> gFaults;
std::vector<std::string> gLog;
int gPort = 0;
int gClients = 40;
int gDownloads = 0;
bool gLoopback = false;
std::int64_t gStart = 0;

bool Fault(const std::string& name) {
    peers::TMutex::Hold lock(gLock);
    return gFaults.count(name) != 0;
}

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string UpdateStamp(std::int64_t seconds) {
    const orvalink::DateTime t = orvalink::FromUnixSeconds(seconds);
    return std::to_string(t.year) + Two(t.month) + Two(t.day) + Two(t.hour) + Two(t.minute) + Two(t.second);
}

std::string PageTime(std::int64_t seconds) {
    const orvalink::DateTime t = orvalink::FromUnixSeconds(seconds);
    return Two(t.day) + "/" + Two(t.month) + "/" + std::to_string(t.year) + " " + Two(t.hour) + ":" + Two(t.minute) +
           ":" + Two(t.second);
}

// The UPDATE time of the next download: a second later every time, so
// each download is newer than the last, unless a fault says otherwise.
std::int64_t NextUpdate() {
    if (Fault("stale")) return gStart;
    if (Fault("outdated")) return gStart - 3 * 3600;
    peers::TMutex::Hold lock(gLock);
    return gStart + ++gDownloads;
}

// The network's clients: the synthetic generator's file, made once.
std::string gGenerated;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f(1);
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(':', start)) != std::string::npos; start = at + 1) f.push_back(line.substr(start, at - start));
    f.push_back(line.substr(start));
    f.resize(std::max<std::size_t>(f.size(), 41));
    return f;
}

// Records of one section of the generated file ("!CLIENTS:", "!PREFILE:", ...).
std::vector<std::vector<std::string>> Section(const std::string& name) {
    std::vector<std::vector<std::string>> records;
    std::size_t at = gGenerated.find("\r\n" + name + "\r\n");
    if (at == std::string::npos) return records;
    at += name.size() + 4;
    for (std::size_t end; (end = gGenerated.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = gGenerated.substr(at, end - at);
        if (line.empty() || line[0] == '!') break;
        if (line[0] != ';') records.push_back(Fields(line));
    }
    return records;
}

// Leaves the n-th controller line of the clients out.
void DropController(std::string& s, int n) {
    int seen = 0;
    for (std::size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) {
        const std::size_t end = s.find("\r\n", at + 2);
        if (end == std::string::npos) return;
        const std::vector<std::string> f = Fields(s.substr(at + 2, end - at - 2));
        if (f[4] == "ATC" && seen++ == n) {
            s.erase(at, end - at);
            return;
        }
    }
}

std::string StatusData() {
    std::string s = gGenerated;
    const std::string update = "UPDATE = ";
    const std::size_t at = s.find(update);
    const std::int64_t stamp = NextUpdate();
    if (at != std::string::npos) s.replace(at + update.size(), 14, UpdateStamp(stamp));
    if (Fault("turnover")) {
        int controllers = 0;
        for (const auto& f : Section("!CLIENTS:")) controllers += f[4] == "ATC" ? 1 : 0;
        if (controllers > 0) DropController(s, static_cast<int>((stamp - gStart) % controllers));
    }
    if (Fault("noclients")) {
        const std::size_t from = s.find("!CLIENTS:"), to = s.find("!SERVERS:");
        if (from != std::string::npos && to != std::string::npos) s.erase(from, to - from);
    }
    return s;
}

std::string Date(std::int64_t day) {
    const orvalink::DateTime t = orvalink::FromUnixSeconds(day * 86400);
    return std::to_string(t.year) + Two(t.month) + Two(t.day);
}

// One client record of 40 fields from the fields given.
std::string Record(const std::vector<std::pair<int, std::string>>& given) {
    std::vector<std::string> f(41);
    for (const auto& [index, text] : given) f[static_cast<std::size_t>(index)] = text;
    std::string line;
    for (int i = 1; i <= 40; ++i) line += f[static_cast<std::size_t>(i)] + (i < 40 ? ":" : "");
    return line + "\r\n";
}

std::string BookingData() {
    const std::int64_t day = gStart / 86400;
    std::string s = "; ATC bookings\r\n!GENERAL:\r\nVERSION = 1\r\nRELOAD = 5\r\nUPDATE = " + UpdateStamp(NextUpdate()) +
                    "\r\nBOOKINGS = 1\r\nCONNECTED CLIENTS = 3\r\n;\r\n!CLIENTS:\r\n";
    s += Record({{1, "EGLL_TWR"}, {2, "100001"}, {3, "Training Booker"}, {4, "ATC"}, {5, "10"}, {15, "2359"},
                 {17, Date(day)}, {19, "4"}, {20, "0"}, {38, "2330"}});
    s += Record({{1, "LFPG_APP"}, {2, "100002"}, {3, "Event Booker"}, {4, "ATC"}, {5, "01"}, {15, "1200"},
                 {17, Date(day + 1)}, {19, "5"}, {20, "1"}, {36, "events.fakenet.test/paris"}, {38, "1000"}});
    s += Record({{1, "EDWW_A_CTR"}, {2, "100003"}, {3, "Plain Booker"}, {4, "ATC"}, {5, "00"}, {15, "0900"},
                 {17, Date(day + 2)}, {19, "6"}, {20, "0"}, {38, "0800"}});
    return s + ";\r\n!SERVERS:\r\n";
}

std::string VoiceList() {
    if (gLoopback)
        return "; voice servers\r\n!GENERAL\r\n!VOICE SERVERS\r\n"
               "127.0.0.1:London:London - Roger Wilco:1:R\r\n127.0.0.1:Paris:Paris TS:1:T\r\n";
    return "; voice servers\r\n!GENERAL\r\n!VOICE SERVERS\r\n"
           "rw1.example:London:London - Roger Wilco:1:R\r\nts1.example:Paris:Paris TS:1:T\r\n";
}

// Two channels with their members; the base station lists one line more
// after the last member, which is not a member.
std::string RogerWilcoPage() {
    return "<HTML><HEAD><TITLE>Roger Wilco Base Station</TITLE></HEAD><BODY>\r\n"
           "<H2>Channels</H2>\r\n"
           "<A HREF=\"/?action=join1\">Channel \"/122.800\"</A><BLOCKQUOTE>\r\n"
           "\"Alice\"<BR>\r\n\"Bob\"<BR>\r\n</BLOCKQUOTE><P>\r\n"
           "<A HREF=\"/?action=join1\">Channel \"/lobby.chat.room\"</A><BLOCKQUOTE>\r\n"
           "\"Carol\"<BR>\r\n\"Base station 1.4\"<BR>\r\n</BLOCKQUOTE><P>\r\n"
           "</BODY></HTML>\r\n";
}

std::string Cell(const std::string& text) { return "<td>" + (text.empty() ? std::string("&nbsp;") : text) + "</td>"; }

// The who-is-online page of the same clients: cell k of a row is column k
// of the program's table.
std::string WhoIsOnlinePage() {
    std::string p = "<html><body><p>Last update: " + PageTime(NextUpdate()) + " UTC</p>\r\n";
    const auto servers = Section("!SERVERS:");
    p += "<h2>SERVERS - Total: " + std::to_string(servers.size()) +
         "</h2>\r\n<table><tr><th>Ident</th><th>Host</th><th>Location</th><th>Name</th><th>Connections</th></tr>\r\n";
    for (const auto& f : servers) p += "<tr>" + Cell(f[1]) + Cell(f[2]) + Cell(f[3]) + Cell(f[4]) + Cell("0") + "</tr>\r\n";
    p += "<tr><td>Total</td><td></td><td></td><td></td><td>0</td></tr></table>\r\n";
    std::string atc = "<h2>ATC - Total</h2>\r\n<table><tr><th>Callsign</th><th>Time logged on</th></tr>\r\n";
    std::string pilots = "<h2>PILOTS - Total</h2>\r\n<table><tr><th>Callsign</th><th>Time logged on</th></tr>\r\n";
    for (const auto& f : Section("!CLIENTS:")) {
        const std::string& t = f[38];  // yyyymmddhhnnss
        const std::string logon = t.size() == 14 ? t.substr(6, 2) + "/" + t.substr(4, 2) + "/" + t.substr(0, 4) + " " +
                                                       t.substr(8, 2) + ":" + t.substr(10, 2) + ":" + t.substr(12, 2)
                                                 : std::string();
        if (f[4] == "ATC")
            atc += "<tr>" + Cell(f[1]) + Cell(f[5]) + Cell(f[3]) + Cell(f[17]) + Cell(f[2]) + Cell(f[15]) + Cell(logon) +
                   "</tr>\r\n";
        else if (f[4] == "PILOT")
            pilots += "<tr>" + Cell(f[1]) + Cell(f[3]) + Cell(f[12]) + Cell(f[14]) + Cell(f[2]) + Cell(f[15]) +
                      Cell(f[10]) + "</tr>\r\n";
    }
    for (const auto& f : Section("!PREFILE:"))
        pilots += "<tr>" + Cell(f[1]) + Cell(f[3].empty() ? "[ Prefiled PID:" + f[2] + " ]" : f[3]) + Cell(f[12]) +
                  Cell(f[14]) + Cell(f[2]) + Cell(f[15]) + Cell(f[10]) + "</tr>\r\n";
    p += atc + "</table>\r\n" + pilots + "</table>\r\n";
    p += "<h2>VOICE SERVERS - Total: 1</h2>\r\n<table><tr><th>Name</th><th>Address</th><th>Location</th></tr>\r\n"
         "<tr><td>UK</td><td>rw1.example</td><td>London</td></tr></table></body></html>\r\n";
    return p;
}

std::string Base() { return "http://127.0.0.1:" + std::to_string(gPort); }

std::string Locator(const std::string& network, bool moved) {
    std::string s = "; locator of the " + network + " network\r\n";
    if (!moved && Fault("message")) s += "msg0=Maintenance tonight\r\n";
    if (!moved && Fault("redirect")) s += "moveto0=" + Base() + "/moved-" + network + "\r\n";
    for (int k = moved ? 3 : 1; k <= 3; ++k) s += "url0=" + Base() + "/" + network + "/data" + std::to_string(k) + ".txt\r\n";
    s += "url1=" + Base() + "/voice1.txt\r\nurl1=" + Base() + "/voice2.txt\r\n";
    s += "metar0=" + Base() + "/metar.php\r\natis0=" + Base() + "/atis.php\r\nuser0=" + Base() + "/user.php\r\n";
    return s;
}

void Respond(int client, int status, const std::string& body) {
    const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Service Unavailable";
    const std::string header = "HTTP/1.0 " + std::to_string(status) + " " + reason +
                               "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\n\r\n";
    if (Fault("endless") && status == 200 && !body.empty()) {
        std::string block;
        while (block.size() < 65536) block += body;
        peers::SendAll(client, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n");
        for (std::size_t sent = 0; sent < (256u << 20); sent += block.size())
            if (!peers::SendAll(client, block)) return;
        return;
    }
    if (!peers::SendAll(client, header)) return;
    if (Fault("stall") && status == 200 && !body.empty()) {
        if (!peers::SendAll(client, body.data(), std::min<std::size_t>(256, body.size()))) return;
        // Nothing more: wait for the client to give up (or to send anything).
        peers::SetReceiveTimeout(client, 60000);
        char ignored = 0;
        peers::Receive(client, &ignored, 1);
        return;
    }
    std::size_t size = body.size();
    if (Fault("cut") && status == 200) size /= 2;
    if (Fault("slow")) {
        // A pause before the body too, so a short answer is still slow
        // enough for an abort to arrive in the middle of it.
        peers::SleepMs(300);
        for (std::size_t at = 0; at < size; at += 256) {
            if (!peers::SendAll(client, body.data() + at, std::min<std::size_t>(256, size - at))) return;
            peers::SleepMs(5);
        }
    } else {
        peers::SendAll(client, body.data(), size);
    }
}

const char* const kCycleDirectory = "/pub/data/observations/metar/cycles/";

// The ATIS page of a controller of the generated data.
std::string AtisPage(const std::string& callsign) {
    bool known = false;
    std::vector<std::string> f;
    std::size_t pos = 0;
    const std::string& text = gGenerated;
    while (!known && pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        orvalink::SplitFields(std::string_view(text).substr(pos, end - pos), ':', f, 5);
        known = f[4] == "ATC" && f[1] == callsign;
        pos = end + 1;
    }
    if (!known || Fault("atiserror")) return "ERROR: no ATIS for " + callsign + "\r\n";
    return callsign + " information K\r\n\r\nVoice: voice.fakenet.test/" + callsign + "\r\nQNH 1013\r\n";
}

bool IsWeatherPath(const std::string& path) {
    return path.rfind("/metar.php?", 0) == 0 || path.rfind("/network/metar.asp?", 0) == 0 ||
           path.rfind("/cgi-bin/mget", 0) == 0 || path.rfind(kCycleDirectory, 0) == 0;
}

std::string WeatherAnswer(const std::string& path) {
    if (path.rfind("/metar.php?", 0) == 0) return fakeweather::NetworkPage(fakeweather::QueryValue(path, "id"), "\n");
    if (path.rfind("/network/metar.asp?", 0) == 0) return fakeweather::NetworkPage(fakeweather::QueryValue(path, "id"), "\r\n");
    if (path.rfind(kCycleDirectory, 0) == 0) return fakeweather::CycleText();
    const std::string code = fakeweather::QueryValue(path, "cccc");
    const std::string kind = path.rfind("/cgi-bin/mgetmetar.pl", 0) == 0 ? "metar"
                             : path.rfind("/cgi-bin/mgettaf.pl", 0) == 0 ? "taf"
                                                                          : "staf";
    return fakeweather::NoaaPage(kind, code);
}

void Serve(int client) {
    peers::SetReceiveTimeout(client, 5000);
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const long got = peers::Receive(client, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string path = request.substr(0, request.find("\r\n"));
    const std::size_t sp = path.find(' ');
    path = sp == std::string::npos ? "" : path.substr(sp + 1, path.find(' ', sp + 1) - sp - 1);
    if (path.rfind("http://", 0) == 0) path = path.substr(path.find('/', 7) == std::string::npos ? path.size() : path.find('/', 7));
    if (path.rfind("/control/", 0) != 0) {
        {
            peers::TMutex::Hold lock(gLock);
            gLog.push_back(path);
        }
        for (int waited = 0; Fault("hold") && waited < 60000; waited += 20) peers::SleepMs(20);
    }

    const auto control = [&](const std::string& rest) {
        peers::TMutex::Hold lock(gLock);
        if (rest == "reset") {
            gFaults.clear();
            gLog.clear();
            return std::string("OK");
        }
        if (rest == "log") {
            std::string out;
            for (const auto& p : gLog) out += p + "\r\n";
            return out;
        }
        const std::size_t slash = rest.find('/');
        if (slash == std::string::npos) return std::string("?");
        const std::string name = rest.substr(0, slash);
        if (rest.substr(slash + 1) == "on") gFaults.insert(name);
        else gFaults.erase(name);
        return std::string("OK");
    };

    if (path.rfind("/control/", 0) == 0) {
        const std::string answer = control(path.substr(9));
        const std::string header = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(answer.size()) + "\r\n\r\n";
        peers::SendAll(client, header + answer);
    } else if (path == "/data/who.html") {
        Respond(client, 200, WhoIsOnlinePage());
    } else if (path == "/voice1.txt" || path == "/voice2.txt") {
        Respond(client, 200, VoiceList());
    } else if (path == "/?opts=-R") {
        Respond(client, 200, RogerWilcoPage());
    } else if (path.rfind("/atis.php?", 0) == 0) {
        Respond(client, 200, AtisPage(fakeweather::QueryValue(path, "callsign")));
    } else if (IsWeatherPath(path)) {
        if (Fault("dead")) {
            peers::Abort(client);
            return;
        }
        Respond(client, 200, WeatherAnswer(path));
    } else {
        bool done = false;
        for (const std::string net : {"vatsim", "ivao", "custom", "bookings"}) {
            if (path == "/" + net + "/status.txt" || path == "/moved-" + net + "/status.txt") {
                if (Fault("deadlocator")) Respond(client, 404, "gone");
                else Respond(client, 200, Locator(net, path[1] == 'm'));
                done = true;
            } else if (path.rfind("/" + net + "/data", 0) == 0) {
                if (Fault("dead") && path == "/" + net + "/data1.txt") {
                    peers::Abort(client);
                    return;
                }
                Respond(client, 200, net == "bookings" ? BookingData() : StatusData());
                done = true;
            }
        }
        if (!done) Respond(client, 404, "no such file");
    }
    peers::Close(client);
}

}  // namespace

// Answers every question of the reference reader with its default.
class QuietPrompt : public orvalink::IPrompt {
public:
    orvalink::PromptAnswer Show(orvalink::PromptKind, orvalink::PromptButtons, const std::string&) override {
        return orvalink::PromptAnswer::Ignore;
    }
};

int main(int argc, char** argv) {
    std::string cyclePath;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--clients") gClients = std::max(0, std::atoi(argv[i + 1]));
        // With a reference database the clients stand at real airports and
        // positions, so the demo's pages name real places.
        if (std::string(argv[i]) == "--refdata") {
            QuietPrompt prompt;
            // No flags are shown here: any flag number will do.
            orvalink::ReadIcaoCodes(argv[i + 1], prompt, std::numeric_limits<int>::max());
        }
        if (std::string(argv[i]) == "--cycle") cyclePath = argv[i + 1];
    }
    bool airportWeather = false;
    for (int i = 1; i < argc; ++i) {
        gLoopback = gLoopback || std::string(argv[i]) == "--loopback";
        airportWeather = airportWeather || std::string(argv[i]) == "--airport-weather";
    }
    fakeweather::Load(cyclePath);
    gStart = static_cast<std::int64_t>(std::time(nullptr)) - 60;
    if (airportWeather) {
        // Stations report at twenty and fifty past the hour.
        const std::int64_t now = gStart + 60;
        const std::int64_t minute = now / 60 % 60;
        const std::int64_t since = minute >= 50 ? minute - 50 : minute >= 20 ? minute - 20 : minute + 10;
        const orvalink::DateTime observed = orvalink::FromUnixSeconds(now - since * 60);
        fakeweather::AddAirportReports(orvalink::AirportCodes, orvalink::AirportPositions,
                                       Two(observed.day) + Two(observed.hour) + Two(observed.minute),
                                       std::to_string(observed.year) + "/" + Two(observed.month) + "/" +
                                           Two(observed.day) + " " + Two(observed.hour) + ":" + Two(observed.minute));
    }
    gGenerated = orvalink::bench::GenerateStatusFile(gClients);
    if (gLoopback) {
        // "name.example.net" hosts of the servers and voice servers become 127.0.0.1.
        const std::string domain = ".example.net";
        for (std::size_t at; (at = gGenerated.find(domain)) != std::string::npos;) {
            std::size_t start = at;
            while (start > 0 && gGenerated[start - 1] != ':' && gGenerated[start - 1] != '\n') --start;
            gGenerated.replace(start, at + domain.size() - start, "127.0.0.1");
        }
    }
    if (!peers::SocketsStart()) return 1;
    const int listener = peers::Listen(0);
    if (listener < 0) return 1;
    gPort = peers::PortOf(listener);
    if (gLoopback) {
        const int stations = peers::Listen(18009);
        if (stations >= 0) peers::StartThread([stations] { peers::ServeConnections(stations, Serve); });
    }
    peers::AnnounceListener(listener);
    peers::ServeConnections(listener, Serve);
}
