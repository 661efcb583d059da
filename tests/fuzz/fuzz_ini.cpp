// Settings files of any shape: read through the ini store and the settings
// loader, written back, and every written value must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/IniStore.h"
#include "data/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using namespace orvalink;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    IniStore ini;
    ini.LoadText(text);
    TSettings settings;
    LoadSettings(ini, settings, "c:\\prog\\");
    SaveSettings(ini, settings, LearnedLocators{});

    // A value made of the input's first line survives any surroundings. The
    // profile functions keep neither line breaks nor NULs inside a value.
    std::string value = text.substr(0, text.find_first_of(std::string("\r\n\0", 3)));
    ini.WriteString("Fuzz", "Key", value);
    IniStore reread;
    reread.LoadText(ini.Text());
    if (reread.ReadString("Fuzz", "Key", "<none>") != value) std::abort();
    if (reread.Text() != ini.Text()) std::abort();
    return 0;
}
