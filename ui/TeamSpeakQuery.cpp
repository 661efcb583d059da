#include "ui/TeamSpeakQuery.h"

#include "base/TextUtils.h"
#include "ui/VoicePage.h"

namespace orvalink {

namespace {

constexpr std::size_t kMaxServerErrorChars = 200;

}  // namespace

std::string TTeamSpeakQuery::Start(std::int64_t nowMs) {
    // The marker is a line of its own: a server that greets before the query
    // starts (a fast server, a busy machine) sends "OK" as the first text,
    // which must not run on to the marker.
    lines_ = {"***", ""};
    step_ = 0;
    timedOut_ = false;
    tooLong_ = false;
    received_ = 0;
    afterCr_ = false;
    checked_ = 0;
    serverError_.clear();
    stepStart_ = nowMs;
    return "frd 9014\r\n";
}

void TTeamSpeakQuery::Received(const char* data, std::size_t len) {
    if (step_ < 0 || Ended()) return;
    received_ += len;
    if (received_ > kMaxQueryAnswerBytes) {
        tooLong_ = true;
        lines_.clear();
        return;
    }
    AppendTelnetText(lines_, data, len, afterCr_);
    FindServerError();
}

void TTeamSpeakQuery::FindServerError() {
    // The last line is still being received; every one before it is whole.
    for (; checked_ + 1 < lines_.size(); ++checked_) {
        const std::string line = Trim(lines_[checked_]);
        if (line.size() >= 5 && SameText(std::string_view(line).substr(0, 5), "ERROR")) {
            // Shown in a message box: a sentence, not a page.
            serverError_ = line.substr(0, kMaxServerErrorChars);
            return;
        }
    }
}

std::string TTeamSpeakQuery::Poll(std::int64_t nowMs) {
    if (step_ < 0 || Ended()) return {};
    if (!QueryAnswerComplete(lines_)) {
        if (nowMs - stepStart_ >= timeoutMs_) timedOut_ = true;
        return {};
    }
    ++step_;
    stepStart_ = nowMs;
    if (step_ == 1) {
        lines_.clear();  // the greeting is not part of the lists
        checked_ = 0;
        return "cl\r\n";
    }
    if (step_ == 2) {
        lines_.emplace_back();
        return "pl\r\n";
    }
    return {};
}

}  // namespace orvalink
