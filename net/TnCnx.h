// Telnet session over one owned TWSocket: answers the option negotiation
// itself, strips the protocol bytes and hands the text to its owner. Also
// used as a plain line-oriented TCP text client.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/WSocket.h"

namespace orvalink {

namespace tn {
constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240, EOR = 239;
constexpr unsigned char OptBinary = 0, OptEcho = 1, OptSuppressGA = 3, OptSendLoc = 23, OptTermType = 24,
                        OptEor = 25;
}  // namespace tn

// The protocol decoder: feed it received bytes one at a time.
class TelnetDecoder {
public:
    // Longest subnegotiation kept; the rest of a longer one is dropped.
    static constexpr std::size_t kMaxSubnegotiation = 512;

    std::function<void(char)> onText;
    std::function<void(const std::string&)> onSend;   // answers to the peer
    std::function<void(const std::string&)> onDiag;   // diagnostics, never shown to the user
    std::function<void()> onEndOfRecord, onSendLoc, onTermType, onLocalEcho;
    std::string location = "TNCNX";
    std::string termType = "VT100";
    bool localEcho = false;
    bool binary = false, suppressGA = false, termTypeOn = false;

    void Reset();
    void Feed(unsigned char b);

private:
    void Negotiate(unsigned char verb, unsigned char option);
    void Subnegotiation();
    void Answer(unsigned char verb, unsigned char option);

    bool iacSeen_ = false;
    unsigned char verb_ = 0;
    bool inSub_ = false;
    std::string sub_;
};

class TTnCnx : public MessageTarget {
public:
    explicit TTnCnx(NetPlatform& platform);
    ~TTnCnx() override;
    TTnCnx(const TTnCnx&) = delete;
    TTnCnx& operator=(const TTnCnx&) = delete;

    std::string Port = "23";
    std::string Host;
    std::string Location = "TNCNX";
    std::string TermType = "VT100";
    bool LocalEcho = false;

    std::function<void(TTnCnx*, std::uint16_t)> OnSessionConnected, OnSessionClosed;
    std::function<void(TTnCnx*, const char*, int)> OnDataAvailable;
    std::function<void(TTnCnx*, const std::string&)> OnDisplay;
    std::function<void(TTnCnx*)> OnEndOfRecord, OnSendLoc, OnTermType, OnLocalEcho;
    // Protocol diagnostics (for a debugger log).
    std::function<void(const std::string&)> OnDiagnostic;

    void Connect();
    void Close();
    int Send(const void* data, int len);
    int SendStr(const std::string& text);
    TSocketState State() const { return socket_ ? socket_->State() : wsInvalidState; }
    TWSocket* Socket() { return socket_.get(); }

    void HandleMessage(unsigned, std::uintptr_t, std::intptr_t) override {}

private:
    void Receive();
    void Deliver();
    void AddText(char c);

    std::unique_ptr<TWSocket> socket_;
    std::unique_ptr<HiddenWindow> window_;
    TelnetDecoder decoder_;
    std::string buffer_;
    int diagSeq_ = 0;
    bool remoteClosedShown_ = false;
};

}  // namespace orvalink
