// The query conversation: commands in order, answers in any packets, and a
// time-out when a step never sees "OK".
#include <gtest/gtest.h>

#include "ui/TeamSpeakQuery.h"
#include "ui/VoicePage.h"

namespace {

using namespace orvalink;

// Hands a string to the query as one received packet, the way the socket delivers bytes.
void Feed(TTeamSpeakQuery& q, const std::string& text) { q.Received(text.data(), text.size()); }

// Start sends the first command at once. Each later command goes out from Poll only after the
// previous answer has ended with an OK line.
TEST(TeamSpeakQuery, CommandsInOrderThenTheLists)
{
    TTeamSpeakQuery q(1000);
    EXPECT_EQ(q.Start(0), "frd 9014\r\n");
    EXPECT_EQ(q.Poll(10), "");
    // The OK is split across two packets and counts only once its line break arrives, so Poll at
    // 20 still sends nothing.
    Feed(q, "[TS]\r\nO");
    EXPECT_EQ(q.Poll(20), "");
    Feed(q, "K\r\n");
    EXPECT_EQ(q.Poll(30), "cl\r\n");
    Feed(q, "id\tc\tp\to\tm\tname\r\n1\t0\t0\t0\t0\t\"Lobby\"\r\nOK\r\n");
    // The list command goes out at 900, still within 1000 ms of the step started at 30.
    EXPECT_EQ(q.Poll(900), "pl\r\n");
    Feed(q, "p_id\tc_id\r\n1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tip\t\"Joe\"\r\nOK\r\n");
    EXPECT_EQ(q.Poll(1800), "");
    EXPECT_TRUE(q.Done());
    EXPECT_FALSE(q.TimedOut());
    // The collected lines hold both answers, and the voice page parser turns them into channels
    // with their members.
    const TVoiceChannels parsed = ParseTeamSpeakChannels(q.Lines());
    ASSERT_EQ(parsed.channels.size(), 1u);
    EXPECT_EQ(parsed.channels[0].members, (std::vector<std::string>{"Joe"}));
}

// The greeting came while the connection was still being made, before the
// query started: the first answer is "OK" alone, and the query goes on.
TEST(TeamSpeakQuery, AGreetingBeforeTheStartIsNotWaitedFor)
{
    TTeamSpeakQuery q(1000);
    Feed(q, "[TS]\r\n");
    q.Start(0);
    Feed(q, "OK\r\n");
    EXPECT_EQ(q.Poll(10), "cl\r\n");
    EXPECT_FALSE(q.TimedOut());
}

TEST(TeamSpeakQuery, NoOkEndsAfterTheTimeOut)
{
    TTeamSpeakQuery q(1000);
    q.Start(0);
    Feed(q, "[TS]\r\nOK\r\n");
    // This Poll sends the next command, and its 1000 ms clock starts at 100.
    q.Poll(100);
    Feed(q, "id\r\nnever ends\r\n");
    EXPECT_EQ(q.Poll(1099), "");
    EXPECT_FALSE(q.TimedOut());
    // The time-out is reached at exactly the step's start plus 1000.
    EXPECT_EQ(q.Poll(1100), "");
    EXPECT_TRUE(q.TimedOut());
    EXPECT_FALSE(q.Done());
}

TEST(TeamSpeakQuery, AnErrorLineEndsTheQueryAtOnceWithTheServersText)
{
    // Error lines in either case, ended by CR LF or a bare LF, both end the query.
    for (const std::string answer : {"ERROR, not logged in\r\n", "error, invalid id\n"}) {
        TTeamSpeakQuery q(1000);
        q.Start(0);
        Feed(q, "[TS]\r\nOK\r\n");
        EXPECT_EQ(q.Poll(10), "cl\r\n");
        const std::string line = answer.substr(0, answer.find_first_of("\r\n"));
        // The error is taken only once its line has ended.
        Feed(q, line);  // not a whole line yet
        EXPECT_TRUE(q.ServerError().empty());
        Feed(q, answer.substr(line.size()));
        EXPECT_EQ(q.ServerError(), line);
        EXPECT_TRUE(q.Ended());
        // After an error Poll sends nothing more, and the query is neither done nor timed out.
        EXPECT_EQ(q.Poll(20), "");
        EXPECT_FALSE(q.Done());
        EXPECT_FALSE(q.TimedOut());
    }
}

TEST(TeamSpeakQuery, BareLineFeedAnswersAreReadToo)
{
    TTeamSpeakQuery q(1000);
    q.Start(0);
    Feed(q, "[TS]\nOK\n");
    EXPECT_EQ(q.Poll(10), "cl\r\n");
    Feed(q, "id\tc\tp\to\tm\tname\n1\t0\t0\t0\t0\t\"Lobby\"\nOK\n");
    EXPECT_EQ(q.Poll(20), "pl\r\n");
    Feed(q, "p_id\tc_id\n1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tip\t\"Joe\"\nOK\n");
    EXPECT_EQ(q.Poll(30), "");
    EXPECT_TRUE(q.Done());
    const TVoiceChannels parsed = ParseTeamSpeakChannels(q.Lines());
    ASSERT_EQ(parsed.channels.size(), 1u);
    EXPECT_EQ(parsed.channels[0].members, (std::vector<std::string>{"Joe"}));
}

TEST(TeamSpeakQuery, AnEndlessAnswerEndsTheQuery)
{
    TTeamSpeakQuery q(1000);
    q.Start(0);
    const std::string block(64 * 1024, 'x');
    // Blocks of 64 KiB are fed until more than kMaxQueryAnswerBytes have arrived without a line
    // end.
    for (std::size_t sent = 0; sent <= kMaxQueryAnswerBytes; sent += block.size()) Feed(q, block);
    EXPECT_TRUE(q.TooLong());
    // The held text is dropped once the answer is too long.
    EXPECT_TRUE(q.Lines().empty());
    Feed(q, "\r\nOK\r\n");
    // Even a well-formed OK afterwards does not revive the query.
    EXPECT_EQ(q.Poll(10), "");
    EXPECT_FALSE(q.Done());
}

}  // namespace
