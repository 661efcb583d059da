/*
 * Checks two server-warning helpers. The first builds the explanation shown for the web-page
 * option, and only that option gets any text. The second folds per-server ticks into a byte flag
 * list. If every server would be excluded, the list is reset so all are included again and the
 * call reports false.
 */
#include <gtest/gtest.h>

#include "ui/ServerWarning.h"

namespace orvalink {
namespace {

TEST(ServerWarning, WebPageOptionGetsItsInformation) {
    // The given address goes in brackets on its own line. Lines are separated by bare carriage
    // returns, not CR LF.
    const std::string info = WebPageOptionInfo(kWebPageOption, "http://www.example.net/whoisonline");
    EXPECT_EQ(info,
              "Data will be downloaded from the VATSIM site \"who is online\" web-page\r"
              "(http://www.example.net/whoisonline)\r\r"
              "Note that the flight details window, the flight status icons, the ATC details window\r"
              "and the controllers voice icons will not be displayed");
    // Any other option text gives an empty string, so no information is shown for it.
    EXPECT_EQ(WebPageOptionInfo("Retrieve data from the VATSIM site \"who is online\" web-page ", "x"), "");
    EXPECT_EQ(WebPageOptionInfo("Try a different server:", "x"), "");
}

TEST(ServerWarning, ExcludingEveryServerIncludesThemAllAgain) {
    std::vector<std::uint8_t> excluded(20, 0);
    // A false tick sets that server's flag to 1 and a true tick leaves 0. With at least one server
    // still included, the call returns true.
    EXPECT_TRUE(ApplyServerExclusions({true, false, true}, excluded));
    EXPECT_EQ(excluded[0], 0);
    EXPECT_EQ(excluded[1], 1);
    EXPECT_EQ(excluded[2], 0);
    // All ticks false would exclude every server, so the flags are all cleared and the call
    // returns false.
    EXPECT_FALSE(ApplyServerExclusions({false, false, false}, excluded));
    for (auto flag : excluded) EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace orvalink
