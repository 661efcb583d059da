// Our gauge host as a program, for runs beside the real program: loads an
// orvalink.gau, installs its gauges with FOLDER as the current folder (the
// simulator's), and runs a frame every 55 ms, as the simulator updates its
// gauges about 18 times a second.
//   gauge_host_peer GAU [--folder=FOLDER] [--lat=UNITS --lon=UNITS] [--picture=BMP]
//                       [--control=CONTROL]
// Prints "READY 0" once the gauges are installed, then after each poll of the
// station file the list gauge's texts as "TEXT <line>" lines (and its picture
// into BMP when asked). Takes commands, one a line:
//   CLICK GAUGE X Y    a left click at X, Y of the gauge
// from standard input, and ends when standard input closes, removing the
// gauges first (as the simulator does when it closes the panel).
// With --control (for a run where no pipe reaches the host, as from another
// Wine prefix) the folder CONTROL stands for the pipes: the host writes
// "ready" there once installed and "texts" (the TEXT lines) after each poll,
// takes the lines of a file "commands" when one appears, and ends when a
// file "stop" appears, writing "stopped" after removing the gauges.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>

#include "base/FileUtils.h"
#include "tests/peers/PeerSocket.h"
#include "tests/peers/win32/GaugeHost.h"

namespace {

// Where commands come from and where the host reports.
class TChannel {
public:
    explicit TChannel(std::string control) : control_(std::move(control)) {}

    void Start() {
        if (!control_.empty()) {
            orvalink::WriteWholeFile(control_ + "ready", "READY 0\r\n");
            return;
        }
        peers::AnnounceReady(0);
        // Lines of standard input, handed from this thread to the frame
        // loop, which alone touches the gauges.
        peers::StartThread([this] {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, stdin)) {
                peers::TMutex::Hold lock(mutex_);
                lines_.emplace_back(buffer);
            }
            peers::TMutex::Hold lock(mutex_);
            closed_ = true;
        });
    }
    bool Next(std::string& line) {
        if (!control_.empty()) TakeCommandFile();
        peers::TMutex::Hold lock(mutex_);
        if (lines_.empty()) return false;
        line = lines_.front();
        lines_.pop_front();
        return true;
    }
    bool Closed() {
        if (!control_.empty()) return orvalink::FileExists(control_ + "stop");
        peers::TMutex::Hold lock(mutex_);
        return closed_ && lines_.empty();
    }
    void Report(const std::string& lines) {
        if (!control_.empty()) {
            orvalink::WriteWholeFile(control_ + "texts", lines);
            return;
        }
        std::fputs(lines.c_str(), stdout);
        std::fflush(stdout);
    }
    void Finish() {
        if (control_.empty()) return;
        orvalink::DeleteFileAt(control_ + "stop");
        orvalink::WriteWholeFile(control_ + "stopped", "");
    }

private:
    void TakeCommandFile() {
        std::string bytes;
        if (!orvalink::ReadWholeFile(control_ + "commands", bytes)) return;
        orvalink::DeleteFileAt(control_ + "commands");
        std::istringstream in(bytes);
        peers::TMutex::Hold lock(mutex_);
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
    }

    std::string control_;
    peers::TMutex mutex_;
    std::deque<std::string> lines_;
    bool closed_ = false;
};

void Obey(peers::TGaugeHost& host, const std::string& line) {
    std::istringstream in(line);
    std::string verb, gauge;
    int x = 0, y = 0;
    if (in >> verb >> gauge >> x >> y && verb == "CLICK" && !host.Click(gauge, x, y))
        std::fprintf(stderr, "gauge host: nothing to click at %d, %d of %s\n", x, y, gauge.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string folder, lat = "0", lon = "0", picture, control;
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
        take("--control=", control);
    }
    if (!control.empty() && control.back() != '\\' && control.back() != '/') control += '\\';
    if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str())) return 2;
    peers::TGaugeHost host;
    if (!host.Load(argv[1])) {
        std::fprintf(stderr, "gauge host: %s\n", host.Error().c_str());
        return 1;
    }
    host.SetToken(71, std::atof(lat.c_str()));
    host.SetToken(72, std::atof(lon.c_str()));
    host.Install();
    TChannel channel(control);
    channel.Start();
    for (int frame = 1; !channel.Closed(); ++frame) {
        for (std::string line; channel.Next(line);) Obey(host, line);
        host.Frame();
        if (frame % 20 == 1) {
            std::string lines;
            for (const std::string& text : host.Texts("list")) lines += "TEXT " + text + "\n";
            channel.Report(lines);
            if (!picture.empty()) host.SavePicture("list", picture);
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(55);
    }
    host.Kill();
    channel.Finish();
    return 0;
}
