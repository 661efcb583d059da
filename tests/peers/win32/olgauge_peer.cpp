// Stand-in for the gauge's sending side: another process that asks the
// program for something, the way the gauge does.
//   --broadcast=N             broadcast the registered message "olgauge" with wParam N
//   --lan=FOLDER --code=N [--voice=TEXT]
//                             write FOLDER\ollan.dat as the gauge does ("%d\n%s\n" in
//                             text mode; line 2 "0" without a voice text)
// Prints "READY 0" once done and ends when standard input closes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/peers/PeerSocket.h"

int main(int argc, char** argv) {
    std::string broadcast, folder, code = "0", voice = "0";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto take = [&](const char* key, std::string& into) {
            const std::size_t n = std::strlen(key);
            if (arg.compare(0, n, key) == 0) into = arg.substr(n);
        };
        take("--broadcast=", broadcast);
        take("--lan=", folder);
        take("--code=", code);
        take("--voice=", voice);
    }
    peers::ExitWhenStdinCloses();
    if (!broadcast.empty()) {
        const UINT message = RegisterWindowMessageA("olgauge");
        const long value = std::strtol(broadcast.c_str(), nullptr, 10);
        SendNotifyMessageA(HWND_BROADCAST, message, static_cast<WPARAM>(value), 0);
    }
    if (!folder.empty()) {
        std::FILE* f = std::fopen((folder + "ollan.dat").c_str(), "w");
        if (!f) return 1;
        std::fprintf(f, "%d\n%s\n", std::atoi(code.c_str()), voice.c_str());
        std::fclose(f);
    }
    peers::AnnounceReady(0);
    peers::RunUntilStdinCloses();
}
