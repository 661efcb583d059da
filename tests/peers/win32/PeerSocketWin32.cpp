/*
 * Winsock side of the peer helpers, which keeps sockets as plain ints with -1 for any failure and
 * connects only over the loopback address. SocketsStart has to run before any other call here,
 * since Winsock refuses work until WSAStartup has succeeded. A listener made by Listen gives
 * connections through Accept, while Connect dials the same port from the other end. The file also
 * starts detached threads and wraps a critical section as TMutex.
 */
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/peers/PeerSocket.h"

namespace peers {

bool SocketsStart() {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int Listen(int port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) return -1;
    sockaddr_in address = Loopback(port);
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(s, 16) != 0) {
        closesocket(s);
        return -1;
    }
    return static_cast<int>(s);
}

int PortOf(int s) {
    sockaddr_in address{};
    int length = sizeof(address);
    if (getsockname(static_cast<SOCKET>(s), reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    return ntohs(address.sin_port);
}

int Accept(int listener) {
    SOCKET s = accept(static_cast<SOCKET>(listener), nullptr, nullptr);
    return s == INVALID_SOCKET ? -1 : static_cast<int>(s);
}

int Connect(int port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) return -1;
    sockaddr_in address = Loopback(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        closesocket(s);
        return -1;
    }
    return static_cast<int>(s);
}

// Returns recv's count, which is 0 once the peer has shut down its sending side and -1 on an error
// or an expired receive timeout.
long Receive(int s, char* buffer, std::size_t size) {
    return recv(static_cast<SOCKET>(s), buffer, static_cast<int>(size), 0);
}

// send may take only part of the data, so it is called again on the rest until every byte is gone.
bool SendAll(int s, const char* data, std::size_t size) {
    while (size > 0) {
        int sent = send(static_cast<SOCKET>(s), data, static_cast<int>(size), 0);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

void Close(int s) {
    if (s >= 0) closesocket(static_cast<SOCKET>(s));
}

void ShutdownWrite(int s) { shutdown(static_cast<SOCKET>(s), SD_SEND); }

bool SetReceiveTimeout(int s, int ms) {
    DWORD value = static_cast<DWORD>(ms);
    return setsockopt(static_cast<SOCKET>(s), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&value),
                      sizeof(value)) == 0;
}

// Lingering with a zero timeout makes closesocket reset the connection instead of closing it
// gracefully.
void Abort(int s) {
    linger value{1, 0};
    setsockopt(static_cast<SOCKET>(s), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&value),
               sizeof(value));
    closesocket(static_cast<SOCKET>(s));
}

// A negative wait would wrap to a huge DWORD, so it is clamped to 0.
void SleepMs(int ms) { Sleep(static_cast<DWORD>(ms < 0 ? 0 : ms)); }

namespace {

DWORD WINAPI RunThread(void* parameter) {
    std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(parameter));
    (*body)();
    return 0;
}

}  // namespace

// The copy is released only once the thread exists, so RunThread alone deletes it; the handle is
// closed because nothing joins the thread.
void StartThread(std::function<void()> body) {
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    HANDLE thread = CreateThread(nullptr, 0, &RunThread, owned.get(), 0, nullptr);
    if (!thread) {
        std::fprintf(stderr, "peer: CreateThread failed (%lu)\n", GetLastError());
        std::abort();
    }
    owned.release();
    CloseHandle(thread);
}

struct TMutex::TImpl {
    CRITICAL_SECTION section;
};
TMutex::TMutex() : impl_(std::make_unique<TImpl>()) { InitializeCriticalSection(&impl_->section); }
TMutex::~TMutex() { DeleteCriticalSection(&impl_->section); }
void TMutex::Lock() { EnterCriticalSection(&impl_->section); }
void TMutex::Unlock() { LeaveCriticalSection(&impl_->section); }

}  // namespace peers
