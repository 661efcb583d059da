// Position of the first entry equal to a text in a list of texts, found by
// hashing. The table keeps the slots only (open addressing over the list's
// own strings), so a lookup touches one small array and one list entry; the
// list must outlive the table and stay unchanged while it is used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvalink {

class TCodeTable {
public:
    // Indexes list; the first of equal entries is the one found.
    void Build(const std::vector<std::string>& list);
    // Index of the first entry equal to text (exact), -1 when none.
    int Find(std::string_view text) const;

private:
    static std::uint32_t Hash(std::string_view text);

    const std::vector<std::string>* list_ = nullptr;
    struct Slot {
        std::uint32_t hash;   // of the entry
        std::uint32_t entry;  // list index + 1; 0 is empty
    };
    std::vector<Slot> slots_;  // hash and entry side by side: one cache line per probe
    std::size_t mask_ = 0;
};

}  // namespace orvalink
