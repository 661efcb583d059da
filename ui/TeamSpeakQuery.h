// The TeamSpeak server-query conversation, apart from the socket: "frd 9014",
// "cl" and "pl", each answered by lines that end with "OK", or refused by an
// "ERROR, ..." line, which ends the query at once. The window feeds it
// received bytes and the time; a step that sees no "OK" within the time-out
// ends the query instead of waiting for the user to press Esc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvalink {

inline constexpr std::int64_t kTeamSpeakQueryTimeoutMs = 15000;
inline constexpr const char* kTeamSpeakTimeoutText = "The TeamSpeak server did not answer in time";
// Far more than any server's lists; a server that sends more is not trusted.
inline constexpr std::size_t kMaxQueryAnswerBytes = 4u << 20;
inline constexpr const char* kTeamSpeakTooLongText = "The TeamSpeak server's answer is too long";

class TTeamSpeakQuery {
public:
    explicit TTeamSpeakQuery(std::int64_t timeoutMs = kTeamSpeakQueryTimeoutMs) : timeoutMs_(timeoutMs) {}

    // The first command to send once connected.
    std::string Start(std::int64_t nowMs);
    void Received(const char* data, std::size_t len);
    // The next command to send when the current answer is complete (empty
    // otherwise, and once the last answer is in).
    std::string Poll(std::int64_t nowMs);

    bool Done() const { return step_ == kSteps; }
    bool TimedOut() const { return timedOut_; }
    // The answers grew past kMaxQueryAnswerBytes; the query has ended.
    bool TooLong() const { return tooLong_; }
    // The server's "ERROR, ..." line that ended the query; empty when none.
    const std::string& ServerError() const { return serverError_; }
    bool Ended() const { return Done() || timedOut_ || tooLong_ || !serverError_.empty(); }
    // The channel and player answers, for the parser.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    // Looks at the lines completed since the last look for an error line.
    void FindServerError();
    static constexpr int kSteps = 3;
    std::int64_t timeoutMs_;
    std::int64_t stepStart_ = 0;
    int step_ = -1;  // -1 not started; 0-2 waiting for the answer to a command
    bool timedOut_ = false;
    bool tooLong_ = false;
    std::size_t received_ = 0;
    std::vector<std::string> lines_;
    bool afterCr_ = false;
    std::size_t checked_ = 0;  // complete lines already looked at for an error
    std::string serverError_;
};

}  // namespace orvalink
