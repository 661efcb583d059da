// Minimal blocking TCP for our loopback test peers, the same on Linux and
// under Wine. Sockets are plain ints; -1 means failure.
#pragma once

#include <cstddef>
#include <string>

#include "tests/peers/PeerThreads.h"

namespace peers {

bool SocketsStart();
int Listen(int port);           // 127.0.0.1; port 0 picks a free one
int PortOf(int socket);
int Accept(int listener);
int Connect(int port);          // to 127.0.0.1
long Receive(int socket, char* buffer, std::size_t size);  // 0 at close, <0 error
bool SendAll(int socket, const char* data, std::size_t size);
inline bool SendAll(int socket, const std::string& text) { return SendAll(socket, text.data(), text.size()); }
void Close(int socket);
void ShutdownWrite(int socket);
// Closes with a reset instead of an orderly close.
void Abort(int socket);
void SleepMs(int ms);
// A Receive that waits longer than ms fails instead of blocking for ever.
bool SetReceiveTimeout(int socket, int ms);

// Announces the peer's port to the test that started it.
void AnnounceReady(int port);
// Starts a watcher that ends the process when standard input closes (the
// test that started us went away or asked us to stop).
void ExitWhenStdinCloses();
// The same on the calling thread: for a peer with nothing left to do but
// stay until it is told to go.
[[noreturn]] void RunUntilStdinCloses();
// Both of the above for a listening socket.
void AnnounceListener(int listener);
// Accepts connections for ever, serving each on a thread of its own.
[[noreturn]] void ServeConnections(int listener, void (*serve)(int socket));

}  // namespace peers
