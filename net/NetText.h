// Small text helpers of the transport layer: decimal reading,
// dotted-address test and the socket error texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvalink {

// Case-insensitive (ASCII) prefix test.
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// Skips leading blanks, reads digits, stops at the first other character.
// Values that would overflow 32 bits are reported as nothing.
std::optional<long long> ReadDecimal(const std::string& text);

// Dotted IPv4 address: digits and exactly three dots, each dot followed by a
// digit, each group at most 255, leading and trailing blanks allowed.
// Returns the address in network order.
std::optional<std::uint32_t> ParseDottedAddress(const std::string& text);
std::string DottedText(std::uint32_t networkOrderAddress);

std::string WSocketErrorDesc(int code);

// Fixed tables of status texts.
struct CodeText {
    int code;
    const char* text;
};
template <std::size_t N>
const char* FindCodeText(const CodeText (&table)[N], int code) {
    for (const CodeText& entry : table)
        if (entry.code == code) return entry.text;
    return nullptr;
}

}  // namespace orvalink
