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

void TCodeTable::Build(const std::vector<std::string>& list)
{
    list_ = &list;
    std::size_t size = 16;
    while (size < list.size() * 2)
        size *= 2;
    mask_ = size - 1;
    slots_.assign(size, 0);
    hashes_.assign(size, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::uint32_t h = Hash(list[i]);
        for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
            if (slots_[s] == 0) {
                slots_[s] = static_cast<std::uint32_t>(i + 1);
                hashes_[s] = h;
                break;
            }
            if (hashes_[s] == h && list[slots_[s] - 1] == list[i])
                break;  // an earlier equal entry is already there
        }
    }
}

int TCodeTable::Find(std::string_view text) const
{
    if (!list_ || slots_.empty())
        return -1;
    const std::uint32_t h = Hash(text);
    for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
        const std::uint32_t slot = slots_[s];
        if (slot == 0)
            return -1;
        if (hashes_[s] == h && slot - 1 < list_->size() && (*list_)[slot - 1] == text)
            return static_cast<int>(slot - 1);
    }
}

}  // namespace orvalink
