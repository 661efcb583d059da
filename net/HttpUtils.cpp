/*
 * Splits request URLs into their parts and derives the text an HTTP request needs from them: the
 * Host header, the directory and file name of a path, Basic credentials in base 64 and an
 * If-Modified-Since date. ParseURL resolves "./" and "../" against a base path, or else passes the
 * authority part to SplitAuthority, which fills host, port, user and password. HostHeaderValue
 * then reads the proto and port that ParseURL left. No function keeps state between calls.
 */
#include "net/HttpUtils.h"

#include <cmath>
#include <cstdio>

#include "base/TextUtils.h"
#include "net/NetText.h"

namespace orvalink {
namespace {

// Keeps base up to and including its last '/', so "/a/b.htm" gives "/a/"; a base with no slash
// gives "/".
std::string DirectoryOf(const std::string& base) {
    std::size_t slash = base.rfind('/');
    return slash == std::string::npos ? std::string("/") : base.substr(0, slash + 1);
}

bool IsSchemeText(const std::string& text) {
    for (char c : text) {
        bool ok = c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
        if (!ok) return false;
    }
    return true;
}

// The port is taken from the last ':' only when it comes after the last '@': in "u:pw@host:8080"
// the port is "8080" and the host "host", while in "u:pw@host" the colon belongs to the user info
// and no port is set. The user info splits at its first ':', so a password may itself hold colons.
void SplitAuthority(const std::string& authority, ParsedUrl& out) {
    std::size_t p = authority.rfind(':');
    std::size_t a = authority.rfind('@');
    std::string host = authority;
    if (p != std::string::npos && (a == std::string::npos || p > a)) {
        out.port = authority.substr(p + 1);
        host = a == std::string::npos ? authority.substr(0, p) : authority.substr(a + 1, p - a - 1);
    } else if (a != std::string::npos) {
        host = authority.substr(a + 1);
    }
    out.host = host;
    if (a != std::string::npos) {
        std::string userInfo = authority.substr(0, a);
        std::size_t colon = userInfo.find(':');
        if (colon == std::string::npos) {
            out.user = userInfo;
        } else {
            out.user = userInfo.substr(0, colon);
            out.pass = userInfo.substr(colon + 1);
        }
    }
}

}  // namespace

// The relative "./" and "../" forms return only a path, with proto, host and port left empty.
ParsedUrl ParseURL(const std::string& url, const std::string& base) {
    ParsedUrl out;
    if (url.empty()) return out;
    if (StartsWith(url, "./")) {
        out.path = DirectoryOf(base) + url.substr(2);
        return out;
    }
    // Example with base "/a/b/c.htm" and url "../x": the directory "/a/b/" loses its trailing
    // slash and last segment, giving path "/a/x"; further "../" steps stop at "/".
    if (StartsWith(url, "../")) {
        std::string dir = DirectoryOf(base);
        std::string rest = url;
        while (StartsWith(rest, "../")) {
            rest = rest.substr(3);
            if (dir.size() > 1) dir.pop_back();
            std::size_t slash = dir.rfind('/');
            dir = slash == std::string::npos ? std::string("/") : dir.substr(0, slash + 1);
        }
        out.path = dir + rest;
        return out;
    }
    std::string rest;
    // A "://" counts as a scheme separator only when all text before it passes IsSchemeText.
    std::size_t sep = url.find("://");
    if (sep != std::string::npos && IsSchemeText(url.substr(0, sep))) {
        out.proto = url.substr(0, sep);
        rest = url.substr(sep + 3);
    } else if (StartsWith(url, "//")) {
        out.proto = "http";
        rest = url.substr(2);
    } else if (StartsWith(url, "/")) {
        out.proto = "http";
        out.path = url;
        return out;
    } else if (StartsWithNoCase(url, "http:")) {
        out.proto = "http";
        if (url.compare(5, 2, "//") == 0) {
            rest = url.substr(7);
        } else {
            out.path = url.substr(5);
            return out;
        }
    } else if (StartsWithNoCase(url, "mailto:")) {
        out.proto = "mailto";
        SplitAuthority(url.substr(7), out);
        return out;
    } else {
        if (sep != std::string::npos) out.proto = "http";
        rest = url;
    }
    // The authority ends at the first '/' or '?', so "host?q=1" gives path "?q=1"; with neither,
    // all of rest is authority and the path stays empty.
    std::size_t pathStart = rest.find_first_of("/?");
    std::string authority = rest;
    if (pathStart != std::string::npos) {
        out.path = rest.substr(pathStart);
        authority = rest.substr(0, pathStart);
    }
    SplitAuthority(authority, out);
    return out;
}

// An empty proto counts as http. Example: proto "https" with port "443" gives the host alone,
// while port "8080", or a port that does not parse, gives "host:8080".
std::string HostHeaderValue(const ParsedUrl& url) {
    if (url.port.empty()) return url.host;
    const int standard = LowerCase(url.proto) == "https" ? 443 : 80;
    int port = 0;
    if (TryParseInt(url.port, port) && port == standard) return url.host;
    return url.host + ":" + url.port;
}

// The cut happens before the query, so slashes inside it are ignored: "/a/b.htm?x=/y" gives "/a/";
// with no '/' or ':' the result is empty.
std::string UrlDirectory(const std::string& path) {
    std::size_t end = path.find('?');
    std::string head = path.substr(0, end);
    std::size_t last = head.find_last_of("/:");
    return last == std::string::npos ? std::string() : head.substr(0, last + 1);
}

// Example: "/dir/file.zip?v=2" gives "file.zip"; a path ending in '/' gives "document.htm". Names
// are cut to 255 characters.
std::string BuildDocName(const std::string& docName) {
    std::string name = docName.substr(0, docName.find('?'));
    if (name.empty() || name.back() == '/') return "document.htm";
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.size() > 255) name.resize(255);
    name = name.substr(0, name.find('?'));
    return name.empty() ? std::string("document.htm") : name;
}

// Each 3 input bytes become 4 characters; a last group of one or two bytes is padded with '=', so
// "Ma" gives "TWE=" and "M" gives "TQ==". Bytes are read unsigned so that high bytes do not
// sign-extend into the shifts.
std::string Base64Encode(const std::string& data) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                     static_cast<unsigned char>(data[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    if (i < data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        bool two = i + 1 < data.size();
        if (two) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += two ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string RFC1123Date(double dateTime) {
    static const char days[] = "MonTueWedThuFriSatSun";
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    long long whole = static_cast<long long>(std::floor(dateTime));
    // Day 0 was a Saturday and days lists Monday first, so subtracting 2 puts day 0 at index 5;
    // the added 7 keeps dates before day 0 in range. Day 25569 gives index 3, Thursday.
    int weekday = static_cast<int>(((whole - 2) % 7 + 7) % 7);
    // Civil date from days since 1899-12-30 (day 25569 is 1970-01-01).
    long long z = whole - 25569 + 719468;
    // Days are counted from 1 March of year 0 in 400-year eras of 146097 days, so each leap day
    // falls at the end of a counted year. Tracing 25569: z is 719468, era 4, doe 135080, yoe 369,
    // doy 306 and mp 10, giving day 1, month 1 and year 1969 + 1 = 1970, since January belongs to
    // the March-based year before.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // Rounding a fraction just under a whole day can give 86400000 ms; it is held at the last
    // millisecond so the time never reads 24:00:00.
    long long ms = std::llrint((dateTime - static_cast<double>(whole)) * 86400000.0);
    if (ms >= 86400000) ms = 86399999;
    long long secs = ms / 1000;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.3s, %2.2d %.3s %4.4lld %2.2lld:%2.2lld:%2.2lld", days + weekday * 3, day,
                  months + (month - 1) * 3, year, secs / 3600, secs / 60 % 60, secs % 60);
    return buffer;
}

}  // namespace orvalink
