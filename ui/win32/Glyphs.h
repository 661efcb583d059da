// The small pictures of the lists and the overview tree: position types,
// controller levels and voice, flight status. Each set is drawn once, when
// first asked for, and shared by every list and tree that shows it (their
// controls share image lists and leave them alone).
#pragma once

#include "winui/ImageList.h"

namespace orvalink {

// Controller lists: 0 supervisor, 1 administrator, 2 voice channel known,
// 3 ATIS without voice channel, 4 no ATIS, 5 instructor, 6 and 7 booking
// kinds.
const winui::ImageList& ControllerImages();
// Pilot lists: status - 1 (0 airborne, 1 near departure, 2 near
// destination, 3 on the ground without a plan, 5 prefiled), and 4 for a
// flight that only crosses a page's country or FIR.
const winui::ImageList& PilotImages();
// Overview tree: the position types 0-9 (approach, tower, ground and their
// sums; manned FIR, FIR without ATC, FIR covered by a UIR).
const winui::ImageList& PositionTypeImages();
// Voice tree: 8 Roger Wilco channel, 9 member, 40 TeamSpeak channel (the
// other places are empty).
const winui::ImageList& VoiceImages();

}  // namespace orvalink
