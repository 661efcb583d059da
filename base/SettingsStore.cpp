/*
 * Helpers shared by every settings store: integer keys built on ReadString and WriteString, and
 * the quoting rules that let a written value read back unchanged.
 */
#include "base/SettingsStore.h"

#include "base/TextUtils.h"

namespace orvalink {

int ReadInteger(ISettingsStore& store, const std::string& section, const std::string& key, int def)
{
    const std::string text = store.ReadString(section, key, std::string());
    int value = 0;
    // An absent key reads as empty, which TryParseInt rejects, so it gives def like any other bad
    // text.
    if (!TryParseInt(text, value)) return def;
    return value;
}

bool WriteInteger(ISettingsStore& store, const std::string& section, const std::string& key, int value)
{
    return store.WriteString(section, key, IntToStr(value));
}

std::string ProfileValueText(const std::string& value)
{
    if (value.empty()) return value;
    const char first = value.front();
    const char last = value.back();
    const bool quoteLike = first == '"' || first == '\'' || last == '"' || last == '\'';
    // For example, " x" is written as "\" x\"", and ProfileValueRead drops exactly that pair again
    // to give " x".
    if (quoteLike || IsProfileBlank(first) || IsProfileBlank(last)) return '"' + value + '"';
    return value;
}

std::string ProfileValueRead(std::string_view text)
{
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

}  // namespace orvalink
