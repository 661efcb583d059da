#include <gtest/gtest.h>

#include "ui/Notifications.h"

namespace orvalink {
namespace {

ListModel Selected(std::initializer_list<std::vector<std::string>> rows) {
    ListModel model;
    for (const auto& texts : rows) model.Add(texts);
    return model;
}

// Two loads in a row: the first reports every open position, the second
// only what changed; observers and unidentified callsigns are never open.
TEST(Notifications, OpenedAndClosedBetweenTwoLoads) {
    TNotificationState state;
    const ListModel first = Selected({{"EDDF_TWR", "119.900", "Jane Doe", "C1", "Frankfurt Tower"},
                                      {"XX_SUP", "", "Sup", "SUP", "Observer"},
                                      {"EDGG_CTR", "", "Ann Bee", "C3", "Langen Radar"}});
    ASSERT_TRUE(CheckSelectedAtcChanges(first, state));
    EXPECT_EQ(state.NotificationLines,
              (std::vector<std::string>{"Frankfurt Tower is open at 119.900 (EDDF_TWR Jane Doe C1)",
                                        "Langen Radar is open  (EDGG_CTR Ann Bee C3)"}));
    EXPECT_FALSE(CheckSelectedAtcChanges(first, state));  // nothing changed

    const ListModel second = Selected({{"EDGG_CTR", "", "Ann Bee", "C3", "Langen Radar"},
                                       {"LFPG_APP", "125.825", "Jean", "C1", "De Gaulle Approach"}});
    ASSERT_TRUE(CheckSelectedAtcChanges(second, state));
    EXPECT_EQ(state.NotificationLines,
              (std::vector<std::string>{"De Gaulle Approach is open at 125.825 (LFPG_APP Jean C1)",
                                        "Frankfurt Tower (EDDF_TWR) has closed"}));
    EXPECT_EQ(state.NotifiedAtcCallsigns, (std::vector<std::string>{"EDGG_CTR", "LFPG_APP"}));
    EXPECT_EQ(PopupOrder({"b (X) has closed", "z is open", "A is open"}),
              (std::vector<std::string>{"A is open", "z is open", "b (X) has closed"}));

    state.ForgetOpenPositions();  // the definitions changed: all reported again
    ASSERT_TRUE(CheckSelectedAtcChanges(second, state));
    EXPECT_EQ(state.NotificationLines.size(), 2u);
}

}  // namespace
}  // namespace orvalink
