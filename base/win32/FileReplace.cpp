// The system's part of writing a file whole: a new file made only where no
// name is taken, its bytes forced to the disk, and the finished file put in
// place of the old one through the system's own move, one step that
// replaces, so there is never a moment without the file. Another program
// that holds a file for a moment (a virus scanner) is waited for, in
// reading, replacing and removing alike.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "base/FileUtils.h"

namespace orvalink {

std::FILE* OpenNewFile(const std::string& path)
{
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    std::FILE* f = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (fd >= 0 && !f) _close(fd);
    return f;
}

bool PathTaken(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int SyncToDisk(std::FILE* f)
{
    return _commit(_fileno(f));
}

long long SystemFileSize(std::FILE* f)
{
    LARGE_INTEGER size;
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    return file != INVALID_HANDLE_VALUE && GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}

namespace {

// Pauses between tries of a replace another program holds up, a little over
// a second in all: a virus scanner or an indexer reads a new file within
// moments of its close.
constexpr DWORD kReplaceRetryDelays[] = {10, 20, 40, 80, 160, 250, 250, 250};

bool HeldByAnother(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// Runs step again, after a pause, while it fails as it does when another
// program holds the file; step tells failure with the system's last error.
template <typename Step>
bool WaitingWhileHeld(Step step)
{
    for (const DWORD delay : kReplaceRetryDelays) {
        if (step()) return true;
        if (!HeldByAnother(GetLastError())) return false;
        Sleep(delay);
    }
    return step();
}

// Another program has the file open and lets nobody delete or replace it.
bool FileInUse(const std::string& path)
{
    // Every kind of sharing allowed: only such a program keeps this open out.
    const HANDLE file = CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

}  // namespace

bool ReplaceFileWith(const std::string& from, const std::string& to, bool* inUse)
{
    if (inUse) *inUse = false;
    // A read-only file is the user's word that it stays as it is; not every
    // system's move refuses to replace one. Nor is a folder by that name
    // replaced, and no wait would change that.
    const DWORD attributes = GetFileAttributesA(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // The move puts the new file's attributes in place: a hidden or system
    // file would come out as neither.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKept) != 0) {
        const DWORD fresh = GetFileAttributesA(from.c_str());
        if (fresh != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesA(from.c_str(), (fresh & ~FILE_ATTRIBUTE_NORMAL) | (attributes & kKept));
    }
    const bool moved = WaitingWhileHeld([&] {
        return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    });
    if (!moved && inUse && HeldByAnother(GetLastError())) *inUse = FileInUse(from) || FileInUse(to);
    return moved;
}

bool ReplaceEvenReadOnly(const std::string& from, const std::string& to)
{
    // The system's move is asked first: Wine's replaces a read-only file, and
    // there a Unix link shows the read-only mark of the file it names, which
    // clearing the mark would take from that file.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    // Windows refuses a read-only file; there a link shows marks of its own.
    const DWORD attributes = GetFileAttributesA(to.c_str());
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES &&
                          (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == FILE_ATTRIBUTE_READONLY;
    if (readOnly && !SetFileAttributesA(to.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) return false;
    if (ReplaceFileWith(from, to)) return true;
    if (readOnly) SetFileAttributesA(to.c_str(), attributes);
    return false;
}

bool RemoveNewFile(const std::string& path)
{
    return WaitingWhileHeld([&] { return DeleteFileA(path.c_str()) != FALSE; });
}

bool ReadWholeFileWaiting(const std::string& path, std::string& bytes, bool* inUse)
{
    if (inUse) *inUse = false;
    // Opened with the sharing the C library's reading asks for.
    const bool opened = WaitingWhileHeld([&] {
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        return true;
    });
    if (!opened && inUse && HeldByAnother(GetLastError())) *inUse = FileInUse(path);
    return ReadWholeFile(path, bytes);
}

}  // namespace orvalink
