/*
 * Checks the ICMP text helpers: status codes map to fixed texts with a numbered fallback for
 * unknown codes, and the payload and reply buffer sizes are clamped to at most 65500 payload
 * bytes, with negative sizes giving an empty payload.
 */
#include <gtest/gtest.h>

#include "net/IcmpText.h"

namespace {

using namespace orvalink;

TEST(IcmpText, StatusTexts) {
    EXPECT_EQ(IcmpErrorText(0), "No error");
    EXPECT_EQ(IcmpErrorText(11010), "Request timed out");
    EXPECT_EQ(IcmpErrorText(11018), "Bad Destination");
    EXPECT_EQ(IcmpErrorText(11255), "Pending");
    EXPECT_EQ(IcmpErrorText(12345), "ICMP error #12345");
}

TEST(IcmpText, PayloadAndSizes) {
    std::string full = IcmpPayload(56);
    ASSERT_EQ(full.size(), 56u);
    // From offset 45 on the payload is blank, so a 56-byte payload ends in 11 spaces, and a
    // shorter payload is a prefix of the longer one.
    EXPECT_EQ(full.substr(45), std::string(11, ' '));
    EXPECT_EQ(IcmpPayload(10), full.substr(0, 10));
    EXPECT_EQ(IcmpPayload(0), "");
    EXPECT_EQ(IcmpPayload(-5), "");
    EXPECT_EQ(IcmpPayload(70000).size(), 65500u);
    EXPECT_EQ(IcmpReplyBufferSize(56), 28 + 56 + 8);
    EXPECT_EQ(IcmpReplyBufferSize(1000000), 28 + 65500 + 8);
}

}  // namespace
