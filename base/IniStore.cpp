#include "base/IniStore.h"

#include <filesystem>
#include <system_error>

#include "base/FileUtils.h"
#include "base/TextUtils.h"

namespace orvalink {
namespace {

std::string_view TrimProfile(std::string_view text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && IsProfileBlank(text[b])) ++b;
    while (e > b && IsProfileBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

}  // namespace

IniStore::IniStore(std::string path) : path_(std::move(path))
{
    std::error_code ec;
    existed_ = std::filesystem::is_regular_file(path_, ec);
    std::string bytes;
    if (existed_ && ReadWholeFile(path_, bytes)) LoadText(bytes);
}

void IniStore::LoadText(std::string_view bytes)
{
    sections_.assign(1, Section{});
    dirty_ = false;
    size_t pos = 0;
    while (pos <= bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = TrimProfile(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[') {
            const size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                sections_.push_back(Section{std::string(TrimProfile(line.substr(1, close - 1))), {}});
                continue;
            }
        }
        Entry entry;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            entry.key = std::string(line);
        } else {
            entry.key = std::string(TrimProfile(line.substr(0, eq)));
            entry.value = std::string(TrimProfile(line.substr(eq + 1)));
            entry.hasValue = true;
        }
        sections_.back().entries.push_back(std::move(entry));
    }
}

std::string IniStore::Text() const
{
    std::string out;
    for (const Section& section : sections_) {
        if (!section.name.empty()) out += '[' + section.name + "]\r\n";
        for (const Entry& entry : section.entries) {
            out += entry.key;
            if (entry.hasValue) out += '=' + entry.value;
            out += "\r\n";
        }
    }
    return out;
}

IniStore::Section* IniStore::FindSection(std::string_view name)
{
    for (Section& section : sections_)
        if (SameText(section.name, name)) return &section;
    return nullptr;
}

std::string IniStore::ReadString(const std::string& section, const std::string& key, const std::string& def)
{
    const Section* found = FindSection(TrimProfile(section));
    if (!found) return def;
    const std::string_view wanted = TrimProfile(key);
    for (const Entry& entry : found->entries) {
        if (!SameText(entry.key, wanted)) continue;
        if (!entry.hasValue) return def;
        const std::string& v = entry.value;
        if (v.size() > 1 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            return v.substr(1, v.size() - 2);
        return v;
    }
    return def;
}

bool IniStore::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string_view sectionName = TrimProfile(section);
    const std::string keyName(TrimProfile(key));
    const std::string text(TrimProfile(ProfileValueText(value)));
    Section* target = FindSection(sectionName);
    if (!target) {
        sections_.push_back(Section{std::string(sectionName), {}});
        target = &sections_.back();
    }
    for (Entry& entry : target->entries) {
        if (SameText(entry.key, keyName)) {
            if (!entry.hasValue || entry.value != text) {
                entry.value = text;
                entry.hasValue = true;
                dirty_ = true;
            }
            return true;
        }
    }
    target->entries.push_back(Entry{keyName, text, true});
    dirty_ = true;
    return true;
}

bool IniStore::Flush()
{
    if (!dirty_) return true;
    if (path_.empty() || !WriteWholeFile(path_, Text())) return false;
    dirty_ = false;
    return true;
}

}  // namespace orvalink
