// Whole-file writing against what other programs and users do to a folder:
// a scanner or an indexer opening a file for a moment, hidden and system
// files, and links by the names the program writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "base/FileUtils.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/Premise.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/RealInput.h"
#include "tests/support/win32/ScannedWriteLayer.h"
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

// A scanner in this program that shares the file for reading.
class SharingScannedWriteLayer : public testsupport::ScannedWriteLayer {
public:
    HANDLE holder = nullptr;

private:
    void Scan(const std::string& path) override { holder = HoldForAWhile(path); }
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
        SharingScannedWriteLayer layer;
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

// Another program holding the new file, or the old one, with no sharing at
// all: a moment is waited for, a save that fails for it leaves no new file
// behind and its message names the cause.
TEST(FileReplace, AFileAnotherProgramHoldsIsWaitedForOrNamed)
{
    const std::string folder = testsupport::MakeScratchFolder("filereplace_exclusive");
    const std::string path = folder + "ALPHA.sel";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "old"));
    {
        testsupport::ExclusivelyScannedWriteLayer layer(500);
        EXPECT_TRUE(WriteWholeFile(path, "new"));
        EXPECT_TRUE(layer.scannerHeld) << layer.scanner.Error();
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"ALPHA.sel"});

    // Refused at once (the old file is read-only): the held new file goes
    // once it is let go.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        testsupport::ExclusivelyScannedWriteLayer layer(500);
        EXPECT_FALSE(WriteWholeFile(path, "newer"));
        EXPECT_TRUE(layer.scannerHeld) << layer.scanner.Error();
    }
    EXPECT_EQ(WriteFailureCause(), "");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"ALPHA.sel"});

    // The old file held for longer than a save waits.
    testsupport::PeerProcess indexer;
    ASSERT_TRUE(indexer.Start("holder_peer", {"--file=" + path, "--ms=3000"})) << indexer.Error();
    EXPECT_FALSE(WriteWholeFile(path, "newest"));
    EXPECT_EQ(WriteFailureCause(), "\rAnother program is using the file.");
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"ALPHA.sel"});
    indexer.Stop();
    EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
}

// Another program holding a new file for longer than a save waits for it,
// and longer than its removal waits too: the file goes at the next save
// (which makes its own new file under the same name) or at the program's
// exit, once let go.
TEST(FileReplace, ANewFileHeldLongerNeverStays)
{
    const std::string folder = testsupport::MakeScratchFolder("filereplace_leftover");
    const std::string path = folder + "ALPHA.sel";
    const std::string temp = path + ".tmp";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "old"));
    const auto there = [&] { return GetFileAttributesA(temp.c_str()) != INVALID_FILE_ATTRIBUTES; };
    {
        testsupport::ExclusivelyScannedWriteLayer layer(3000);
        EXPECT_FALSE(WriteWholeFile(path, "new"));
        EXPECT_TRUE(layer.scannerHeld) << layer.scanner.Error();
        EXPECT_EQ(WriteFailureCause(), "\rAnother program is using the file.");
        ASSERT_TRUE(there()) << "let go before its removal gave up";
        // Let go: the program could open it with no sharing at all.
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            const HANDLE file = CreateFileA(temp.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE) return false;
            CloseHandle(file);
            return true;
        }));
    }
    EXPECT_TRUE(WriteWholeFile(path, "newer"));
    EXPECT_EQ(testsupport::ReadFileBytes(path), "newer");
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"ALPHA.sel"});

    // Still held when the program ends: the exit waits for it a moment.
    {
        testsupport::ExclusivelyScannedWriteLayer layer(2800);
        EXPECT_FALSE(WriteWholeFile(path, "newest"));
        EXPECT_TRUE(layer.scannerHeld) << layer.scanner.Error();
        ASSERT_TRUE(there()) << "let go before its removal gave up";
        RemoveLeftoverFiles(true);
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), "newer");
    EXPECT_EQ(FolderFileNames(folder), std::vector<std::string>{"ALPHA.sel"});
}

TEST(FileReplace, AHiddenOrSystemFileStaysSo)
{
    const std::string folder = testsupport::MakeScratchFolder("filereplace_marks");
    const std::string path = folder + "orvalink.ini";
    constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "old"));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), kMarks));
    if ((GetFileAttributesA(path.c_str()) & kMarks) != kMarks) ORVALINK_MISSING_PREMISE("this file system keeps no such marks");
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
    if (!testsupport::MakeBrokenUnixLink(folder + "alpha.sel.tmp")) ORVALINK_MISSING_PREMISE("no Unix links here (not under Wine)");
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

    // A cache removed whatever its marks: a read-only file goes, a link goes
    // itself and what it names keeps its read-only mark.
    const std::string kept = folder + "kept.txt";
    ASSERT_TRUE(testsupport::WriteFileBytes(kept, "mine"));
    ASSERT_TRUE(SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(testsupport::MakeUnixLink(folder + "C_07Z.noa", kept));
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "C_06Z.noa", "cycle"));
    ASSERT_TRUE(SetFileAttributesA((folder + "C_06Z.noa").c_str(), FILE_ATTRIBUTE_READONLY));
    for (const char* name : {"C_06Z.noa", "C_07Z.noa"}) {
        EXPECT_TRUE(RemoveFileItselfWhateverItsMarks(folder + name)) << name;
        EXPECT_EQ(GetFileAttributesA((folder + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
    }
    EXPECT_EQ(testsupport::ReadFileBytes(kept), "mine");
    EXPECT_EQ(GetFileAttributesA(kept.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

}  // namespace
