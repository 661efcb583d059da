// The HTTP client against a scripted socket library: request bytes, event
// order, every failure, abort in every state and relocation.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "net/HttpProt.h"
#include "tests/fakes/FakeNet.h"

namespace {

using namespace orvalink;
using nettest::FakePlatform;
using nettest::FakeReply;

// Both addresses are served by the fake host table filled in the fixture and are compared with
// each connection's recorded destination.
constexpr std::uint32_t kWww = 0x0100000A;    // 10.0.0.1
constexpr std::uint32_t kOther = 0x0200000A;  // 10.0.0.2

// Each fixture is one client wired to one scripted platform. platform is declared before http, so
// it is built first and outlives the client that refers to it. body gathers every document byte
// the client writes, and events gathers notifications.
struct Fixture {
    FakePlatform platform;
    THttpCli http{platform};
    std::ostringstream body;
    std::vector<std::string> events;

    Fixture() {
        platform.api.hosts["www.test"] = kWww;
        platform.api.hosts["other.test"] = kOther;
        http.RcvdStream = &body;
        // Completion is recorded with its numeric argument. Tests read events after
        // ProcessMessages so that anything still queued has been delivered first.
        http.OnRequestDone = [this](THttpCli*, THttpRequest, std::uint16_t e) {
            events.push_back("done " + std::to_string(e));
        };
    }
    // Replies are queued and taken in order, one for each connection the client opens. A
    // relocation or a later Get uses the next one.
    void Reply(FakeReply r) { platform.api.replies.push_back(std::move(r)); }
    // Runs Get; returns "" on success or "code reason" of the exception.
    std::string Get(const std::string& url) {
        http.URL = url;
        try {
            // Get returns only when the request has ended, so every assertion after it sees the
            // final state. A failure surfaces here only as an EHttpException.
            http.Get();
        } catch (const EHttpException& e) {
            return std::to_string(e.ErrorCode) + " " + e.what();
        }
        return "";
    }
    // conn is a creation index, because order lists connection keys in the order they were opened.
    // at() makes a missing connection throw instead of reading past the end.
    std::string Sent(std::size_t conn) {
        return platform.api.conns[platform.api.order.at(conn)].sent;
    }
};

// Three lines come before the blank line, then exactly the five body bytes that Content-Length
// announces.
const char kOk[] = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Type: text/plain\r\n\r\nhello";

TEST(HttpClient, ResponseSplitAtEveryByteBoundary) {
    const std::string response = kOk;
    // With k = 0 each read carries one byte. With k from 1 to the length the response is split
    // into two reads, and the last k pairs the whole response with an empty second read.
    for (std::size_t k = 0; k <= response.size(); ++k) {
        Fixture f;
        FakeReply r;
        if (k == 0) {
            for (char c : response) r.chunks.push_back(std::string(1, c));  // one byte per read
        } else {
            r.chunks = {response.substr(0, k), response.substr(k)};
        }
        f.Reply(r);
        ASSERT_EQ(f.Get("http://www.test/dir/file.txt"), "") << "split at " << k;
        EXPECT_EQ(f.body.str(), "hello") << "split at " << k;
        EXPECT_EQ(f.http.StatusCode, 200);
        EXPECT_EQ(f.http.ReasonPhrase, "OK");
        EXPECT_EQ(f.http.ContentLength, 5);
        EXPECT_EQ(f.http.ContentType, "text/plain");
        // Three entries, matching the three lines of kOk above its blank line.
        EXPECT_EQ(f.http.RcvdHeader.size(), 3u);
        // DocName is the last segment of the URL path.
        EXPECT_EQ(f.http.DocName, "file.txt");
    }
}

TEST(HttpClient, RequestBytesAndEventOrder) {
    Fixture f;
    f.http.NoCache = true;
    f.http.OnStateChange = [&](THttpCli* h) { f.events.push_back("state " + std::to_string(int(h->State()))); };
    f.http.OnSessionConnected = [&](THttpCli*) { f.events.push_back("connected"); };
    f.http.OnHeaderBegin = [&](THttpCli*) { f.events.push_back("header begin"); };
    f.http.OnHeaderData = [&](THttpCli*) { f.events.push_back("header data"); };
    f.http.OnHeaderEnd = [&](THttpCli*) { f.events.push_back("header end"); };
    f.http.OnDocBegin = [&](THttpCli*) { f.events.push_back("doc begin"); };
    f.http.OnDocData = [&](THttpCli*, const char*, int n) { f.events.push_back("doc data " + std::to_string(n)); };
    f.http.OnDocEnd = [&](THttpCli*) { f.events.push_back("doc end"); };
    // There is no Content-Length, so the body runs until the peer closes. Two body bytes arrive
    // with the header and three more in a second read, giving "doc data 2" and then "doc data 3".
    f.Reply({{"HTTP/1.0 200 OK\r\n\r\nab", "cde"}});
    // The port in the URL goes to both the connection and the Host line. The user info goes only
    // into the Authorization line.
    ASSERT_EQ(f.Get("http://user:pw@www.test:8080"), "");
    EXPECT_EQ(f.Sent(0),
              "GET / HTTP/1.0\r\n"
              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "User-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: www.test:8080\r\n"
              "Pragma: no-cache\r\n"
              "Authorization: Basic dXNlcjpwdw==\r\n"
              "\r\n");
    // The port field holds its two bytes swapped: 8080 is 0x1F90, stored as 0x901F.
    EXPECT_EQ(f.platform.api.conns[f.platform.api.order[0]].to.port, 0x901F);  // 8080
    // A URL with an empty path requests / and gets the default document name.
    EXPECT_EQ(f.http.DocName, "document.htm");
    // This pumps the message loop so every queued notification is in events before the comparison.
    f.platform.ProcessMessages();
    const std::vector<std::string> want = {
        "state 1", "state 3", "state 4", "state 2", "connected", "state 5", "header begin", "header data",
        "state 6", "header end", "doc begin", "doc data 2", "doc data 3", "doc end", "state 0", "done 0"};
    EXPECT_EQ(f.events, want);

    // The credentials came from the URL: the next request goes without them.
    f.Reply({{kOk}});
    ASSERT_EQ(f.Get("http://www.test/x"), "");
    EXPECT_EQ(f.Sent(1).find("Authorization"), std::string::npos);
    EXPECT_TRUE(f.http.Username.empty());
}

TEST(HttpClient, FailuresEndAsFailedRequests) {
    struct Case {
        const char* name;
        std::string url;
        FakeReply reply;
        const char* want;
    };
    // A 9000-byte line with no end follows the status line. The reply never closes, so only the
    // client's line limit can end the request.
    const std::string longLine(9000, 'x');
    // Each case uses a fresh fixture. Client-side failures carry code 404. A server's own error
    // status and reason phrase become the exception's code and message, as the 503 case shows.
    const Case cases[] = {
        {"empty reply", "http://www.test/", {{}}, "404 Empty reply from server"},
        {"garbage status", "http://www.test/", {{"SSH-2.0-x\r\n\r\n"}}, "404 Invalid status line"},
        {"blank first line", "http://www.test/", {{"\r\nHTTP/1.0 200 OK\r\n\r\nbody"}}, "404 Invalid status line"},
        {"status not a number", "http://www.test/", {{"HTTP/1.0 2x0 OK\r\n\r\n"}}, "404 Invalid status line"},
        {"bad length", "http://www.test/", {{"HTTP/1.0 200 OK\r\nContent-Length: 12a\r\n\r\n"}},
         "404 Invalid Content-Length"},
        {"short body", "http://www.test/", {{"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nhello"}},
         "404 Connection closed before end of document"},
        {"reset in body", "http://www.test/", {{"HTTP/1.0 200 OK\r\n\r\nhel"}, true, 10054},
         "404 Connection reset by peer (Error #10054)"},
        {"close in header", "http://www.test/", {{"HTTP/1.0 200 OK\r\nContent-Le"}},
         "404 Connection closed before end of header"},
        {"long line", "http://www.test/", {{"HTTP/1.0 200 OK\r\n", longLine}, false}, "404 HTTP line too long"},
        {"not found", "http://www.test/", {{"HTTP/1.0 404 Not Found\r\n\r\n<big page>"}}, "404 Not Found"},
        {"server error", "http://www.test/", {{"HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n"}}, "503 Busy"},
        {"refused", "http://www.test/", {{}, true, 0, true}, "404 Connection refused (Error #10061)"},
        {"unknown host", "http://nowhere.test/", {}, "404 can't resolve hostname to IP address"},
        {"empty host", "http:///x", {}, "404 can't resolve hostname to IP address"},
        {"port too big", "http://www.test:70000/", {}, "404 can't connect: connect: WSocketResolvePort: Invalid Port."},
        {"silent server", "http://www.test/", {{}, false}, "404 Connection timed out"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Reply(c.reply);
        EXPECT_EQ(f.Get(c.url), c.want) << c.name;
        // After any failure the client is back in Ready, and a request on the same fixture must
        // then succeed.
        EXPECT_EQ(f.http.State(), HttpState::Ready) << c.name;
        f.platform.api.replies.clear();  // cases that never connect leave theirs
        // The component is ready for the next request.
        f.Reply({{kOk}});
        EXPECT_EQ(f.Get("http://www.test/"), "") << c.name;
    }
}

TEST(HttpClient, ErrorPageIsNotReadFurther) {
    Fixture f;
    f.Reply({{"HTTP/1.0 404 Not Found\r\n\r\nfirst", "second"}});
    // An error status stops reading after the first block, so "second" is never written to the
    // stream.
    EXPECT_EQ(f.Get("http://www.test/"), "404 Not Found");
    EXPECT_EQ(f.body.str(), "first");
}

// A document past the size limit stops as it comes in: an announced length
// before anything is read, a body without one at the block that passes it.
// Either way nothing beyond the limit is kept and the next request works.
TEST(HttpClient, DocumentsPastTheSizeLimitStop) {
    Fixture f;
    f.http.MaxDocumentBytes = 10000;
    // A length of 10001 is one byte over the limit, so none of the 4000 bytes sent are written.
    // The reply stays open, so only the client's own stop ends the request.
    f.Reply({{"HTTP/1.0 200 OK\r\nContent-Length: 10001\r\n\r\n" + std::string(4000, 'a')}, false});
    EXPECT_EQ(f.Get("http://www.test/"), "404 Document too large");
    EXPECT_TRUE(f.http.DocumentTooLarge);
    EXPECT_EQ(f.body.str(), "");

    // Without a length: 4000-byte blocks, the third passes the limit; the
    // peer never closes.
    f.body.str("");
    f.Reply({{"HTTP/1.0 200 OK\r\n\r\n", std::string(4000, 'b'), std::string(4000, 'b'), std::string(4000, 'b'),
              std::string(4000, 'b')},
             false});
    EXPECT_EQ(f.Get("http://www.test/"), "404 Document too large");
    // Two blocks make 8000 bytes, which fit. A third would make 12000, so it is dropped whole, and
    // the client closes the connection itself.
    EXPECT_EQ(f.body.str().size(), 8000u);
    EXPECT_TRUE(f.platform.api.conns[f.platform.api.order.back()].closedByUs);

    // Exactly the limit, and an error page longer than it, are fine.
    f.body.str("");
    // 10000 bytes equals the limit, which is allowed; only a count above it is rejected.
    f.Reply({{"HTTP/1.0 200 OK\r\n\r\n" + std::string(10000, 'c')}});
    EXPECT_EQ(f.Get("http://www.test/"), "");
    EXPECT_FALSE(f.http.DocumentTooLarge);
    EXPECT_EQ(f.body.str().size(), 10000u);
    // An error answer is not held to the limit even with an announced length past it; the status
    // decides the outcome.
    f.Reply({{"HTTP/1.0 404 Not Found\r\nContent-Length: 99999\r\n\r\nsorry"}});
    EXPECT_EQ(f.Get("http://www.test/"), "404 Not Found");
}

// A chunked answer gives the document without its framing, however the bytes
// are split, and ends with its last chunk even when the server keeps the
// connection open.
TEST(HttpClient, ChunkedAnswersAreDecoded) {
    // Content-Length 3 is ignored because chunked coding is named, here with a capital C. Chunk
    // sizes use leading zeros, an extension after ';' and a trailing space. 5 + 7 + 0x00A (10)
    // gives 22 document bytes, followed by the last chunk 0 and one trailer line.
    const std::string response =
        "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nTransfer-Encoding: Chunked\r\n\r\n"
        "0000000000000000000000000005\r\nhello\r\n7; name=value\r\n, world\r\n00A \r\nABCDEFGHIJ\r\n0\r\nX-Trailer: y\r\n\r\n";
    for (std::size_t k = 0; k <= response.size(); ++k) {
        Fixture f;
        FakeReply r;
        // The server never closes, so the end must come from the last chunk.
        r.close = false;
        if (k == 0) {
            for (char c : response) r.chunks.push_back(std::string(1, c));
        } else {
            r.chunks = {response.substr(0, k), response.substr(k)};
        }
        f.Reply(r);
        ASSERT_EQ(f.Get("http://www.test/data.txt"), "") << "split at " << k;
        EXPECT_EQ(f.body.str(), "hello, worldABCDEFGHIJ") << "split at " << k;
        EXPECT_EQ(f.http.RcvdCount, 22) << "split at " << k;
        // The client closes the connection itself once the last chunk and trailer are read.
        EXPECT_TRUE(f.platform.api.conns[f.platform.api.order[0]].closedByUs) << "split at " << k;
    }

    // A chunked relocation does not make the next answer chunked.
    Fixture f;
    // The 302 body is chunked and its connection stays open. The kOk reply that follows must still
    // be read as a plain Content-Length body.
    f.Reply({{"HTTP/1.1 302 Found\r\nLocation: /new.txt\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nmove\r\n0\r\n\r\n"},
             false});
    f.Reply({{kOk}});
    ASSERT_EQ(f.Get("http://www.test/old.txt"), "");
    EXPECT_EQ(f.body.str(), "hello");
}

// An answer that has no body (not modified, no content) names its coding
// only: it ends at its header as it does without one.
TEST(HttpClient, ABodilessAnswerIgnoresItsCoding) {
    // Each status runs twice: first without a coding to learn the expected outcome, then with
    // chunked named. The second run must give the same outcome and no body.
    for (const char* status : {"HTTP/1.1 304 Not Modified", "HTTP/1.1 204 No Content"}) {
        Fixture plain;
        plain.Reply({{std::string(status) + "\r\n\r\n"}});
        const std::string want = plain.Get("http://www.test/");
        Fixture f;
        f.Reply({{std::string(status) + "\r\nTransfer-Encoding: chunked\r\n\r\n"}});
        EXPECT_EQ(f.Get("http://www.test/"), want) << status;
        EXPECT_EQ(f.body.str(), "") << status;
    }
}

// A broken or cut chunked answer, or one in a coding we do not decode, fails
// with its reason; none is ever taken as a whole document.
TEST(HttpClient, BadChunkedAnswersFail) {
    const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    std::string endlessTrailer;
    // 10000 trailer lines of 19 bytes each make 190000 bytes, with no blank line ever ending the
    // trailer.
    for (int i = 0; i < 10000; ++i) endlessTrailer += "X-Pad: 0123456789\r\n";
    const struct {
        const char* name;
        std::string reply;
        const char* want;
    } cases[] = {
        {"size not hex", head + "5x\r\nhello\r\n0\r\n\r\n", "404 Invalid chunked encoding"},
        {"empty size", head + "\r\nhello\r\n0\r\n\r\n", "404 Invalid chunked encoding"},
        {"data longer than its size", head + "3\r\nhello\r\n0\r\n\r\n", "404 Invalid chunked encoding"},
        {"size line without end", head + std::string(9000, '1'), "404 Invalid chunked encoding"},
        {"closed before the last chunk", head + "5\r\nhello\r\n", "404 Connection closed before end of document"},
        {"closed in the trailer", head + "5\r\nhello\r\n0\r\n", "404 Connection closed before end of document"},
        {"signed size", head + "+5\r\nhello\r\n0\r\n\r\n", "404 Invalid chunked encoding"},
        {"negative size", head + "-5\r\nhello\r\n0\r\n\r\n", "404 Invalid chunked encoding"},
        {"hex prefix", head + "0x5\r\nhello\r\n0\r\n\r\n", "404 Invalid chunked encoding"},
        {"trailer lines without end", head + "5\r\nhello\r\n0\r\n" + endlessTrailer,
         "404 Invalid chunked encoding"},
        {"compressed", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         "404 Unsupported Transfer-Encoding: gzip, chunked"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Reply({{c.reply}});
        EXPECT_EQ(f.Get("http://www.test/"), c.want) << c.name;
        // No CRLF in the stream means no chunk framing leaked into the document, whatever was
        // written before the failure.
        EXPECT_EQ(f.body.str().find("\r\n"), std::string::npos) << c.name;
        f.Reply({{kOk}});
        EXPECT_EQ(f.Get("http://www.test/"), "") << c.name;
    }
}

// The size limit holds for chunks as for any body: a chunk announced past it
// stops before its bytes come, and so does a length too big to count.
TEST(HttpClient, ChunksAndHugeLengthsPastTheSizeLimitStop) {
    Fixture f;
    f.http.MaxDocumentBytes = 10000;
    const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // 0x10 = 16 bytes fit. The next size, 0x2711 = 10001, would bring the total to 10017, past
    // 10000, so the client stops before writing any of those bytes.
    f.Reply({{head + "10\r\n0123456789abcdef\r\n2711\r\n" + std::string(100, 'a')}, false});
    EXPECT_EQ(f.Get("http://www.test/"), "404 Document too large");
    EXPECT_TRUE(f.http.DocumentTooLarge);
    EXPECT_EQ(f.body.str(), "0123456789abcdef");

    f.body.str("");
    // 24 hex digits make a 96-bit size, beyond any 64-bit counter. It must count as too large, not
    // as invalid.
    f.Reply({{head + "FFFFFFFFFFFFFFFFFFFFFFFF\r\nabc"}, false});
    EXPECT_EQ(f.Get("http://www.test/"), "404 Document too large");
    EXPECT_EQ(f.body.str(), "");

    // Many small chunks add up past the limit.
    std::string many = head;
    // 0x3E8 = 1000, so twenty chunks give 20000 bytes. The check accepts any amount kept up to the
    // limit.
    for (int i = 0; i < 20; ++i) many += "3E8\r\n" + std::string(1000, 'm') + "\r\n";
    f.Reply({{many}, false});
    EXPECT_EQ(f.Get("http://www.test/"), "404 Document too large");
    EXPECT_LE(f.body.str().size(), 10000u);

    // 10 GB announced: too large, not an invalid length.
    for (const char* length : {"10737418240", "99999999999999999999999999"}) {
        f.body.str("");
        // 10737418240 is 10 × 1073741824, and the 26-digit length is beyond 64-bit range. Both
        // exceed 10000, so nothing is written.
        f.Reply({{std::string("HTTP/1.0 200 OK\r\nContent-Length: ") + length + "\r\n\r\nabc"}, false});
        EXPECT_EQ(f.Get("http://www.test/"), "404 Document too large") << length;
        EXPECT_EQ(f.body.str(), "") << length;
    }
    // With MaxDocumentBytes at 0, the announced length is accepted and kept in full in
    // ContentLength. The three bytes then end as a short body.
    f.http.MaxDocumentBytes = 0;
    f.Reply({{"HTTP/1.0 200 OK\r\nContent-Length: 10737418240\r\n\r\nabc"}});
    EXPECT_EQ(f.Get("http://www.test/"), "404 Connection closed before end of document");
    EXPECT_EQ(f.http.ContentLength, 10737418240LL);
}

// One notification reads a bounded amount and the socket library notifies
// again for the rest, so a message posted meanwhile runs long before a big
// block has all been read.
TEST(HttpClient, ABigBlockIsReadOverSeveralNotifications) {
    // The probe records how far the body had got when the posted message is handled. seenAt stays
    // -1 if the message never runs.
    struct Probe : MessageTarget {
        THttpCli* http = nullptr;
        long long seenAt = -1;
        void HandleMessage(unsigned, std::uintptr_t, std::intptr_t) override { seenAt = http->RcvdCount; }
    } probe;
    Fixture f;
    probe.http = &f.http;
    // The window delivers posted messages to probe through the platform's message loop. It is
    // declared after f, so it is destroyed before the client.
    const std::unique_ptr<HiddenWindow> window = f.platform.CreateHiddenWindow(probe, "probe");
    const std::string body(1000000, 'x');
    f.Reply({{"HTTP/1.0 200 OK\r\nContent-Length: 1000000\r\n\r\n" + body}});
    // The message is posted as the body starts. If the whole megabyte were read in one
    // notification, seenAt would be 1000000.
    f.http.OnDocBegin = [&](THttpCli*) { window->Post(1, 0, 0); };
    EXPECT_EQ(f.Get("http://www.test/"), "");
    EXPECT_EQ(f.body.str(), body);
    // Above zero means some body was read before the message ran. Under 200000 means the message
    // ran after at most a fifth of the body.
    EXPECT_GT(probe.seenAt, 0);
    EXPECT_LT(probe.seenAt, 200000);
}

TEST(HttpClient, EmptyAnswerAndHeaderlessPage) {
    Fixture f;
    int docEvents = 0;
    f.http.OnDocBegin = [&](THttpCli*) { ++docEvents; };
    f.http.OnDocEnd = [&](THttpCli*) { ++docEvents; };
    // Content-Length 0 with the connection left open: the answer ends at its header, with no
    // document events.
    FakeReply empty{{"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"}, false};
    f.Reply(empty);
    EXPECT_EQ(f.Get("http://www.test/"), "");
    EXPECT_EQ(docEvents, 0);
    // The connection the empty answer left open was closed.
    EXPECT_TRUE(f.platform.api.conns[f.platform.api.order[0]].closedByUs);

    // There is no status line at all. The whole reply, line breaks included, is taken as the
    // document and given the text/html type.
    f.Reply({{"<html><body>\r\nline two\r\n", "</body></html>"}});
    EXPECT_EQ(f.Get("http://www.test/page.exe"), "");
    EXPECT_EQ(f.body.str(), "<html><body>\r\nline two\r\n</body></html>");
    EXPECT_EQ(f.http.ContentType, "text/html");
}

TEST(HttpClient, Relocations) {
    struct Case {
        const char* location;
        const char* wantRequest;
        std::uint32_t wantAddr;
        const char* wantHostLine;
    };
    // The scheme's case is ignored. A leading '/' keeps the current host, and a bare name resolves
    // against the directory of /dir/old.txt. An explicit port 80 is left out of the Host line,
    // while any other port is kept.
    const Case cases[] = {
        {"http://other.test/new.txt", "GET /new.txt HTTP/1.0", kOther, "Host: other.test"},
        {"HTTP://other.test/up.txt", "GET /up.txt HTTP/1.0", kOther, "Host: other.test"},
        {"Http://other.test", "GET / HTTP/1.0", kOther, "Host: other.test"},
        {"/root.txt", "GET /root.txt HTTP/1.0", kWww, "Host: www.test"},
        {"rel.txt", "GET /dir/rel.txt HTTP/1.0", kWww, "Host: www.test"},
        {"http://other.test:8080/p.txt", "GET /p.txt HTTP/1.0", kOther, "Host: other.test:8080"},
        {"http://other.test:80/p.txt", "GET /p.txt HTTP/1.0", kOther, "Host: other.test"},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The 302 leaves its connection open, so the client must move on by itself; kOk then
        // answers the second connection.
        f.Reply({{std::string("HTTP/1.0 302 Found\r\nLocation: ") + c.location + "\r\n\r\n"}, false});
        f.Reply({{kOk}});
        ASSERT_EQ(f.Get("http://www.test/dir/old.txt"), "") << c.location;
        ASSERT_EQ(f.platform.api.order.size(), 2u);
        std::string second = f.Sent(1);
        EXPECT_EQ(second.substr(0, second.find("\r\n")), c.wantRequest) << c.location;
        EXPECT_NE(second.find(std::string(c.wantHostLine) + "\r\n"), std::string::npos) << c.location;
        EXPECT_EQ(f.platform.api.conns[f.platform.api.order[1]].to.addr, c.wantAddr) << c.location;
        EXPECT_EQ(f.body.str(), "hello");
    }
}

TEST(HttpClient, RelocationLoopFails) {
    Fixture f;
    // Twenty 302 answers are queued, but only eleven connections open: the first request plus ten
    // relocations, after which the client fails.
    for (int i = 0; i < 20; ++i) f.Reply({{"HTTP/1.0 302 Found\r\nLocation: /loop\r\n\r\n"}, false});
    EXPECT_EQ(f.Get("http://www.test/loop"), "404 Too many relocations");
    EXPECT_EQ(f.platform.api.order.size(), 11u);
}

TEST(HttpClient, ProxyRequestCarriesAbsoluteUrlAndProxyCredentials) {
    Fixture f;
    f.platform.api.hosts["proxy.test"] = 0x0900000A;
    f.http.Proxy = "proxy.test";
    f.http.ProxyPort = "3128";
    f.http.ProxyUsername = "pu";
    f.http.ProxyPassword = "pp";
    f.Reply({{kOk}});
    // The connection goes to the proxy. The request line carries the full URL, while Host still
    // names the origin server and port.
    ASSERT_EQ(f.Get("http://www.test:81/a.txt"), "");
    const auto& conn = f.platform.api.conns[f.platform.api.order[0]];
    EXPECT_EQ(conn.to.addr, 0x0900000Au);
    EXPECT_EQ(conn.to.port, 0x380C);  // 3128
    EXPECT_EQ(conn.sent.substr(0, conn.sent.find("\r\n")), "GET http://www.test:81/a.txt HTTP/1.0");
    EXPECT_NE(conn.sent.find("Host: www.test:81\r\n"), std::string::npos);
    EXPECT_NE(conn.sent.find("Proxy-Authorization: Basic cHU6cHA=\r\n"), std::string::npos);
}

TEST(HttpClient, AbortInEveryStateAndStaleMessagesAreIgnored) {
    for (HttpState at : {HttpState::DnsLookup, HttpState::Connected, HttpState::WaitingHeader,
                         HttpState::ReceivingBody}) {
        Fixture f;
        bool aborted = false;
        // The abort is armed only once, on the first entry to the chosen state. It runs from the
        // idle hook rather than inside this callback.
        f.http.OnStateChange = [&](THttpCli* h) {
            if (h->State() == at && !aborted) {
                aborted = true;
                // From the message loop, as a key press would.
                f.platform.onIdle = [h] { h->Abort(); };
            }
        };
        // The reply never closes, so each request can end only through the abort.
        f.Reply({{"HTTP/1.0 200 OK\r\n\r\n", "part", "rest"}, false});
        EXPECT_EQ(f.Get("http://www.test/"), "404 Connection aborted on request") << int(at);
        f.http.OnStateChange = nullptr;
        // The next request is not disturbed by anything the aborted one left.
        f.Reply({{kOk}});
        f.body.str("");
        EXPECT_EQ(f.Get("http://www.test/"), "") << int(at);
        EXPECT_EQ(f.body.str(), "hello") << int(at);
        f.platform.ProcessMessages();
        // Exactly two completions arrive: 3 from the aborted request and 0 from the next. Nothing
        // else the aborted request queued is delivered.
        EXPECT_EQ(f.events, (std::vector<std::string>{"done 3", "done 0"})) << int(at);
    }
}

TEST(HttpClient, PostSendsTheStreamAfterItsHeader) {
    Fixture f;
    // Seven bytes, which appear as the Content-Length line and as SentCount.
    std::istringstream form("a=1&b=2");
    f.http.SendStream = &form;
    int sendEnd = 0;
    f.http.OnSendEnd = [&](THttpCli*) { ++sendEnd; };
    f.Reply({{kOk}});
    f.http.URL = "http://www.test/form";
    f.http.Post();
    // A Content-Type for form data is added after Accept, and the form body follows the blank line
    // directly.
    EXPECT_EQ(f.Sent(0),
              "POST /form HTTP/1.0\r\n"
              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "User-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: www.test\r\n"
              "Content-Length: 7\r\n"
              "\r\n"
              "a=1&b=2");
    EXPECT_EQ(f.http.SentCount, 7);
    EXPECT_EQ(sendEnd, 1);
    EXPECT_EQ(f.body.str(), "hello");
}

TEST(HttpClient, SocksRefusalIsTheReason) {
    Fixture f;
    f.platform.api.hosts["socks.lan"] = 0x0900000A;
    // The SOCKS server name resolves through the same fake host table.
    f.http.SetSocksServer("socks.lan");
    f.http.SetSocksPort("1080");
    nettest::FakeReply refusal;
    refusal.waitFor = "";
    // The server's two reads are given as raw bytes, and the test expects them to end in error
    // 20008.
    refusal.chunks = {nettest::Bytes({5, 0}), nettest::Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})};
    f.Reply(refusal);
    EXPECT_EQ(f.Get("http://www.test/"), "404 connection refused (Error #20008)");
    // The next request goes through the SOCKS server again.
    f.Reply(refusal);
    EXPECT_EQ(f.Get("http://www.test/"), "404 connection refused (Error #20008)");
    // The second connection also goes to the SOCKS address, so the SOCKS settings survive a failed
    // request.
    EXPECT_EQ(f.platform.api.conns[f.platform.api.order.at(1)].to.addr, 0x0900000Au);
}

TEST(HttpClient, BusyAndNothingToPost) {
    Fixture f;
    try {
        // With no SendStream, Post fails at once with code 2, before anything connects.
        f.http.Post();
        FAIL();
    } catch (const EHttpException& e) {
        EXPECT_EQ(e.ErrorCode, 2);
        EXPECT_STREQ(e.what(), "HTTP component has nothing to post");
    }
    f.Reply({{kOk}});
    f.http.URL = "http://www.test/";
    // This starts the request without waiting for it, so the client is busy when Get is called and
    // Get fails with code 1.
    f.http.DoRequestAsync(httpGet);
    try {
        f.http.Get();
        FAIL();
    } catch (const EHttpException& e) {
        EXPECT_EQ(e.ErrorCode, 1);
    }
}

}  // namespace
