/*
 * Sends one blocking ICMP echo through functions looked up by name in icmp.dll, after starting
 * Winsock from wsock32.dll so host names can be resolved. The constructor loads both libraries and
 * opens the ping handle, and throws TICMPException at the first step that fails; the destructor
 * undoes the steps recorded as done. SetAddress only marks the resolution stale, and the next
 * SendEcho resolves again, builds the payload and reply buffer, fires OnEchoRequest, blocks in
 * IcmpSendEcho for up to Timeout, copies the reply record and fires OnEchoReply. LastError ends as
 * the system error or, when a reply came, the reply's status, and GetErrorText turns it into text.
 */
#include <winsock2.h>
#include <windows.h>

#include "net/win32/Icmp.h"

#include <cstring>
#include <vector>

#include "net/IcmpText.h"
#include "net/NetText.h"
#include "net/win32/WinsockPlatform.h"

namespace orvalink {
namespace {

// Mirrors the IP option block that IcmpSendEcho takes; only Ttl and Flags are filled from the
// object's settings.
struct IpOptionInformation {
    unsigned char Ttl, Tos, Flags, OptionsSize;
    unsigned char* OptionsData;
};

using CreateFn = HANDLE(WINAPI*)();
using CloseFn = BOOL(WINAPI*)(HANDLE);
using SendFn = DWORD(WINAPI*)(HANDLE, DWORD, void*, WORD, IpOptionInformation*, void*, DWORD, DWORD);

// Looks up an exported function by name; null when the module does not export it.
void* Proc(HMODULE module, const char* name) { return reinterpret_cast<void*>(GetProcAddress(module, name)); }

}  // namespace

TICMP::TICMP() {
    using Startup = int(WINAPI*)(WORD, WSADATA*);
    HMODULE ws = LoadLibraryA("wsock32.dll");
    auto startup = ws ? reinterpret_cast<Startup>(Proc(ws, "WSAStartup")) : nullptr;
    WSADATA data;
    // Requests Winsock 1.1; a missing WSAStartup export and a non-zero result are treated alike.
    if (!startup || startup(0x0101, &data) != 0) {
        if (ws) FreeLibrary(ws);
        throw TICMPException("Error initialising Winsock");
    }
    winsockStarted_ = true;
    HMODULE icmp = LoadLibraryA("icmp.dll");
    if (!icmp) throw TICMPException("Unable to register icmp.dll");
    module_ = icmp;
    create_ = Proc(icmp, "IcmpCreateFile");
    close_ = Proc(icmp, "IcmpCloseHandle");
    send_ = Proc(icmp, "IcmpSendEcho");
    if (!create_ || !close_ || !send_) {
        FreeLibrary(icmp);
        throw TICMPException("Error loading dll functions");
    }
    // Every SendEcho passes this handle; INVALID_HANDLE_VALUE means IcmpCreateFile could not open
    // one.
    handle_ = reinterpret_cast<CreateFn>(create_)();
    if (handle_ == INVALID_HANDLE_VALUE) {
        FreeLibrary(icmp);
        throw TICMPException("Unable to get ping handle");
    }
}

// Closes the handle only if it was opened and frees icmp.dll. It calls WSACleanup only when
// WSAStartup succeeded, finding wsock32.dll through the handle of the module already loaded.
TICMP::~TICMP() {
    if (handle_ != INVALID_HANDLE_VALUE) reinterpret_cast<CloseFn>(close_)(handle_);
    if (module_) FreeLibrary(static_cast<HMODULE>(module_));
    if (winsockStarted_) {
        using Cleanup = int(WINAPI*)();
        HMODULE ws = GetModuleHandleA("wsock32.dll");
        if (auto cleanup = ws ? reinterpret_cast<Cleanup>(Proc(ws, "WSACleanup")) : nullptr) cleanup();
    }
}

void TICMP::SetAddress(const std::string& text) {
    // Setting the same text again keeps the earlier resolution, so repeated pings to one host do
    // not look it up again.
    if (text == address_) return;
    address_ = text;
    resolved_ = false;
}

// The size is stored clamped, so Size may return a different value from the one that was set.
void TICMP::SetSize(int size) { size_ = ClampPingSize(size); }

// A dotted address is used as it is and named by its own text. Any other text goes through the
// blocking gethostbyname, which gives the first address and the official name. On failure
// resolved_ stays false and OnDisplay gets text starting with kUnableToResolve, which callers
// match on.
void TICMP::Resolve() {
    if (auto dotted = ParseDottedAddress(address_)) {
        addr_ = *dotted;
        hostName_ = address_;
    } else {
        std::vector<std::uint32_t> addrs;
        std::string official;
        SocketApi& api = WinsockPlatform().Api();
        if (!api.GetHostByName(address_, addrs, official) || addrs.empty()) {
            LastError = api.LastError();
            if (OnDisplay) OnDisplay(kUnableToResolve + address_);
            return;
        }
        addr_ = addrs.front();
        hostName_ = official;
    }
    hostIp_ = DottedText(addr_);
    resolved_ = true;
}

int TICMP::SendEcho() {
    LastError = 0;
    // A failed resolution is tried again on the next echo, because resolved_ stays false.
    if (!resolved_) Resolve();
    if (!resolved_) {
        LastError = 11018;
        if (OnDisplay) OnDisplay("Invalid host address");
        return 0;
    }
    std::string payload = IcmpPayload(size_);
    // The system needs room for the reply record, the echoed data and an
    // ICMP error message.
    std::vector<char> replyBuffer(static_cast<std::size_t>(IcmpReplyBufferSize(size_)), '\0');
    if (OnEchoRequest) OnEchoRequest();
    // TTL and Flags are cut to one byte each; no IP options are sent.
    IpOptionInformation options{static_cast<unsigned char>(TTL), 0, static_cast<unsigned char>(Flags), 0, nullptr};
    DWORD replies = reinterpret_cast<SendFn>(send_)(handle_, addr_, payload.data(), static_cast<WORD>(payload.size()),
                                                    &options, replyBuffer.data(),
                                                    static_cast<DWORD>(replyBuffer.size()), static_cast<DWORD>(Timeout));
    // Read straight after the call so it holds the error of IcmpSendEcho; when a reply came, the
    // reply's own status replaces it below.
    LastError = static_cast<int>(GetLastError());
    if (replies > 0) {
        // The status of the reply itself (0 = success).
        std::memcpy(&reply_, replyBuffer.data(), sizeof(reply_));
        LastError = static_cast<int>(reply_.Status);
    } else {
        // With no reply the record is still copied from the buffer, so Reply never shows an
        // earlier echo's data.
        std::memcpy(&reply_, replyBuffer.data(), sizeof(reply_));
    }
    if (OnEchoReply) OnEchoReply(static_cast<int>(replies));
    // The count of replies IcmpSendEcho reported; 0 means none arrived or the call failed.
    return static_cast<int>(replies);
}

std::string TICMP::GetErrorText() const { return IcmpErrorText(LastError); }

}  // namespace orvalink
