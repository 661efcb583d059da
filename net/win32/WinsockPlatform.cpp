/*
 * Implements the network platform on Winsock 1.1 from wsock32.dll. The library is loaded and
 * started on first use, and each function is looked up by name and cached, so nothing links
 * against it directly. WinsockApi forwards each SocketApi call to its Winsock function, converting
 * SockAddr to and from sockaddr_in and host entries to address lists. Hidden windows route
 * messages at or above WM_USER through one per-thread DeferredMessageQueue to the MessageTarget
 * stored in their extra window slot. Win32Platform joins these in one static instance and adds
 * message pumping and a 64-bit millisecond clock.
 */
#include <winsock2.h>
#include <windows.h>

#include "net/win32/WinsockPlatform.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "net/WSocket.h"
#include "net/win32/DeferredMessages.h"
#include "winui/Guard.h"
#include "winui/MessagePump.h"
#include "winui/Module.h"

namespace orvalink {
namespace {

const char kLibrary[] = "wsock32.dll";

// Process-wide state of the loaded library. Its destructor runs at static destruction: it calls
// WSACleanup only if WSAStartup succeeded, then frees the module.
struct Library {
    HMODULE module = nullptr;
    bool started = false;
    // Addresses already found, keyed by export name.
    std::map<std::string, void*> functions;
    ~Library() {
        if (started) {
            using Cleanup = int(WINAPI*)();
            if (auto cleanup = reinterpret_cast<Cleanup>(reinterpret_cast<void*>(GetProcAddress(module, "WSACleanup")))) cleanup();
        }
        if (module) FreeLibrary(module);
    }
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// Casts a looked-up export to the function type F; the caller must name the right type, because
// nothing checks it.
template <typename F>
F Fn(const char* name) {
    return reinterpret_cast<F>(LoadWinsock(name));
}

}  // namespace

// Loads the library, starts Winsock, then finds the named export; the first two steps happen once
// per process. A null or empty name does only those two and returns null. Each failure throws
// ESocketException. A failed start leaves the library loaded, so the next call tries WSAStartup
// again.
void* LoadWinsock(const char* name) {
    Library& lib = TheLibrary();
    if (!lib.module) {
        lib.module = LoadLibraryA(kLibrary);
        if (!lib.module)
            throw ESocketException(std::string("Unable to load ") + kLibrary + " Error #" +
                                   std::to_string(GetLastError()));
    }
    if (!lib.started) {
        using Startup = int(WINAPI*)(WORD, WSADATA*);
        auto startup = reinterpret_cast<Startup>(reinterpret_cast<void*>(GetProcAddress(lib.module, "WSAStartup")));
        WSADATA data;
        // A missing WSAStartup export is reported as code -1.
        int code = startup ? startup(0x0101, &data) : -1;
        if (code != 0)
            throw ESocketException(std::string(kLibrary) + ": WSAStartup error #" + std::to_string(code));
        lib.started = true;
    }
    if (!name || !*name) return nullptr;
    // Later calls find the address in the cache. A missing export is never cached, so every call
    // for it throws again.
    auto it = lib.functions.find(name);
    if (it != lib.functions.end()) return it->second;
    void* address = reinterpret_cast<void*>(GetProcAddress(lib.module, name));
    if (!address)
        throw ESocketException(std::string("Procedure ") + name + " not found in " + kLibrary + " Error #" +
                               std::to_string(GetLastError()));
    lib.functions[name] = address;
    return address;
}

namespace {

// Port and address are copied as they are, with no byte-order conversion either way.
sockaddr_in ToSockaddr(const SockAddr& a) {
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = a.port;
    sin.sin_addr.s_addr = a.addr;
    return sin;
}

SockAddr FromSockaddr(const sockaddr_in& sin) { return SockAddr{sin.sin_addr.s_addr, sin.sin_port}; }

class WinsockApi : public SocketApi {
public:
    SocketHandle Socket(int family, int type, int protocol) override {
        // INVALID_SOCKET becomes kNoSocket, the value the rest of the program checks.
        SOCKET s = Fn<SOCKET(WINAPI*)(int, int, int)>("socket")(family, type, protocol);
        return s == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(s);
    }
    int Connect(SocketHandle s, const SockAddr& to) override {
        sockaddr_in sin = ToSockaddr(to);
        return Fn<int(WINAPI*)(SOCKET, const sockaddr*, int)>("connect")(
            static_cast<SOCKET>(s), reinterpret_cast<const sockaddr*>(&sin), sizeof(sin));
    }
    int Bind(SocketHandle s, const SockAddr& at) override {
        sockaddr_in sin = ToSockaddr(at);
        return Fn<int(WINAPI*)(SOCKET, const sockaddr*, int)>("bind")(
            static_cast<SOCKET>(s), reinterpret_cast<const sockaddr*>(&sin), sizeof(sin));
    }
    int GetSockName(SocketHandle s, SockAddr& name) override { return NameCall("getsockname", s, name); }
    int GetPeerName(SocketHandle s, SockAddr& name) override { return NameCall("getpeername", s, name); }
    int Listen(SocketHandle s, int backlog) override {
        return Fn<int(WINAPI*)(SOCKET, int)>("listen")(static_cast<SOCKET>(s), backlog);
    }
    SocketHandle Accept(SocketHandle s, SockAddr* from) override {
        sockaddr_in sin{};
        int len = sizeof(sin);
        SOCKET a = Fn<SOCKET(WINAPI*)(SOCKET, sockaddr*, int*)>("accept")(
            static_cast<SOCKET>(s), reinterpret_cast<sockaddr*>(&sin), &len);
        // The peer address is written only when the accept succeeds and from is non-null.
        if (a == INVALID_SOCKET) return kNoSocket;
        if (from) *from = FromSockaddr(sin);
        return static_cast<SocketHandle>(a);
    }
    int Send(SocketHandle s, const void* data, int len, int flags) override {
        return Fn<int(WINAPI*)(SOCKET, const char*, int, int)>("send")(
            static_cast<SOCKET>(s), static_cast<const char*>(data), len, flags);
    }
    int SendTo(SocketHandle s, const void* data, int len, int flags, const SockAddr& to) override {
        sockaddr_in sin = ToSockaddr(to);
        return Fn<int(WINAPI*)(SOCKET, const char*, int, int, const sockaddr*, int)>("sendto")(
            static_cast<SOCKET>(s), static_cast<const char*>(data), len, flags,
            reinterpret_cast<const sockaddr*>(&sin), sizeof(sin));
    }
    int Recv(SocketHandle s, void* buffer, int len, int flags) override {
        return Fn<int(WINAPI*)(SOCKET, char*, int, int)>("recv")(static_cast<SOCKET>(s),
                                                                             static_cast<char*>(buffer), len, flags);
    }
    int RecvFrom(SocketHandle s, void* buffer, int len, int flags, SockAddr* from) override {
        sockaddr_in sin{};
        int sinLen = sizeof(sin);
        int got = Fn<int(WINAPI*)(SOCKET, char*, int, int, sockaddr*, int*)>("recvfrom")(
            static_cast<SOCKET>(s), static_cast<char*>(buffer), len, flags, reinterpret_cast<sockaddr*>(&sin),
            &sinLen);
        // from is filled only on success, and a zero-byte read counts as success.
        if (got >= 0 && from) *from = FromSockaddr(sin);
        return got;
    }
    int CloseSocket(SocketHandle s) override {
        return Fn<int(WINAPI*)(SOCKET)>("closesocket")(static_cast<SOCKET>(s));
    }
    int Shutdown(SocketHandle s, int how) override {
        return Fn<int(WINAPI*)(SOCKET, int)>("shutdown")(static_cast<SOCKET>(s), how);
    }
    int SetOpt(SocketHandle s, int level, int name, const void* value, int len) override {
        return Fn<int(WINAPI*)(SOCKET, int, int, const char*, int)>("setsockopt")(
            static_cast<SOCKET>(s), level, name, static_cast<const char*>(value), len);
    }
    // Asks FIONREAD how many bytes can be read now; count is written whatever the result.
    int Available(SocketHandle s, unsigned long& count) override {
        u_long value = 0;
        int r = Fn<int(WINAPI*)(SOCKET, long, u_long*)>("ioctlsocket")(static_cast<SOCKET>(s),
                                                                                   static_cast<long>(FIONREAD), &value);
        count = value;
        return r;
    }
    // Asks for socket events as window messages. The message must be at or above WM_USER for
    // HiddenWindowProc to pass it on.
    int AsyncSelect(SocketHandle s, std::uintptr_t window, unsigned msg, long events) override {
        return Fn<int(WINAPI*)(SOCKET, HWND, u_int, long)>("WSAAsyncSelect")(
            static_cast<SOCKET>(s), reinterpret_cast<HWND>(window), msg, events);
    }
    // Returns the request handle as an integer, 0 when the request could not be started; the
    // buffer must stay valid until the reply message.
    std::uintptr_t AsyncGetHostByName(std::uintptr_t window, unsigned msg, const std::string& name, char* buffer,
                                      int len) override {
        HANDLE h = Fn<HANDLE(WINAPI*)(HWND, u_int, const char*, char*, int)>("WSAAsyncGetHostByName")(
            reinterpret_cast<HWND>(window), msg, name.c_str(), buffer, len);
        return reinterpret_cast<std::uintptr_t>(h);
    }
    std::uintptr_t AsyncGetHostByAddr(std::uintptr_t window, unsigned msg, std::uint32_t addr, char* buffer,
                                      int len) override {
        // The address is passed as its 4 bytes, as they are stored.
        HANDLE h = Fn<HANDLE(WINAPI*)(HWND, u_int, const char*, int, int, char*, int)>(
            "WSAAsyncGetHostByAddr")(reinterpret_cast<HWND>(window), msg, reinterpret_cast<const char*>(&addr), 4,
                                     AF_INET, buffer, len);
        return reinterpret_cast<std::uintptr_t>(h);
    }
    int CancelAsyncRequest(std::uintptr_t handle) override {
        return Fn<int(WINAPI*)(HANDLE)>("WSACancelAsyncRequest")(reinterpret_cast<HANDLE>(handle));
    }
    // Reads the host entry that an asynchronous lookup wrote into the caller's buffer.
    bool ReadHostEntry(const char* buffer, std::vector<std::uint32_t>& addrs, std::string& name) override {
        return ReadEntry(reinterpret_cast<const hostent*>(buffer), addrs, name);
    }
    bool GetHostByName(const std::string& name, std::vector<std::uint32_t>& addrs, std::string& official) override {
        // The entry belongs to Winsock and is read at once, before another call can reuse it.
        const hostent* entry = Fn<hostent*(WINAPI*)(const char*)>("gethostbyname")(name.c_str());
        return ReadEntry(entry, addrs, official);
    }
    int GetServByName(const std::string& name, const std::string& proto) override {
        const servent* entry =
            Fn<servent*(WINAPI*)(const char*, const char*)>("getservbyname")(name.c_str(), proto.c_str());
        if (!entry) return -1;
        auto port = static_cast<unsigned short>(entry->s_port);
        // Swaps the two bytes of the network-order port into host order: 0x5000 as read gives
        // 0x0050, port 80.
        return ((port & 0xFF) << 8) | (port >> 8);
    }
    int GetProtoByName(const std::string& name) override {
        const protoent* entry = Fn<protoent*(WINAPI*)(const char*)>("getprotobyname")(name.c_str());
        return entry ? entry->p_proto : -1;
    }
    // Each call looks up its function, so these too load and start Winsock if nothing else has.
    int LastError() override { return Fn<int(WINAPI*)()>("WSAGetLastError")(); }
    void SetLastError(int code) override { Fn<void(WINAPI*)(int)>("WSASetLastError")(code); }

private:
    // Shared by getsockname and getpeername, which take the same arguments; name changes only on
    // success.
    int NameCall(const char* function, SocketHandle s, SockAddr& name) {
        sockaddr_in sin{};
        int len = sizeof(sin);
        int r = Fn<int(WINAPI*)(SOCKET, sockaddr*, int*)>(function)(
            static_cast<SOCKET>(s), reinterpret_cast<sockaddr*>(&sin), &len);
        if (r == 0) name = FromSockaddr(sin);
        return r;
    }
    // Clears addrs first, and a null entry returns false. Only 4-byte addresses are collected, so
    // an entry with another length returns true with the name filled and an empty list.
    static bool ReadEntry(const hostent* entry, std::vector<std::uint32_t>& addrs, std::string& name) {
        addrs.clear();
        if (!entry) return false;
        name = entry->h_name ? entry->h_name : "";
        if (entry->h_length == 4 && entry->h_addr_list) {
            for (char** p = entry->h_addr_list; *p; ++p) {
                std::uint32_t a;
                std::memcpy(&a, *p, 4);
                addrs.push_back(a);
            }
        }
        return true;
    }
};

// The target is read from the window's first extra slot when the message is handed out, not when
// it arrived, so a message for a window destroyed or cleared in the meantime is dropped. Guarded
// catches handler exceptions under the name socket window.
void DeliverToTarget(const DeferredMessage& d) {
    auto* target = IsWindow(d.hwnd) ? reinterpret_cast<MessageTarget*>(GetWindowLongPtrA(d.hwnd, 0)) : nullptr;
    if (target) winui::Guarded("socket window", [&] { target->HandleMessage(d.msg, d.wParam, d.lParam); });
}

// One queue for every hidden window of the thread, so the messages of a
// socket and of the client above it stay in the order they were posted.
DeferredMessageQueue& DeferredMessages() {
    // Per thread, since windows and their messages belong to the thread that made them; the queue
    // is built on first use.
    thread_local DeferredMessageQueue queue(&DeliverToTarget);
    return queue;
}

LRESULT CALLBACK HiddenWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only application messages for a window that still has a target are queued; system messages,
    // and anything that arrives after the target was cleared, go to DefWindowProcA. The queue may
    // hand the message out now or later, so 0 is returned either way.
    if (msg >= WM_USER && GetWindowLongPtrA(hwnd, 0)) {
        DeferredMessages().Dispatch({hwnd, msg, wParam, lParam});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Win32HiddenWindow : public HiddenWindow {
public:
    // Registers the class on first use of each name, with one pointer-sized extra slot that holds
    // the target.
    Win32HiddenWindow(MessageTarget& target, const char* className) {
        WNDCLASSA wc{};
        HINSTANCE instance = winui::ModuleInstance();
        if (!GetClassInfoA(instance, className, &wc)) {
            wc = WNDCLASSA{};
            wc.lpfnWndProc = HiddenWindowProc;
            wc.cbWndExtra = sizeof(LONG_PTR);
            wc.hInstance = instance;
            wc.lpszClassName = className;
            RegisterClassA(&wc);
        }
        // A zero-size popup tool window that is never shown and only receives posted messages.
        hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, className, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                                nullptr);
        if (!hwnd_) throw ESocketException("Cannot create a hidden window for TWSocket");
        // Stored only after creation: until then the slot is 0 and HiddenWindowProc passes
        // messages to DefWindowProcA.
        SetWindowLongPtrA(hwnd_, 0, reinterpret_cast<LONG_PTR>(&target));
    }
    // Clearing the slot first keeps any message dispatched during teardown from reaching the
    // target. Discard then drops what the queue still holds for this window before its handle can
    // be reused.
    ~Win32HiddenWindow() override {
        SetWindowLongPtrA(hwnd_, 0, 0);
        DeferredMessages().Discard(hwnd_, 0);
        DestroyWindow(hwnd_);
    }
    std::uintptr_t Handle() const override { return reinterpret_cast<std::uintptr_t>(hwnd_); }
    void Post(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override {
        PostMessageA(hwnd_, msg, wParam, lParam);
    }
    // Removes posted messages of this kind from the thread's queue and from the deferred queue, so
    // none of them reach the target later.
    void DiscardPending(unsigned msg) override {
        MSG m;
        while (PeekMessageA(&m, hwnd_, msg, msg, PM_REMOVE)) {
            // Only WM_QUIT ends the loop early; every message of the filtered kind is dropped.
            if (m.message != WM_QUIT) continue;
            // Handed out whatever the filter: it belongs to the main loop.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        DeferredMessages().Discard(hwnd_, msg);
    }

private:
    HWND hwnd_ = nullptr;
};

class Win32Platform : public NetPlatform {
public:
    // Makes sure Winsock is loaded and started before any call, so a failure throws here as
    // ESocketException.
    SocketApi& Api() override {
        LoadWinsock(nullptr);
        return api_;
    }
    std::unique_ptr<HiddenWindow> CreateHiddenWindow(MessageTarget& target, const char* className) override {
        return std::make_unique<Win32HiddenWindow>(target, className);
    }
    // True while the pump reports Continue; false tells callers to stop waiting.
    bool ProcessMessages() override { return winui::MessagePump::ProcessMessages() == winui::PumpResult::Continue; }
    bool PumpUntil(const std::function<bool()>& done) override {
        return winui::MessagePump::WaitUntil(done) == winui::PumpResult::Continue;
    }
    std::uint64_t NowMs() override {
        // GetTickCount wraps after 49 days; carry the wraps.
        DWORD now = GetTickCount();
        // A smaller reading means the 32-bit count wrapped: lastTick_ 0xFFFFFF00 followed by now
        // 0x100 adds 2^32 and returns 2^32 + 0x100. Two wraps between calls count as one, so it
        // must be called at least once per wrap.
        if (now < lastTick_) high_ += 0x100000000ULL;
        lastTick_ = now;
        return high_ + now;
    }

private:
    WinsockApi api_;
    DWORD lastTick_ = 0;
    std::uint64_t high_ = 0;
};

}  // namespace

// One platform per process, shared by every caller and made on the first call.
NetPlatform& WinsockPlatform() {
    static Win32Platform platform;
    return platform;
}

}  // namespace orvalink
