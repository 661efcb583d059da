/*
 * Runs a Telnet client session: TTnCnx owns a TWSocket and passes each received byte, one at a
 * time, to TelnetDecoder. The decoder returns plain text, which TTnCnx collects in a buffer for
 * OnDataAvailable. TelnetDecoder is a small state machine over IAC sequences: it answers option
 * requests through onSend, which TTnCnx routes back to the socket, and it reports end-of-record,
 * location, terminal type and echo changes through callbacks that TTnCnx forwards to its owner.
 * Those callbacks run before the location or terminal type is sent, so the owner's handler can
 * still change Location or TermType. Connect starts each session afresh.
 */
#include "net/TnCnx.h"

#include <cstdio>

namespace orvalink {

using namespace tn;

// Clears only the parser's position inside a sequence; binary, suppressGA, termTypeOn, location
// and termType keep their values.
void TelnetDecoder::Reset() {
    iacSeen_ = false;
    verb_ = 0;
    inSub_ = false;
    sub_.clear();
}

// Every answer is the three bytes IAC, verb, option; without an onSend handler nothing is sent.
void TelnetDecoder::Answer(unsigned char verb, unsigned char option) {
    if (onSend) onSend(std::string{static_cast<char>(IAC), static_cast<char>(verb), static_cast<char>(option)});
}

// The checks run in a fixed order: a pending WILL/WONT/DO/DONT takes the next byte as its option,
// then subnegotiation collection, then the byte after an IAC, then plain text. Example: FF FB 01
// sets iacSeen_, then verb_ = WILL, then calls Negotiate(WILL, OptEcho).
void TelnetDecoder::Feed(unsigned char b) {
    if (verb_ != 0) {
        unsigned char verb = verb_;
        verb_ = 0;
        sub_.clear();
        Negotiate(verb, b);
        return;
    }
    // Inside SB every byte except SE is stored, including the IAC that precedes SE; Subnegotiation
    // looks only at the first two bytes, so that trailing IAC does not matter.
    if (inSub_) {
        if (b == SE) {
            inSub_ = false;
            Subnegotiation();
            sub_.clear();
        } else if (sub_.size() < kMaxSubnegotiation) {
            sub_ += static_cast<char>(b);
        }
        return;
    }
    if (iacSeen_) {
        iacSeen_ = false;
        switch (b) {
        case EOR:
            if (onDiag) onDiag("TNCH_EOR");
            if (onEndOfRecord) onEndOfRecord();
            break;
        case SB:
            inSub_ = true;
            sub_.clear();
            break;
        case WILL:
        case WONT:
        case DO:
        case DONT:
            verb_ = b;
            break;
        // IAC IAC is the escaped data byte 255 and goes out as text.
        case IAC:
            if (onText) onText(static_cast<char>(IAC));
            break;
        // Other commands, such as GA or NOP, only produce a diagnostic with their hex value.
        default: {
            char text[32];
            std::snprintf(text, sizeof(text), "Unknown %02X '%c'", b, static_cast<char>(b));
            if (onDiag) onDiag(text);
            break;
        }
        }
        return;
    }
    if (b == IAC)
        iacSeen_ = true;
    else if (onText)
        onText(static_cast<char>(b));
}

// Accepts the peer's WILL for binary, echo and suppress-go-ahead, and agrees to DO for
// send-location, terminal type and end-of-record. Every other option is refused: WILL gets DONT,
// and WONT, DO or DONT get WONT.
void TelnetDecoder::Negotiate(unsigned char verb, unsigned char option) {
    switch (option) {
    case OptBinary:
        if (verb == WILL) {
            Answer(DO, option);
            binary = true;
        } else if (verb == WONT && binary) {
            binary = false;
        }
        return;
    // When the peer will echo, local echo is switched off. onLocalEcho fires for every verb on
    // this option, including DO and DONT, which leave localEcho unchanged.
    case OptEcho:
        if (verb == WILL) {
            Answer(DO, option);
            localEcho = false;
        } else if (verb == WONT) {
            localEcho = true;
        }
        if (onLocalEcho) onLocalEcho();
        return;
    case OptSuppressGA:
        if (verb == WILL) {
            Answer(DO, option);
            suppressGA = true;
        }
        return;
    // The WILL answer and the location subnegotiation IAC SB 23 location IAC SE are sent together,
    // after onSendLoc has had its chance to update location.
    case OptSendLoc:
        if (verb == DO) {
            Answer(WILL, option);
            if (onSendLoc) onSendLoc();
            std::string sub{static_cast<char>(IAC), static_cast<char>(SB), static_cast<char>(OptSendLoc)};
            sub += location;
            sub += static_cast<char>(IAC);
            sub += static_cast<char>(SE);
            if (onSend) onSend(sub);
        }
        return;
    // Only the agreement is sent here; the name goes out when the peer asks for it with a
    // subnegotiation.
    case OptTermType:
        if (verb == DO) {
            Answer(WILL, option);
            termTypeOn = true;
        }
        return;
    case OptEor:
        if (verb == DO) Answer(WILL, option);
        return;
    default:
        Answer(verb == WILL ? DONT : WONT, option);
        return;
    }
}

// Answers only a terminal-type SEND (second byte 1) with IS (byte 0) followed by termType; any
// other subnegotiation is ignored.
void TelnetDecoder::Subnegotiation() {
    if (sub_.size() >= 2 && static_cast<unsigned char>(sub_[0]) == OptTermType && sub_[1] == 1) {
        if (onTermType) onTermType();
        std::string answer{static_cast<char>(IAC), static_cast<char>(SB), static_cast<char>(OptTermType), '\0'};
        answer += termType;
        answer += static_cast<char>(IAC);
        answer += static_cast<char>(SE);
        if (onSend) onSend(answer);
    }
}

// The decoder's onSend goes straight to SendStr, so negotiation answers go out while the received
// data is still being decoded.
TTnCnx::TTnCnx(NetPlatform& platform) {
    window_ = platform.CreateHiddenWindow(*this, "TTnCnxWindowClass");
    socket_ = std::make_unique<TWSocket>(platform);
    socket_->OnSessionConnected = [this](TCustomWSocket*, std::uint16_t e) {
        if (OnSessionConnected) OnSessionConnected(this, e);
    };
    socket_->OnDataAvailable = [this](TCustomWSocket*, std::uint16_t) { Receive(); };
    // The socket is closed if it is still open before the owner hears of the close.
    socket_->OnSessionClosed = [this](TCustomWSocket* s, std::uint16_t e) {
        if (s->State() != wsClosed) s->Close();
        if (OnSessionClosed) OnSessionClosed(this, e);
    };
    decoder_.onText = [this](char c) { AddText(c); };
    decoder_.onSend = [this](const std::string& bytes) { SendStr(bytes); };
    // Prefixes each diagnostic with a four-digit hex sequence number that wraps after FFFF; the
    // first is "0001 ".
    decoder_.onDiag = [this](const std::string& text) {
        char seq[8];
        std::snprintf(seq, sizeof(seq), "%04X ", ++diagSeq_ & 0xFFFF);
        if (OnDiagnostic) OnDiagnostic(seq + text);
    };
    decoder_.onEndOfRecord = [this] {
        if (OnEndOfRecord) OnEndOfRecord(this);
    };
    decoder_.onSendLoc = [this] {
        if (OnSendLoc) OnSendLoc(this);
        decoder_.location = Location;
    };
    decoder_.onTermType = [this] {
        if (OnTermType) OnTermType(this);
        decoder_.termType = TermType;
    };
    // LocalEcho is updated before the owner's handler runs, so the handler sees the new value.
    decoder_.onLocalEcho = [this] {
        LocalEcho = decoder_.localEcho;
        if (OnLocalEcho) OnLocalEcho(this);
    };
}

// The close and connect handlers are detached before the socket is destroyed, so its teardown
// cannot reach this object through them.
TTnCnx::~TTnCnx() {
    if (socket_) {
        socket_->OnSessionClosed = nullptr;
        socket_->OnSessionConnected = nullptr;
    }
    socket_.reset();
    window_.reset();
}

// An open socket is closed first, because Proto, Port and Addr can only be set on a closed socket.
void TTnCnx::Connect() {
    if (!socket_) return;
    if (socket_->State() != wsClosed) socket_->Close();
    // A new session starts with a clean decoder and no old text.
    decoder_.Reset();
    buffer_.clear();
    remoteClosedShown_ = false;
    // The decoder starts each session with the owner's current Location, TermType and LocalEcho.
    decoder_.location = Location;
    decoder_.termType = TermType;
    decoder_.localEcho = LocalEcho;
    socket_->SetProto("tcp");
    socket_->SetPort(Port);
    socket_->SetAddr(Host);
    socket_->Connect();
}

void TTnCnx::Close() {
    if (socket_) socket_->Close();
}

int TTnCnx::Send(const void* data, int len) { return socket_ ? socket_->Send(data, len) : -1; }

int TTnCnx::SendStr(const std::string& text) { return Send(text.data(), static_cast<int>(text.size())); }

// When more than 2048 characters have been collected they are delivered early, so one read can
// produce several OnDataAvailable calls.
void TTnCnx::AddText(char c) {
    buffer_ += c;
    if (buffer_.size() > 2048) Deliver();
}

// The buffer is swapped out before the call, so text added during the handler starts a fresh
// buffer. Without a handler the text is dropped.
void TTnCnx::Deliver() {
    if (buffer_.empty()) return;
    if (!OnDataAvailable) {
        buffer_.clear();
        return;
    }
    std::string copy;
    copy.swap(buffer_);
    OnDataAvailable(this, copy.c_str(), static_cast<int>(copy.size()));
}

// Reads at most 2048 bytes per notification. A result of 0 means the peer closed; a negative
// result is an error.
void TTnCnx::Receive() {
    char data[2048];
    int got = socket_->Receive(data, sizeof(data));
    if (got == 0) {
        // Both a read and the close notification can find the end; say it once.
        if (!remoteClosedShown_ && OnDisplay) OnDisplay(this, "\r\n**** Remote has closed ****\r\n");
        remoteClosedShown_ = true;
        return;
    }
    if (got < 0) {
        // Code 10035 is not shown; the socket layer treats it as "nothing to read yet".
        if (socket_->LastError() != 10035 && OnDisplay)
            OnDisplay(this, "\r\n**** ERROR: " + std::to_string(socket_->LastError()) + " ****\r\n");
        return;
    }
    // Every byte goes through the decoder, then whatever text is left in the buffer is delivered.
    for (int i = 0; i < got; ++i) decoder_.Feed(static_cast<unsigned char>(data[i]));
    Deliver();
}

}  // namespace orvalink
