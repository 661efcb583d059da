// Joining a voice channel named as "server/channel", as the ATC details
// window's Join button asks for it. The voice-server page implements it.
#pragma once

#include <string>

namespace orvalink {

class IVoiceJoin {
public:
    virtual ~IVoiceJoin() = default;
    virtual void JoinVoiceChannel(const std::string& voiceText) = 0;
};

}  // namespace orvalink
