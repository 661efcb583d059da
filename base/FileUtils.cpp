#include "base/FileUtils.h"

#include <cstdio>

#ifndef _WIN32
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

bool WriteWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    // Where rename does not replace an existing file (Windows), move the old
    // one aside first and put it back if the new one cannot take its place.
    const std::string backup = path + ".bak";
    std::remove(backup.c_str());
    if (std::rename(path.c_str(), backup.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::rename(backup.c_str(), path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    std::remove(backup.c_str());
    return true;
}

#ifndef _WIN32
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
