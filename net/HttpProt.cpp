/*
 * Drives one HTTP/1.0 request at a time over a socket whose events arrive as callbacks. A request
 * resolves the host, connects directly, through a proxy or through SOCKS, and sends the header and
 * any posted stream. It then parses the answer's header line by line and its body, plain or
 * chunked, into RcvdStream and the document callbacks. Each request bumps serial_, and Ready, the
 * done notice and a redirect's reconnect are posted to the hidden window with that serial, so
 * messages left from an earlier request are dropped and user callbacks run after the socket event
 * returns. Failures set failed_ with status 404, and SessionClosed decides on each close whether
 * the answer was whole.
 */
#include "net/HttpProt.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "net/HttpUtils.h"
#include "base/TextUtils.h"
#include "net/NetText.h"

namespace orvalink {
namespace {

bool ParseStatusCode(const std::string& line, int& code) {
    // "HTTP/1.x nnn reason": three digits at characters 10-12.
    if (line.size() < 12) return false;
    code = 0;
    for (int i = 9; i < 12; ++i) {
        char c = line[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        code = code * 10 + (c - '0');
    }
    return line.size() == 12 || line[12] == ' ';
}

}  // namespace

// Routes the socket's connection, data, send and DNS events to this client's handlers. Its SOCKS
// and error events go to the client's own callbacks, with this client as sender. The SOCKS error
// text is also kept, so SessionConnected can report a refusal in the server's words.
THttpCli::THttpCli(NetPlatform& platform) : platform_(platform) {
    socket_ = std::make_unique<TWSocket>(platform_);
    window_ = platform_.CreateHiddenWindow(*this, "HttpCliWindowClass");
    socket_->OnSessionConnected = [this](TCustomWSocket*, std::uint16_t e) { SessionConnected(e); };
    socket_->OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { SessionClosed(e); };
    socket_->OnDataAvailable = [this](TCustomWSocket*, std::uint16_t e) { DataAvailable(e); };
    socket_->OnDataSent = [this](TCustomWSocket*, std::uint16_t e) { DataSent(e); };
    socket_->OnDnsLookupDone = [this](TCustomWSocket*, std::uint16_t e) { DnsLookupDone(e); };
    socket_->OnSocksConnected = [this](TCustomWSocket*, std::uint16_t e) {
        if (OnSocksConnected) OnSocksConnected(this, e);
    };
    socket_->OnSocksError = [this](TCustomWSocket*, int code, const std::string& text) {
        socksErrorText_ = text;
        if (OnSocksError) OnSocksError(this, code, text);
    };
    socket_->OnSocksAuthState = [this](TCustomWSocket*, int s) {
        if (OnSocksAuthState) OnSocksAuthState(this, s);
    };
    socket_->OnError = [this](TCustomWSocket*) {
        if (OnSocketError) OnSocketError(this);
    };
}

// The close and DNS handlers are detached first, so destroying the socket cannot call back into a
// client that is being destroyed.
THttpCli::~THttpCli() {
    socket_->OnSessionClosed = nullptr;
    socket_->OnDnsLookupDone = nullptr;
    socket_.reset();
    window_.reset();
}

void THttpCli::SetMultiThreaded(bool on) {
    multiThreaded_ = on;
    socket_->MultiThreaded = on;
}

void THttpCli::SetSocksLevel(const std::string& v) {
    // Accepts only 4, 5 and 4A in either case, and stores the level in upper case, so "4a" is kept
    // as "4A". Anything else throws and leaves the level unchanged.
    if (v != "4" && v != "5" && v != "4A" && v != "4a") throw ESocketException("Invalid socks level. Must be 4, 4A or 5.");
    socksLevel_ = UpperCase(v);
}

// Socket events and request starts stamp the time here, and DoRequestSync measures its inactivity
// timeout from it.
void THttpCli::Touch() { lastActivity_ = platform_.NowMs(); }

// Fires OnStateChange only on a real change. Entering Ready restores the credentials saved by
// DoRequestAsync, which a URL or a redirect may have replaced. It also snapshots serial, type and
// error for the request just ended, and posts kRequestDone so that OnRequestDone runs later from
// the message loop.
void THttpCli::SetState(HttpState s) {
    if (state_ == s) return;
    state_ = s;
    if (OnStateChange) OnStateChange(this);
    if (s == HttpState::Ready) {
        if (credentialsSaved_) {
            Username = savedUsername_;
            Password = savedPassword_;
            credentialsSaved_ = false;
        }
        // HandleMessage compares the posted serial with doneSerial_. A kRequestDone posted before
        // a later request also reached Ready therefore no longer matches and is dropped.
        doneSerial_ = serial_;
        doneType_ = RequestType;
        doneError_ = RequestDoneError;
        if (window_) window_->Post(httpmsg::kRequestDone, serial_, 0);
    }
}

// Ready is reached through a posted message, so the socket callback in progress returns first. The
// serial in wParam lets HandleMessage ignore the message once another request has started.
void THttpCli::PostSetReady() {
    if (window_) window_->Post(httpmsg::kSetReady, serial_, 0);
}

void THttpCli::HandleMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t) {
    // Nothing may leave a window procedure.
    try {
        // Each message acts only if its serial still matches. kSetReady and kReconnect also do
        // nothing once the request is Ready, for example after an abort.
        switch (msg) {
        case httpmsg::kRequestDone:
            if (wParam == doneSerial_ && OnRequestDone) OnRequestDone(this, doneType_, doneError_);
            break;
        case httpmsg::kSetReady:
            if (wParam == serial_ && state_ != HttpState::Ready) SetState(HttpState::Ready);
            break;
        case httpmsg::kReconnect:
            // kReconnect follows a redirect prepared by LocationChange: it resolves and connects
            // again with the hostname_, port_ and path_ that Relocate left.
            if (wParam == serial_ && state_ != HttpState::Ready) StartRequest();
            break;
        default:
            break;
        }
    } catch (...) {
    }
}

void THttpCli::CloseSocket() {
    // Closes whenever the socket is not fully closed or still holds a handle. Callers detach
    // OnSessionClosed around this call when the close must not reach SessionClosed.
    if (socket_->State() != wsClosed || socket_->Handle() != kNoSocket) socket_->Close();
}

// Resets the per-answer fields before a new request. relocations_ is cleared only here, so
// redirects are counted across the whole chain of one request, and Location starts as the
// requested URL.
void THttpCli::CleanupBeforeRequest() {
    RcvdHeader.clear();
    RequestDoneError = 0;
    DocName.clear();
    StatusCode = 0;
    ReasonPhrase.clear();
    RcvdCount = 0;
    SentCount = 0;
    headerLineCount_ = 0;
    bodyDataCount_ = 0;
    ContentLength = -1;
    ContentType.clear();
    allowedToSend_ = false;
    receivingHeader_ = false;
    locationChangePending_ = false;
    rcvFill_ = 0;
    next_ = nullptr;
    failed_ = false;
    ForgetChunks();
    DocumentTooLarge = false;
    relocations_ = 0;
    Location = URL;
}

void THttpCli::Get() { DoRequestSync(httpGet); }
void THttpCli::Post() { DoRequestSync(httpPost); }
void THttpCli::Head() { DoRequestSync(httpHead); }

// Starts the request, then pumps messages until it is Ready or another request has taken a new
// serial, for example one started from a callback.
void THttpCli::DoRequestSync(THttpRequest kind) {
    DoRequestAsync(kind);
    std::uintptr_t mine = serial_;
    platform_.PumpUntil([&] {
        if (state_ == HttpState::Ready || serial_ != mine) return true;
        // With InactivityTimeoutMs at 30000 and the last event at 1000 ms, a check at 31000 ms
        // aborts with error 10060. AbortWith makes the state Ready, so the pump stops.
        if (InactivityTimeoutMs > 0 && platform_.NowMs() - lastActivity_ >= static_cast<std::uint64_t>(InactivityTimeoutMs))
            AbortWith("Connection timed out", 10060);
        return state_ == HttpState::Ready;
    });
    if (state_ != HttpState::Ready) {
        // The program is closing: give up the request.
        AbortWith("Connection aborted on request", 3);
    }
    // Every failure set by Fail or SessionClosed carries status 404, so it also throws here, with
    // ReasonPhrase as the message.
    if (StatusCode > 399) throw EHttpException(ReasonPhrase, StatusCode);
}

void THttpCli::DoRequestAsync(THttpRequest kind) {
    // A busy client and a POST without a stream both throw before any state changes.
    if (state_ != HttpState::Ready) throw EHttpException("HTTP component is busy", 1);
    if (kind == httpPost && !SendStream) throw EHttpException("HTTP component has nothing to post", 2);

    // The new serial makes messages still queued for the previous request fail their serial
    // checks.
    ++serial_;
    // A connection left open by the previous answer goes first, without
    // reporting its close to this request.
    if (socket_->State() != wsClosed || socket_->Handle() != kNoSocket) {
        socket_->OnSessionClosed = nullptr;
        try {
            socket_->Abort();
        } catch (...) {
        }
    }
    // The normal close handler is attached again before anything of the new request can close the
    // socket.
    socket_->OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { SessionClosed(e); };
    Touch();
    socksErrorText_.clear();
    SetState(HttpState::NotConnected);
    RequestType = kind;
    CleanupBeforeRequest();

    // Credentials are saved so that userinfo in the URL or a redirect applies to this request
    // only; SetState restores them on Ready.
    savedUsername_ = Username;
    savedPassword_ = Password;
    credentialsSaved_ = true;

    ParsedUrl url = ParseURL(URL);
    targetHost_ = HostHeaderValue(url);
    DocName = url.path;
    if (!url.user.empty()) Username = url.user;
    if (!url.pass.empty()) Password = url.pass;
    if (Proxy.empty()) {
        path_ = url.path;
        hostname_ = url.host;
        port_ = url.port.empty() ? std::string("80") : url.port;
    } else {
        path_ = (url.proto.empty() ? std::string("http") : url.proto) + "://" + url.host +
                (url.port.empty() ? std::string() : ":" + url.port) + url.path;
        ParsedUrl proxy = ParseURL(Proxy);
        hostname_ = proxy.host;
        port_ = proxy.port.empty() ? ProxyPort : proxy.port;
    }
    if (path_.empty()) path_ = "/";
    DocName = BuildDocName(DocName);
    StartRequest();
}

// Serves both a new request and each reconnect after a redirect. A lookup that cannot even start
// ends the request at once with status 404, whether it fails by exception or by the socket's error
// text while the state is still DnsLookup.
void THttpCli::StartRequest() {
    dnsResult_.clear();
    SetState(HttpState::DnsLookup);
    Touch();
    socket_->ClearLastErrorText();
    try {
        socket_->SetLocalAddr(LocalAddr);
        socket_->DnsLookup(hostname_);
    } catch (const std::exception& e) {
        StatusCode = 404;
        ReasonPhrase = e.what();
        Connected = false;
        SetState(HttpState::Ready);
        return;
    }
    if (state_ == HttpState::DnsLookup && !socket_->LastErrorText().empty() &&
        socket_->LastErrorText().find("can't start DNS lookup") != std::string::npos) {
        StatusCode = 404;
        ReasonPhrase = socket_->LastErrorText();
        Connected = false;
        SetState(HttpState::Ready);
    }
}

void THttpCli::DnsLookupDone(std::uint16_t error) {
    Touch();
    // Ignored unless a lookup is pending, so a result arriving after an abort does nothing. A
    // failed lookup ends through SessionClosed, which keeps the 404 and the reason set here and
    // posts Ready.
    if (state_ != HttpState::DnsLookup) return;
    if (error != 0) {
        RequestDoneError = error;
        StatusCode = 404;
        ReasonPhrase = "can't resolve hostname to IP address";
        SessionClosed(error);
        return;
    }
    dnsResult_ = socket_->DnsResult();
    SetState(HttpState::DnsLookupDone);
    socket_->SetAddr(dnsResult_);
    socket_->SetLocalAddr(LocalAddr);
    socket_->SetPort(port_);
    socket_->SetProto("tcp");
    socket_->SetSocksServer(socksServer_);
    socket_->SetSocksPort(socksPort_);
    socket_->SetSocksLevel(socksLevel_);
    socket_->SetLastErrorValue(0);
    socket_->ClearLastErrorText();
    socket_->Connect();
    // When Connect did not leave the socket connecting or connected, the reason comes from the
    // error code if there is one, and from the socket's error text otherwise.
    if (socket_->State() != wsConnecting && socket_->State() != wsConnected) {
        int code = socket_->LastError();
        RequestDoneError = static_cast<std::uint16_t>(code);
        StatusCode = 404;
        ReasonPhrase = code != 0 ? "can't connect: " + WSocketErrorDesc(code) + " (Error #" + std::to_string(code) + ")"
                                 : "can't connect: " + socket_->LastErrorText();
        // The close is made with OnSessionClosed detached, and SessionClosed is then called once
        // by hand, so the request ends exactly once with the connect error.
        socket_->OnSessionClosed = nullptr;
        CloseSocket();
        socket_->OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { SessionClosed(e); };
        SessionClosed(static_cast<std::uint16_t>(code));
    }
}

void THttpCli::SessionConnected(std::uint16_t error) {
    Touch();
    // Events that arrive after an abort or after the request ended are ignored.
    if (state_ == HttpState::Aborting || state_ == HttpState::Ready) return;
    // A failed connect only records its reason and sets failed_. The close that follows reaches
    // SessionClosed, which then keeps this reason instead of classifying the close.
    if (error != 0) {
        RequestDoneError = error;
        StatusCode = 404;
        // A SOCKS server's refusal is told in its own words.
        const std::string text = !socksErrorText_.empty() ? socksErrorText_ : WSocketErrorDesc(error);
        ReasonPhrase = text + " (Error #" + std::to_string(error) + ")";
        failed_ = true;
        return;  // the socket closes itself and reports the close
    }
    Connected = true;
    SetState(HttpState::Connected);
    if (OnSessionConnected) OnSessionConnected(this);
    // From here on, each received line goes to GetHeaderLineNext.
    next_ = &THttpCli::GetHeaderLineNext;
    SetState(HttpState::WaitingHeader);
    try {
        switch (RequestType) {
        // A POST sends its header, then the first block of the stream at once. Each later
        // send-complete event sends the next block through DataSent.
        case httpPost:
            SendRequest("POST", "1.0");
            if (OnSendBegin) OnSendBegin(this);
            allowedToSend_ = true;
            DataSent(0);
            break;
        case httpHead:
            SendRequest("HEAD", "1.0");
            break;
        default:
            SendRequest("GET", "1.0");
            break;
        }
    } catch (...) {
        // If building or sending the request throws, the connection is closed, and the exception
        // does not leave the socket event.
        CloseSocket();
        Connected = false;
    }
}

// OnCommand sees each line before it is appended with CRLF. The empty line sent last makes the
// blank line that ends the header.
void THttpCli::SendCommand(std::string line, std::string& out) {
    if (OnCommand) OnCommand(this, line);
    out += line;
    out += "\r\n";
}

// Builds the header as a list so that OnBeforeHeaderSend can change it, then sends it all in a
// single Send.
void THttpCli::SendRequest(const std::string& method, const std::string& version) {
    if (OnRequestHeaderBegin) OnRequestHeaderBegin(this);
    std::vector<std::string> lines;
    lines.push_back(method + " " + path_ + " HTTP/" + version);
    if (!Sender.empty()) lines.push_back("From: " + Sender);
    if (!Accept.empty()) lines.push_back("Accept: " + Accept);
    if (!Reference.empty()) lines.push_back("Referer: " + Reference);
    if (!AcceptLanguage.empty()) lines.push_back("Accept-Language: " + AcceptLanguage);
    if (method == "POST" && !ContentTypePost.empty()) lines.push_back("Content-Type: " + ContentTypePost);
    if (!Agent.empty()) lines.push_back("User-Agent: " + Agent);
    lines.push_back("Host: " + targetHost_);
    if (NoCache) lines.push_back("Pragma: no-cache");
    // The POST length is the stream's size from its start, found by seeking to the end and back to
    // where reading stands. Without a stream the length is 0.
    if (method == "POST") {
        long long size = 0;
        if (SendStream) {
            auto here = SendStream->tellg();
            SendStream->seekg(0, std::ios::end);
            size = static_cast<long long>(SendStream->tellg());
            SendStream->seekg(here);
        }
        lines.push_back("Content-Length: " + std::to_string(size));
    }
    if (ModifiedSince != 0) lines.push_back("If-Modified-Since: " + RFC1123Date(ModifiedSince) + " GMT");
    if (!Username.empty()) lines.push_back("Authorization: Basic " + Base64Encode(Username + ":" + Password));
    if (!Proxy.empty() && !ProxyUsername.empty())
        lines.push_back("Proxy-Authorization: Basic " + Base64Encode(ProxyUsername + ":" + ProxyPassword));
    if (!Cookie.empty()) lines.push_back("Cookie: " + Cookie);
    // A range is sent once. ContentRangeBegin "100" with an empty end gives "Range: bytes=100-",
    // and both are cleared, so the next request asks for the whole document unless the range is
    // set again.
    if (!ContentRangeBegin.empty() || !ContentRangeEnd.empty()) {
        lines.push_back("Range: bytes=" + ContentRangeBegin + "-" + ContentRangeEnd);
        ContentRangeBegin.clear();
        ContentRangeEnd.clear();
    }
    // Cleared so that AcceptRanges reflects only this answer's Accept-Ranges header.
    AcceptRanges.clear();
    if (OnBeforeHeaderSend) OnBeforeHeaderSend(this, method, lines);
    std::string request;
    for (const std::string& line : lines) SendCommand(line, request);
    if (OnRequestHeaderEnd) OnRequestHeaderEnd(this);
    SendCommand(std::string(), request);
    socket_->Send(request.data(), static_cast<int>(request.size()));
}

// Sends the posted stream one block per send-complete event while allowedToSend_ holds. A read
// that returns nothing ends the upload and fires OnSendEnd. SentCount counts only body bytes, not
// the header.
void THttpCli::DataSent(std::uint16_t) {
    Touch();
    if (!allowedToSend_ || !SendStream) return;
    char buffer[8193];
    SendStream->read(buffer, sizeof(buffer));
    int count = static_cast<int>(SendStream->gcount());
    if (count > 0) {
        SentCount += count;
        if (OnSendData) OnSendData(this, buffer, count);
        socket_->Send(buffer, count);
    } else {
        allowedToSend_ = false;
        if (OnSendEnd) OnSendEnd(this);
    }
}

// The first failure wins, and later calls keep its reason. Clearing next_ stops all parsing, and
// the close's SessionClosed sees failed_ and leaves the 404 and the reason as set here.
void THttpCli::Fail(const std::string& reason) {
    if (failed_) return;
    failed_ = true;
    StatusCode = 404;
    ReasonPhrase = reason;
    next_ = nullptr;
    CloseSocket();
}

void THttpCli::DataAvailable(std::uint16_t error) {
    Touch();
    // rcvBuf_ collects up to 8192 bytes not yet handled. A full buffer at this point means an
    // earlier line never ended, which fails the request.
    int room = 8192 - rcvFill_;
    if (room <= 0) {
        Fail("HTTP line too long");
        return;
    }
    // The data is read before deciding whether to use it, so bytes arriving with no request, or
    // after a failure, are taken off the socket and dropped.
    int got = socket_->Receive(rcvBuf_ + rcvFill_, room);
    if (RequestType == httpNone || got <= 0 || failed_) return;
    rcvFill_ += got;
    rcvBuf_[rcvFill_] = '\0';

    // In the body, each read is handed on whole, without looking for line ends.
    if (state_ == HttpState::ReceivingBody) {
        line_.assign(rcvBuf_, static_cast<std::size_t>(rcvFill_));
        rcvFill_ = 0;
        if (next_) (this->*next_)();
        return;
    }
    while (rcvFill_ > 0 && !failed_) {
        // Header lines are split at LF, and a trailing CR is removed. From "HTTP/1.0 200
        // OK\r\nDate" lineEnd is 16: line_ gets the 15 characters before CR, raw gets all 17 with
        // CRLF, and the rest moves to the buffer's start.
        char* lf = static_cast<char*>(std::memchr(rcvBuf_, '\n', static_cast<std::size_t>(rcvFill_)));
        if (!lf) break;
        int lineEnd = static_cast<int>(lf - rcvBuf_);
        int textEnd = lineEnd > 0 && rcvBuf_[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
        line_.assign(rcvBuf_, static_cast<std::size_t>(textEnd));
        std::string raw(rcvBuf_, static_cast<std::size_t>(lineEnd + 1));
        rcvFill_ -= lineEnd + 1;
        std::memmove(rcvBuf_, lf + 1, static_cast<std::size_t>(rcvFill_));
        rcvBuf_[rcvFill_] = '\0';
        if (state_ == HttpState::WaitingHeader) {
            if (!next_) {
                PostSetReady();
                continue;
            }
            // A first line starting with "<HTML>" in any case is an answer with no header. It is
            // passed on with its line end, so the document keeps its exact bytes.
            bool headerless = headerLineCount_ == 0 && UpperCase(line_.substr(0, 6)) == "<HTML>";
            if (headerless) line_ = raw;  // keep the document's own bytes
            (this->*next_)();
            // The rest of the same read after the header ends goes to the body parser at once,
            // instead of waiting for another read.
            if (state_ == HttpState::ReceivingBody && rcvFill_ > 0 && next_) {
                // What followed the header in this read is the first body data.
                line_.assign(rcvBuf_, static_cast<std::size_t>(rcvFill_));
                rcvFill_ = 0;
                (this->*next_)();
            }
            if (state_ != HttpState::WaitingHeader) break;
        } else {
            if (OnDataAvailable) OnDataAvailable(this, error);
        }
    }
    // A full buffer with no line end while the header is still expected fails here, before a later
    // read finds no room.
    if (rcvFill_ >= 8192 && state_ == HttpState::WaitingHeader) Fail("HTTP line too long");
}

// Takes one header line from line_ with its line end removed. The first line must be the status
// line, and the others are name: value pairs, only some of which are acted on. The blank line
// decides whether the answer redirects, has a body, or ends now.
void THttpCli::GetHeaderLineNext() {
    if (headerLineCount_ == 0) {
        receivingHeader_ = true;
        if (OnHeaderBegin) OnHeaderBegin(this);
    }
    ++headerLineCount_;

    if (headerLineCount_ == 1 && UpperCase(line_.substr(0, 6)) == "<HTML>") {
        // No header at all: the answer is the document.
        if (ContentType.empty()) ContentType = "text/html";
        SetState(HttpState::ReceivingBody);
        next_ = &THttpCli::GetBodyLineNext;
        receivingHeader_ = false;
        if (OnHeaderEnd) OnHeaderEnd(this);
        GetBodyLineNext();
        return;
    }
    // A blank first line is not a status line, so it fails rather than ending an empty header.
    if (line_.empty() && headerLineCount_ == 1) {
        Fail("Invalid status line");
        return;
    }
    if (!line_.empty()) {
        RcvdHeader.push_back(line_);
        if (headerLineCount_ == 1) {
            // Only HTTP/1.0 and HTTP/1.1 answers are taken. The reason phrase is everything from
            // index 13, e.g. "OK" from "HTTP/1.1 200 OK".
            if (!StartsWith(line_, "HTTP/1.0") && !StartsWith(line_, "HTTP/1.1")) {
                Fail("Invalid status line");
                return;
            }
            if (!ParseStatusCode(line_, StatusCode)) {
                StatusCode = 0;
                Fail("Invalid status line");
                return;
            }
            ReasonPhrase = line_.size() > 13 ? line_.substr(13) : std::string();
        } else if (StartsWith(line_, "HTTP/1.0") || StartsWith(line_, "HTTP/1.1")) {
            if (ParseStatusCode(line_, StatusCode)) ReasonPhrase = line_.size() > 13 ? line_.substr(13) : std::string();
        } else {
            std::size_t colon = line_.find(':');
            if (colon != std::string::npos) {
                std::string name = LowerCase(line_.substr(0, colon));
                // Header names are compared in lower case, and spaces after the colon are skipped.
                std::size_t v = colon + 1;
                while (v < line_.size() && line_[v] == ' ') ++v;
                std::string value = line_.substr(v);
                // A Location header rewrites the target at once through Relocate. The redirect
                // itself waits for the blank line or for the close.
                if (name == "location") {
                    locationChangePending_ = true;
                    Relocate(value);
                } else if (name == "content-length") {
                    const std::string trimmed = Trim(value);
                    // Only digits make a valid length, so "-1", "12a" or an empty value fails the
                    // request.
                    if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string::npos) {
                        Fail("Invalid Content-Length");
                        return;
                    }
                    // Any number of digits is a length; one past every limit
                    // stays the largest there is, for the size check to refuse.
                    long long length = 0;
                    // Each step saturates: once length is above (LLONG_MAX - 9) / 10 it becomes
                    // LLONG_MAX, so a 25-digit value ends as LLONG_MAX instead of overflowing.
                    for (char c : trimmed)
                        length = length > (LLONG_MAX - 9) / 10 ? LLONG_MAX : length * 10 + (c - '0');
                    // A chunked body's length is the chunks' own.
                    if (!chunked_) ContentLength = length;
                } else if (name == "transfer-encoding" && RequestType != httpHead && StatusCode != 204 &&
                           StatusCode != 304) {
                    // Chunks are decoded; any other coding would be loaded
                    // as data, so such an answer is refused. (An answer to
                    // HEAD, or one not modified or without content, has no
                    // body: it only names the coding.)
                    const std::string coding = LowerCase(Trim(value));
                    // A chunked body is decoded under the document limit, and any Content-Length
                    // seen earlier is dropped. "identity" needs nothing.
                    if (coding == "chunked") {
                        chunked_ = true;
                        chunks_.SetLimit(MaxDocumentBytes);
                        ContentLength = -1;
                    } else if (coding != "identity") {
                        Fail("Unsupported Transfer-Encoding: " + Trim(value));
                        return;
                    }
                } else if (name == "content-range") {
                    // The value is read as "bytes 100-199/1000". The begin starts after the six
                    // characters "bytes " and runs to the dash, giving "100"; the end runs from
                    // the dash to the slash, giving "199".
                    std::size_t dash = value.find('-');
                    std::size_t slash = value.find('/');
                    if (dash != std::string::npos && dash >= 6) {
                        ContentRangeBegin = value.substr(6, dash - 6);
                        if (slash != std::string::npos && slash > dash)
                            ContentRangeEnd = value.substr(dash + 1, slash - dash - 1);
                    }
                } else if (name == "accept-ranges") {
                    AcceptRanges = value;
                } else if (name == "content-type") {
                    ContentType = LowerCase(value);
                } else if (name == "www-authenticate") {
                    // Authentication challenges are collected in the order they arrive.
                    authList_.push_back(value);
                } else if (name == "set-cookie") {
                    // Each Set-Cookie value is handed to OnCookie, with accept starting as true.
                    bool accept = true;
                    if (OnCookie) OnCookie(this, value, accept);
                }
            }
        }
        if (OnHeaderData) OnHeaderData(this);
        return;
    }

    // The blank line ends the header.
    receivingHeader_ = false;
    // A pending redirect closes this connection with the close routed to LocationChange, which
    // prepares the next hop. The counters are reset so the next answer is parsed as a new header.
    if (locationChangePending_) {
        if (OnHeaderEnd) OnHeaderEnd(this);
        rcvFill_ = 0;
        headerLineCount_ = 0;
        bodyDataCount_ = 0;
        next_ = nullptr;
        socket_->OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { LocationChange(e); };
        CloseSocket();
        return;
    }
    // Any length other than 0, including -1 for an unknown length, means a body follows.
    if (ContentLength != 0) {
        // An error page is not read beyond what has arrived anyway.
        if (StatusCode < 400 && StopWhenTooLarge(ContentLength)) return;
        std::string ext;
        std::size_t dot = DocName.rfind('.');
        if (dot != std::string::npos) ext = LowerCase(DocName.substr(dot));
        // A text/html document named with no extension or with ".exe" gets ".htm": "index" becomes
        // "index.htm", and "setup.exe" becomes "setup.htm".
        if ((ext == ".exe" || ext.empty()) && ContentType == "text/html")
            DocName = dot == std::string::npos ? DocName + ".htm" : DocName.substr(0, dot + 1) + "htm";
        SetState(HttpState::ReceivingBody);
        next_ = &THttpCli::GetBodyLineNext;
        if (OnHeaderEnd) OnHeaderEnd(this);
        if (StatusCode >= 400) {
            // Keep what already arrived of the error page, read no further.
            if (rcvFill_ > 0) {
                line_.assign(rcvBuf_, static_cast<std::size_t>(rcvFill_));
                rcvFill_ = 0;
                GetBodyLineNext();
            }
            CloseSocket();
        }
        return;
    }
    // With a zero length the answer is complete. The socket is closed without reporting to
    // SessionClosed, and Ready is posted directly.
    if (OnHeaderEnd) OnHeaderEnd(this);
    next_ = nullptr;
    rcvFill_ = 0;
    // Nothing follows; the connection is not needed any more.
    socket_->OnSessionClosed = nullptr;
    CloseSocket();
    socket_->OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { SessionClosed(e); };
    PostSetReady();
}

bool THttpCli::StopWhenTooLarge(long long length) {
    // A limit of 0 or less means no limit. With MaxDocumentBytes at 1000, a length of 1000 passes,
    // while 1001 sets DocumentTooLarge and fails the request. A return of true tells the caller to
    // stop.
    if (MaxDocumentBytes <= 0 || length <= MaxDocumentBytes) return false;
    DocumentTooLarge = true;
    Fail("Document too large");
    return true;
}

// Takes a block of body bytes from line_, and takes nothing after a failure or after the last
// chunk. A plain body is kept as it came, and a chunked one is decoded first.
void THttpCli::GetBodyLineNext() {
    if (line_.empty() || failed_ || chunkedEnd_) return;
    if (!chunked_) {
        KeepBody(line_);
        return;
    }
    decoded_.clear();
    const TChunkedBody::Result result = chunks_.Feed(line_, decoded_);
    // The bytes decoded from this block are kept before the result is acted on. A failure raised
    // inside KeepBody stops here.
    KeepBody(decoded_);
    if (failed_) return;
    switch (result) {
    case TChunkedBody::Result::Bad: Fail("Invalid chunked encoding"); break;
    // A chunk announced past the limit stops before its bytes come.
    case TChunkedBody::Result::TooLarge: StopWhenTooLarge(RcvdCount + chunks_.Announced()); break;
    // The last chunk ends the request, and any bytes after the trailer are not read.
    case TChunkedBody::Result::End: ChunkedBodyEnd(); break;
    default: break;
    }
}

void THttpCli::KeepBody(const std::string& block) {
    // Empty blocks are skipped, so OnDocBegin fires with the first non-empty block. With a limit
    // of 1000 and 900 bytes kept, a 200-byte block is refused whole, and none of it is written.
    if (block.empty()) return;
    // Checked before anything of the block is kept: a document without end
    // must not fill the disk.
    if (StopWhenTooLarge(RcvdCount + static_cast<long long>(block.size()))) return;
    if (bodyDataCount_ == 0 && OnDocBegin) OnDocBegin(this);
    ++bodyDataCount_;
    // SessionClosed compares RcvdCount with ContentLength to tell a cut-off document.
    RcvdCount += static_cast<long long>(block.size());
    if (RcvdStream) RcvdStream->write(block.data(), static_cast<std::streamsize>(block.size()));
    if (OnDocData) OnDocData(this, block.data(), static_cast<int>(block.size()));
}

void THttpCli::ForgetChunks() {
    chunked_ = false;
    chunkedEnd_ = false;
    // Replacing the decoder drops its half-read line, its counts and its limit, which a later
    // chunked header sets again.
    chunks_ = TChunkedBody();
}

// Marks the body whole before closing, so the SessionClosed(0) called right after finds nothing
// missing. The close itself is kept from reaching SessionClosed, so the request ends once.
void THttpCli::ChunkedBodyEnd() {
    chunkedEnd_ = true;
    next_ = nullptr;
    // Nothing more is read; the close ends the request as a whole answer.
    socket_->OnSessionClosed = nullptr;
    CloseSocket();
    socket_->OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { SessionClosed(e); };
    SessionClosed(0);
}

// Turns a Location value into a new path_ and Location, and for an absolute URL also a new host,
// port and credentials. The connection is made again only through LocationChange.
void THttpCli::Relocate(const std::string& location) {
    // Any "scheme://" makes an absolute URL, whatever the case of the scheme.
    std::size_t sep = location.find("://");
    bool absolute = sep != std::string::npos && sep > 0;
    for (std::size_t i = 0; absolute && i < sep; ++i) {
        char c = location[i];
        absolute = IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
    }
    const std::string value = absolute ? LowerCase(location.substr(0, sep)) + location.substr(sep) : location;
    if (Proxy.empty()) {
        // Without a proxy, "/x" replaces the path on the same host, and a relative "y.htm" is
        // joined to what UrlDirectory gives for the current path. An absolute URL moves host and
        // port, using 80 when it names no port.
        if (StartsWith(value, "/")) {
            path_ = value;
            Location = "http://" + hostname_ + value;
        } else if (!absolute) {
            path_ = UrlDirectory(path_) + value;
            Location = "http://" + hostname_ + path_;
        } else {
            ParsedUrl url = ParseURL(value);
            std::string proto = LowerCase(url.proto);
            if (!url.host.empty()) hostname_ = url.host;
            path_ = url.path;
            port_ = url.port.empty() ? std::string("80") : url.port;
            // Credentials from the URL are taken only when both user and password are present.
            if (!url.user.empty() && !url.pass.empty()) {
                Username = url.user;
                Password = url.pass;
            }
            // Location and the Host header change only when the URL has both a scheme and a host.
            if (!proto.empty() && !url.host.empty()) {
                targetHost_ = HostHeaderValue(url);
                if (path_.empty()) path_ = "/";
                Location = proto + "://" + url.host + path_;
            }
            if (path_.empty()) path_ = "/";
        }
    } else {
        // Through a proxy, path_ stays an absolute URL. A "/x" value is joined to the scheme and
        // host of the current path_, and a full URL keeps its port in the text.
        if (StartsWith(value, "/")) {
            ParsedUrl current = ParseURL(path_);
            Location = (current.proto.empty() ? std::string("http") : current.proto) + "://" + current.host + value;
            path_ = Location;
        } else if (!absolute) {
            path_ = UrlDirectory(path_) + value;
            Location = path_;
        } else {
            ParsedUrl url = ParseURL(value);
            std::string proto = LowerCase(url.proto);
            if (!url.user.empty() && !url.pass.empty()) {
                Username = url.user;
                Password = url.pass;
            }
            if (!proto.empty() && !url.host.empty()) {
                targetHost_ = HostHeaderValue(url);
                Location = proto + "://" + url.host + (url.port.empty() ? std::string() : ":" + url.port) +
                           (url.path.empty() ? std::string("/") : url.path);
                path_ = Location;
            }
        }
    }
}

// Runs once the redirected connection has closed. It first puts the normal close handler back,
// then counts the hop: with MaxRelocations at 5, the sixth redirect of one request fails with "Too
// many relocations".
void THttpCli::LocationChange(std::uint16_t error) {
    socket_->OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { SessionClosed(e); };
    if (state_ == HttpState::Aborting || state_ == HttpState::Ready) return;
    if (++relocations_ > MaxRelocations) {
        locationChangePending_ = false;
        StatusCode = 404;
        ReasonPhrase = "Too many relocations";
        failed_ = true;
        SessionClosed(error);
        return;
    }
    // A fragment is cut from Location before the document name is built from its path.
    std::size_t hash = Location.find('#');
    if (hash != std::string::npos) Location.erase(hash);
    ParsedUrl url = ParseURL(Location);
    DocName = BuildDocName(url.path);
    Connected = false;
    locationChangePending_ = false;
    // A redirected POST continues as GET, so the stream is not sent again.
    if (RequestType == httpPost) RequestType = httpGet;
    if (OnLocationChange) OnLocationChange(this);
    RcvdHeader.clear();
    headerLineCount_ = 0;
    bodyDataCount_ = 0;
    ContentType.clear();
    StatusCode = 0;
    ReasonPhrase.clear();
    ContentLength = -1;
    ForgetChunks();
    RcvdCount = 0;
    // Through a proxy, port_ is set to the proxy's port again.
    if (!Proxy.empty()) {
        ParsedUrl proxy = ParseURL(Proxy);
        port_ = proxy.port.empty() ? ProxyPort : proxy.port;
    }
    // The reconnect is posted with the current serial, so it starts from the message loop and is
    // dropped if the request has meanwhile ended or been replaced.
    if (window_) window_->Post(httpmsg::kReconnect, serial_, 0);
}

// Handles every close, and is called by hand for failures that end without one. The first non-zero
// error is kept as RequestDoneError, and during an abort AbortWith finishes the request itself.
void THttpCli::SessionClosed(std::uint16_t error) {
    Touch();
    if (state_ == HttpState::Ready) return;
    if (error != 0 && RequestDoneError == 0) RequestDoneError = error;
    Connected = false;
    if (state_ == HttpState::Aborting) return;
    if (!failed_) {
        // A request ends successfully only with a whole answer.
        if (receivingHeader_ || (headerLineCount_ == 0 && StatusCode == 0 && state_ >= HttpState::WaitingHeader)) {
            // A Location seen before the close still counts, and the redirect is followed.
            if (locationChangePending_) {
                if (OnHeaderEnd) OnHeaderEnd(this);
                receivingHeader_ = false;
                LocationChange(error);
                return;
            }
            failed_ = true;
            StatusCode = 404;
            ReasonPhrase = headerLineCount_ == 0 ? "Empty reply from server"
                                                 : "Connection closed before end of header";
        } else if (state_ == HttpState::ReceivingBody && StatusCode < 400) {
            if (error != 0) {
                failed_ = true;
                StatusCode = 404;
                ReasonPhrase = WSocketErrorDesc(error) + " (Error #" + std::to_string(error) + ")";
            } else if ((ContentLength >= 0 && RcvdCount < ContentLength) || (chunked_ && !chunkedEnd_)) {
                failed_ = true;
                StatusCode = 404;
                ReasonPhrase = "Connection closed before end of document";
            }
        }
    }
    if (receivingHeader_) {
        receivingHeader_ = false;
        if (OnHeaderEnd) OnHeaderEnd(this);
    } else if (bodyDataCount_ > 0) {
        if (OnDocEnd) OnDocEnd(this);
    }
    // Ready is posted rather than set, so this close event finishes first.
    PostSetReady();
}

// When the client is already Ready, this only closes a leftover connection. Otherwise the state is
// Aborting while the lookup is cancelled and the socket aborted, so the handlers those calls reach
// return at once. The old state is then put back, and SetState(Ready) ends the request as usual
// with the given reason and error.
void THttpCli::AbortWith(const std::string& reason, std::uint16_t doneError) {
    if (state_ == HttpState::Ready) {
        if (socket_->State() != wsClosed) CloseSocket();
        return;
    }
    HttpState old = state_;
    state_ = HttpState::Aborting;
    if (old == HttpState::DnsLookup) {
        try {
            socket_->CancelDnsLookup();
        } catch (...) {
        }
    }
    StatusCode = 404;
    ReasonPhrase = reason;
    RequestDoneError = doneError;
    failed_ = true;
    socket_->OnSessionClosed = nullptr;
    try {
        socket_->Abort();
    } catch (...) {
    }
    socket_->OnSessionClosed = [this](TCustomWSocket*, std::uint16_t e) { SessionClosed(e); };
    Connected = false;
    state_ = old;
    SetState(HttpState::Ready);
}

// An abort on request reports done error 3, the same as a synchronous request given up while the
// program closes.
void THttpCli::Abort() { AbortWith("Connection aborted on request", 3); }

}  // namespace orvalink
