// Whole-file writing against what other programs and users do to a folder:
// a scanner or an indexer opening a file for a moment, hidden and system
// files, and links by the names the program writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "base/FileUtils.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/UnixLink.h"

namespace {

using namespace orvalink;

DWORD WINAPI CloseAfterAWhile(void* file)
{
    Sleep(200);
    CloseHandle(static_cast<HANDLE>(file));
    return 0;
}

// Opens path as a virus scanner does (reading, sharing only reading) and lets
// go of it some 200 ms later; the thread's handle, or nullptr.
HANDLE HoldForAWhile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return CreateThread(nullptr, 0, CloseAfterAWhile, file, 0, nullptr);
}

// The system's file steps, with a scanner that opens the new file the
// moment it is closed.
class ScannedWriteLayer : public IFileWriteLayer {
public:
    ScannedWriteLayer() { SetFileWriteLayer(this); }
    ~ScannedWriteLayer() override { SetFileWriteLayer(nullptr); }
    std::FILE* Open(const std::string& path) override
    {
        path_ = path;
        return OpenNewFile(path);
    }
    std::size_t Write(std::FILE* f, const char* data, std::size_t size) override { return std::fwrite(data, 1, size, f); }
    int Flush(std::FILE* f) override { return std::fflush(f); }
    int Sync(std::FILE* f) override { return SyncToDisk(f); }
    int Close(std::FILE* f) override
    {
        const int result = std::fclose(f);
        holder = HoldForAWhile(path_);
        return result;
    }

    HANDLE holder = nullptr;

private:
    std::string path_;
};

void AwaitRelease(HANDLE holder)
{
    ASSERT_NE(holder, nullptr);
    WaitForSingleObject(holder, 5000);
    CloseHandle(holder);
}

TEST(FileReplace, AFileHeldForAMomentIsWaitedFor)
{
    const std::string folder = testsupport::MakeScratchFolder("filereplace_held");
    const std::string path = folder + "orvalink.ini";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "old"));
    {
        // The new file, opened by a scanner as soon as it is closed.
        ScannedWriteLayer layer;
        EXPECT_TRUE(WriteWholeFile(path, "new"));
        AwaitRelease(layer.holder);
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
    // The old file, read by an indexer while it is replaced.
    const HANDLE holder = HoldForAWhile(path);
    EXPECT_TRUE(WriteWholeFile(path, "newer"));
    AwaitRelease(holder);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "newer");
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"orvalink.ini"});
}

TEST(FileReplace, AHiddenOrSystemFileStaysSo)
{
    const std::string folder = testsupport::MakeScratchFolder("filereplace_marks");
    const std::string path = folder + "orvalink.ini";
    constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "old"));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), kMarks));
    if ((GetFileAttributesA(path.c_str()) & kMarks) != kMarks) GTEST_SKIP() << "this file system keeps no such marks";
    ASSERT_TRUE(WriteWholeFile(path, "new"));
    EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & kMarks, kMarks);
    // A plain file stays plain.
    ASSERT_TRUE(WriteWholeFile(folder + "plain.sel", "a"));
    ASSERT_TRUE(WriteWholeFile(folder + "plain.sel", "b"));
    EXPECT_EQ(GetFileAttributesA((folder + "plain.sel").c_str()) & kMarks, 0u);
}

// Links someone put into the folder under the names the program writes: what
// they name is never written nor removed, and a link to nowhere at the
// temporary name does not stop every save.
TEST(FileReplace, LinksAreNeverWrittenThrough)
{
    const std::string folder = testsupport::MakeScratchFolder("filereplace_links");
    const std::string victim = folder + "victim.txt";
    ASSERT_TRUE(testsupport::WriteFileBytes(victim, "theirs"));
    if (!testsupport::MakeBrokenUnixLink(folder + "alpha.sel.tmp")) GTEST_SKIP() << "no Unix links here (not under Wine)";
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel", "old"));
    EXPECT_TRUE(WriteWholeFile(folder + "alpha.sel", "new"));
    EXPECT_TRUE(WriteWholeFile(folder + "alpha.sel", "newer"));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel"), "newer");

    // A working file made new in place of a link, and one removed.
    ASSERT_TRUE(testsupport::MakeUnixLink(folder + "orvalink.tmp", victim));
    ASSERT_TRUE(testsupport::MakeUnixLink(folder + "rwurl.tmp", victim));
    EXPECT_TRUE(PutNewEmptyFile(folder + "orvalink.tmp"));
    EXPECT_TRUE(RemoveFileItself(folder + "rwurl.tmp"));
    EXPECT_EQ(testsupport::ReadFileBytes(victim), "theirs");
    EXPECT_TRUE(testsupport::FileExists(folder + "orvalink.tmp"));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "orvalink.tmp"), "");
    EXPECT_EQ(GetFileAttributesA((folder + "rwurl.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    // Nothing there is nothing to remove.
    EXPECT_TRUE(RemoveFileItself(folder + "rwurl.tmp"));
}

}  // namespace
