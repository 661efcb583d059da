// Whole-file writing: a file is replaced only when every byte of the new one
// reached the disk; any failure on the way leaves the old file and no
// temporary file.
#include <gtest/gtest.h>

#include "base/FileUtils.h"
#include "base/IniStore.h"
#include "tests/support/FailingWriteLayer.h"
#include "tests/support/TestPaths.h"

#include <filesystem>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using namespace orvalink;
using testsupport::FailingWriteLayer;
using Fault = FailingWriteLayer::Fault;

const std::string kOld = "[Names]\r\nSMITH\r\n";
const std::string kNew = "[Names]\r\nSMITH\r\nJONES\r\nBROWN\r\n" + std::string(5000, 'x');

TEST(WriteWholeFile, ReplacesTheOldFileWhole)
{
    const std::string folder = testsupport::MakeScratchFolder("writewhole_ok");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel", kOld));
    ASSERT_TRUE(WriteWholeFile(folder + "alpha.sel", kNew));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel"), kNew);
    EXPECT_FALSE(FileExists(folder + "alpha.sel.tmp"));
    // A new file, and an empty one, are written as well.
    ASSERT_TRUE(WriteWholeFile(folder + "empty.sel", ""));
    EXPECT_TRUE(FileExists(folder + "empty.sel"));
    EXPECT_EQ(FolderFileNames(folder).size(), 2u);
}

// The file layer as the system uses it, noting each step and what the file
// at the destination held when the step ran.
class RecordingLayer : public IFileWriteLayer {
public:
    explicit RecordingLayer(std::string watched) : watched_(std::move(watched)) { SetFileWriteLayer(this); }
    ~RecordingLayer() override { SetFileWriteLayer(nullptr); }
    std::FILE* Open(const std::string& path) override { return Note("open", OpenNewFile(path)); }
    std::size_t Write(std::FILE* f, const char* data, std::size_t size) override
    {
        return Note("write", std::fwrite(data, 1, size, f));
    }
    int Flush(std::FILE* f) override { return Note("flush", std::fflush(f)); }
    int Sync(std::FILE* f) override { return Note("sync", SyncToDisk(f)); }
    int Close(std::FILE* f) override { return Note("close", std::fclose(f)); }

    std::vector<std::string> steps;

private:
    template <typename T>
    T Note(const char* step, T result)
    {
        steps.push_back(std::string(step) + (testsupport::ReadFileBytes(watched_) == kOld ? " (old)" : " (new)"));
        return result;
    }
    std::string watched_;
};

// The new file's bytes are forced from the system's cache to the disk before
// it replaces the old one, so a power cut just after a save leaves the old
// file or the new one, never an empty one.
TEST(WriteWholeFile, PutsTheBytesOnTheDiskBeforeTheReplace)
{
    const std::string folder = testsupport::MakeScratchFolder("writewhole_sync");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel", kOld));
    {
        RecordingLayer layer(folder + "alpha.sel");
        ASSERT_TRUE(WriteWholeFile(folder + "alpha.sel", kNew));
        EXPECT_EQ(layer.steps, (std::vector<std::string>{"open (old)", "write (old)", "flush (old)", "sync (old)",
                                                         "close (old)"}));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel"), kNew);
}

// Each way a write can fail part-way, the last one the way one C runtime
// fails on a full disk: every call reports success and the file stays short.
TEST(WriteWholeFile, AFailedWriteKeepsTheOldFile)
{
    const struct {
        const char* name;
        Fault fault;
        std::size_t room;
    } cases[] = {
        {"no file", Fault::NoFile, 0},
        {"short write", Fault::ShortWrite, 100},
        {"nothing written", Fault::ShortWrite, 0},
        {"failing flush", Fault::FailingFlush, 4096},
        {"failing sync", Fault::FailingSync, 1u << 20},
        {"failing close", Fault::FailingClose, 0},
        {"silently short", Fault::SilentlyShort, 4096},
        {"silently empty", Fault::SilentlyShort, 0},
    };
    const std::string folder = testsupport::MakeScratchFolder("writewhole_faults");
    for (const auto& c : cases) {
        ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel", kOld));
        {
            FailingWriteLayer layer(c.fault, c.room);
            EXPECT_FALSE(WriteWholeFile(folder + "alpha.sel", kNew)) << c.name;
            EXPECT_EQ(layer.opened, 1) << c.name;
        }
        EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel"), kOld) << c.name;
        EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"alpha.sel"}) << c.name;
    }
    // The layer is gone with its scope: writing works again.
    EXPECT_TRUE(WriteWholeFile(folder + "alpha.sel", kNew));
}

#ifndef _WIN32
// The system's own full device in place of the temporary file: the bytes
// stop in the C library's buffer and only the flush sees the error.
class FullDeviceLayer : public IFileWriteLayer {
public:
    FullDeviceLayer() { SetFileWriteLayer(this); }
    ~FullDeviceLayer() override { SetFileWriteLayer(nullptr); }
    std::FILE* Open(const std::string&) override { return std::fopen("/dev/full", "wb"); }
    std::size_t Write(std::FILE* f, const char* data, std::size_t size) override { return std::fwrite(data, 1, size, f); }
    int Flush(std::FILE* f) override { return std::fflush(f); }
    int Sync(std::FILE* f) override { return SyncToDisk(f); }
    int Close(std::FILE* f) override { return std::fclose(f); }
};

TEST(WriteWholeFile, AFullDeviceFailsTheWrite)
{
    const std::string folder = testsupport::MakeScratchFolder("writewhole_devfull");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel", kOld));
    {
        FullDeviceLayer full;
        EXPECT_FALSE(WriteWholeFile(folder + "alpha.sel", "short"));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel"), kOld);
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"alpha.sel"});
}
#endif

// The temporary file takes a name nothing has: a user's own "alpha.sel.tmp"
// (or, where there are links, a link by that name to another file) is
// neither written through nor removed, whether the write succeeds or fails.
TEST(WriteWholeFile, LeavesTheUsersOwnTemporaryNamesAlone)
{
    const std::string folder = testsupport::MakeScratchFolder("writewhole_names");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel", kOld));
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel.tmp", "mine"));
#ifndef _WIN32
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "victim", "theirs"));
    ASSERT_EQ(symlink((folder + "victim").c_str(), (folder + "alpha.sel.1.tmp").c_str()), 0);
#endif
    {
        FailingWriteLayer layer(Fault::ShortWrite, 10);
        EXPECT_FALSE(WriteWholeFile(folder + "alpha.sel", kNew));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel"), kOld);
    ASSERT_TRUE(WriteWholeFile(folder + "alpha.sel", kNew));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel"), kNew);
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel.tmp"), "mine");
#ifndef _WIN32
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "victim"), "theirs");
    EXPECT_EQ(FolderFileNames(folder).size(), 4u);  // the link counts as the file it names
#else
    EXPECT_EQ(FolderFileNames(folder).size(), 2u);
#endif
}

#ifndef _WIN32
// Working files keep fixed names in a folder anyone may write to: a link by
// such a name is replaced or removed itself, never what it names.
TEST(WorkingFiles, LinksByTheirNamesAreReplacedOrRemovedThemselves)
{
    const std::string folder = testsupport::MakeScratchFolder("workingfiles_links");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "victim", "theirs"));
    ASSERT_EQ(symlink((folder + "victim").c_str(), (folder + "orvalink.tmp").c_str()), 0);
    ASSERT_EQ(symlink((folder + "victim").c_str(), (folder + "rwurl.tmp").c_str()), 0);
    ASSERT_EQ(symlink((folder + "nowhere").c_str(), (folder + "metar.tmp").c_str()), 0);
    EXPECT_TRUE(PutNewEmptyFile(folder + "orvalink.tmp"));
    EXPECT_TRUE(RemoveFileItself(folder + "rwurl.tmp"));
    EXPECT_TRUE(RemoveFileItself(folder + "metar.tmp"));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "victim"), "theirs");
    EXPECT_FALSE(std::filesystem::is_symlink(folder + "orvalink.tmp"));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "orvalink.tmp"), "");
    EXPECT_FALSE(PathTaken(folder + "rwurl.tmp"));
    EXPECT_FALSE(PathTaken(folder + "metar.tmp"));
    EXPECT_FALSE(PathTaken(folder + "nowhere"));

    // The weather cache goes whatever its marks: a read-only file too, and a
    // link itself, what it names keeping its bytes and its mode.
    namespace fs = std::filesystem;
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "kept", "mine"));
    fs::permissions(folder + "kept", fs::perms::owner_read);
    ASSERT_EQ(symlink((folder + "kept").c_str(), (folder + "C_07Z.noa").c_str()), 0);
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "C_06Z.noa", "cycle"));
    fs::permissions(folder + "C_06Z.noa", fs::perms::owner_read);
    for (const char* name : {"C_06Z.noa", "C_07Z.noa"}) {
        EXPECT_TRUE(RemoveFileItselfWhateverItsMarks(folder + name)) << name;
        EXPECT_FALSE(PathTaken(folder + name)) << name;
    }
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "kept"), "mine");
    EXPECT_EQ(fs::status(folder + "kept").permissions(), fs::perms::owner_read);
}
#endif

// A read-only file and a folder in the file's place are not replaced; the
// failure leaves no temporary file.
TEST(WriteWholeFile, AReadOnlyFileOrAFolderIsNotReplaced)
{
    const std::string folder = testsupport::MakeScratchFolder("writewhole_readonly");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel", kOld));
    namespace fs = std::filesystem;
    fs::permissions(folder + "alpha.sel", fs::perms::owner_read);
    EXPECT_FALSE(WriteWholeFile(folder + "alpha.sel", kNew));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "alpha.sel"), kOld);
    fs::permissions(folder + "alpha.sel", fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(testsupport::MakeScratchFolder("writewhole_readonly/beta.sel").size() > 0);
    EXPECT_FALSE(WriteWholeFile(folder + "beta.sel", kNew));
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"alpha.sel"});
    // And a file new to its folder is written as any other.
    EXPECT_TRUE(WriteWholeFile(folder + "gamma.sel", kNew));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "gamma.sel"), kNew);
}

// The program asks this of its folder at start: a folder it may write says
// so and keeps nothing of the asking; a folder that is not there, or a file,
// cannot be written.
TEST(FolderWritable, AsksByMakingAFileAndLeavesNothing)
{
    const std::string folder = testsupport::MakeScratchFolder("folder_writable");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "alpha.sel", kOld));
    EXPECT_TRUE(FolderWritable(folder));
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"alpha.sel"});
    EXPECT_FALSE(FolderWritable(folder + "missing/"));
    EXPECT_FALSE(FolderWritable(folder + "alpha.sel/"));
}

// On a real small file system with no room left (mounted by the test run
// where the machine allows it): the old files stay as they were.
TEST(WriteWholeFile, AFullDiskLosesNothing)
{
    const std::string disk = testsupport::BinaryPath("full-disk/");
    if (!testsupport::FileExists(disk + "ready"))
        GTEST_SKIP() << "no small full file system was mounted at " << disk << " (needs root and tmpfs)";
    const std::string old = testsupport::ReadFileBytes(disk + "alpha.sel");
    ASSERT_GT(old.size(), 200u);
    EXPECT_FALSE(WriteWholeFile(disk + "alpha.sel", kNew));
    EXPECT_EQ(testsupport::ReadFileBytes(disk + "alpha.sel"), old);
    EXPECT_FALSE(testsupport::FileExists(disk + "alpha.sel.tmp"));

    // The portable settings file, with a longer value to save.
    const std::string settings = testsupport::ReadFileBytes(disk + "orvalink.ini");
    IniStore ini(disk + "orvalink.ini");
    ASSERT_TRUE(ini.WriteString("Main", "UirColor", std::string(3000, '7')));
    EXPECT_FALSE(ini.Flush());
    EXPECT_EQ(testsupport::ReadFileBytes(disk + "orvalink.ini"), settings);
    EXPECT_FALSE(testsupport::FileExists(disk + "orvalink.ini.tmp"));
}

}  // namespace
