// Stand-in for a virus scanner or an indexer: another program that opens a
// file letting nobody else in (no sharing at all) and lets go of it a moment
// later.
//   holder_peer --file=PATH --ms=N [--after=EVENT | --until=EVENT]
// Without --after it opens PATH at once and prints "READY 0" once it holds
// it. With --after it prints "READY 0" at once, waits until the test sets
// the named event EVENT (as the file is closed by its writer), opens PATH
// and then sets the event EVENT-held. It closes PATH N ms after opening it,
// or with --until N ms after the test sets EVENT (as the program it holds
// up begins to wait for the file), and ends when standard input closes.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/peers/PeerSocket.h"

namespace {

// The file, opened for reading with no sharing; a writer that has only just
// closed it may still be on its way out.
HANDLE HoldFile(const std::string& path) {
    for (int tries = 0; tries < 500; ++tries) {
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        Sleep(10);
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path, after, until, ms = "500";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto take = [&](const char* key, std::string& into) {
            const std::size_t n = std::strlen(key);
            if (arg.compare(0, n, key) == 0) into = arg.substr(n);
        };
        take("--file=", path);
        take("--ms=", ms);
        take("--after=", after);
        take("--until=", until);
    }
    peers::ExitWhenStdinCloses();
    HANDLE file = INVALID_HANDLE_VALUE;
    if (after.empty()) {
        file = HoldFile(path);
        if (file == INVALID_HANDLE_VALUE) return 1;
        peers::AnnounceReady(0);
    } else {
        const HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, after.c_str());
        const HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, (after + "-held").c_str());
        if (!go || !held) return 1;
        peers::AnnounceReady(0);
        if (WaitForSingleObject(go, 60000) != WAIT_OBJECT_0) return 1;
        file = HoldFile(path);
        if (file == INVALID_HANDLE_VALUE) return 1;
        SetEvent(held);
    }
    if (!until.empty()) {
        const HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, until.c_str());
        if (!go || WaitForSingleObject(go, 60000) != WAIT_OBJECT_0) return 1;
    }
    Sleep(static_cast<DWORD>(std::strtoul(ms.c_str(), nullptr, 10)));
    CloseHandle(file);
    peers::RunUntilStdinCloses();
}
