/*
 * Exercises the text helpers under the socket layer: URL splitting and relative resolution,
 * document names, Base64, day-count dates, dotted addresses, decimal reading, socket error texts,
 * and port, protocol and host resolution. Resolution runs against the fake platform, whose socket
 * API answers host lookups from its own table, so no real network is used. The last test drives
 * the chunk buffer through its write, peek, remove and resize cycle.
 */
#include <gtest/gtest.h>

#include "net/HttpUtils.h"
#include "net/NetText.h"
#include "net/WSockBuf.h"
#include "net/WSocket.h"
#include "tests/fakes/FakeNet.h"

namespace {

using namespace orvalink;

TEST(ParseURL, SplitsEveryForm) {
    struct Case {
        const char* url;
        const char* base;
        ParsedUrl want;
    };
    // Each want lists proto, user, pass, host, port and path. The scheme is lowercased while host
    // and path keep their case; a URL starting with a slash defaults to http, a bare name has no
    // proto, and a dot-relative path is resolved against the base's directory, with surplus ..
    // steps stopping at the root.
    const Case cases[] = {
        {"http://host/a/b.txt?x=1", "", {"http", "", "", "host", "", "/a/b.txt?x=1"}},
        {"http://user:pw@host:8080/p", "", {"http", "user", "pw", "host", "8080", "/p"}},
        {"http://user@host", "", {"http", "user", "", "host", "", ""}},
        {"http://host?q=1", "", {"http", "", "", "host", "", "?q=1"}},
        {"ftp+x://h/p", "", {"ftp+x", "", "", "h", "", "/p"}},
        {"HTTP://Host/P", "", {"http", "", "", "Host", "", "/P"}},
        {"Http:/x", "", {"http", "", "", "", "", "/x"}},
        {"//host:81/p", "", {"http", "", "", "host", "81", "/p"}},
        {"/only/path", "", {"http", "", "", "", "", "/only/path"}},
        {"mailto:me@there", "", {"mailto", "me", "", "there", "", ""}},
        {"host.example/p", "", {"", "", "", "host.example", "", "/p"}},
        {"./x.txt", "/a/b/c.htm", {"", "", "", "", "", "/a/b/x.txt"}},
        {"../x.txt", "/a/b/c.htm", {"", "", "", "", "", "/a/x.txt"}},
        {"../../../x", "/a/b/c.htm", {"", "", "", "", "", "/x"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        // Only the relative cases pass a non-empty base.
        ParsedUrl got = ParseURL(c.url, c.base);
        EXPECT_EQ(got.proto, c.want.proto) << c.url;
        EXPECT_EQ(got.user, c.want.user) << c.url;
        EXPECT_EQ(got.pass, c.want.pass) << c.url;
        EXPECT_EQ(got.host, c.want.host) << c.url;
        EXPECT_EQ(got.port, c.want.port) << c.url;
        EXPECT_EQ(got.path, c.want.path) << c.url;
    }
}

TEST(HttpUtils, DocNamesDirectoriesBase64AndDates) {
    // An empty path or one ending in a slash gives document.htm; the query is dropped before the
    // last slash is sought, so a slash inside the query is ignored.
    EXPECT_EQ(BuildDocName(""), "document.htm");
    EXPECT_EQ(BuildDocName("/dir/"), "document.htm");
    EXPECT_EQ(BuildDocName("/a/b.txt?x=1"), "b.txt");
    EXPECT_EQ(BuildDocName("/a/b.txt?x=/y"), "b.txt");
    // A 300-character name is cut to 255 characters.
    EXPECT_EQ(BuildDocName("/" + std::string(300, 'n')).size(), 255u);

    // The directory keeps its trailing slash and ignores the query; a string with no slash has an
    // empty directory.
    EXPECT_EQ(UrlDirectory("/a/b/c.htm?x=/y"), "/a/b/");
    EXPECT_EQ(UrlDirectory("http://h"), "http://");
    EXPECT_EQ(UrlDirectory("plain"), "");

    const std::pair<const char*, const char*> base64[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"user:pw", "dXNlcjpwdw=="},
        {"\xff\xfe", "//4="},
    };
    // The cases cover two, one and no padding characters, and bytes above 0x7F, which must encode
    // as unsigned values.
    for (auto [in, out] : base64) EXPECT_EQ(Base64Encode(in), out) << in;

    // Day 0 of the scale is Saturday 30 Dec 1899.
    EXPECT_EQ(RFC1123Date(0), "Sat, 30 Dec 1899 00:00:00");
    // The argument counts days from that start and its fraction is the time of day: .5 gives noon,
    // .75 gives 18:00.
    EXPECT_EQ(RFC1123Date(36526.5), "Sat, 01 Jan 2000 12:00:00");
    EXPECT_EQ(RFC1123Date(46368 + 0.75), "Sat, 12 Dec 2026 18:00:00");
}

TEST(NetText, DottedAddressesAndDecimals) {
    // Blanks around the address are skipped; the parser returns an optional that is empty for a
    // malformed address.
    EXPECT_EQ(DottedText(*ParseDottedAddress(" 10.1.2.3 ")), "10.1.2.3");
    EXPECT_EQ(DottedText(*ParseDottedAddress("255.255.255.255")), "255.255.255.255");
    // Rejected: an empty part, fewer or more than four parts, a part above 255, trailing text, a
    // name and a trailing dot.
    for (const char* bad : {".1.2.3", "1.2.3", "1.2.3.4.5", "1..2.3", "256.1.1.1", "1.2.3.4x", "host", "1.2.3."})
        EXPECT_FALSE(ParseDottedAddress(bad)) << bad;
    // Reading stops at the first non-digit and leading blanks are skipped; text with no leading
    // digit fails, and so does the eleven-digit 99999999999.
    EXPECT_EQ(*ReadDecimal("80abc"), 80);
    EXPECT_EQ(*ReadDecimal("  65536"), 65536);
    EXPECT_FALSE(ReadDecimal("abc"));
    EXPECT_FALSE(ReadDecimal("99999999999"));
}

TEST(NetText, SocketErrorTexts) {
    // Known codes map to fixed texts; any other code gets the generic text.
    EXPECT_EQ(WSocketErrorDesc(0), "No Error");
    EXPECT_EQ(WSocketErrorDesc(10061), "Connection refused");
    EXPECT_EQ(WSocketErrorDesc(11004), "No Data");
    EXPECT_EQ(WSocketErrorDesc(12345), "Not a WinSock error");
}

TEST(WSocketResolve, PortsProtocolsAndHosts) {
    nettest::FakePlatform platform;
    SocketApi& api = platform.api;
    // The fake API resolves this name to the stored value, which is what the host lookup below
    // returns unchanged.
    platform.api.hosts["known.test"] = 0x0401000A;
    EXPECT_EQ(WSocketResolvePort(api, "80abc", "tcp"), 0x5000);  // network order of 80
    // A service name goes through the fake API's service lookup and yields the same port as the
    // number.
    EXPECT_EQ(WSocketResolvePort(api, "http", "tcp"), 0x5000);
    EXPECT_EQ(WSocketResolvePort(api, "65535", "tcp"), 0xFFFF);
    // A number above 65535, an empty string and an unknown service each throw.
    EXPECT_THROW(WSocketResolvePort(api, "65536", "tcp"), ESocketException);
    EXPECT_THROW(WSocketResolvePort(api, "", "tcp"), ESocketException);
    EXPECT_THROW(WSocketResolvePort(api, "nosuch", "tcp"), ESocketException);
    EXPECT_EQ(WSocketResolveProto(api, "tcp"), 6);
    EXPECT_EQ(WSocketResolveProto(api, "17"), 17);
    // A dotted address is parsed without a lookup, so the all-ones address is returned rather than
    // taken for a failure.
    EXPECT_EQ(WSocketResolveHost(api, "255.255.255.255"), 0xFFFFFFFFu);
    EXPECT_EQ(WSocketResolveHost(api, "known.test"), 0x0401000Au);
    try {
        WSocketResolveHost(api, std::string(257, 'a'));
        FAIL();
    } catch (const ESocketException& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid Hostname."), std::string::npos);
    }
    EXPECT_THROW(WSocketResolveHost(api, "unknown.test"), ESocketException);
}

TEST(TBuffer, ChunkWritesPeeksAndReuse) {
    // A 4-byte buffer stores only what fits: 4 of the 6 bytes, then nothing once full.
    TBuffer chunk(4);
    EXPECT_EQ(chunk.Write("abcdef", 6), 4);
    EXPECT_EQ(chunk.Write("x", 1), 0);
    auto pending = [&] {
        int len = 0;
        // Peek gives null when nothing is pending, otherwise the pending bytes with their count in
        // len.
        const char* data = chunk.Peek(len);
        return data ? std::string(data, static_cast<std::size_t>(len)) : std::string("(none)");
    };
    EXPECT_EQ(pending(), "abcd");
    // Remove drops bytes from the front, leaving "d" of "abcd".
    chunk.Remove(3);
    EXPECT_EQ(pending(), "d");
    chunk.Remove(10);  // more than pending: drained, starts over
    EXPECT_EQ(pending(), "(none)");
    EXPECT_EQ(chunk.Write("xyz", 3), 3);
    // Shrinking keeps the leading bytes that still fit.
    chunk.SetBufSize(2);  // keeps what fits
    EXPECT_EQ(pending(), "xy");
    // A size of 0 selects the default of 1514 bytes.
    chunk.SetBufSize(0);
    EXPECT_EQ(chunk.BufSize(), 1514);
}

}  // namespace
