// A file layer for WriteWholeFile that fails the ways a full disk does:
// bytes stop after `room`, and the write, the flush or the close says so, or
// (as some C runtimes do) nothing says so at all. In force while it lives.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/FileUtils.h"

namespace testsupport {

class FailingWriteLayer : public orvalink::IFileWriteLayer {
public:
    enum class Fault {
        NoFile,          // the file cannot be made
        ShortWrite,      // the write stops at room and says how far it got
        FailingFlush,    // the write claims everything, the flush tells
        FailingSync,     // the bytes reach the system but not the disk
        FailingClose,    // everything is written, the close reports an error
        SilentlyShort,   // stops at room while every call reports success
    };

    FailingWriteLayer(Fault fault, std::size_t room) : fault_(fault), room_(room) { orvalink::SetFileWriteLayer(this); }
    ~FailingWriteLayer() override { orvalink::SetFileWriteLayer(nullptr); }
    FailingWriteLayer(const FailingWriteLayer&) = delete;
    FailingWriteLayer& operator=(const FailingWriteLayer&) = delete;

    std::FILE* Open(const std::string& path) override
    {
        ++opened;
        return fault_ == Fault::NoFile ? nullptr : std::fopen(path.c_str(), "wb");
    }
    std::size_t Write(std::FILE* f, const char* data, std::size_t size) override
    {
        const std::size_t kept = fault_ == Fault::FailingClose ? size : std::min(size, room_);
        const std::size_t written = std::fwrite(data, 1, kept, f);
        return fault_ == Fault::ShortWrite ? written : size;
    }
    int Flush(std::FILE* f) override
    {
        const int result = std::fflush(f);
        return fault_ == Fault::FailingFlush ? EOF : result;
    }
    int Sync(std::FILE* f) override
    {
        const int result = orvalink::SyncToDisk(f);
        return fault_ == Fault::FailingSync ? -1 : result;
    }
    int Close(std::FILE* f) override
    {
        const int result = std::fclose(f);
        return fault_ == Fault::FailingClose ? EOF : result;
    }

    int opened = 0;

private:
    Fault fault_;
    std::size_t room_;
};

}  // namespace testsupport
