/*
 * Provides a fixed-size byte chunk with separate write and read counts. Write appends at WrCount,
 * Peek exposes the bytes between RdCount and WrCount, and Remove advances RdCount. Once everything
 * written has been read, Remove resets both counts to zero, so the chunk's memory can be filled
 * again from its start.
 */
#include "net/WSockBuf.h"

#include <algorithm>
#include <cstring>

namespace orvalink {

TBuffer::TBuffer(int size) { SetBufSize(size); }

void TBuffer::SetBufSize(int size) {
    // A zero or negative size falls back to 1514, the same as the default.
    if (size <= 0) size = 1514;
    if (size == FBufSize) return;
    std::unique_ptr<char[]> fresh(new char[static_cast<std::size_t>(size)]);
    // Shrinking keeps only the head. Example: with 100 written, 30 read and a new size of 64,
    // WrCount becomes 64 and RdCount stays 30.
    if (WrCount > 0 && Buf) {
        // Keep what was written, as far as it fits.
        WrCount = std::min(WrCount, size);
        RdCount = std::min(RdCount, WrCount);
        std::memcpy(fresh.get(), Buf.get(), static_cast<std::size_t>(WrCount));
    } else {
        WrCount = RdCount = 0;
    }
    Buf = std::move(fresh);
    FBufSize = size;
}

int TBuffer::Write(const void* data, int len) {
    int room = FBufSize - WrCount;
    int count = std::min(std::max(len, 0), room);
    if (count <= 0) return 0;
    std::memcpy(Buf.get() + WrCount, data, static_cast<std::size_t>(count));
    WrCount += count;
    return count;
}

const char* TBuffer::Peek(int& len) const {
    len = WrCount - RdCount;
    if (len <= 0) {
        len = 0;
        return nullptr;
    }
    return Buf.get() + RdCount;
}

void TBuffer::Remove(int n) {
    // Removing more than is pending only drains the chunk. Example: Remove(500) with 40 pending
    // reads those 40, then both counts reset to zero.
    RdCount += std::clamp(n, 0, WrCount - RdCount);
    if (RdCount >= WrCount) WrCount = RdCount = 0;
}

}  // namespace orvalink
