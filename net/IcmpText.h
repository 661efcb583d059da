// Pure pieces of the ICMP echo: status texts, the request payload and the
// sizes the echo call needs.
#pragma once

#include <string>

namespace orvalink {

constexpr int kMaxPingSize = 65500;
constexpr int kIcmpEchoReplySize = 28;  // the platform's reply record

// Status text of an echo (IP_* codes 11001-11255).
std::string IcmpErrorText(int code);
// Payload sizes outside 0..65500 are brought into range.
int ClampPingSize(int size);
// size bytes: the identification text, then blanks.
std::string IcmpPayload(int size);
// Room for one reply record, the echoed data and an ICMP error message.
int IcmpReplyBufferSize(int size);

}  // namespace orvalink
