// A portable settings file read with the rules of the Windows profile
// functions (names compared without regard to ASCII case, blanks around
// names and values dropped, one pair of enclosing quotes dropped, the first
// of two equal keys or sections counts). Writing keeps the file as the user
// left it: every line the program does not write stays byte for byte
// (blank lines, comments, spacing, order, line ends); a key the program
// changes becomes "key=value" in its place, a new key goes after the last
// line of its section and a new section to the end of the file, with CR LF.
// A file that begins with the UTF-8 mark keeps it and stays in UTF-8: the
// program's Windows-1252 text is recoded on the way in and out ('?' for the
// letters that code page lacks), and a value the program writes back as it
// read it keeps its line. The file is written whole on Flush.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/SettingsStore.h"

namespace orvalink {

class IniStore : public ISettingsStore {
public:
    IniStore() = default;
    // Opens path; a missing or unreadable file behaves as an empty one.
    explicit IniStore(std::string path);

    // Replaces the content by the given file bytes (no file involved).
    void LoadText(std::string_view bytes);
    // The bytes Flush writes.
    std::string Text() const;

    bool Existed() const override { return existed_; }
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    // Writes the file whole (temporary file, then replace) when anything
    // changed since it was read or last written.
    bool Flush() override;

private:
    // One line as the file holds it, with what the reader makes of it.
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
        bool blank = false;
        bool isKey = false;     // not blank, not a section line
        std::string key;        // trimmed name of a key line
        std::string value;      // trimmed value
        bool hasValue = false;  // a key line without '=' reads as absent
    };
    struct Section {
        std::string name;         // empty: the lines before the first section line
        std::vector<Line> lines;  // a named section's first line is its section line
    };

    Section* FindSection(std::string_view name);
    void EndLastLine();
    // The program's text as the file holds it, and back.
    std::string ToFile(std::string_view text) const;
    std::string FromFile(const std::string& text) const;

    std::string path_;
    bool existed_ = false;
    bool dirty_ = false;
    bool utf8_ = false;  // the file began with the UTF-8 mark
    std::vector<Section> sections_{Section{}};
};

}  // namespace orvalink
