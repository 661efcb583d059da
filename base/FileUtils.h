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
    virtual int Close(std::FILE* f) = 0;
};
// The layer WriteWholeFile uses from now on; nullptr puts the C library back.
void SetFileWriteLayer(IFileWriteLayer* layer);

bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes a temporary file beside path and puts it in place of path only once
// every byte is known to be on the disk (written, flushed, the file's size
// read back), so a full disk or a failed write leaves the old file as it was
// and no temporary file behind.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
// Puts the file from in place of the file to (replacing it), in one step.
bool ReplaceFileWith(const std::string& from, const std::string& to);
// Makes a new file for writing, or none when anything (a file, a folder, a
// link) already has the name: an existing file is never cut to nothing.
std::FILE* OpenNewFile(const std::string& path);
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
