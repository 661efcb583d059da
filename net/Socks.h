// SOCKS 4, 4A and 5 client negotiation (RFC 1928, RFC 1929), as pure byte
// logic: the socket layer feeds it what arrives and sends what it asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orvalink {

class SocksNegotiation {
public:
    struct Settings {
        std::string level = "5";  // "4", "4A" or "5"
        bool authenticate = false;
        std::string usercode, password;
        std::string destHost;           // Addr as given
        std::uint32_t destAddr = 0;     // resolved address, network order (level "4")
        std::uint16_t destPort = 0;     // host order
        std::string resolveError;       // level "4": why destAddr could not be found
    };
    std::function<void(const std::string&)> send;
    std::function<void(int)> authState;                            // 0 started 1 ok 2 failed 3 not required
    std::function<void(int, const std::string&)> error;            // code 20001-20017
    std::function<void(const char*, int)> connected;               // bytes that arrived behind the answer

    // Longest legal answer: SOCKS 5 with a 255-byte name (4 + 1 + 255 + 2).
    static constexpr int kReplySize = 512;

    void Begin(const Settings& settings);
    // Called once the TCP connection to the SOCKS server is up.
    void Start();
    void Feed(const char* data, int len);
    // The connection closed during the negotiation.
    void Closed();

    int State() const { return state_; }  // 0 none, 1 greeting/connecting, 2 authenticating, 3 connect answer
    const std::string& BoundAddr() const { return boundAddr_; }
    const std::string& BoundPort() const { return boundPort_; }

private:
    void Fail(int code, const std::string& text);
    void SendConnectRequest();
    void Consume(int count);

    Settings settings_;
    int state_ = 0;
    int method_ = 0;
    char reply_[kReplySize] = {};
    int fill_ = 0;
    std::string boundAddr_, boundPort_;
};

}  // namespace orvalink
