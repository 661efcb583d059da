// A file layer for WriteWholeFile with a virus scanner in it: the system's
// own file steps, and another program (holder_peer) that opens each new
// file letting nobody else in the moment the writer closes it, and holds it
// for a while. In force while it lives.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "base/FileUtils.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/win32/RealInput.h"

namespace testsupport {

class ScannedWriteLayer : public orvalink::IFileWriteLayer {
public:
    ScannedWriteLayer() { orvalink::SetFileWriteLayer(this); }
    ~ScannedWriteLayer() override { orvalink::SetFileWriteLayer(nullptr); }
    ScannedWriteLayer(const ScannedWriteLayer&) = delete;
    ScannedWriteLayer& operator=(const ScannedWriteLayer&) = delete;

    std::FILE* Open(const std::string& path) override
    {
        path_ = path;
        return Prepare(path) ? orvalink::OpenNewFile(path) : nullptr;
    }
    std::size_t Write(std::FILE* f, const char* data, std::size_t size) override { return std::fwrite(data, 1, size, f); }
    int Flush(std::FILE* f) override { return std::fflush(f); }
    int Sync(std::FILE* f) override { return orvalink::SyncToDisk(f); }
    int Close(std::FILE* f) override
    {
        const int result = std::fclose(f);
        Scan(path_);
        return result;
    }

protected:
    // Before the new file is made: false fails the making.
    virtual bool Prepare(const std::string&) { return true; }
    virtual void Scan(const std::string& path) = 0;

private:
    std::string path_;
};

// The scanner is another program holding the new file for ms with no
// sharing at all; only the new files of the file `only` names, when given.
class ExclusivelyScannedWriteLayer : public ScannedWriteLayer {
public:
    explicit ExclusivelyScannedWriteLayer(int ms, std::string only = std::string()) : ms_(ms), only_(std::move(only)) {}
    ~ExclusivelyScannedWriteLayer() override
    {
        if (go_) CloseHandle(go_);
        if (held_) CloseHandle(held_);
    }

    PeerProcess scanner;
    bool scannerHeld = false;

private:
    bool Prepare(const std::string& path) override
    {
        scanning_ = only_.empty() || path.compare(0, only_.size(), only_) == 0;
        if (!scanning_) return true;
        if (go_) CloseHandle(go_);
        if (held_) CloseHandle(held_);
        // Events named for this write, so no other test's holder answers.
        const std::string name = "orvalink-scan-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count_);
        go_ = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
        held_ = CreateEventA(nullptr, TRUE, FALSE, (name + "-held").c_str());
        return go_ && held_ &&
               scanner.Start("holder_peer", {"--file=" + path, "--ms=" + std::to_string(ms_), "--after=" + name});
    }
    void Scan(const std::string&) override
    {
        if (!scanning_) return;
        SetEvent(go_);
        scannerHeld = WaitForSingleObject(held_, kEffectWaitMs) == WAIT_OBJECT_0;
    }

    int ms_;
    std::string only_;
    bool scanning_ = false;
    static inline int count_ = 0;
    HANDLE go_ = nullptr;
    HANDLE held_ = nullptr;
};

}  // namespace testsupport
