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
    // Texts of up to 7 bytes packed with their length (never 0); 0 for longer
    // ones, which are compared in the list.
    static std::uint64_t Packed(std::string_view text);

    const std::vector<std::string>* list_ = nullptr;
    // Short codes are matched in the slot itself, without reading the list.
    struct Slot {
        std::uint64_t packed;  // Packed(entry)
        std::uint32_t hash;    // of the entry
        std::uint32_t entry;   // list index + 1; 0 is empty
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

}  // namespace orvalink
