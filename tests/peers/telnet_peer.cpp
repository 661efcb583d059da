// Telnet negotiation peer: offers options, then checks the client's answers
// byte for byte and reports the verdict as text before closing:
//   "NEGOTIATION OK" followed by a data byte 255 sent doubled, or
//   "NEGOTIATION FAILED: ..." with the bytes it got in hexadecimal.
#include <cstdio>
#include <string>

#include "tests/peers/PeerSocket.h"

namespace {

std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

std::string Hex(const std::string& s) {
    std::string out;
    char two[4];
    for (unsigned char c : s) {
        std::snprintf(two, sizeof(two), "%02X ", c);
        out += two;
    }
    return out;
}

// Reads exactly want.size() bytes (or until close) and compares.
bool Expect(int s, const std::string& want, std::string& got) {
    got.clear();
    char buffer[256];
    while (got.size() < want.size()) {
        long n = peers::Receive(s, buffer, std::min(sizeof(buffer), want.size() - got.size()));
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got == want;
}

void Serve(int s) {
    std::string got;
    // Terminal type, echo, and an option nobody supports, both ways.
    peers::SendAll(s, "login: " + B({255, 253, 24, 255, 251, 1, 255, 253, 31, 255, 251, 31}));
    std::string verdict;
    if (!Expect(s, B({255, 251, 24, 255, 253, 1, 255, 252, 31, 255, 254, 31}), got)) {
        verdict = "NEGOTIATION FAILED: options " + Hex(got);
    } else {
        peers::SendAll(s, B({255, 250, 24, 1, 255, 240}));
        if (!Expect(s, B({255, 250, 24, 0}) + "VT100" + B({255, 240}), got))
            verdict = "NEGOTIATION FAILED: terminal type " + Hex(got);
        else
            verdict = "NEGOTIATION OK " + B({255, 255}) + "\r\n";
    }
    peers::SendAll(s, verdict);
    peers::ShutdownWrite(s);
    char buffer[64];
    while (peers::Receive(s, buffer, sizeof(buffer)) > 0) {
    }
    peers::Close(s);
}

}  // namespace

int main() {
    if (!peers::SocketsStart()) return 1;
    int listener = peers::Listen(0);
    if (listener < 0) return 1;
    peers::AnnounceListener(listener);
    peers::ServeConnections(listener, Serve);
}
