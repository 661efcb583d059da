#include "base/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#endif

namespace orvalink {

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // The whole file straight into the text; the reads after it still take
    // whatever is there, should the file have grown meanwhile.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        }
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool FileExists(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool DeleteFileAt(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

std::string ExtractFilePath(const std::string& path)
{
    std::size_t at = path.find_last_of("/\\:");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

namespace {

class StdioWriteLayer : public IFileWriteLayer {
public:
    // Made new or not at all: a file of that name, or a link there, is
    // never opened and so never cut to nothing.
    std::FILE* Open(const std::string& path) override { return OpenNewFile(path); }
    std::size_t Write(std::FILE* f, const char* data, std::size_t size) override
    {
        return std::fwrite(data, 1, size, f);
    }
    int Flush(std::FILE* f) override { return std::fflush(f); }
    int Sync(std::FILE* f) override { return SyncToDisk(f); }
    int Close(std::FILE* f) override { return std::fclose(f); }
};

StdioWriteLayer stdioLayer;
IFileWriteLayer* writeLayer = &stdioLayer;
// The last WriteWholeFile failed because another program held the file.
bool lastWriteFoundInUse = false;

// New files of our own another program still held when they were to go.
std::vector<std::string> leftoverFiles;

constexpr int kTemporaryNames = 100;

// The n-th name beside path the new file may take.
std::string TemporaryName(const std::string& path, int n)
{
    return n == 0 ? path + ".tmp" : path + "." + std::to_string(n) + ".tmp";
}

// The new file under a name beside path that nothing has yet: a user's own
// "name.tmp" is neither written over nor removed. A name the system does
// not show but will not make either (a link to nowhere, where the system
// follows links to see a file) is passed over like a taken one.
std::FILE* OpenTemporaryFile(const std::string& path, std::string& name, IFileWriteLayer& layer = *writeLayer)
{
    for (int n = 0; n < kTemporaryNames; ++n) {
        name = TemporaryName(path, n);
        if (PathTaken(name)) continue;
        errno = 0;
        if (std::FILE* f = layer.Open(name)) return f;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

// A new file that is not wanted after all goes now, or, while another
// program holds it, at a later try.
void DropNewFile(const std::string& temp)
{
    if (!RemoveNewFile(temp) && PathTaken(temp)) leftoverFiles.push_back(temp);
}

// A new empty file of our own in place of whatever is at path; evenReadOnly:
// a read-only file there too.
bool PutNewEmptyFileOver(const std::string& path, bool evenReadOnly)
{
    RemoveLeftoverFiles(false);
    std::string temp;
    std::FILE* f = OpenTemporaryFile(path, temp);
    if (!f)
        return false;
    const bool ok = writeLayer->Close(f) == 0;
    if (!ok || !(evenReadOnly ? ReplaceEvenReadOnly(temp, path) : ReplaceFileWith(temp, path))) {
        DropNewFile(temp);
        return false;
    }
    return true;
}

}  // namespace

void RemoveLeftoverFiles(bool wait)
{
    std::erase_if(leftoverFiles, [wait](const std::string& path) {
        return !PathTaken(path) || (wait ? RemoveNewFile(path) : DeleteFileAt(path));
    });
}

void SetFileWriteLayer(IFileWriteLayer* layer)
{
    writeLayer = layer ? layer : &stdioLayer;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes)
{
    lastWriteFoundInUse = false;
    RemoveLeftoverFiles(false);
    std::string temp;
    std::FILE* f = OpenTemporaryFile(path, temp);
    if (!f)
        return false;
    // A full disk shows only when the buffered bytes go to the system: some
    // C runtimes report it from fflush but not from fwrite or fclose.
    bool ok = writeLayer->Write(f, bytes.data(), bytes.size()) == bytes.size();
    ok = ok && writeLayer->Flush(f) == 0 && !std::ferror(f);
    // The system keeps written bytes in its cache and may put the rename on
    // the disk first: after a power cut the file would be there, empty or
    // full of zeros, where the old one was.
    ok = ok && writeLayer->Sync(f) == 0;
    // What the system holds is what counts, whatever the calls said. Asked
    // of the open file: a scanner may open the new file, letting nobody
    // else in, the moment it is closed.
    ok = ok && SystemFileSize(f) == static_cast<long long>(bytes.size());
    ok = writeLayer->Close(f) == 0 && ok;
    if (!ok || !ReplaceFileWith(temp, path, &lastWriteFoundInUse)) {
        DropNewFile(temp);
        return false;
    }
    return true;
}

std::string WriteFailureCause()
{
    return lastWriteFoundInUse ? FileInUseCause() : std::string();
}

std::string FileInUseCause()
{
    return "\rAnother program is using the file.";
}

bool FolderWritable(const std::string& folder)
{
    // Straight to the disk: a test's failing write layer says nothing of the folder.
    std::string probe;
    std::FILE* f = OpenTemporaryFile(folder + "orvalink-write-check", probe, stdioLayer);
    if (!f)
        return false;
    std::fclose(f);
    std::remove(probe.c_str());
    return true;
}

bool PutNewEmptyFile(const std::string& path)
{
    return PutNewEmptyFileOver(path, false);
}

bool RemoveFileItself(const std::string& path)
{
    if (!PathTaken(path))
        return true;
    // Once the name holds a file of our own, deleting it deletes nothing else.
    return PutNewEmptyFile(path) && DeleteFileAt(path);
}

bool RemoveFileItselfWhateverItsMarks(const std::string& path)
{
    if (!PathTaken(path))
        return true;
    return PutNewEmptyFileOver(path, true) && DeleteFileAt(path);
}

#ifndef _WIN32
std::FILE* OpenNewFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    std::FILE* f = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (fd >= 0 && !f) close(fd);
    return f;
}

bool PathTaken(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

int SyncToDisk(std::FILE* f)
{
    return fsync(fileno(f));
}

long long SystemFileSize(std::FILE* f)
{
    struct stat info;
    return fstat(fileno(f), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// No program here keeps others out of a file.
bool RemoveNewFile(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

bool ReadWholeFileWaiting(const std::string& path, std::string& bytes, bool* inUse)
{
    if (inUse) *inUse = false;
    return ReadWholeFile(path, bytes);
}

// A rename replaces a link itself, and a read-only file as any other.
bool ReplaceEvenReadOnly(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}


bool ReplaceFileWith(const std::string& from, const std::string& to, bool*)
{
    // A read-only file is kept, as the Windows move keeps it: renaming over
    // it would otherwise succeed wherever the folder may be written.
    struct stat info;
    if (stat(to.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Windows lists through its own "A" functions (base/win32): the standard
// library there names files in UTF-8, not in the code page the program's
// paths are made of.
std::vector<std::string> FolderFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            names.push_back(it->path().filename().string());
    return names;
}
#endif

}  // namespace orvalink
