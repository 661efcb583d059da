// One ping run of the servers page or the voice page: every target's tries
// over the echo layer, each result shown as it comes, the average after the
// last try, the status texts before and after each echo. A time-out counts
// as "Lost"; any other failure ends the whole run with its text in an error
// box. The abort command stops a run through Stop().
#pragma once

#include <string>
#include <vector>

#include "base/Prompt.h"
#include "data/LoadView.h"
#include "net/Echo.h"
#include "ui/ServersPage.h"

namespace orvalink {

struct TPingTarget {
    int row = 0;        // the panel row the results go to
    std::string host;   // as given to the echo layer
    std::string ident;  // the server's ident; empty for the voice server
};

// Where a run shows its results.
class IPingPanels {
public:
    virtual ~IPingPanels() = default;
    virtual void ShowTry(int row, int tryNumber, const TPingPanel& panel) = 0;
    virtual void ShowAverage(int row, const TPingPanel& panel) = 0;
    // The page's status summary again (after a failure, after each target).
    virtual void ShowSummary() = 0;
};

class TPingRunner {
public:
    TPingRunner(IEcho& echo, ILoadView& view, IPrompt& prompt) : echo_(echo), view_(view), prompt_(prompt) {}

    // Activity 3 from start to end; the caller has cleared the panels.
    void Run(const std::vector<TPingTarget>& targets, const TPingParameters& params, IPingPanels& panels);
    // The abort command: the run stops after the echo under way.
    void Stop() { stop_ = true; }
    bool Running() const { return running_; }
    // Another network activity (or a run) is under way: no run may start.
    bool Busy() const { return running_ || view_.ActivityState() != 0; }

private:
    IEcho& echo_;
    ILoadView& view_;
    IPrompt& prompt_;
    bool stop_ = false;
    bool running_ = false;
};

}  // namespace orvalink
