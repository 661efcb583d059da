#include "base/win32/ProfileStore.h"

#include <windows.h>

#include <vector>

namespace orvalink {
namespace {

// A name as the profile functions compare it: blanks around it dropped,
// ASCII letters in one case.
std::string Folded(const std::string& name)
{
    std::size_t first = 0, last = name.size();
    while (first < last && IsProfileBlank(name[first])) ++first;
    while (last > first && IsProfileBlank(name[last - 1])) --last;
    std::string folded = name.substr(first, last - first);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// One pair of enclosing quotes goes, as GetPrivateProfileString drops it.
std::string WithoutQuotes(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

ProfileStore::ProfileStore(std::string path) : path_(std::move(path))
{
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    existed_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

const ProfileStore::Section& ProfileStore::SectionOf(const std::string& folded)
{
    const auto known = sections_.find(folded);
    if (known != sections_.end()) return known->second;
    // "key=value" entries, each ended by a NUL, the list by another; the
    // buffer grows until the whole section fits.
    std::vector<char> buffer(8192);
    DWORD n = 0;
    for (;;) {
        n = GetPrivateProfileSectionA(folded.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()), path_.c_str());
        if (n + 2 < buffer.size() || buffer.size() >= (1u << 24)) break;
        buffer.resize(buffer.size() * 4);
    }
    Section& section = sections_[folded];
    for (std::size_t at = 0; at < n && buffer[at] != '\0';) {
        const std::string entry(&buffer[at]);
        at += entry.size() + 1;
        const std::size_t equals = entry.find('=');
        const std::string name = Folded(entry.substr(0, equals));
        // The first of two equal keys is the one the profile functions read.
        if (equals == std::string::npos) section.emplace(name, Entry{false, std::string()});
        else section.emplace(name, Entry{true, entry.substr(equals + 1)});
    }
    return section;
}

std::string ProfileStore::ReadString(const std::string& section, const std::string& key, const std::string& def)
{
    const Section& keys = SectionOf(Folded(section));
    const auto found = keys.find(Folded(key));
    if (found != keys.end() && found->second.hasValue) return WithoutQuotes(found->second.value);
    // The profile functions drop trailing blanks from the default.
    std::size_t end = def.size();
    while (end > 0 && def[end - 1] == ' ') --end;
    return def.substr(0, end);
}

bool ProfileStore::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    sections_.erase(Folded(section));
    const std::string text = ProfileValueText(value);
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), text.c_str(), path_.c_str()) != FALSE;
}

bool ProfileStore::Flush()
{
    sections_.clear();
    // Flushes the system's cached copy of the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    return true;
}

}  // namespace orvalink
