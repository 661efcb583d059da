// Whole-file reading and writing. Paths are bytes in the system code page.
// A file is always written whole (temporary file, then replace), so a failed
// write never leaves half a file where a reader looks.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace orvalink {

// The C library's file steps WriteWholeFile takes. A test puts in a layer
// whose write or flush fails (or lies about it) to show that nothing is lost.
class IFileWriteLayer {
public:
    virtual ~IFileWriteLayer() = default;
    virtual std::FILE* Open(const std::string& path) = 0;
    virtual std::size_t Write(std::FILE* f, const char* data, std::size_t size) = 0;
    // 0 when the buffered bytes reached the system, as fflush.
    virtual int Flush(std::FILE* f) = 0;
    // 0 when the file's bytes are on the disk itself, as SyncToDisk.
    virtual int Sync(std::FILE* f) = 0;
    virtual int Close(std::FILE* f) = 0;
};
// The layer WriteWholeFile uses from now on; nullptr puts the C library back.
void SetFileWriteLayer(IFileWriteLayer* layer);

bool ReadWholeFile(const std::string& path, std::string& bytes);
// ReadWholeFile for a file another program may hold for a moment (a virus
// scanner opening the settings file just as it is saved): waits for it as
// ReplaceFileWith does. inUse, when given, tells whether another program
// holding the file is why the read failed.
bool ReadWholeFileWaiting(const std::string& path, std::string& bytes, bool* inUse = nullptr);
// Writes a temporary file beside path and puts it in place of path only once
// every byte is known to be on the disk (written, flushed, forced from the
// system's cache to the disk, the file's size read back), so a full disk, a
// failed write or a power cut leaves the old file or the new one, whole, and
// no temporary file behind (one another program holds goes at a later try).
bool WriteWholeFile(const std::string& path, std::string_view bytes);
// What a message about the last failed WriteWholeFile adds after the file's
// name: "\rAnother program is using the file." when another program held the
// file, or its new copy, for longer than the write waits; else nothing.
std::string WriteFailureCause();
// What such a message adds when another program held the file.
std::string FileInUseCause();
// Forces a flushed stream's bytes from the system's cache to the disk; 0 on
// success.
int SyncToDisk(std::FILE* f);
// The size of an open file as the system holds it (flushed bytes only); -1
// when unknown.
long long SystemFileSize(std::FILE* f);
// Puts the file from in place of the file to (replacing it), in one step.
// The old file's hidden and system marks stay. A file another program holds
// for a moment (a virus scanner or an indexer opening what was just
// written) is waited for a little before the replace gives up; inUse, when
// given, tells whether that is why it gave up.
bool ReplaceFileWith(const std::string& from, const std::string& to, bool* inUse = nullptr);
// ReplaceFileWith for a file that goes whatever its marks: a read-only one
// is replaced too. A link there is replaced itself and what it names keeps
// its read-only mark as well as its bytes.
bool ReplaceEvenReadOnly(const std::string& from, const std::string& to);
// Removes a new file of our own that is not wanted after all, waiting for
// another program that holds it as ReplaceFileWith does.
bool RemoveNewFile(const std::string& path);
// Tries again to remove the new files of our own that another program still
// held when they were to go. Every new file made tries them first (without
// waiting), so a held one never piles up under further names; the program's
// exit tries them once more, waiting for each as RemoveNewFile does.
void RemoveLeftoverFiles(bool wait);
// Makes a new file for writing, or none when anything (a file, a folder, a
// link) already has the name: an existing file is never cut to nothing.
std::FILE* OpenNewFile(const std::string& path);
// Puts a new empty file at path in place of whatever file or link is there:
// a link is replaced itself, what it names is neither written nor removed.
// For working files kept under fixed names in a folder anyone may write to.
bool PutNewEmptyFile(const std::string& path);
// Removes whatever file or link is at path, never what a link names (some
// systems delete a link's file when asked to delete the link).
bool RemoveFileItself(const std::string& path);
// RemoveFileItself for a file the program keeps whatever its marks (its
// weather cache): a read-only file goes too, and what a link there names
// keeps its mark.
bool RemoveFileItselfWhateverItsMarks(const std::string& path);
// Anything at all is at path: a file, a folder, a link (even one to nowhere).
bool PathTaken(const std::string& path);
bool FileExists(const std::string& path);
bool DeleteFileAt(const std::string& path);
// The names of the files (not folders) in a folder, as the system's own
// functions name them: bytes in the system code page, long names only.
// Empty when the folder cannot be read.
std::vector<std::string> FolderFileNames(const std::string& folder);
// A new file can be made in the folder (one is made and removed again).
bool FolderWritable(const std::string& folder);
// The folder part of a path, with its trailing separator ("" when none).
std::string ExtractFilePath(const std::string& path);

}  // namespace orvalink
