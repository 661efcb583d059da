// A whole network on loopback: locator files ("/vatsim", "/ivao",
// "/custom" + "/status.txt"), three data servers per network serving
// synthetic status data, two voice-server lists and the who-is-online page
// ("/data/who.html"), all built from the same clients.
//
//   fakenet_peer [--clients N]
//
// Faults are switched while it runs: "GET /control/<fault>/on" or "/off",
// "/control/reset" (all off, log cleared), "/control/log" (the paths asked
// for so far, one a line). Faults:
//   dead       data server 1 closes the connection without answering
//   outdated   the data's UPDATE time is three hours old
//   stale      every download carries the same UPDATE time
//   noclients  the status data have no "!CLIENTS" section
//   redirect   the locators move to "/moved-<network>" (listing data server 3 only)
//   message    the locators carry a "msg0=" line
//   slow       every body is sent in small pieces with pauses
//   cut        bodies stop half-way, well short of their Content-Length
//   deadlocator  the locators answer 404
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "data/Clock.h"
#include "tests/peers/PeerSocket.h"

namespace {

std::mutex gLock;
std::set<std::string> gFaults;
std::vector<std::string> gLog;
int gPort = 0;
int gClients = 40;
int gDownloads = 0;
std::int64_t gStart = 0;

bool Fault(const std::string& name) {
    std::lock_guard<std::mutex> lock(gLock);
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
    std::lock_guard<std::mutex> lock(gLock);
    return gStart + ++gDownloads;
}

struct Client {
    bool atc;
    std::string callsign, cid, name, freq, lat, lon, server, logon;
};

Client ClientAt(int i) {
    Client c;
    c.atc = i % 5 == 0;
    const int n = i / 5;
    c.callsign = c.atc ? std::string(n % 2 ? "EGLL" : "LFPG") + "_" + std::to_string(n) + "_TWR" : "TST" + std::to_string(1000 + i);
    c.cid = std::to_string(800000 + i);
    c.name = (c.atc ? "Controller " : "Pilot ") + std::to_string(i);
    c.freq = c.atc ? "118." + std::to_string(100 + i % 800) : "";
    c.lat = std::to_string(40 + i % 20) + ".5";
    c.lon = std::to_string(-10 + i % 30) + ".25";
    c.server = i % 2 ? "EUROPE-C" : "USA-E";
    c.logon = UpdateStamp(gStart - 600 - i);
    return c;
}

// Fields whose value depends only on the client's kind.
struct KindValue {
    int field;
    const char* atc;
    const char* pilot;
};
constexpr KindValue kByKind[] = {{8, "0", "35000"}, {9, "0", "450"},   {10, "", "B738"}, {11, "", "450"},
                                 {12, "", "EGLL"},  {13, "", "FL350"}, {14, "", "LFPG"}, {17, "4", "1"},
                                 {18, "", "2200"},  {19, "4", ""},     {20, "50", ""},   {22, "", "I"}};

std::string StatusData() {
    std::string s = "; synthetic network data\r\n!GENERAL\r\nVERSION = 8\r\nRELOAD = 2\r\nUPDATE = " +
                    UpdateStamp(NextUpdate()) + "\r\nCONNECTED CLIENTS = " + std::to_string(gClients) + "\r\n";
    if (!Fault("noclients")) {
        s += "!CLIENTS\r\n";
        for (int i = 1; i <= gClients; ++i) {
            const Client c = ClientAt(i);
            std::vector<std::string> f(39);
            f[1] = c.callsign;
            f[2] = c.cid;
            f[3] = c.name;
            f[4] = c.atc ? "ATC" : "PILOT";
            f[5] = c.freq;
            f[6] = c.lat;
            f[7] = c.lon;
            for (const auto& v : kByKind) f[static_cast<std::size_t>(v.field)] = c.atc ? v.atc : v.pilot;
            f[15] = c.server;
            f[36] = c.atc ? "voice.example/" + c.callsign : "";
            f[38] = c.logon;
            for (std::size_t k = 1; k < f.size(); ++k) s += f[k] + (k + 1 < f.size() ? ":" : "\r\n");
        }
    }
    s += "!SERVERS\r\nEUROPE-C:127.0.0.1:Paris:Europe central:1:\r\nUSA-E:127.0.0.2:Ohio:US east:1:\r\n";
    return s;
}

std::string VoiceList() {
    return "; voice servers\r\n!GENERAL\r\n!VOICE SERVERS\r\n"
           "rw1.example:London:London - Roger Wilco:1:R\r\nts1.example:Paris:Paris TS:1:T\r\n";
}

std::string Cell(const std::string& text) { return "<td>" + (text.empty() ? std::string("&nbsp;") : text) + "</td>"; }

std::string WhoIsOnlinePage() {
    std::string p = "<html><body><p>Last update: " + PageTime(NextUpdate()) + " UTC</p>\r\n";
    p += "<h2>SERVERS - Total: 2</h2>\r\n<table><tr><th>Ident</th><th>Host</th><th>Location</th><th>Name</th>"
         "<th>Connections</th></tr>\r\n"
         "<tr><td>EUROPE-C</td><td>127.0.0.1</td><td>Paris</td><td>Europe central</td><td>0</td></tr>\r\n"
         "<tr><td>USA-E</td><td>127.0.0.2</td><td>Ohio</td><td>US east</td><td>0</td></tr>\r\n"
         "<tr><td>Total</td><td></td><td></td><td></td><td>0</td></tr></table>\r\n";
    std::string atc = "<h2>ATC - Total</h2>\r\n<table><tr><th>Callsign</th><th>Time logged on</th></tr>\r\n";
    std::string pilots = "<h2>PILOTS - Total</h2>\r\n<table><tr><th>Callsign</th><th>Time logged on</th></tr>\r\n";
    for (int i = 1; i <= gClients; ++i) {
        const Client c = ClientAt(i);
        const std::string logon = c.logon.substr(6, 2) + "/" + c.logon.substr(4, 2) + "/" + c.logon.substr(0, 4) +
                                  " " + c.logon.substr(8, 2) + ":" + c.logon.substr(10, 2) + ":" + c.logon.substr(12, 2);
        if (c.atc)
            atc += "<tr>" + Cell(c.callsign) + Cell(c.freq) + Cell(c.name) + Cell("4") + Cell(c.cid) + Cell(c.server) +
                   Cell(logon) + "</tr>\r\n";
        else
            pilots += "<tr>" + Cell(c.callsign) + Cell(c.name) + Cell("EGLL") + Cell("LFPG") + Cell(c.cid) +
                      Cell(c.server) + Cell("B738") + "</tr>\r\n";
    }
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
    if (!peers::SendAll(client, header)) return;
    std::size_t size = body.size();
    if (Fault("cut") && status == 200) size /= 2;
    if (Fault("slow")) {
        for (std::size_t at = 0; at < size; at += 256) {
            if (!peers::SendAll(client, body.data() + at, std::min<std::size_t>(256, size - at))) return;
            peers::SleepMs(5);
        }
    } else {
        peers::SendAll(client, body.data(), size);
    }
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
        std::lock_guard<std::mutex> lock(gLock);
        gLog.push_back(path);
    }

    const auto control = [&](const std::string& rest) {
        std::lock_guard<std::mutex> lock(gLock);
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
    } else {
        bool done = false;
        for (const std::string net : {"vatsim", "ivao", "custom"}) {
            if (path == "/" + net + "/status.txt" || path == "/moved-" + net + "/status.txt") {
                if (Fault("deadlocator")) Respond(client, 404, "gone");
                else Respond(client, 200, Locator(net, path[1] == 'm'));
                done = true;
            } else if (path.rfind("/" + net + "/data", 0) == 0) {
                if (Fault("dead") && path == "/" + net + "/data1.txt") {
                    peers::Abort(client);
                    return;
                }
                Respond(client, 200, StatusData());
                done = true;
            }
        }
        if (!done) Respond(client, 404, "no such file");
    }
    peers::Close(client);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--clients") gClients = std::max(0, std::atoi(argv[i + 1]));
    gStart = static_cast<std::int64_t>(std::time(nullptr)) - 60;
    if (!peers::SocketsStart()) return 1;
    const int listener = peers::Listen(0);
    if (listener < 0) return 1;
    gPort = peers::PortOf(listener);
    peers::AnnounceListener(listener);
    peers::ServeConnections(listener, Serve);
}
