// The small pictures of the lists and the overview tree, drawn at start-up:
// position types, controller levels and voice, flight status.
#pragma once

#include "winui/ImageList.h"

namespace orvalink {

// Controller lists: 0 supervisor, 1 administrator, 2 voice channel known,
// 3 ATIS without voice channel, 4 no ATIS, 5 instructor, 6 and 7 booking
// kinds.
bool CreateControllerImages(winui::ImageList& images);
// Pilot lists: status - 1 (0 airborne, 1 near departure, 2 near
// destination, 3 and 4 unused, 5 prefiled).
bool CreatePilotImages(winui::ImageList& images);
// Overview tree: the position types 0-9 (approach, tower, ground and their
// sums; manned FIR, FIR without ATC, FIR covered by a UIR).
bool CreatePositionTypeImages(winui::ImageList& images);
// Voice tree: 8 Roger Wilco channel, 9 member, 40 TeamSpeak channel (the
// other places are empty).
bool CreateVoiceImages(winui::ImageList& images);

}  // namespace orvalink
