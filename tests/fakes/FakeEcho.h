// An echo layer for tests: answers every echo from a script and records the
// addresses, sizes and time-outs it was given.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "net/Echo.h"

namespace orvalink::fakes {

class FakeEcho : public IEcho {
public:
    std::deque<TEchoResult> answers;  // default: a reply in 10 ms
    std::vector<std::string> addresses;  // the address of every echo sent
    int size = -1, timeout = -1;
    std::string ip = "127.0.0.1";
    // Runs inside an echo, after beforeSend (an abort arriving mid-run).
    std::function<void()> duringEcho;

    void SetAddress(const std::string& host) override { address_ = host; }
    void SetSize(int bytes) override { size = bytes; }
    void SetTimeout(int milliseconds) override { timeout = milliseconds; }
    TEchoResult SendEcho(const std::function<void()>& beforeSend) override {
        addresses.push_back(address_);
        if (beforeSend) beforeSend();
        if (duringEcho) duringEcho();
        if (answers.empty()) return TEchoResult{true, 10, {}};
        TEchoResult next = answers.front();
        answers.pop_front();
        return next;
    }
    std::string HostIP() const override { return ip; }

private:
    std::string address_;
};

}  // namespace orvalink::fakes
