// The settings file as the core sees it: sections of keys with text values,
// read through the platform's profile functions on Windows and through
// IniStore (same reading rules) everywhere else; both write through IniStore.
// Tests use IniStore directly.
#pragma once

#include <string>
#include <string_view>

namespace orvalink {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    // Whether the file existed when the store was opened.
    virtual bool Existed() const = 0;
    // The value of key in section (names compared without regard to ASCII
    // case), blanks around it removed and one pair of enclosing quotes
    // dropped; def when the key is absent.
    virtual std::string ReadString(const std::string& section, const std::string& key, const std::string& def) = 0;
    // Sets the key; the value reads back exactly as given (see ProfileValueText).
    virtual bool WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
    // Makes every write so far durable in the file.
    virtual bool Flush() = 0;
};

// Integer keys: decimal text, an optional sign ('+' accepted); anything else
// gives the default.
int ReadInteger(ISettingsStore& store, const std::string& section, const std::string& key, int def);
bool WriteInteger(ISettingsStore& store, const std::string& section, const std::string& key, int value);

// The profile functions drop blanks around a value and one pair of enclosing
// quotes when reading. A value that would lose characters that way is written
// inside double quotes, so that it reads back unchanged; every other value is
// written as it is.
std::string ProfileValueText(const std::string& value);
// What the profile functions read from a value as the file holds it (blanks
// around it already gone): one pair of enclosing quotes dropped.
std::string ProfileValueRead(std::string_view text);
// Blanks as the profile functions see them around names and values.
inline bool IsProfileBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

}  // namespace orvalink
