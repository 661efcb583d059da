#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/peers/PeerSocket.h"

namespace peers {

void AnnounceReady(int port) {
    std::printf("READY %d\n", port);
    std::fflush(stdout);
}

void ExitWhenStdinCloses() {
    std::thread([] {
        char buffer[64];
        while (std::fgets(buffer, sizeof(buffer), stdin)) {
        }
        std::_Exit(0);
    }).detach();
}

void AnnounceListener(int listener) {
    ExitWhenStdinCloses();
    AnnounceReady(PortOf(listener));
}

void ServeConnections(int listener, void (*serve)(int)) {
    for (;;) {
        int client = Accept(listener);
        if (client >= 0) std::thread(serve, client).detach();
    }
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace peers
