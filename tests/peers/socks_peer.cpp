// Scripted SOCKS 4/4A/5 server for the SOCKS layer tests. After a good
// negotiation it greets the client with "HELLO <host>:<port>\r\n" (the
// destination it was asked for), sent in the same packet as its answer, and
// then echoes. The first argument picks a script:
//   ok        accept any level, no authentication (default)
//   auth      SOCKS 5 user "user" password "pw" required
//   reject    refuse the connect (4: code 91, 5: code 5)
//   badver    answer the greeting with version 4
//   nomethod  answer the SOCKS 5 greeting with method 255
#include <cstring>
#include <string>

#include "tests/peers/PeerSocket.h"

namespace {

std::string g_script = "ok";

bool ReadN(int s, std::string& into, std::size_t n) {
    char buffer[512];
    while (into.size() < n) {
        long got = peers::Receive(s, buffer, std::min(sizeof(buffer), n - into.size()));
        if (got <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

bool ReadUntilZero(int s, std::string& into) {
    char c;
    for (;;) {
        if (peers::Receive(s, &c, 1) != 1) return false;
        if (c == '\0') return true;
        into += c;
    }
}

void Echo(int s, const std::string& greeting) {
    peers::SendAll(s, greeting);
    char buffer[1024];
    long got;
    while ((got = peers::Receive(s, buffer, sizeof(buffer))) > 0)
        if (!peers::SendAll(s, buffer, static_cast<std::size_t>(got))) break;
}

void Serve(int s) {
    std::string head;
    if (!ReadN(s, head, 1)) return peers::Close(s);
    if (head[0] == 4) {
        std::string rest, user, host;
        if (!ReadN(s, rest, 7) || !ReadUntilZero(s, user)) return peers::Close(s);
        int port = static_cast<unsigned char>(rest[1]) * 256 + static_cast<unsigned char>(rest[2]);
        bool socks4a = rest[3] == 0 && rest[4] == 0 && rest[5] == 0 && rest[6] != 0;
        if (socks4a) {
            if (!ReadUntilZero(s, host)) return peers::Close(s);
        } else {
            host = std::to_string(static_cast<unsigned char>(rest[3])) + "." +
                   std::to_string(static_cast<unsigned char>(rest[4])) + "." +
                   std::to_string(static_cast<unsigned char>(rest[5])) + "." +
                   std::to_string(static_cast<unsigned char>(rest[6]));
        }
        std::string answer{'\0', static_cast<char>(g_script == "reject" ? 91 : 90), rest[1], rest[2],
                           '\x7f', '\0', '\0', '\x01'};
        if (g_script == "reject") {
            peers::SendAll(s, answer);
        } else {
            Echo(s, answer + "HELLO " + host + ":" + std::to_string(port) + " " + user + "\r\n");
        }
        return peers::Close(s);
    }
    // SOCKS 5 greeting: version, count, methods.
    std::string greeting;
    if (!ReadN(s, greeting, 1) || !ReadN(s, greeting, 1 + static_cast<unsigned char>(greeting[0])))
        return peers::Close(s);
    if (g_script == "badver") {
        peers::SendAll(s, std::string{'\x04', '\0'});
        return peers::Close(s);
    }
    if (g_script == "nomethod") {
        peers::SendAll(s, std::string{'\x05', '\xff'});
        return peers::Close(s);
    }
    if (g_script == "auth") {
        peers::SendAll(s, std::string{'\x05', '\x02'});
        std::string request;
        if (!ReadN(s, request, 2)) return peers::Close(s);
        std::size_t userLen = static_cast<unsigned char>(request[1]);
        if (!ReadN(s, request, 3 + userLen)) return peers::Close(s);
        std::size_t passLen = static_cast<unsigned char>(request[2 + userLen]);
        if (!ReadN(s, request, 3 + userLen + passLen)) return peers::Close(s);
        bool good = request.substr(2, userLen) == "user" && request.substr(3 + userLen) == "pw";
        peers::SendAll(s, std::string{'\x01', good ? '\0' : '\x01'});
        if (!good) return peers::Close(s);
    } else {
        peers::SendAll(s, std::string{'\x05', '\0'});
    }
    std::string request;
    if (!ReadN(s, request, 5)) return peers::Close(s);
    std::size_t nameLen = static_cast<unsigned char>(request[4]);
    if (request[3] != 3 || !ReadN(s, request, 5 + nameLen + 2)) return peers::Close(s);
    std::string host = request.substr(5, nameLen);
    int port = static_cast<unsigned char>(request[5 + nameLen]) * 256 + static_cast<unsigned char>(request[6 + nameLen]);
    if (g_script == "reject") {
        peers::SendAll(s, std::string{'\x05', '\x05', '\0', '\x01', '\0', '\0', '\0', '\0', '\0', '\0'});
        return peers::Close(s);
    }
    // Bound address given as a name, to exercise the longer answer.
    std::string answer{'\x05', '\0', '\0', '\x03', '\x09'};
    answer += "proxy.lan";
    answer += std::string{'\x04', '\x38'};
    Echo(s, answer + "HELLO " + host + ":" + std::to_string(port) + "\r\n");
    peers::Close(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_script = argv[1];
    if (!peers::SocketsStart()) return 1;
    int listener = peers::Listen(0);
    if (listener < 0) return 1;
    peers::AnnounceListener(listener);
    peers::ServeConnections(listener, Serve);
}
