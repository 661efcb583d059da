/*
 * Runs the client side of a SOCKS 4, 4A or 5 handshake as a state machine that sends and reports
 * through callbacks and owns no socket. Begin stores the settings and arms state 1, Start sends
 * the first message, and Feed takes each block of received bytes, collecting them in reply_ until
 * an answer is whole. State 2 is the SOCKS 5 user name and password exchange, state 3 waits for
 * the connect answer, and state 0 means finished or failed. Failure reports through error, success
 * through connected.
 */
#include "net/Socks.h"

#include <algorithm>
#include <cstring>

#include "net/NetText.h"

namespace orvalink {

void SocksNegotiation::Begin(const Settings& settings) {
    settings_ = settings;
    state_ = 1;
    fill_ = 0;
    boundAddr_.clear();
    boundPort_.clear();
}

// Resetting the state first drops any bytes still held, and later Feed calls do nothing.
void SocksNegotiation::Fail(int code, const std::string& text) {
    state_ = 0;
    fill_ = 0;
    if (error) error(code, text);
}

// Levels beginning with '4' send the connect request at once; SOCKS 5 first offers a single
// method, 2 (user name and password) when authenticate is set, else 0 (none).
void SocksNegotiation::Start() {
    if (state_ != 1) return;
    if (settings_.level[0] == '4') {
        if (!settings_.resolveError.empty()) {
            Fail(20017, settings_.resolveError);
            return;
        }
        SendConnectRequest();
        return;
    }
    method_ = settings_.authenticate ? 2 : 0;
    std::string greeting{'\x05', '\x01', static_cast<char>(method_)};
    if (send) send(greeting);
}

void SocksNegotiation::SendConnectRequest() {
    std::string request;
    // The port goes out high byte first: 8080 becomes 0x1F, 0x90.
    char port[2] = {static_cast<char>(settings_.destPort >> 8), static_cast<char>(settings_.destPort & 0xFF)};
    if (settings_.level[0] == '4') {
        request += '\x04';
        request += '\x01';
        request.append(port, 2);
        // Under SOCKS 4A this placeholder address has the server resolve destHost, which is
        // appended after the user code's terminating zero.
        if (settings_.level == "4A") {
            request.append("\0\0\0\x01", 4);
        } else {
            char addr[4];
            std::memcpy(addr, &settings_.destAddr, 4);
            request.append(addr, 4);
        }
        request += settings_.usercode;
        request += '\0';
        if (settings_.level == "4A") {
            request += settings_.destHost;
            request += '\0';
        }
    } else {
        // SOCKS 5 always names the destination by host name (address type 3) behind a one-byte
        // length, hence the 255 limit.
        if (settings_.destHost.size() > 255) {
            Fail(20014, "socks destination name too long");
            return;
        }
        request += '\x05';
        request += '\x01';
        request += '\0';
        request += '\x03';
        request += static_cast<char>(settings_.destHost.size());
        request += settings_.destHost;
        request.append(port, 2);
    }
    // fill_ is cleared so that the connect answer is collected from the start of reply_.
    state_ = 3;
    fill_ = 0;
    if (send) send(request);
}

// Moves the bytes behind the first count to the front of reply_; count must not exceed fill_.
void SocksNegotiation::Consume(int count) {
    std::memmove(reply_, reply_ + count, static_cast<std::size_t>(fill_ - count));
    fill_ -= count;
}

// A close during the user name and password exchange is reported as authState 2, the same value
// used for a rejected login.
void SocksNegotiation::Closed() {
    if (state_ == 2 && authState) authState(2);
    state_ = 0;
}

void SocksNegotiation::Feed(const char* data, int len) {
    while (len > 0 && state_ != 0) {
        // take is 0 once reply_ is full without a complete answer, which fails the handshake.
        int take = std::min(len, kReplySize - fill_);
        if (take <= 0) {
            Fail(20001, "too much data availaible");
            return;
        }
        std::memcpy(reply_ + fill_, data, static_cast<std::size_t>(take));
        fill_ += take;
        data += take;
        len -= take;

        if (state_ == 1) {
            if (settings_.level[0] == '4') {
                Fail(20001, "TWSocket logic error");
                return;
            }
            if (fill_ < 2) return;
            if (reply_[0] != 5) {
                Fail(20002, "socks version error");
                return;
            }
            int method = static_cast<unsigned char>(reply_[1]);
            Consume(2);
            // Method 0 is accepted even when 2 was offered; only that case reports authState 3.
            if (method == 0) {
                if (method_ == 2 && authState) authState(3);
                SendConnectRequest();
            } else if (method == 2) {
                if (settings_.usercode.size() > 255 || settings_.password.size() > 255) {
                    Fail(20014, "socks user code or password too long");
                    return;
                }
                state_ = 2;
                if (authState) authState(0);
                // The request is version 1, then the user code and the password, each behind a
                // one-byte length.
                std::string request{'\x01'};
                request += static_cast<char>(settings_.usercode.size());
                request += settings_.usercode;
                request += static_cast<char>(settings_.password.size());
                request += settings_.password;
                if (send) send(request);
            } else {
                Fail(20003, "authentification method not acceptable");
                return;
            }
        } else if (state_ == 2) {
            // A complete answer is exactly two bytes: version 1 and a status, where 0 means
            // success.
            if (reply_[0] != 1) {
                Fail(20002, "socks version error");
                return;
            }
            if (fill_ < 2) return;
            if (fill_ > 2) {
                Fail(20001, "too much data availaible");
                return;
            }
            if (reply_[1] != 0) {
                if (authState) authState(2);
                Fail(20015, "socks authentication failed");
                return;
            }
            fill_ = 0;
            if (authState) authState(1);
            SendConnectRequest();
        } else if (state_ == 3) {
            int need;
            // A SOCKS 4 answer is 8 bytes: a zero version, a code (90 granted), the port and the
            // address.
            if (settings_.level[0] == '4') {
                if (fill_ < 8) return;
                if (reply_[0] != 0) {
                    Fail(20002, "socks version error");
                    return;
                }
                int code = static_cast<unsigned char>(reply_[1]);
                if (code == 91) return Fail(20016, "request rejected or failed");
                if (code == 92) return Fail(20008, "connection refused");
                if (code == 93) return Fail(20015, "authentification failed");
                if (code != 90) return Fail(20012, "unassigned error #" + std::to_string(code));
                std::uint32_t addr;
                std::memcpy(&addr, reply_ + 4, 4);
                boundAddr_ = DottedText(addr);
                boundPort_ = std::to_string(static_cast<unsigned char>(reply_[2]) * 256 +
                                            static_cast<unsigned char>(reply_[3]));
                need = 8;
            } else {
                if (fill_ < 2) return;
                if (reply_[0] != 5) return Fail(20002, "socks version error");
                int code = static_cast<unsigned char>(reply_[1]);
                static const char* const texts[] = {"general SOCKS server failure", "connection not allowed by ruleset",
                                                    "network unreachable",          "host unreachable",
                                                    "connection refused",           "time to live expired",
                                                    "command not supported",        "address type not supported"};
                // Codes 1 to 8 map to errors 20004 to 20011, so code 5 gives 20008, the same error
                // as SOCKS 4 code 92.
                if (code >= 1 && code <= 8) return Fail(20003 + code, texts[code - 1]);
                if (code != 0) return Fail(20012, "unassigned error #" + std::to_string(code));
                if (fill_ < 5) return;
                // The answer length follows the address type: 4 header bytes, the address, then 2
                // port bytes. Type 1 needs 4 + 4 + 2 = 10 bytes; type 3 needs 4 + 1 + length + 2,
                // so a 9-character name needs 16 and the port sits in bytes 14 and 15.
                int type = static_cast<unsigned char>(reply_[3]);
                if (type == 1) {
                    need = 10;
                    if (fill_ < need) return;
                    std::uint32_t addr;
                    std::memcpy(&addr, reply_ + 4, 4);
                    boundAddr_ = DottedText(addr);
                } else if (type == 3) {
                    int nameLen = static_cast<unsigned char>(reply_[4]);
                    need = 7 + nameLen;
                    if (fill_ < need) return;
                    boundAddr_.assign(reply_ + 5, static_cast<std::size_t>(nameLen));
                } else {
                    return Fail(20011, "address type not supported");
                }
                boundPort_ = std::to_string(static_cast<unsigned char>(reply_[need - 2]) * 256 +
                                            static_cast<unsigned char>(reply_[need - 1]));
            }
            // Bytes behind the answer belong to the application.
            std::string rest(reply_ + need, static_cast<std::size_t>(fill_ - need));
            rest.append(data, static_cast<std::size_t>(len));
            // State returns to 0 before connected runs, and rest joins the unused bytes of reply_
            // with the part of data not yet copied, so bytes that came with the answer reach the
            // application.
            state_ = 0;
            fill_ = 0;
            if (connected) connected(rest.data(), static_cast<int>(rest.size()));
            return;
        } else {
            Fail(20013, "internal error");
            return;
        }
    }
}

}  // namespace orvalink
