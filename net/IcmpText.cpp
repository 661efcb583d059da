/*
 * Supplies the text pieces of an ICMP echo: a status text for each echo result code, a request
 * payload of a chosen size and the reply buffer size that this payload needs. Every size is
 * clamped through ClampPingSize before use.
 */
#include "net/IcmpText.h"

#include <algorithm>

#include "net/NetText.h"

namespace orvalink {
namespace {
// Exactly 45 characters, written at the start of every echo payload.
const char kIdentification[] = "Orvalink echo request: round trip to server. ";
static_assert(sizeof(kIdentification) - 1 == 45, "identification text must be 45 characters");
}  // namespace

std::string IcmpErrorText(int code) {
    static const CodeText table[] = {
        {0, "No error"},
        {11001, "Buffer too small"},
        {11002, "Destination network unreachable"},
        {11003, "Destination host unreachable"},
        {11004, "Destination protocol unreachable"},
        {11005, "Destination port unreachable"},
        {11006, "No resources"},
        {11007, "Bad option"},
        {11008, "Hardware error"},
        {11009, "Packet too big"},
        {11010, "Request timed out"},
        {11011, "Bad request"},
        {11012, "Bad route"},
        {11013, "TTL expired in transit"},
        {11014, "TTL expired in reassembly"},
        {11015, "Parameter problem"},
        {11016, "Source quench"},
        {11017, "Option too big"},
        {11018, "Bad Destination"},
        {11019, "Address deleted"},
        {11020, "Spec MTU change"},
        {11021, "MTU change"},
        {11050, "General failure"},
        {11255, "Pending"},
    };
    const char* text = FindCodeText(table, code);
    // Codes not in the table, such as 12000, come back as "ICMP error #12000".
    return text ? std::string(text) : "ICMP error #" + std::to_string(code);
}

int ClampPingSize(int size) { return std::clamp(size, 0, kMaxPingSize); }

// A size of 10 gives the first 10 characters of the identification text; 100 gives all 45 followed
// by 55 blanks.
std::string IcmpPayload(int size) {
    size = ClampPingSize(size);
    std::string payload(static_cast<std::size_t>(size), ' ');
    std::size_t n = std::min<std::size_t>(payload.size(), sizeof(kIdentification) - 1);
    payload.replace(0, n, kIdentification, n);
    return payload;
}

// With size 32 the buffer is 28 + 32 + 8 = 68 bytes.
int IcmpReplyBufferSize(int size) { return kIcmpEchoReplySize + ClampPingSize(size) + 8; }

}  // namespace orvalink
