#include <gtest/gtest.h>

#include <random>

#include "data/AuxiliaryUnit.h"
#include "data/CodeTable.h"

using namespace orvalink;

// The hash table against the plain first-match scan, over lists with
// repeated, empty and near-equal codes, and texts that are not in them.
TEST(CodeTable, FindsTheFirstEqualEntryLikeTheScan)
{
    std::mt19937 rng(5);
    const char letters[] = {'A', 'B', 'c', '\0', ' ', '\xE9'};
    auto randomCode = [&] {
        std::string code(rng() % 10, 'A');
        for (char& c : code) c = letters[rng() % sizeof letters];
        return code;
    };
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> list(rng() % 300);
        for (std::string& entry : list) entry = randomCode();
        TCodeTable table;
        table.Build(list);
        for (int q = 0; q < 500; ++q) {
            const std::string code = q % 2 && !list.empty() ? list[rng() % list.size()] : randomCode();
            ASSERT_EQ(table.Find(code), FindInList(list, code)) << round << " " << code;
        }
    }
    TCodeTable unbuilt;
    EXPECT_EQ(unbuilt.Find("EGLL"), -1);
}
