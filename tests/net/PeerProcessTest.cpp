/*
 * Starts the echo helper as a separate process, checks that it reports a listening port and sends
 * back a line written to it over a plain socket, and that stopping it, or asking for a helper that
 * does not exist, leaves nothing running.
 */
#include <gtest/gtest.h>

#include "tests/peers/PeerSocket.h"
#include "tests/support/PeerProcess.h"

namespace {

TEST(PeerProcess, StartsEchoPeerTalksAndStops) {
    ASSERT_TRUE(peers::SocketsStart());
    testsupport::PeerProcess peer;
    ASSERT_TRUE(peer.Start("echo_peer")) << peer.Error();
    ASSERT_GT(peer.Port(), 0);

    int s = peers::Connect(peer.Port());
    ASSERT_GE(s, 0);
    ASSERT_TRUE(peers::SendAll(s, std::string("status.txt\r\n")));
    char buffer[64] = {};
    long got = peers::Receive(s, buffer, sizeof(buffer));
    // got is negative on failure, so it is clamped to zero before the string is built.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), "status.txt\r\n");
    peers::Close(s);

    peer.Stop();
    EXPECT_FALSE(peer.Running());
}

TEST(PeerProcess, MissingPeerFailsCleanly) {
    testsupport::PeerProcess peer;
    EXPECT_FALSE(peer.Start("no_such_peer"));
    EXPECT_FALSE(peer.Running());
}

}  // namespace
