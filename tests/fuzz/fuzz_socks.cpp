// SOCKS negotiation: any server answers, at any level and with or without
// authentication, cut into pieces of any size. It ends in one error or one
// connection, never both, never twice.
#include <algorithm>
#include <cstdint>
#include <string>

#include "net/Socks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalink;
    if (size < 1) return 0;
    static const char* const levels[] = {"4", "4A", "5"};
    SocksNegotiation::Settings settings;
    settings.level = levels[data[0] % 3];
    settings.authenticate = (data[0] & 4) != 0;
    settings.destHost = "dest.example";
    settings.destPort = 80;
    settings.usercode = "user";
    settings.password = "pw";
    const std::size_t piece = 1 + (data[0] >> 3);
    int outcomes = 0;
    SocksNegotiation n;
    n.send = [](const std::string&) {};
    n.error = [&](int code, const std::string&) {
        if (code < 20001 || code > 20017) __builtin_trap();
        ++outcomes;
    };
    n.connected = [&](const char*, int len) {
        if (len < 0) __builtin_trap();
        ++outcomes;
    };
    n.Begin(settings);
    n.Start();
    for (std::size_t i = 1; i < size && n.State() != 0; i += piece) {
        std::size_t len = std::min(piece, size - i);
        n.Feed(reinterpret_cast<const char*>(data) + i, static_cast<int>(len));
    }
    if (outcomes > 1) __builtin_trap();
    return 0;
}
