// The small pictures of the weather window's station list, at the list's
// image indexes: wind, visibility, ceiling, thunderstorm, rain and snow, and
// the two sort marks of the headers. Drawn once, when first asked for, and
// shared by the list and the map.
#pragma once

#include "winui/ImageList.h"

namespace orvalink {

const winui::ImageList& WeatherImages();

}  // namespace orvalink
