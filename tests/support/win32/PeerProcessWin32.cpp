/*
 * Starts a peer test program from the binaries' peers folder as a child process whose standard
 * input and output are pipes kept in Impl, then waits for its first line, which must read "READY "
 * and a port number. Start calls Stop first, so each call replaces any child still running, and
 * the destructor stops the last one. Stop closes the pipe into the child, gives it two seconds to
 * exit and terminates it otherwise. It then clears every handle and the port, so Stop may run any
 * number of times.
 */
#include <windows.h>

#include <cstdlib>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestPaths.h"

namespace testsupport {

struct PeerProcess::Impl {
    PROCESS_INFORMATION process{};
    HANDLE toChild = nullptr;
    HANDLE fromChild = nullptr;
};

PeerProcess::PeerProcess() : impl_(std::make_unique<Impl>()) {}
PeerProcess::~PeerProcess() { Stop(); }

std::string PeerProcess::PeerProgramPath(const std::string& name) {
    return BinaryPath("peers/" + name + ".exe");
}

bool PeerProcess::Start(const std::string& name, const std::vector<std::string>& args) {
    Stop();
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &impl_->toChild, &inherit, 0)) return false;
    if (!CreatePipe(&impl_->fromChild, &childOut, &inherit, 0)) return false;
    // Only the child's pipe ends are passed on; the ends this process keeps stay out of the child.
    SetHandleInformation(impl_->toChild, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(impl_->fromChild, HANDLE_FLAG_INHERIT, 0);

    std::string command(1, '"');
    command += PeerProgramPath(name);
    command += '"';
    for (const auto& a : args) command += " \"" + a + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    BOOL ok = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &impl_->process);
    // The child has its own copies now; if these stayed open, the read below would never see the
    // pipe end when the child exits.
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!ok) {
        error_ = "cannot start " + command;
        Stop();
        return false;
    }
    std::string line;
    char c;
    DWORD got = 0;
    while (ReadFile(impl_->fromChild, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
        if (c != '\r') line.push_back(c);
    }
    if (line.rfind("READY ", 0) != 0) {
        error_ = "peer " + name + " did not start: '" + line + "'";
        Stop();
        return false;
    }
    // "READY 5123" gives 5123, the number after the six characters of the prefix.
    port_ = std::atoi(line.c_str() + 6);
    return true;
}

bool PeerProcess::Running() const {
    return impl_->process.hProcess &&
           WaitForSingleObject(impl_->process.hProcess, 0) == WAIT_TIMEOUT;
}

void PeerProcess::Stop() {
    if (impl_->toChild) CloseHandle(impl_->toChild);
    if (impl_->process.hProcess) {
        if (WaitForSingleObject(impl_->process.hProcess, 2000) == WAIT_TIMEOUT)
            TerminateProcess(impl_->process.hProcess, 1);
        WaitForSingleObject(impl_->process.hProcess, 5000);
        CloseHandle(impl_->process.hProcess);
        CloseHandle(impl_->process.hThread);
    }
    if (impl_->fromChild) CloseHandle(impl_->fromChild);
    impl_->process = PROCESS_INFORMATION{};
    impl_->toChild = impl_->fromChild = nullptr;
    port_ = 0;
}

}  // namespace testsupport
