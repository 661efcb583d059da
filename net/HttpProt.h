// HTTP/1.0 client component: GET, POST and HEAD through an owned TWSocket,
// directly or through a proxy, with Basic authorization and relocation.
// Get blocks its caller but keeps the message loop running.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/HttpChunked.h"
#include "net/WSocket.h"

namespace orvalink {

class EHttpException : public std::runtime_error {
public:
    EHttpException(const std::string& message, int code) : std::runtime_error(message), ErrorCode(code) {}
    int ErrorCode;
};

enum class HttpState : std::uint8_t {
    Ready,
    NotConnected,
    Connected,
    DnsLookup,
    DnsLookupDone,
    WaitingHeader,
    ReceivingBody,
    Aborting
};
enum THttpRequest { httpNone = 0, httpGet = 1, httpPost = 2, httpHead = 3 };

namespace httpmsg {
constexpr unsigned kRequestDone = 1025, kSetReady = 1026, kReconnect = 1027;
}

class THttpCli : public MessageTarget {
public:
    using TNotify = std::function<void(THttpCli*)>;
    using TDocData = std::function<void(THttpCli*, const char*, int)>;

    explicit THttpCli(NetPlatform& platform);
    ~THttpCli() override;
    THttpCli(const THttpCli&) = delete;
    THttpCli& operator=(const THttpCli&) = delete;

    // Published properties.
    std::string LocalAddr = "0.0.0.0";
    std::string Proxy;
    std::string ProxyPort = "80";
    std::string Sender;
    std::string Agent = "Mozilla/3.0 (compatible)";
    std::string Accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    std::string AcceptLanguage;
    std::string Reference;
    std::string Username, Password;
    std::string ProxyUsername, ProxyPassword;
    bool NoCache = false;
    double ModifiedSince = 0;
    std::string Cookie;
    std::string ContentTypePost = "application/x-www-form-urlencoded";
    std::string ContentRangeBegin, ContentRangeEnd;
    std::string AcceptRanges;
    bool MultiThreaded() const { return multiThreaded_; }
    void SetMultiThreaded(bool on);
    // A request with no data from the server for this long fails.
    int InactivityTimeoutMs = 120000;
    // Most relocations followed for one request.
    int MaxRelocations = 10;
    // A body announced or received longer than this ends the request with
    // DocumentTooLarge set and nothing more written (0: no limit).
    long long MaxDocumentBytes = 0;

    // SOCKS pass-through to the owned socket.
    // The socket forgets them at every close; the client keeps them and
    // hands them over before each connect.
    void SetSocksServer(const std::string& v) { socksServer_ = v; }
    std::string SocksServer() const { return socksServer_; }
    void SetSocksPort(const std::string& v) { socksPort_ = v; }
    std::string SocksPort() const { return socksPort_; }
    void SetSocksLevel(const std::string& v);
    std::string SocksLevel() const { return socksLevel_; }
    void SetSocksUsercode(const std::string& v) { socket_->SocksUsercode = v; }
    void SetSocksPassword(const std::string& v) { socket_->SocksPassword = v; }
    void SetSocksAuthentication(bool usercode) { socket_->SocksAuthenticateUsercode = usercode; }

    // Run-time properties.
    std::string URL;
    std::ostream* RcvdStream = nullptr;
    std::istream* SendStream = nullptr;
    int StatusCode = 0;
    std::string ReasonPhrase;
    std::vector<std::string> RcvdHeader;
    long long RcvdCount = 0;
    long long SentCount = 0;
    long long ContentLength = -1;
    std::string ContentType;
    std::string DocName;
    std::string Location;
    HttpState State() const { return state_; }
    THttpRequest RequestType = httpNone;
    std::uint16_t RequestDoneError = 0;
    bool Connected = false;
    // The last request stopped at MaxDocumentBytes.
    bool DocumentTooLarge = false;
    TWSocket& Socket() { return *socket_; }

    // Events.
    TNotify OnTrace, OnSessionConnected, OnHeaderData, OnHeaderBegin, OnHeaderEnd, OnRequestHeaderBegin,
        OnRequestHeaderEnd, OnDocBegin, OnDocEnd, OnSendBegin, OnSendEnd, OnStateChange, OnLocationChange;
    std::function<void(THttpCli*, std::string&)> OnCommand;
    TDocData OnDocData, OnSendData;
    std::function<void(THttpCli*, const std::string&, bool&)> OnCookie;
    std::function<void(THttpCli*, THttpRequest, std::uint16_t)> OnRequestDone;
    std::function<void(THttpCli*, const std::string&, std::vector<std::string>&)> OnBeforeHeaderSend;
    std::function<void(THttpCli*, std::uint16_t)> OnSocksConnected, OnDataAvailable;
    std::function<void(THttpCli*, int)> OnSocksAuthState;
    std::function<void(THttpCli*, int, const std::string&)> OnSocksError;
    TNotify OnSocketError;

    void Get();
    void Post();
    void Head();
    void Abort();
    // Starts a request and returns at once; the end is reported by
    // OnRequestDone.
    void DoRequestAsync(THttpRequest kind);

    void HandleMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    using LineHandler = void (THttpCli::*)();

    void DoRequestSync(THttpRequest kind);
    void CleanupBeforeRequest();
    void StartRequest();
    void CloseSocket();
    void SetState(HttpState s);
    void PostSetReady();
    void Fail(const std::string& reason);
    void AbortWith(const std::string& reason, std::uint16_t doneError);

    void DnsLookupDone(std::uint16_t error);
    void SessionConnected(std::uint16_t error);
    void SessionClosed(std::uint16_t error);
    void LocationChange(std::uint16_t error);
    void DataSent(std::uint16_t error);
    void DataAvailable(std::uint16_t error);
    void SendRequest(const std::string& method, const std::string& version);
    void SendCommand(std::string line, std::string& out);
    void GetHeaderLineNext();
    void GetBodyLineNext();
    // Keeps one block of the document (after any chunk framing is taken off).
    void KeepBody(const std::string& block);
    // The last chunk is through: the document is whole.
    void ChunkedBodyEnd();
    // A new answer (the request's or a relocation's) starts unchunked.
    void ForgetChunks();
    void Relocate(const std::string& value);
    // Stops the request when a body of length bytes passes MaxDocumentBytes.
    bool StopWhenTooLarge(long long length);
    void Touch();

    NetPlatform& platform_;
    std::unique_ptr<TWSocket> socket_;
    std::unique_ptr<HiddenWindow> window_;
    HttpState state_ = HttpState::Ready;
    bool multiThreaded_ = false;

    std::string hostname_, targetHost_, port_, path_, dnsResult_;
    char rcvBuf_[8193] = {};
    int rcvFill_ = 0;
    std::string line_;
    int headerLineCount_ = 0, bodyDataCount_ = 0;
    bool receivingHeader_ = false, locationChangePending_ = false, allowedToSend_ = false;
    // The answer's body comes in chunks; chunkedEnd_ once the last is through.
    bool chunked_ = false, chunkedEnd_ = false;
    TChunkedBody chunks_;
    std::string decoded_;
    LineHandler next_ = nullptr;
    std::vector<std::string> authList_;

    // Each request gets a new serial; posted messages carry it, so that
    // messages of an earlier or aborted request never act on the next one.
    std::uintptr_t serial_ = 0;
    std::uintptr_t doneSerial_ = 0;
    THttpRequest doneType_ = httpNone;
    std::uint16_t doneError_ = 0;
    bool failed_ = false;
    std::string socksErrorText_;
    std::string socksServer_, socksPort_, socksLevel_ = "5";
    int relocations_ = 0;
    std::uint64_t lastActivity_ = 0;
    // Credentials given in a URL apply to that request only.
    std::string savedUsername_, savedPassword_;
    bool credentialsSaved_ = false;
};

}  // namespace orvalink
