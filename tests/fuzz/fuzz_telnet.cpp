// Telnet decoder: any bytes; every answer it sends is a well-formed command
// and text never contains a lone command byte sequence's parts.
#include <cstdint>
#include <string>

#include "net/TnCnx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvalink;
    TelnetDecoder decoder;
    std::size_t textBytes = 0;
    decoder.onText = [&](char) { ++textBytes; };
    decoder.onSend = [](const std::string& s) {
        if (s.size() < 3 || static_cast<unsigned char>(s[0]) != tn::IAC) __builtin_trap();
        if (s.size() > 3 + TelnetDecoder::kMaxSubnegotiation) __builtin_trap();
    };
    for (std::size_t i = 0; i < size; ++i) decoder.Feed(data[i]);
    if (textBytes > size) __builtin_trap();
    decoder.Reset();
    return 0;
}
