// One chunk of a socket's send queue. Drained chunks are written from their
// start again, so a queue reuses its memory.
#pragma once

#include <cstddef>
#include <memory>

namespace orvalink {

class TBuffer {
public:
    explicit TBuffer(int size = 1514);

    void SetBufSize(int size);
    int BufSize() const { return FBufSize; }
    // Copies what fits behind the written part; returns the count (0 when full).
    int Write(const void* data, int len);
    // Pending bytes from the read position; nullptr and 0 when none.
    const char* Peek(int& len) const;
    // Marks n bytes as sent; a drained chunk starts over.
    void Remove(int n);
    int Pending() const { return WrCount - RdCount; }
    bool Full() const { return WrCount >= FBufSize; }

private:
    std::unique_ptr<char[]> Buf;
    int FBufSize = 0;
    int WrCount = 0;
    int RdCount = 0;
};

}  // namespace orvalink
