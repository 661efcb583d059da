/*
 * Test helpers for plain HTTP over loopback sockets. HttpGetText sends a single HTTP/1.0 GET and
 * returns only the body. LoopbackHttpSource::Get lets one transfer run at a time and hands it to
 * Fetch. Fetch streams the response into a file and reads the status line and Content-Length as
 * they arrive. It calls the progress and onBlock hooks for each block, stops on abort or when
 * maxBytes is exceeded, and deletes the file unless the transfer ends well. With proxyPort set,
 * every request goes to that port with the whole URL as its target.
 */
#include "tests/support/LoopbackHttp.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/FileUtils.h"
#include "tests/peers/PeerSocket.h"

namespace testsupport {

namespace {

// Bounds each receive, so a server that stops sending ends the transfer after 10 seconds instead
// of hanging the test.
constexpr int kReceiveTimeoutMs = 10000;
// A header that grows past 64 KiB without its blank line ends the transfer.
constexpr std::size_t kMaxHeader = 65536;

bool SplitLoopbackUrl(const std::string& url, int& port, std::string& path) {
    std::string rest = url.rfind("http://", 0) == 0 ? url.substr(7) : url;
    const std::size_t slash = rest.find('/');
    const std::string hostPort = rest.substr(0, slash);
    path = slash == std::string::npos ? "/" : rest.substr(slash);
    const std::size_t colon = hostPort.find(':');
    const std::string host = hostPort.substr(0, colon);
    if (host != "127.0.0.1" && host != "localhost") return false;
    port = colon == std::string::npos ? 80 : std::atoi(hostPort.c_str() + colon + 1);
    return port > 0 && port < 65536;
}

// Winsock wants starting once per process; elsewhere this does nothing.
bool StartSockets() {
    static const bool started = peers::SocketsStart();
    return started;
}

}  // namespace

// Empty on a failed connect or when no blank line ends the header; the status is not looked at, so
// an error page's body is returned as it is.
std::string HttpGetText(int port, const std::string& path) {
    const int s = StartSockets() ? peers::Connect(port) : -1;
    if (s < 0) return std::string();
    peers::SetReceiveTimeout(s, kReceiveTimeoutMs);
    std::string response;
    // HTTP/1.0 makes the server close the connection, so the loop reads until Receive returns 0 or
    // fails.
    if (peers::SendAll(s, "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n")) {
        char buffer[8192];
        long got;
        while ((got = peers::Receive(s, buffer, sizeof buffer)) > 0) response.append(buffer, static_cast<std::size_t>(got));
    }
    peers::Close(s);
    const std::size_t end = response.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : response.substr(end + 4);
}

orvalink::HttpGetResult LoopbackHttpSource::Get(const std::string& url, const std::string& filePath,
                                                orvalink::IHttpProgress* progress, std::int64_t maxBytes) {
    // One transfer at a time, as on the program's client.
    if (running_) return {false, 1, orvalink::kBusyReason};
    running_ = true;
    const orvalink::HttpGetResult result = Fetch(url, filePath, progress, maxBytes);
    // running_ is cleared after Fetch returns, whatever it returns.
    running_ = false;
    return result;
}

orvalink::HttpGetResult LoopbackHttpSource::Fetch(const std::string& url, const std::string& filePath,
                                                  orvalink::IHttpProgress* progress, std::int64_t maxBytes) {
    using orvalink::HttpGetResult;
    // Clears any abort left from an earlier transfer.
    aborted_ = false;
    std::FILE* out = orvalink::PutNewEmptyFile(filePath) ? std::fopen(filePath.c_str(), "wb") : nullptr;
    if (!out) return {false, 404, "Cannot create file"};
    int port = 0;
    std::string path;
    // Any break before a clean end of stream leaves this result in place.
    HttpGetResult result{false, 404, "Connection closed"};
    bool routed = true;
    if (proxyPort > 0) {
        port = proxyPort;
        // The proxy gets the whole URL as the request target.
        path = url;
    } else {
        routed = SplitLoopbackUrl(url, port, path);
    }
    const int s = StartSockets() && routed ? peers::Connect(port) : -1;
    if (s < 0) {
        std::fclose(out);
        // The file was already created, so it is removed when no connection is made.
        orvalink::DeleteFileAt(filePath);
        return {false, 404, "Connection refused"};
    }
    peers::SetReceiveTimeout(s, kReceiveTimeoutMs);
    std::string header;
    std::int64_t announced = -1, received = 0;
    bool headerDone = false;
    int status = 0;
    std::string reason;
    bool tooLarge = false;
    // Records the reason for stopping; a maxBytes of 0 or less means no limit, and an unknown
    // length (-1) always fits.
    const auto fits = [&](std::int64_t length) {
        tooLarge = maxBytes > 0 && length > maxBytes;
        return !tooLarge;
    };
    if (peers::SendAll(s, "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n")) {
        char buffer[4096];
        for (;;) {
            const long got = peers::Receive(s, buffer, sizeof buffer);
            if (got < 0) break;  // reset or time-out
            if (got == 0) {
                // Success only when the header was complete and the body length matches
                // Content-Length, if one was given; status 400 and up fails with the server's
                // reason.
                if (headerDone && (announced < 0 || received == announced))
                    result = status >= 400 ? HttpGetResult{false, status, reason} : HttpGetResult{true, status, reason};
                break;
            }
            if (!headerDone) {
                header.append(buffer, static_cast<std::size_t>(got));
                const std::size_t end = header.find("\r\n\r\n");
                if (end == std::string::npos) {
                    if (header.size() > kMaxHeader) break;
                    continue;
                }
                headerDone = true;
                std::vector<std::string> lines;
                for (std::size_t at = 0; at < end;) {
                    // The last header line ends at end itself, since end points at the first
                    // "\r\n" of "\r\n\r\n".
                    const std::size_t eol = header.find("\r\n", at);
                    lines.push_back(header.substr(at, eol - at));
                    at = eol + 2;
                }
                const std::string& first = lines.front();
                const std::size_t sp = first.find(' ');
                // "HTTP/1.0 200 OK" gives status 200 and reason "OK"; a line with no space gives
                // status 0.
                status = sp == std::string::npos ? 0 : std::atoi(first.c_str() + sp + 1);
                const std::size_t sp2 = sp == std::string::npos ? std::string::npos : first.find(' ', sp + 1);
                reason = sp2 == std::string::npos ? std::string() : first.substr(sp2 + 1);
                for (const std::string& line : lines)
                    if (line.size() > 15 && (line.rfind("Content-Length:", 0) == 0 || line.rfind("content-length:", 0) == 0))
                        announced = std::atoll(line.c_str() + 15);
                if (progress) progress->HeaderEnd(lines);
                const std::string body = header.substr(end + 4);
                // Body bytes that came with the header are checked against maxBytes before any
                // byte is written.
                if (!fits(announced) || !fits(static_cast<std::int64_t>(body.size()))) break;
                if (!body.empty()) std::fwrite(body.data(), 1, body.size(), out);
                received = static_cast<std::int64_t>(body.size());
            } else {
                if (!fits(received + got)) break;
                std::fwrite(buffer, 1, static_cast<std::size_t>(got), out);
                received += got;
            }
            if (progress) progress->DocData(received);
            // onBlock runs after each block and before the abort check, so a test can abort in the
            // middle of a transfer.
            if (onBlock) onBlock();
            if (aborted_) {
                result = {false, 404, orvalink::kAbortReason};
                break;
            }
        }
    }
    peers::Close(s);
    std::fclose(out);
    // Too large overrides every other result, and any failure deletes the partly written file
    // after it is closed.
    if (tooLarge) result = {false, 404, orvalink::TooLargeReason(maxBytes)};
    if (!result.ok) orvalink::DeleteFileAt(filePath);
    return result;
}

}  // namespace testsupport
