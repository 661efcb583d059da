// Stand-in for the simulator with its FSUIPC module: a top-level window of
// the module's class that answers the "FSASMLIB:IPC" message by serving the
// requests queued in the caller's named block from an offset table. Tests
// read and set the table through private messages and pick faults on the
// command line:
//   --class=NAME        window class (default UIPCMAIN; FS98MAIN for the older one)
//   --no-window         no window at all
//   --fsuipc-version=H  --sim-version=H   version words (hex)
//   --no-version        both version words read 0
//   --hang              never answers (sleeps in the handler)
//   --reply=N           answer value (default 1)
//   --malformed=KIND    after serving, corrupt the block: "size" (a huge size in
//                       the first record), "type" (an unknown type), "ones" (every byte 0xFF)
//   --keep-blocks       keeps every client block it served open, so its name
//                       stays in use
//   --lat=DEG --lon=DEG aircraft position
// Prints "READY 0" once the window exists and ends when standard input closes.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/peers/PeerSocket.h"

namespace {

constexpr UINT kGetValue = WM_APP + 1;   // wParam offset, lParam size (1-4) -> value
constexpr UINT kSetValue = WM_APP + 2;   // wParam offset, lParam 32-bit value
constexpr UINT kExchanges = WM_APP + 3;  // -> number of IPC messages answered
constexpr std::size_t kBlockSize = 0x8000;

struct Options {
    std::string windowClass = "UIPCMAIN";
    bool noWindow = false;
    bool noVersion = false;
    bool hang = false;
    bool keepBlocks = false;
    LRESULT reply = 1;
    std::string malformed;
    std::uint32_t fsuipcVersion = 0x34000000;
    std::uint32_t simVersion = 0xFADE0008;
    double lat = 51.4775, lon = -0.461389;
};

Options options;
UINT ipcMessage = 0;
std::vector<std::uint8_t> table(0x10000);
// The module's version words read the same whatever a client writes there
// (the client's own version goes to 0x330A); what was written is kept apart.
std::vector<std::uint8_t> writtenVersions(0x10000);
bool IsVersionArea(std::size_t at) { return at >= 0x3304 && at < 0x330C; }
LRESULT exchanges = 0;
std::vector<HANDLE> keptBlocks;

void Put(std::uint32_t offset, std::uint32_t value, std::uint32_t size) {
    for (std::uint32_t i = 0; i < size && offset + i < table.size(); ++i)
        table[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// What a test reads back: the last value written, or the served one.
std::uint32_t Get(std::uint32_t offset, std::uint32_t size) {
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < size && i < 4 && offset + i < table.size(); ++i) {
        const std::size_t at = offset + i;
        value |= static_cast<std::uint32_t>(IsVersionArea(at) ? writtenVersions[at] : table[at]) << (8 * i);
    }
    return value;
}

std::uint32_t Read32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Serves the requests of the block, never past its end.
void Serve(std::uint8_t* block) {
    std::size_t pos = 0;
    while (pos + 12 <= kBlockSize) {
        const std::uint32_t type = Read32(block + pos), offset = Read32(block + pos + 4),
                            size = Read32(block + pos + 8);
        const std::size_t head = type == 1 ? 16 : 12;
        if ((type != 1 && type != 2) || size > kBlockSize - pos - head) return;
        std::uint8_t* data = block + pos + head;
        for (std::uint32_t i = 0; i < size; ++i) {
            const std::size_t at = static_cast<std::size_t>(offset) + i;
            if (type == 1)
                data[i] = at < table.size() ? table[at] : 0;
            else if (at < table.size())
                (IsVersionArea(at) ? writtenVersions : table)[at] = data[i];
        }
        pos += head + size;
    }
}

void Corrupt(std::uint8_t* block) {
    if (options.malformed == "size")
        std::memcpy(block + 8, "\xF0\xFF\xFF\x7F", 4);
    else if (options.malformed == "type")
        block[0] = 7;
    else if (options.malformed == "ones")
        std::memset(block, 0xFF, kBlockSize);
}

LRESULT AnswerIpc(WPARAM atom) {
    if (options.hang) {
        Sleep(600000);
        return 0;
    }
    char name[256] = {};
    if (!GlobalGetAtomNameA(static_cast<ATOM>(atom), name, sizeof name)) return 0;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
    if (!mapping) return 0;
    auto* block = static_cast<std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kBlockSize));
    if (block) {
        Serve(block);
        Corrupt(block);
        UnmapViewOfFile(block);
    }
    if (options.keepBlocks)
        keptBlocks.push_back(mapping);
    else
        CloseHandle(mapping);
    ++exchanges;
    return block ? options.reply : 0;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ipcMessage && ipcMessage != 0) return AnswerIpc(wParam);
    switch (message) {
        case kGetValue:
            return static_cast<LRESULT>(Get(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam)));
        case kSetValue:
            Put(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam), 4);
            return 1;
        case kExchanges:
            return exchanges;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void ParseArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* key) -> const char* {
            const std::size_t n = std::strlen(key);
            return arg.compare(0, n, key) == 0 ? arg.c_str() + n : nullptr;
        };
        if (const char* v = value("--class=")) options.windowClass = v;
        else if (arg == "--no-window") options.noWindow = true;
        else if (arg == "--no-version") options.noVersion = true;
        else if (arg == "--hang") options.hang = true;
        else if (arg == "--keep-blocks") options.keepBlocks = true;
        else if (const char* v = value("--reply=")) options.reply = std::atoi(v);
        else if (const char* v = value("--malformed=")) options.malformed = v;
        else if (const char* v = value("--fsuipc-version=")) options.fsuipcVersion = std::strtoul(v, nullptr, 16);
        else if (const char* v = value("--sim-version=")) options.simVersion = std::strtoul(v, nullptr, 16);
        else if (const char* v = value("--lat=")) options.lat = std::atof(v);
        else if (const char* v = value("--lon=")) options.lon = std::atof(v);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ParseArguments(argc, argv);
    if (!options.noVersion) {
        Put(0x3304, options.fsuipcVersion, 4);
        Put(0x3308, options.simVersion, 4);
    }
    // The simulator keeps latitude as 10001750 units per 90 degrees and
    // longitude as 2^32 units per 360 degrees in these high halves.
    Put(0x0564, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::llround(options.lat * 10001750.0 / 90.0))), 4);
    Put(0x056C, static_cast<std::uint32_t>(static_cast<std::int32_t>(
                    std::llround(options.lon * 65536.0 * 65536.0 / 360.0))), 4);
    peers::ExitWhenStdinCloses();
    if (!options.noWindow) {
        ipcMessage = RegisterWindowMessageA("FSASMLIB:IPC");
        WNDCLASSA cls{};
        cls.lpfnWndProc = WindowProc;
        cls.hInstance = GetModuleHandleA(nullptr);
        cls.lpszClassName = options.windowClass.c_str();
        if (!RegisterClassA(&cls) ||
            !CreateWindowExA(0, cls.lpszClassName, nullptr, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             cls.hInstance, nullptr))
            return 1;
    }
    peers::AnnounceReady(0);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
