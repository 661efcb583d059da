// HTTP origin server (and, with the argument "proxy", a proxy) for the HTTP
// client tests. What it does is chosen by the request path:
//   /ok            3000-byte body with Content-Length
//   /close         body delimited by the close of the connection
//   /empty         Content-Length 0; the connection stays open
//   /notfound      404 with a 200 KB body
//   /html          no header at all, just an HTML page
//   /redirect/abs, /redirect/root, /redirect/dir/rel, /redirect/upper, /loop
//   /slow          10 pieces of 1000 bytes, 100 ms apart
//   /endless       no length, a body without end as fast as the client takes
//                  it (the peer gives up after 256 MB)
//   /silent        accepts and never answers
//   /reset         announces 10000 bytes, sends 100, resets the connection
//   /short         announces 100 bytes, sends 50 and closes
//   /cuthead       closes in the middle of the header
//   /longline      a 10000-byte header line
//   /garbage       a status line that is not HTTP
//   /echo          the raw request as the body
//   /auth          needs Basic user:pw, else 401
//   /chunked       HTTP/1.1, the 3000-byte body in chunks of several sizes
//                  (hex sizes, an extension, a trailer); the connection stays open
//   /chunked-cut   the same, closed before the last chunk
//   /huge          announces 10 GB (10737418240 bytes), sends 100 and closes
// In the proxy role the request target must be an absolute URL, and with a
// second argument "user:pass" (Base64 given as it must arrive) a matching
// Proxy-Authorization header, else 407.
#include <cstring>
#include <string>

#include "tests/peers/PeerSocket.h"

namespace {

bool g_proxy = false;
std::string g_proxyAuth;  // expected Proxy-Authorization value
int g_port = 0;

std::string Pattern(std::size_t n) {
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

std::string Answer(const std::string& status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nContent-Type: text/plain\r\n" + extra + "\r\n" + body;
}

std::string Header(const std::string& request, const std::string& name) {
    std::size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) return std::string();
    at += name.size() + 4;
    return request.substr(at, request.find("\r\n", at) - at);
}

// Waits for the client to close (bounded: the peer ends with its test).
void Drain(int s) {
    char buffer[1024];
    while (peers::Receive(s, buffer, sizeof(buffer)) > 0) {
    }
}

void Serve(int s) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        long got = peers::Receive(s, buffer, sizeof(buffer));
        if (got <= 0) {
            peers::Close(s);
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t sp1 = request.find(' ');
    std::size_t sp2 = request.find(' ', sp1 + 1);
    std::string target = request.substr(sp1 + 1, sp2 - sp1 - 1);
    if (g_proxy) {
        if (target.compare(0, 7, "http://") != 0) {
            peers::SendAll(s, Answer("400 Not a proxy request", "absolute URL expected"));
            peers::Close(s);
            return;
        }
        if (!g_proxyAuth.empty() && Header(request, "Proxy-Authorization") != "Basic " + g_proxyAuth) {
            peers::SendAll(s, Answer("407 Proxy Authentication Required", "no"));
            peers::Close(s);
            return;
        }
        std::size_t slash = target.find('/', 7);
        target = slash == std::string::npos ? "/" : target.substr(slash);
    }
    std::string path = target.substr(0, target.find('?'));
    std::string here = "127.0.0.1:" + std::to_string(g_port);

    if (path == "/ok" || path == "/redirect/dir/target") {
        peers::SendAll(s, Answer("200 OK", Pattern(3000)));
    } else if (path == "/close") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + Pattern(5000));
    } else if (path == "/empty") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n");
        Drain(s);
    } else if (path == "/notfound") {
        peers::SendAll(s, Answer("404 Not Found", std::string(200000, 'n')));
    } else if (path == "/html") {
        peers::SendAll(s, "<HTML><BODY>\r\nno header here\r\n</BODY></HTML>\r\n");
    } else if (path == "/redirect/abs") {
        peers::SendAll(s, Answer("302 Found", "", "Location: http://" + here + "/ok\r\n"));
    } else if (path == "/redirect/upper") {
        peers::SendAll(s, Answer("302 Found", "", "Location: HTTP://" + here + "/ok\r\n"));
    } else if (path == "/redirect/root") {
        peers::SendAll(s, Answer("301 Moved", "", "Location: /ok\r\n"));
    } else if (path == "/redirect/dir/rel") {
        peers::SendAll(s, Answer("302 Found", "", "Location: target\r\n"));
    } else if (path == "/loop") {
        peers::SendAll(s, Answer("302 Found", "", "Location: /loop\r\n"));
    } else if (path == "/slow") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nContent-Length: 10000\r\n\r\n");
        for (int i = 0; i < 10; ++i) {
            if (!peers::SendAll(s, Pattern(1000))) break;
            peers::SleepMs(100);
        }
    } else if (path == "/endless") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n");
        const std::string block = Pattern(65536);
        for (std::size_t sent = 0; sent < (256u << 20); sent += block.size())
            if (!peers::SendAll(s, block)) break;
    } else if (path == "/silent") {
        Drain(s);
    } else if (path == "/reset") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nContent-Length: 10000\r\n\r\n" + Pattern(100));
        peers::SleepMs(100);
        peers::Abort(s);
        return;
    } else if (path == "/short") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n" + Pattern(50));
    } else if (path == "/cuthead") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nContent-Le");
    } else if (path == "/longline") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nX-Long: " + std::string(10000, 'x'));
        Drain(s);
    } else if (path == "/garbage") {
        peers::SendAll(s, "SSH-2.0-OpenNothing\r\n\r\n");
    } else if (path == "/echo") {
        peers::SendAll(s, Answer("200 OK", request));
    } else if (path == "/auth") {
        if (Header(request, "Authorization") == "Basic dXNlcjpwdw==")
            peers::SendAll(s, Answer("200 OK", "welcome"));
        else
            peers::SendAll(s, Answer("401 Unauthorized", "who are you", "WWW-Authenticate: Basic realm=\"t\"\r\n"));
    } else if (path == "/chunked" || path == "/chunked-cut") {
        const std::string body = Pattern(3000);
        std::string answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Type: text/plain\r\n\r\n";
        const std::size_t sizes[] = {1, 26, 999, 1000, 974};
        std::size_t at = 0;
        for (std::size_t n : sizes) {
            std::string size;
            for (std::size_t v = n; v > 0; v /= 16) size.insert(size.begin(), "0123456789abcdef"[v % 16]);
            if (n == 999) size = "3E7;part=3";
            answer += size + "\r\n" + body.substr(at, n) + "\r\n";
            at += n;
        }
        if (path == "/chunked-cut") {
            peers::SendAll(s, answer);
        } else {
            peers::SendAll(s, answer + "0\r\nX-Checksum: none\r\n\r\n");
            Drain(s);
        }
    } else if (path == "/huge") {
        peers::SendAll(s, "HTTP/1.0 200 OK\r\nContent-Length: 10737418240\r\n\r\n" + Pattern(100));
    } else {
        peers::SendAll(s, Answer("404 Not Found", "no such path"));
    }
    peers::ShutdownWrite(s);
    Drain(s);
    peers::Close(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "proxy") == 0) g_proxy = true;
    if (argc > 2) g_proxyAuth = argv[2];
    if (!peers::SocketsStart()) return 1;
    int listener = peers::Listen(0);
    if (listener < 0) return 1;
    g_port = peers::PortOf(listener);
    peers::AnnounceListener(listener);
    peers::ServeConnections(listener, Serve);
}
