// Voice-server answers of any shape: the base-station page and the TeamSpeak
// query answers, fed whole and in two packets. Members never outnumber what
// was counted, and a split never changes the collected lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/VoicePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using namespace orvalink;
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);

    const TVoiceChannels page = ParseRogerWilcoChannels(data);
    std::size_t members = 0;
    for (const auto& c : page.channels) members += c.members.size();
    if (static_cast<int>(members) != page.memberCount) std::abort();

    std::vector<std::string> whole, split;
    bool wholeCr = false, splitCr = false;
    AppendTelnetText(whole, data.data(), data.size(), wholeCr);
    const std::size_t half = size / 2;
    AppendTelnetText(split, data.data(), half, splitCr);
    AppendTelnetText(split, data.data() + half, size - half, splitCr);
    if (whole != split) std::abort();
    const TVoiceChannels ts = ParseTeamSpeakChannels(whole);
    if (static_cast<int>(ts.channels.size()) != ts.channelCount) std::abort();
    return 0;
}
