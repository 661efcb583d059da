/*
 * Builds an open-addressing table of list indexes and looks texts up in it by linear probing.
 * Build sizes the slot array to a power of two that is at least 16 and at least twice the list
 * size, so at most half the slots fill and every probe ends at an empty slot. Find matches short
 * texts by their packed bytes and longer ones against the list entry itself.
 */
#include "data/CodeTable.h"

namespace orvalink {

std::uint32_t TCodeTable::Hash(std::string_view text)
{
    // FNV-1a: codes are short, so a simple byte hash is the fastest.
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::uint64_t TCodeTable::Packed(std::string_view text)
{
    if (text.size() > 7)
        return 0;
    // Putting length + 1 in the top byte keeps every packed value nonzero, even for "", and tells
    // "ab" apart from "ab" followed by a NUL byte.
    std::uint64_t packed = static_cast<std::uint64_t>(text.size() + 1) << 56;
    for (std::size_t i = 0; i < text.size(); ++i)
        packed |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return packed;
}

void TCodeTable::Build(const std::vector<std::string>& list)
{
    list_ = &list;
    std::size_t size = 16;
    // With 20 entries, 16 and 32 are both below 40, so the table gets 64 slots and mask 63.
    while (size < list.size() * 2)
        size *= 2;
    mask_ = size - 1;
    slots_.assign(size, Slot{0, 0, 0});
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::uint32_t h = Hash(list[i]);
        for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
            Slot& slot = slots_[s];
            if (slot.entry == 0) {
                slot = Slot{Packed(list[i]), h, static_cast<std::uint32_t>(i + 1)};
                break;
            }
            // A duplicate is never stored, so a lookup always meets the first index.
            if (slot.hash == h && list[slot.entry - 1] == list[i])
                break;  // an earlier equal entry is already there
        }
    }
}

int TCodeTable::Find(std::string_view text) const
{
    if (!list_ || slots_.empty())
        return -1;
    const std::uint32_t h = Hash(text);
    const std::uint64_t packed = Packed(text);
    for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
        const Slot& slot = slots_[s];
        // An empty slot ends the probe chain, and Build always leaves at least half the slots
        // empty, so this is always reached for a missing text.
        if (slot.entry == 0)
            return -1;
        if (slot.hash != h)
            continue;
        if (packed != 0 ? slot.packed == packed
                        : slot.entry - 1 < list_->size() && (*list_)[slot.entry - 1] == text)
            return static_cast<int>(slot.entry - 1);
    }
}

}  // namespace orvalink
