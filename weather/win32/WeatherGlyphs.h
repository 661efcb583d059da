// The small pictures of the weather window's station list, drawn at
// start-up at the list's image indexes: wind, visibility, ceiling,
// thunderstorm, rain and snow, and the two sort marks of the headers.
#pragma once

#include "winui/ImageList.h"

namespace orvalink {

bool CreateWeatherImages(winui::ImageList& images);

}  // namespace orvalink
