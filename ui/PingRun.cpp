/*
 * Runs the pings of a TPingRunner: for each target in order, the given number of tries through the
 * echo layer, with each try's text passed to TPingRun and shown on the panels, and the activity
 * state held at 3 while the loops run. A stop request or a closing view is checked before each
 * target and after each try.
 */
#include "ui/PingRun.h"

#include "base/TextUtils.h"

namespace orvalink {

void TPingRunner::Run(const std::vector<TPingTarget>& targets, const TPingParameters& given, IPingPanels& panels) {
    const TPingParameters params = ClampPingParameters(given);
    stop_ = false;
    running_ = true;
    view_.SetActivityState(3);
    view_.BeginNetworkActivity();
    echo_.SetSize(params.PacketSize);
    echo_.SetTimeout(params.TimeOut);
    TPingRun run(params);
    for (const TPingTarget& target : targets) {
        if (stop_ || view_.Closing()) break;
        run.StartServer();
        echo_.SetAddress(target.host);
        for (int tryNumber = 1; tryNumber <= params.Tries; ++tryNumber) {
            const TEchoResult echo = echo_.SendEcho([&] {
                view_.SetStatusPanel(1, PingSendingText(params.PacketSize, echo_.HostIP(), target.ident, tryNumber));
                view_.ProcessMessages();
            });
            std::string text;
            if (echo.replied) {
                text = IntToStr(echo.roundTrip);
            } else if (echo.errorText != kRequestTimedOut) {
                // An unreachable or unknown host: nothing more to try.
                prompt_.Show(PromptKind::Error, PromptButtons::Ok, echo.errorText);
                // The break below leaves only the tries loop; because stop_ is set here, the outer
                // loop ends at the next target's check.
                stop_ = true;
                panels.ShowSummary();
                break;
            } else {
                text = "Lost";
                view_.SetStatusPanel(1, PingLostText(echo_.HostIP(), target.ident, echo.errorText));
            }
            panels.ShowTry(target.row, tryNumber, run.Result(text));
            view_.ProcessMessages();
            if (tryNumber == params.Tries) {
                panels.ShowAverage(target.row, run.Average());
                panels.ShowSummary();
            }
            if (stop_ || view_.Closing()) break;
        }
    }
    // Every way out of the loops (stop, error, close or last target) reaches this point, so each
    // of them resets the activity and clears running_.
    view_.SetActivityState(0);
    view_.EndNetworkActivity();
    running_ = false;
}

}  // namespace orvalink
