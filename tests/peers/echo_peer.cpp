// A line echo server: answers every received chunk with the same bytes.
// Used to prove the peer start/stop machinery.
#include "tests/peers/PeerSocket.h"

int main() {
    if (!peers::SocketsStart()) return 1;
    int listener = peers::Listen(0);
    if (listener < 0) return 1;
    peers::ExitWhenStdinCloses();
    peers::AnnounceReady(peers::PortOf(listener));
    for (;;) {
        int client = peers::Accept(listener);
        if (client < 0) continue;
        peers::StartThread([client] {
            char buffer[4096];
            long got;
            while ((got = peers::Receive(client, buffer, sizeof(buffer))) > 0)
                if (!peers::SendAll(client, buffer, static_cast<std::size_t>(got))) break;
            peers::Close(client);
        });
    }
}
