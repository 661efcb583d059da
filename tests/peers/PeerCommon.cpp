/*
 * Start-up helpers shared by the loopback peers: printing the port on stdout, exiting once stdin
 * closes, and accepting connections for ever, each on a detached thread.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/peers/PeerSocket.h"

namespace peers {

void AnnounceReady(int port) {
    std::printf("READY %d\n", port);
    std::fflush(stdout);
}

void RunUntilStdinCloses() {
    char buffer[64];
    while (std::fgets(buffer, sizeof(buffer), stdin)) {
    }
    // _Exit ends the process at once, without destructors or atexit handlers, even while detached
    // serving threads are still running.
    std::_Exit(0);
}

void ExitWhenStdinCloses() {
    StartThread([] { RunUntilStdinCloses(); });
}

void AnnounceListener(int listener) {
    ExitWhenStdinCloses();
    AnnounceReady(PortOf(listener));
}

void ServeConnections(int listener, void (*serve)(int)) {
    for (;;) {
        int client = Accept(listener);
        // A failed accept is skipped, and the loop goes on.
        if (client >= 0) StartThread([serve, client] { serve(client); });
    }
}

}  // namespace peers
