#include "ui/TeamSpeakQuery.h"

#include "ui/VoicePage.h"

namespace orvalink {

std::string TTeamSpeakQuery::Start(std::int64_t nowMs) {
    lines_ = {"***"};
    step_ = 0;
    timedOut_ = false;
    tooLong_ = false;
    received_ = 0;
    stepStart_ = nowMs;
    return "frd 9014\r\n";
}

void TTeamSpeakQuery::Received(const char* data, std::size_t len) {
    if (step_ < 0 || step_ >= kSteps || tooLong_) return;
    received_ += len;
    if (received_ > kMaxQueryAnswerBytes) {
        tooLong_ = true;
        lines_.clear();
        return;
    }
    AppendTelnetText(lines_, data, len);
}

std::string TTeamSpeakQuery::Poll(std::int64_t nowMs) {
    if (step_ < 0 || Done() || timedOut_ || tooLong_) return {};
    if (!QueryAnswerComplete(lines_)) {
        if (nowMs - stepStart_ >= timeoutMs_) timedOut_ = true;
        return {};
    }
    ++step_;
    stepStart_ = nowMs;
    if (step_ == 1) {
        lines_.clear();  // the greeting is not part of the lists
        return "cl\r\n";
    }
    if (step_ == 2) {
        lines_.emplace_back();
        return "pl\r\n";
    }
    return {};
}

}  // namespace orvalink
