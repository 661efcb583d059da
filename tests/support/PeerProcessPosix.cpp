/*
 * Runs a peer program as a child with pipes for its standard input and output, and takes the port
 * from its first output line, "READY <port>". Start first stops any earlier child. Stop closes the
 * child's input before waiting, so a peer that ends on closed input exits by itself; one still
 * running after about a second is killed.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"

namespace testsupport {

struct PeerProcess::Impl {
    // -1 while no child is tracked; toChild writes to the child's standard input and fromChild
    // reads its standard output.
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
};

PeerProcess::PeerProcess() : impl_(std::make_unique<Impl>()) {}
PeerProcess::~PeerProcess() { Stop(); }

std::string PeerProcess::PeerProgramPath(const std::string& name) {
    return BinaryPath("peers/" + name);
}

bool PeerProcess::Start(const std::string& name, const std::vector<std::string>& args) {
    Stop();
    std::string program = PeerProgramPath(name);
    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    pid_t pid = fork();
    // In the child the pipe ends become standard input and output; if execv fails it exits with
    // 127, so the parent reads end of input and sees no READY line.
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    impl_->pid = pid;
    impl_->toChild = in[1];
    impl_->fromChild = out[0];

    // Read the announcement line, 20 s at most.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{impl_->fromChild, POLLIN, 0};
        // Polls in 100 ms slices so the 20 s deadline is still checked while the peer writes
        // nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(impl_->fromChild, &c, 1) != 1) break;
        if (c == '\n') break;
        line.push_back(c);
    }
    if (line.rfind("READY ", 0) != 0) {
        error_ = "peer " + name + " did not start: '" + line + "'";
        Stop();
        return false;
    }
    port_ = std::atoi(line.c_str() + 6);
    return true;
}

bool PeerProcess::Running() const {
    if (impl_->pid <= 0) return false;
    return waitpid(impl_->pid, nullptr, WNOHANG) == 0;
}

void PeerProcess::Stop() {
    if (impl_->toChild >= 0) close(impl_->toChild);
    if (impl_->pid > 0) {
        // 50 checks 20 ms apart give the peer about one second to exit once its input is closed;
        // after that SIGKILL, and the blocking waitpid reaps it.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(impl_->pid, nullptr, WNOHANG) != 0) {
                impl_->pid = -1;
                break;
            }
            usleep(20000);
        }
        if (impl_->pid > 0) {
            kill(impl_->pid, SIGKILL);
            waitpid(impl_->pid, nullptr, 0);
        }
    }
    if (impl_->fromChild >= 0) close(impl_->fromChild);
    impl_->pid = -1;
    impl_->toChild = impl_->fromChild = -1;
    port_ = 0;
}

}  // namespace testsupport
#endif
