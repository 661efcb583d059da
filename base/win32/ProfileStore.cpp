#include "base/win32/ProfileStore.h"

#include <windows.h>

#include <vector>

#include "base/FileUtils.h"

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

// UTF-16 text, which the copy does not read; UTF-8 text it keeps as such.
bool HasUtf16Mark(const std::string& bytes)
{
    return bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0;
}

}  // namespace

ProfileStore::ProfileStore(std::string path) : path_(std::move(path))
{
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    existed_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // A file there that cannot be read now gives every setting its default:
    // saving those would write over the user's own, so nothing is saved.
    std::string bytes;
    bool held = false;
    unreadable_ = existed_ && !ReadWholeFileWaiting(path_, bytes, &held);
    if (held) failureCause_ = FileInUseCause();
    utf8_ = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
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
    // The profile functions drop trailing blanks from the default.
    std::size_t end = def.size();
    while (end > 0 && def[end - 1] == ' ') --end;
    const std::string trimmedDef = def.substr(0, end);
    if (utf8_) LoadCopy();
    if (written_ && !systemWrites_) return written_->ReadString(section, key, trimmedDef);
    const Section& keys = SectionOf(Folded(section));
    const auto found = keys.find(Folded(key));
    if (found != keys.end() && found->second.hasValue) return ProfileValueRead(found->second.value);
    return trimmedDef;
}

void ProfileStore::LoadCopy()
{
    if (written_) return;
    // Whatever the system still holds of the file goes to the disk first, so
    // the copy starts from what the profile functions read.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    std::string bytes;
    bool held = false;
    if (!unreadable_ && !ReadWholeFileWaiting(path_, bytes, &held) && PathTaken(path_)) {
        unreadable_ = true;
        if (held) failureCause_ = FileInUseCause();
    }
    // A file whose first bytes mark it as UTF-16 text is left to the system
    // to rewrite: the copy knows text of bytes only.
    systemWrites_ = HasUtf16Mark(bytes);
    written_ = std::make_unique<IniStore>();
    if (!systemWrites_) written_->LoadText(bytes);
    onDisk_ = written_->Text();
}

bool ProfileStore::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    LoadCopy();
    // A file that could not be read is never written over with only these keys.
    if (unreadable_) return false;
    if (systemWrites_) {
        sections_.erase(Folded(section));
        const std::string text = ProfileValueText(value);
        return WritePrivateProfileStringA(section.c_str(), key.c_str(), text.c_str(), path_.c_str()) != FALSE;
    }
    return written_->WriteString(section, key, value);
}

bool ProfileStore::Flush()
{
    sections_.clear();
    bool ok = !unreadable_;
    if (ok && written_) {
        const std::string text = written_->Text();
        if (text != onDisk_) {
            ok = WriteWholeFile(path_, text);
            if (ok) onDisk_ = text;
            else failureCause_ = WriteFailureCause();
        }
    }
    // The system's cached copy of the file goes: later reads see the disk.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    return ok;
}

}  // namespace orvalink
