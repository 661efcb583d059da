// The settings file as the Windows profile functions read it. Reads take a
// whole section at a time and answer its keys from that copy: each profile
// call opens and parses the file again, and the settings are some 150 keys
// read while the program starts. Writes go to a copy of the whole file
// (IniStore, which keeps every line it does not write as it stands) and reach
// the disk on Flush, written whole: the profile functions rewrite the file in
// place and report success when a full disk cut it short. A file in UTF-8
// is read through that copy from the start: the system reads the letters
// its code page lacks as look-alikes, the copy as '?', and a key must read
// the same before and after the first write. A file another program holds for
// a moment is waited for, as every file the program writes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/IniStore.h"
#include "base/SettingsStore.h"

namespace orvalink {

class ProfileStore : public ISettingsStore {
public:
    // path: the full path of the ini file.
    explicit ProfileStore(std::string path);

    bool Existed() const override { return existed_; }
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    // Writes the file whole (temporary file, then replace) and drops the
    // system's cached copy; false, with the old file untouched, when the new
    // one could not be written completely.
    bool Flush() override;
    // The file is there but could not be read, even after waiting for
    // another program that held it: every key reads as its default, and
    // nothing is written to it.
    bool Unreadable() const { return unreadable_; }
    // What a message about a failed Flush, or an unreadable file, adds after
    // the file's name (see WriteFailureCause).
    const std::string& FailureCause() const { return failureCause_; }

private:
    // A section's keys by folded name, each with its value as the file holds
    // it; a key written without "=" has none.
    struct Entry {
        bool hasValue;
        std::string value;
    };
    using Section = std::unordered_map<std::string, Entry>;
    const Section& SectionOf(const std::string& folded);
    // Reads the whole file into the copy, once.
    void LoadCopy();

    std::string path_;
    bool existed_ = false;
    std::map<std::string, Section> sections_;  // read so far, by folded name
    // The whole file with this store's writes, from the first write on, and
    // its bytes as the disk holds them.
    std::unique_ptr<IniStore> written_;
    std::string onDisk_;
    bool unreadable_ = false;  // the file is there but could not be read
    bool utf8_ = false;        // the file begins with the UTF-8 mark
    std::string failureCause_;
    bool systemWrites_ = false;  // UTF-16 text: written through the profile functions
};

}  // namespace orvalink
