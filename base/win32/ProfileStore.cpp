#include "base/win32/ProfileStore.h"

#include <windows.h>

#include <vector>

namespace orvalink {

ProfileStore::ProfileStore(std::string path) : path_(std::move(path))
{
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    existed_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string ProfileStore::ReadString(const std::string& section, const std::string& key, const std::string& def)
{
    // The profile functions truncate to the buffer; grow it until the value fits.
    std::vector<char> buffer(2048);
    for (;;) {
        const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), path_.c_str());
        if (n + 1 < buffer.size() || buffer.size() >= (1u << 20)) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 4);
    }
}

bool ProfileStore::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string text = ProfileValueText(value);
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), text.c_str(), path_.c_str()) != FALSE;
}

bool ProfileStore::Flush()
{
    // Flushes the system's cached copy of the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    return true;
}

}  // namespace orvalink
