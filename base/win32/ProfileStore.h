// The settings file through the Windows profile functions
// (GetPrivateProfileString / WritePrivateProfileString). Reads take a whole
// section at a time and answer its keys from that copy: each profile call
// opens and parses the file again, and the settings are some 150 keys read
// while the program starts.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "base/SettingsStore.h"

namespace orvalink {

class ProfileStore : public ISettingsStore {
public:
    // path: the full path of the ini file.
    explicit ProfileStore(std::string path);

    bool Existed() const override { return existed_; }
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    bool Flush() override;

private:
    // A section's keys by folded name, each with its value as the file holds
    // it; a key written without "=" has none.
    struct Entry {
        bool hasValue;
        std::string value;
    };
    using Section = std::unordered_map<std::string, Entry>;
    const Section& SectionOf(const std::string& folded);

    std::string path_;
    bool existed_ = false;
    std::map<std::string, Section> sections_;  // read so far, by folded name
};

}  // namespace orvalink
