// The HTTP client and the socket for real, under Wine, against our own
// loopback HTTP server.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "net/HttpProt.h"
#include "net/win32/WinsockPlatform.h"
#include "tests/support/PeerProcess.h"
#include "winui/MessagePump.h"

namespace {

using namespace orvalink;

// Builds n bytes that cycle through 'a' to 'z', so n = 28 gives "abc…zab". The peer serves the
// same pattern, so one string comparison checks both the length and the byte order of a document.
std::string Pattern(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// One "http_peer" process serves every test of the suite. Each test gets its own THttpCli and its
// own stream for the received document.
class HttpWine : public ::testing::Test {
protected:
    // Runs once per suite. If the start fails, the assertion ends the setup with the peer's error
    // text, and origin_ is still left for TearDownTestSuite to delete.
    static void SetUpTestSuite() {
        origin_ = new testsupport::PeerProcess;
        ASSERT_TRUE(origin_->Start("http_peer")) << origin_->Error();
    }
    static void TearDownTestSuite() {
        delete origin_;
        origin_ = nullptr;
    }
    // The peer reports its port when it starts, so URLs are built at run time.
    std::string Base() { return "http://127.0.0.1:" + std::to_string(origin_->Port()); }
    // Points the client's received-document stream at body, so every Get writes its document
    // there.
    HttpWine() { http.RcvdStream = &body; }
    bool BodyIsPattern(std::size_t n) { return body.str() == Pattern(n); }
    // "" on success, else "code reason".
    std::string Get(const std::string& url) {
        http.URL = url;
        // Empties the previous document, so each check sees only the bytes of this request.
        body.str("");
        try {
            // Failures arrive as EHttpException. Its code and message become the returned text,
            // such as "404 Not Found". Transport failures also carry 404, as the failure cases
            // below show.
            http.Get();
        } catch (const EHttpException& e) {
            return std::to_string(e.ErrorCode) + " " + e.what();
        }
        return "";
    }

    static testsupport::PeerProcess* origin_;
    THttpCli http{WinsockPlatform()};
    std::ostringstream body;
};
testsupport::PeerProcess* HttpWine::origin_ = nullptr;

TEST_F(HttpWine, DocumentsArriveWhole) {
    ASSERT_EQ(Get(Base() + "/ok"), "");
    EXPECT_EQ(http.StatusCode, 200);
    // The announced length, the bytes written and RcvdCount must all agree on 3000.
    EXPECT_EQ(http.ContentLength, 3000);
    EXPECT_TRUE(BodyIsPattern(3000)) << body.str().size();
    EXPECT_EQ(http.RcvdCount, 3000);

    ASSERT_EQ(Get(Base() + "/close"), "");
    EXPECT_TRUE(BodyIsPattern(5000)) << body.str().size();

    ASSERT_EQ(Get(Base() + "/html"), "");
    EXPECT_EQ(body.str(), "<HTML><BODY>\r\nno header here\r\n</BODY></HTML>\r\n");
    EXPECT_EQ(http.ContentType, "text/html");

    // An empty answer leaves its connection open; the next request still works.
    ASSERT_EQ(Get(Base() + "/empty"), "");
    EXPECT_EQ(body.str(), "");
    ASSERT_EQ(Get(Base() + "/ok"), "");
    EXPECT_EQ(body.str().size(), 3000u);
}

TEST_F(HttpWine, ExactRequestBytesWithCredentialsFromTheUrl) {
    http.NoCache = true;
    std::string url = Base();
    url.insert(7, "user:pw@");
    ASSERT_EQ(Get(url + "/echo"), "");
    EXPECT_EQ(body.str(),
              "GET /echo HTTP/1.0\r\n"
              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "User-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: 127.0.0.1:" + std::to_string(origin_->Port()) + "\r\n"
              "Pragma: no-cache\r\n"
              "Authorization: Basic dXNlcjpwdw==\r\n"
              "\r\n");
    ASSERT_EQ(Get(url + "/auth"), "");
    EXPECT_EQ(body.str(), "welcome");
    // The URL's credentials were for those requests only.
    EXPECT_EQ(Get(Base() + "/auth"), "401 Unauthorized");
    // Credentials set on the client, rather than in the URL, pass the same check.
    http.Username = "user";
    http.Password = "pw";
    EXPECT_EQ(Get(Base() + "/auth"), "");
}

TEST_F(HttpWine, FailuresAreReportedNeverTruncatedSuccess) {
    // A short inactivity limit keeps the "/silent" case to about 1.5 s.
    http.InactivityTimeoutMs = 1500;
    const std::pair<const char*, const char*> cases[] = {
        {"/notfound", "404 Not Found"},
        {"/short", "404 Connection closed before end of document"},
        {"/cuthead", "404 Connection closed before end of header"},
        {"/longline", "404 HTTP line too long"},
        {"/garbage", "404 Invalid status line"},
        {"/silent", "404 Connection timed out"},
        {"/loop", "404 Too many relocations"},
    };
    // After every failure the client must be back in Ready, because the next case reuses the same
    // client.
    for (auto [path, want] : cases) {
        std::string got = Get(Base() + path);
        EXPECT_EQ(got, want) << path;
        EXPECT_EQ(http.State(), HttpState::Ready) << path;
    }
    // A reset is seen either as such or as the end of a short document.
    std::string reset = Get(Base() + "/reset");
    EXPECT_TRUE(reset == "404 Connection reset by peer (Error #10054)" ||
                reset == "404 Connection aborted (Error #10053)" ||
                reset == "404 Connection closed before end of document")
        << reset;
    // Nothing listens on loopback port 1, so the connect is refused.
    EXPECT_EQ(Get("http://127.0.0.1:1/"), "404 Connection refused (Error #10061)");
    // 70000 is above 65535, so the port is rejected while it is being resolved, before any
    // connect.
    EXPECT_EQ(Get("http://127.0.0.1:70000/"), "404 can't connect: connect: WSocketResolvePort: Invalid Port.");
    // Names under ".invalid" never resolve.
    EXPECT_EQ(Get("http://no-such-host.invalid/"), "404 can't resolve hostname to IP address");
}

TEST_F(HttpWine, RelocationsOfEveryKind) {
    // Four forms of Location are followed. Each must fire OnLocationChange exactly once and end at
    // the 3000-byte pattern document.
    for (const char* path : {"/redirect/abs", "/redirect/upper", "/redirect/root", "/redirect/dir/rel"}) {
        int moves = 0;
        // The handler is set again on each pass because it captures this pass's own moves counter.
        http.OnLocationChange = [&](THttpCli*) { ++moves; };
        ASSERT_EQ(Get(Base() + path), "") << path;
        EXPECT_EQ(moves, 1) << path;
        EXPECT_TRUE(BodyIsPattern(3000)) << path << ": " << body.str().size();
    }
}

TEST_F(HttpWine, ProgressAndEscapeAbort) {
    std::vector<int> pieces;
    http.OnDocData = [&](THttpCli*, const char*, int len) { pieces.push_back(len); };
    ASSERT_EQ(Get(Base() + "/slow"), "");
    int total = 0;
    for (int n : pieces) total += n;
    // The pieces passed to OnDocData must add up to the whole 10000-byte document.
    EXPECT_EQ(total, 10000);
    EXPECT_GE(pieces.size(), 2u);  // it came in pieces, as it was sent

    // Esc pressed in the main window during the transfer.
    HWND main = CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    // While the preview is set, Esc aborts the transfer and is consumed. Any other key passes on.
    winui::MessagePump::SetKeyPreview(main, [&](WPARAM key) {
        if (key != VK_ESCAPE) return false;
        http.Abort();
        return true;
    });
    std::uint16_t doneError = 0;
    http.OnRequestDone = [&](THttpCli*, THttpRequest, std::uint16_t e) { doneError = e; };
    // Each data piece posts an Esc to the window. The abort can only run if the client's wait
    // dispatches window messages during the transfer.
    http.OnDocData = [&](THttpCli*, const char*, int) { PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0); };
    EXPECT_EQ(Get(Base() + "/slow"), "404 Connection aborted on request");
    // Handles the Esc messages still queued, so none of them is left over for later requests.
    winui::MessagePump::ProcessMessages();
    EXPECT_EQ(doneError, 3);
    // Removes the preview and the window, and then clears OnDocData, so the next Get posts nothing
    // to a destroyed window.
    winui::MessagePump::SetKeyPreview(nullptr, nullptr);
    DestroyWindow(main);
    http.OnDocData = nullptr;
    // A client that was aborted can still complete a request.
    ASSERT_EQ(Get(Base() + "/ok"), "");
    EXPECT_EQ(body.str().size(), 3000u);
}

TEST_F(HttpWine, ThroughTheProxy) {
    testsupport::PeerProcess proxy;
    // A second peer runs as a proxy that demands credentials. Without them the request gets 407.
    ASSERT_TRUE(proxy.Start("http_peer", {"proxy", "cHU6cHA="})) << proxy.Error();
    http.Proxy = "127.0.0.1";
    http.ProxyPort = std::to_string(proxy.Port());
    EXPECT_EQ(Get("http://origin.test/ok"), "407 Proxy Authentication Required");
    http.ProxyUsername = "pu";
    http.ProxyPassword = "pp";
    ASSERT_EQ(Get("http://origin.test/echo"), "");
    std::string request = body.str();
    // Through a proxy, the request line carries the absolute URL and the Host header carries the
    // origin's name.
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET http://origin.test/echo HTTP/1.0");
    EXPECT_NE(request.find("\r\nHost: origin.test\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nProxy-Authorization: Basic cHU6cHA=\r\n"), std::string::npos);
    // A relocation is also followed through the proxy.
    ASSERT_EQ(Get("http://origin.test/redirect/root"), "");
    EXPECT_TRUE(BodyIsPattern(3000)) << body.str().size();
}

TEST(WSocketWine, TwoSocketsTalk) {
    NetPlatform& platform = WinsockPlatform();
    TWSocket server(platform), served(platform), client(platform);
    server.SetAddr("127.0.0.1");
    // Port "0" lets the system choose a port, and GetXPort reads it back for the client.
    server.SetPort("0");
    server.Listen();
    ASSERT_EQ(server.State(), wsListening);
    std::string port = server.GetXPort();
    // The accepted connection is handed to served, which then receives the data.
    server.OnSessionAvailable = [&](TCustomWSocket*, std::uint16_t) { served.Dup(server.Accept()); };
    std::string received;
    bool closed = false;
    served.OnDataAvailable = [&](TCustomWSocket* s, std::uint16_t) {
        char buffer[4096];
        // Reads at most 4096 bytes per notification and appends whatever arrived.
        int got = s->Receive(buffer, sizeof(buffer));
        if (got > 0) received.append(buffer, static_cast<std::size_t>(got));
    };
    served.OnSessionClosed = [&](TCustomWSocket*, std::uint16_t) { closed = true; };

    std::vector<int> sends;
    bool connected = false, allSent = false;
    client.OnSessionConnected = [&](TCustomWSocket*, std::uint16_t e) { connected = e == 0; };
    client.OnSendData = [&](TCustomWSocket*, int n) { sends.push_back(n); };
    client.OnDataSent = [&](TCustomWSocket*, std::uint16_t) { allSent = true; };
    client.SetAddr("127.0.0.1");
    client.SetPort(port);
    client.Connect();
    // Waits until the connect is reported or the socket closes. connected becomes true only when
    // the error code is 0.
    ASSERT_TRUE(platform.PumpUntil([&] { return connected || client.State() == wsClosed; }));
    ASSERT_TRUE(connected);
    std::string data = Pattern(3000);
    allSent = false;  // the connect's own write notification reported an empty queue
    // Send accepts all 3000 bytes at once. OnDataSent must still wait for the message loop.
    EXPECT_EQ(client.Send(data.data(), 3000), 3000);
    EXPECT_FALSE(allSent);  // reported through the message loop only
    platform.PumpUntil([&] { return allSent && received.size() >= 3000; });
    // OnSendData reported three pieces that add up to the 3000 bytes sent (1460 + 1460 + 80).
    EXPECT_EQ(sends, (std::vector<int>{1460, 1460, 80}));
    EXPECT_EQ(received, data);
    client.Close();
    platform.PumpUntil([&] { return closed; });
    EXPECT_TRUE(closed);
    // A closed socket forgets its address and port.
    try {
        // Connect must throw here, because the closed socket no longer has a port.
        client.Connect();
        FAIL();
    } catch (const ESocketException& e) {
        EXPECT_STREQ(e.what(), "Connect: No Port Specified");
    }
}

// A server that sends without pause must not hold the message loop: a
// timer (the lowest of messages) still runs and its abort ends the transfer
// long before the stream would.
THttpCli* gStopping = nullptr;
void CALLBACK StopTransfer(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer kills itself first, so it acts only once. gStopping is null outside the test, so a
    // late tick does nothing.
    KillTimer(nullptr, timer);
    if (gStopping) gStopping->Abort();
}

TEST_F(HttpWine, AStreamWithoutEndLeavesTimersAndAbortLive) {
    gStopping = &http;
    // A 200 ms thread timer with no window. It fires only if the client's receive loop lets timer
    // messages through.
    SetTimer(nullptr, 0, 200, &StopTransfer);
    EXPECT_EQ(Get(Base() + "/endless"), "404 Connection aborted on request");
    gStopping = nullptr;
    EXPECT_GT(http.RcvdCount, 0);
    // Some data arrived, but much less than 256 MiB (256 << 20).
    EXPECT_LT(http.RcvdCount, 256ll << 20);

    // With a limit the stream stops there by itself.
    http.MaxDocumentBytes = 1 << 20;
    EXPECT_EQ(Get(Base() + "/endless"), "404 Document too large");
    EXPECT_TRUE(http.DocumentTooLarge);
    EXPECT_LE(body.str().size(), 1u << 20);
    // The limit is set back to 0 before the following /ok request.
    http.MaxDocumentBytes = 0;
    ASSERT_EQ(Get(Base() + "/ok"), "");
    EXPECT_TRUE(BodyIsPattern(3000));
}

// A chunked answer from a server that keeps the connection: the document
// without its framing, ended by the last chunk; cut short, it fails. A length
// of 10 GB is past the limit, not an invalid length.
TEST_F(HttpWine, ChunkedAnswersAndHugeLengths) {
    ASSERT_EQ(Get(Base() + "/chunked"), "");
    EXPECT_TRUE(BodyIsPattern(3000)) << body.str().size();
    // A chunked answer that is cut short fails with the same text as a short plain document.
    EXPECT_EQ(Get(Base() + "/chunked-cut"), "404 Connection closed before end of document");

    // A limit of 64 MiB. "/huge" is refused on its announced length, before any body byte is
    // written.
    http.MaxDocumentBytes = 64 << 20;
    EXPECT_EQ(Get(Base() + "/huge"), "404 Document too large");
    EXPECT_TRUE(http.DocumentTooLarge);
    EXPECT_EQ(body.str(), "");
    http.MaxDocumentBytes = 0;
    ASSERT_EQ(Get(Base() + "/ok"), "");
}

}  // namespace
