// One blocking ICMP echo through the system's icmp.dll (no raw socket).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace orvalink {

// The start of what a ping shows for a host name that does not resolve.
inline constexpr const char* kUnableToResolve = "Unable to resolve ";

// Thrown only by the TICMP constructor, with a message that names the step that failed.
class TICMPException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The platform's 28-byte reply record.
struct TIcmpEchoReply {
    // The fields follow the system's echo reply layout in order. SendEcho fills the record by
    // copying the first bytes of the reply buffer, so the order and sizes must not change.
    std::uint32_t Address = 0;
    std::uint32_t Status = 0;
    std::uint32_t RTT = 0;
    std::uint16_t DataSize = 0;
    std::uint16_t Reserved = 0;
    std::uint32_t Data = 0;
    std::uint8_t Ttl = 0, Tos = 0, Flags = 0, OptionsSize = 0;
    std::uint32_t OptionsData = 0;
};
// Guards the memcpy in SendEcho, which copies exactly this many bytes.
static_assert(sizeof(TIcmpEchoReply) == 28, "reply record layout");

class TICMP {
public:
    TICMP();  // throws TICMPException
    ~TICMP();
    TICMP(const TICMP&) = delete;
    TICMP& operator=(const TICMP&) = delete;

    const std::string& Address() const { return address_; }
    void SetAddress(const std::string& text);
    int Size() const { return size_; }
    void SetSize(int size);
    // Milliseconds that IcmpSendEcho waits for a reply.
    int Timeout = 4000;
    int TTL = 64;
    int Flags = 0;
    // Public and overwritten by every SendEcho, so read it before the next echo.
    int LastError = 0;
    const std::string& HostName() const { return hostName_; }
    const std::string& HostIP() const { return hostIp_; }
    const TIcmpEchoReply& Reply() const { return reply_; }

    std::function<void(const std::string&)> OnDisplay;
    std::function<void()> OnEchoRequest;
    std::function<void(int)> OnEchoReply;

    int SendEcho();
    std::string GetErrorText() const;

private:
    void Resolve();

    void* module_ = nullptr;
    // Starts as INVALID_HANDLE_VALUE, so the destructor closes only a handle the constructor
    // opened.
    void* handle_ = reinterpret_cast<void*>(-1);
    void* create_ = nullptr;
    void* close_ = nullptr;
    void* send_ = nullptr;
    bool winsockStarted_ = false;
    std::string address_, hostName_, hostIp_;
    // Meaningful only while resolved_ is true.
    std::uint32_t addr_ = 0xFFFFFFFFu;
    bool resolved_ = false;
    int size_ = 56;
    TIcmpEchoReply reply_;
};

}  // namespace orvalink
