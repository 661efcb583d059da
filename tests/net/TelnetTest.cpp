/*
 * Tests the Telnet decoder byte by byte and the client built on it. Decode feeds a byte string to
 * a fresh decoder and collects the text it passes on, the answers it sends and its echo and
 * end-of-record events. The client test runs two sessions over the fake platform, checking that
 * text arrives in read-sized pieces and that a session closed in the middle of a command leaves no
 * state behind for the next one.
 */
#include <gtest/gtest.h>

#include "net/TnCnx.h"
#include "tests/fakes/FakeNet.h"

namespace {

using namespace orvalink;

using nettest::Bytes;

// text is the data the decoder lets through; sent is every negotiation answer it writes.
struct Decoded {
    std::string text, sent;
    int echoEvents = 0, eor = 0;
    bool localEcho = false;
};

Decoded Decode(const std::string& input, bool startEcho = false) {
    TelnetDecoder d;
    Decoded out;
    // startEcho sets the decoder's local echo flag before any byte, so echo changes can be checked
    // from either side.
    d.localEcho = startEcho;
    d.onText = [&](char c) { out.text += c; };
    d.onSend = [&](const std::string& s) { out.sent += s; };
    d.onLocalEcho = [&] { ++out.echoEvents; };
    d.onEndOfRecord = [&] { ++out.eor; };
    // Bytes go in as unsigned values, so 255 reaches the decoder as IAC and not as a negative
    // char.
    for (char c : input) d.Feed(static_cast<unsigned char>(c));
    out.localEcho = d.localEcho;
    return out;
}

TEST(TelnetDecoder, AnswersEveryNegotiation) {
    struct Case {
        std::string in, wantSent, wantText;
    };
    // WILL gets DO, DO gets WILL for supported options, and unsupported ones get WONT or DONT.
    // Terminal type answers a SEND request with IS VT100, option 23 adds a TNCNX subnegotiation,
    // and a DO for option 0 or a DONT for option 3 gets no answer.
    const Case cases[] = {
        {Bytes({255, 251, 0}), Bytes({255, 253, 0}), ""},                                    // WILL binary
        {Bytes({255, 251, 3}), Bytes({255, 253, 3}), ""},                                    // WILL suppress go-ahead
        {Bytes({255, 253, 24}) + Bytes({255, 250, 24, 1, 255, 240}),
         Bytes({255, 251, 24}) + Bytes({255, 250, 24, 0}) + "VT100" + Bytes({255, 240}), ""},    // terminal type
        {Bytes({255, 253, 23}), Bytes({255, 251, 23}) + Bytes({255, 250, 23}) + "TNCNX" + Bytes({255, 240}), ""},
        {Bytes({255, 253, 25}), Bytes({255, 251, 25}), ""},
        {Bytes({255, 253, 31}), Bytes({255, 252, 31}), ""},                                  // unsupported DO
        {Bytes({255, 251, 31}), Bytes({255, 254, 31}), ""},                                  // unsupported WILL
        {Bytes({255, 254, 31}), Bytes({255, 252, 31}), ""},
        {Bytes({255, 253, 0}) + Bytes({255, 254, 3}), "", ""},                               // no answer
        {"a" + Bytes({255, 255}) + "b", "", "a\xff" "b"},                                // doubled IAC is data
        {"x" + Bytes({255, 241}) + "y", "", "xy"},                                       // unknown command dropped
        {Bytes({255, 250, 99, 1, 2, 3, 255, 240}) + "ok", "", "ok"},                     // other subnegotiation
    };
    for (const Case& c : cases) {
        Decoded d = Decode(c.in);
        EXPECT_EQ(d.sent, c.wantSent);
        EXPECT_EQ(d.text, c.wantText);
    }
}

TEST(TelnetDecoder, EchoEndOfRecordAndBoundedSubnegotiation) {
    // WILL ECHO is accepted and turns local echo off, with one echo event.
    Decoded willEcho = Decode(Bytes({255, 251, 1}), true);
    EXPECT_EQ(willEcho.sent, Bytes({255, 253, 1}));
    EXPECT_FALSE(willEcho.localEcho);
    EXPECT_EQ(willEcho.echoEvents, 1);
    // WONT ECHO turns local echo on without an answer.
    Decoded wontEcho = Decode(Bytes({255, 252, 1}));
    EXPECT_TRUE(wontEcho.localEcho);
    EXPECT_EQ(wontEcho.sent, "");
    // IAC 239 raises one end-of-record event and no text.
    EXPECT_EQ(Decode(Bytes({255, 239})).eor, 1);

    // An endless subnegotiation neither grows without bound nor swallows
    // what follows its end.
    std::string huge = Bytes({255, 250, 24}) + std::string(100000, '\x01') + Bytes({255, 240}) + "after";
    // The 100000 filler bytes are not kept as text, and the decoder still finds the closing IAC SE
    // and passes on "after".
    EXPECT_EQ(Decode(huge).text, "after");
}

TEST(TelnetClient, DeliversTextInPiecesAndResetsOnConnect) {
    nettest::FakePlatform platform;
    TTnCnx tn(platform);
    std::vector<std::string> pieces;
    std::vector<std::string> display;
    tn.OnDataAvailable = [&](TTnCnx*, const char* data, int len) { pieces.emplace_back(data, len); };
    tn.OnDisplay = [&](TTnCnx*, const std::string& text) { display.push_back(text); };
    tn.Host = "10.0.0.1";
    tn.Port = "51234";
    // A session that ends in the middle of a command.
    platform.api.replies.push_back({{"hello" + Bytes({255, 250, 24})}, true, 0, false, ""});
    tn.Connect();
    platform.Settle();
    EXPECT_EQ(pieces, (std::vector<std::string>{"hello"}));
    // Only "hello" is passed on; the close is reported on the display handler.
    EXPECT_EQ(display, (std::vector<std::string>{"\r\n**** Remote has closed ****\r\n"}));

    // The next session starts clean: its text is not taken for the old subnegotiation.
    pieces.clear();
    // If the decoder kept the open subnegotiation, these bytes would be swallowed as its content.
    platform.api.replies.push_back({{std::string(2048, 'a'), std::string(3000, 'b')}, false, 0, false, ""});
    tn.Connect();
    platform.Settle();
    // One piece per read of at most 2048 bytes.
    EXPECT_EQ(pieces, (std::vector<std::string>{std::string(2048, 'a'), std::string(2048, 'b'), std::string(952, 'b')}));
}

}  // namespace
