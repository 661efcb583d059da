// Starts one of our loopback peers (tests/peers/NAME_peer) as a child
// process, waits for its "READY <port>" line and stops it again. The peer
// ends by itself when its standard input closes, so a crashed test leaves
// nothing running.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class PeerProcess {
public:
    PeerProcess();
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // name is the peer program without suffix, e.g. "echo_peer".
    bool Start(const std::string& name, const std::vector<std::string>& args = {});
    void Stop();
    bool Running() const;
    int Port() const { return port_; }
    const std::string& Error() const { return error_; }

    static std::string PeerProgramPath(const std::string& name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::string error_;
};

}  // namespace testsupport
