/*
 * Keeps the settings file as a list of sections, each a list of lines holding both the exact bytes
 * and the parsed key and value. Reads go through the parsed fields, while Text rebuilds the file
 * from the raw ones. LoadText splits the bytes into lines and sections. ReadString and WriteString
 * find sections and keys by case-blind comparison, recoding names and values with ToFile and
 * FromFile when the file carries the UTF-8 mark. WriteString edits lines only in memory and sets
 * dirty_; Flush writes the whole text back.
 */
#include "base/IniStore.h"

#include <filesystem>
#include <system_error>

#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "base/Utf8Text.h"

namespace orvalink {
namespace {

// Drops profile blanks from both ends; an all-blank text becomes empty, which LoadText uses to
// mark a blank line.
std::string_view TrimProfile(std::string_view text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && IsProfileBlank(text[b])) ++b;
    while (e > b && IsProfileBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

IniStore::IniStore(std::string path) : path_(std::move(path))
{
    std::error_code ec;
    // The error_code form keeps a missing path or an inaccessible folder from throwing; both leave
    // existed_ false.
    existed_ = std::filesystem::is_regular_file(path_, ec);
    std::string bytes;
    // A file that exists but cannot be read keeps the single unnamed section, the same as an empty
    // file.
    if (existed_ && ReadWholeFile(path_, bytes)) LoadText(bytes);
}

void IniStore::LoadText(std::string_view bytes)
{
    // One unnamed section takes every line before the first section line, so sections_ is never
    // empty and sections_.back() is valid below.
    sections_.assign(1, Section{});
    dirty_ = false;
    utf8_ = bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark;
    size_t pos = utf8_ ? kUtf8Mark.size() : 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        // CR, LF and CR LF each end a line, and end..next is exactly the line end kept for Text:
        // for "a\r\nb", end is 1, next becomes 3 and line.end is "\r\n".
        size_t next = end < bytes.size() ? end + 1 : end;
        if (end < bytes.size() && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
        Line line;
        line.text = std::string(bytes.substr(pos, end - pos));
        line.end = std::string(bytes.substr(end, next - end));
        pos = next;
        const std::string_view trimmed = TrimProfile(line.text);
        line.blank = trimmed.empty();
        // A line starting with '[' is a section line only with a ']' after it; the name is the
        // trimmed text between them. A '[' with no ']' falls through and reads as a key line.
        if (!line.blank && trimmed.front() == '[') {
            const size_t close = trimmed.rfind(']');
            if (close != std::string_view::npos) {
                // A repeated section name gets its own entry, but FindSection returns the first,
                // so the later one's keys are never read.
                sections_.push_back(Section{std::string(TrimProfile(trimmed.substr(1, close - 1))), {}});
                sections_.back().lines.push_back(std::move(line));
                continue;
            }
        }
        if (!line.blank) {
            line.isKey = true;
            // Every other non-blank line is a key line, comments included; one without '=' keeps
            // hasValue false, which ReadString treats as absent.
            const size_t eq = trimmed.find('=');
            if (eq == std::string_view::npos) {
                line.key = std::string(trimmed);
            } else {
                line.key = std::string(TrimProfile(trimmed.substr(0, eq)));
                line.value = std::string(TrimProfile(trimmed.substr(eq + 1)));
                line.hasValue = true;
            }
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

std::string IniStore::Text() const
{
    // Raw text and line ends go out unchanged, so an unedited store reproduces the loaded bytes,
    // mark included.
    std::string out(utf8_ ? kUtf8Mark : std::string_view());
    for (const Section& section : sections_)
        for (const Line& line : section.lines) out.append(line.text).append(line.end);
    return out;
}

// Linear search where the first match wins; SameText ignores ASCII case, so "[Main]" and "[MAIN]"
// are the same section.
IniStore::Section* IniStore::FindSection(std::string_view name)
{
    for (Section& section : sections_)
        if (SameText(section.name, name)) return &section;
    return nullptr;
}

// A line goes after the file's last one: that one needs a line end first.
void IniStore::EndLastLine()
{
    // Walks back past sections with no lines to the file's last line; if that line has no end, it
    // gets CR LF so the next line does not join it.
    for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
        if (s->lines.empty()) continue;
        if (s->lines.back().end.empty()) s->lines.back().end = "\r\n";
        return;
    }
}

std::string IniStore::ToFile(std::string_view text) const
{
    return utf8_ ? Windows1252ToUtf8(text) : std::string(text);
}

std::string IniStore::FromFile(const std::string& text) const
{
    return utf8_ ? Utf8TextToWindows1252(text) : text;
}

std::string IniStore::ReadString(const std::string& section, const std::string& key, const std::string& def)
{
    // Names are recoded before matching, because section names and keys are stored as the file
    // holds them.
    const Section* found = FindSection(TrimProfile(ToFile(section)));
    if (!found) return def;
    const std::string wanted = ToFile(TrimProfile(key));
    for (const Line& line : found->lines) {
        if (!line.isKey || !SameText(line.key, wanted)) continue;
        // The first matching key decides: one without '=' gives def even when a later duplicate
        // has a value.
        if (!line.hasValue) return def;
        return FromFile(ProfileValueRead(line.value));
    }
    return def;
}

bool IniStore::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string sectionText = ToFile(section);
    const std::string_view sectionName = TrimProfile(sectionText);
    const std::string keyName(TrimProfile(ToFile(key)));
    const std::string wanted = ToFile(value);
    // The text as it will stand after '=': a value " a" becomes "\" a\"", so its leading blank
    // survives reading.
    const std::string text(TrimProfile(ProfileValueText(wanted)));
    Section* target = FindSection(sectionName);
    if (!target) {
        // A new section goes at the file end, after the last line has been given a line end.
        EndLastLine();
        Line header;
        header.text = '[' + std::string(sectionName) + ']';
        header.end = "\r\n";
        sections_.push_back(Section{std::string(sectionName), {std::move(header)}});
        target = &sections_.back();
    }
    for (Line& line : target->lines) {
        if (!line.isKey || !SameText(line.key, keyName)) continue;
        // A value that reads back as it is keeps its line as the user wrote
        // it, quotes and all. Compared as the program reads it: a file in
        // UTF-8 may hold letters the program's text has no byte for.
        if (!line.hasValue || FromFile(ProfileValueRead(line.value)) != value) {
            // The rewritten line drops the user's spacing and quotes but keeps the key's spelling
            // from the file, not the caller's case.
            line.text = line.key + '=' + text;
            line.value = text;
            line.hasValue = true;
            dirty_ = true;
        }
        return true;
    }
    // After the section's last line that is not blank, so the blank lines
    // that part it from the next section stay between them.
    size_t at = target->lines.size();
    while (at > 0 && target->lines[at - 1].blank) --at;
    // The line the new key follows may be the file's last one without an end; it gets CR LF so the
    // key starts its own line.
    if (at > 0 && target->lines[at - 1].end.empty()) target->lines[at - 1].end = "\r\n";
    Line added;
    added.text = keyName + '=' + text;
    added.end = "\r\n";
    added.isKey = added.hasValue = true;
    added.key = keyName;
    added.value = text;
    // For the lines "[S]", "a=1", blank, blank, at stops at 2, so the new key lands before the two
    // blank lines.
    target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
    dirty_ = true;
    return true;
}

bool IniStore::Flush()
{
    // Nothing changed since loading or the last write, so nothing is written and the call
    // succeeds.
    if (!dirty_) return true;
    // A store without a path cannot write. After a failed write, dirty_ stays set so a later Flush
    // tries again.
    if (path_.empty() || !WriteWholeFile(path_, Text())) return false;
    dirty_ = false;
    return true;
}

}  // namespace orvalink
