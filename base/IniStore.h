// A portable settings file with the behaviour of the Windows profile
// functions: same reading rules and the same bytes written for the same
// sequence of writes (sections and keys keep their order, new keys go to the
// end of their section and new sections to the end of the file, names and
// values are stored without surrounding blanks, blank lines are dropped,
// every line ends with CR LF). The file is written whole on Flush.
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
    struct Entry {
        std::string key;
        std::string value;
        bool hasValue = false;  // a line without '=' is kept as it stands
    };
    struct Section {
        std::string name;  // empty: the lines before the first section line
        std::vector<Entry> entries;
    };

    Section* FindSection(std::string_view name);

    std::string path_;
    bool existed_ = false;
    bool dirty_ = false;
    std::vector<Section> sections_{Section{}};
};

}  // namespace orvalink
