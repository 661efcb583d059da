// Our gauge host as a program, for runs beside the real program: loads an
// orvalink.gau, installs its gauges with FOLDER as the current folder (the
// simulator's), and runs a frame every 55 ms, as the simulator updates its
// gauges about 18 times a second.
//   gauge_host_peer GAU [--folder=FOLDER] [--lat=UNITS --lon=UNITS] [--picture=BMP]
// Prints "READY 0" once the gauges are installed, then after each poll of the
// station file the list gauge's texts as "TEXT <line>" lines (and its picture
// into BMP when asked); ends when
// standard input closes, removing the gauges first.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/peers/PeerSocket.h"
#include "tests/peers/win32/GaugeHost.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string folder, lat = "0", lon = "0", picture;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto take = [&](const char* key, std::string& into) {
            const std::size_t n = std::strlen(key);
            if (arg.compare(0, n, key) == 0) into = arg.substr(n);
        };
        take("--folder=", folder);
        take("--lat=", lat);
        take("--lon=", lon);
        take("--picture=", picture);
    }
    if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str())) return 2;
    peers::TGaugeHost host;
    if (!host.Load(argv[1])) {
        std::fprintf(stderr, "gauge host: %s\n", host.Error().c_str());
        return 1;
    }
    host.SetToken(71, std::atof(lat.c_str()));
    host.SetToken(72, std::atof(lon.c_str()));
    host.Install();
    peers::ExitWhenStdinCloses();
    peers::AnnounceReady(0);
    for (int frame = 1;; ++frame) {
        host.Frame();
        if (frame % 20 == 1) {
            for (const std::string& text : host.Texts("list")) std::printf("TEXT %s\n", text.c_str());
            std::fflush(stdout);
            if (!picture.empty()) host.SavePicture("list", picture);
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(55);
    }
}
