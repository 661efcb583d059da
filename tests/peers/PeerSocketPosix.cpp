/*
 * POSIX side of the peer socket and thread layer, built only when _WIN32 is not defined. Sockets
 * are raw descriptors bound to 127.0.0.1. SocketsStart must run first so that writing to a closed
 * peer returns an error instead of raising SIGPIPE. Threads are detached std::thread objects, and
 * TMutex wraps std::mutex behind its pointer to an implementation.
 */
#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "tests/peers/PeerSocket.h"

namespace peers {

bool SocketsStart() {
    signal(SIGPIPE, SIG_IGN);
    return true;
}

static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int Listen(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return -1;
    int on = 1;
    // SO_REUSEADDR lets a fixed port be bound again while earlier connections on it still linger
    // in TIME_WAIT.
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address = Loopback(port);
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(s, 16) != 0) {
        close(s);
        return -1;
    }
    return s;
}

int PortOf(int s) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    return ntohs(address.sin_port);
}

int Accept(int listener) { return accept(listener, nullptr, nullptr); }

int Connect(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return -1;
    sockaddr_in address = Loopback(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(s);
        return -1;
    }
    return s;
}

long Receive(int s, char* buffer, std::size_t size) { return recv(s, buffer, size, 0); }

bool SendAll(int s, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL keeps a send on a reset connection from raising SIGPIPE. A partial send
        // moves data forward and retries the rest.
        ssize_t sent = send(s, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

void Close(int s) {
    if (s >= 0) close(s);
}

void ShutdownWrite(int s) { shutdown(s, SHUT_WR); }

bool SetReceiveTimeout(int s, int ms) {
    timeval tv{};
    // Splits milliseconds into a timeval: 2500 gives 2 seconds and 500000 microseconds.
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) == 0;
}

void Abort(int s) {
    // Linger switched on with a zero timeout makes close send a reset and drop any unsent data.
    linger value{1, 0};
    setsockopt(s, SOL_SOCKET, SO_LINGER, &value, sizeof(value));
    close(s);
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void StartThread(std::function<void()> body) { std::thread(std::move(body)).detach(); }

struct TMutex::TImpl {
    std::mutex mutex;
};
TMutex::TMutex() : impl_(std::make_unique<TImpl>()) {}
TMutex::~TMutex() = default;
void TMutex::Lock() { impl_->mutex.lock(); }
void TMutex::Unlock() { impl_->mutex.unlock(); }

}  // namespace peers
#endif
